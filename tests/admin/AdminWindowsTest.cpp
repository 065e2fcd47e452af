#include "AdminFixture.h"
#include "admin/AdminCommands.h"
#include "admin/AdminUi.h"
#include "admin/Backup.h"
#include "admin/DatabaseFiles.h"
#include "admin/Intent.h"
#include "admin/Operators.h"
#include "admin/Periods.h"
#include "admin/Register.h"
#include "admin/WorkProgress.h"
#include "admin/frmxtgl_czygl_edit.h"
#include "admin/frmxtgl_mmxg.h"
#include "admin/frmxtgl_sjbf.h"
#include "admin/frmxtgl_sjcsh.h"
#include "admin/frmxtgl_sjhf.h"
#include "admin/frmxtgl_xtsz.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Progress.h"
#include "shared/Format.h"
#include "shared/Installation.h"
#include "shared/Tmp.h"
#include "shared/print/PaperForms.h"
#include "shell/Login.h"
#include "shell/WindowRegistry.h"
#include "support/FullDisk.h"
#include "support/OnScreen.h"
#include "support/Hang.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <unistd.h>

using namespace admin;
using ui::testing::lastMessage;

namespace
{
void activate(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
}
} // namespace

class PasswordWindow : public admintest::AdminFixture
{
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        const qint64 id = addOperator({QStringLiteral("zhang"), QStringLiteral("old"), QString(), QString()}).id;
        loginState().SessionUser = QStringLiteral("zhang");
        loginState().SessionOperatorId = qint32(id);
    }
};

TEST_F(PasswordWindow, ChangesTheOwnPassword)
{
    frmxtgl_mmxg w;
    activate(&w);
    EXPECT_EQ(w.txtyhm->text(), QStringLiteral("zhang"));
    EXPECT_FALSE(w.txtyhm->isEnabled());
    EXPECT_EQ(w.txtxmm->echoMode(), QLineEdit::Password);

    QTest::keyClicks(w.txtymm, QStringLiteral("old"));
    QTest::keyClicks(w.txtxmm, QStringLiteral("new"));
    QTest::keyClicks(w.txtxmmcf, QStringLiteral("new "));
    w.cmdxg->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请保证两次新密码一致!"));
    EXPECT_TRUE(w.txtxmm->hasFocus());

    w.txtxmmcf->setText(QStringLiteral("new"));
    w.txtymm->setText(QStringLiteral("bad"));
    w.cmdxg->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("原密码不正确！"));
    EXPECT_TRUE(w.txtymm->hasFocus());
    EXPECT_TRUE(w.isVisible());

    w.txtymm->setText(QStringLiteral(" old "));
    w.cmdxg->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("密码修改成功！"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("new"),
                                    admintest::operatorPassword(QStringLiteral("zhang"))));
}

TEST_F(PasswordWindow, ArrowKeysMoveAroundThePasswordBoxes)
{
    frmxtgl_mmxg w;
    activate(&w);
    w.txtymm->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(w.txtymm->hasFocus());
    QTest::keyClick(w.txtymm, Qt::Key_Up);
    EXPECT_TRUE(w.txtxmmcf->hasFocus());

    // Right: with the whole text selected it moves on; with the caret inside it does not.
    w.txtxmm->setText(QStringLiteral("abc"));
    w.txtxmm->setFocus();
    w.txtxmm->selectAll();
    QTest::keyClick(w.txtxmm, Qt::Key_Right);
    EXPECT_TRUE(w.txtxmmcf->hasFocus());
    w.txtxmm->setFocus();
    w.txtxmm->setCursorPosition(1);
    QTest::keyClick(w.txtxmm, Qt::Key_Right);
    EXPECT_TRUE(w.txtxmm->hasFocus());
    EXPECT_EQ(w.txtxmm->cursorPosition(), 2);
    QTest::keyClick(w.txtxmm, Qt::Key_Right); // to the end
    EXPECT_TRUE(w.txtxmm->hasFocus());
    QTest::keyClick(w.txtxmm, Qt::Key_Right); // from the end
    EXPECT_TRUE(w.txtxmmcf->hasFocus());
    // Left only from the start
    w.txtxmmcf->setText(QStringLiteral("x"));
    w.txtxmmcf->setCursorPosition(0);
    w.txtxmmcf->deselect();
    QTest::keyClick(w.txtxmmcf, Qt::Key_Left);
    EXPECT_TRUE(w.txtxmm->hasFocus());
}

class SettingsWindow : public admintest::AdminFixture
{
};

TEST_F(SettingsWindow, SavesDecimalsCompanyAndPaper)
{
    frmxtgl_xtsz w;
    activate(&w);
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);
    // All four tabs in view, and company boxes wide enough to read.
    EXPECT_FALSE(w.SSTab1->usesScrollButtons());
    EXPECT_GE(w.SSTab1->width(), w.SSTab1->tabBar()->sizeHint().width());
    EXPECT_GE(w.txtdwmc->minimumWidth(), w.txtdwmc->fontMetrics().horizontalAdvance(QString(30, QChar(0x4E2D))));
    EXPECT_EQ(w.txtsl->text(), QStringLiteral("2"));
    EXPECT_EQ(w.txtje->text(), QStringLiteral("4"));
    EXPECT_EQ(w.txtprintwidth->text(), QStringLiteral("24.1"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("禾穗自定义"));
    w.UpDownsl->upButton()->click();
    for (int i = 0; i < 6; ++i)
        w.UpDownje->downButton()->click(); // stops at 0
    EXPECT_EQ(w.txtsl->text(), QStringLiteral("3"));
    EXPECT_EQ(w.txtje->text(), QStringLiteral("0"));
    w.txtdwmc->setText(QStringLiteral("禾穗酒业 "));
    w.chksfdy->click();
    w.txtprintwidth->setText(QStringLiteral("20.5"));
    w.cmdqd->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT xsws||'/'||jews||'/'||dwmc||'/'||sfdy FROM xtglb")).toString(),
              QStringLiteral("3/0/禾穗酒业 /1"));
    EXPECT_EQ(loginState().QuantityDecimals, 3);
    EXPECT_EQ(loginState().AmountDecimals, 0);
    EXPECT_EQ(fmt::amount(12.6), QStringLiteral("13."));
    bool found = false;
    for (const auto &f : printset::PaperForms())
        if (f.name == QStringLiteral("禾穗自定义")) {
            found = true;
            EXPECT_EQ(f.width, 205000);
            EXPECT_EQ(f.height, 93000);
        }
    EXPECT_TRUE(found);

    frmxtgl_xtsz again;
    activate(&again);
    EXPECT_EQ(again.txtprintwidth->text(), QStringLiteral("20.5"));
    EXPECT_TRUE(again.chksfdy->isChecked());
}

// The decimals boxes only show what the arrows set: a key typed or a text
// pasted into them changes nothing, and the arrows' number is saved.
TEST_F(SettingsWindow, TheDecimalsBoxesTakeNoTypingOnlyTheArrows)
{
    frmxtgl_xtsz w;
    activate(&w);
    for (QLineEdit *box : {w.txtsl, w.txtje}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString before = box->text();
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("7"));
        QGuiApplication::clipboard()->setText(QStringLiteral("8"));
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), before);
    }
    QTest::mouseClick(w.UpDownsl->upButton(), Qt::LeftButton);
    EXPECT_EQ(w.txtsl->text(), QStringLiteral("3"));
    QTest::mouseClick(w.cmdqd, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT xsws||'/'||jews FROM xtglb")).toString(), QStringLiteral("3/4"));
    EXPECT_EQ(loginState().QuantityDecimals, 3);
}

// Decimals stored outside the arrows' range (written by another tool) are
// shown as the arrows hold them, so the number in view is the number saved.
TEST_F(SettingsWindow, StoredDecimalsOutsideTheRangeShowWhatIsSaved)
{
    struct Case {
        int xsws, jews;
        const char *shown;
    } cases[] = {{-3, 12, "0/10"}, {11, -1, "10/0"}, {0, 10, "0/10"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        testenv::exec(QStringLiteral("UPDATE xtglb SET xsws=%1, jews=%2").arg(c.xsws).arg(c.jews));
        frmxtgl_xtsz w;
        activate(&w);
        EXPECT_EQ(w.txtsl->text() + QLatin1Char('/') + w.txtje->text(), QString::fromUtf8(c.shown));
        QTest::mouseClick(w.cmdqd, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT xsws||'/'||jews FROM xtglb")).toString(),
                  QString::fromUtf8(c.shown));
    }
}

TEST_F(SettingsWindow, PaperSizeChecks)
{
    ASSERT_EQ(printset::AddPaperForm(24.1, 9.3, QStringLiteral("禾穗自定义")), QStringLiteral("禾穗自定义"));
    frmxtgl_xtsz w;
    activate(&w);
    const auto formsBefore = printset::PaperForms().size();
    struct Case {
        const char *width, *height, *message;
    } cases[] = {{" ", "9.3", "宽度不允许为空，请输入！"},
                 {"24.1", "", "高度不允许为空，请输入！"},
                 {"2x", "9.3", "宽度不是一个有效的数字！！"},
                 {"24.1", "9..3", "高度不是一个有效的数字！！"}};
    for (const Case &c : cases) {
        w.txtprintwidth->setText(QString::fromUtf8(c.width));
        w.txtprintheight->setText(QString::fromUtf8(c.height));
        w.cmdqd->click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_TRUE(w.isVisible());
    }
    // typing keeps to what forms a number
    w.txtprintwidth->clear();
    w.txtprintwidth->setFocus();
    QTest::keyClicks(w.txtprintwidth, QStringLiteral("1a2.5.-3"));
    EXPECT_EQ(w.txtprintwidth->text(), QStringLiteral("12.53"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT xsws FROM xtglb")).toInt(), 2);
    EXPECT_EQ(printset::PaperForms().size(), formsBefore);
    EXPECT_EQ(printset::FindPaperFormName(241000, 93000), QStringLiteral("禾穗自定义"));
}

// A size at or below zero is a number: the stored form is replaced, the
// adding refuses the size and says why, and the settings are saved all the
// same.
TEST_F(SettingsWindow, ASizeAtOrBelowZeroIsRefusedByTheAddingAfterTheFormIsDeleted)
{
    for (const char *height : {"0", "-0.5"}) {
        SCOPED_TRACE(height);
        ASSERT_EQ(printset::AddPaperForm(24.1, 9.3, QStringLiteral("禾穗自定义")), QStringLiteral("禾穗自定义"));
        frmxtgl_xtsz w;
        activate(&w);
        QTest::mouseClick(w.txtprintheight, Qt::LeftButton);
        w.txtprintheight->selectAll();
        QTest::keyClicks(w.txtprintheight, QString::fromUtf8(height));
        EXPECT_EQ(w.txtprintheight->text(), QString::fromUtf8(height));
        QTest::mouseClick(w.cmdqd, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("纸张的宽度和高度必须大于零，名称不能为空！"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(printset::FindPaperFormName(241000, 93000).isEmpty());
    }
}

class BackupWindows : public admintest::AdminFixture
{
};

TEST_F(BackupWindows, BackupThenRestoreThroughTheWindows)
{
    QTemporaryDir target;
    QSettings(installation::iniPath(), QSettings::IniFormat)
        .setValue(QStringLiteral("backup/folder"), target.filePath(QStringLiteral("sybak")));
    frmxtgl_sjbf w;
    activate(&w);
    EXPECT_EQ(w.stamp(), QStringLiteral("20090305100000"));
    EXPECT_EQ(w.Dir_bf->text(), target.filePath(QStringLiteral("sybak"))); // made when missing
    EXPECT_TRUE(QFileInfo(target.filePath(QStringLiteral("sybak"))).isDir());
    w.setFolder(target.path());
    const QString copy = QDir(target.path()).filePath(QStringLiteral("zv_main20090305100000.BAK"));
    EXPECT_EQ(w.txtpath->text(), copy);
    w.cmdqd->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("数据备份完毕！"));
    ASSERT_TRUE(QFileInfo::exists(copy + QLatin1Char('L')));
    // the same name again asks; No leaves the pair alone
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '主仓库')"));
    ui::testing::queueAnswer(ui::Answer::No);
    w.cmdqd->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("此文件夹下已经有此文件，是否覆盖？"));
    EXPECT_EQ(admintest::fileScalar(copy, QStringLiteral("SELECT count(*) FROM ckglb")).toInt(), 0);

    frmxtgl_sjhf r;
    activate(&r);
    r.cmdhf->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择备份文件！"));
    ui::testing::queueFileName(copy);
    r.cmdpath->click();
    EXPECT_EQ(r.txtpath->text(), copy);
    ui::testing::messages().clear();
    onscreen::click(r.cmdhf); // nothing asked before the live files go
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(lastMessage(), QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！"));
    EXPECT_EQ(admintest::count(QStringLiteral("ckglb")), 0);
}

// A backup onto a full disk, or a restore into a full data folder, says so in
// the user's words; SQLite's ("database or disk is full", its VACUUM INTO)
// goes to the log, and no file changes. The backup said "磁盘空间不足" of no
// disk (the data folder's may have room): the folder chosen is named, and
// what to do.
TEST_F(BackupWindows, AFullDiskIsSaidInChineseNotInSQLitesWords)
{
    QTemporaryDir target;
    const QString copy = QDir(target.path()).filePath(QStringLiteral("zv_main.BAK"));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    testenv::exec(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0001', '主仓库')"));
    const QString detail = QStringLiteral("database or disk is full");
    {
        testenv::FullDisk full(target.path());
        frmxtgl_sjbf w;
        activate(&w);
        ui::testing::queueFileName(target.path());
        QTest::mouseClick(w.cmdDir, Qt::LeftButton);
        QTest::mouseClick(w.cmdqd, Qt::LeftButton);
        EXPECT_GT(full.refused(), 0);
        EXPECT_TRUE(testenv::shortFailureLogged(lastMessage(),
                                                QStringLiteral("数据备份失败：文件夹“%1”所在的磁盘空间不足。"
                                                               "请选择其他文件夹，或清理该磁盘后重新备份。详细原因已记入日志文件")
                                                    .arg(QDir::toNativeSeparators(target.path())),
                                                detail));
        EXPECT_FALSE(lastMessage().contains(QLatin1String("VACUUM")));
    }
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("zv_main.BAK"), QStringLiteral("zv_main.BAKL")}));
    {
        testenv::FullDisk full(installation::dataFolder());
        glmk::ReleaseConnections();
        frmxtgl_sjhf r;
        activate(&r);
        ui::testing::queueFileName(copy);
        QTest::mouseClick(r.cmdpath, Qt::LeftButton);
        ui::testing::queueAnswer(ui::Answer::Yes);
        QTest::mouseClick(r.cmdhf, Qt::LeftButton);
        EXPECT_GT(full.refused(), 0);
        EXPECT_TRUE(testenv::shortFailureLogged(lastMessage(), QStringLiteral("数据恢复失败：磁盘空间不足，数据未作改动。"), detail));
        EXPECT_TRUE(r.isVisible());
    }
    glmk::ReleaseConnections();
    EXPECT_EQ(admintest::count(QStringLiteral("ckglb")), 1); // not restored
}

TEST_F(BackupWindows, InitialisationKeepsWhatIsUnticked)
{
    admintest::seedBusiness();
    frmxtgl_sjcsh w;
    activate(&w);
    EXPECT_FALSE(w.box(QStringLiteral("chkcg"))->isEnabled());
    EXPECT_TRUE(w.box(QStringLiteral("chkqcxx"))->isChecked());
    w.chkspxx->click(); // keep the goods
    ui::testing::queueAnswer(ui::Answer::No);
    w.cmdqd->click();
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 1);
    w.cmdqd->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！"));
    EXPECT_EQ(admintest::count(QStringLiteral("spxxb")), 2);
    EXPECT_EQ(admintest::count(QStringLiteral("ckglb")), 0);
    EXPECT_EQ(admintest::count(QStringLiteral("cgb")), 0);
    EXPECT_FALSE(w.cmdqd->isEnabled()); // only a new start goes on from here
    EXPECT_FALSE(w.isVisible());
}

// A cancel nobody meant must not pass unseen: every operation behind the
// notice says it was cancelled, as a finished one says it is done, and
// leaves its window open.
TEST_F(BackupWindows, ACancelledOperationSaysSoAndChangesNothing)
{
    admintest::seedBusiness();
    QTemporaryDir target;
    const QString copy = QDir(target.path()).filePath(QStringLiteral("zv_main20090305100000.BAK"));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    const QString again = QDir(target.path()).filePath(QStringLiteral("zv_main20090305110000.BAK"));
    struct Case {
        const char *name;
        std::function<QWidget *()> run; // the window left open, if any
    };
    std::unique_ptr<frmxtgl_sjbf> sjbf;
    std::unique_ptr<frmxtgl_sjhf> sjhf;
    std::unique_ptr<frmxtgl_sjcsh> sjcsh;
    const Case cases[] = {
        {"backup",
         [&]() -> QWidget * {
             sjbf = std::make_unique<frmxtgl_sjbf>();
             activate(sjbf.get());
             sjbf->txtpath->setText(again);
             sjbf->cmdqd->click();
             return sjbf.get();
         }},
        {"restore",
         [&]() -> QWidget * {
             sjhf = std::make_unique<frmxtgl_sjhf>();
             activate(sjhf.get());
             sjhf->txtpath->setText(copy);
             sjhf->cmdhf->click();
             return sjhf.get();
         }},
        {"initialisation",
         [&]() -> QWidget * {
             sjcsh = std::make_unique<frmxtgl_sjcsh>();
             activate(sjcsh.get());
             sjcsh->cmdqd->click();
             return sjcsh.get();
         }},
        {"carry-over",
         []() -> QWidget * {
             runCarryOver(nullptr);
             return nullptr;
         }},
    };
    const int documents = admintest::count(QStringLiteral("cgb"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui::testing::queueCancelProgress();
        QWidget *window = c.run();
        EXPECT_EQ(lastMessage(), QStringLiteral("已取消，数据未作改动。"));
        if (window) {
            EXPECT_TRUE(window->isVisible());
        }
        EXPECT_EQ(admintest::count(QStringLiteral("cgb")), documents);
        EXPECT_FALSE(QFileInfo::exists(again));
        EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), 1);
    }
    ASSERT_TRUE(carryOver().ok());
    loginState().SessionYear = 2010;
    ui::testing::queueCancelProgress();
    runReverseCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("已取消，数据未作改动。"));
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT bz FROM CountInfo WHERE \"year\"=2009")).toInt(), 1);
}

// The backup window opened at the folder chosen last (kept in jxc.ini), and
// the restore's file dialog there too: both open at the installation's
// backup folder every time, whatever was chosen and backed up into before.
TEST_F(BackupWindows, BackupAndRestoreOpenAtTheDefaultFolderEveryTime)
{
    QTemporaryDir target;
    const QString standard = target.filePath(QStringLiteral("sybak"));
    const QString chosen = target.filePath(QStringLiteral("U盘"));
    ASSERT_TRUE(QDir().mkpath(chosen));
    QSettings(installation::iniPath(), QSettings::IniFormat).setValue(QStringLiteral("backup/folder"), standard);
    const auto lastDialogFolder = [] {
        const auto &shown = ui::testing::fileDialogs();
        return shown.empty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(shown.back().dir));
    };
    const QByteArray iniBefore = [] {
        QFile ini(installation::iniPath());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }();
    {
        frmxtgl_sjbf w;
        activate(&w);
        EXPECT_EQ(QDir::fromNativeSeparators(w.Dir_bf->text()), standard);
        ui::testing::queueFileName(chosen);
        QTest::mouseClick(w.cmdDir, Qt::LeftButton);
        EXPECT_EQ(lastDialogFolder(), standard);
        EXPECT_EQ(QDir::fromNativeSeparators(w.Dir_bf->text()), chosen);
        QTest::mouseClick(w.cmdqd, Qt::LeftButton);
        EXPECT_EQ(lastMessage(), QStringLiteral("数据备份完毕！"));
        ASSERT_EQ(QDir(chosen).entryList(QDir::Files).size(), 2);
    }
    {
        frmxtgl_sjhf r;
        activate(&r);
        ui::testing::queueFileName(QDir(chosen).absoluteFilePath(QDir(chosen).entryList({QStringLiteral("*.BAK")}).value(0)));
        QTest::mouseClick(r.cmdpath, Qt::LeftButton);
        EXPECT_EQ(lastDialogFolder(), standard);
    }
    {
        frmxtgl_sjbf again;
        activate(&again);
        EXPECT_EQ(QDir::fromNativeSeparators(again.Dir_bf->text()), standard);
        EXPECT_EQ(again.txtpath->text(), backup::dataCopyName(standard, again.stamp()));
        QTest::mouseClick(again.cmdDir, Qt::LeftButton);
        EXPECT_EQ(lastDialogFolder(), standard);
    }
    frmxtgl_sjhf r;
    activate(&r);
    QTest::mouseClick(r.cmdpath, Qt::LeftButton);
    EXPECT_EQ(lastDialogFolder(), standard);
    // Nothing of the choices is kept for the next run.
    QFile ini(installation::iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), iniBefore);
}

// After a restore or an initialisation the main window would show data that
// is no longer there: it leaves the screen before the message asks for a
// restart, the dialog's buttons go off, and both close once the message is
// answered.
TEST_F(BackupWindows, RestoreAndInitialisationTakeTheMainWindowOffTheScreenFirst)
{
    QTemporaryDir target;
    const QString copy = QDir(target.path()).filePath(QStringLiteral("zv_main.BAK"));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    auto &registry = shell::WindowRegistry::instance();
    const struct Case {
        const char *name;
        std::function<void(QWidget *main)> run;
        const char *message;
    } cases[] = {{"restore",
                  [copy](QWidget *main) {
                      frmxtgl_sjhf r(main);
                      activate(&r);
                      ui::testing::queueFileName(copy);
                      QTest::mouseClick(r.cmdpath, Qt::LeftButton);
                      ui::testing::queueAnswer(ui::Answer::Ok, [main, &r] {
                          EXPECT_FALSE(main->isVisible());
                          EXPECT_FALSE(r.cmdhf->isEnabled());
                      });
                      QTest::mouseClick(r.cmdhf, Qt::LeftButton);
                      EXPECT_FALSE(r.isVisible()); // nothing is left to restore twice
                  },
                  "数据恢复成功,请重启本系统，以使设置生效！"},
                 {"initialisation",
                  [](QWidget *main) {
                      frmxtgl_sjcsh w(main);
                      activate(&w);
                      ui::testing::queueAnswer(ui::Answer::Yes);
                      ui::testing::queueAnswer(ui::Answer::Ok, [main, &w] {
                          EXPECT_FALSE(main->isVisible());
                          EXPECT_FALSE(w.cmdqd->isEnabled());
                      });
                      QTest::mouseClick(w.cmdqd, Qt::LeftButton);
                      EXPECT_FALSE(w.isVisible());
                  },
                  "系统初始化完成！请重启本系统，以使设置生效！"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> main = new QWidget;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        registry.setMainWindow(main, [main] { main->close(); });
        c.run(main);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        EXPECT_TRUE(QTest::qWaitFor([&main] { return main.isNull(); }, testenv::kHangMs));
        registry.setMainWindow(nullptr, nullptr);
    }
}

class MenuCommands : public admintest::AdminFixture
{
protected:
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        AdminFixture::TearDown();
    }
};

TEST_F(MenuCommands, AreRegisteredWithTheShell)
{
    auto &registry = shell::WindowRegistry::instance();
    registerWindows(registry);
    for (const char *name :
         {"frmxtgl_czygl", "frmxtgl_mmxg", "frmxtgl_xtsz", "frmxtgl_sjbf", "frmxtgl_sjhf", "frmxtgl_sjcsh"})
        EXPECT_TRUE(registry.contains(QString::fromLatin1(name))) << name;
    for (const char *name : {"xtgl_xtqy", "xtgl_nzjz", "xtgl_fjz"})
        EXPECT_TRUE(registry.hasCommand(QString::fromLatin1(name))) << name;
    EXPECT_EQ(registry.kind(QStringLiteral("frmxtgl_czygl")), shell::WindowKind::Child);
}

TEST_F(MenuCommands, GoLiveAsksFirst)
{
    ui::testing::queueAnswer(ui::Answer::No);
    runGoLive(nullptr);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 0);
    runGoLive(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("启用成功，请重新运行系统！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), 1);
}

// A data file without its settings row has no flag to set: going live ends
// after the question, with nothing changed and nothing more said.
TEST_F(MenuCommands, GoLiveWithoutASettingsRowDoesNothingAndSaysNothingMore)
{
    testenv::exec(QStringLiteral("DELETE FROM xtglb"));
    ui::testing::messages().clear();
    runGoLive(nullptr);
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("系统启用后，此软件将进入正常业务操作流程，期初数据将不再允许修改，确认要启用此软件吗？"));
    EXPECT_EQ(loginState().GoLiveFlag, 0);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM xtglb")).toInt(), 0);
}

TEST_F(MenuCommands, CarryOverAndReversalAreForTheAdministratorOnly)
{
    loginState().SessionUser = QStringLiteral("zhang");
    runCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("无此功能权限！"));
    runReverseCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("无此功能权限！"));
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT bz FROM CountInfo")).toInt(), 0);

    loginState().SessionUser = QStringLiteral("system");
    ui::testing::queueAnswer(ui::Answer::No);
    runCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("进行数据结转后，结转的数据将无法继续操作，只能查看！是否结转？"));
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT bz FROM CountInfo")).toInt(), 0);
    runCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("数据转结成功！"));
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), 2);
}

// The carry-over runs behind the progress notice, which names each step; a
// cancel leaves everything as it was, says so and keeps the main window.
TEST_F(MenuCommands, CarryOverShowsItsStepsAndCanBeCancelled)
{
    const int shownBefore = int(ui::testing::messages().size());
    ui::testing::queueCancelProgress();
    runCarryOver(nullptr);
    EXPECT_EQ(int(ui::testing::messages().size()), shownBefore + 2); // the question and the cancel
    EXPECT_EQ(lastMessage(), QStringLiteral("已取消，数据未作改动。"));
    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(installation::dataFile(QStringLiteral("bak2009.mdb"))));

    runCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("数据转结成功！"));
    EXPECT_EQ(ui::testing::progressLabels(),
              (QStringList{QStringLiteral("正在数据结转，请稍候..."), QStringLiteral("正在数据结转，请稍候...")}));
    QStringList steps;
    for (const QString &text : ui::testing::progressTexts())
        steps << text.section(QLatin1Char('\n'), 1, 1);
    steps.removeDuplicates(); // told again as its rows or megabytes go on
    EXPECT_EQ(steps, (QStringList{QStringLiteral("第 1 步，共 5 步：保存2009年的数据"),
                                  QStringLiteral("第 2 步，共 5 步：复制数据"),
                                  QStringLiteral("第 3 步，共 5 步：清除单据，生成期初余额"),
                                  QStringLiteral("第 4 步，共 5 步：压缩数据文件"),
                                  QStringLiteral("第 5 步，共 5 步：替换数据文件")}));
}

// The reversal's notice once opened with its label alone while the files
// were looked at, and grew by the step line when the first step came: it
// names its first step before it looks, also when what it finds refuses it.
TEST_F(MenuCommands, TheReversalNamesItsFirstStepBeforeItLooksAtTheFiles)
{
    runCarryOver(nullptr);
    ASSERT_EQ(lastMessage(), QStringLiteral("数据转结成功！"));
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 4, 1)), shell::LoginOutcome::LoggedIn);
    // The steps told since `from` texts had been told.
    const auto steps = [](qsizetype from) {
        QStringList out;
        for (const QString &text : ui::testing::progressTexts().mid(from))
            out << text.section(QLatin1Char('\n'), 1, 1);
        out.removeDuplicates();
        return out;
    };
    testenv::exec(QStringLiteral("INSERT INTO ckdbb (djh, autodjh) VALUES ('DB-X', 'DB-X')"));
    qsizetype from = ui::testing::progressTexts().size();
    runReverseCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("已录入数据，无法进行反结转！"));
    EXPECT_EQ(steps(from), QStringList{QStringLiteral("第 1 步，共 4 步：检查已录入的数据")});

    testenv::exec(QStringLiteral("DELETE FROM ckdbb"));
    from = ui::testing::progressTexts().size();
    runReverseCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("反结转成功！"));
    const QStringList told = steps(from);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first(), QStringLiteral("第 1 步，共 4 步：检查已录入的数据"));
    EXPECT_TRUE(told.last().startsWith(QStringLiteral("第 4 步，共 4 步："))) << told.last().toStdString();
}

// The operator boxes hold what the password change and the documents' maker
// box take: a paste one character longer is refused whole in one message,
// and one of the full length goes in without a word.
class BoxesWithALength : public admintest::AdminFixture
{
};

TEST_F(BoxesWithALength, AnOperatorBoxRefusesALongerPasteWholeInsteadOfTakingItAll)
{
    frmxtgl_czygl_edit editor;
    editor.Editbz = QStringLiteral("Add");
    const struct Case {
        QWidget *window;
        QLineEdit *box;
        int most;
        char16_t filler;
    } cases[] = {
        {&editor, editor.txtczy, 20, u'x'}, {&editor, editor.txtkl, 20, u'x'},    {&editor, editor.txtxm, 25, u'x'},
        {&editor, editor.txtbz, 250, u'x'},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        onscreen::show(c.window);
        onscreen::RealMessageBoxes real;
        const auto paste = [&](const QString &text) {
            onscreen::show(c.window); // back from the message box
            onscreen::click(c.box);
            onscreen::press(Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(text);
            onscreen::press(Qt::Key_V, Qt::ControlModifier);
            onscreen::settle();
        };
        const QString before = c.box->text();
        ui::testing::messages().clear();
        paste(QString(c.most + 1, c.filler));
        EXPECT_EQ(c.box->text(), before);
        ASSERT_EQ(ui::testing::messages().size(), 1u);
        EXPECT_EQ(lastMessage(), QStringLiteral("文字太长，没有输入：此处最多%1个字。").arg(c.most));
        ui::testing::messages().clear();
        const QString fits(c.most, c.filler);
        paste(fits);
        EXPECT_EQ(c.box->text(), fits);
        EXPECT_TRUE(ui::testing::messages().empty()) << lastMessage().toStdString();
    }
}

// An operator stored before the boxes had their lengths shows whole, not cut.
TEST_F(BoxesWithALength, AnOperatorStoredLongerThanTheBoxesIsShownWholeNotCut)
{
    const QString remark(300, u'r');
    const qint64 id = addOperator({QStringLiteral("zhao"), QString(), QString(26, u'n'), remark}).id;
    frmxtgl_czygl_edit editor;
    editor.Editbz = QStringLiteral("Edit");
    editor.czyid = id;
    onscreen::show(&editor);
    EXPECT_EQ(editor.txtxm->text(), QString(26, u'n'));
    EXPECT_EQ(editor.txtbz->text(), remark);
}

namespace
{
// Another program that knows nothing of this one's rules: a plain SQLite
// connection of its own through `file` commits `statement` and ends.
QString commitElsewhere(const QString &file, const QString &statement)
{
    QProcess p;
    p.start(QStringLiteral(JXC_OPERATION_CHILD), {installation::programFolder(), QStringLiteral("commit"), file, statement});
    if (!p.waitForFinished(testenv::kHangMs))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// What a folder holds, but the WAL files a connection makes and takes away.
QStringList filesIn(const QString &folder)
{
    QStringList out;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")))
            out << name;
    return out;
}

void hardLink(const QString &file, const QString &second)
{
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()), 0) << file.toStdString();
}

// How an operation refused for a file's second name says so: the file, that
// nothing changed, and what to do, as a save says it.
QString refusedForASecondName(const QString &what, const QString &file)
{
    return QStringLiteral("%1失败：数据文件“%2”另有其他链接（硬链接），数据未作改动。请退出本系统，删除其他链接后重新启动"
                          "本系统。详细原因已记入日志文件 %3。")
        .arg(what, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
             QDir::toNativeSeparators(glmk::LogPath()));
}
} // namespace

// A second name (a hard link) given to a data file after the login: another
// program writes through it with its journal beside that name. Restore and
// carry-over wrote the file under both names and said they were done, and
// what the other program had committed through the second name was in
// neither the live file nor the closed year's copy. Every operation that
// writes or copies the data files is refused now as a save is, whether the
// name came before the operation or while it ran, and writes nothing: no
// backup, no closed year's copy, nothing for the next start to finish.
TEST_F(BackupWindows, EveryFileOperationIsRefusedWhileADataFileHasASecondName)
{
    admintest::seedBusiness();
    testenv::exec(QStringLiteral("UPDATE xtglb SET qybz=0"));
    QTemporaryDir pairs, target;
    const QString copy = QDir(pairs.path()).filePath(QStringLiteral("zv_main.BAK"));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    const QString second = QDir(installation::programFolder()).filePath(QStringLiteral("second-name.mdb"));
    struct Case {
        const char *what;
        int linkAtStep; // a step of the work's notice; 0: as the question is answered
        std::function<void(const std::function<void()> &linkNow)> run;
    };
    const Case cases[] = {
        {"数据备份", 1,
         [&](const std::function<void()> &) {
             frmxtgl_sjbf w;
             activate(&w);
             ui::testing::queueFileName(target.path());
             QTest::mouseClick(w.cmdDir, Qt::LeftButton);
             QTest::mouseClick(w.cmdqd, Qt::LeftButton);
         }},
        {"数据恢复", 2,
         [&](const std::function<void()> &) {
             frmxtgl_sjhf r;
             activate(&r);
             ui::testing::queueFileName(copy);
             QTest::mouseClick(r.cmdpath, Qt::LeftButton);
             QTest::mouseClick(r.cmdhf, Qt::LeftButton);
             EXPECT_TRUE(r.isVisible());
         }},
        {"数据初始化", 1,
         [&](const std::function<void()> &linkNow) {
             frmxtgl_sjcsh w;
             activate(&w);
             ui::testing::queueAnswer(ui::Answer::Yes, linkNow);
             QTest::mouseClick(w.cmdqd, Qt::LeftButton);
         }},
        {"系统启用", 0,
         [&](const std::function<void()> &linkNow) {
             ui::testing::queueAnswer(ui::Answer::Yes, linkNow);
             runGoLive(nullptr);
         }},
        {"数据结转", 3,
         [&](const std::function<void()> &linkNow) {
             ui::testing::queueAnswer(ui::Answer::Yes, linkNow);
             runCarryOver(nullptr);
         }},
        {"反结转", 2,
         [&](const std::function<void()> &linkNow) {
             ui::testing::queueAnswer(ui::Answer::Yes, linkNow);
             runReverseCarryOver(nullptr);
         }},
    };
    int round = 0;
    for (const Case &c : cases) {
        const QString what = QString::fromUtf8(c.what);
        SCOPED_TRACE(c.what);
        if (what == QStringLiteral("反结转")) {
            ASSERT_TRUE(carryOver().ok());
            ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 4, 1)), shell::LoginOutcome::LoggedIn);
        }
        const int periods = admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt();
        const int flag = testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt();
        const int documents = admintest::count(QStringLiteral("cgb"));
        const QString stamp = files::pairStamp(copy);
        for (const QString &file : {files::liveDataFile(), files::liveAccountFile()}) {
            for (const bool whileRunning : {false, true}) {
                SCOPED_TRACE(QFileInfo(file).fileName().toStdString() + (whileRunning ? " while it runs" : " before"));
                const QString tag = QStringLiteral("别的程序%1").arg(++round);
                const bool data = file == files::liveDataFile();
                const QString rows = data ? QStringLiteral("SELECT count(*) FROM ckglb WHERE ckmc LIKE '%1-%'").arg(tag)
                                          : QStringLiteral("SELECT count(*) FROM czyb WHERE xm LIKE '%1-%'").arg(tag);
                bool linked = false;
                const auto linkNow = [&] {
                    if (!linked)
                        hardLink(file, second);
                    linked = true;
                };
                if (whileRunning) {
                    admin::testing::pauseInSteps([&](int step, bool) {
                        if (step == c.linkAtStep)
                            linkNow();
                    });
                } else {
                    glmk::ReleaseConnections();
                    linkNow();
                    const QString write =
                        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200) ") +
                        (data ? QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) SELECT 'L%1-' || i, '%2-' || i FROM n")
                              : QStringLiteral("INSERT INTO czyb (\"user\", xm) SELECT 'l%1-' || i, '%2-' || i FROM n"))
                            .arg(round)
                            .arg(tag);
                    ASSERT_EQ(commitElsewhere(second, write).toStdString(), "committed");
                }
                const QStringList inData = filesIn(installation::dataFolder());
                c.run(c.linkAtStep == 0 || !whileRunning ? linkNow : std::function<void()>([] {}));
                admin::testing::pauseInSteps({});
                files::finishDiscards();
                EXPECT_TRUE(linked);
                EXPECT_EQ(lastMessage().toStdString(), refusedForASecondName(what, file).toStdString());
                EXPECT_EQ(filesIn(installation::dataFolder()), inData);
                EXPECT_TRUE(filesIn(target.path()).isEmpty());
                EXPECT_EQ(filesIn(pairs.path()), (QStringList{QStringLiteral("zv_main.BAK"), QStringLiteral("zv_main.BAKL")}));
                EXPECT_FALSE(intent::pending());
                glmk::ReleaseConnections();
                // The other program's rows are in the file, through either name.
                for (const QString &name : {second, file})
                    EXPECT_EQ(admintest::fileScalar(name, rows).toInt(), whileRunning ? 0 : 200) << name.toStdString();
                ASSERT_TRUE(QFile::remove(second));
                EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), periods);
                EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT qybz FROM xtglb")).toInt(), flag);
                EXPECT_EQ(admintest::count(QStringLiteral("cgb")), documents);
                EXPECT_EQ(files::pairStamp(copy), stamp);
            }
        }
    }
}

// A second name given to a data file at the last moment before its
// replacement: after the operation last asked, up to its own file's
// replacement (for the account file, while the data file was replaced).
// The operation said it was done, and what another program then committed
// through that name went into the old bytes, under no name of the data
// folder. A name given at each step before a file changes refuses the
// operation as one given earlier does, nothing written; one given to the
// account file once the data file changed keeps the operation's record,
// which the start finishes once the name has gone.
TEST_F(BackupWindows, ASecondNameGivenAtAnyStepBeforeItsFileIsReplacedRefusesTheOperation)
{
    admintest::seedBusiness();
    QTemporaryDir pairs, target;
    const QString copy = QDir(pairs.path()).filePath(QStringLiteral("zv_main.BAK"));
    ASSERT_TRUE(backup::backupTo(copy).ok());
    const QString second = QDir(installation::programFolder()).filePath(QStringLiteral("second-name.mdb"));
    const auto logInOn = [](int month, int day) {
        ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, month, day)), shell::LoginOutcome::LoggedIn);
    };
    const struct {
        const char *what, *key;
        std::function<void()> run, undo; // undo: back to the state before a run that went through
    } operations[] = {
        {"数据备份", "backup",
         [&] {
             frmxtgl_sjbf w;
             activate(&w);
             ui::testing::queueFileName(target.path());
             QTest::mouseClick(w.cmdDir, Qt::LeftButton);
             QTest::mouseClick(w.cmdqd, Qt::LeftButton);
         },
         [&] {
             for (const QString &made : filesIn(target.path()))
                 QFile::remove(QDir(target.path()).filePath(made));
         }},
        {"数据恢复", "restore",
         [&] {
             frmxtgl_sjhf r;
             activate(&r);
             ui::testing::queueFileName(copy);
             QTest::mouseClick(r.cmdpath, Qt::LeftButton);
             QTest::mouseClick(r.cmdhf, Qt::LeftButton);
         },
         [&] { logInOn(3, 5); }},
        {"数据结转", "carryover",
         [] {
             ui::testing::queueAnswer(ui::Answer::Yes);
             runCarryOver(nullptr);
         },
         [&] {
             logInOn(4, 1);
             ASSERT_TRUE(reverseCarryOver().ok());
             logInOn(3, 5);
         }},
        {"反结转", "reverse",
         [] {
             ui::testing::queueAnswer(ui::Answer::Yes);
             runReverseCarryOver(nullptr);
         },
         [&] {
             logInOn(3, 5);
             ASSERT_TRUE(carryOver().ok());
             logInOn(4, 1);
         }},
    };
    int round = 0;
    for (const auto &op : operations) {
        const QString what = QString::fromUtf8(op.what);
        const QByteArray key(op.key);
        SCOPED_TRACE(op.what);
        if (key == "reverse") {
            ASSERT_TRUE(carryOver().ok());
            logInOn(4, 1);
        }
        // The operation's steps, from a run nobody hinders.
        QList<QByteArray> steps;
        intent::testing::atEveryStep([&](const QByteArray &step) {
            if (step.startsWith(key + '.') && !step.endsWith(".discarding-copy"))
                steps << step;
        });
        op.run();
        files::finishDiscards();
        intent::testing::atEveryStep({});
        op.undo();
        // Where a file has taken its new bytes: its own step, or for a
        // backup (which replaces none) its first file put in place.
        const auto changes = [&](const QByteArray &step, const QByteArray &of) {
            return step == key + ".moved-" + of || step == key + ".replaced-" + of || step.startsWith(key + ".renamed-");
        };
        for (const QString &file : {files::liveDataFile(), files::liveAccountFile()}) {
            const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
            bool dataChanged = false;
            for (const QByteArray &linkAt : steps) {
                if (changes(linkAt, name))
                    break;
                dataChanged = dataChanged || changes(linkAt, "zv_main.mdb");
                // Only a restore is run again over what a finished one left.
                if (dataChanged && key != "restore")
                    break;
                SCOPED_TRACE(QFileInfo(file).fileName().toStdString() + " linked at " + linkAt.toStdString());
                bool linked = false;
                intent::testing::atEveryStep([&](const QByteArray &step) {
                    if (step == linkAt && !linked)
                        linked = ::link(QFile::encodeName(file).constData(), QFile::encodeName(second).constData()) == 0;
                });
                const QStringList inData = filesIn(installation::dataFolder());
                const int periods = admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt();
                const QString stamp = files::pairStamp(copy);
                op.run();
                files::finishDiscards();
                intent::testing::atEveryStep({});
                ASSERT_TRUE(linked);
                // Another program's row through the second name, after the operation.
                const QString tag = QStringLiteral("末刻%1").arg(++round);
                const bool data = file == files::liveDataFile();
                glmk::ReleaseConnections();
                ASSERT_EQ(commitElsewhere(second,
                                          data ? QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('M%1', '%2')")
                                                     .arg(round)
                                                     .arg(tag)
                                               : QStringLiteral("INSERT INTO czyb (\"user\", xm) VALUES ('m%1', '%2')")
                                                     .arg(round)
                                                     .arg(tag))
                              .toStdString(),
                          "committed");
                const QString rows = data ? QStringLiteral("SELECT count(*) FROM ckglb WHERE ckmc='%1'").arg(tag)
                                          : QStringLiteral("SELECT count(*) FROM czyb WHERE xm='%1'").arg(tag);
                EXPECT_EQ(admintest::fileScalar(file, rows).toInt(), 1);
                ASSERT_TRUE(QFile::remove(second));
                if (!dataChanged) {
                    EXPECT_EQ(lastMessage().toStdString(), refusedForASecondName(what, file).toStdString());
                    EXPECT_EQ(filesIn(installation::dataFolder()), inData);
                    EXPECT_TRUE(filesIn(target.path()).isEmpty());
                    EXPECT_FALSE(intent::pending());
                    EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo")).toInt(), periods);
                    EXPECT_EQ(files::pairStamp(copy), stamp);
                    continue;
                }
                // The account file's second name once the data file changed:
                // the start finishes the restore once the name has gone.
                EXPECT_EQ(lastMessage().toStdString(),
                          QStringLiteral("%1失败：数据文件“%2”另有其他链接（硬链接）。请退出本系统，删除其他链接后重新启动"
                                         "本系统，启动时将完成%1。详细原因已记入日志文件 %3。")
                              .arg(what, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()),
                                   QDir::toNativeSeparators(glmk::LogPath()))
                              .toStdString());
                EXPECT_TRUE(intent::pending());
                EXPECT_EQ(intent::recoverUnfinished(), QStringLiteral("上次的%1被中断，现已完成。").arg(what));
                EXPECT_FALSE(intent::pending());
                op.undo();
            }
        }
    }
}

// A closed year's copy with a second name: the reversal put it into the live
// file, and a carry-over over the copy a reversal left put the new one under
// one of its names, the other left with the old. Both are refused, naming
// the copy, and write nothing.
TEST_F(BackupWindows, AClosedYearsCopyWithASecondNameIsNeitherPutBackNorReplaced)
{
    admintest::seedBusiness();
    ASSERT_TRUE(carryOver().ok());
    const QString closed = installation::dataFile(QStringLiteral("bak2009.mdb"));
    const QString second = QDir(installation::programFolder()).filePath(QStringLiteral("second-name.mdb"));
    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto refusedWritingNothing = [&](const char *what, void (*run)(QWidget *)) {
        SCOPED_TRACE(what);
        hardLink(closed, second);
        const QStringList inData = filesIn(installation::dataFolder());
        const QByteArray copy = bytesOf(closed);
        const int documents = admintest::count(QStringLiteral("cgb"));
        const int periods = admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo WHERE bz=1")).toInt();
        run(nullptr);
        files::finishDiscards();
        EXPECT_EQ(lastMessage().toStdString(), refusedForASecondName(QString::fromUtf8(what), closed).toStdString());
        EXPECT_EQ(filesIn(installation::dataFolder()), inData);
        EXPECT_FALSE(intent::pending());
        EXPECT_EQ(bytesOf(closed), copy);
        EXPECT_EQ(admintest::count(QStringLiteral("cgb")), documents);
        EXPECT_EQ(admintest::accountScalar(QStringLiteral("SELECT count(*) FROM CountInfo WHERE bz=1")).toInt(), periods);
        ASSERT_TRUE(QFile::remove(second));
    };
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 4, 1)), shell::LoginOutcome::LoggedIn);
    refusedWritingNothing("反结转", runReverseCarryOver);
    runReverseCarryOver(nullptr);
    ASSERT_EQ(lastMessage(), QStringLiteral("反结转成功！"));
    ASSERT_EQ(shell::logIn(QStringLiteral("system"), QString(), QDate(2009, 3, 5)), shell::LoginOutcome::LoggedIn);
    ASSERT_TRUE(QFileInfo::exists(closed));
    refusedWritingNothing("数据结转", runCarryOver);
    runCarryOver(nullptr);
    EXPECT_EQ(lastMessage(), QStringLiteral("数据转结成功！"));
}
