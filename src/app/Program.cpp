#include "app/Program.h"

#include "admin/Intent.h"
#include "admin/Outcome.h"
#include "app/Wiring.h"
#include "platform/core/EndSignals.h"
#include "platform/core/Memory.h"
#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DrawAhead.h"
#include "platform/xlsx/Workbook.h"
#include "shared/DatabaseSetup.h"
#include "shell/InstanceLock.h"
#include "shell/MDIfrmmain.h"
#include "shell/OverdueQuery.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace app {

namespace
{
// The end the desktop asks for (logout, shutdown, Ctrl+C): the program ends
// as 退出系统 ends it, without its question: the windows close as their Esc
// closes them (a document not yet saved is not saved), the databases close
// and the lock file goes, so another computer may start on the folder. An
// operation over the files under way, or left unfinished, stays as a kill
// would leave it, its record for the next start to finish; only the lock
// goes with the program. So ends a program asked twice.
void endAsTheDesktopAsks()
{
    static bool asked = false;
    if (asked || ui::workUnderWay() || admin::intent::pending()) {
        shell::releaseInstanceLock();
        std::_Exit(0);
    }
    asked = true;
    ui::endWithoutQuestions();
    shell::WindowRegistry &windows = shell::WindowRegistry::instance();
    if (windows.mainWindow()) {
        windows.closeMainWindow();
        return;
    }
    // The login window, or nothing yet: the program ends once it is closed.
    QCoreApplication::quit();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
}
} // namespace

frmload *start(QApplication &app)
{
    jxc::memory::keepFreedMemory();
    app.setApplicationName(QStringLiteral("jxc"));
    jxc::ending::whenAskedToEnd(&app, [](int) { endAsTheDesktopAsks(); });
    ui::setUpDesktop(app);
    // What an export killed while it wrote left in the temporary folder, and
    // an earlier build's upgrade killed there.
    xlsx::removeLeftScratch();
    dbsetup::removeLeftUpgradeFolders();
    // An operation over both database files that a crash cut short is
    // finished or rolled back before anyone logs in; only the one running
    // copy of the program may do it.
    switch (const shell::InstanceLock lock = shell::acquireInstanceLock()) {
    case shell::InstanceLock::Held:
        if (const QString recovered = admin::intent::recoverUnfinished(); !recovered.isEmpty())
            ui::info(nullptr, recovered);
        // What could not be finished now is finished by a later start, so
        // nobody may work on the files meanwhile.
        if (admin::intent::pending())
            return nullptr;
        break;
    case shell::InstanceLock::Running:
        // A second copy says so alone, in the middle of the screen, and ends:
        // no login window of its own is drawn beside the copy that runs.
        ui::info(nullptr, QStringLiteral("程序已经运行！"));
        return nullptr;
    default:
        // Nothing could be saved there, nor the lock taken, or what stands
        // in its place keeps every copy from knowing of the others.
        ui::warn(nullptr, shell::lockRefusalMessage(lock));
        return nullptr;
    }
    // A disk without room or a data file that cannot be written would let
    // the login fail for another reason, or the first save.
    if (const QString refused = shell::dataFolderRefusal(); !refused.isEmpty()) {
        ui::warn(nullptr, refused);
        return nullptr;
    }
    try {
        dbsetup::ensureDatabases();
    } catch (const db::Error &e) {
        ui::warn(nullptr, admin::failureText(QStringLiteral("创建数据文件"), e));
        return nullptr;
    }
    // The reminder's list, the longest wait of the login, is read beside
    // the making of the login window for the date it will propose.
    shell::readOverdueAheadOfLogin(frmload::proposedDate());
    registerAllWindows(shell::WindowRegistry::instance());
    // What the first login shows that does not depend on who logs in (the
    // glyphs of its texts, the navigation screen's first pictures) is drawn
    // before the login window shows, beside that reading: a login clicked
    // as soon as the window showed drew it after the click, the first
    // paint of the main window taking as long again as the reading.
    ui::drawNow(MDIfrmmain::drawAhead(false));

    // Ended by the desktop while a message of the start was up: no login
    // window follows it.
    if (ui::endingWithoutQuestions())
        return nullptr;
    auto *login = new frmload;
    QObject::connect(login, &frmload::loggedIn, &app, [&app] {
        // Closed from code (go-live, carry-over, restore, initialisation), the
        // main window leaves the screen first, so Qt never sees the last
        // window close: the program ends when the main window has gone.
        QObject::connect(MDIfrmmain::launch(), &QObject::destroyed, &app, &QCoreApplication::quit);
    });
    login->show();
    return login;
}

} // namespace app
