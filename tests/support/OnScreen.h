#pragma once
// Driving a window only through what stands on its screen: a click lands on
// whatever widget is drawn at the control's place, keys go to whatever box
// has the focus. A control that is hidden, covered or outside its window
// cannot be clicked this way, as a user could not click it.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <Qt>
#include <functional>
#include <set>

class QComboBox;
class QImage;
class QRect;
class QMessageBox;
class QWidget;

namespace onscreen
{

// Shows the window and makes it the active one, so that keys reach it.
void show(QWidget *window);
// Clicks the middle of `control` as seen in its window; fails the test when
// another widget (or none) is drawn there.
void click(QWidget *control);
// The same click for a program that is not a test: false, and nothing
// clicked, when the control is hidden, disabled or not what is drawn there.
bool clickIfClickable(QWidget *control);
// Clicks the text of a box (or of the line its date or spin box types into)
// just after its first `chars` characters, where the caret then stands: as
// a user clicks on one part of a date.
void clickInText(QWidget *box, int chars);
// Clicks the window's own background (or a frame's), where no control is
// drawn, as a user does to close a list that dropped down; fails the test
// when there is none.
void clickBackground(QWidget *widget);
// Whether the whole of `widget` is on the screen, nothing it stands in
// cutting any of it (a list that drops down past the bottom of its window).
bool shownWhole(const QWidget *widget);
// The texts of the labels `window` shows, as a user reads them.
QStringList shownLabels(const QWidget *window);
// Where a list dropped down under a box stands, in pixels: its left edge
// and top from the box's left edge and bottom, its width and height.
QRect placedUnder(const QWidget *list, const QWidget *box);
// Types text into the widget that has the focus now: Latin characters as
// keys, others as an input method's commit.
void type(const QString &text);
// Clicks a box, types text into it and presses Enter: how a partner or
// goods is taken from its type-ahead list.
void enter(QWidget *box, const QString &text);
// Presses a key in the widget that has the focus now.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Opens the drop-down's list with its key (F4) and takes `item` from it,
// with a click on the item or with Down and Enter in the list.
void chooseFromList(QComboBox *box, const QString &item, bool byClick);
// A text given to a drop-down that takes typing, and what it gives.
struct GivenText {
    const char *text;
    bool chosen;       // with a click in its list, else typed over its text and left with Tab
    const char *shown; // the box's text then
    int dialogs;       // the modal dialogs that opened, each rejected
};
// Gives the box its text as `given` says and checks what it gives.
void expectGiven(QComboBox *box, const GivenText &given);

// Runs what the last input set off in the event loop (a message a box
// posts for once its change is over, a select-all on entering, a window
// closing), as the user's next key finds it done. Waits no time: it runs
// the events queued, and those they queue, a few rounds over.
void settle();

// While it lives, message boxes show for real, as modal windows that take
// the focus (still recorded in ui::testing::messages()), and each is closed
// with its default button once it is up; `seen`, when given, looks at the
// box first.
class RealMessageBoxes
{
public:
    explicit RealMessageBoxes(std::function<void(QMessageBox *)> seen = {});
    ~RealMessageBoxes();
    RealMessageBoxes(const RealMessageBoxes &) = delete;
    RealMessageBoxes &operator=(const RealMessageBoxes &) = delete;

private:
    QTimer closer_;
};

// The colours the screen shows over `area` as last painted there (what
// its window holds, not what the widget would paint now), leaving out the
// part `covering` stands over: a grid's rows under a busy notice.
std::set<QRgb> shownColours(const QWidget *area, const QWidget *covering = nullptr);

// The pixels where the first or the second picture a view painted differs
// from the one Qt's own drawing gave (-1 when their sizes differ). With
// JXC_<WHAT>_PICTURES set, a difference saves the second and Qt's picture
// as /tmp/<what>_ours.png and /tmp/<what>_theirs.png.
int pixelsUnlike(const QImage &first, const QImage &ours, const QImage &theirs, const char *what);

} // namespace onscreen
