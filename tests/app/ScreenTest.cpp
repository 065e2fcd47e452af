// Every window on screen, as the menu or its list opens it, on a screen of
// 1024×768 and on one of 800×600: controls inside the window (or inside what
// scrolls there) and whole, none over another or over a frame's caption,
// every text fitting its control in the program's font, the focus on the
// first control of the tab order, no box that takes no typing looking as if
// it took some, and every window inside the screen; every date box typed
// over as a date picker is.
#include "WindowWalk.h"

#include "shell/InstanceLock.h"
#include "shell/WindowRegistry.h"
#include "support/OnScreen.h"
#include "support/ScreenCheck.h"
#include "support/TestEnv.h"
#include "support/TestScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSignalBlocker>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QDateEdit>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QSet>
#include <QWidget>

namespace {

using screencheck::Check;

// What the check meets on purpose: window ("*" any), control ("*" any), the
// check, and why.
struct Allowed {
    const char *window;
    const char *control;
    Check check;
    const char *reason;
};

const Allowed kAllowed[] = {
    // The operator who logged in last comes chosen: the password is all
    // there is to type.
    {"frmload", "*", Check::Focus, "starts in the password, the operator being chosen"},
    // A new record's code is proposed; the editor starts in the name box.
    {"frmjbxx_ckgl_edit", "*", Check::Focus, "starts in the name, the code being proposed"},
    {"frmjbxx_yggl_edit", "*", Check::Focus, "starts in the name, the code being proposed"},
    {"frmjbxx_hswpgl_edit", "*", Check::Focus, "starts in the name, the code being proposed"},
    {"frmjbxx_qtgl_yhzhgl_edit", "*", Check::Focus, "starts in the name, the code being proposed"},
    // The navigation screen is a picture of fixed size with its captions on
    // it, centred in the main window; a smaller window shows its middle.
    {"frmdhjm", "*", Check::Inside, "a fixed picture, centred"},
    {"frmdhjm", "*", Check::Overlap, "captions drawn on the picture"},
    {"frmdhjm", "*", Check::Text, "captions on the picture, spaced by the picture"},
    // Returned goods and articles stand beside the delivered goods: on a
    // 1024 px screen the goods grid scrolls to its last columns.
    {"frmjxcgl_xsshckd", "VSFlexGrid1", Check::Inside, "three grids side by side"},
    // The vouchers keep the size they are laid out at; their grid scrolls
    // sideways to its last columns.
    {"frmjxcgl_fkd", "VSFlexGrid1", Check::Inside, "a fixed size, the grid scrolls sideways"},
    {"frmjxcgl_skd", "VSFlexGrid1", Check::Inside, "a fixed size, the grid scrolls sideways"},
    // So do the goods documents, wider only as far as their controls need.
    {"frmjxcgl_cgrkd", "VSFlexGrid1", Check::Inside, "its laid-out size, the grid scrolls sideways"},
    {"frmjxcgl_cgthd", "VSFlexGrid1", Check::Inside, "its laid-out size, the grid scrolls sideways"},
    {"frmjxcgl_xsckd", "VSFlexGrid1", Check::Inside, "its laid-out size, the grid scrolls sideways"},
    {"frmjxcgl_lsckd", "VSFlexGrid1", Check::Inside, "its laid-out size, the grid scrolls sideways"},
    {"frmjxcgl_xsthd", "VSFlexGrid1", Check::Inside, "its laid-out size, the grid scrolls sideways"},
    {"frmjxcgl_jrjcd", "VSFlexGrid1", Check::Inside, "its laid-out size, the grid scrolls sideways"},
};

bool allowed(const windowwalk::Seen &s, const screencheck::Fault &f)
{
    for (const Allowed &a : kAllowed) {
        if (a.check != f.check)
            continue;
        if (qstrcmp(a.window, "*") != 0 && s.name != QLatin1String(a.window))
            continue;
        if (qstrcmp(a.control, "*") != 0 && f.control != QLatin1String(a.control))
            continue;
        return true;
    }
    return false;
}

class ScreenTest : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        font_ = QApplication::font();
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        shell::releaseInstanceLock();
        QApplication::setFont(font_);
        DataFixture::TearDown();
    }
    QFont font_;
};

class EveryWindowTest : public ScreenTest, public ::testing::WithParamInterface<windowwalk::Screen>
{
};

TEST_P(EveryWindowTest, ShowsItsControlsWholeApartReadableAndFocused)
{
    const bool small = GetParam() == windowwalk::Screen::Small;
    const QRect screen = small ? testenv::smallScreen()->availableGeometry()
                               : QRect(0, 0, windowwalk::kScreenWidth, windowwalk::kScreenHeight);
    QStringList faults;
    QSet<QString> names;
    const int visited = windowwalk::walk([&](const windowwalk::Seen &s) {
        names.insert(s.name);
        std::vector<screencheck::Fault> found = screencheck::check(s.window, s.opening);
        if (s.window->isWindow() && (s.window->frameGeometry().width() > screen.width() ||
                                     s.window->frameGeometry().height() > screen.height()))
            found.push_back({Check::Inside, QString(),
                             QStringLiteral("window of %1x%2 larger than the screen")
                                 .arg(s.window->width())
                                 .arg(s.window->height())});
        else if (small && s.window->isWindow() && !screen.contains(s.window->frameGeometry()))
            found.push_back({Check::Inside, QString(),
                             QStringLiteral("window at %1,%2 of %3x%4 past the edge of the screen")
                                 .arg(s.window->frameGeometry().x() - screen.x())
                                 .arg(s.window->frameGeometry().y() - screen.y())
                                 .arg(s.window->frameGeometry().width())
                                 .arg(s.window->frameGeometry().height())});
        // A window inside the main window lies within its client area, which
        // is what is left of the screen for it; where the screen is smaller
        // than a list's buttons need, the main window scrolls to the rest.
        const auto reached = [](const QMdiArea *area, const QMdiSubWindow *frame) {
            const QRect room = area->viewport()->rect();
            return (frame->width() <= room.width() || area->horizontalScrollBar()->isVisible()) &&
                   (frame->height() <= room.height() || area->verticalScrollBar()->isVisible());
        };
        if (auto *frame = qobject_cast<QMdiSubWindow *>(s.window->parentWidget()))
            if (QMdiArea *area = frame->mdiArea(); area && !area->viewport()->rect().contains(frame->geometry()) &&
                                                    !(small && reached(area, frame)))
                found.push_back({Check::Inside, QString(),
                                 QStringLiteral("frame at %1,%2 of %3x%4 outside the main window's %5x%6")
                                     .arg(frame->x())
                                     .arg(frame->y())
                                     .arg(frame->width())
                                     .arg(frame->height())
                                     .arg(area->viewport()->width())
                                     .arg(area->viewport()->height())});
        // A box only the window fills is drawn as such (glmk::MakeDisplayBox,
        // or glmk::MakeReadOnlyBox where it keeps its Tab stop), not as a
        // white box that swallows every key.
        for (QLineEdit *box : s.window->findChildren<QLineEdit *>())
            if (box->isVisible() && box->isEnabled() && box->isReadOnly() &&
                box->palette().color(QPalette::Base) != box->palette().color(QPalette::ToolTipBase))
                found.push_back({Check::Text, box->objectName(), QStringLiteral("takes no typing, looks as if it did")});
        // A document window (one that saves) opens showing every column of
        // its lines, where the screen has the room.
        if (!small && s.window->isWindow() && s.opening && s.window->findChild<QWidget *>(QStringLiteral("cmdbc")))
            if (auto *grid = s.window->findChild<QWidget *>(QStringLiteral("VSFlexGrid1")); grid && grid->isVisible())
                if (auto *view = grid->findChild<QTableView *>())
                    if (view->horizontalHeader()->length() > view->viewport()->width())
                        found.push_back({Check::Inside, QStringLiteral("VSFlexGrid1"),
                                         QStringLiteral("columns of %1 px in a grid of %2 px")
                                             .arg(view->horizontalHeader()->length())
                                             .arg(view->viewport()->width())});
        for (const screencheck::Fault &f : found)
            if (!allowed(s, f))
                faults << QStringLiteral("%1 [%2] %3: %4 %5 (%6)")
                              .arg(s.name, s.size, QString::fromLatin1(screencheck::checkName(f.check)), f.control,
                                   f.detail, s.path);
    }, GetParam());
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    // Lists, documents, line editors, pickers, editors, reports, settings.
    EXPECT_GE(visited, 150);
    for (const char *name : {"frmjxcgl_cgrkd", "frmjxcgl_xsshckd", "frmjxcgl_fkd", "frmxz_sp", "frmjbxx_ckgl_edit",
                             "frmxtgl_xtsz", "frmjbxx_qcxx_qckc", "frmjxcgl_cgfld", "frmjxcgl_xsfld"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

INSTANTIATE_TEST_SUITE_P(OnTheScreens, EveryWindowTest,
                         ::testing::Values(windowwalk::Screen::Usual, windowwalk::Screen::Small),
                         [](const ::testing::TestParamInfo<windowwalk::Screen> &screen) {
                             return std::string(screen.param == windowwalk::Screen::Small ? "At800x600" : "At1024x768");
                         });

// The control of `window` a clerk leaves by Tab to come into `box`; none
// for the first control of the window.
QWidget *beforeInTabOrder(QWidget *window, QWidget *box)
{
    for (QWidget *w = box->previousInFocusChain(); w && w != box && window->isAncestorOf(w);
         w = w->previousInFocusChain())
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            !box->isAncestorOf(w))
            return w;
    return nullptr;
}

// Digits typed over any date box of the program replace the part of the
// date they are typed into and go on to the next, however the box took the
// focus (as in the login window), and a date typed whole with its
// separators, also after Ctrl+A, is the date; leaving the box keeps the
// date typed. A period box is first chosen by its option, as a clerk does.
TEST_F(ScreenTest, DigitsTypedOverEveryDateBoxSetItsDate)
{
    struct Case {
        const char *way;
        // The characters of the date left of the click; -1: Tab from the
        // control before (the window's first control has none).
        int clickAfter;
        bool selectAll; // Ctrl+A before typing
        const char *typed;
        int kept;         // the characters of the date before typing that stay
        const char *tail; // and what follows them
    } cases[] = {
        {"Tab", -1, false, "20090610", 0, "2009-06-10"},
        {"click on the year", 2, false, "20090610", 0, "2009-06-10"},
        {"click on the month", 6, false, "1120", 5, "11-20"},
        {"click on the day", 9, false, "17", 8, "17"},
        {"Tab, whole with -", -1, false, "2009-11-20", 0, "2009-11-20"},
        {"click on the year, whole with /", 2, false, "2009/06/10", 0, "2009-06-10"},
        {"Ctrl+A, whole with -", 9, true, "2009-11-20", 0, "2009-11-20"},
    };
    QStringList faults;
    QSet<QString> windows;
    int boxes = 0;
    windowwalk::walk([&](const windowwalk::Seen &s) {
        if (!s.opening)
            return;
        for (QDateEdit *box : s.window->findChildren<QDateEdit *>()) {
            if (!box->isVisible())
                continue;
            const QString where = s.name + QLatin1Char('.') + box->objectName();
            if (!box->isEnabled())
                if (auto *option = s.window->findChild<QAbstractButton *>(QStringLiteral("optqz")))
                    onscreen::click(option);
            if (!box->isEnabled()) {
                faults << where + QStringLiteral(": cannot be typed into");
                continue;
            }
            ++boxes;
            windows.insert(s.name);
            const QDate start = box->date();
            for (const Case &c : cases) {
                box->setDate(start);
                const QString before = box->text();
                if (c.clickAfter < 0) {
                    QWidget *from = beforeInTabOrder(s.window, box);
                    if (!from)
                        continue;
                    from->setFocus(Qt::OtherFocusReason);
                    // Tab goes on from the last part of a date box before.
                    if (auto *date = qobject_cast<QDateTimeEdit *>(from))
                        date->setCurrentSectionIndex(date->sectionCount() - 1);
                    onscreen::press(Qt::Key_Tab);
                } else {
                    onscreen::clickInText(box, c.clickAfter);
                }
                if (!box->hasFocus()) {
                    faults << where + QStringLiteral(" (%1): the focus is not in the box").arg(QLatin1String(c.way));
                    continue;
                }
                if (c.selectAll)
                    onscreen::press(Qt::Key_A, Qt::ControlModifier);
                onscreen::type(QString::fromLatin1(c.typed));
                const QString shown = before.left(c.kept) + QLatin1String(c.tail);
                if (box->text() != shown)
                    faults << where + QStringLiteral(" (%1): typed %2 over %3, shows %4 instead of %5")
                                          .arg(QLatin1String(c.way), QLatin1String(c.typed), before, box->text(),
                                               shown);
                onscreen::press(Qt::Key_Tab);
                if (box->date() != QDate::fromString(shown, Qt::ISODate))
                    faults << where + QStringLiteral(" (%1): left with the date %2 instead of %3")
                                          .arg(QLatin1String(c.way), box->date().toString(Qt::ISODate), shown);
            }
            box->setDate(start);
        }
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    // A document and its list, a report, a voucher, the memos, a transfer,
    // income and expense, a rebate, an assembly, the balances enquiry.
    EXPECT_GE(boxes, 100);
    for (const char *name : {"frmjxcgl_cgrkd", "frmjxcgl_cgrkgl", "frmbbcx_cgbb_cgmxb", "frmjxcgl_fkd", "frmqtgl_djd",
                             "frmqtgl_qtd", "frmqtgl_cqkd", "frmqtgl_qtszd", "frmqtgl_fltxd", "frmjxcgl_spczd",
                             "frmjbxx_qkcx"})
        EXPECT_TRUE(windows.contains(QLatin1String(name))) << name;
}

// Every box a clerk types into, in every window as the walk opens it,
// turns cyan with its whole text selected when it is clicked into, and
// takes its own colour back when it is left.
TEST_F(ScreenTest, EveryBoxThatTakesTypingIsHighlightedAndSelectedOnEntering)
{
    // What the walk meets on purpose: window, box, and why.
    const struct {
        const char *window;
        const char *box;
        const char *reason;
    } kept[] = {
        // Boxes whose own handlers are only a key filter: no focus look.
        {"frmbbcx_txyysk", "txtts", "the reminder's days box filters keys and saves on leaving"},
        {"frmjbxx_spgl_dr", "txtqsh", "the goods import's start row filters keys only"},
        {"frmjxcgl_xsckd", "txtzfk", "the sales issue's 总付款 has no focus or key handling of its own"},
    };
    const auto keptAsIs = [&](const QString &window, const QString &box) {
        for (const auto &k : kept)
            if ((qstrcmp(k.window, "*") == 0 || window == QLatin1String(k.window)) && box == QLatin1String(k.box))
                return true;
        return false;
    };
    const QColor cyan(0, 255, 255);
    QStringList faults;
    QSet<QString> windows;
    int boxes = 0;
    windowwalk::walk([&](const windowwalk::Seen &s) {
        if (!s.opening)
            return;
        for (QLineEdit *box : s.window->findChildren<QLineEdit *>()) {
            if (box->window() != s.window->window() || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
                continue;
            // The line of a date box or of a drop-down is the box's own part.
            if (qobject_cast<QAbstractSpinBox *>(box->parentWidget()) || qobject_cast<QComboBox *>(box->parentWidget()))
                continue;
            if (keptAsIs(s.name, box->objectName()))
                continue;
            const QString where = s.name + QLatin1Char('.') + box->objectName();
            const QString before = box->text();
            if (before.isEmpty()) {
                // A text to see selected, written as the window writes one.
                const QSignalBlocker quiet(box);
                box->setText(QStringLiteral("1"));
            }
            // Clicked into from elsewhere: a click into the box that has the
            // focus only moves the caret.
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
            if (!onscreen::clickIfClickable(box))
                continue;
            onscreen::settle();
            ++boxes;
            windows.insert(s.name);
            if (!box->hasFocus())
                faults << where + QStringLiteral(": a click does not put the focus there");
            else if (box->palette().color(QPalette::Base) != cyan)
                faults << where + QStringLiteral(": not cyan");
            else if (box->selectedText() != box->text())
                faults << where + QStringLiteral(": selects \"%1\" of \"%2\"").arg(box->selectedText(), box->text());
            box->clearFocus();
            onscreen::settle();
            if (box->palette().color(QPalette::Base) == cyan)
                faults << where + QStringLiteral(": stays cyan when left");
            if (before.isEmpty()) {
                const QSignalBlocker quiet(box);
                box->clear();
            }
        }
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(boxes, 150);
    for (const char *name : {"frmjxcgl_cgrkd", "frmjxcgl_cgrkd_edit", "frmjxcgl_fkd", "frmqtgl_fltxd", "frmjbxx_spgl_editsp"})
        EXPECT_TRUE(windows.contains(QLatin1String(name))) << name;
}

} // namespace
