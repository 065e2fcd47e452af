#pragma once
// Small pieces the administration windows share: buttons and boxes made
// with their control names, the message an Outcome asks for, arrow-key rings
// between boxes and the up-down spinner of the settings window.

#include "admin/Outcome.h"
#include "admin/WorkProgress.h"

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

class QLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace admin
{

// The frame of the administration dialogs: loads itself when first shown
// and stands its contents above a row of buttons at the right.
class AdminDialog : public QDialog
{
    Q_OBJECT
public:
    AdminDialog(QWidget *parent, const char *name, const QString &caption);
    // Reads what the dialog shows; runs once, when it is first shown.
    virtual void Form_Load() {}

protected:
    // `content` above the buttons; `note` (optional) left of the buttons.
    void arrange(QWidget *content, const QList<QPushButton *> &buttons, QWidget *note = nullptr);
    void arrange(QLayout *content, const QList<QPushButton *> &buttons, QWidget *note = nullptr);
    void showEvent(QShowEvent *event) override;

private:
    bool loaded_ = false;
};

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption);
// A text box with the common typing behaviour (cyan, select all, Enter as Tab).
QLineEdit *makeBox(QWidget *parent, const char *name, int maxLength = 0, bool password = false);

// Runs long work (`what`: "数据结转") off the window's thread behind the
// progress notice, which shows its steps and rows and offers 取消 until the
// work says it can no longer stop; the windows stay painted meanwhile. The
// work's outcome, or Outcome::cancelled().
Outcome runWithNotice(QWidget *parent, const QString &what, const std::function<Outcome(WorkProgress &)> &work);

// Shows what the outcome says ("系统提示", information icon); nothing when it
// carries no text.
void showOutcome(QWidget *parent, const Outcome &outcome);
// The end of an operation after which only a new start shows the data:
// on success the main window leaves the screen and the dialog's buttons go
// off before the message, and the dialog closes after it, so nothing is left
// to run twice and the program ends. A failure is shown and the dialog stays,
// unless it left its operation unfinished (intent::pending()): then the
// program ends as after a success, and the next start finishes it before
// anyone works on the files.
void endForRestart(QDialog *dialog, const Outcome &outcome);

// True when the program must end after `outcome`: the operation is done and
// the next login must read what changed, or it is left for the next start
// to finish.
bool endsTheProgram(const Outcome &outcome);

// Up and Down move around the ring of boxes; with edgeMoves, Left moves back
// from the start of the text (nothing selected) and Right on from the end of
// its trimmed text, or when exactly that text is selected from the start. A
// disabled target leaves the focus where it is.
class ArrowRing : public QObject
{
    Q_OBJECT
public:
    static ArrowRing *attach(const QList<QLineEdit *> &ring, bool edgeMoves);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ArrowRing(const QList<QLineEdit *> &ring, bool edgeMoves, QObject *owner);
    bool move(QLineEdit *from, int step);
    QList<QLineEdit *> ring_;
    bool edgeMoves_;
};

// The up-down spinner beside a read-only box: two small arrow buttons over
// a whole number between a minimum and a maximum.
class UpDown : public QWidget
{
    Q_OBJECT
public:
    UpDown(QWidget *parent, int minimum, int maximum);
    int value() const { return value_; }
    void setValue(int value);
    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

signals:
    void valueChanged(int value);

private:
    int min_, max_, value_;
    QToolButton *up_, *down_;
};

} // namespace admin
