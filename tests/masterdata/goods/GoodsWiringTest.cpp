// How the shell and the goods picker reach the goods windows.

#include "GoodsFixture.h"
#include "masterdata/goods/Register.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "pickers/NewRecordEditors.h"
#include "shared/ReadAhead.h"
#include "shell/WindowRegistry.h"
#include "support/Hang.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <map>

using ui::Answer;
using ui::testing::queueAnswer;

// Fixture for tests that reach the goods windows through process-wide state: the window registry
// and the editor set for new goods records. Each test registers the windows it needs; TearDown
// takes both registrations back, so the next test starts without them.
class GoodsWiringTest : public GoodsTest
{
protected:
    void TearDown() override
    {
        // Undone before the base teardown, while what that fixture set up is still there.
        shell::WindowRegistry::instance().clear();
        pickers::setNewRecordEditor(pickers::NewRecordKind::Goods, {});
        GoodsTest::TearDown();
    }
};

TEST_F(GoodsWiringTest, TheListOpensOnceAndTheDialogsAreModal)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
    goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    goods(QStringLiteral("key0002"), QStringLiteral("BJ000001"), QStringLiteral("汾酒"));
    auto &registry = shell::WindowRegistry::instance();
    goods::registerWindows(registry);
    auto *w = qobject_cast<frmjbxx_spgl *>(registry.open(QStringLiteral("frmjbxx_spgl")));
    ASSERT_NE(w, nullptr);
    w->TreeView1->setCurrentItem(node(w->TreeView1, QStringLiteral("白酒")));
    // rows() counts the heading row too, so 2 means the heading and 汾酒 alone; 青岛 belongs to the
    // other category.
    EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
    // Opened again: the same window with its rows and its node.
    EXPECT_EQ(registry.open(QStringLiteral("frmjbxx_spgl")), w);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w->selectedText(), QStringLiteral("白酒"));
    // Only the registered kind is asked for. Nothing is opened, so no modal window has to be
    // answered.
    for (const char *dialog : {"frmjbxx_spgl_editsp", "frmjbxx_spgllb", "frmjbxx_spgl_dr"})
        EXPECT_EQ(registry.kind(QString::fromLatin1(dialog)), shell::WindowKind::Modal) << dialog;
}

TEST_F(GoodsWiringTest, ThePickersAddButtonOpensTheGoodsEditorInItsCategory)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    goods::registerWindows(shell::WindowRegistry::instance());
    // Open beside the picker while there are no goods yet, so it holds just its heading row and
    // any row written to it would show.
    frmjbxx_spgl list;
    list.show();
    // Set before the editor is opened, because that call returns only after the modal editor has
    // closed.
    onModal<frmjbxx_spgl_editsp>([](frmjbxx_spgl_editsp *e) {
        EXPECT_EQ(e->Editbz, QStringLiteral("NewAdd"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("商品_新增"));
        EXPECT_EQ(e->txtlb->text(), QStringLiteral("啤酒"));
        // The category's PJ and a six-digit number, 000001 because nothing is stored yet.
        EXPECT_EQ(e->txtspbh->text(), QStringLiteral("PJ000001"));
        e->txtspmc->setText(QStringLiteral("青岛"));
        e->cmbspdw->setEditText(QStringLiteral("瓶"));
        // The answer must be waiting before the click, as the question is put while click() is
        // still running.
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    EXPECT_TRUE(pickers::openNewRecordEditor(
        pickers::NewRecordKind::Goods,
        {nullptr, QStringLiteral("商品_新增"), QStringLiteral("key0001"), QStringLiteral("啤酒")}));
    EXPECT_EQ(count(QStringLiteral("spxxb"), QStringLiteral("lbkey='key0001'")), 1);
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1); // no list is written from the picker
}

// Opened from the menu while its goods are still being read, the list is
// painted first and its rows follow, its buttons and tree painted once; a list
// shown by itself still shows its rows in its first paint.
TEST_F(GoodsWiringTest, TheListIsSeenWhileItsGoodsAreRead)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    goods(QStringLiteral("key0001"), QStringLiteral("PJ000002"), QStringLiteral("崂山"));
    // Each paint of a button: the grid's rows at the time.
    struct Paints : QObject {
        // Keyed by button name, or "tree". Each paint adds one entry, so {1} means painted once,
        // with only the heading row in the grid.
        std::map<QString, std::vector<int>> rowsAtPaint;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() != QEvent::Paint)
                return false;
            // The filter sits on the application and sees the events of all its widgets; a button
            // counts only if the list is its direct parent. A tree is painted through its
            // viewport, and findChild() finds the list only below another window, so a list shown
            // by itself records no tree.
            if (auto *list = qobject_cast<frmjbxx_spgl *>(o->parent()); list && qobject_cast<QPushButton *>(o))
                rowsAtPaint[o->objectName()].push_back(list->VSFlexGrid1->rows());
            else if (auto *tree = qobject_cast<QTreeWidget *>(o->parent()); tree && o == tree->viewport())
                if (auto *list = tree->window()->findChild<frmjbxx_spgl *>())
                    rowsAtPaint[QStringLiteral("tree")].push_back(list->VSFlexGrid1->rows());
            // False lets the paint go on to its widget.
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    // Held back for longer than any test (its stop ends the wait): the
    // list's own read wins however slow the machine is.
    glmk::ReadAhead::delayReads(std::chrono::hours(1));

    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    // The area must be on screen first, or the list opened in it would get no paint events.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, testenv::kHangMs));
    auto &registry = shell::WindowRegistry::instance();
    registry.setMdiArea(&area);
    goods::registerWindows(registry);
    auto *w = qobject_cast<frmjbxx_spgl *>(registry.open(QStringLiteral("frmjbxx_spgl")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 3) << "the rows are in when the opening returns";
    // Read before events are processed again, so this paint can only have come from inside open().
    EXPECT_EQ(paints.rowsAtPaint[QStringLiteral("cmdsx")], std::vector<int>{1}) << "painted before the rows";
    // A second paint still waiting would arrive here and make its entry longer than {1}.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_FALSE(paints.rowsAtPaint.empty());
    for (const auto &[painted, rows] : paints.rowsAtPaint)
        EXPECT_EQ(rows, std::vector<int>{1}) << painted.toStdString() << " is painted once";
    // The loop above checks only what was painted, so a tree never painted would slip through it.
    EXPECT_TRUE(paints.rowsAtPaint.count(QStringLiteral("tree")));
    registry.close(QStringLiteral("frmjbxx_spgl"));
    registry.setMdiArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    paints.rowsAtPaint.clear();
    {
        frmjbxx_spgl list;
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list, testenv::kHangMs));
        // Only the first paint counts here: the heading and both goods are already in it.
        EXPECT_EQ(paints.rowsAtPaint[QStringLiteral("cmdsx")].front(), 3);
    }
    // The delay is static and would hold back the reads of later tests.
    glmk::ReadAhead::delayReads({});
    qApp->removeEventFilter(&paints);
}
