// How other windows reach these: the shell's registry, the drop-downs of
// the document windows with their add item, and the print button.

#include "MasterdataFixture.h"
#include "masterdata/Accounts.h"
#include "masterdata/Employees.h"
#include "masterdata/MasterCombo.h"
#include "masterdata/Register.h"
#include "masterdata/Warehouses.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>

using masterdata::MasterKind;
using ui::Answer;
using ui::testing::queueAnswer;

class WiringTest : public MasterdataTest
{
protected:
    // The registry is a single shared instance that outlives a test, so it is emptied here before
    // the base fixture is torn down. Without this, registrations and windows from one test would
    // reach the next.
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        MasterdataTest::TearDown();
    }
};

TEST_F(WiringTest, ListsOpenAsOneInstanceEach)
{
    auto &registry = shell::WindowRegistry::instance();
    masterdata::registerWindows(registry);
    struct Case {
        const char *name, *className;
    } cases[] = {{"frmjbxx_ckgl", "frmjbxx_ckgl"},
                 {"frmjbxx_yggl", "frmjbxx_yggl"},
                 {"frmjbxx_qtgl_yhzhgl", "frmjbxx_qtgl_yhzhgl"}};
    for (const Case &c : cases) {
        QWidget *w = registry.open(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_STREQ(w->metaObject()->className(), c.className);
        // Opening the same name again must hand back the very same widget, not a second window.
        EXPECT_EQ(registry.open(QString::fromLatin1(c.name)), w);
    }
    // The editors are just looked up here, not opened, since a modal window would wait for input.
    for (const char *editor : {"frmjbxx_ckgl_edit", "frmjbxx_yggl_edit", "frmjbxx_qtgl_yhzhgl_edit"})
        EXPECT_EQ(registry.kind(QString::fromLatin1(editor)), shell::WindowKind::Modal) << editor;
}

TEST_F(WiringTest, DropDownAddItemAddsInNewAddAndRefills)
{
    insert(QStringLiteral("INSERT INTO ygxxb (ygbh, ygmc) VALUES ('YG00001', '张三')"));
    frmjbxx_yggl list;
    list.show();
    QComboBox cbojbr;
    // One employee gives two entries: the employee and, last, the add item. Nothing is selected
    // after filling, and comboId maps a position back to the record's id, here 1 for the first row
    // inserted.
    EXPECT_TRUE(masterdata::fillMasterCombo(&cbojbr, MasterKind::Employee));
    EXPECT_EQ(cbojbr.count(), 2);
    EXPECT_EQ(cbojbr.itemText(1), QStringLiteral("新增员工..."));
    EXPECT_EQ(cbojbr.currentIndex(), -1);
    EXPECT_EQ(masterdata::comboId(&cbojbr, 0), 1);

    cbojbr.setCurrentIndex(0);
    // An ordinary entry is not the add item, so the call returns false and the caller carries on
    // with the selection.
    EXPECT_FALSE(masterdata::handleAddItem(&cbojbr, MasterKind::Employee, nullptr));

    // Set up before the add item is handled, because the modal editor keeps that call from
    // returning until it closes. The queued No declines adding another employee.
    onModal<frmjbxx_yggl_edit>([](frmjbxx_yggl_edit *e) {
        EXPECT_EQ(e->Editbz, QStringLiteral("NewAdd"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("员工_编辑"));
        e->txtygmc->setText(QStringLiteral("王五"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    cbojbr.setCurrentIndex(1);
    EXPECT_TRUE(masterdata::handleAddItem(&cbojbr, MasterKind::Employee, nullptr));
    // The drop-down is filled afresh: two employees plus the add item, which stays last. The new
    // employee stands before 张三 although he was inserted later, and the selection is cleared
    // again.
    EXPECT_EQ(cbojbr.count(), 3);
    EXPECT_EQ(cbojbr.itemText(1), QStringLiteral("王五"));
    EXPECT_EQ(cbojbr.itemText(2), QStringLiteral("新增员工..."));
    EXPECT_EQ(cbojbr.currentIndex(), -1);
    EXPECT_EQ(list.VSFlexGrid1->rows(), 2); // the open list is not refilled

    QComboBox accounts;
    masterdata::fillMasterCombo(&accounts, MasterKind::Account);
    // No account is inserted here, so 现金 comes with the test database. Warehouses have no such
    // record, which leaves the add item alone in their list.
    EXPECT_EQ(accounts.itemText(0), QStringLiteral("现金"));
    EXPECT_EQ(accounts.itemText(1), masterdata::addItemText(MasterKind::Account));
    QComboBox warehouses;
    masterdata::fillMasterCombo(&warehouses, MasterKind::Warehouse);
    EXPECT_EQ(warehouses.count(), 1);
    EXPECT_EQ(warehouses.itemText(0), QStringLiteral("新增仓库..."));
}

TEST_F(WiringTest, PrintHandsTheListToTheReportWithTheOperatorInTheFooter)
{
    insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '总仓')"));
    frmjbxx_ckgl w;
    w.show();
    w.cmddy->click();
    // The print button leaves its page settings in reportset under the window's name; the footer
    // field must hold the label followed by the operator who is logged in.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT obj_Name FROM reportset WHERE frmName='frmjbxx_ckgl' "
                                             "AND obj='PageFooter_field1'"))
                  .toString(),
              QStringLiteral("制单人：") + loginState().SessionOperatorName);
}
