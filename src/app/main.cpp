#include "admin/Register.h"
#include "masterdata/Register.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "shared/DatabaseSetup.h"
#include "shell/MDIfrmmain.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"

#include <QApplication>
#include <QFont>

// Each area registers its windows; the menu and the navigation screen open
// only what is registered.
static void registerAllWindows(shell::WindowRegistry &registry)
{
    shell::registerWindows(registry);
    admin::registerWindows(registry);
    masterdata::registerWindows(registry);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("jxc"));
    app.setApplicationVersion(QStringLiteral(JXC_VERSION));
    app.setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 10));
    try {
        dbsetup::ensureDatabases();
    } catch (const db::Error &e) {
        ui::warn(nullptr, QStringLiteral("无法创建数据文件：") + e.message());
        return 1;
    }
    registerAllWindows(shell::WindowRegistry::instance());

    auto *login = new frmload;
    QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
    login->show();
    return app.exec();
}
