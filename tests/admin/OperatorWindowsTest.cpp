/*
 * Drives the operator list, the operator editor and the rights window through their own boxes and
 * buttons, then checks the grid, the last message shown and the czyb row behind them. A dialog
 * opened by a button blocks the test inside click(), so its handling is queued beforehand with
 * queueModal, and an answer to a question with queueAnswer. The list hands the operator of its
 * current row to the dialogs, so the tests choose a row first or rely on the one left current.
 * Windows made directly get their czyid, and the editor its Editbz, before show().
 */
#include "AdminFixture.h"
#include "admin/Operators.h"
#include "admin/Permissions.h"
#include "admin/frmxtgl_czygl.h"
#include "admin/frmxtgl_czygl_edit.h"
#include "admin/frmxtgl_czygl_qx.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Tmp.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace admin;
using admintest::accountScalar;
using admintest::operatorPassword;
using ui::testing::lastMessage;

namespace
{
// A name without a row gives 0, which the delete test uses as its sign that the operator is gone.
qint64 idOf(const QString &user)
{
    return accountScalar(QStringLiteral("SELECT id FROM czyb WHERE \"user\"=?"), {user}).toLongLong();
}

// Runs `fill` on the editor the list shows modally.
void onEditor(std::function<void(frmxtgl_czygl_edit *)> fill)
{
    // Queued here and run later, so onEditor must come before the click that opens the editor. The
    // expectations inside fill run during that click.
    ui::testing::queueModal([fill](QDialog *d) {
        auto *editor = qobject_cast<frmxtgl_czygl_edit *>(d);
        // EXPECT_NE does not stop the function, so the test below it is still needed to keep fill
        // from getting a null editor when another dialog opens.
        EXPECT_NE(editor, nullptr);
        if (editor)
            fill(editor);
        return int(QDialog::Rejected);
    });
}
} // namespace

class PermissionEditor : public admintest::AdminFixture
{
};

TEST_F(PermissionEditor, StringRoundTripsThroughTheBoxes)
{
    // Only the id is wanted here; the row's rights are replaced by the update that follows.
    const qint64 id = addOperator({QStringLiteral("zhang"), QString(), QString(), QString()}).id;
    // short, with an unused position set and an edit right without its view right
    admintest::accountExec(QStringLiteral("UPDATE czyb SET qx=? WHERE id=?"), {QStringLiteral("1001000000000001"), id});
    frmxtgl_czygl_qx w;
    // The id must be in place before show(): straight after it the boxes are expected to reflect
    // this operator's string.
    w.czyid = id;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("权限管理"));
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    EXPECT_EQ(w.SSTab1->tabText(2), QStringLiteral("报表查询"));
    // In "1001000000000001" positions 1, 4 and 16 are set. Position 1 is the view box of gys and
    // position 4 the edit box of kh, so each of the two pairs has just one box checked; the edit
    // right does not pull its view right along.
    EXPECT_TRUE(w.box(QStringLiteral("chkck_gys"))->isChecked());
    EXPECT_FALSE(w.box(QStringLiteral("chkxg_gys"))->isChecked());
    EXPECT_TRUE(w.box(QStringLiteral("chkxg_kh"))->isChecked());
    EXPECT_FALSE(w.box(QStringLiteral("chkck_kh"))->isChecked());
    EXPECT_FALSE(w.box(QStringLiteral("Check21"))->isEnabled());
    EXPECT_FALSE(w.box(QStringLiteral("Check21"))->isChecked());

    w.box(QStringLiteral("chkck_cg"))->click();  // position 21
    w.box(QStringLiteral("chkkcmx"))->click();   // position 48
    w.box(QStringLiteral("chkck_gys"))->click(); // position 1 off
    w.cmdbc->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("保存成功,重启有效！"));
    EXPECT_FALSE(w.isVisible());
    // 4 + 16 + 1 + 26 + 1 = 48 characters, with "1" at positions 4, 21 and 48. Position 1 was
    // clicked off, and position 16, set in the row before, has no box and comes back as zero. The
    // short string is thereby saved at full length.
    const QString expected = QStringLiteral("0001") + QString(16, QLatin1Char('0')) + QStringLiteral("1") +
                             QString(26, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(*loadRights(id), expected);

    // opened again, it shows what was saved
    frmxtgl_czygl_qx again;
    again.czyid = id;
    again.show();
    EXPECT_TRUE(again.box(QStringLiteral("chkck_cg"))->isChecked());
    EXPECT_TRUE(again.box(QStringLiteral("chkkcmx"))->isChecked());
    EXPECT_TRUE(again.box(QStringLiteral("chkxg_kh"))->isChecked());
    // Leaving by cmdtc must not disturb the stored string.
    again.cmdtc->click();
    EXPECT_EQ(*loadRights(id), expected);
}

// Starts each test with two operators, system and zhang, and the list open on them.
class OperatorList : public admintest::AdminFixture
{
protected:
    // The base goes first because addOperator needs its database; zhang is added before the list
    // exists so that the list has him from the start.
    void SetUp() override
    {
        AdminFixture::SetUp();
        addOperator({QStringLiteral("zhang"), QStringLiteral("pw"), QStringLiteral("张三"), QString()});
        list_ = std::make_unique<frmxtgl_czygl>();
        list_->show();
    }
    // The reverse of SetUp: the window goes before the fixture it works on is taken down.
    void TearDown() override
    {
        list_.reset();
        AdminFixture::TearDown();
    }
    ui::FlexGrid *grid() { return list_->VSFlexGrid1; }
    // Gives a row as the grid counts them, with the heading as row 0: system is 1 and zhang 2
    // after SetUp.
    int rowOf(const QString &user) { return grid()->findRow(user, grid()->colIndex(QStringLiteral("user"))); }
    std::unique_ptr<frmxtgl_czygl> list_;
};

TEST_F(OperatorList, ShowsOperatorsWithAMaskInsteadOfPasswords)
{
    EXPECT_EQ(list_->windowTitle(), QStringLiteral("操作员管理"));
    // The heading counts as a row: 1 + 2 operators = 3.
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(grid()->text(1, QStringLiteral("user")), QStringLiteral("system"));
    EXPECT_EQ(grid()->text(2, QStringLiteral("xm")), QStringLiteral("张三"));
    // Column 0 holds the running number of the row, not the operator's id.
    EXPECT_EQ(grid()->textMatrix(2, 0), QStringLiteral("2"));
    const int pw = grid()->colIndex(QStringLiteral("password"));
    ASSERT_GT(pw, 0);
    // The password column is hidden and masked as well, so neither the screen nor the grid's text
    // gives the stored value away.
    EXPECT_TRUE(grid()->colHidden(pw));
    EXPECT_EQ(grid()->textMatrix(2, pw), QStringLiteral("******"));
    EXPECT_EQ(grid()->row(), 1);
}

TEST_F(OperatorList, AdministratorRowCannotBeModifiedOrDeleted)
{
    grid()->setRow(rowOf(QStringLiteral("system")));
    list_->cmdxg->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("系统管理员不允许修改！"));
    // A double click on the grid leads to the same refusal as the modify button.
    emit grid()->doubleClicked();
    EXPECT_EQ(lastMessage(), QStringLiteral("系统管理员不允许修改！"));
    list_->cmdsc->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("系统管理员不允许删除！"));
    EXPECT_EQ(grid()->rows(), 3);
    // its permissions open like any other operator's
    bool opened = false;
    ui::testing::queueModal([&](QDialog *d) {
        auto *qx = qobject_cast<frmxtgl_czygl_qx *>(d);
        // The null test comes first, so a dialog of another type leaves opened false instead of
        // being read through a null pointer.
        opened = qx && qx->czyid == idOf(QStringLiteral("system"));
        return int(QDialog::Rejected);
    });
    list_->cmdqx->click();
    EXPECT_TRUE(opened);
}

// The rights window keeps its own caption and edits the row clicked.
TEST_F(OperatorList, TheRightsWindowOpensOnTheRowClickedUnderItsOwnCaption)
{
    const struct {
        const char *user;
    } cases[] = {{"zhang"}, {"system"}};
    // zhang comes first because the list opens with row 1, system, current: his click has to move
    // the current row, and the next one has to move it back.
    for (const auto &c : cases) {
        const int row = rowOf(QString::fromUtf8(c.user));
        ASSERT_GT(row, 0);
        // the row clicked, then the button at its place
        QTableView *view = grid()->view();
        const int col = grid()->colIndex(QStringLiteral("user"));
        // The grid counts its heading row and number column, the view's model does not, so both
        // indexes drop by one: zhang's grid row 2 is model row 1.
        const QRect cell = view->visualRect(view->model()->index(row - 1, col - 1));
        // visualRect is in the viewport's coordinates, and a table view takes its cell clicks
        // there, so the click goes to the viewport and not to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(grid()->row(), row);
        QString title;
        // No id matches -1, not even the 0 idOf gives for a missing name, so a dialog of another
        // type fails the comparison below.
        qint64 id = -1;
        ui::testing::queueModal([&](QDialog *d) {
            title = d->windowTitle();
            if (auto *qx = qobject_cast<frmxtgl_czygl_qx *>(d))
                id = qx->czyid;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(list_->cmdqx, Qt::LeftButton);
        EXPECT_EQ(title, QStringLiteral("权限管理"));
        EXPECT_EQ(id, idOf(QString::fromUtf8(c.user)));
    }
}

TEST_F(OperatorList, AddTwiceThenStop)
{
    // One editor goes through three saves: li is stored and, with Yes, the boxes are emptied for
    // the next; SYSTEM is refused and the editor stays; wang is stored and No closes it.
    onEditor([](frmxtgl_czygl_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("操作员－新增"));
        QTest::keyClicks(e->txtczy, QStringLiteral(" li "));
        QTest::keyClicks(e->txtkl, QStringLiteral("abc"));
        e->txtxm->setText(QStringLiteral("李四"));
        // The question comes up inside click(), so its answer has to be waiting already.
        ui::testing::queueAnswer(ui::Answer::Yes);
        e->cmdqd->click();
        EXPECT_TRUE(e->txtczy->text().isEmpty());
        QTest::keyClicks(e->txtczy, QStringLiteral("SYSTEM"));
        e->cmdqd->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("操作员已存在，请重新输入！！"));
        e->txtczy->setText(QStringLiteral("wang"));
        ui::testing::queueAnswer(ui::Answer::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    list_->cmdxz->click();
    // Heading, system, zhang, li and wang make 5; the refused SYSTEM left no row.
    ASSERT_EQ(grid()->rows(), 5);
    EXPECT_EQ(grid()->text(3, QStringLiteral("user")), QStringLiteral("li"));
    EXPECT_EQ(grid()->text(3, QStringLiteral("password")), QStringLiteral("******"));
    EXPECT_EQ(grid()->text(3, QStringLiteral("id")), QString::number(idOf(QStringLiteral("li"))));
    EXPECT_EQ(grid()->textMatrix(4, 0), QStringLiteral("4"));
    // The list ends on the operator added last.
    EXPECT_EQ(grid()->row(), 4);
    // The name typed as " li " was trimmed before hashing too, otherwise the check under "li"
    // would fail.
    EXPECT_TRUE(
        Tmp::VerifyPassword(QStringLiteral("li"), QStringLiteral("abc"), operatorPassword(QStringLiteral("li"))));
    // A new operator starts with all 48 rights closed.
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT qx FROM czyb WHERE \"user\"='wang'")).toString(),
              QString(48, QLatin1Char('0')));
}

TEST_F(OperatorList, EditWithThePasswordBoxLeftEmptyStoresTheEmptyPassword)
{
    // Gives zhang a known password that is not empty, so that the save below has something to
    // replace.
    admintest::accountExec(QStringLiteral("UPDATE czyb SET password=? WHERE \"user\"='zhang'"),
                           {Tmp::HashPassword(QStringLiteral("zhang"), QStringLiteral("old"))});
    grid()->setRow(rowOf(QStringLiteral("zhang")));
    onEditor([](frmxtgl_czygl_edit *e) {
        EXPECT_EQ(e->txtczy->text(), QStringLiteral("zhang"));
        // The box does not show that a password exists, and there is no check box to keep it:
        // saving as it stands replaces it.
        EXPECT_TRUE(e->txtkl->text().isEmpty());
        EXPECT_TRUE(e->findChildren<QCheckBox *>().isEmpty());
        e->txtxm->setText(QStringLiteral("张三丰"));
        QTest::mouseClick(e->cmdqd, Qt::LeftButton);
    });
    list_->cmdxg->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！！"));
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QString(), operatorPassword(QStringLiteral("zhang"))));
    EXPECT_FALSE(
        Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("old"), operatorPassword(QStringLiteral("zhang"))));
    EXPECT_EQ(grid()->text(rowOf(QStringLiteral("zhang")), QStringLiteral("xm")), QStringLiteral("张三丰"));

    // renamed without a password: the new name with the empty password
    onEditor([](frmxtgl_czygl_edit *e) {
        // Selecting the old name first makes the typed one replace it.
        e->txtczy->setFocus();
        e->txtczy->selectAll();
        QTest::keyClicks(e->txtczy, QStringLiteral("zhao"));
        QTest::mouseClick(e->cmdqd, Qt::LeftButton);
    });
    list_->cmdxg->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！！"));
    // The renamed row is still row 2 and still current, so the next click opens it without another
    // setRow.
    EXPECT_EQ(rowOf(QStringLiteral("zhao")), 2);
    // The name takes part in the hash, so a rename has to write the password again for it to match
    // under the new name.
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhao"), QString(), operatorPassword(QStringLiteral("zhao"))));

    onEditor([](frmxtgl_czygl_edit *e) {
        QTest::keyClicks(e->txtkl, QStringLiteral(" pw2 "));
        QTest::mouseClick(e->cmdqd, Qt::LeftButton);
    });
    list_->cmdxg->click();
    EXPECT_TRUE(
        Tmp::VerifyPassword(QStringLiteral("zhao"), QStringLiteral("pw2"), operatorPassword(QStringLiteral("zhao"))));
}

TEST_F(OperatorList, DeleteAsksAndRemovesTheRow)
{
    grid()->setRow(rowOf(QStringLiteral("zhang")));
    // Serves one question only.
    ui::testing::queueAnswer(ui::Answer::No);
    list_->cmdsc->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("确认要删除吗？"));
    EXPECT_EQ(grid()->rows(), 3);
    // The queued No was used up by the first click; with nothing queued the question is confirmed.
    list_->cmdsc->click(); // Yes
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(idOf(QStringLiteral("zhang")), 0);
}

TEST_F(OperatorList, EditorOfADeletedOperatorSavesNothing)
{
    const qint64 id = idOf(QStringLiteral("zhang"));
    // Removes the row behind the open list, as another user of the same data might.
    admintest::accountExec(QStringLiteral("DELETE FROM czyb WHERE id=?"), {id});
    frmxtgl_czygl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.czyid = id;
    e.show();
    // The row is looked up as the editor is shown, so the message is there before any button is
    // pressed.
    EXPECT_EQ(lastMessage(), QStringLiteral("操作有误，请关闭后重新操作！"));
    // The boxes stayed empty, so the check for an empty name answers before the missing row
    // matters.
    e.cmdqd->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("操作员不能为空！"));
    // A typed name changes no row and adds no word; the editor stays open.
    const size_t shown = ui::testing::messages().size();
    e.txtczy->setText(QStringLiteral("zhang"));
    e.cmdqd->click();
    // lastMessage would still return the earlier text, so silence is shown by the number of
    // messages staying the same.
    EXPECT_EQ(ui::testing::messages().size(), shown);
    EXPECT_TRUE(e.isVisible());
    // Only system is left: the save did not fall back to adding the name as a new operator.
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT count(*) FROM czyb")).toInt(), 1);
}

TEST_F(OperatorList, EditorArrowKeysRingAndSkipADisabledBox)
{
    frmxtgl_czygl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.czyid = idOf(QStringLiteral("system"));
    e.show();
    // A widget has the focus only in the active window, and the activation arrives as events, so
    // both calls come before the first hasFocus.
    QApplication::setActiveWindow(&e);
    QCoreApplication::processEvents();
    EXPECT_FALSE(e.txtczy->isEnabled()); // the administrator's name stays
    EXPECT_TRUE(e.txtkl->hasFocus());
    QTest::keyClick(e.txtkl, Qt::Key_Up); // to txtczy: disabled, stays
    EXPECT_TRUE(e.txtkl->hasFocus());
    QTest::keyClick(e.txtkl, Qt::Key_Down);
    EXPECT_TRUE(e.txtxm->hasFocus());
    QTest::keyClick(e.txtxm, Qt::Key_Down);
    EXPECT_TRUE(e.txtbz->hasFocus());
}
