// The restore (数据恢复) of a backup pair, what the user waits for after
// 恢复: the checks of the chosen files and the restore itself, beside the
// bare side, a copy of the same two files onto the live files' names with
// fsync (plain POSIX calls, no code of the program):
//   bench_restore [--runs N] FOLDER...
// (FOLDER made by `jxc-gen --out FOLDER`). For each folder a backup pair is
// made once through the program's backup; then N processes (5 by default),
// each on a fresh copy of the folder, logged in as the program logs in and
// with its main window open (its own data connection too, as after a
// document was numbered), time the restore as the user waits for it, from
// the click on 恢复 in the window the menu's 数据恢复 opens until the click
// returns, and the bare copy (one after the other, alternating which goes
// first), count the read and write calls the restore made and the live
// files it wrote over directly, and check that the live files then hold the
// backup's rows. The time of each step comes from a second restore, on a
// fresh copy, without the window. Each process then
// restores again on fresh copies and cancels within each step a 取消 stops
// (the reading of each copy; half-way, or 25 ms in when that is sooner, or
// as it begins when it is shorter than 0.1 s): the time until the restore
// has returned is held to kMaxCancelSeconds, and the live files must be
// byte for byte as they were. Prints per folder the medians and the ratio of the
// restore to the bare copy, held to kMaxRatio; the exit code is 1 when a
// target is missed.
#include "admin/Backup.h"
#include "AdminBench.h"
#include "admin/DatabaseFiles.h"
#include "admin/WorkProgress.h"
#include "admin/frmxtgl_sjhf.h"
#include "app/Wiring.h"
#include "platform/ui/Dialogs.h"
#include "shell/MDIfrmmain.h"
#include "shell/WindowRegistry.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "shared/Installation.h"
#include "shell/Login.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

using adminbench::copyFolder;
using adminbench::median;
using adminbench::secondsOf;

constexpr double kMaxRatio = 3.0;
constexpr double kMaxCancelSeconds = 0.5;
// The steps a 取消 stops: reading the data copy and the account copy.
constexpr int kCancelledSteps = 2;

// The read and write calls this process has made so far.
std::pair<qint64, qint64> ioCalls()
{
    QFile f(QStringLiteral("/proc/self/io"));
    qint64 reads = 0, writes = 0;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("syscr:"))
                reads = line.mid(6).trimmed().toLongLong();
            else if (line.startsWith("syscw:"))
                writes = line.mid(6).trimmed().toLongLong();
        }
    return {reads, writes};
}

// The rows of each table of a database, the backup's own mark left out.
QStringList rowCounts(const QString &path)
{
    auto conn = db::Connection::open(path, db::OpenMode::ReadOnly);
    QStringList tables, out;
    {
        db::Statement st(*conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                                               "'sqlite_%' AND name<>'jxc_backup_pair' ORDER BY name"));
        while (st.step())
            tables << st.column(0).toString();
    }
    for (const QString &t : tables)
        out << t + QLatin1Char('=') +
                   conn->scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toString();
    return out;
}

QByteArray digestOf(const QString &path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha1);
    if (f.open(QIODevice::ReadOnly))
        h.addData(&f);
    return h.result().toHex();
}

// The live files' bytes, as a digest.
QByteArray liveState()
{
    return digestOf(admin::files::liveDataFile()) + '/' + digestOf(admin::files::liveAccountFile());
}

// One restore on a copy of `folder` from the pair `dataCopy`, its bare side,
// then one cancelled half-way through each step it can cancel; prints its
// figures as words "name=value" on one line.
int child(const QString &folder, const QString &dataCopy, bool bareFirst)
{
    QTemporaryDir run, bare;
    if (!run.isValid() || !bare.isValid() || !copyFolder(folder, run.path()))
        return 2;
    const QDate date = QDate::currentDate();
    jxc::clock::setNow(QDateTime(date, QTime(18, 0)));
    installation::setProgramFolder(run.path());
    if (shell::logIn(QStringLiteral("system"), QString(), date) != shell::LoginOutcome::LoggedIn)
        return 3;
    const QString accountCopy = admin::backup::accountCopyName(dataCopy);
    auto bareSide = [&] {
        QElapsedTimer t;
        t.start();
        if (!adminbench::plainCopy(dataCopy, bare.filePath(QStringLiteral("zv_main.mdb")), true) ||
            !adminbench::plainCopy(accountCopy, bare.filePath(QStringLiteral("Account.mdb")), true))
            return -1.0;
        return secondsOf(t);
    };
    double bareSeconds = bareFirst ? bareSide() : 0;
    // The main window as the login opens it, the restore window from its
    // menu; the message the restore ends with is answered at once.
    ui::testing::install();
    shell::WindowRegistry::instance().clear();
    app::registerAllWindows(shell::WindowRegistry::instance());
    MDIfrmmain *main = MDIfrmmain::launch();
    main->SwTimeDJH(QStringLiteral("cgb"), date);
    QCoreApplication::processEvents();
    double seconds = -1;
    const int directBefore = admin::files::writtenOver();
    std::pair<qint64, qint64> before, after;
    ui::testing::queueModal([&](QDialog *d) {
        auto *w = qobject_cast<frmxtgl_sjhf *>(d);
        if (!w)
            return int(QDialog::Rejected);
        w->txtpath->setText(dataCopy);
        QElapsedTimer t;
        before = ioCalls();
        t.start();
        w->cmdhf->click();
        seconds = secondsOf(t);
        after = ioCalls();
        return int(QDialog::Accepted);
    });
    main->menuItem(QStringLiteral("xtgl_sjhf"))->trigger();
    const int direct = admin::files::writtenOver() - directBefore;
    const QString said = ui::testing::lastMessage();
    // The main window closes behind the restore, as the program's does.
    for (int i = 0; i < 20 && shell::WindowRegistry::instance().mainWindow(); ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!bareFirst)
        bareSeconds = bareSide();
    if (seconds < 0 || said != QStringLiteral("数据恢复成功,请重启本系统，以使设置生效！")) {
        std::fprintf(stderr, "%s\n", qPrintable(said));
        return 4;
    }
    if (bareSeconds < 0)
        return 5;
    if (rowCounts(admin::files::liveDataFile()) != rowCounts(dataCopy) ||
        rowCounts(admin::files::liveAccountFile()) != rowCounts(accountCopy)) {
        std::fprintf(stderr, "the restored files do not hold the backup's rows\n");
        return 6;
    }
    // The checks' and each step's time, and (for 取消 within each step it
    // stops, on a fresh copy each time) the step's length, from a run
    // that is not cancelled.
    std::vector<qint64> stepNs;
    QString steps;
    {
        QTemporaryDir again;
        if (!again.isValid() || !copyFolder(folder, again.path()))
            return 2;
        installation::setProgramFolder(again.path());
        admin::WorkProgress timed(QStringLiteral("数据恢复"));
        admin::backup::RestorePlan p;
        QElapsedTimer t;
        t.start();
        if (!admin::backup::checkRestore(dataCopy, &p).ok())
            return 4;
        steps = QString::number(t.elapsed());
        if (!admin::backup::restore(p, &timed).ok())
            return 4;
        for (const auto &s : timed.stepTimes()) {
            stepNs.push_back(s.ms * 1000000);
            steps += QStringLiteral(",%1").arg(s.ms);
        }
    }
    std::printf("steps=%s seconds=%.4f bare=%.4f bytes=%lld reads=%lld writes=%lld direct=%d", qPrintable(steps),
                seconds, bareSeconds,
                static_cast<long long>(QFileInfo(dataCopy).size() + QFileInfo(accountCopy).size()),
                static_cast<long long>(after.first - before.first),
                static_cast<long long>(after.second - before.second), direct);
    for (int at = 1; at <= kCancelledSteps && at <= int(stepNs.size()); ++at) {
        QTemporaryDir again;
        if (!again.isValid() || !copyFolder(folder, again.path()))
            return 2;
        installation::setProgramFolder(again.path());
        if (shell::logIn(QStringLiteral("system"), QString(), date) != shell::LoginOutcome::LoggedIn)
            return 3;
        const QByteArray untouched = liveState();
        const QString mark = QStringLiteral("第 %1 步").arg(at);
        // Half-way through the step as an uncancelled run took it, but no
        // later than 25 ms in: a run that goes faster must still be in the
        // step. A step too short for that (the account file's few pages) is
        // stopped as it begins.
        const qint64 stepLength = stepNs[size_t(at - 1)];
        const qint64 halfNs = stepLength >= 100000000 ? std::min<qint64>(stepLength / 2, 25000000) : 0;
        const double latency =
            adminbench::cancelledIn(QStringLiteral("数据恢复"), mark, halfNs, [&](admin::WorkProgress *cancelled) {
                admin::backup::RestorePlan p;
                admin::Outcome o2 = admin::backup::checkRestore(dataCopy, &p);
                if (o2.ok())
                    o2 = admin::backup::restore(p, cancelled);
                return o2;
            });
        admin::files::finishDiscards();
        std::printf(" c%d=%.4f u%d=%d", at, latency, at, liveState() == untouched ? 1 : 0);
    }
    std::printf("\n");
    return 0;
}

struct Figure {
    qint64 bytes = 0;
    std::vector<double> seconds, bare, reads, writes;
    // The live files the restore wrote over directly (of two).
    std::vector<double> direct;
    // The checks of the chosen files, then each step of the restore (ms).
    std::vector<std::vector<double>> parts;
    double slowestCancel = 0;
    bool cancelsHonoured = true, untouched = true;
};

bool take(Figure &f, const QString &line)
{
    int cancels = 0;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        const QString value = word.section(QLatin1Char('='), 1);
        if (key == QLatin1String("steps")) {
            const QStringList ms = value.split(QLatin1Char(','));
            f.parts.resize(std::max(f.parts.size(), size_t(ms.size())));
            for (int i = 0; i < ms.size(); ++i)
                f.parts[size_t(i)].push_back(ms[i].toDouble());
        } else if (key == QLatin1String("seconds"))
            f.seconds.push_back(value.toDouble());
        else if (key == QLatin1String("bare"))
            f.bare.push_back(value.toDouble());
        else if (key == QLatin1String("bytes"))
            f.bytes = value.toLongLong();
        else if (key == QLatin1String("reads"))
            f.reads.push_back(value.toDouble());
        else if (key == QLatin1String("writes"))
            f.writes.push_back(value.toDouble());
        else if (key == QLatin1String("direct"))
            f.direct.push_back(value.toDouble());
        else if (key.startsWith(QLatin1Char('c'))) {
            const double latency = value.toDouble();
            f.cancelsHonoured = f.cancelsHonoured && latency >= 0;
            f.slowestCancel = std::max(f.slowestCancel, latency);
            ++cancels;
        } else if (key.startsWith(QLatin1Char('u'))) {
            f.untouched = f.untouched && value.toInt() == 1;
        }
    }
    f.cancelsHonoured = f.cancelsHonoured && cancels == kCancelledSteps;
    return !f.seconds.empty() && !f.bare.empty() && !f.direct.empty();
}

} // namespace

int main(int argc, char **argv)
{
    // The children open the program's windows, off the screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args[0] == QLatin1String("--child"))
        return child(args[1], args[2], args[3] == QLatin1String("1"));
    int runs = 5;
    QStringList folders;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else
            folders << args[i];
    }
    if (folders.isEmpty()) {
        std::fprintf(stderr, "usage: bench_restore [--runs N] FOLDER...\n");
        return 2;
    }
    std::printf("medians over %d processes a folder; the bare side copies the same two files with fsync\n", runs);
    std::printf("%-12s %7s %9s %9s %6s %6s %9s %9s %6s %8s %6s %9s  %s\n", "folder", "MB", "restore s", "bare s",
                "ratio", "target", "reads", "writes", "direct", "cancel s", "target", "untouched",
                "ms: checks/steps 1-3");
    bool met = true;
    for (const QString &folder : folders) {
        QTemporaryDir pairDir;
        QString dataCopy;
        {
            // The pair, made once through the program's own backup.
            QTemporaryDir made;
            if (!pairDir.isValid() || !made.isValid() || !copyFolder(folder, made.path()))
                return 2;
            installation::setProgramFolder(made.path());
            dataCopy = admin::backup::dataCopyName(pairDir.path(), admin::backup::stamp(QDate(2024, 1, 2), QTime(3, 4, 5)));
            const admin::Outcome o = admin::backup::backupTo(dataCopy);
            if (!o.ok()) {
                std::fprintf(stderr, "%s: the backup failed: %s\n", qPrintable(folder), qPrintable(o.message));
                return 2;
            }
        }
        Figure f;
        for (int r = 0; r < runs; ++r) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), folder, dataCopy, r % 2 ? QStringLiteral("1") : QStringLiteral("0")});
            if (!p.waitForFinished(-1) || p.exitCode() != 0) {
                std::fprintf(stderr, "%s: the restore failed (%d)\n", qPrintable(folder), p.exitCode());
                return 2;
            }
            if (!take(f, QString::fromLatin1(p.readAllStandardOutput()).trimmed())) {
                std::fprintf(stderr, "%s: the restore's figures are incomplete\n", qPrintable(folder));
                return 2;
            }
        }
        const double seconds = median(f.seconds), bare = median(f.bare);
        const bool ok = seconds <= kMaxRatio * bare && f.cancelsHonoured && f.slowestCancel <= kMaxCancelSeconds &&
                        f.untouched;
        met = met && ok;
        QStringList parts;
        for (const auto &p : f.parts)
            parts << QString::number(median(p), 'f', 0);
        std::printf("%-12s %7.1f %9.3f %9.3f %6.2f %6.1f %9.0f %9.0f %6.0f %8.3f %6.1f %9s  %s%s\n",
                    qPrintable(QFileInfo(folder).fileName()), double(f.bytes) / 1048576.0, seconds, bare,
                    seconds / bare, kMaxRatio, median(f.reads), median(f.writes),
                    *std::min_element(f.direct.begin(), f.direct.end()),
                    f.cancelsHonoured ? f.slowestCancel : -1.0, kMaxCancelSeconds, f.untouched ? "yes" : "NO",
                    qPrintable(parts.join(QLatin1Char('/'))), ok ? "" : "  MISSED");
        std::fflush(stdout);
    }
    std::printf("%s\n", met ? "target met" : "TARGET MISSED");
    return met ? 0 : 1;
}
