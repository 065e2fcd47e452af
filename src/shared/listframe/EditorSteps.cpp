/*
 * Holds the shared steps of the record editors as free functions that keep no state of their own.
 * The caller owns the shown-once flag, the OK button and the query result and passes them in. Two
 * steps can disable OK and none enables it again, so their order doesn't matter.
 */
#include "shared/listframe/EditorSteps.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace listframe
{

OkExitButtons addOkExitButtons(QDialog *dialog, const QString &okCaption, const QString &exitCaption,
                               const std::function<void()> &onOk, const std::function<void()> &onExit)
{
    OkExitButtons b;
    b.ok = new QPushButton(okCaption, dialog);
    b.ok->setObjectName(QStringLiteral("cmdqd"));
    b.exit = new QPushButton(exitCaption, dialog);
    b.exit->setObjectName(QStringLiteral("cmdtc"));
    // The handlers are copied into the connections, which end with the dialog, so whatever they
    // capture must live as long as it does.
    QObject::connect(b.ok, &QPushButton::clicked, dialog, [onOk] { onOk(); });
    QObject::connect(b.exit, &QPushButton::clicked, dialog, [onExit] { onExit(); });
    // The row has no parent yet; the caller must add it to a layout.
    b.row = new QHBoxLayout;
    b.row->addStretch();
    b.row->addWidget(b.ok);
    b.row->addWidget(b.exit);
    return b;
}

void loadOnFirstShow(bool &loaded, const std::function<void()> &load)
{
    if (loaded)
        return;
    // Set before the load runs, so a show event arriving during it can't start a second one; a
    // failed load isn't retried either.
    loaded = true;
    load();
}

void lockWhenReadOnly(QPushButton *ok)
{
    if (!loginState().isWritable())
        ok->setEnabled(false);
}

void forEachLayoutCaption(const QString &form, const QString &grid,
                          const std::function<void(const QString &key, const QString &label)> &apply)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName=? AND GridName=? "
                                          "AND ColName IS NOT NULL ORDER BY id"),
                           {form, grid});
    // A failed read is silent and leaves the labels as they were.
    if (!r.ok())
        return;
    // A key stored twice is applied twice, the higher id last.
    for (r->moveFirst(); !r->eof(); r->moveNext())
        apply(r->text(QStringLiteral("ColsSign")), r->text(QStringLiteral("ColName")) + QStringLiteral("："));
}

bool recordLoaded(QWidget *dialog, QPushButton *ok, glmk::SqlResult &r, const QString &goneNotice)
{
    // Tested first, as the row may be looked at only after a successful read.
    if (!r.ok()) {
        ok->setEnabled(false);
        ui::warn(dialog, glmk::QueryFailureMessage(dialog->windowTitle(), r.error()));
        return false;
    }
    if (r->eof()) {
        ok->setEnabled(false);
        ui::info(dialog, goneNotice);
        return false;
    }
    return true;
}

bool continueAdding(QWidget *dialog)
{
    return ui::msgBox(dialog, QStringLiteral("添加成功，是否继续添加？"), ui::Buttons::YesNo, ui::Icon::Question) ==
           ui::Answer::Yes;
}

} // namespace listframe
