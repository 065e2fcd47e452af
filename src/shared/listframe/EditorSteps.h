#pragma once
// Steps every record editor takes the same way, whether it is built on
// EditorFrame or lays out its own boxes (the name and partner editors):
// the OK/exit button row, the one-time load on first show, the read-only
// lock, the captions taken from the list's layout and the checks after a
// record was read.

#include <QString>
#include <functional>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace glmk
{
class SqlResult;
}

namespace listframe
{

struct OkExitButtons {
    QPushButton *ok = nullptr;   // "cmdqd"
    QPushButton *exit = nullptr; // "cmdtc"
    QHBoxLayout *row = nullptr;  // both, right-aligned
};

// The OK and exit buttons of an editor, neither of them the default button
// (Enter moves between boxes), clicked through to the given handlers.
OkExitButtons addOkExitButtons(QDialog *dialog, const QString &okCaption, const QString &exitCaption,
                               const std::function<void()> &onOk, const std::function<void()> &onExit);

// Runs `load` on the first show only; `loaded` remembers it.
void loadOnFirstShow(bool &loaded, const std::function<void()> &load);

// A closed period's copy is read-only: the record is shown, not saved.
void lockWhenReadOnly(QPushButton *ok);

// Hands each captioned column of a list's layout (form, grid) to `apply` as
// its key and the label text (the caption with a colon), in layout order.
void forEachLayoutCaption(const QString &form, const QString &grid,
                          const std::function<void(const QString &key, const QString &label)> &apply);

// True when `r` read the record to edit. Otherwise tells why (a read error,
// or `goneNotice` when the record is missing) and disables `ok`: a record
// that cannot be loaded cannot be saved either, as saving would write boxes
// that never held it.
bool recordLoaded(QWidget *dialog, QPushButton *ok, glmk::SqlResult &r, const QString &goneNotice);

// Asks whether to add another record after an add; true for Yes.
bool continueAdding(QWidget *dialog);

} // namespace listframe
