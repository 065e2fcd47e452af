#pragma once
// Long work off the window's thread behind a progress dialog that can be
// cancelled; through here so tests can cancel it without a person.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace ui {

// Runs `work` on a thread of its own while a progress dialog shows `label`
// with a 取消 button, the program's windows waiting meanwhile without
// freezing. `work` asks its argument now and then whether to go on; once the
// user pressed 取消 the answer is false. True when the work ran to its end
// without a cancel. `work` must not touch widgets.
bool runWithProgress(QWidget *parent, const QString &label,
                     const std::function<void(const std::function<bool()> &keepGoing)> &work);

// What work under runWithSteps may do besides asking whether to go on. Each
// may be called from the work's thread.
struct ProgressReport {
    std::function<bool()> keepGoing;
    // Replaces the dialog's label: how far the work is.
    std::function<void(const QString &text)> tell;
    // What follows runs to its end: the 取消 button goes grey and the
    // notice says so under each text from then on (uncancellableNote).
    // False when the user cancelled first; the work then stops as for a
    // false keepGoing.
    std::function<bool()> noCancel;
    // The texts the work will tell, as far as it knows them before its
    // first: the notice opens with room for the widest of them (and what a
    // step adds under it), so it keeps its size and place from step to step.
    std::function<void(const QStringList &texts)> expect;
};

// The line a notice shows under its text while the step it shows cannot
// be stopped.
QString uncancellableNote();

// As runWithProgress, for work that says how far it is and may end with a
// part that cannot be stopped. True unless the user cancelled.
bool runWithSteps(QWidget *parent, const QString &label, const std::function<void(const ProgressReport &)> &work);

// Long work on the window's own thread (it reads the window's widgets) that
// asks now and then whether to go on. Once it has run as long as a busy
// notice waits (BusyNotice::delayMs), a modal progress dialog shows the
// label with the steps done and a 取消 button; until then no input reaches
// the windows. An ask costs nothing unless some 20 ms went by since the
// last one that ran the waiting events, so the windows stay painted and a
// 取消 is seen at once.
class ProgressNotice {
public:
    // In `label`, %1 stands for the steps done and %2 for all steps.
    ProgressNotice(QWidget *parent, const QString &label, qint64 steps);
    ~ProgressNotice();
    ProgressNotice(const ProgressNotice &) = delete;
    ProgressNotice &operator=(const ProgressNotice &) = delete;

    // False once the user pressed 取消 (and from then on).
    bool keepGoing(qint64 done);
    // Another label from now on (a last step that counts nothing).
    void setLabel(const QString &label);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

namespace testing {
// While set, work under runWithSteps shows its real progress dialog (the
// other dialogs stay answered by the tests), for a test to click its 取消.
void showRealProgress(bool real);
// The next progress dialog is cancelled as soon as its work first asks.
void queueCancelProgress();
// The next progress notice is cancelled once its work has done this many
// steps.
void queueCancelProgressAfter(qint64 steps);
// The labels of the progress dialogs shown since install().
QStringList &progressLabels();
// What the work under those dialogs told, in order.
QStringList progressTexts();
// How long a notice over work off the window's thread waits for the work's
// first text before it shows without it; -1 restores the default (a tenth
// of a second). A test of the notice's first frame waits as long as it
// takes, however late the work's thread starts.
void setFirstTextWait(int ms);
} // namespace testing

} // namespace ui
