#pragma once
// The program with every window wired as main() wires it, on a fresh program
// folder, entered through the real login.
#include "app/Wiring.h"
#include "shell/InstanceLock.h"
#include "shell/MDIfrmmain.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"
#include "support/TestEnv.h"

#include <QPushButton>

namespace apptest {

class AppFixture : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        shell::WindowRegistry::instance().clear();
        app::registerAllWindows(shell::WindowRegistry::instance());
    }
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        shell::releaseInstanceLock();
        DataFixture::TearDown();
    }

    MDIfrmmain *logInAsSystem()
    {
        auto *login = new frmload;
        QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
        login->show();
        login->cmdqd->click();
        return qobject_cast<MDIfrmmain *>(shell::WindowRegistry::instance().mainWindow());
    }
};

} // namespace apptest
