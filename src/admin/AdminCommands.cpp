/*
 * Each command here follows one chain: confirm with the user, run the operation, hand its outcome
 * to finish(). The two carry-over commands put an administrator check before the question and run
 * behind the progress notice, while going live calls goLive() directly. A command that is declined
 * returns with nothing started.
 */
#include "admin/AdminCommands.h"

#include "admin/AdminUi.h"
#include "admin/Periods.h"
#include "admin/SystemSettings.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shell/WindowRegistry.h"

namespace admin
{

namespace
{
bool ask(QWidget *parent, const char *question, ui::Icon icon = ui::Icon::Question)
{
    return ui::msgBox(parent, QString::fromUtf8(question), ui::Buttons::YesNo, icon) == ui::Answer::Yes;
}

bool administratorOnly(QWidget *parent)
{
    if (loginState().isAdministrator())
        return true;
    ui::info(parent, QStringLiteral("无此功能权限！"));
    return false;
}

// Shows the outcome; after a success the next login must read what changed,
// and an operation left unfinished is finished by the next start.
void finish(QWidget *parent, const Outcome &o)
{
    showOutcome(parent, o);
    // A refused or cancelled outcome gets no further than its message, and the main window stays
    // open.
    if (endsTheProgram(o))
        shell::WindowRegistry::instance().closeMainWindow();
}
} // namespace

void runGoLive(QWidget *parent)
{
    if (!ask(parent, "系统启用后，此软件将进入正常业务操作流程，期初数据将不再允许修改，确认要启用此软件吗？",
             ui::Icon::Information))
        return;
    finish(parent, goLive());
}

void runCarryOver(QWidget *parent)
{
    // The order matters: without administrator rights the user sees only the refusal, never the
    // question.
    if (!administratorOnly(parent) || !ask(parent, "进行数据结转后，结转的数据将无法继续操作，只能查看！是否结转？"))
        return;
    finish(parent, runWithNotice(parent, QStringLiteral("数据结转"), [](WorkProgress &p) { return carryOver(&p); }));
}

void runReverseCarryOver(QWidget *parent)
{
    if (!administratorOnly(parent) ||
        !ask(parent, "进行反结转，旨在对数据结转的误操作的一种补救，恢复到结转前的状态，是否进行反结转？"))
        return;
    finish(parent,
           runWithNotice(parent, QStringLiteral("反结转"), [](WorkProgress &p) { return reverseCarryOver(&p); }));
}

} // namespace admin
