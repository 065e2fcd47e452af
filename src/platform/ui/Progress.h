#pragma once
// Long work off the window's thread behind a progress dialog that can be
// cancelled; through here so tests can cancel it without a person.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

// Runs `work` on a thread of its own while a progress dialog shows `label`
// with a 取消 button, the program's windows waiting meanwhile without
// freezing. `work` asks its argument now and then whether to go on; once the
// user pressed 取消 the answer is false. True when the work ran to its end
// without a cancel. `work` must not touch widgets.
bool runWithProgress(QWidget *parent, const QString &label,
                     const std::function<void(const std::function<bool()> &keepGoing)> &work);

namespace testing {
// The next progress dialog is cancelled as soon as its work first asks.
void queueCancelProgress();
// The labels of the progress dialogs shown since install().
QStringList &progressLabels();
} // namespace testing

} // namespace ui
