// Texts another program stored longer than the boxes that show them, in the
// settings, opening and master data windows the program saves them from.
#include "admin/frmxtgl_xtsz.h"
#include "masterdata/Warehouses.h"
#include "masterdata/goods/frmjbxx_spgl_editlb.h"
#include "masterdata/goods/frmjbxx_spgllb.h"
#include "masterdata/misc/NameEditor.h"
#include "masterdata/misc/NameKind.h"
#include "openings/OpeningEditors.h"
#include "openings/OpeningLists.h"
#include "openings/OpeningStore.h"
#include "shared/Glmk.h"
#include "shared/tree/CategoryTree.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Each test runs logged in on top of the base data fixture, which is set up first and torn down
// last.
class StoredTextsTest : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
    }
    void TearDown() override
    {
        // Windows left open by a failed assertion are closed here, while the data they work on
        // still exists.
        testenv::closeTopLevelWindows();
        DataFixture::TearDown();
    }
};

// A save the user did not mean to change a text by stores it whole: the
// window shows it whole and never cuts it to its box's length on the way.
TEST_F(StoredTextsTest, ATextStoredLongerThanItsBoxIsSavedWholeUnchanged)
{
    using testenv::exec;
    using testenv::scalar;
    exec(QStringLiteral("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (1, 'key0001', 'GYS01', '啤酒厂')"));
    const qint64 supplier = scalar(QStringLiteral("SELECT id FROM wldwb WHERE dwbh='GYS01'")).toLongLong();
    {
        // The braces drop this connection handle before any window is opened.
        db::ConnectionPtr conn = glmk::OpenData();
        // An assertion rather than an expectation: without a stored debt the payable case further
        // down would have no record to edit.
        ASSERT_TRUE(openings::saveDebt(*conn, openings::DebtKind::Payable, 0, {supplier, 1000, QStringLiteral("旧账")},
                                       openings::loginSession())
                        .ok());
    }
    // No condition is needed, since the debt just saved is taken to be the table's only row. The
    // unit's id is read the same way.
    const qint64 debt = scalar(QStringLiteral("SELECT id FROM qckb")).toLongLong();
    exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0101', '一号库')"));
    const qint64 warehouse = scalar(QStringLiteral("SELECT id FROM ckglb WHERE ckbh='CK0101'")).toLongLong();
    exec(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('瓶')"));
    const qint64 unit = scalar(QStringLiteral("SELECT id FROM fz_dwb")).toLongLong();
    exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key0009', '饮料', 'YL')"));
    // The category editor edits the node chosen in its manager's tree.
    std::unique_ptr<frmjbxx_spgllb> categories;
    // The manager is held outside the lambda because the editor keeps a pointer to its tree, so it
    // has to outlive this call. A second call replaces the manager; by then the previous editor is
    // gone, as the loop below destroys each window at the end of its turn.
    const std::function<QWidget *()> category = [&categories] {
        categories = std::make_unique<frmjbxx_spgllb>();
        categories->show();
        categories->TreeView1->setCurrentItem(glmk::findCategoryNode(categories->TreeView1, QStringLiteral("key0009")));
        auto *e = new frmjbxx_spgl_editlb;
        e->Editbz = QStringLiteral("Edit");
        e->tree = categories->TreeView1;
        return e;
    };

    const std::function<QWidget *()> settings = [] { return new frmxtgl_xtsz; };
    // One entry per text: the column made too long, how to open its record, the box that shows it
    // and the button that saves it. The openers only build and configure the window; the loop
    // shows it, so the edit mode and record id are in place beforehand.
    const struct {
        const char *window, *table, *column;
        QString where; // "": the table's only row
        std::function<QWidget *()> open; // the stored record in "Edit"
        const char *box, *save;
    } windows[] = {
        {"settings' company name", "xtglb", "dwmc", {}, settings, "txtdwmc", "cmdqd"},
        {"settings' address", "xtglb", "dwdz", {}, settings, "txtdwdz", "cmdqd"},
        {"settings' contact", "xtglb", "lxr", {}, settings, "txtlxr", "cmdqd"},
        {"settings' telephone", "xtglb", "lxrdh", {}, settings, "txtlxdh", "cmdqd"},
        {"settings' remark", "xtglb", "bz", {}, settings, "txtbz", "cmdqd"},
        {"opening payable's remark", "qckb", "bz", QStringLiteral("id=%1").arg(debt),
         [debt] {
             auto *e = new openings::frmjbxx_qcxx_qcyfk_edit;
             e->Editbz = QStringLiteral("Edit");
             e->qckbid = debt;
             return e;
         },
         "txtbz", "cmdqd"},
        {"warehouse editor", "ckglb", "ckmc", QStringLiteral("id=%1").arg(warehouse),
         [warehouse] {
             auto *e = new frmjbxx_ckgl_edit;
             e->Editbz = QStringLiteral("Edit");
             e->recordId = warehouse;
             return e;
         },
         "txtckmc", "cmdqd"},
        {"unit editor", "fz_dwb", "dwmc", QStringLiteral("id=%1").arg(unit),
         [unit] {
             // Built with no parent, so the loop's unique_ptr is the only owner.
             auto *e = masterdata::misc::newNameEditor(masterdata::misc::units(), nullptr);
             e->Editbz = QStringLiteral("Edit");
             e->recordId = unit;
             return e;
         },
         "txtdwmc", "cmdqd"},
        {"goods category's name", "spxxb_lb", "ntext", QStringLiteral("nkey='key0009'"), category, "txtlbmc", "cmdqd"},
        {"goods category's prefix", "spxxb_lb", "pysz", QStringLiteral("nkey='key0009'"), category, "txtbhqz", "cmdqd"},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        // Turns a bare condition such as id=7 into " WHERE id=7" with its leading space. An empty
        // condition stays empty, and the statements then address the whole table.
        const QString where = w.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.where;
        const QString stored(300, QChar(u'长'));
        // The text is stored before the window is opened, so the window has to load it. Names go
        // in through arg() and the text as a bound value. Earlier cases leave their long texts
        // behind: by the fifth settings case five columns of that row hold 300 characters.
        exec(QStringLiteral("UPDATE %1 SET %2=?").arg(QLatin1String(w.table), QLatin1String(w.column)) + where, {stored});
        std::unique_ptr<QWidget> window(w.open());
        onscreen::show(window.get());
        auto *box = window->findChild<QLineEdit *>(QLatin1String(w.box));
        // A missing box ends the whole test, as it is used next; the length and text checks let
        // the remaining windows run.
        ASSERT_NE(box, nullptr);
        // Lengths, since the texts differ in nothing else.
        EXPECT_EQ(box->text().size(), stored.size());
        // Compared inside EXPECT_TRUE so that a failure does not print two texts of 300
        // characters.
        EXPECT_TRUE(box->text() == stored);
        // Nothing is typed before saving, so a difference read back below comes from loading or
        // saving.
        onscreen::click(window->findChild<QPushButton *>(QLatin1String(w.save)));
        const QString saved =
            scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(w.column), QLatin1String(w.table)) + where)
                .toString();
        EXPECT_EQ(saved.size(), stored.size());
        EXPECT_TRUE(saved == stored);
    }
}

} // namespace
