/*
 * Drives widgets with synthetic input and reads back what they show. A click looks up the widget
 * drawn at a control's centre, in its own window or in a floating list above it, and sends the
 * event there. Keys go to QApplication::focusWidget(), so show() or a click has to place the focus
 * before type() or press() is called. Input steps run the event loop before they return, so the
 * next step finds their effects in place.
 */
#include "OnScreen.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "support/Hang.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace onscreen
{

// A modal box blocks the code that opened it, but its nested event loop still delivers timeouts.
// The timer therefore polls for the box and closes it from inside that loop.
RealMessageBoxes::RealMessageBoxes(std::function<void(QMessageBox *)> seen)
{
    ui::testing::showRealMessageBoxes(true);
    closer_.setInterval(10);
    QObject::connect(&closer_, &QTimer::timeout, [seen = std::move(seen)] {
        // The cast gives null for any other modal dialog as well as for none, so those stay open.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (seen)
            seen(box);
        if (QAbstractButton *b = box->defaultButton())
            b->click();
        else
            box->close();
    });
    closer_.start();
}

RealMessageBoxes::~RealMessageBoxes()
{
    // Polling ends before the switch goes back, so no timeout can click a box after this point.
    closer_.stop();
    ui::testing::showRealMessageBoxes(false);
}

void show(QWidget *window)
{
    window->show();
    window->activateWindow();
    // EXPECT records a failure without leaving the function, so the test goes on even when the
    // window did not become active in time.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, testenv::kHangMs));
}

// What is drawn at the middle of `control` when it is that control (or a
// part of it); null otherwise.
static QWidget *drawnAtItsPlace(QWidget *control, QPoint *middle)
{
    QWidget *window = control->window();
    *middle = control->mapTo(window, control->rect().center());
    // childAt() gives the deepest visible child at the point: the covering widget when the control
    // is covered, null when the point lies outside the window or on its bare background.
    QWidget *hit = window->childAt(*middle);
    // A list floating in front of the window (one dropped down) takes the
    // click where it stands.
    const QPoint onScreen = control->mapToGlobal(control->rect().center());
    for (QWidget *front : QApplication::topLevelWidgets())
        if (front != window && front->windowType() == Qt::ToolTip && front->isVisible() &&
            front->geometry().contains(onScreen)) {
            // From here `middle` is in the coordinates of the floating window. clickAt() relies on
            // this, as it maps from hit->window(), which is then that same window.
            window = front;
            *middle = front->mapFromGlobal(onScreen);
            hit = front->childAt(*middle);
        }
    // The hit may be an inner part, such as the line edit of an editable combo box. That part is
    // returned rather than the control, because it is what receives the mouse event.
    return hit && (hit == control || control->isAncestorOf(hit)) ? hit : nullptr;
}

static void clickAt(QWidget *hit, const QPoint &middle)
{
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(hit->window(), middle));
    // What the click set off in the event loop (a box selecting its text on
    // focus) happens before the next key, as on a real screen.
    QCoreApplication::processEvents();
}

void click(QWidget *control)
{
    // A failed ASSERT leaves only this function. The test is marked as failed while the caller,
    // enter() for instance, runs on.
    ASSERT_TRUE(control);
    QPoint middle;
    QWidget *hit = drawnAtItsPlace(control, &middle);
    ASSERT_TRUE(hit) << "nothing clickable of " << control->objectName().toStdString() << " at its place";
    ASSERT_TRUE(control->isVisible() && control->isEnabled()) << control->objectName().toStdString();
    clickAt(hit, middle);
}

// Makes the same checks as click() but reports through its result instead of gtest. A null control
// gives false.
bool clickIfClickable(QWidget *control)
{
    QPoint middle;
    QWidget *hit = control ? drawnAtItsPlace(control, &middle) : nullptr;
    if (!hit || !control->isVisible() || !control->isEnabled())
        return false;
    clickAt(hit, middle);
    return true;
}

QStringList shownLabels(const QWidget *window)
{
    QStringList out;
    for (const QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisible())
            out << l->text();
    return out;
}

bool shownWhole(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    const QRect whole(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    // Starts with the full rectangle and intersects it with each parent up to and including the
    // window. A list 100 px high placed at y 150 in a parent 200 px high keeps 50 px, so the
    // result is false. A widget that is itself a window is compared with the screen only.
    QRect seen = whole;
    for (const QWidget *w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget())
        seen &= QRect(w->parentWidget()->mapToGlobal(QPoint(0, 0)), w->parentWidget()->size());
    if (const QScreen *screen = widget->screen())
        seen &= screen->geometry();
    return seen == whole;
}

QRect placedUnder(const QWidget *list, const QWidget *box)
{
    // Both points are global, so the list may be a window of its own. With a box at (100,50), 20
    // px high, and a list at (100,72), `under` is (100,70) and the result starts at (0,2).
    const QPoint at = list->mapToGlobal(QPoint(0, 0));
    const QPoint under = box->mapToGlobal(QPoint(0, box->height()));
    return QRect(at - under, list->size());
}

void clickInText(QWidget *box, int chars)
{
    ASSERT_TRUE(box);
    // The box may be the line edit itself. Otherwise its line edit is searched among its
    // descendants, as in a spin box.
    auto *text = qobject_cast<QLineEdit *>(box);
    if (!text)
        text = box->findChild<QLineEdit *>();
    ASSERT_TRUE(text) << box->objectName().toStdString() << " has no text";
    ASSERT_TRUE(text->isVisible() && text->isEnabled()) << box->objectName().toStdString();
    // The 2 is the free space QLineEdit leaves beside its text. The sum fits text drawn from the
    // left edge and not scrolled; `chars` beyond the length means the end of the text.
    const int x = text->contentsRect().left() + 2 + text->fontMetrics().horizontalAdvance(text->text().left(chars));
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(x, text->height() / 2));
    QCoreApplication::processEvents();
}

void clickBackground(QWidget *widget)
{
    ASSERT_TRUE(widget);
    QWidget *window = widget->window();
    // Scans upwards from near the lower edge in steps of 3 px and clicks the first free point, so
    // a free strip narrower than that can be passed over.
    for (int y = widget->height() - 2; y > 0; y -= 3) {
        for (int x = 1; x < widget->width(); x += 3) {
            // Where nothing but the widget itself is drawn (nothing at all in
            // a window's own background).
            QWidget *hit = window->childAt(widget->mapTo(window, QPoint(x, y)));
            // In a window's own background childAt() finds no child and gives null; in a frame's
            // background it gives the frame itself.
            if (hit == (widget == window ? nullptr : widget)) {
                QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, y));
                QCoreApplication::processEvents();
                return;
            }
        }
    }
    FAIL() << "no background of " << widget->objectName().toStdString() << " to click";
}

// Without a focus the failure is recorded and null returned, so callers have to test the result.
static QWidget *focused()
{
    QWidget *w = QApplication::focusWidget();
    EXPECT_TRUE(w) << "no widget has the focus";
    return w;
}

void type(const QString &text)
{
    // The widget is looked up once, so the whole text goes to it even if a key moves the focus on
    // the way.
    QWidget *w = focused();
    if (!w)
        return;
    // Latin text as keys; Chinese as an input method commits it.
    for (qsizetype i = 0; i < text.size();) {
        // Splits the text into runs of one kind: "ab中文1" becomes keys for "ab", one commit of "中文"
        // and a key for "1". The character at i always matches its own kind, so each run holds at
        // least one character and the loop advances.
        qsizetype end = i;
        const bool latin = text[i].unicode() < 0x80;
        while (end < text.size() && (text[end].unicode() < 0x80) == latin)
            ++end;
        const QString run = text.mid(i, end - i);
        if (latin) {
            QTest::keyClicks(w, run);
        } else {
            QInputMethodEvent committed;
            committed.setCommitString(run);
            QApplication::sendEvent(w, &committed);
        }
        i = end;
    }
    QCoreApplication::processEvents();
}

void press(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *w = focused())
        QTest::keyClick(w, Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
}

void enter(QWidget *box, const QString &text)
{
    // The click gives the box the focus that type() and press() need. Nothing here clears text
    // already in the box.
    click(box);
    type(text);
    press(Qt::Key_Return);
}

void chooseFromList(QComboBox *box, const QString &item, bool byClick)
{
    // press() sends its key to the focused widget, so F4 reaches this box only after it has the
    // focus.
    box->setFocus();
    press(Qt::Key_F4);
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(list->isVisible()) << box->objectName().toStdString();
    const int row = box->findText(item);
    // findText() gives -1 for a missing item. Stopping here matters, since the loop below would
    // never meet such a row.
    ASSERT_GE(row, 0);
    if (byClick) {
        // visualRect() is in viewport coordinates, which is why the click goes to the viewport and
        // not to the view.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        // The list opens on the box's item (none: before the first).
        while (list->currentIndex().row() != row)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    }
    settle();
    EXPECT_FALSE(list->isVisible());
    // The popup closed, its window is the active one again (the offscreen
    // platform leaves that to the program).
    if (QApplication::activeWindow() != box->window())
        show(box->window());
}

void expectGiven(QComboBox *box, const GivenText &given)
{
    const QString text = QString::fromUtf8(given.text);
    SCOPED_TRACE((given.chosen ? "chosen " : "typed ") + text.toStdString());
    int dialogs = 0;
    ui::testing::setModalFallback([&dialogs](QDialog *) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    if (given.chosen) {
        chooseFromList(box, text, true);
    } else {
        click(box->lineEdit());
        // Selects the old text, so that the typed text replaces it instead of being added to it.
        press(Qt::Key_A, Qt::ControlModifier);
        type(text);
        press(Qt::Key_Tab);
    }
    // The fallback holds a reference to the local `dialogs`, so it has to be cleared before this
    // function ends.
    ui::testing::setModalFallback({});
    EXPECT_EQ(box->currentText(), QString::fromUtf8(given.shown));
    EXPECT_EQ(dialogs, given.dialogs);
}

void settle()
{
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::processEvents();
        // Objects given to deleteLater() can outlive processEvents() when no event loop is
        // running, so their deletion is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

int pixelsUnlike(const QImage &first, const QImage &ours, const QImage &theirs, const char *what)
{
    // Sizes are compared first, because the loops read all three images at the same coordinates.
    if (ours.size() != theirs.size() || first.size() != theirs.size())
        return -1;
    int differ = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            differ += (ours.pixel(x, y) != theirs.pixel(x, y) || first.pixel(x, y) != theirs.pixel(x, y)) ? 1 : 0;
    const QString name = QString::fromLatin1(what);
    if (differ != 0 && qEnvironmentVariableIsSet(qPrintable(QStringLiteral("JXC_%1_PICTURES").arg(name.toUpper())))) {
        ours.save(QStringLiteral("/tmp/%1_ours.png").arg(name));
        theirs.save(QStringLiteral("/tmp/%1_theirs.png").arg(name));
    }
    return differ;
}

std::set<QRgb> shownColours(const QWidget *area, const QWidget *covering)
{
    const QWidget *top = area->window();
    const QImage screen = top->screen()->grabWindow(top->winId()).toImage();
    const QRect shown(area->mapTo(top, QPoint(0, 0)), area->size());
    // Without a visible covering widget this is an empty rectangle, which contains no point, so
    // nothing is left out. `covering` has to stand in the same window as `area` for mapTo() to
    // hold.
    const QRect covered =
        covering && covering->isVisible() ? QRect(covering->mapTo(top, QPoint(0, 0)), covering->size()) : QRect();
    std::set<QRgb> colours;
    // QRect::bottom() and right() are the last pixels inside, hence <=. Widget coordinates index
    // the picture directly, which counts on one picture pixel per widget pixel.
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x)
            if (!covered.contains(x, y) && screen.rect().contains(x, y))
                colours.insert(screen.pixel(x, y));
    return colours;
}

} // namespace onscreen
