#include "shared/input/InputHelpers.h"
#include "support/TestEnv.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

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

TEST_F(InputBoxTest, NumberBoxJudgesTheWholeTextAndTakesNoPastedLetters)
{
    loginAs();
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    auto *price = new QLineEdit(&w);
    auto *next = new QLineEdit(&w);
    lay->addWidget(price);
    lay->addWidget(next);
    glmk::InputBehaviour::attach(price, 4);
    glmk::InputBehaviour::attach(next);
    w.show();
    QApplication::setActiveWindow(&w);
    price->setFocus();
    QCoreApplication::processEvents();

    struct Case {
        const char *text;
        Qt::Key key;
        const char *typed;
        const char *after;
    } cases[] = {
        {"12.0000", Qt::Key_Period, ".", "12.0000"},  // the selected text holds a point
        {"-5.0000", Qt::Key_Minus, "-", "-5.0000"},   // it begins with "-"
        {"12.0000", Qt::Key_7, "7", "7"},             // a digit replaces the selection
        {"12.0000", Qt::Key_Minus, "-", "-"},         // "-" at the start of a box without one
    };
    for (const Case &c : cases) {
        price->setText(QString::fromLatin1(c.text));
        price->selectAll();
        QTest::keyClick(price, c.key, Qt::NoModifier);
        EXPECT_EQ(price->text(), QString::fromLatin1(c.after)) << c.text << " + " << c.typed;
    }

    // Ctrl+V pastes nothing into a number box; the text box still takes it.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    price->setText(QStringLiteral("1"));
    price->end(false);
    QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(price->text(), QStringLiteral("1"));
    next->setFocus();
    QTest::keyClick(next, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(next->text(), QStringLiteral("abc"));

    // A lone "-" or "." is kept on leaving, not made 0.0000.
    for (const char *lone : {"-", "."}) {
        price->setFocus();
        price->setText(QString::fromLatin1(lone));
        next->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(price->text(), QString::fromLatin1(lone));
    }
}

TEST_F(InputBoxTest, NumberBoxMenuPastesOnlyWhatTypingCouldPutIn)
{
    loginAs();
    QWidget w;
    auto *lay = new QVBoxLayout(&w);
    auto *price = new QLineEdit(&w);
    lay->addWidget(price);
    glmk::InputBehaviour::attach(price, 4);
    w.show();
    price->setFocus();
    QCoreApplication::processEvents();

    struct Case {
        const char *before;
        int caret;
        const char *clipboard;
        const char *after;
    } cases[] = {
        {"1", 1, "abc", "1"},      // letters stay out
        {"1", 1, "2x", "1"},       // one letter refuses the whole paste
        {"1", 1, "25.5", "125.5"}, // digits and one point go in at the caret
        {"1.5", 3, ".5", "1.5"},   // a second point does not
        {"12", 0, "-3", "-312"},   // a sign at the start does
        {"12", 1, "\n", "12"},     // nor does a control character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clipboard);
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        price->setText(QString::fromLatin1(c.before));
        price->setCursorPosition(c.caret);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), price->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(price, &menuEvent);
        QMenu *menu = price->findChild<QMenu *>();
        ASSERT_NE(menu, nullptr);
        auto *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        EXPECT_EQ(price->text(), QString::fromLatin1(c.after));
        delete menu;
    }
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
