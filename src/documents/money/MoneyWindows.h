#pragma once
// What the entry windows and lists of the money documents without goods
// share: their control makers, the save that closes the window and refills
// its list, the question before leaving a new document unsaved, and the list
// look (money banner, rights position 34).

#include "documents/core/Posting.h"
#include "shared/listframe/ListFrame.h"

#include "platform/ui/KeptOnEscape.h"
#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

class QCloseEvent;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace money
{

// maxLength 0: no limit.
QLineEdit *makeBox(QWidget *parent, const char *name, int maxLength);
QComboBox *makeCombo(QWidget *parent, const char *name, bool editable = false);

using StoreStep = std::function<posting::Result(db::Connection &conn, const posting::Session &session)>;
// Runs the save; a refusal is shown and false returned. On success: "保存成功!",
// the save button locked, the list refilled and the window closed.
bool storeAndClose(QDialog *window, QPushButton *save, const QString &listName, const StoreStep &store,
                   qint64 *storedId);
// Refills the list window of that name when it is open.
void refillList(const QString &listName);

// How a list tells its entry window what to open: Editbz and the window's
// record id member (0 for a new document).
template <typename Entry>
std::function<void(QWidget *, bool, qint64)> prepareEntry(qint64 Entry::*idMember)
{
    return [idMember](QWidget *w, bool add, qint64 id) {
        if (auto *entry = qobject_cast<Entry *>(w)) {
            entry->Editbz = add ? QStringLiteral("Add") : QStringLiteral("Edit");
            entry->*idMember = add ? 0 : id;
        }
    };
}

// The modal entry window of a money document: its mode, its save and exit
// buttons (made by the window), and a close that asks before a new document
// is left unsaved.
class MoneyEntry : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    using ui::KeptOnEscape::KeptOnEscape;

    // Set by the caller before the window shows: "Add" or "Edit".
    QString Editbz = QStringLiteral("Add");
    QPushButton *cmdbc = nullptr, *cmdtc = nullptr;

    void cmdtc_Click() { close(); }

protected:
    void reject() override { close(); }
    void closeEvent(QCloseEvent *event) override;
};

// noun: "收支单" for the 新增/修改/删除 captions. clearsGridSetFlag: its
// 表格设置 clears the grid-settings dialog's flag before showing it, where the
// others read what the dialog's last use left.
listframe::ListFrameConfig moneyListConfig(const char *form, const char *caption, const char *path, const char *noun,
                                           const char *searchCaption, int gridCols, bool clearsGridSetFlag = false);

} // namespace money
