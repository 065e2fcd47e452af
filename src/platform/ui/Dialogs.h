#pragma once
// Every message box, modal dialog, file dialog and "open with the desktop"
// goes through here, so tests can answer them without a person.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;
class QDialog;

namespace ui {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// The title of notices and errors, and of confirmations.
inline const char *const kNoticeTitle = "系统提示";
inline const char *const kConfirmTitle = "确认";

Answer msgBox(QWidget *parent, const QString &text, Buttons buttons = Buttons::Ok, Icon icon = Icon::Information,
              const QString &title = QString::fromUtf8(kNoticeTitle));
// "系统提示" with the information icon and OK.
void info(QWidget *parent, const QString &text);
// "系统提示" with the warning icon and OK (database failures and refusals).
void warn(QWidget *parent, const QString &text);
// "确认" with Yes/No and the question icon; true for Yes.
bool confirm(QWidget *parent, const QString &text, const QString &title = QString::fromUtf8(kConfirmTitle));

// Shows a dialog modally and returns its result code (QDialog::Accepted...).
// A dialog that asks for no minimise or maximise box is fixed in size.
int execModal(QDialog *dialog);
// Fixes a window's size (minimum = maximum) at the size it has when it is
// shown, so that no window manager offers to maximise it.
void fixSizeWhenShown(QWidget *window);
// How many modal dialogs, message boxes and file dialogs shown through here
// are open at this moment (nested ones counted each).
int modalDepth();

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
// Whether a save dialog asks before it lets the name of an existing file be
// chosen ("…已存在。您想要替换它吗?").
enum class ExistingFile { AskFirst, ReplaceWithoutAsking };
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        ExistingFile existing = ExistingFile::AskFirst);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir);

// Opens a file, folder or web address with the desktop's handler.
bool openExternal(const QUrl &url);

// The program is ending as the desktop asked: every message box and dialog
// that is up is closed as its Esc closes it, and from now on none shows: a
// message box gives the answer of its Esc, a modal dialog is rejected, a
// file dialog chooses nothing, work behind a progress dialog does not begin
// and a progress notice's work is cancelled.
void endWithoutQuestions();
// Asks `question` (是/否) before a window closes and what was typed into it
// is lost: true for 是. The end the desktop asks for closes it without the
// question (what was typed is not saved, as a 是 would leave it).
bool confirmLeaving(QWidget *window, const QString &question);
bool endingWithoutQuestions();
// Whether work runs behind a progress dialog (runWithProgress, runWithSteps).
bool workUnderWay();

namespace testing {
struct ShownMessage {
    QString title;
    QString text;
    Buttons buttons;
    Icon icon;
};

// Turns the hooks on: message boxes are answered from a queue (or with the
// first button when the queue is empty) and recorded; modal dialogs are
// passed to queued handlers (or rejected); file dialogs return queued paths
// (or ""); external opens are recorded.
void install();
void reset();
// Turns the hooks off again: the real dialogs show (a test of a dialog itself).
void uninstall();
bool installed();

// Message boxes show for real (modal, taking the focus) while still
// recorded; the test closes them itself. Off again at install().
void showRealMessageBoxes(bool real);
// File dialogs show for real (modal) and return what the test chooses in
// them. Off again at install().
void showRealFileDialogs(bool real);

void queueAnswer(Answer a);
// The same, running `whileShown` while the message is "on the screen", so a
// test sees what stands behind it.
void queueAnswer(Answer a, std::function<void()> whileShown);
std::vector<ShownMessage> &messages();
QString lastMessage();

// A handler runs while the dialog is "shown": it may fill the dialog's boxes
// and press its buttons; its return value is the dialog's result unless the
// dialog was closed with done()/accept()/reject() inside.
void queueModal(std::function<int(QDialog *)> handler);
void queueFileName(const QString &path);
// Every file dialog asked for: what it showed when it opened.
struct ShownFileDialog {
    QString caption;
    QString dir;
    QString filter;
    // A save dialog's question before an existing file is chosen.
    bool asksBeforeReplacing = false;
};
std::vector<ShownFileDialog> &fileDialogs();
QList<QUrl> &openedUrls();
// Whether a recorded external open reports success (as when the desktop has
// no program for the file: false). Reset to true.
void setOpenSucceeds(bool succeeds);
} // namespace testing

} // namespace ui
