// The three imports of master data (供应商管理, 客户管理 and 商品管理 → 导入)
// as a user runs them: a sheet's rows that hold no value store no record,
// between filled rows as after them.

#include "MasterdataFixture.h"

#include "XlsBuilder.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_dr.h"
#include "masterdata/partners/PartnerImportDialog.h"
#include "masterdata/partners/PartnerList.h"
#include "pickers/frmxz_lb.h"
#include "platform/xlsx/Workbook.h"
#include "shared/tree/CategoryTree.h"

#include <QTreeWidget>
#include <memory>
#include <type_traits>

namespace
{
// The boxes and buttons both import windows have, by the same names.
struct ImportWindow {
    QDialog *dialog;
    QLineEdit *txtqsh;
    QPushButton *cmdxzwj, *cmdlb, *cmdqd;
    std::function<QLineEdit *(const QString &)> columnBox;
};

template <class D> ImportWindow parts(D *d)
{
    return {d, d->txtqsh, d->cmdxzwj, d->cmdlb, d->cmdqd, [d](const QString &name) { return d->columnBox(name); }};
}
} // namespace

class ImportsTest : public MasterdataTest
{
protected:
    void SetUp() override
    {
        MasterdataTest::SetUp();
        insert(QStringLiteral("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1, 'key0002', '食品', 'SP'), "
                              "(2, 'key0002', '超市', 'CS')"));
        insert(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0001', '啤酒', 'PJ', 0)"));
    }

    // Row 1 the headings, rows 2 and 4 a record each (code in A, name in B);
    // row 3 and row 5 hold no value: as a sheet program leaves an untouched
    // row (.xlsx), and as one keeps cells of nothing (.xls: a formula that
    // shows no text, a text of spaces, a formatted blank cell).
    QString workbook(bool xls)
    {
        const QString path = folder() + (xls ? QStringLiteral("/blank.xls") : QStringLiteral("/blank.xlsx"));
        if (!xls) {
            xlsx::WorkbookWriter w;
            const int s = w.addSheet();
            w.writeText(s, 0, 0, QStringLiteral("编号"));
            w.writeText(s, 0, 1, QStringLiteral("名称"));
            w.writeText(s, 1, 0, QStringLiteral("A01"));
            w.writeText(s, 1, 1, QStringLiteral("甲"));
            w.writeText(s, 3, 0, QStringLiteral("A03"));
            w.writeText(s, 3, 1, QStringLiteral("丙"));
            EXPECT_TRUE(w.save(path));
            return path;
        }
        testxls::XlsBook b;
        const int s = b.addSheet(QStringLiteral("S"));
        b.text(s, 0, 0, QStringLiteral("编号"));
        b.text(s, 0, 1, QStringLiteral("名称"));
        b.text(s, 1, 0, QStringLiteral("A01"));
        b.text(s, 1, 1, QStringLiteral("甲"));
        b.formulaText(s, 2, 0, QString());
        b.label(s, 2, 1, QStringLiteral("   "));
        b.raw(s, 0x0201, testxls::le16(2) + testxls::le16(2) + testxls::le16(15)); // BLANK
        b.text(s, 3, 0, QStringLiteral("A03"));
        b.text(s, 3, 1, QStringLiteral("丙"));
        b.formulaText(s, 4, 1, QString());
        EXPECT_TRUE(testxls::writeFile(path, testxls::xlsFile(b)));
        return path;
    }
};

TEST_F(ImportsTest, ARowThatHoldsNoValueStoresNoRecordInAnyOfTheThreeImports)
{
    struct Case {
        const char *what;
        std::function<std::shared_ptr<QWidget>()> list;
        std::function<std::shared_ptr<QDialog>(QWidget *list)> window;
        const char *categoryKey;
        const char *codeBox, *nameBox;
        const char *stored; // the names and codes the category holds, in the order stored
    };
    // The partner import window of a list, refreshing that list.
    const auto partnerImport = [](auto window) {
        return [](QWidget *l) -> std::shared_ptr<QDialog> {
            auto d = std::make_shared<typename decltype(window)::type>();
            d->list = qobject_cast<partners::PartnerList *>(l);
            return d;
        };
    };
    const Case cases[] = {
        {"供应商管理", [] { return std::make_shared<frmjbxx_gysgl>(); }, partnerImport(std::type_identity<frmjbxx_gysgl_dr>{}), "key0002",
         "txtdwbh", "txtdwmc", "SELECT dwbh || ':' || dwmc AS v FROM wldwb WHERE dwlx=1 AND lbkey='key0002' ORDER BY id"},
        {"客户管理", [] { return std::make_shared<frmjbxx_khgl>(); }, partnerImport(std::type_identity<frmjbxx_khgl_dr>{}), "key0002",
         "txtdwbh", "txtdwmc", "SELECT dwbh || ':' || dwmc AS v FROM wldwb WHERE dwlx=2 AND lbkey='key0002' ORDER BY id"},
        {"商品管理", [] { return std::make_shared<frmjbxx_spgl>(); },
         [](QWidget *l) {
             auto d = std::make_shared<frmjbxx_spgl_dr>();
             d->list = qobject_cast<frmjbxx_spgl *>(l);
             return d;
         },
         "key0001", "txtspbh", "txtspmc", "SELECT spbh || ':' || spmc AS v FROM spxxb WHERE lbkey='key0001' ORDER BY id"},
    };
    for (const Case &c : cases)
        for (const bool xls : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (xls ? " .xls" : " .xlsx"));
            testenv::exec(QStringLiteral("DELETE FROM spxxb_jg"));
            testenv::exec(QStringLiteral("DELETE FROM spxxb"));
            testenv::exec(QStringLiteral("DELETE FROM wldwb WHERE lbkey='key0002'"));
            const std::shared_ptr<QWidget> list = c.list();
            list->show();
            const std::shared_ptr<QDialog> dialog = c.window(list.get());
            ImportWindow w = qobject_cast<frmjbxx_spgl_dr *>(dialog.get())
                                 ? parts(qobject_cast<frmjbxx_spgl_dr *>(dialog.get()))
                                 : parts(qobject_cast<partners::PartnerImportDialog *>(dialog.get()));
            dialog->show();
            ui::testing::queueFileName(workbook(xls));
            w.cmdxzwj->click();
            const QString key = QString::fromLatin1(c.categoryKey);
            onModal<pickers::frmxz_lb>([key](pickers::frmxz_lb *p) {
                p->TreeView1->setCurrentItem(glmk::findCategoryNode(p->TreeView1, key));
                p->cmdxz->click();
            });
            w.cmdlb->click();
            w.txtqsh->setText(QStringLiteral("2"));
            w.columnBox(QString::fromLatin1(c.codeBox))->setText(QStringLiteral("A"));
            w.columnBox(QString::fromLatin1(c.nameBox))->setText(QStringLiteral("B"));
            w.cmdqd->click();
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("导入完成！"));
            QStringList stored;
            auto r = glmk::ExecSql(QString::fromLatin1(c.stored));
            for (r->moveFirst(); !r->eof(); r->moveNext())
                stored << r->text(QStringLiteral("v"));
            EXPECT_EQ(stored, (QStringList{QStringLiteral("A01:甲"), QStringLiteral("A03:丙")}));
        }
}
