// The program as main() runs it, with its dialogs answered through the
// platform layer's hooks, taken by a user along one path of its windows. A
// test starts it as a process and waits for it to end by itself:
//   program_run <folder> <login date> login|seen
//   program_run <folder> <login date> golive|carryover|reverse|initialise
//   program_run <folder> <login date> restore <backup file>
//   program_run <folder> <login date> restore-then-save <backup file>
//   program_run <folder> <login date> backup <folder of the copy>
//   program_run <folder> <login date> hold <database file>
//   program_run <folder> <login date> wait
//   program_run <folder> <login date> fill-then-login <file>
//   program_run <folder> <login date> link-then-switch <second name>
//   program_run <folder> <login date> report <menu item>
//   program_run <folder> <login date> end-with main|question|document|lists
//   program_run <folder> <login date> stops
//   program_run <folder> <login date> end-in <path of a window> [<button>]
// "login" logs in as system, tells what the 系统管理 menu offers and leaves
// through 退出系统; "seen" does the same with every message box shown for real
// and closed with its button, telling where it stood ("centred" in the middle
// of its screen, or how far off) and every other window on the screen with it
// ("with: <window>"); the others log in and run their menu item, and the user
// then waits for the program to end (an operation refused, the user leaves
// by 退出系统 and "stays open" is told; a login refused, by 退出). When the program ends it writes every
// message shown, one a line ("message: <text>"), and what it said of the
// menu ("offered: <item>"); a program still running after 20 seconds writes
// the same with "still running" and is ended with exit code 2.
// "backup" chooses the folder given, backs up once and leaves the window by
// 退出 and the program by 退出系统. "restore-then-save" is "restore", and a user who finds the main window
// still open afterwards goes on working in it: a warehouse is saved into the
// data file and an operator into the account file ("saved: <file>" for each
// that went in), then 退出系统. "hold" is another program writing: it opens
// the file, begins a write (BEGIN IMMEDIATE), writes "held" and keeps the
// write open until its input ends. "wait" is a copy whose login window came
// up (its lock taken): it writes "waiting" and waits for its input to end,
// then leaves by 退出. "fill-then-login" is "login" after another program
// filled the disk meanwhile: once the login window is up (the start found
// room), <file> is written until its disk has no room left.
// "link-then-switch" logs in, gives the data file a second name (a hard
// link, "linked" told when made), then the user clicks the switch of
// 启动提醒 in its window ("switch: on" or "off" as it shows afterwards),
// leaves it by 退 出 and the program by 退出系统. "report"
// logs in, opens the report of the menu item, clicks 查询 and tells each
// amount its grid shows ("je: <text>", a row a line) and each date ("ywrq:
// <text>", where the row shows one), exports it by 导出 into report.xlsx of
// the program folder ("exported: <file>"), the locale variables a program it
// starts is given ("child: LC_ALL=C LC_TIME= LANG=C") and a day as Qt's
// file dialog writes it ("file dialog: 2009/3/5"), then leaves through
// 退出系统. "end-with" logs in and leaves the program as a user would until
// the desktop ends it (SIGTERM...; see waitForTheEnd), telling "waiting"
// once it is so. "stops" logs in, walks every window as the window walk
// does (tests/app/WindowWalk.h) with documents of every kind on file,
// telling the path of each window but the main window's lists and reports
// ("stop: <path>"), and leaves through 退出系统; "end-with lists" opens
// every one of those lists and reports together ("open: <count>").
// "end-in" walks to the one window of that path alone, types a digit into
// the box that has the focus there and, given a button of the window
// ("closebox": its close box, closed as the window manager closes it),
// clicks it with message boxes and file dialogs shown for real ("up:
// <class>" for one); both tell what the data files hold then ("stored:
// <digest>", see support/StoredRows.h), and "waiting" once all is up.
// With JXC_LOCK_FS set the data folder's file system is stood in for the
// lock: "network" a network file system, "lockless" one whose locks fail,
// "sshfs" a FUSE one that counts no file's second name, "lagging" that one
// keeping the size it first saw of each name it looked at. With
// JXC_LOCK_COMPUTER the program runs as another computer of that name on
// the folder would: the locks of this computer's copies are out of its
// kernel's sight. With JXC_LOCK_HOLD the start, having made its lock file,
// writes "holding" and waits for a byte of its input before it writes the
// file's text; with JXC_LOCK_HOLD=retiring it does so each time it is about
// to take the lock's name from a file it judged a killed copy's or to put
// back one it was not, with JXC_LOCK_HOLD=settling the first time it looks
// again at a lock it found empty or partial (on a shared folder, which it
// looks at twice a tenth of a second apart, or as long as
// JXC_LOCK_SETTLE_MS says, before it takes it over). With JXC_LOCK_GUARDED it writes "guarded" when it
// finds another start taking the lock over and waits for it; with
// JXC_LOCK_KILL_AT=<n> it is killed (SIGKILL) right before the n-th call of
// its takeover that makes, moves or removes a name; with
// JXC_LOCK_GUARD_POLLS=<n> it looks at another's takeover n times (10 ms
// apart) before it gives up, its steady clock moved on by the n-th part of
// the wait at each look. With JXC_TERM_AT=<step>
// the program is sent SIGTERM at that named point of an operation
// ("restore.applying"), whose work then goes no further.
#include "admin/Intent.h"
#include "app/Program.h"
#include "platform/core/Clock.h"
#include "platform/core/LockFile.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MessageBox.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shell/MDIfrmmain.h"
#include "shell/InstanceLock.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"
#include "shell/frmload.h"
#include "support/OnScreen.h"
#include "support/Hang.h"
#include "support/StoredRows.h"
#include "WindowWalk.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QCheckBox>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <unistd.h>
#include <utility>

namespace
{

QStringList said;

void writeWhatWasShown()
{
    for (const ui::testing::ShownMessage &m : ui::testing::messages())
        std::printf("message: %s\n", m.text.toUtf8().constData());
    for (const QString &line : said)
        std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// The user at an administration dialog: chooses `backup` (a backup file, or
// for a backup the folder of its copy), presses its button, reads the
// outcome and, finding the dialog still open with the button live, presses
// it again; then leaves with 退出 if it is still there.
int pressAsAUserWould(QDialog *d, const char *button, const QString &backup)
{
    QPointer<QDialog> dialog(d);
    const bool ofBackup = d->objectName() == QLatin1String("frmxtgl_sjbf");
    if (!backup.isEmpty()) {
        ui::testing::queueFileName(backup);
        onscreen::clickIfClickable(
            d->findChild<QPushButton *>(ofBackup ? QStringLiteral("cmdDir") : QStringLiteral("cmdpath")));
    }
    auto *go = d->findChild<QPushButton *>(QLatin1String(button));
    // A backup stays open once done: its user leaves it then.
    for (int press = 0; press < (ofBackup ? 1 : 2) && dialog && dialog->isVisible(); ++press) {
        if (!onscreen::clickIfClickable(go))
            break;
        onscreen::settle();
    }
    if (dialog && dialog->isVisible())
        onscreen::clickIfClickable(
            d->findChild<QPushButton *>(ofBackup ? QStringLiteral("cmdqx") : QStringLiteral("cmdtc")));
    return QDialog::Rejected;
}

// What a user sees of a message box that is up: where it stands on its
// screen and what else is drawn there with it.
void tellWhereItStands(QMessageBox *box)
{
    const QPoint off = box->frameGeometry().center() - box->screen()->availableGeometry().center();
    said << (off.manhattanLength() <= 2 ? QStringLiteral("centred")
                                        : QStringLiteral("off the middle by %1,%2").arg(off.x()).arg(off.y()));
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != box && w->isVisible())
            said << QStringLiteral("with: ") + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                          : w->objectName());
}

bool offered(MDIfrmmain *main, const QString &item)
{
    QAction *a = main->menuItem(item);
    return a && a->isVisible() && a->isEnabled();
}

void tellWaiting()
{
    std::printf("waiting\n");
    std::fflush(stdout);
}

// A user logged in, who leaves the program as `what` says until the
// desktop ends it: "main" the main window alone, "question" 退出系统's
// question up (a real message box), "document" a warehouse typed into its
// editor, not saved.
void waitForTheEnd(MDIfrmmain *main, const QString &what)
{
    if (what == QLatin1String("question")) {
        ui::testing::showRealMessageBoxes(true);
        QTimer::singleShot(0, main, [] {
            if (QApplication::activeModalWidget())
                tellWaiting();
        });
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    if (what == QLatin1String("lists")) {
        // Every list and report at once, as a user may leave them open.
        auto &registry = shell::WindowRegistry::instance();
        for (const shell::MenuItemDef &d : shell::menuItems())
            if (d.action == shell::MenuAction::Open && d.window &&
                registry.kind(QString::fromLatin1(d.window)) != shell::WindowKind::Modal)
                if (QAction *item = main->menuItem(QString::fromLatin1(d.name)); item && item->isEnabled())
                    item->trigger();
        for (const QString &name : registry.names())
            if (registry.kind(name) != shell::WindowKind::Modal && !registry.find(name))
                registry.open(name);
        onscreen::settle();
        int open = 0;
        for (const QString &name : registry.names())
            open += registry.find(name) && registry.find(name)->isVisible();
        said << QStringLiteral("open: %1").arg(open);
        said << QStringLiteral("stored: ") + QString::fromLatin1(testenv::storedRows(installation::programFolder()));
        tellWaiting();
        return;
    }
    if (what == QLatin1String("document")) {
        ui::testing::setModalFallback([](QDialog *d) {
            if (d->objectName() != QLatin1String("frmjbxx_ckgl_edit"))
                return int(QDialog::Rejected);
            d->findChild<QLineEdit *>(QStringLiteral("txtckbh"))->setText(QStringLiteral("CK0077"));
            d->findChild<QLineEdit *>(QStringLiteral("txtckmc"))->setText(QStringLiteral("未保存的仓库"));
            tellWaiting();
            QEventLoop typing;
            QObject::connect(d, &QDialog::finished, &typing, &QEventLoop::quit);
            typing.exec();
            return d->result();
        });
        main->menuClick(QStringLiteral("jbxx_ckgl"));
        if (QWidget *list = shell::WindowRegistry::instance().find(QStringLiteral("frmjbxx_ckgl")))
            onscreen::clickIfClickable(list->findChild<QPushButton *>(QStringLiteral("cmdxz")));
        return;
    }
    tellWaiting();
}

// The buttons the walk of "stops" and "end-in" clicks beyond the window
// walk's own: a document's 打印, which opens the print preview.
const std::vector<windowwalk::Opener> &moreOpeners()
{
    static const std::vector<windowwalk::Opener> more = {{"frames::EntryFrame", {"cmddy"}}};
    return more;
}

// A digit typed into the box of `window` that has the focus, if any takes
// typing.
void typeIntoTheFocusedBox(QWidget *window)
{
    auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!box || !window->isAncestorOf(box) || box->isReadOnly() || !box->isEnabled())
        return;
    QTest::keyClicks(box, QStringLiteral("7"));
    said << QStringLiteral("typed into: ") + box->objectName();
}

// The user has left the program at `window` (and what its `button` opens,
// if given) until the desktop ends it.
void stayUntilTheEnd(QWidget *window, const QString &button)
{
    QPointer<QWidget> left(window);
    typeIntoTheFocusedBox(window);
    said << QStringLiteral("stored: ") + QString::fromLatin1(testenv::storedRows(installation::programFolder()));
    QEventLoop stay;
    QObject::connect(window, &QObject::destroyed, &stay, &QEventLoop::quit);
    if (auto *dialog = qobject_cast<QDialog *>(window))
        QObject::connect(dialog, &QDialog::finished, &stay, &QEventLoop::quit);
    if (!button.isEmpty()) {
        // "closebox": the window's close box, as the window manager closes it.
        const bool closeBox = button == QLatin1String("closebox");
        auto *b = closeBox ? nullptr : window->findChild<QPushButton *>(button);
        if (!b && !closeBox) {
            said << QStringLiteral("no button: ") + button;
            return;
        }
        ui::testing::showRealMessageBoxes(true);
        ui::testing::showRealFileDialogs(true);
        // A window the button opens through the dialog hooks stays up.
        ui::testing::setModalFallback([](QDialog *d) {
            tellWaiting();
            QEventLoop up;
            QObject::connect(d, &QDialog::finished, &up, &QEventLoop::quit);
            up.exec();
            return d->result();
        });
        // A message box or file dialog it opens: told once it is up.
        std::function<void()> watch = [&watch] {
            QWidget *modal = QApplication::activeModalWidget();
            if (qobject_cast<QMessageBox *>(modal) || qobject_cast<QFileDialog *>(modal)) {
                said << QStringLiteral("up: ") + QString::fromLatin1(modal->metaObject()->className());
                tellWaiting();
            } else if (!ui::endingWithoutQuestions()) {
                QTimer::singleShot(0, watch);
            }
        };
        QTimer::singleShot(0, watch);
        if (closeBox)
            window->windowHandle()->close();
        else
            QTest::mouseClick(b, Qt::LeftButton);
        if (left && left->isVisible())
            stay.exec();
        return;
    }
    tellWaiting();
    stay.exec();
}

// Walks to the window of `path` and stays there (stayUntilTheEnd).
void endIn(MDIfrmmain *main, const QString &path, const QString &button)
{
    windowwalk::storeDocumentsOfEveryKind();
    bool reached = false;
    windowwalk::walkFrom(
        main,
        [&](const windowwalk::Seen &s) {
            if (reached || !s.opening || s.path != path)
                return;
            reached = true;
            stayUntilTheEnd(s.window, button);
        },
        QStringLiteral("maximized"), path, moreOpeners());
    if (!reached) {
        said << QStringLiteral("not reached: ") + path;
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
    }
}

void runPath(MDIfrmmain *main, const QString &op, const QString &backup, const QString &clicked)
{
    if (op == QLatin1String("stops")) {
        windowwalk::storeDocumentsOfEveryKind();
        QPointer<MDIfrmmain> stays(main);
        windowwalk::walkFrom(
            main,
            [](const windowwalk::Seen &s) {
                // A list or report of the main window's is one of many
                // that "end-with lists" opens together.
                if (s.opening && !qobject_cast<QMdiSubWindow *>(s.window->parentWidget()))
                    said << QStringLiteral("stop: ") + s.path;
            },
            QStringLiteral("maximized"), {}, moreOpeners());
        if (stays)
            main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    if (op == QLatin1String("end-in")) {
        endIn(main, backup, clicked);
        return;
    }
    static const std::map<QString, QString> items = {{QStringLiteral("golive"), QStringLiteral("xtgl_xtqy")},
                                                     {QStringLiteral("carryover"), QStringLiteral("xtgl_nzjz")},
                                                     {QStringLiteral("reverse"), QStringLiteral("xtgl_fjz")},
                                                     {QStringLiteral("initialise"), QStringLiteral("xtgl_sjcsh")},
                                                     {QStringLiteral("restore"), QStringLiteral("xtgl_sjhf")},
                                                     {QStringLiteral("backup"), QStringLiteral("xtgl_sjbf")}};
    if (op == QLatin1String("login")) {
        for (const auto &[name, item] : items)
            if (offered(main, item))
                said << QStringLiteral("offered: ") + item;
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    if (op == QLatin1String("report")) {
        main->menuClick(backup);
        auto *report = shell::WindowRegistry::instance().find(QStringLiteral("frm") + backup);
        if (report && onscreen::clickIfClickable(report->findChild<QPushButton *>(QStringLiteral("cmdcx"))))
            if (auto *grid = report->findChild<ui::FlexGrid *>(QStringLiteral("VSFlexGrid1"))) {
                for (int row = 1; row < grid->rows(); ++row) {
                    said << QStringLiteral("je: ") + grid->text(row, QStringLiteral("je"));
                    if (const QString day = grid->text(row, QStringLiteral("ywrq")); !day.isEmpty())
                        said << QStringLiteral("ywrq: ") + day;
                }
                const QString file = QDir(installation::programFolder()).filePath(QStringLiteral("report.xlsx"));
                ui::testing::queueFileName(file);
                ui::testing::queueAnswer(ui::Answer::No);
                if (onscreen::clickIfClickable(report->findChild<QPushButton *>(QStringLiteral("cmddc"))))
                    said << QStringLiteral("exported: ") + file;
            }
        // What a program it starts (the spreadsheet an export opens, the
        // PDF viewer) is given, and the dates of Qt's own file dialog.
        const QProcessEnvironment child = QProcessEnvironment::systemEnvironment();
        QStringList given;
        for (const char *name : {"LC_ALL", "LC_TIME", "LANG"})
            given << QLatin1String(name) + QLatin1Char('=') + child.value(QLatin1String(name));
        said << QStringLiteral("child: ") + given.join(QLatin1Char(' '));
        said << QStringLiteral("file dialog: ") + QLocale::system().toString(QDate(2009, 3, 5), QLocale::ShortFormat);
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    if (op == QLatin1String("link-then-switch")) {
        if (::link(QFile::encodeName(installation::dataFile(QStringLiteral("zv_main.mdb"))).constData(),
                   QFile::encodeName(backup).constData()) == 0)
            said << QStringLiteral("linked");
        main->menuItem(QStringLiteral("xtgl_qdtx"))->trigger();
        onscreen::settle();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmbbcx_txyysk") && w->isVisible()) {
                auto *box = w->findChild<QCheckBox *>(QStringLiteral("chkqdtx"));
                if (onscreen::clickIfClickable(box))
                    said << (box->isChecked() ? QStringLiteral("switch: on") : QStringLiteral("switch: off"));
                onscreen::clickIfClickable(w->findChild<QPushButton *>(QStringLiteral("cmdtc")));
            }
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    if (op == QLatin1String("end-with")) {
        waitForTheEnd(main, backup);
        return;
    }
    const bool thenSave = op == QLatin1String("restore-then-save");
    const auto item = items.find(thenSave ? QStringLiteral("restore") : op);
    if (item == items.end() || !offered(main, item->second)) {
        said << QStringLiteral("not offered: ") + op;
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    const char *button = item->first == QLatin1String("restore") ? "cmdhf" : "cmdqd";
    ui::testing::setModalFallback([button, backup](QDialog *d) {
        if (d->objectName() == QLatin1String("frmxtgl_sjhf") || d->objectName() == QLatin1String("frmxtgl_sjcsh") ||
            d->objectName() == QLatin1String("frmxtgl_sjbf"))
            return pressAsAUserWould(d, button, backup);
        return int(QDialog::Rejected);
    });
    QPointer<MDIfrmmain> stays(main);
    main->menuItem(item->second)->trigger();
    if (!thenSave && stays && stays->isVisible()) {
        // Refused (or a backup, which ends nothing): the user leaves by 退出系统.
        if (op != QLatin1String("backup"))
            said << QStringLiteral("stays open");
        main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
        return;
    }
    if (!thenSave || !stays)
        return;
    // The window is still there to work in.
    const std::pair<QString, QString> saves[] = {
        {QStringLiteral("zv_main.mdb"), QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0099', '后来的仓库')")},
        {QStringLiteral("Account.mdb"), QStringLiteral("INSERT INTO czyb (\"user\", xm) VALUES ('later', '后来的操作员')")}};
    for (const auto &[file, sql] : saves) {
        try {
            auto conn = file == QLatin1String("Account.mdb") ? glmk::OpenAccount() : glmk::OpenData();
            conn->exec(sql);
            said << QStringLiteral("saved: ") + file;
        } catch (const db::Error &) {
        }
    }
    main->menuItem(QStringLiteral("xtgl_tcxt"))->trigger();
}

// Another program filling the disk of `file` to its last byte.
void fillTheDisk(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size() && f.flush()) {
    }
    for (const QByteArray byte(1, 'x'); f.write(byte) == 1 && f.flush();) {
    }
}

// Another program in the middle of a write to `file`, until its input ends.
int holdAWrite(const QString &file)
{
    auto conn = db::Connection::open(file);
    conn->execScript(QStringLiteral("BEGIN IMMEDIATE"));
    std::printf("held\n");
    std::fflush(stdout);
    while (std::fgetc(stdin) != EOF) {
    }
    conn->execScript(QStringLiteral("ROLLBACK"));
    return 0;
}

// The data folder's file system and computer as JXC_LOCK_FS,
// JXC_LOCK_COMPUTER and JXC_LOCK_HOLD stand them in (see the top).
void standInTheLocksFileSystem()
{
    jxc::lockfile::testing::FileSystem fs;
    if (const QByteArray kind = qgetenv("JXC_LOCK_FS"); kind == "network") {
        fs.type = [](int) { return long(0x6969); }; // NFS
    } else if (kind == "sshfs") { // FUSE, counting every file's names as one
        fs.type = [](int) { return long(0x65735546); };
        fs.links = [](int) { return 1L; };
    } else if (kind == "lagging") {
        // sshfs whose view of a name lags: a file found under a name it
        // looked at before shows no more than the size it saw then.
        fs.type = [](int) { return long(0x65735546); };
        fs.links = [](int) { return 1L; };
        fs.viewed = [](const QByteArray &name, qint64 size) {
            static std::map<QByteArray, qint64> seen;
            return seen.emplace(name, size).first->second;
        };
    } else if (kind == "lockless") {
        fs.lock = [](int, int) {
            errno = ENOLCK;
            return -1;
        };
    }
    fs.computer = qEnvironmentVariable("JXC_LOCK_COMPUTER");
    // Another computer's kernel: the locks of this one's copies are out of
    // its sight.
    if (!fs.computer.isEmpty())
        fs.lock = [](int, int) { return 0; };
    const auto hold = [] {
        std::printf("holding\n");
        std::fflush(stdout);
        char c;
        while (::read(0, &c, 1) < 0 && errno == EINTR) {
        }
    };
    if (qgetenv("JXC_LOCK_HOLD") == "retiring")
        fs.retiring = hold;
    else if (qgetenv("JXC_LOCK_HOLD") == "settling")
        fs.settling = [hold] {
            static bool held = false;
            if (!std::exchange(held, true))
                hold();
        };
    else if (qEnvironmentVariableIsSet("JXC_LOCK_HOLD"))
        fs.made = hold;
    if (qEnvironmentVariableIsSet("JXC_LOCK_GUARDED"))
        fs.guarded = [] {
            std::printf("guarded\n");
            std::fflush(stdout);
        };
    // The wait for another's takeover as long as JXC_LOCK_GUARD_POLLS looks:
    // the steady clock stands still but for each look, which moves it on
    // by that share of the wait (none for more looks than milliseconds).
    if (const int looks = qEnvironmentVariableIntValue("JXC_LOCK_GUARD_POLLS"); looks > 0) {
        jxc::clock::setSteadyMs(0);
        fs.polled = [step = jxc::lockfile::kGuardWaitMs / looks] {
            jxc::clock::setSteadyMs(jxc::clock::steadyMs() + step);
        };
    }
    // An empty or partial lock is looked at twice, a tenth of a second
    // apart, unless JXC_LOCK_SETTLE_MS says how long it must stay so.
    fs.settleMs = qEnvironmentVariableIsSet("JXC_LOCK_SETTLE_MS") ? qEnvironmentVariableIntValue("JXC_LOCK_SETTLE_MS") : 0;
    if (const int killAt = qEnvironmentVariableIntValue("JXC_LOCK_KILL_AT"); killAt > 0)
        fs.counted = [killAt] {
            static int calls = 0;
            if (++calls == killAt)
                std::raise(SIGKILL);
        };
    jxc::lockfile::testing::setFileSystem(std::move(fs));
}

} // namespace

int main(int argc, char **argv)
{
    ui::useChineseSystemLocale();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 3;
    if (args[3] == QLatin1String("hold"))
        return args.size() < 5 ? 3 : holdAWrite(args[4]);
    installation::setProgramFolder(args[1]);
    jxc::clock::setNow(QDateTime(QDate::fromString(args[2], Qt::ISODate), QTime(10, 0)));
    const bool fillFirst = args[3] == QLatin1String("fill-then-login");
    const QString op = args[3] == QLatin1String("seen") || fillFirst ? QStringLiteral("login") : args[3];
    const QString backup = args.value(4);
    const QString button = args.value(5);
    ui::testing::install();
    standInTheLocksFileSystem();
    // The desktop's end asked at a named point of an operation: the work
    // goes no further, the program ends by it.
    if (const QByteArray at = qgetenv("JXC_TERM_AT"); !at.isEmpty())
        admin::intent::testing::atEveryStep([at](const QByteArray &step) {
            if (step != at)
                return;
            ::kill(::getpid(), SIGTERM);
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                for (;;)
                    ::pause();
        });
    std::optional<onscreen::RealMessageBoxes> shownForReal;
    if (args[3] == QLatin1String("seen"))
        shownForReal.emplace(tellWhereItStands);

    QPointer<frmload> login = app::start(app);
    jxc::clock::setSteadyMs(-1); // the lock taken or refused: the clock runs again
    if (!login) {
        writeWhatWasShown();
        return 4;
    }
    // The login window is on the screen and has taken the instance lock (or
    // said that the program runs already and closed).
    QTimer::singleShot(0, &app, [login, op, backup, button, fillFirst, &app] {
        if (!login || !login->isVisible())
            return;
        if (fillFirst)
            fillTheDisk(backup);
        if (op == QLatin1String("stops") || op == QLatin1String("end-in"))
            windowwalk::fillBeforeTheLogin();
        if (op == QLatin1String("wait")) {
            std::printf("waiting\n");
            std::fflush(stdout);
            auto *input = new QSocketNotifier(0, QSocketNotifier::Read, &app);
            QObject::connect(input, &QSocketNotifier::activated, &app, [login, input] {
                char c;
                if (::read(0, &c, 1) > 0)
                    return;
                input->setEnabled(false);
                if (login)
                    onscreen::clickIfClickable(login->cmdtc);
            });
            return;
        }
        if (!onscreen::clickIfClickable(login->cmdqd))
            return;
        if (auto *main = qobject_cast<MDIfrmmain *>(shell::WindowRegistry::instance().mainWindow()))
            runPath(main, op, backup, button);
        else if (login && login->isVisible())
            onscreen::clickIfClickable(login->cmdtc); // refused: the user leaves by 退出
    });
    // Only a hang runs this long; the test waits longer for the program.
    QTimer::singleShot(testenv::kHangMs * 3 / 4, &app, [] {
        said << QStringLiteral("still running");
        writeWhatWasShown();
        std::_Exit(2);
    });
    const int code = app.exec();
    writeWhatWasShown();
    return code;
}
