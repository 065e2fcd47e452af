/*
 * Builds the controls, save step, close question and list settings that the money entry windows
 * and lists have in common. An entry window hands its posting call to storeAndClose, which runs it
 * on the data file and, on success, refills the list found by name in the window registry and
 * closes the window. That close passes through MoneyEntry::closeEvent, which looks at the save
 * button's state.
 */
#include "documents/money/MoneyWindows.h"
#include "documents/core/DataFile.h"

#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/EntryDialog.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace money
{

QLineEdit *makeBox(QWidget *parent, const char *name, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QComboBox *makeCombo(QWidget *parent, const char *name, bool editable)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    // By default an editable QComboBox adds typed text as a new item on Enter; NoInsert keeps the
    // list to the items it was filled with.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

bool storeAndClose(QDialog *window, QPushButton *save, const QString &listName, const StoreStep &store,
                   qint64 *storedId)
{
    const posting::Result result =
        posting::onDataFile([&](db::Connection &conn) { return store(conn, posting::Session::fromLogin()); });
    if (!result.ok()) {
        ui::info(window, result.message);
        return false;
    }
    // Written before the notice and the close, so the window already holds the record's id when
    // either runs.
    if (storedId)
        *storedId = result.id;
    ui::info(window, QStringLiteral("保存成功!"));
    // Must come before close(): closeEvent counts an "Add" window with an enabled save button as
    // unsaved and would ask about a document just stored.
    save->setEnabled(false);
    refillList(listName);
    window->close();
    return true;
}

void refillList(const QString &listName)
{
    // The cast gives null for a window of another type as well, and then nothing is refilled.
    if (auto *list = qobject_cast<frames::DocumentListFrame *>(shell::WindowRegistry::instance().find(listName)))
        list->refill();
}

void MoneyEntry::closeEvent(QCloseEvent *event)
{
    // The pointer is tested first because cmdbc stays null until the derived window makes its
    // buttons.
    frames::closeEntry(this, event, cmdbc && cmdbc->isEnabled() && Editbz == QLatin1String("Add"), false);
}

listframe::ListFrameConfig moneyListConfig(const char *form, const char *caption, const char *path, const char *noun,
                                           const char *searchCaption, int gridCols, bool clearsGridSetFlag)
{
    listframe::ListFrameConfig list;
    list.formName = QLatin1String(form);
    list.caption = QString::fromUtf8(caption);
    list.path = QString::fromUtf8(path);
    list.addCaption = QStringLiteral("新增%1(&A)").arg(QString::fromUtf8(noun));
    list.modifyCaption = QStringLiteral("修改%1(&E)").arg(QString::fromUtf8(noun));
    list.deleteCaption = QStringLiteral("删除%1(&D)").arg(QString::fromUtf8(noun));
    list.editRight = 34;
    list.searchCaption = QString::fromUtf8(searchCaption);
    list.gridCols = gridCols;
    // The argument is the reverse of the field: the transfer list passes true and gets
    // gridSetKeepsFlag false.
    list.gridSetKeepsFlag = !clearsGridSetFlag;
    list.bannerSlot = QStringLiteral("sfkje");
    list.bannerLink = &LoginState::AdvertLinkMoney;
    list.bannerName = QStringLiteral("Imgsfkje");
    return list;
}

} // namespace money
