#include "shared/input/InputHelpers.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QMimeData>
#include <QDropEvent>
#include <functional>
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"

TEST(NumericKeyFilter, Table)
{
    struct Case {
        int key, caret;
        const char *text;
        int expected;
    } cases[] = {
        {'-', 0, "", '-'},   {'.', 0, "", '.'},     {'-', 2, "12", 0},   {'.', 2, "12", '.'},
        {'.', 0, "12.5", 0}, {'-', 0, "-3", 0},     {8, 3, "1.5", 8},    {27, 0, "", 27},
        {13, 0, "", 13},     {0, 0, "", 0},         {'a', 0, "", 0},     {' ', 0, "", 0},
        {'+', 0, "", 0},     {',', 0, "", 0},       {'7', 1, "1", '7'},  {0x4E00, 0, "", 0},
        {'.', 1, " 1.", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glmk::NumericKeyFilter(c.key, c.caret, QString::fromUtf8(c.text)), c.expected)
            << c.key << " at " << c.caret << " in " << c.text;
}

class InputBoxTest : public testenv::DataFixture {};

TEST_F(InputBoxTest, NumberBoxFiltersHighlightsAndReformats)
{
    loginAs();
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    auto *price = new QLineEdit(&w);
    auto *next = new QLineEdit(&w);
    lay->addWidget(price);
    lay->addWidget(next);
    glmk::InputBehaviour::attach(price, 2);
    glmk::InputBehaviour::attach(next);
    w.show();
    QApplication::setActiveWindow(&w);
    price->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(price->palette().color(QPalette::Base), QColor(0, 255, 255));

    QTest::keyClicks(price, QStringLiteral("-1a2.5.0x"));
    EXPECT_EQ(price->text(), QStringLiteral("-12.50"));
    QTest::keyClick(price, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(price->text(), QStringLiteral("-12.50"));
    EXPECT_NE(price->palette().color(QPalette::Base), QColor(0, 255, 255));

    // Tab leaves a number box like any other; an emptied box stays empty.
    price->setFocus();
    price->clear();
    QTest::keyClick(price, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(price->text(), QString());

    price->setText(QStringLiteral("1234.5"));
    price->setFocus();
    next->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(price->text(), QStringLiteral("1,234.50"));
}

// A number box and a text box in a shown window, the number box focused.
struct TwoBoxes {
    QWidget w;
    QLineEdit *number = new QLineEdit(&w);
    QLineEdit *text = new QLineEdit(&w);
    explicit TwoBoxes(int decimals, int maxLength = 32767)
    {
        auto *lay = new QVBoxLayout(&w);
        lay->addWidget(number);
        lay->addWidget(text);
        number->setMaxLength(maxLength);
        glmk::InputBehaviour::attach(number, decimals);
        glmk::InputBehaviour::attach(text);
        w.show();
        QApplication::setActiveWindow(&w);
        number->setFocus();
        QCoreApplication::processEvents();
    }
};

TEST_F(InputBoxTest, NumberBoxJudgesTheTextItWouldHold)
{
    loginAs();
    TwoBoxes boxes(4);
    QLineEdit *price = boxes.number;
    struct Case {
        const char *text;
        Qt::Key key;
        const char *after;
    } cases[] = {
        {"12.0000", Qt::Key_Period, "12.0000"}, // the selected text holds a point
        {"-5.0000", Qt::Key_Minus, "-5.0000"},  // and a sign
        {"12.0000", Qt::Key_Minus, "-"},        // typing replaces the selection
        {"12", Qt::Key_Period, "."},
        {"12.0000", Qt::Key_7, "7"},
        {"12.0000", Qt::Key_A, "12.0000"}, // a letter replaces nothing
    };
    for (const Case &c : cases) {
        price->setText(QString::fromLatin1(c.text));
        price->selectAll();
        QTest::keyClick(price, c.key, Qt::NoModifier);
        EXPECT_EQ(price->text(), QString::fromLatin1(c.after)) << c.text << " + " << c.key;
    }
    price->setText(QStringLiteral("-12.5"));
    price->end(false);
    QTest::keyClicks(price, QStringLiteral("-.5x"));
    EXPECT_EQ(price->text(), QStringLiteral("-12.55"));

    // A lone "-" or "." is kept on leaving, not made 0.0000.
    for (const char *lone : {"-", "."}) {
        price->setFocus();
        price->setText(QString::fromLatin1(lone));
        boxes.text->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(price->text(), QString::fromLatin1(lone));
    }
}

TEST_F(InputBoxTest, EveryWayTextEntersANumberBoxGoesThroughOneFilter)
{
    loginAs();
    TwoBoxes boxes(2);
    QLineEdit *price = boxes.number;
    auto *clipboard = QGuiApplication::clipboard();
    // Each way puts `text` in at the end of the box.
    const std::vector<std::pair<const char *, std::function<void(const QString &)>>> ways = {
        {"typing", [&](const QString &t) { QTest::keyClicks(price, t); }},
        {"Shift+Insert",
         [&](const QString &t) {
             clipboard->setText(t);
             QTest::keyClick(price, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"the menu's paste",
         [&](const QString &t) {
             clipboard->setText(t);
             QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), price->mapToGlobal(QPoint(2, 2)));
             QCoreApplication::sendEvent(price, &menuEvent);
             QMenu *menu = price->findChild<QMenu *>();
             ASSERT_NE(menu, nullptr);
             QAction *paste = nullptr;
             for (QAction *a : menu->actions())
                 if (a->text().startsWith(QLineEdit::tr("&Paste")))
                     paste = a;
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             delete menu;
         }},
        {"a middle click",
         [&](const QString &t) {
             if (!clipboard->supportsSelection()) {
                 price->insert(t); // where there is no selection to paste, as Qt's own paste does
                 return;
             }
             clipboard->setText(t, QClipboard::Selection);
             QTest::mouseClick(price, Qt::MiddleButton, Qt::NoModifier, QPoint(price->width() - 2, 4));
         }},
        {"a drop",
         [&](const QString &t) {
             QMimeData data;
             data.setText(t);
             const QPointF at(price->width() - 2, price->height() / 2);
             QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(price, &enter);
             QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(price, &move);
             QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(price, &drop);
         }},
    };
    struct Case {
        const char *before, *entered, *after;
        const char *typed; // typing judges key by key; nullptr: no key types it
    } cases[] = {
        {"7", "abc", "7", "7"},         // letters stay out
        {"7", "2x", "7", "72"},         // one letter refuses the whole text
        {"1", "25.5", "125.5", "125.5"}, // digits and one point go in
        {"1.5", ".5", "1.5", "1.55"},   // a second point does not
        {"12", "\n3", "12", nullptr},   // nor does a control character
        {"12", "3\n", "12", nullptr},   // even a line break at the end
        {"12", " 3", "12", "123"},      // nor a blank
        {"1,2", "34", "1,234", "1,234"}, // the box's own thousands commas stay
        {"", ",5", "", "5"},            // none comes before the digits
        {"", "-3", "-3", "-3"},         // a sign at the start does
        {"3", "-", "3", "3"},           // nowhere else
    };
    for (const auto &[how, enter] : ways) {
        const bool typing = std::string(how) == "typing";
        for (const Case &c : cases) {
            if (typing && !c.typed)
                continue;
            SCOPED_TRACE(testing::Message() << how << ": " << c.before << " + " << c.entered);
            price->setFocus();
            price->setText(QString::fromLatin1(c.before));
            price->end(false);
            const size_t told = ui::testing::messages().size();
            enter(QString::fromLatin1(c.entered));
            EXPECT_EQ(price->text(), QString::fromLatin1(typing ? c.typed : c.after));
            // A typed letter is turned away without a word; a paste the box
            // cannot take whole is refused with one.
            onscreen::settle();
            EXPECT_EQ(ui::testing::messages().size() - told, !typing && std::string(c.before) == c.after ? 1u : 0u);
        }
    }
    // The text box takes what the number box refuses.
    boxes.text->setFocus();
    clipboard->setText(QStringLiteral("abc"));
    QTest::keyClick(boxes.text, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(boxes.text->text(), QStringLiteral("abc"));
}

// Keys typed into the focused number box pass the key filter first: a ","
// typed for a decimal point is refused, so 1,5 shows as the 15 it reads and
// never as "1,5". The text is judged whole, a selection the key would
// replace included: "." over a selected 1.5 (and "-" over a selected -5)
// is refused, and the digit after it replaces the selection.
TEST_F(InputBoxTest, ATypedCommaIsRefusedSoTheBoxNeverShowsOneCommaFiveForFifteen)
{
    loginAs();
    enum class Caret { End, Start, All };
    struct Case {
        const char *before;
        Caret caret;
        const char *typed;
        const char *after;
    } cases[] = {
        {"", Caret::End, "1,5", "15"},
        {"1,234", Caret::End, ",5", "1,2345"},    // the format's own commas stay, none is added
        {"", Caret::End, "12ab3", "123"},         // letters
        {"", Caret::End, " +7", "7"},             // a blank and a plus sign
        {"", Caret::End, "0123456789", "0123456789"},
        {"", Caret::End, "-5", "-5"},             // a sign at the start
        {"5", Caret::End, "-", "5"},              // nowhere else
        {"-3", Caret::Start, "-", "-3"},          // nor a second one
        {"3", Caret::Start, "-", "-3"},
        {"1.5", Caret::End, ".", "1.5"},          // a second point
        {"1.5", Caret::Start, ".", "1.5"},        // wherever the caret is
        {"", Caret::End, ".5", ".5"},             // a leading point
        {"1.5", Caret::All, ".5", "5"},
        {"-5", Caret::All, "-3", "3"},
        {"12", Caret::All, "-3", "-3"},
    };
    for (const int decimals : {2, 4}) {
        TwoBoxes boxes(decimals);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << decimals << ": " << c.before << " + " << c.typed);
            boxes.number->setFocus();
            QCoreApplication::processEvents();
            boxes.number->setText(QString::fromLatin1(c.before));
            if (c.caret == Caret::All)
                boxes.number->selectAll();
            else
                boxes.number->setCursorPosition(c.caret == Caret::Start ? 0 : int(boxes.number->text().size()));
            QWidget *focused = QApplication::focusWidget();
            ASSERT_EQ(focused, boxes.number);
            QTest::keyClicks(focused, QString::fromLatin1(c.typed));
            EXPECT_EQ(boxes.number->text(), QString::fromLatin1(c.after));
        }
    }
}

// Ctrl with a letter types a control character, which a number box swallows
// as it does a letter: Ctrl+V pastes nothing, Ctrl+X cuts nothing, Ctrl+Z
// takes nothing back. A text box still takes them.
TEST_F(InputBoxTest, ControlCharactersTypeNothingIntoANumberBox)
{
    loginAs();
    TwoBoxes boxes(2);
    auto *clipboard = QGuiApplication::clipboard();
    for (const Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_C, Qt::Key_A, Qt::Key_U}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        boxes.number->setFocus();
        boxes.number->setText(QStringLiteral("12"));
        QTest::keyClicks(boxes.number, QStringLiteral("3"));
        boxes.number->setSelection(0, 1);
        clipboard->setText(QStringLiteral("9"));
        QTest::keyClick(boxes.number, key, Qt::ControlModifier);
        EXPECT_EQ(boxes.number->text(), QStringLiteral("123"));
        EXPECT_EQ(boxes.number->selectedText(), QStringLiteral("1"));
        EXPECT_EQ(clipboard->text(), QStringLiteral("9"));
    }
    boxes.text->setFocus();
    boxes.text->clear();
    QTest::keyClick(boxes.text, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(boxes.text->text(), QStringLiteral("9"));
}

// A box that takes a number as typed (a start row, a count of days) said
// nothing of a pasted 12a it refused; it says so now, and still turns a
// typed letter away without a word.
TEST_F(InputBoxTest, ABoxOfNumbersAsTypedSaysItRefusedAPasteThatIsNoNumber)
{
    loginAs();
    TwoBoxes boxes(2);
    QLineEdit *gated = new QLineEdit(&boxes.w);
    boxes.w.layout()->addWidget(gated);
    glmk::FilterNumbers(gated);
    gated->setFocus();
    gated->setText(QStringLiteral("7"));
    gated->end(false);
    ui::testing::messages().clear();
    QTest::keyClicks(gated, QStringLiteral("x"));
    onscreen::settle();
    EXPECT_TRUE(ui::testing::messages().empty());
    QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
    QTest::keyClick(gated, Qt::Key_Insert, Qt::ShiftModifier);
    onscreen::settle();
    EXPECT_EQ(gated->text(), QStringLiteral("7"));
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("粘贴后不是数字，没有输入：“12a”。"));
}

// The menu of a number box offers what it does, but not the Ctrl keys the
// box turns away (Ctrl+V, Ctrl+A...): its paste still pastes. A text box,
// which takes those keys, still names them.
TEST_F(InputBoxTest, ANumberBoxMenuNamesNoCtrlKeyTheBoxRefuses)
{
    loginAs();
    TwoBoxes boxes(2);
    QLineEdit *gated = new QLineEdit(&boxes.w);
    boxes.w.layout()->addWidget(gated);
    glmk::FilterNumbers(gated);
    auto keysNamed = [](QLineEdit *box) {
        QStringList keys;
        box->setFocus();
        // A right click on the box, as the window system delivers it.
        QTest::mouseClick(box->window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          box->mapTo(box->window(), QPoint(4, box->height() / 2)));
        QCoreApplication::processEvents();
        QMenu *menu = box->findChild<QMenu *>();
        if (!menu)
            return QStringList{QStringLiteral("no menu")};
        for (QAction *a : menu->actions())
            if (a->text().contains(u'\t'))
                keys << a->text().section(u'\t', 1);
        return keys;
    };
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    for (QLineEdit *box : {boxes.number, gated}) {
        box->clear();
        EXPECT_EQ(keysNamed(box), QStringList());
        QMenu *menu = box->findChild<QMenu *>();
        ASSERT_NE(menu, nullptr);
        QStringList offered;
        for (QAction *a : menu->actions())
            if (!a->isSeparator())
                offered << a->text();
        EXPECT_TRUE(offered.contains(QLineEdit::tr("&Paste"))) << offered.join(u'|').toStdString();
        EXPECT_TRUE(offered.contains(QLineEdit::tr("Select All"))) << offered.join(u'|').toStdString();
        for (QAction *a : menu->actions())
            if (a->text() == QLineEdit::tr("&Paste"))
                a->trigger();
        EXPECT_EQ(box->text(), QStringLiteral("12.5"));
        delete menu;
    }
    const QStringList textKeys = keysNamed(boxes.text);
    EXPECT_TRUE(textKeys.contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
        << textKeys.join(u'|').toStdString();
    delete boxes.text->findChild<QMenu *>();
}

// Keys that type nothing still work in a number box; a pasted figure with
// the thousands commas of the amount format reads as the figure it shows.
TEST_F(InputBoxTest, ANumberBoxStillEditsAndPastesAFigureWithItsThousandsCommas)
{
    loginAs();
    TwoBoxes boxes(4);
    QLineEdit *box = boxes.number;
    box->setText(QStringLiteral("123"));
    box->setCursorPosition(0);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("23"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("2"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1,234.50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("1,234.50"));
    boxes.text->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), QStringLiteral("1,234.5000"));
    EXPECT_DOUBLE_EQ(fmt::numberInOutsideText(box->text()), 1234.5);
}

// A figure pasted into the focused number box enters only when its commas
// stand where thousands separators stand: 1,5 pasted for 1.5 is refused
// whole with a message, never read as 15. Editing a formatted figure
// (a digit deleted from 1,234) is no paste and goes on.
TEST_F(InputBoxTest, APastedOneCommaFiveIsRefusedNotTakenAsFifteen)
{
    loginAs();
    struct Case {
        const char *before;  // all of it selected when pasted over
        const char *pasted;
        const char *after;
    } cases[] = {
        {"", "1,5", ""},
        {"", "-1,5", ""},
        {"", "12,34", ""},
        {"", "1,2345", ""},      // four digits after the comma
        {"", "1234,567", ""},    // four before the first
        {"", "1,234,56", ""},
        {"", "1,,234", ""},
        {"", "1,234,", ""},
        {"", ",234", ""},
        {"", "1,234.5,6", ""},   // none after the point
        {"", "1,5\n", ""},
        {"7", "1,5", "7.00"},    // what was there stays (formatted as the message takes the focus)
        {"", "1,234.50", "1,234.50"},
        {"", "-12,345,678.9", "-12,345,678.9"},
        {"", " 1,234 ", ""},     // a blank enters no number box, as ever (the paste refused with a word)
        {"", "1.5", "1.5"},
        {"", "15", "15"},
    };
    TwoBoxes boxes(2);
    onscreen::RealMessageBoxes real;
    auto *clipboard = QGuiApplication::clipboard();
    for (const Case &c : cases) {
        const QString pasted = QString::fromLatin1(c.pasted);
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.pasted);
        onscreen::show(&boxes.w); // back from the last message
        boxes.number->setFocus();
        boxes.number->setText(QString::fromLatin1(c.before));
        boxes.number->selectAll();
        onscreen::settle();
        ui::testing::messages().clear();
        clipboard->setText(pasted);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_EQ(focused, boxes.number);
        QTest::keyClick(focused, Qt::Key_Insert, Qt::ShiftModifier);
        onscreen::settle();
        EXPECT_EQ(boxes.number->text(), QString::fromLatin1(c.after));
        const bool misread = pasted.contains(u',') && !pasted.contains(u' ') && QString::fromLatin1(c.after) != pasted;
        // A paste refused for its commas says so; one refused for a blank is
        // told as any paste that is no number.
        ASSERT_EQ(ui::testing::messages().size(), QString::fromLatin1(c.after) != pasted ? 1u : 0u);
        if (misread) {
            EXPECT_EQ(ui::testing::lastMessage(),
                      QStringLiteral("粘贴的“%1”中逗号的位置不对，没有输入：逗号只能是千位分隔符（如1,234.50），小数点请用“.”。")
                          .arg(pasted.trimmed()));
        }
    }

    // The box's menu pastes the same way.
    clipboard->setText(QStringLiteral("1,5"));
    onscreen::show(&boxes.w);
    boxes.number->setFocus();
    boxes.number->clear();
    ui::testing::messages().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    onscreen::settle();
    EXPECT_EQ(boxes.number->text(), QString());
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), boxes.number->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(boxes.number, &menuEvent);
    QMenu *menu = boxes.number->findChild<QMenu *>();
    ASSERT_NE(menu, nullptr);
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QLineEdit::tr("&Paste")))
            a->trigger();
    delete menu;
    onscreen::settle();
    EXPECT_EQ(boxes.number->text(), QString());
    EXPECT_EQ(ui::testing::messages().size(), 2u);

    // Editing a formatted figure is no paste, even with 1,5 on the clipboard;
    // a digit pasted into it goes in.
    onscreen::show(&boxes.w);
    boxes.number->setFocus();
    boxes.number->setText(QStringLiteral("1,234"));
    boxes.number->setCursorPosition(3);
    ui::testing::messages().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(boxes.number->text(), QStringLiteral("1,34"));
    clipboard->setText(QStringLiteral("1,34"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(boxes.number->text(), QStringLiteral("1,3"));
    clipboard->setText(QStringLiteral("9"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(boxes.number->text(), QStringLiteral("1,39"));
    onscreen::settle();
    EXPECT_TRUE(ui::testing::messages().empty());
}

// A box that takes a number as typed filters its keys and pastes the same way.
TEST_F(InputBoxTest, ABoxTakingANumberAsTypedRefusesATypedCommaToo)
{
    loginAs();
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    auto *days = new QLineEdit(&w);
    lay->addWidget(days);
    glmk::FilterNumbers(days);
    onscreen::show(&w);
    days->setFocus();
    QCoreApplication::processEvents();
    onscreen::type(QStringLiteral("1,5a-"));
    EXPECT_EQ(days->text(), QStringLiteral("15"));
    QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
    days->selectAll();
    onscreen::press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(days->text(), QStringLiteral("1,000"));
    // A pasted 1,5 is refused with the same message as in a number box.
    ui::testing::messages().clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("1,5"));
    days->selectAll();
    onscreen::press(Qt::Key_Insert, Qt::ShiftModifier);
    onscreen::settle();
    EXPECT_EQ(days->text(), QStringLiteral("1,000"));
    EXPECT_TRUE(ui::testing::lastMessage().contains(QStringLiteral("逗号的位置不对")));
}

// Long and exact values typed and pasted into a number box, with message
// boxes shown for real: they take the focus, as on a desktop.
TEST_F(InputBoxTest, NumberBoxesHalfRefuseNoLongValueOneRefusalOneMessage)
{
    loginAs();
    struct Case {
        int maxLength, decimals;
        bool paste;
        const char *entered;
        const char *kept; // what the box holds afterwards
        size_t messages;
        const char *typedOn = ""; // typed at once after what was entered
    } cases[] = {
        // 1,234,567,890,123.00 fills 20 places; one digit more does not fit.
        {20, 2, false, "12345678901234", "1234567890123", 1},
        {20, 2, false, "1234567890123", "1234567890123", 0},
        // Fifteen digits, the box's decimals counted, are what is held
        // whole: more would be shown as another value.
        {40, 0, false, "1234567890123456", "123456789012345", 1},
        {40, 2, false, "12345678901234", "1234567890123", 1},
        {40, 4, false, "1234567890123456", "12345678901", 1},
        {40, 4, false, "99999999999.9999", "99999999999.9999", 0},
        {40, 4, false, "-99999999999.99999", "-99999999999.9999", 1},
        {40, 4, false, "100000000000", "10000000000", 1},
        // What is typed on from a refused digit goes with it: the point and
        // the 7 after a refused sixteenth digit made 123,456,789,012,346.
        {40, 0, false, "1234567890123456.7", "123456789012345", 1},
        {40, 2, false, "0.00123", "0.00123", 0}, // decimals beyond the box's are rounded, as ever
        {6, 4, false, "12", "1", 1},              // 12.0000 takes seven places
        // A paste enters whole or not at all.
        {40, 4, true, "1234567890123456", "", 1},
        // A refused paste leaves the box as it was: a figure typed at once
        // after it is the user's own, not the rest of the paste.
        {40, 4, true, "1234567890123456", "5", 1, "5"},
        {40, 2, true, "1234567890123.45", "1234567890123.45", 0},
        {40, 2, true, "1e308", "", 1}, // no number as it is written: refused as such
        {20, 2, true, "123456789012345678901234", "", 1},
    };
    auto *clipboard = QGuiApplication::clipboard();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.paste ? "pasted " : "typed ") << c.entered << " at " << c.decimals);
        TwoBoxes boxes(c.decimals, c.maxLength);
        onscreen::RealMessageBoxes real;
        ui::testing::messages().clear();
        if (c.paste) {
            clipboard->setText(QString::fromLatin1(c.entered));
            QTest::keyClick(boxes.number, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            QTest::keyClicks(boxes.number, QString::fromLatin1(c.entered));
        }
        QTest::keyClicks(boxes.number, QString::fromLatin1(c.typedOn));
        onscreen::settle();
        EXPECT_EQ(ui::testing::messages().size(), c.messages);
        for (const auto &m : ui::testing::messages())
            EXPECT_TRUE(m.text.contains(QStringLiteral("15位有效数字")) ||
                        m.text == QStringLiteral("粘贴后不是数字，没有输入：“1e308”。"))
                << m.text.toStdString();
        const QString shown = QString::fromLatin1(c.kept).isEmpty()
                                  ? QString()
                                  : fmt::number(fmt::numberInOutsideText(QString::fromLatin1(c.kept)), c.decimals);
        // Leaving shows the value held in the format, and leaving again
        // neither asks again nor changes it.
        for (int leave = 0; leave < 3; ++leave) {
            boxes.text->setFocus();
            onscreen::settle();
            EXPECT_EQ(boxes.number->text(), shown) << "after leaving " << leave + 1 << " times";
            boxes.number->setFocus();
            onscreen::settle();
        }
        EXPECT_EQ(ui::testing::messages().size(), c.messages);
        EXPECT_LE(boxes.number->text().size(), c.maxLength);
    }
}

TEST_F(InputBoxTest, ANameLongerThanItsBoxIsRefusedWithAMessageNotCutSilently)
{
    loginAs();
    TwoBoxes boxes(2);
    QLineEdit *name = boxes.text;
    name->setMaxLength(50);
    glmk::InputBehaviour::attach(name);
    onscreen::RealMessageBoxes real;
    auto *clipboard = QGuiApplication::clipboard();
    struct Case {
        const char *before;
        QString entered;
        bool paste;
        QString after;
        size_t messages;
    } cases[] = {
        {"青岛", QString(2000, QChar(0x5564)), true, QStringLiteral("青岛"), 1},
        {"青岛", QString(48, u'x'), true, QStringLiteral("青岛") + QString(48, u'x'), 0},
        {"青岛", QString(49, u'x'), true, QStringLiteral("青岛"), 1},
        // Typed at the limit: the key that does not fit is said once.
        {"", QString(52, u'y'), false, QString(50, u'y'), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.entered.size() << " after " << c.before);
        name->setFocus();
        name->setText(QString::fromUtf8(c.before));
        name->end(false);
        ui::testing::messages().clear();
        if (c.paste) {
            clipboard->setText(c.entered);
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(name, c.entered);
        }
        onscreen::settle();
        EXPECT_EQ(name->text(), c.after);
        ASSERT_EQ(ui::testing::messages().size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("文字太长，没有输入：此处最多50个字。"));
        }
        // What was refused does not come back later: the next key enters.
        name->setText(QStringLiteral("短"));
        name->end(false);
        QTest::keyClicks(name, QStringLiteral("z"));
        EXPECT_EQ(name->text(), QStringLiteral("短z"));
    }
}

TEST_F(InputBoxTest, ABoxThatHoldsNoNumberIsRefusedAtSave)
{
    loginAs();
    TwoBoxes boxes(2);
    boxes.text->setText(QStringLiteral("abc"));
    for (const char *good : {"", "12.5", "-1,234.00"}) {
        boxes.number->setText(QString::fromLatin1(good));
        EXPECT_TRUE(glmk::NumberBoxesHoldNumbers(&boxes.w)) << good;
    }
    ui::testing::messages().clear();
    boxes.text->setFocus();
    boxes.number->setText(QStringLiteral("7abc")); // as a program could have set it
    EXPECT_FALSE(glmk::NumberBoxesHoldNumbers(&boxes.w));
    EXPECT_TRUE(ui::testing::lastMessage().contains(QStringLiteral("不是数字")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.number->hasFocus());
}

TEST_F(InputBoxTest, TextBoxesDropControlCharacters)
{
    loginAs();
    TwoBoxes boxes(2);
    QLineEdit *name = boxes.text;
    name->setFocus();
    const QString pasted = QStringLiteral("青岛") + QChar(0) + QStringLiteral("啤酒\t5") + QChar(0x1B) +
                           QStringLiteral("00\nml") + QChar(0x7F);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), QStringLiteral("青岛啤酒500ml"));
    QTest::keyClicks(name, QStringLiteral("x"));
    EXPECT_EQ(name->text(), QStringLiteral("青岛啤酒500mlx"));

    EXPECT_EQ(glmk::WithoutControlCharacters(pasted), QStringLiteral("青岛啤酒500ml"));
    EXPECT_EQ(glmk::WithoutControlCharacters(pasted, true), QStringLiteral("青岛啤酒\t500\nml"));
}

TEST(WidestNumber, Table)
{
    const QFontMetrics metrics(QApplication::font());
    struct Case {
        int decimals, limit, digits;
        const char *widest; // its digits written as 9
    } cases[] = {
        {2, 0, 15, "-9,999,999,999,999.99"},
        {4, 0, 15, "-99,999,999,999.9999"},
        {0, 0, 15, "-999,999,999,999,999."},
        {2, 20, 15, "9,999,999,999,999.99"}, // the sign would take a twenty-first place
        {4, 6, 15, "9.9999"},
        {4, 0, 16, "-999,999,999,999.9999"}, // a difference of two boxes
    };
    for (const Case &c : cases) {
        QString widest = glmk::WidestNumber(metrics, c.decimals, c.limit, c.digits);
        for (QChar &ch : widest)
            if (ch.isDigit())
                ch = u'9';
        EXPECT_EQ(widest.toStdString(), c.widest) << c.decimals << " decimals, limit " << c.limit;
    }
}

TEST(SignificantDigits, Table)
{
    struct Case {
        const char *typed;
        int decimals, digits;
    } cases[] = {
        {"", 2, 0},           {"0", 2, 0},         {"0012.3400", 2, 4}, {"-1,234.5", 2, 5},
        {"1.23456", 2, 3},    {"100", 0, 1},       {"123456789012345", 0, 15},
        {"1234567890123456", 4, 16}, {"0.0001", 4, 1}, {"0.00001", 4, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(glmk::SignificantDigits(QString::fromLatin1(c.typed), c.decimals), c.digits) << c.typed;
}

TEST_F(InputBoxTest, FillComboDistinct)
{
    loginAs();
    QComboBox list;
    list.addItem(QStringLiteral("old"));
    EXPECT_TRUE(glmk::FillComboDistinct(&list, QStringLiteral("dwmc"), QStringLiteral("fz_dwb")));
    EXPECT_EQ(list.count(), 0);
    for (const char *u : {"瓶", "箱", ""})
        testenv::exec(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES (?)"), {QString::fromUtf8(u)});
    EXPECT_TRUE(glmk::FillComboDistinct(&list, QStringLiteral("dwmc"), QStringLiteral("fz_dwb")));
    ASSERT_EQ(list.count(), 2);
    EXPECT_FALSE(glmk::FillComboDistinct(&list, QStringLiteral("dwmc"), QStringLiteral("nosuch")));
    EXPECT_EQ(list.count(), 0);
}
