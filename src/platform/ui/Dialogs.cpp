#include "platform/ui/Dialogs.h"
#include "platform/ui/Fit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Progress.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/WhenModalOpens.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QFileDialog>
#include <QGridLayout>
#include <QLayout>
#include <QMessageBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <utility>
#include <vector>
#include <mutex>
#include <deque>

namespace ui {
namespace {
struct Hooks {
    bool on = false;
    std::deque<std::pair<Answer, std::function<void()>>> answers;
    std::vector<testing::ShownMessage> shown;
    std::deque<std::function<int(QDialog *)>> modals;
    std::function<int(QDialog *)> fallback;
    std::deque<QString> files;
    std::vector<testing::ShownFileDialog> fileDialogs;
    QList<QUrl> urls;
    int cancels = 0;
    std::deque<qint64> cancelsAfter;
    QStringList progress;
    std::mutex toldLock;
    QStringList told;
    bool openSucceeds = true;
    bool realMessageBoxes = false;
    bool realFileDialogs = false;
    bool realProgress = false;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}

Answer firstButton(Buttons b)
{
    return (b == Buttons::Ok || b == Buttons::OkCancel) ? Answer::Ok : Answer::Yes;
}

int depth = 0;
// The program ends as the desktop asked: nothing asks or shows any more.
bool ending = false;
// Work under runWithProgress or runWithSteps.
int worksUnderWay = 0;

// The answer of a message box closed without a button (Esc, the close box).
Answer closedWithoutAButton(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// Counts a modal showing for as long as it lasts.
struct ModalScope {
    ModalScope()
    {
        modalOpening();
        ++depth;
    }
    ~ModalScope() { --depth; }
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;
};

// Fixes a window at the size it has as it is shown, before anyone could
// resize it, and before it is on the screen: a window manager reads once, as
// the window comes up, whether it can be resized, and draws a resize handle
// along the bottom edge of one that can, left there when the size is fixed
// later. What its own show handler fills in, or a part shown later, that
// needs more room makes it grow, never shrink.
class FixSizeWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            if (QLayout *l = w->layout())
                l->activate();
            w->setFixedSize(w->size());
        } else if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::ShowToParent) &&
                   w->isVisible()) {
            if (QLayout *l = w->layout()) {
                const QSize needed = w->size().expandedTo(l->totalMinimumSize());
                if (needed != w->size())
                    w->setFixedSize(needed);
            }
        }
        return false;
    }
};

QString nextFile(const QString &caption, const QString &dir, const QString &filter, bool asksBeforeReplacing = false)
{
    auto &h = hooks();
    h.fileDialogs.push_back({caption, dir, filter, asksBeforeReplacing});
    if (h.files.empty())
        return {};
    QString f = h.files.front();
    h.files.pop_front();
    return f;
}
} // namespace

void fixSizeWhenShown(QWidget *window)
{
    if (window->isVisible()) {
        window->setFixedSize(window->size());
        return;
    }
    // Once per window, however often it is shown.
    const char *const pending = "jxcFixSizeWhenShown";
    if (window->property(pending).toBool())
        return;
    window->setProperty(pending, true);
    window->installEventFilter(new FixSizeWhenShown(window));
}

namespace {
// A name in a message longer than this many lines of its box is shortened.
constexpr int kLongestNameLines = 3;

constexpr char16_t kBreak = 0x200B;    // a zero-width space: a line may break here
constexpr char16_t kNoBreak = 0x2060;  // a word joiner: no line breaks here
constexpr char16_t kFixedSpace = 0x00A0; // a no-break space: nor here

// Marks that never begin a line: closing quotes and brackets, and the
// punctuation that ends a word or a sentence.
bool isClosingMark(QChar c)
{
    static const QString marks = QStringLiteral("”’」』）】》〉〕〗］｝，。、！？：；)]},.!?:;");
    return marks.contains(c);
}

// Marks that never end a line: opening quotes and brackets.
bool isOpeningMark(QChar c)
{
    static const QString marks = QStringLiteral("“‘「『（【《〈〔〖［｛([{");
    return marks.contains(c);
}

// A closing mark stays on the line of the word before it and an opening
// one on the line of the word after it. Qt breaks a line after every space
// whatever follows (“…BAKL ”: the closing quote began the next line), and
// between a Chinese letter and a quote: the spaces there are made
// no-break spaces, with a word joiner after them (which also tells what
// is copied that they were spaces); the breaks the text asks for itself stay.
QString keepMarksOnTheirLines(const QString &text)
{
    std::vector<bool> breaks(size_t(text.size()) + 1, false); // a line may break before text[at]
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size(); at = finder.toNextBoundary())
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::MandatoryBreak))
            breaks[size_t(at)] = true;
    for (qsizetype at = 1; at < text.size(); ++at)
        if (text[at - 1].isSpace() && !text[at].isSpace())
            breaks[size_t(at)] = true;
    QString kept;
    qsizetype copied = 0;
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (!breaks[size_t(at)])
            continue;
        qsizetype spaces = at;
        while (spaces > 0 && text[spaces - 1] == u' ')
            --spaces;
        if (spaces > 0 && text[spaces - 1].isSpace())
            continue; // a line the text breaks itself, or a space of its own kind
        if (!isClosingMark(text[at]) && !(spaces > 0 && isOpeningMark(text[spaces - 1])))
            continue;
        kept += QStringView(text).mid(copied, spaces - copied);
        kept += QString(at - spaces, QChar(kFixedSpace));
        kept += QChar(kNoBreak);
        copied = at;
    }
    kept += QStringView(text).mid(copied);
    return kept;
}

// The text of the box as the message has it.
QString asSaid(QString shown)
{
    static const QRegularExpression fixedSpaces(QStringLiteral("\\x{00A0}(?=\\x{00A0}*\\x{2060})"));
    return shown.replace(fixedSpaces, QStringLiteral(" "))
        .remove(QChar(kBreak))
        .remove(QChar(kNoBreak))
        .replace(QChar::ParagraphSeparator, u'\n');
}

// A word wider than a line of the box may break between any two of its
// letters (a zero-width space between them): a name with no place to break
// it (a computer's name of thousands of letters read from a lock file, a
// sheet's) made the box as wide as the screen and past it, cut at its edge
// with the words after it. Not before a space or a closing mark, nor after
// an opening one, but where a run of such marks alone is wider than a line.
// `line` is the narrowest line the box gives its text.
QString breakLongWords(const QString &text, const QFontMetrics &fm, int line)
{
    QString shown;
    QTextBoundaryFinder words(QTextBoundaryFinder::Line, text);
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = words.toNextBoundary();
        if (to <= from)
            to = text.size();
        const QString word = text.mid(from, to - from);
        from = to;
        if (fm.horizontalAdvance(word) <= line) {
            shown += word;
            continue;
        }
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
        qsizetype at = 0;
        // What stands since the last place it may break, and the last of it
        // that is not a space.
        qsizetype runFrom = 0;
        QChar lastShown;
        for (qsizetype next = letters.toNextBoundary(); next > at; next = letters.toNextBoundary()) {
            const QChar first = word[at];
            const bool joined = first.isSpace() || first == kNoBreak || isClosingMark(first) ||
                                lastShown == kNoBreak || isOpeningMark(lastShown);
            if (at > 0 && (!joined || fm.horizontalAdvance(word.mid(runFrom, next - runFrom)) > line)) {
                shown += QChar(kBreak);
                runFrom = at;
            }
            shown += word.mid(at, next - at);
            if (!first.isSpace())
                lastShown = word[next - 1];
            at = next;
        }
    }
    return shown;
}

// What a box shows of a text: its marks kept on their lines, its long
// words let break.
QString readyToBreak(const QString &text, const QFontMetrics &fm, int line)
{
    return breakLongWords(keepMarksOnTheirLines(text), fm, line);
}

// The system's own words: Chinese letters and punctuation.
bool isOwnWordLetter(QChar c)
{
    const char16_t u = c.unicode();
    return c.script() == QChar::Script_Han || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Where a message names what came from outside: what stands between “ and
// ”, and a run of letters with neither a space nor a Chinese letter in it (a
// path, a number told as it stands). As start and length.
std::vector<std::pair<qsizetype, qsizetype>> namesIn(const QString &text)
{
    constexpr char16_t open = 0x201C, close = 0x201D;
    std::vector<std::pair<qsizetype, qsizetype>> names;
    qsizetype run = -1;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const QChar c = at < text.size() ? text[at] : QChar(u' ');
        const bool ends = c.isSpace() || isOwnWordLetter(c) || c == open || c == close;
        if (ends && run >= 0) {
            names.push_back({run, at - run});
            run = -1;
        }
        if (c == open) {
            if (const qsizetype end = text.indexOf(close, at + 1); end > at + 1) {
                names.push_back({at + 1, end - at - 1});
                at = end;
            }
        } else if (!ends && run < 0) {
            run = at;
        }
    }
    return names;
}

// A name longer than a few lines of the box keeps its beginning and its end
// around "…", and the names are shortened to fewer lines while the text would
// be taller than `room` (a path of thousands of short folders breaks, but
// made the box taller than the screen), so the box stays inside the screen
// with the sentence around the names whole. What is shown, ready to break.
QString fitToBox(const QString &text, const QFontMetrics &fm, int line, int room)
{
    const auto names = namesIn(text);
    const auto height = [&](const QString &shown) {
        return fm.boundingRect(QRect(0, 0, line, INT_MAX / 2), Qt::TextWordWrap, shown).height();
    };
    QString shown;
    for (int lines = kLongestNameLines; lines > 0; --lines) {
        shown.clear();
        qsizetype from = 0;
        for (const auto &[at, size] : names) {
            shown += QStringView(text).mid(from, at - from);
            const QString name = text.mid(at, size);
            shown += fm.horizontalAdvance(name) > lines * line ? fm.elidedText(name, Qt::ElideMiddle, lines * line) : name;
            from = at + size;
        }
        shown += QStringView(text).mid(from);
        shown = readyToBreak(shown, fm, line);
        if (height(shown) <= room)
            return shown;
    }
    // No name to shorten enough (a path of Chinese folders told without
    // quotes): the text itself keeps its beginning and end.
    const int lines = std::max(1, room / fm.lineSpacing() - 1);
    return readyToBreak(fm.elidedText(text, Qt::ElideMiddle, lines * line), fm, line);
}

// Where a message box shows: its window's screen, or the first one.
QRect boxScreen(const QWidget *parent)
{
    const QScreen *screen = parent ? parent->window()->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

// The narrowest line a message box gives its text on the screen it shows
// on: Qt makes a box of a long text half as wide as the screen, at most 500
// pixels, and its icon and margins take their part of that.
int narrowestLine(const QWidget *parent, const QMessageBox &box)
{
    const int width = boxScreen(parent).width();
    const int icon = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    return std::min(width / 2, 500) - icon - 4 * box.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
}

// The height a message box's text may take on its screen: the rest is its
// title bar, margins and buttons.
int textRoom(const QWidget *parent, const QFontMetrics &fm)
{
    return boxScreen(parent).height() - 10 * fm.lineSpacing();
}

// A box over no window of the program (a notice before any window is up)
// stands in the middle of its screen, placed once its size is final, before
// it is drawn.
class NoticeBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (parentWidget() || event->spontaneous())
            return;
        if (QLayout *l = layout())
            l->activate();
        const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
        const QSize frame = frameGeometry().size();
        move(s->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
};
} // namespace

namespace {
// What the user copies of a box's text (a selection, by Ctrl+C or the
// text's menu) is the message's own: without the places it was let break,
// and, all of it copied, the whole message with a shortened name in full.
void copyAsSaid(QMessageBox &box, const QLabel *label, const QString &said)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, &box, [clipboard, label, said](QClipboard::Mode mode) {
        const auto plain = [](const QString &t) { return asSaid(t); };
        const QString copied = clipboard->text(mode);
        if (!label->hasSelectedText() || plain(copied) != plain(label->selectedText()))
            return;
        const QString own = plain(copied) == plain(label->text()) ? said : plain(copied);
        if (own != copied)
            clipboard->setText(own, mode);
    });
}
} // namespace

QString boxText(const QString &text, const QFontMetrics &fm, int line, int room)
{
    return fitToBox(text, fm, line, room);
}

QMessageBox *newMessageBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    auto *boxp = new NoticeBox(parent);
    QMessageBox &box = *boxp;
    box.setWindowTitle(title);
    // A message may name what came from outside (a computer's name read
    // from a file, a sheet's): its text is shown as it stands, never as markup.
    box.setTextFormat(Qt::PlainText);
    const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics fm = label ? label->fontMetrics() : box.fontMetrics();
    box.setText(fitToBox(text, fm, narrowestLine(parent, box), textRoom(parent, fm)));
    if (label)
        copyAsSaid(box, label, text);
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::None:
        break;
    }
    const bool yesNo = buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel;
    box.setDefaultButton(yesNo ? box.addButton(QStringLiteral("是"), QMessageBox::YesRole)
                               : box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole));
    if (yesNo)
        box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    if (buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel)
        box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // A message box is as narrow as its text, and a window manager cuts a
    // title wider than the box ("系…"): the box keeps room for its title
    // beside the title bar's icon and buttons.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int room = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 160;
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return boxp;
}

Answer msgBox(QWidget *parent, const QString &text, Buttons buttons, Icon icon, const QString &title)
{
    if (ending)
        return closedWithoutAButton(buttons);
    // Also when a test answers: what the question would stand behind closes.
    modalOpening();
    auto &h = hooks();
    if (h.on)
        h.shown.push_back({title, text, buttons, icon});
    if (h.on && !h.realMessageBoxes) {
        if (h.answers.empty())
            return firstButton(buttons);
        auto [a, whileShown] = std::move(h.answers.front());
        h.answers.pop_front();
        if (whileShown)
            whileShown();
        return a;
    }
    std::unique_ptr<QMessageBox> box(newMessageBox(parent, text, buttons, icon, title));
    {
        ModalScope scope;
        box->exec();
    }
    if (QAbstractButton *clicked = box->clickedButton()) {
        switch (box->buttonRole(clicked)) {
        case QMessageBox::YesRole:
            return Answer::Yes;
        case QMessageBox::NoRole:
            return Answer::No;
        case QMessageBox::AcceptRole:
            return Answer::Ok;
        default:
            break;
        }
    }
    return closedWithoutAButton(buttons);
}

void info(QWidget *parent, const QString &text)
{
    msgBox(parent, text, Buttons::Ok, Icon::Information);
}

void warn(QWidget *parent, const QString &text)
{
    msgBox(parent, text, Buttons::Ok, Icon::Warning);
}

bool confirm(QWidget *parent, const QString &text, const QString &title)
{
    return msgBox(parent, text, Buttons::YesNo, Icon::Question, title) == Answer::Yes;
}

int modalDepth()
{
    return depth;
}

int execModal(QDialog *dialog)
{
    if (ending)
        return QDialog::Rejected;
    ModalScope scope;
    // A dialog opens inside the screen. Watched before the size is fixed
    // below, it is fitted after it: the last filter put on runs first.
    fitOnScreenWhenShown(dialog);
    // Dialogs keep their size: a title and a close box, no minimise or
    // maximise box, unless the dialog asked for them (the print preview).
    // The flags alone are a wish a window manager may pass over: it offers
    // to maximise whatever can grow, so a dialog is also fixed at the size
    // it opens with.
    const Qt::WindowFlags f = dialog->windowFlags();
    if (!(f & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint))) {
        dialog->setWindowFlags((f & Qt::WindowType_Mask) | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
        fixSizeWhenShown(dialog);
    }
    auto &h = hooks();
    if (!h.on)
        return dialog->exec();
    if (h.modals.empty() && !h.fallback)
        return QDialog::Rejected;
    std::function<int(QDialog *)> handler = h.fallback;
    if (!h.modals.empty()) {
        handler = std::move(h.modals.front());
        h.modals.pop_front();
    }
    dialog->setResult(-1);
    // As exec() does: a dialog that deletes itself on close goes once its
    // showing is over, not while the code that showed it runs on.
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->show();
    QPointer<QDialog> guard(dialog);
    int r = handler(dialog);
    if (!guard)
        return r;
    if (dialog->result() != -1)
        r = dialog->result();
    dialog->hide();
    dialog->setResult(r);
    if (deleteOnClose)
        delete dialog;
    return r;
}

namespace {
// A modal progress dialog that stays until it is put away, with a 取消
// button; `cancel` says whether the press did cancel the work (it may be
// past the point where it can be).
// The dialog comes up under a question just answered: a key meant for the
// question (a second Enter, a Space) lands on it, so 取消 takes no focus and
// is never a default button. Only a click, Esc or the close box cancel.
std::unique_ptr<QProgressDialog> newProgressDialog(QWidget *parent, const QString &label, int maximum,
                                                   Qt::WindowFlags flags, const std::function<bool()> &cancel)
{
    auto dialog = std::make_unique<QProgressDialog>(label, QString(), 0, maximum, parent);
    auto *cancelButton = new QPushButton(QStringLiteral("取消"), dialog.get());
    cancelButton->setAutoDefault(false);
    cancelButton->setDefault(false);
    cancelButton->setFocusPolicy(Qt::NoFocus);
    dialog->setCancelButton(cancelButton);
    dialog->setWindowTitle(QString::fromUtf8(kNoticeTitle));
    if (flags)
        dialog->setWindowFlags(flags);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    QObject::connect(dialog.get(), &QProgressDialog::canceled, dialog.get(), [cancel, d = dialog.get()] {
        if (cancel())
            d->setLabelText(QStringLiteral("正在取消，请稍候..."));
    });
    return dialog;
}

// The close box and Esc of a notice over work that undoes itself ask as
// 取消 does, and leave the notice up until the work has ended (a dialog's
// own would take it down).
class CloseAsCancel : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool esc = event->type() == QEvent::KeyPress &&
                         static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel);
        if (event->type() != QEvent::Close && !esc)
            return false;
        event->ignore();
        if (auto *dialog = qobject_cast<QProgressDialog *>(watched))
            Q_EMIT dialog->canceled();
        return true;
    }
};

// A notice opens whole, at least `least` big, and centred over the window
// it stands for (the screen's middle when none shows), inside the screen.
void placeOverParent(QWidget *notice, QWidget *parent, QSize least = {})
{
    notice->ensurePolished();
    QRect frame(QPoint(), notice->sizeHint().expandedTo(notice->minimumSize()).expandedTo(least));
    notice->resize(frame.size());
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (parent && parent->isVisible())
        frame.moveCenter(parent->isWindow() ? parent->frameGeometry().center()
                                            : QRect(parent->mapToGlobal(QPoint()), parent->size()).center());
    else
        frame.moveCenter(area.center());
    if (area.isValid()) {
        frame.moveLeft(qMax(area.left(), qMin(frame.left(), area.right() + 1 - frame.width())));
        frame.moveTop(qMax(area.top(), qMin(frame.top(), area.bottom() + 1 - frame.height())));
    }
    notice->move(frame.topLeft());
}

// Room, from the first frame, for what a step adds under its text: a line
// of how far it is and the note that it cannot be stopped, so the notice
// keeps its size and place while the step runs.
void makeRoomUnder(QProgressDialog *notice, const QString &text, const QStringList &expected = {})
{
    const QString line = QLatin1Char('\n') + uncancellableNote();
    notice->ensurePolished();
    QSize room;
    for (const QString &t : QStringList{text} + expected) {
        notice->setLabelText(t + line + line);
        room = room.expandedTo(notice->sizeHint());
    }
    notice->setLabelText(text);
    notice->setMinimumSize(room);
}

// A notice shown and told a longer text grows about its centre.
void tellNotice(QProgressDialog *notice, QWidget *parent, const QString &text)
{
    const QSize before = notice->size();
    notice->setLabelText(text);
    if (notice->size() != before)
        placeOverParent(notice, parent, before);
}
} // namespace

namespace {
constexpr int kFirstTextWaitMs = 100;
int firstTextWaitMs = kFirstTextWaitMs;
} // namespace


QString uncancellableNote()
{
    return QStringLiteral("此步骤无法取消，完成后自动结束。");
}

namespace {
// `withSteps`: the work tells how far it is and may pass a commit.
bool runNotice(QWidget *parent, const QString &label, const std::function<void(const ProgressReport &)> &work,
               bool withSteps)
{
    if (ending)
        return false;
    ModalScope scope;
    ++worksUnderWay;
    struct Done {
        ~Done() { --worksUnderWay; }
    } done;
    // Running, cancelled by the user, or past the point where it can be.
    enum { Running, Cancelled, Committed };
    std::atomic<int> state{Running};
    auto cancel = [&state] {
        int expected = Running;
        return state.compare_exchange_strong(expected, Cancelled);
    };
    auto &h = hooks();
    const bool hooked = h.on && !h.realProgress;
    // What the notice shows, on the window's thread: the work's last text,
    // under it the note once no 取消 is offered, and nothing of the work's
    // any more once the user cancelled. Outlives the dialog and what it
    // still has queued.
    struct {
        QString text;
        bool fixed = false;
    } showing{label};
    std::unique_ptr<QProgressDialog> dialog;
    if (hooked) {
        h.progress << label;
        if (h.cancels > 0) {
            --h.cancels;
            cancel();
        }
    } else {
        dialog = newProgressDialog(parent, label, 0, {}, cancel);
        // The notice stays up while the work undoes what it did: a cancel
        // does not take it down, as QProgressDialog's own would.
        // (Qt connects the two by their names: only so do they part.)
        QObject::disconnect(dialog.get(), SIGNAL(canceled()), dialog.get(), SLOT(cancel()));
        dialog->installEventFilter(new CloseAsCancel(dialog.get()));
    }
    QProgressDialog *shown = dialog.get();
    auto show = [shown, parent, &showing, &state] {
        if (state.load() == Cancelled)
            return;
        tellNotice(shown, parent,
                   showing.fixed ? showing.text + QLatin1Char('\n') + uncancellableNote() : showing.text);
    };
    // Grey and said so: a 取消 that is there but does nothing would read as
    // stopping the work.
    auto grey = [shown, &showing, show] {
        if (showing.fixed)
            return;
        if (auto *button = shown->findChild<QPushButton *>())
            button->setEnabled(false);
        showing.fixed = true;
        show();
    };
    // A press that came as the work passed its commit, before the notice
    // heard of it, is answered at once.
    if (shown)
        QObject::connect(shown, &QProgressDialog::canceled, shown, [&state, grey] {
            if (state.load() == Committed)
                grey();
        });
    // The work's first text, or its end, before the notice shows.
    struct {
        std::mutex lock;
        std::condition_variable changed;
        QString text;
        QStringList expected;
        bool told = false, ended = false;
    } first;
    ProgressReport report;
    report.keepGoing = [&state] { return state.load() != Cancelled; };
    // The work's last text, on the work's thread (tests read it).
    QString lastTold = label;
    report.tell = [shown, hooked, &h, &first, &showing, &state, show, &lastTold](const QString &text) {
        if (hooked) {
            lastTold = text;
            std::lock_guard<std::mutex> lock(h.toldLock);
            h.told << (state.load() == Committed ? text + QLatin1Char('\n') + uncancellableNote() : text);
            return;
        }
        {
            std::lock_guard<std::mutex> lock(first.lock);
            if (!first.told) {
                first.told = true;
                first.text = text;
            }
        }
        first.changed.notify_all();
        QMetaObject::invokeMethod(
            shown,
            [&showing, show, text] {
                showing.text = text;
                show();
            },
            Qt::QueuedConnection);
    };
    report.expect = [&first](const QStringList &texts) {
        std::lock_guard<std::mutex> lock(first.lock);
        first.expected += texts;
    };
    report.noCancel = [&state, shown, grey, hooked, &h, &lastTold] {
        int expected = Running;
        if (!state.compare_exchange_strong(expected, Committed))
            return expected == Committed;
        if (hooked) {
            std::lock_guard<std::mutex> lock(h.toldLock);
            h.told << lastTold + QLatin1Char('\n') + uncancellableNote();
        }
        if (shown)
            QMetaObject::invokeMethod(shown, grey, Qt::QueuedConnection);
        return true;
    };
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&work, &report, &first] {
        work(report);
        {
            std::lock_guard<std::mutex> lock(first.lock);
            first.ended = true;
        }
        first.changed.notify_all();
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    if (dialog) {
        // The work names its first step at once: the notice opens sized and
        // placed for that text, so its first frame shows it whole rather
        // than the text laid into the size of the label before it.
        std::unique_lock<std::mutex> lock(first.lock);
        first.changed.wait_for(lock, std::chrono::milliseconds(firstTextWaitMs),
                               [&first] { return first.told || first.ended; });
        if (first.told)
            dialog->setLabelText(first.text);
        const QStringList expected = first.expected;
        lock.unlock();
        if (withSteps)
            makeRoomUnder(dialog.get(), dialog->labelText(), expected);
        placeOverParent(dialog.get(), parent);
        dialog->show();
    }
    loop.exec();
    thread->wait();
    return state.load() != Cancelled;
}
} // namespace

bool runWithProgress(QWidget *parent, const QString &label,
                     const std::function<void(const std::function<bool()> &keepGoing)> &work)
{
    return runNotice(
        parent, label, [&work](const ProgressReport &report) { work(report.keepGoing); }, false);
}

bool runWithSteps(QWidget *parent, const QString &label, const std::function<void(const ProgressReport &)> &work)
{
    return runNotice(parent, label, work, true);
}

namespace {
// How often an ask of a progress notice lets the waiting events run.
constexpr qint64 kProgressStepMs = 20;
// How long a notice shown waits at most for the window system to let it
// paint its first frame.
constexpr int kFirstPaintWaitMs = 200;

// Ends `wait` once `notice` has painted.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget *notice, QEventLoop *wait) : notice_(notice), wait_(wait) { notice->installEventFilter(this); }
    ~FirstPaint() override { notice_->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // Once this paint, which draws the children too, is over.
            QMetaObject::invokeMethod(wait_, &QEventLoop::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *notice_;
    QEventLoop *wait_;
};

// Shows a notice over work that runs on this thread and lets it paint its
// first frame whole before the work goes on: until then the window system
// shows an empty frame, and the work lets it paint only at its next ask.
void showPainted(QWidget *notice)
{
    QEventLoop wait;
    FirstPaint watch(notice, &wait);
    notice->show();
    if (watch.painted)
        return;
    QTimer::singleShot(kFirstPaintWaitMs, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

struct ProgressNotice::Private {
    QWidget *parent = nullptr;
    QString label;
    qint64 steps = 0;
    QElapsedTimer clock;
    qint64 lastRun = 0;
    bool cancelled = false;
    bool hooked = false;
    qint64 cancelAfter = -1; // tests: cancelled once this many steps are done
    std::unique_ptr<QProgressDialog> dialog;

    QString text(qint64 done) const
    {
        const QLocale numbers(QLocale::Chinese, QLocale::China);
        return QString(label).replace(QLatin1String("%1"), numbers.toString(done))
            .replace(QLatin1String("%2"), numbers.toString(steps));
    }

    void show(qint64 done)
    {
        modalOpening();
        ++depth; // a modal showing, as a ModalScope counts it
        // Sized for the longest label it will show: it does not grow as
        // the numbers do.
        // A title and a close box, as every dialog has (execModal).
        dialog = newProgressDialog(parent, text(steps), int(std::min<qint64>(steps, INT_MAX)),
                                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint,
                                   [this] { return cancelled = true; });
        dialog->ensurePolished();
        const QSize longest = dialog->sizeHint();
        dialog->setLabelText(text(done));
        placeOverParent(dialog.get(), parent, longest);
        showPainted(dialog.get());
        // After it shows: a value given before shows it at once, at the size
        // of the label it holds then.
        dialog->setValue(int(std::min<qint64>(done, INT_MAX)));
        dialog->raise();
    }
};

ProgressNotice::ProgressNotice(QWidget *parent, const QString &label, qint64 steps) : d(std::make_unique<Private>())
{
    d->parent = parent;
    d->label = label;
    d->steps = steps;
    d->clock.start();
    auto &h = hooks();
    d->hooked = h.on;
    if (h.on) {
        h.progress << label;
        if (!h.cancelsAfter.empty()) {
            d->cancelAfter = h.cancelsAfter.front();
            h.cancelsAfter.pop_front();
        } else if (h.cancels > 0) {
            --h.cancels;
            d->cancelAfter = 0;
        }
    }
}

ProgressNotice::~ProgressNotice()
{
    if (!d->dialog)
        return;
    d->dialog->hide();
    --depth;
}

bool ProgressNotice::keepGoing(qint64 done)
{
    if (ending)
        d->cancelled = true;
    if (d->cancelled)
        return false;
    if (d->hooked) {
        d->cancelled = d->cancelAfter >= 0 && done >= d->cancelAfter;
        return !d->cancelled;
    }
    const qint64 now = d->clock.elapsed();
    if (now - d->lastRun < kProgressStepMs)
        return true;
    d->lastRun = now;
    if (!d->dialog && now >= BusyNotice::delayMs())
        d->show(done);
    if (d->dialog && !d->cancelled) {
        d->dialog->setLabelText(d->text(done));
        d->dialog->setValue(int(std::min<qint64>(done, INT_MAX)));
    }
    // Until the dialog stands in their way, a click must not reach a window
    // whose rows are being read.
    QCoreApplication::processEvents(d->dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !d->cancelled;
}

void ProgressNotice::setLabel(const QString &label)
{
    d->label = label;
    if (d->hooked)
        hooks().progress << label;
    else if (d->dialog && !d->cancelled)
        d->dialog->setLabelText(d->text(d->steps));
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (ending)
        return {};
    if (hooks().on && !hooks().realFileDialogs)
        return nextFile(caption, dir, filter);
    ModalScope scope;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        ExistingFile existing)
{
    if (ending)
        return {};
    const bool ask = existing == ExistingFile::AskFirst;
    if (hooks().on && !hooks().realFileDialogs)
        return nextFile(caption, dir, filter, ask);
    ModalScope scope;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                        ask ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (ending)
        return {};
    if (hooks().on && !hooks().realFileDialogs)
        return nextFile(caption, dir, QString());
    ModalScope scope;
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

bool openExternal(const QUrl &url)
{
    if (hooks().on) {
        hooks().urls << url;
        return hooks().openSucceeds;
    }
    return QDesktopServices::openUrl(url);
}

bool confirmLeaving(QWidget *window, const QString &question)
{
    if (ending)
        return true;
    // The end may come while the question is up: the box is closed as its
    // Esc closes it, and the window, still in its close, goes as 是 lets it.
    return msgBox(window, question, Buttons::YesNo, Icon::Question) == Answer::Yes || ending;
}

namespace
{
// While the program ends, no box takes the focus leaving it, as its window
// closes, for the user leaving it: what a box does then (stores what was
// typed, looks it up, asks) is not done.
class NoFocusOut : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::FocusOut; }
};
} // namespace

static QPointer<QObject> &noFocusOut()
{
    static QPointer<QObject> filter;
    return filter;
}

void endWithoutQuestions()
{
    if (!noFocusOut()) {
        noFocusOut() = new NoFocusOut(qApp);
        qApp->installEventFilter(noFocusOut());
    }
    ending = true;
    // Each as its Esc closes it; one that opens another as it closes finds
    // it refused. A window that will not close so (one that only its own
    // button closes, one that keeps what is typed into it on Esc) is closed
    // all the same, as it stands: the program waits for no window to end.
    for (int round = 0; round < 10; ++round) {
        bool closed = false;
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            closed = true;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            QPointer<QDialog> dialog = qobject_cast<QDialog *>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            dialog->reject();
            if (dialog && dialog->isVisible())
                dialog->QDialog::done(QDialog::Rejected);
            closed = true;
        }
        if (!closed)
            break;
    }
}

bool endingWithoutQuestions()
{
    return ending;
}

bool workUnderWay()
{
    return worksUnderWay > 0;
}

namespace testing {
void install()
{
    reset();
    hooks().on = true;
}

void reset()
{
    // A test that ended the program as the desktop asks leaves it running.
    ending = false;
    delete noFocusOut();
    auto &h = hooks();
    h.answers.clear();
    h.shown.clear();
    h.modals.clear();
    h.fallback = nullptr;
    h.files.clear();
    h.fileDialogs.clear();
    h.urls.clear();
    h.cancels = 0;
    h.cancelsAfter.clear();
    h.progress.clear();
    {
        std::lock_guard<std::mutex> lock(h.toldLock);
        h.told.clear();
    }
    h.openSucceeds = true;
    h.realMessageBoxes = false;
    h.realFileDialogs = false;
    h.realProgress = false;
}

void uninstall()
{
    reset();
    hooks().on = false;
}

bool installed()
{
    return hooks().on;
}

void showRealMessageBoxes(bool real)
{
    hooks().realMessageBoxes = real;
}

void showRealFileDialogs(bool real)
{
    hooks().realFileDialogs = real;
}

void showRealProgress(bool real)
{
    hooks().realProgress = real;
}

void queueAnswer(Answer a)
{
    hooks().answers.push_back({a, nullptr});
}

void queueAnswer(Answer a, std::function<void()> whileShown)
{
    hooks().answers.push_back({a, std::move(whileShown)});
}

std::vector<ShownMessage> &messages()
{
    return hooks().shown;
}

QString lastMessage()
{
    return hooks().shown.empty() ? QString() : hooks().shown.back().text;
}

void queueModal(std::function<int(QDialog *)> handler)
{
    hooks().modals.push_back(std::move(handler));
}

void setModalFallback(std::function<int(QDialog *)> handler)
{
    hooks().fallback = std::move(handler);
}

void queueFileName(const QString &path)
{
    hooks().files.push_back(path);
}

std::vector<ShownFileDialog> &fileDialogs()
{
    return hooks().fileDialogs;
}

void queueCancelProgress()
{
    ++hooks().cancels;
}

void queueCancelProgressAfter(qint64 steps)
{
    hooks().cancelsAfter.push_back(steps);
}

QStringList &progressLabels()
{
    return hooks().progress;
}

QStringList progressTexts()
{
    std::lock_guard<std::mutex> lock(hooks().toldLock);
    return hooks().told;
}

void setFirstTextWait(int ms)
{
    firstTextWaitMs = ms < 0 ? kFirstTextWaitMs : ms;
}

QList<QUrl> &openedUrls()
{
    return hooks().urls;
}

void setOpenSucceeds(bool succeeds)
{
    hooks().openSucceeds = succeeds;
}
} // namespace testing

} // namespace ui
