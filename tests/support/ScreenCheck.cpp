/*
 * Inspects the widgets of a window as they are laid out and lists the faults a user would see:
 * controls cut off, overlapping, covering a caption, too small for their text, or a focus that
 * does not start at the first tab stop. check() collects the controls, compares their rectangles
 * in window coordinates, then sets the width of each text against the room the widget's style
 * gives it. Contents of scroll areas go through check() again with the scrolled widget as the
 * window. Geometry is read as it stands, so the layout has to be done before the call.
 */
#include "support/ScreenCheck.h"

#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/input/InputHelpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <optional>

namespace screencheck
{
namespace
{

bool isControl(const QWidget *w)
{
    // A label without text or picture, or a group box without a title, does not count as a
    // control. collect() still goes into it, since neither is a composite.
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().isEmpty() || !l->pixmap().isNull();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return !g->title().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QProgressBar *>(w) || qobject_cast<const QToolBar *>(w);
}

// Composite controls whose parts are drawn and placed by the control itself.
bool isComposite(const QWidget *w)
{
    // A scroll area ends the walk here as well; check() goes into its contents in a separate pass.
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
           qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QTabBar *>(w) ||
           qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QToolBar *>(w);
}

void collect(QWidget *window, QWidget *parent, std::vector<QWidget *> &out)
{
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // isVisibleTo() asks whether the widget would show if `window` did, so this also works
        // before the window is on screen. Child windows such as dialogs are left out, as they have
        // a place of their own.
        if (!w || w->isWindow() || !w->isVisibleTo(window))
            continue;
        // A parent is added before its children are visited, so a group box precedes its contents
        // in the result.
        if (isControl(w))
            out.push_back(w);
        if (!isComposite(w))
            collect(window, w, out);
    }
}

QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QString withoutMnemonics(QString text)
{
    // Doubled ampersands stand for a real one and are parked as \x01 while the single ones are
    // removed. "&Save && Close" turns into "&Save \x01 Close", then "Save \x01 Close", and ends as
    // "Save & Close".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Asks the style where it draws the title. QGroupBox keeps initStyleOption() protected, so the
// option is filled by hand and has to agree with what the group box itself would set. The result
// is in the group box's own coordinates.
QRect groupCaption(const QGroupBox *g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(g->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // A checkable box has its indicator beside the title, so the style needs to know of it to
    // place the label.
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    opt.features = g->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

QRect lineEditRoom(const QLineEdit *le)
{
    QStyleOptionFrame opt;
    opt.initFrom(le);
    opt.rect = le->rect();
    // A line edit without a frame gives its text the frame's width too, so the width counts as 0
    // there.
    opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
    QRect r = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le).marginsRemoved(le->textMargins());
    // QLineEdit keeps two pixels free at either side of its text.
    r.adjust(2, 0, -2, 0);
    return r;
}

// The room the control gives its text, and the text it shows; an empty
// text needs no room.
struct TextRoom {
    // In the control's own coordinates; checkText() uses only its width and height.
    QRect room;
    QString text;
    int extra = 0; // an icon beside the text
};

// Fills the style option for each kind of control and asks the style for the rectangle of its
// text. A control of another kind gives nullopt, which checkText() takes as nothing to measure.
std::optional<TextRoom> textRoom(const QWidget *w)
{
    QStyle *style = w->style();
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        // The icon shares the contents rectangle with the text, so its width and a gap of 4 px add
        // to the need: a 16 px icon adds 20. Without text nothing is measured, so the icon counts
        // as 0.
        const int icon = b->icon().isNull() || b->text().isEmpty() ? 0 : b->iconSize().width() + 4;
        return TextRoom{style->subElementRect(QStyle::SE_PushButtonContents, &opt, b), withoutMnemonics(b->text()),
                        icon};
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        auto *b = static_cast<const QAbstractButton *>(w);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const bool check = qobject_cast<const QCheckBox *>(w);
        QRect r = style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        return TextRoom{r, withoutMnemonics(b->text())};
    }
    if (auto *le = qobject_cast<const QLineEdit *>(w)) {
        // In the other echo modes the box does not simply show text(), so its width would say
        // nothing about what is drawn.
        if (le->echoMode() != QLineEdit::Normal)
            return std::nullopt;
        const QRect r = lineEditRoom(le);
        // A box of numbers shows the widest it can be given as whole as
        // what it shows now.
        const QString widest = glmk::WidestNumberOf(le);
        const QFontMetrics fm = le->fontMetrics();
        // An empty `widest` has no width, so an ordinary box is measured by the text it holds.
        return TextRoom{r, fm.horizontalAdvance(widest) > fm.horizontalAdvance(le->text()) ? widest : le->text()};
    }
    if (auto *cb = qobject_cast<const QComboBox *>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.editable = cb->isEditable();
        opt.frame = cb->hasFrame();
        opt.currentText = cb->currentText();
        opt.subControls = QStyle::SC_All;
        QRect r = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        if (cb->isEditable())
            r.adjust(2, 0, -2, 0);
        const int icon = cb->itemIcon(cb->currentIndex()).isNull() ? 0 : cb->iconSize().width() + 4;
        // A closed drop-down shows its item: the chosen one whole, any other
        // at least to its sixth character (a name must be told apart).
        QString widest = cb->currentText();
        // With "Cash" chosen and "Settlement account" in the list, the second enters only as
        // "Settle". The wider of the two becomes the text that has to fit.
        const QFontMetrics fm = cb->fontMetrics();
        for (int i = 0; i < cb->count(); ++i)
            if (fm.horizontalAdvance(cb->itemText(i).left(6)) > fm.horizontalAdvance(widest))
                widest = cb->itemText(i).left(6);
        return TextRoom{r, widest, icon};
    }
    if (auto *sb = qobject_cast<const QAbstractSpinBox *>(w)) {
        QStyleOptionSpinBox opt;
        opt.initFrom(sb);
        opt.buttonSymbols = sb->buttonSymbols();
        opt.frame = sb->hasFrame();
        opt.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField;
        // The buttons take room from the edit field, so the style has to know whether they are
        // there.
        if (sb->buttonSymbols() != QAbstractSpinBox::NoButtons)
            opt.subControls |= QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        QRect r = style->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, sb);
        r.adjust(2, 0, -2, 0);
        // text() includes the prefix and suffix, so these have to fit as well.
        return TextRoom{r, sb->text()};
    }
    return std::nullopt;
}

// Every figure a grid shows on its screen is whole: a figure cut short
// reads as another number. A merged run has the room of its cells.
void checkFigures(const QTableView *view, std::vector<Fault> &faults)
{
    const QAbstractItemModel *m = view->model();
    if (!m || m->rowCount() == 0 || m->columnCount() == 0)
        return;
    // rowAt() and columnAt() give the first row and column in view, or -1 when no cell lies at
    // that pixel. Only cells in view are measured.
    const int top = view->rowAt(0), left = view->columnAt(0);
    int bottom = view->rowAt(view->viewport()->height() - 1), right = view->columnAt(view->viewport()->width() - 1);
    if (top < 0 || left < 0)
        return;
    // -1 here means that the rows end above the lower edge. Five rows of 20 px in a viewport of
    // 300 px give -1 at 299, so `bottom` becomes row 4.
    if (bottom < 0)
        bottom = m->rowCount() - 1;
    if (right < 0)
        right = m->columnCount() - 1;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            if (view->isRowHidden(r) || view->isColumnHidden(c) || view->columnSpan(r, c) > 1)
                continue;
            const QModelIndex cell = m->index(r, c);
            const QString text = cell.data(Qt::DisplayRole).toString();
            bool number = false;
            fmt::numberInOutsideText(text, &number);
            // Text that is not a number may be cut without a fault. Blank cells are passed over
            // whatever the parser says of them.
            if (!number || text.trimmed().isEmpty())
                continue;
            const int need = cellTextWidth(view, cell), room = cellRoom(view, c);
            if (need > room)
                faults.push_back({Check::Text, describe(view),
                                  QStringLiteral("figure \"%1\" in column %2 needs %3 px, has %4")
                                      .arg(text)
                                      .arg(c + 1)
                                      .arg(need)
                                      .arg(room)});
        }
    }
}

void checkText(QWidget *c, std::vector<Fault> &faults)
{
    // Tables come first and return, as their text lies in cells and not in the widget. The kinds
    // handled below differ in how they need room, and the rest goes through textRoom().
    if (auto *view = qobject_cast<const QTableView *>(c)) {
        checkFigures(view, faults);
        return;
    }
    const QFontMetrics fm = c->fontMetrics();
    if (auto *l = qobject_cast<QLabel *>(c)) {
        if (!l->pixmap().isNull())
            return;
        if (l->wordWrap()) {
            // Wrapped text can always take more lines, so its height at the present width decides,
            // not its width.
            const int need = l->heightForWidth(l->width());
            if (need > l->height())
                faults.push_back({Check::Text, describe(c),
                                  QStringLiteral("wrapped text needs %1 px of height, has %2").arg(need).arg(l->height())});
            return;
        }
        const QSize need = l->sizeHint();
        // The width is compared with the size hint, which includes the label's margins. For the
        // height one line of the font is enough, so a label slightly lower than its hint passes.
        if (need.width() > l->width() || fm.height() > l->height())
            faults.push_back({Check::Text, describe(c),
                              QStringLiteral("text needs %1x%2, has %3x%4")
                                  .arg(need.width())
                                  .arg(fm.height())
                                  .arg(l->width())
                                  .arg(l->height())});
        return;
    }
    if (auto *g = qobject_cast<QGroupBox *>(c)) {
        const QRect caption = groupCaption(g);
        const int need = fm.horizontalAdvance(withoutMnemonics(g->title()));
        // The caption has to lie inside the box and be as wide as the title without its mnemonic
        // marks. A style that shortens the rectangle to the frame is caught by the width.
        if (!g->rect().contains(caption) || caption.width() < need)
            faults.push_back({Check::Text, describe(c),
                              QStringLiteral("caption needs %1 px, the frame is %2 px wide").arg(need).arg(g->width())});
        return;
    }
    // A right-aligned box holding a number is expected to have a widest number set. This branch
    // does not return, so the text now in the box is still measured below.
    if (auto *le = qobject_cast<QLineEdit *>(c); le && (le->alignment() & Qt::AlignRight) &&
                                                   glmk::WidestNumberOf(le).isEmpty()) {
        bool number = false;
        fmt::numberInOutsideText(le->text(), &number);
        if (number && !le->text().trimmed().isEmpty())
            faults.push_back({Check::Text, describe(c), QStringLiteral("a box of numbers not fitted for its widest")});
    }
    const std::optional<TextRoom> room = textRoom(c);
    if (!room || room->text.isEmpty())
        return;
    const int need = fm.horizontalAdvance(room->text) + room->extra;
    // Two pixels of height are forgiven: a font 18 px high passes in a room of 16, one of 19 px
    // does not.
    if (need > room->room.width() || fm.height() > room->room.height() + 2)
        faults.push_back({Check::Text, describe(c),
                          QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
                              .arg(room->text)
                              .arg(need)
                              .arg(fm.height())
                              .arg(room->room.width())
                              .arg(room->room.height())});
}

// Every button a window scrolls is reached: scrolled to, it shows whole.
void checkReach(QScrollArea *scroll, std::vector<Fault> &faults)
{
    QScrollBar *across = scroll->horizontalScrollBar(), *down = scroll->verticalScrollBar();
    // Reaching the buttons moves the scroll bars, so their values are kept and put back at the
    // end; the window is left as it was found.
    const QPoint was(across->value(), down->value());
    for (QAbstractButton *b : scroll->widget()->findChildren<QAbstractButton *>()) {
        // A button larger than the viewport can never show whole, so it is not tried.
        if (!b->isVisibleTo(scroll->widget()) || b->width() > scroll->viewport()->width() ||
            b->height() > scroll->viewport()->height())
            continue;
        // Margins of 0 scroll no further than the button needs, so the test below asks for exactly
        // its own rectangle.
        scroll->ensureWidgetVisible(b, 0, 0);
        if (!scroll->viewport()->rect().contains(QRect(b->mapTo(scroll->viewport(), QPoint()), b->size())))
            faults.push_back({Check::Inside, describe(b), QStringLiteral("out of reach of the scroll bars")});
    }
    across->setValue(was.x());
    down->setValue(was.y());
}

// A page's tab is where the tab order may pass, never where typing starts.
bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    // The mask is compared for equality because focus policies are sets of bits: StrongFocus
    // contains TabFocus and passes, ClickFocus does not. A widget with a focus proxy hands its
    // focus on, so it is not a stop itself.
    return window->isAncestorOf(w) && w->isVisibleTo(window) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() && !qobject_cast<const QTabBar *>(w);
}

} // namespace

int textWidth(const QLineEdit *box)
{
    return lineEditRoom(box).width();
}

int cellRoom(const QTableView *view, int column)
{
    // The margin follows the one Qt's item delegate keeps at both sides of a text. With a column
    // of 80 px, a grid line and a metric of 2, the margin is 3 and the room 80 - 1 - 6 = 73.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->columnWidth(column) - (view->showGrid() ? 1 : 0) - 2 * margin;
}

int cellTextWidth(const QTableView *view, const QModelIndex &cell)
{
    const QVariant font = cell.data(Qt::FontRole);
    // A cell's font may set only some attributes, bold for instance; resolve() takes the others
    // from the view's font.
    const QFont shown = font.isValid() ? qvariant_cast<QFont>(font).resolve(view->font()) : view->font();
    // Rounded up, so a text of 72.2 px needs 73 and a part of a pixel is not lost in the
    // comparison with cellRoom().
    return int(std::ceil(QFontMetricsF(shown).horizontalAdvance(cell.data(Qt::DisplayRole).toString())));
}

const char *checkName(Check check)
{
    switch (check) {
    case Check::Inside:
        return "inside";
    case Check::Overlap:
        return "overlap";
    case Check::Caption:
        return "caption";
    case Check::Text:
        return "text";
    case Check::Focus:
        return "focus";
    }
    // Reached only for a value that is none of the cases above.
    return "";
}

QString describe(const QWidget *control)
{
    // check() passes null here when no widget has the focus, and the fault then reads "(none)".
    if (!control)
        return QStringLiteral("(none)");
    if (!control->objectName().isEmpty())
        return control->objectName();
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(control))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(control))
        text = b->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(control))
        text = g->title();
    // Without an object name the class and its text identify the control, as in QPushButton
    // "Save".
    QString name = QString::fromLatin1(control->metaObject()->className());
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text);
    return name;
}

std::vector<QWidget *> shownControls(QWidget *window)
{
    std::vector<QWidget *> out;
    collect(window, window, out);
    return out;
}

QWidget *firstInTabOrder(QWidget *window)
{
    // The focus chain is a ring, so coming back to the window ends the search. A null result means
    // no tab stop, and check() then reports no focus fault.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (takesTabFocus(w, window))
            return w;
    return nullptr;
}

std::vector<Fault> check(QWidget *window, bool focus)
{
    std::vector<Fault> faults;
    const std::vector<QWidget *> controls = shownControls(window);
    std::vector<QRect> rects;
    rects.reserve(controls.size());
    for (QWidget *c : controls) {
        const QRect r = inWindow(c, window);
        // Added before any `continue`, so that rects[i] belongs to controls[i] in the loops below.
        rects.push_back(r);
        if (r.isEmpty()) {
            faults.push_back({Check::Inside, describe(c), QStringLiteral("has no size")});
            continue;
        }
        if (!window->rect().contains(r)) {
            faults.push_back({Check::Inside, describe(c),
                              QStringLiteral("at (%1,%2 %3x%4) outside the window of %5x%6")
                                  .arg(r.x())
                                  .arg(r.y())
                                  .arg(r.width())
                                  .arg(r.height())
                                  .arg(window->width())
                                  .arg(window->height())});
            continue;
        }
        // A control can lie inside the window and still be cut by a frame in between. The first
        // such parent is reported and the search ends, so a control gets at most one fault from
        // this loop.
        for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (!inWindow(p, window).contains(r)) {
                faults.push_back({Check::Inside, describe(c), QStringLiteral("cut by ") + describe(p)});
                break;
            }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        for (size_t j = i + 1; j < controls.size(); ++j) {
            // A group box and the controls in it share their area by design, so such pairs are no
            // overlap.
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            // Rectangles that only touch do not intersect: one of width 10 at x 0 ends at pixel 9,
            // and its neighbour may start at 10.
            if (rects[i].intersects(rects[j]))
                faults.push_back({Check::Overlap, describe(controls[i]), QStringLiteral("overlaps ") + describe(controls[j])});
        }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        auto *g = qobject_cast<QGroupBox *>(controls[i]);
        if (!g)
            continue;
        // groupCaption() works in the box's own coordinates, so the rectangle is moved to where
        // the box stands in the window.
        const QRect caption = groupCaption(g).translated(rects[i].topLeft());
        // Boxes around this one are left out, since they enclose its caption anyway. Its own
        // children are not: one that reaches up into the caption is found here, as the overlap
        // loop passed over it.
        for (size_t j = 0; j < controls.size(); ++j)
            if (j != i && !controls[j]->isAncestorOf(g) && rects[j].intersects(caption))
                faults.push_back({Check::Caption, describe(g), QStringLiteral("caption covered by ") + describe(controls[j])});
    }
    for (QWidget *c : controls)
        checkText(c, faults);
    // Controls a window scrolls (its own on a screen too small for them)
    // are reached by scrolling: each inside what scrolls, whole and apart.
    for (QWidget *c : controls)
        if (auto *scroll = qobject_cast<QScrollArea *>(c); scroll && scroll->widget()) {
            // Taking the scrolled widget as the window measures against the full contents, so
            // parts scrolled out of view still count as inside. The focus belongs to the outer
            // window and is not judged again. Scroll areas within are reached by the same
            // recursion.
            for (Fault &f : check(scroll->widget(), false))
                faults.push_back(std::move(f));
            checkReach(scroll, faults);
        }

    if (!focus)
        return faults;
    QWidget *first = firstInTabOrder(window);
    // While another window is active, the application's focus widget lies outside this one or is
    // null. The window's own focusWidget() then tells which child gets the focus once it is
    // activated.
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !window->isAncestorOf(focused))
        focused = window->focusWidget();
    // The focus may sit on an inner part of the first control, or on a widget whose proxy that
    // control is; both count as being on it.
    const bool onFirst = first && focused &&
                         (focused == first || first->isAncestorOf(focused) || focused->focusProxy() == first);
    if (first && !onFirst)
        faults.push_back({Check::Focus, describe(first), QStringLiteral("first in the tab order, but the focus is on ") +
                                                             describe(focused)});
    return faults;
}

} // namespace screencheck
