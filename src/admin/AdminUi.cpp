/*
 * Gives the administration windows their shared frame, controls and way of ending an operation.
 * Long work passes through runWithNotice(), which turns its result or a std::exception into one
 * Outcome. endsTheProgram() judges an outcome, and endForRestart() acts on that verdict for a
 * dialog. ArrowRing and UpDown stand apart from this, reacting to key presses and clicks.
 */
#include "admin/AdminUi.h"

#include "admin/Intent.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "shared/Glmk.h"
#include "shared/input/InputHelpers.h"
#include "shell/WindowRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace admin
{

AdminDialog::AdminDialog(QWidget *parent, const char *name, const QString &caption) : QDialog(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
}

// Call it once per dialog: the outer layout is installed on the dialog itself, and Qt does not
// replace a layout already there.
void AdminDialog::arrange(QLayout *content, const QList<QPushButton *> &buttons, QWidget *note)
{
    auto *row = new QHBoxLayout;
    if (note)
        row->addWidget(note);
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(content);
    layout->addLayout(row);
}

void AdminDialog::arrange(QWidget *content, const QList<QPushButton *> &buttons, QWidget *note)
{
    auto *box = new QVBoxLayout;
    box->addWidget(content);
    arrange(box, buttons, note);
}

void AdminDialog::showEvent(QShowEvent *event)
{
    if (!loaded_) {
        // Set before loading, so a show event arriving while Form_Load() runs cannot start it
        // again. Loading waits for this event because a call from the constructor would not reach
        // a derived class's override.
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *makeBox(QWidget *parent, const char *name, int maxLength, bool password)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    if (password)
        box->setEchoMode(QLineEdit::Password);
    glmk::InputBehaviour::attach(box);
    return box;
}

Outcome runWithNotice(QWidget *parent, const QString &what, const std::function<Outcome(WorkProgress &)> &work)
{
    Outcome out = Outcome::cancelled();
    // The work may replace a live file, whose bytes are written over at
    // once only while no connection has it open: this thread's kept ones go
    // (they open again when next asked for).
    glmk::ReleaseConnections();
    // The lambda refers to locals of this call, so it relies on runWithSteps() returning only
    // after the work has ended.
    ui::runWithSteps(parent, QStringLiteral("正在%1，请稍候...").arg(what), [&](const ui::ProgressReport &report) {
        WorkProgress progress(what, {report.tell, report.keepGoing, report.noCancel, report.expect});
        try {
            out = work(progress);
        } catch (const std::exception &e) {
            // A statement the 取消 interrupted fails as well: that is the cancel.
            out = progress.cancelled() ? Outcome::cancelled()
                                       : Outcome::failed(failureText(what, QStringLiteral("程序出错，未能完成"), QString::fromLocal8Bit(e.what())));
        }
    });
    return out;
}

void showOutcome(QWidget *parent, const Outcome &outcome)
{
    if (!outcome.message.isEmpty())
        ui::info(parent, outcome.message);
}

bool endsTheProgram(const Outcome &outcome)
{
    // A failure with nothing pending gives false, and so does a refusal or a cancel, whatever
    // intent::pending() says.
    return outcome.ok() || (outcome.kind == Outcome::Failed && intent::pending());
}

void endForRestart(QDialog *dialog, const Outcome &outcome)
{
    const bool ends = endsTheProgram(outcome);
    if (ends) {
        shell::WindowRegistry::instance().closeMainWindow();
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            b->setEnabled(false);
    }
    showOutcome(dialog, outcome);
    if (ends)
        dialog->accept();
}

ArrowRing::ArrowRing(const QList<QLineEdit *> &ring, bool edgeMoves, QObject *owner)
    : QObject(owner), ring_(ring), edgeMoves_(edgeMoves)
{
    for (QLineEdit *box : ring_)
        box->installEventFilter(this);
}

ArrowRing *ArrowRing::attach(const QList<QLineEdit *> &ring, bool edgeMoves)
{
    // The first box owns the filter, so callers need not delete it; an empty ring has no such box
    // and gets null.
    return ring.isEmpty() ? nullptr : new ArrowRing(ring, edgeMoves, ring.first());
}

bool ArrowRing::move(QLineEdit *from, int step)
{
    const int at = int(ring_.indexOf(from));
    // Adding the size keeps the sum from going negative, since % keeps the sign in C++. With three
    // boxes, Up from 0 gives (0 - 1 + 3) % 3 = 2, and Down from 2 gives (2 + 1 + 3) % 3 = 0.
    // `from` must be in the ring, which eventFilter() checks.
    QLineEdit *to = ring_.at((at + step + int(ring_.size())) % int(ring_.size()));
    if (to->isEnabled())
        to->setFocus(Qt::OtherFocusReason);
    // True even when the target is disabled: the key is used up and does not reach the box.
    return true;
}

bool ArrowRing::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || event->type() != QEvent::KeyPress || !ring_.contains(box))
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const int trimmedLength = int(box->text().trimmed().size());
    switch (key) {
    case Qt::Key_Up:
        return move(box, -1);
    case Qt::Key_Down:
        return move(box, 1);
    case Qt::Key_Left:
        if (edgeMoves_ && box->cursorPosition() == 0 && !box->hasSelectedText())
            return move(box, -1);
        return false;
    case Qt::Key_Right:
        // With "ab" in the box, Right moves on from cursor position 2 or with both letters
        // selected. In an empty box length and position are both 0, so Left and Right each leave
        // it.
        if (edgeMoves_ &&
            ((!box->hasSelectedText() && box->cursorPosition() == trimmedLength) ||
             (box->hasSelectedText() && box->selectionStart() == 0 && box->selectedText().size() == trimmedLength)))
            return move(box, 1);
        return false;
    default:
        return false;
    }
}

UpDown::UpDown(QWidget *parent, int minimum, int maximum)
    : QWidget(parent), min_(minimum), max_(maximum), value_(minimum)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {up_, down_}) {
        b->setFixedSize(18, 11);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });
    connect(down_, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
}

void UpDown::setValue(int value)
{
    // At the maximum, a click on the up arrow is bounded back to the current value, so nothing is
    // emitted.
    const int v = qBound(min_, value, max_);
    if (v == value_)
        return;
    // Stored before the signal, so a slot that calls value() reads the new number.
    value_ = v;
    emit valueChanged(v);
}

} // namespace admin
