// Typing in the goods editor: the arrow keys between its fields, Enter and
// Tab across its pages, number boxes, the initials that follow the name,
// the category button and the unit list's last item.

#include "GoodsFixture.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/misc/NameEditor.h"
#include "pickers/frmxz_lb.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// Sends key presses to a goods editor opened for a new goods and checks where the focus lands,
// what the boxes then hold and which windows open. SetUp() builds the editor afresh for each test
// with one category and two units, and makes it the active window, without which no widget would
// report the focus. Most focus tests go through press(), which turns to a page, enters a field,
// sends one key and returns the widget that has the focus afterwards. Handlers for modal windows
// are registered before the call that opens the window.
class GoodsEditorInputTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
        insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('瓶'), ('箱')"));
        e = std::make_unique<frmjbxx_spgl_editsp>();
        // The mode and the category have to be set before show(): the category's code is already
        // proposed when show() returns.
        e->Editbz = QStringLiteral("NewAdd");
        e->newAddCategoryKey = QStringLiteral("key0001");
        e->newAddCategoryText = QStringLiteral("啤酒");
        e->show();
        QApplication::setActiveWindow(e.get());
    }
    void TearDown() override
    {
        // The window goes before the base class takes its own set-up down.
        e.reset();
        GoodsTest::TearDown();
    }

    // Gives null for a name that no line edit carries, and press() uses the result unchecked, so
    // names in the case tables must match object names exactly.
    QLineEdit *box(const char *name) const { return e->findChild<QLineEdit *>(QString::fromLatin1(name)); }

    // Focus in `from` on page `tab`, the given text and caret, then the key.
    QWidget *press(int tab, QWidget *from, int key, Qt::KeyboardModifiers mods = {})
    {
        // A widget on a hidden page cannot take the focus, so the page is turned first.
        e->SSTab1->setCurrentIndex(tab);
        from->setFocus();
        QApplication::processEvents(); // the select-all on entering
        QTest::keyClick(from, Qt::Key(key), mods);
        return QApplication::focusWidget();
    }

    std::unique_ptr<frmjbxx_spgl_editsp> e;
};

TEST_F(GoodsEditorInputTest, ArrowKeysMoveAsOnAGridOfFields)
{
    // txtspbh and txtspmc can be entered whichever page is open, and the page decides where Down
    // leads: from txtspbh to txtpysz on page 0, to txtyssj on page 1, and nowhere on page 2. A row
    // whose from and to are the same states that the key leaves the focus where it is.
    struct Case {
        int tab;
        const char *from;
        int key;
        const char *to; // the field that has the focus afterwards
    } cases[] = {
        {0, "txtspbh", Qt::Key_Down, "txtpysz"},     {1, "txtspbh", Qt::Key_Down, "txtyssj"},
        {2, "txtspbh", Qt::Key_Down, "txtspbh"},     {0, "txtspmc", Qt::Key_Down, "txtggxh"},
        {1, "txtspmc", Qt::Key_Down, "txtysjj"},     {2, "txtspmc", Qt::Key_Down, "txtspmc"},
        {0, "txtspbh", Qt::Key_Up, "txtspbh"},       {0, "txtspmc", Qt::Key_Up, "txtspmc"},
        {0, "txtpysz", Qt::Key_Up, "txtspbh"},       {0, "txtggxh", Qt::Key_Up, "txtspmc"},
        {0, "txttm", Qt::Key_Down, "txtbz"},         {0, "txtsb", Qt::Key_Down, "txtbz"},
        {0, "txtbz", Qt::Key_Up, "txttm"},           {0, "txtbz", Qt::Key_Down, "Text1"},
        {0, "Text2", Qt::Key_Up, "txtbz"},           {0, "Text3", Qt::Key_Down, "txtspbh"},
        {0, "Text4", Qt::Key_Down, "txtspmc"},       {0, "Text4", Qt::Key_Up, "Text2"},
        {1, "txtfljg_kh", Qt::Key_Down, "txtyssj"},  {1, "txtfljg_gys", Qt::Key_Down, "txtysjj"},
        {1, "txtpfjj", Qt::Key_Up, "txtysjj"},       {1, "txtyssj", Qt::Key_Up, "txtyssj"},
        {1, "txthyjj", Qt::Key_Down, "txtfljg_gys"}, {2, "txtsxbj", Qt::Key_Up, "txtsxbj"},
        {2, "txtxxbj", Qt::Key_Down, "txtxxbj"},     {2, "txtxxbj", Qt::Key_Left, "txtsxbj"},
        {2, "txtsxbj", Qt::Key_Right, "txtxxbj"},    {0, "txtpysz", Qt::Key_Left, "txtggxh"},
        {0, "txtggxh", Qt::Key_Right, "txtpysz"},    {0, "txtbz", Qt::Key_Left, "txtbz"},
        {0, "txtbz", Qt::Key_Right, "txtbz"},        {1, "txtyssj", Qt::Key_Right, "txtysjj"},
        {0, "txtspmc", Qt::Key_Left, "txtspbh"},     {0, "Text1", Qt::Key_Right, "Text2"},
    };
    for (const Case &c : cases) {
        QWidget *to = press(c.tab, box(c.from), c.key);
        // With no focus at all there is no name to compare, so the test stops here.
        ASSERT_NE(to, nullptr) << c.from;
        EXPECT_EQ(to->objectName(), QString::fromLatin1(c.to)) << c.from << " key " << c.key << " tab " << c.tab;
    }
    // The code field that Tab passes over is reached by the arrows, with any shift state.
    EXPECT_EQ(press(0, e->txtspmc, Qt::Key_Left, Qt::ShiftModifier), e->txtspbh);
}

TEST_F(GoodsEditorInputTest, LeftAndRightMoveOnlyFromTheEndsOfTheText)
{
    // Both Left and Right lead from this box to txtpysz, so one comparison serves for both keys.
    QLineEdit *field = e->txtggxh;
    // Left moves on from caret 0. Right moves on where the caret equals the length of the text
    // without its outer blanks: "abc  " counts 3, so caret 3 leaves and caret 5 does not; " abc"
    // counts 3 too, so caret 3 leaves although "c" still follows, and caret 4 stays. With the
    // whole text selected the caret is at the end: 3 of 3 leaves for "abc", 5 against 3 stays for
    // "abc  ".
    struct Case {
        const char *text;
        int caret; // -1: the whole text selected
        int key;
        bool moves;
    } cases[] = {
        {"abc", 2, Qt::Key_Left, false},   {"abc", 2, Qt::Key_Right, false},   {"abc", 3, Qt::Key_Right, true},
        {"abc", -1, Qt::Key_Right, true},  {"abc", -1, Qt::Key_Left, false},   {"abc", 0, Qt::Key_Left, true},
        {"abc  ", 3, Qt::Key_Right, true}, {"abc  ", 5, Qt::Key_Right, false}, {"abc  ", -1, Qt::Key_Right, false},
        {" abc", 3, Qt::Key_Right, true},  {" abc", 4, Qt::Key_Right, false}};
    for (const Case &c : cases) {
        e->SSTab1->setCurrentIndex(0);
        field->setText(QString::fromLatin1(c.text));
        field->setFocus();
        QApplication::processEvents();
        // The caret is set only after the events have run, since the select-all on entering would
        // otherwise undo it.
        if (c.caret < 0)
            field->selectAll();
        else
            field->setCursorPosition(c.caret);
        QTest::keyClick(field, Qt::Key(c.key));
        EXPECT_EQ(QApplication::focusWidget() == e->txtpysz, c.moves)
            << "'" << c.text << "' caret " << c.caret << " key " << c.key;
    }
}

TEST_F(GoodsEditorInputTest, EnterAndTabFollowTheWindowsOrderAcrossItsPages)
{
    EXPECT_EQ(press(0, e->txtspmc, Qt::Key_Return), e->cmdxz); // the code is passed over
    // Text4 is the last stop on page 0, so Enter has to turn the page as well as move the focus;
    // Tab does the same two lines below.
    EXPECT_EQ(press(0, e->Text4, Qt::Key_Return), e->txtyssj);
    EXPECT_EQ(e->SSTab1->currentIndex(), 1);
    EXPECT_EQ(press(0, e->Text4, Qt::Key_Tab), e->txtyssj);
    EXPECT_EQ(press(1, e->txtfljg_gys, Qt::Key_Enter), e->txtsxbj);
    EXPECT_EQ(e->SSTab1->currentIndex(), 2);
    // With name and unit filled in, the required entries are complete, so an Enter that did save
    // would show up in the count below.
    e->txtspmc->setText(QStringLiteral("青岛"));
    e->cmbspdw->setEditText(QStringLiteral("瓶"));
    EXPECT_EQ(press(2, e->txtxxbj, Qt::Key_Return), e->cmdqd);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0); // that Enter does not save
    EXPECT_TRUE(ui::testing::messages().empty());
    // Backwards over the page border: from the first field of page 1 to the last of page 0.
    EXPECT_EQ(press(1, e->txtyssj, Qt::Key_Backtab), e->Text4);
    EXPECT_EQ(e->SSTab1->currentIndex(), 0);
}

TEST_F(GoodsEditorInputTest, NumberBoxesTakeNumberKeysAndShowTheFormatOnLeaving)
{
    e->SSTab1->setCurrentIndex(1);
    e->txtyssj->setFocus();
    // Letters, the blank and the comma are dropped, the first point is taken and the second is
    // not, and a minus after digits is refused: "1", ".", "2", "3" remain.
    QTest::keyClicks(e->txtyssj, QStringLiteral("a b,1.2.3-"));
    EXPECT_EQ(e->txtyssj->text(), QStringLiteral("1.23"));
    e->txtpfsj->setFocus();
    EXPECT_EQ(e->txtyssj->text(), QStringLiteral("1.2300"));
    // A minus typed first is accepted. The thousands comma, refused as a key, is put in by the
    // format on leaving.
    QTest::keyClicks(e->txtpfsj, QStringLiteral("-12345.5"));
    e->txthysj->setFocus();
    EXPECT_EQ(e->txtpfsj->text(), QStringLiteral("-12,345.5000"));
    // Entering and leaving again must read the formatted text back whole; stopping at its comma
    // would turn -12,345.5 into -12.
    e->txtpfsj->setFocus();
    e->txthysj->setFocus();
    EXPECT_EQ(e->txtpfsj->text(), QStringLiteral("-12,345.5000"));
    // The box with the focus is coloured, and the one just left has its own colour back.
    EXPECT_EQ(e->txthysj->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_NE(e->txtpfsj->palette().color(QPalette::Base), QColor(0, 255, 255));

    e->txthysj->clear(); // an emptied box stays empty
    e->txtysjj->setFocus();
    EXPECT_TRUE(e->txthysj->text().isEmpty());

    e->SSTab1->setCurrentIndex(2);
    e->txtsxbj->setFocus();
    QTest::keyClicks(e->txtsxbj, QStringLiteral("5"));
    e->txtxxbj->setFocus();
    // The alarm boxes show two decimals where the price boxes show four.
    EXPECT_EQ(e->txtsxbj->text(), QStringLiteral("5.00"));
}

// Entered, a price box holds its whole text selected; "." typed at once is
// swallowed, as the text holds a point, and so is Ctrl+V: a digit first, and
// the point after it, go in.
TEST_F(GoodsEditorInputTest, APointOrCtrlVTypedOverTheSelectedPriceIsSwallowed)
{
    e->SSTab1->setCurrentIndex(1);
    e->txtyssj->setText(QStringLiteral("12.0000"));
    // The clipboard holds a valid digit, so a paste that got through would change the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("8"));
    for (const auto &[key, mods] : {std::pair{Qt::Key_Period, Qt::KeyboardModifiers{}},
                                    std::pair{Qt::Key_V, Qt::KeyboardModifiers{Qt::ControlModifier}}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(press(1, e->txtyssj, key, mods), e->txtyssj);
        EXPECT_EQ(e->txtyssj->text(), QStringLiteral("12.0000"));
        EXPECT_EQ(e->txtyssj->selectedText(), QStringLiteral("12.0000"));
        // Leaving the box lets the next round enter it anew, with the whole text selected again.
        e->txtpfsj->setFocus();
        QApplication::processEvents();
    }
    e->txtyssj->setFocus();
    QApplication::processEvents();
    // The first 5 replaces the selected 12.0000 and its point with it, so the point typed next is
    // the only one and goes in.
    QTest::keyClicks(e->txtyssj, QStringLiteral("5.5"));
    EXPECT_EQ(e->txtyssj->text(), QStringLiteral("5.5"));
}

TEST_F(GoodsEditorInputTest, TheInitialsFollowTheName)
{
    e->txtspmc->setFocus();
    // Chinese characters give their initials, 青岛 becoming QD, and Latin letters are carried over
    // as typed.
    e->txtspmc->insert(QStringLiteral("青岛"));
    QTest::keyClicks(e->txtspmc, QStringLiteral("Beer"));
    EXPECT_EQ(e->txtpysz->text(), QStringLiteral("QDBeer"));
    // Initials written by hand last only until the name changes again: emptying the name empties
    // them too.
    e->txtpysz->setText(QStringLiteral("手写"));
    e->txtspmc->selectAll();
    QTest::keyClick(e->txtspmc, Qt::Key_Backspace);
    EXPECT_TRUE(e->txtpysz->text().isEmpty());
}

TEST_F(GoodsEditorInputTest, TheCategoryButtonProposesTheCodeOfTheChosenCategory)
{
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000005"), QStringLiteral("五"));
    // Together with the edited goods the codes 1 to 5 are taken, so choosing the category proposes
    // 6; the goods' own code counts as taken.
    for (const char *code : {"PJ000001", "PJ000002", "PJ000003", "PJ000004"})
        goods(QStringLiteral("key0001"), QString::fromLatin1(code), QString::fromLatin1(code));
    frmjbxx_spgl_editsp edit;
    edit.Editbz = QStringLiteral("Edit");
    edit.spid = id;
    edit.show();
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *) {}); // left without a choice
    edit.cmdxz->click();
    // Closing the picker without a choice must not replace the code with a new proposal.
    EXPECT_EQ(edit.txtspbh->text(), QStringLiteral("PJ000005"));
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *picker) {
        picker->TreeView1->setCurrentItem(node(picker->TreeView1, QStringLiteral("啤酒")));
        picker->cmdxz->click();
    });
    edit.cmdxz->click();
    EXPECT_EQ(edit.txtspbh->text(), QStringLiteral("PJ000006"));
    EXPECT_EQ(edit.txtlbTag, QStringLiteral("key0001"));
}

TEST_F(GoodsEditorInputTest, TheLastUnitItemOpensTheUnitEditorAndRebuildsTheList)
{
    onModal<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit *unit) {
        EXPECT_EQ(unit->Editbz, QStringLiteral("NewAdd"));
        unit->txtdwmc->setText(QStringLiteral("听"));
        ui::testing::queueAnswer(ui::Answer::No);
        unit->cmdqd->click();
    });
    e->cmbspdw->setCurrentIndex(0);
    EXPECT_EQ(e->cmbspdw->currentText(), QStringLiteral("瓶"));
    // The handler is called directly with the index. The list holds two units and the adding item,
    // so 0 is a unit and 2 the item that opens the editor.
    e->cmbspdw_Click(0); // an ordinary unit: nothing more
    EXPECT_EQ(e->cmbspdw->count(), 3);
    e->cmbspdw->setCurrentIndex(2);
    e->cmbspdw_Click(2);
    // The new unit comes first, and the adding item moves from index 2 to 3, so its index must
    // never be kept across a rebuild.
    ASSERT_EQ(e->cmbspdw->count(), 4);
    EXPECT_EQ(e->cmbspdw->itemText(0), QStringLiteral("听"));
    EXPECT_EQ(e->cmbspdw->itemText(3), frmjbxx_spgl_editsp::kAddUnitItem);
    EXPECT_TRUE(e->cmbspdw->currentText().isEmpty()); // the unit chosen before is cleared

    onModal<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit *) {}); // left without adding
    e->cmbspdw->setCurrentIndex(3);
    e->cmbspdw_Click(3);
    EXPECT_EQ(e->cmbspdw->count(), 4);
    // The adding item must not stay in the box as if it were a unit, even when nothing was added.
    EXPECT_TRUE(e->cmbspdw->currentText().isEmpty());
}

// The unit box took a typed text equal to its last item "添加新单位..." as
// that item once Tab left the box, opening the unit editor, and completed a
// typed start into an item ("添" Tab gave "添加新单位..." and the editor). A
// typed unit stays as typed; only the item chosen in the list opens the
// editor.
TEST_F(GoodsEditorInputTest, TheUnitBoxKeepsWhatIsTypedAndOpensTheUnitEditorOnlyFromItsList)
{
    // The adding item's text comes twice: with false it stays in the box and the last value is 0,
    // with true the box ends up empty and the value is 1.
    const onscreen::GivenText cases[] = {
        {"添加新单位...", false, "添加新单位...", 0},
        {"添", false, "添", 0},
        {"瓶", true, "瓶", 0},
        {"添加新单位...", true, "", 1},
    };
    for (const onscreen::GivenText &c : cases) {
        // Each case starts from an empty box, so no text is left over from the one before.
        e->cmbspdw->setEditText(QString());
        onscreen::show(e.get());
        onscreen::expectGiven(e->cmbspdw, c);
    }
}

TEST_F(GoodsEditorInputTest, ExitClosesWithoutSaving)
{
    e->txtspmc->setText(QStringLiteral("青岛"));
    // Name and unit are filled in so that a save would get past the checks; the empty table then
    // shows that closing did not try one.
    e->cmbspdw->setEditText(QStringLiteral("瓶"));
    e->cmdtc->click();
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
    EXPECT_TRUE(ui::testing::messages().empty());
}
