// The program as a user meets it: the real login, then every window the menu
// can open with everything wired as main() wires it.
#include "admin/Backup.h"
#include "admin/frmxtgl_sjhf.h"
#include "app/Wiring.h"
#include "shared/LoginState.h"
#include "shell/InstanceLock.h"
#include "shell/MDIfrmmain.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"
#include "support/TestEnv.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class AppSmokeTest : public testenv::DataFixture {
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

TEST_F(AppSmokeTest, EveryEnabledMenuWindowOpensAfterTheRealLogin)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(loginState().SessionUser, QStringLiteral("system"));
    EXPECT_EQ(loginState().PeriodDbFile, QStringLiteral("zv_main.mdb"));
    auto &registry = shell::WindowRegistry::instance();

    int opened = 0;
    for (const shell::MenuItemDef &d : shell::menuItems()) {
        if (d.action != shell::MenuAction::Open || !d.window)
            continue;
        const QString item = QString::fromLatin1(d.name);
        const QString window = QString::fromLatin1(d.window);
        QAction *a = main->menuItem(item);
        ASSERT_NE(a, nullptr) << d.name;
        if (!a->isEnabled())
            continue;
        ui::testing::messages().clear();
        main->menuClick(item);
        EXPECT_TRUE(ui::testing::messages().empty())
            << d.name << ": " << ui::testing::lastMessage().toStdString();
        if (registry.kind(window) != shell::WindowKind::Modal) {
            EXPECT_NE(registry.find(window), nullptr) << d.name;
            registry.close(window);
        }
        ++opened;
    }
    // Before go-live: the administration, master-data and opening items.
    EXPECT_GE(opened, 8);
}

TEST_F(AppSmokeTest, MasterDataListsOpenAsOneWindowEach)
{
    MDIfrmmain *main = logInAsSystem();
    ASSERT_NE(main, nullptr);
    for (const char *item : {"jbxx_ckgl", "jbxx_qtgl_yggl", "jbxx_qtgl_yhzh", "jbxx_ckgl"})
        main->menuClick(QString::fromLatin1(item));
    QStringList names;
    for (QMdiSubWindow *sub : main->mdiArea->subWindowList())
        if (sub->widget())
            names << sub->widget()->objectName();
    EXPECT_EQ(names.count(QStringLiteral("frmjbxx_ckgl")), 1);
    EXPECT_EQ(names.count(QStringLiteral("frmjbxx_yggl")), 1);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget()->objectName(), QStringLiteral("frmjbxx_ckgl"));
}

TEST_F(AppSmokeTest, RestoreClosesTheMainWindowOnlyOnceBackInTheMainLoop)
{
    QPointer<MDIfrmmain> main = logInAsSystem();
    ASSERT_TRUE(main);
    QTemporaryDir backups;
    const QString pair = admin::backup::dataCopyName(backups.path(), QStringLiteral("20090305101010"));
    ASSERT_TRUE(admin::backup::backupTo(pair).ok());

    bool aliveWhileDialogRan = false;
    ui::testing::queueModal([&](QDialog *d) {
        auto *w = qobject_cast<frmxtgl_sjhf *>(d);
        ui::testing::queueFileName(pair);
        w->cmdpath->click();
        ui::testing::queueAnswer(ui::Answer::Yes);
        w->cmdhf->click();
        // What the dialog's own event loop would do before the user presses 退出.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveWhileDialogRan = !main.isNull() && main->isVisible();
        w->cmdtc->click();
        return int(QDialog::Rejected);
    });
    // Through the menu's own action, as a click on 数据恢复 runs it.
    main->menuItem(QStringLiteral("xtgl_sjhf"))->trigger();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
    EXPECT_TRUE(aliveWhileDialogRan);
    ASSERT_TRUE(main);
    EXPECT_TRUE(QTest::qWaitFor([&main] { return main.isNull(); }, 5000));
}

} // namespace
