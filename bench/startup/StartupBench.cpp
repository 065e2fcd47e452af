// Start-up and login as the user waits for them, on a program folder (the
// three-year one of jxc-gen) at its own business date, with the overdue
// reminder on:
// - start to the login window painted, in a new process (app::start);
// - login: the operator chosen in the login window, the password typed, a
//   click on 确定, until the main window and the reminder over it are shown
//   and painted. The first login of a process is the cold one (what a user
//   meets every morning); the process then closes the main window and logs
//   in again from a fresh login window, several times (repeated).
// Each login window is first given what it prepares while a user chooses
// the name and types the password (a second and more): it reads the
// reminder's list (begun as the program starts, for the date the window
// proposes) and draws the main window's first pictures and glyphs. A click
// a few milliseconds after it painted, as a benchmark's own is, found that
// half done: it was timed with the login, and the reading still going on
// beside the bare read slowed that too. So before every login, and before
// the bare read, the benchmark waits until the window says it is done
// (frmload::preparing), two seconds at most (about 70 ms here). Beside those, as many processes of their own
// click at once, as a user who knows the password types it and clicks as
// soon as the window shows: their logins pay for what the window had still
// to prepare (a login "at once", cold and repeated). Each of those logins
// is held to the bare read its own process makes right after it: the
// ratio is the median of the logins' ratios to their own reads, the cold
// one's over the read after the cold click.
// Beside each login the reminder's list is read bare with the benchmark's
// own statement, once: where open documents fill a good part of the ids,
// each of two threads reads one contiguous half of each table's ids straight
// from the tables, else the documents of half the customers from the open
// documents' indexes (chosen once per file, before anything is timed); each
// thread on a connection of its own opened with the program's flags and
// kept by the process. The bare paint of the reminder's screen of rows
// (Painted.h, taken after the login has painted) is added to it. The two
// alternate; every other process
// reads bare first, and its first read is the cold bare figure (a read
// after the cold login finds the process warmed by it). Every figure is
// printed beside its target; the exit code is 1 when a median misses it,
// or when the cold or the repeated login takes more than 1.3 times its
// bare read.
//
//     bench_startup [--data DIR] [--processes P] [--runs N]
//
// DIR (a program folder or its data folder) is copied first (logging in
// writes to it) and its reminder switched on; its business date is the day
// of its last sale, the day the login window proposes when the clock reads
// it. Without DIR the program starts on an empty folder and makes its data
// files in the warm-up process.
#include "../BareRead.h"
#include "../Painted.h"
#include "../ProgramStart.h"
#include "app/Program.h"
#include "platform/core/Clock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Installation.h"
#include "shell/MDIfrmmain.h"
#include "shell/OverdueQuery.h"
#include "shell/frmload.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace
{

constexpr double kLoginTarget = 500;   // ms, click to main window and reminder painted
constexpr double kStartTarget = 300;   // ms, start to the login window painted
constexpr double kRatioTarget = 1.3; // a login over the reminder's list read bare, cold and repeated

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double msSince(long long t0)
{
    return (nowNs() - t0) / 1e6;
}

struct Login {
    double ms = 0;
    int rows = -1; // the reminder's rows, -1 when it did not show
    double paintMs = 0; // the bare paint of the reminder's screen of rows
};

// The user at the login window before doing anything: until its
// preparations are done, at most two seconds (a user takes longer).
void userAtLoginWindow(frmload *login)
{
    const long long t0 = nowNs();
    for (;;) {
        QCoreApplication::processEvents();
        if (!login->preparing() || msSince(t0) > 2000)
            return;
        // Threads of its own may be what is left: no core taken from them.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// One login from the window `login`: the operator chosen, the password
// typed, 确定 clicked; timed until the main window and the reminder (closed
// then, as its 退出 does) have painted.
Login logInOnce(frmload *login, PaintWatch &watch, const QString &user, const QString &password)
{
    login->cboyhm->setCurrentIndex(login->cboyhm->findText(user));
    login->txtmm->setFocus();
    login->txtmm->clear();
    QTest::keyClicks(login->txtmm, password);
    watch.clear();
    Login out;
    long long doneAt = 0;
    ui::testing::queueModal([&](QDialog *d) {
        // The reminder stands modal over the main window: both are on the
        // screen once painted.
        untilPainted(watch, {shownMainWindow(), d});
        doneAt = nowNs();
        if (auto *grid = d->findChild<ui::FlexGrid *>()) {
            out.rows = grid->rows() - 1;
            // Not timed with the login: the least any window showing these
            // rows paints, for the bare side.
            out.paintMs = screenPaintMs(grid);
        }
        return int(QDialog::Rejected);
    });
    const long long clickAt = nowNs();
    QTest::mouseClick(login->cmdqd, Qt::LeftButton);
    if (!doneAt) { // no reminder: the main window alone
        untilPainted(watch, {shownMainWindow()});
        doneAt = nowNs();
        ui::testing::reset();
        ui::testing::install();
    }
    out.ms = (doneAt - clickAt) / 1e6;
    return out;
}

// The reminder's rows as the bare side reads them, its own statement for
// one half: the customers with a balance joined to their open sales
// documents (0) and open recycling documents (1) whose date part is at
// least ?2 days before ?1, with the employee's name where there is one.
// `sales` and `recycling` pick the documents of the half (`s` names the
// document).
QString bareOverdueHalf(const char *sales, const char *recycling)
{
    QString half;
    for (const char *table : {"xsb", "hsb"}) {
        const bool isSales = std::strcmp(table, "xsb") == 0;
        if (!half.isEmpty())
            half += QStringLiteral(" UNION ALL ");
        half += QStringLiteral("SELECT w.id, w.dwbh, w.dwmc, %1, s.id, s.djlx, s.djh, s.ywrq, s.qkje, e.ygmc "
                               "FROM %2 AS s CROSS JOIN wldwb AS w ON w.id = s.dwid "
                               "LEFT JOIN ygxxb AS e ON e.id = s.jbrid "
                               "WHERE %3 AND s.qkje <> 0 AND w.dwlx = 2 AND w.qkje <> 0 "
                               "AND julianday(substr(s.ywrq, 1, 10)) <= julianday(?1) - ?2")
                    .arg(QLatin1String(isSales ? "0" : "1"), QLatin1String(table),
                         QLatin1String(isSales ? sales : recycling));
    }
    return half;
}

// Where open documents fill a good part of the tables' ids the rows are read
// straight from the tables, each thread one contiguous half of each table's
// ids (every page read once, by one thread); else through the open
// documents' indexes, each thread the documents of half the customers.
// What the bare side reads for the file at hand is chosen once, before
// anything is timed.
bool bareReadsRanges(BareConnection &data)
{
    const qint64 open = data.scalar(QStringLiteral("SELECT (SELECT count(*) FROM xsb INDEXED BY ix_xsb_open "
                                                   "WHERE qkje <> 0) + (SELECT count(*) FROM hsb INDEXED BY "
                                                   "ix_hsb_open WHERE qkje <> 0)"))
                            .toLongLong();
    const qint64 ids = data.scalar(QStringLiteral("SELECT (SELECT coalesce(max(rowid) - min(rowid) + 1, 0) FROM xsb) + "
                                                  "(SELECT coalesce(max(rowid) - min(rowid) + 1, 0) FROM hsb)"))
                           .toLongLong();
    return ids > 0 && 4 * open >= ids;
}

// The reminder's list read bare, once: the two halves stepped at once on two
// threads, each on a connection of its own; the rows of both.
size_t bareTwoHalves(const std::shared_ptr<BareConnection> (&conns)[2], const QVariantList &values, bool ranges)
{
    if (!conns[0]->isOpen() || !conns[1]->isOpen())
        return 0;
    QVariantList halves[2] = {values, values};
    QString sql;
    if (ranges) {
        // Each table's ids cut in the middle: ?3 to ?4 of the sales, ?5 to
        // ?6 of the recycling, both ends in.
        sql = bareOverdueHalf("s.rowid BETWEEN ?3 AND ?4", "s.rowid BETWEEN ?5 AND ?6");
        qint64 cut[2][3];
        for (int t = 0; t < 2; ++t) {
            const char *table = t == 0 ? "xsb" : "hsb";
            const qint64 low = conns[0]->scalar(QStringLiteral("SELECT min(rowid) FROM %1").arg(QLatin1String(table))).toLongLong();
            const qint64 high = conns[0]->scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(QLatin1String(table))).toLongLong();
            cut[t][0] = low;
            cut[t][1] = low + (high - low) / 2;
            cut[t][2] = high;
        }
        halves[0] << cut[0][0] << cut[0][1] << cut[1][0] << cut[1][1];
        halves[1] << cut[0][1] + 1 << cut[0][2] << cut[1][1] + 1 << cut[1][2];
    } else {
        // The customers' ids cut in the middle of their span.
        sql = bareOverdueHalf("s.dwid >= ?3 AND s.dwid < ?4", "s.dwid >= ?3 AND s.dwid < ?4");
        const qint64 middle = conns[0]
                                  ->scalar(QStringLiteral("SELECT (min(id) + max(id)) / 2 + 1 FROM wldwb "
                                                          "WHERE dwlx = 2 AND qkje <> 0"))
                                  .toLongLong();
        halves[0] << std::numeric_limits<qint64>::min() << middle;
        halves[1] << middle << std::numeric_limits<qint64>::max();
    }
    size_t rows[2] = {0, 0};
    std::thread readers[2];
    for (int p = 0; p < 2; ++p)
        readers[p] = std::thread([&, p] { rows[p] = bareStatement(conns[p]->handle(), sql, halves[p]); });
    for (std::thread &t : readers)
        t.join();
    return rows[0] + rows[1];
}

// The program in this process: prints the time it took to its login window
// painted, then one line per login with the bare statement beside it.
int child(int argc, char **argv, const QString &folder, const QDate &businessDate, int runs, bool coldBare,
          bool atOnce, bool ranges)
{
    if (businessDate.isValid())
        jxc::clock::setNow(QDateTime(businessDate, QTime(9, 0)));
    hideOffscreenNotes();
    QApplication app(argc, argv);
    installation::setProgramFolder(folder);
    ui::testing::install();
    PaintWatch watch;
    app.installEventFilter(&watch);
    QPointer<frmload> login = app::start(app);
    if (!login)
        return 1;
    untilPainted(watch, {login});
    std::printf("login-window %lld\n", nowNs());

    const QString data = installation::dataFile(QStringLiteral("zv_main.mdb"));
    // Two connections, one per reading thread, opened now and kept.
    const std::shared_ptr<BareConnection> kept[2] = {openBare(data), openBare(data)};
    const double days = kept[0]->scalar(QStringLiteral("SELECT txts FROM xtglb ORDER BY id LIMIT 1")).toDouble();
    const QVariantList values{jxc::clock::today().toString(Qt::ISODate), days};
    auto bare = [&](size_t *rows) {
        const long long t0 = nowNs();
        *rows = bareTwoHalves(kept, values, ranges);
        return msSince(t0);
    };
    for (int i = 0; i < runs; ++i) {
        if (i > 0) { // a fresh login window, as after the main window closed
            login = new frmload;
            QObject::connect(login, &frmload::loggedIn, &MDIfrmmain::launch);
            login->show();
            untilPainted(watch, {login});
        }
        if (!atOnce)
            userAtLoginWindow(login);
        size_t bareRows = 0;
        double bareMs = 0;
        // The first run of a process is cold on the side that goes first; a
        // click at once comes before anything else.
        const bool bareFirst = !atOnce && (i == 0 ? coldBare : i % 2 == 1);
        if (bareFirst)
            bareMs = bare(&bareRows);
        const Login l = logInOnce(login, watch, QStringLiteral("system"), QString());
        if (!bareFirst)
            bareMs = bare(&bareRows);
        bareMs += l.paintMs; // the bare read, then the bare paint
        MDIfrmmain *main = shownMainWindow();
        if (!main) {
            std::printf("failed %d\n", i);
            std::fflush(stdout);
            std::_Exit(1);
        }
        std::printf("run %.3f %.3f %d %zu\n", l.ms, bareMs, l.rows, bareRows);
        std::fflush(stdout);
        main->closeWithoutQuestion();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::fflush(stdout);
    std::_Exit(0); // the program's own closing is not measured
}

// How the bare side reads the file at hand (bareReadsRanges), chosen once.
bool bareRanges = true;

struct Run {
    double login = 0, bare = 0;
    int rows = -1;
    long long bareRows = 0;
};

struct Process {
    bool ok = false;
    double toLogin = 0;
    std::vector<Run> runs;
};

Process spawnOnce(const char *self, const QString &folder, const QDate &date, int runs, bool coldBare,
                  bool atOnce = false)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    const QByteArray f = folder.toLocal8Bit();
    const QByteArray d = date.isValid() ? date.toString(Qt::ISODate).toLatin1() : QByteArray("-");
    const QByteArray n = QByteArray::number(runs);
    char *args[] = {const_cast<char *>(self),          const_cast<char *>("--child"),
                    const_cast<char *>(f.constData()), const_cast<char *>(d.constData()),
                    const_cast<char *>(n.constData()), const_cast<char *>(coldBare ? "1" : "0"),
                    const_cast<char *>(atOnce ? "1" : "0"), const_cast<char *>(bareRanges ? "1" : "0"),
                    nullptr};
    pid_t pid = 0;
    const long long t0 = nowNs();
    const int rc = posix_spawn(&pid, self, &fa, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t got;
    while ((got = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(got));
    close(out[0]);
    if (rc != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    Process p;
    for (const QByteArray &line : QByteArray::fromStdString(text).split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.size() >= 2 && w[0] == "login-window")
            p.toLogin = (w[1].toLongLong() - t0) / 1e6;
        else if (w.size() >= 5 && w[0] == "run")
            p.runs.push_back({w[1].toDouble(), w[2].toDouble(), w[3].toInt(), w[4].toLongLong()});
    }
    p.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && int(p.runs.size()) == runs && p.toLogin > 0;
    return p;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double slowest(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

int missed = 0;

// A timed figure: its median and slowest beside the target the median is
// held to.
void timeLine(const char *what, const std::vector<double> &v, double target)
{
    const double m = median(v);
    const bool ok = m < target;
    missed += ok ? 0 : 1;
    std::printf("%-40s %9.1f ms  slowest %7.1f  (%zu)   target under %.0f ms%s\n", what, m, slowest(v), v.size(),
                target, ok ? "" : "   MISSED");
}

// The bare statement's figure and the login's ratio to it, held to `target`
// when above 0; the bare reads and logins of two sets of processes.
void bareLine(const char *what, const std::vector<double> &v, const std::vector<double> &logins, double target)
{
    if (v.empty() || logins.empty()) {
        std::printf("%-40s not measured: it takes two processes or more\n", what);
        return;
    }
    const double ratio = median(v) > 0 ? median(logins) / median(v) : 0.0;
    const bool ok = target <= 0 || ratio <= target;
    missed += ok ? 0 : 1;
    std::printf("%-40s %9.1f ms  slowest %7.1f  (%zu)   login ÷ bare %.2f", what, median(v), slowest(v), v.size(),
                ratio);
    if (target > 0)
        std::printf("   target at most %.2f%s", target, ok ? "" : "   MISSED");
    std::printf("\n");
}

// The same for logins each paired with the bare read of its own process
// (`bares[i]` beside `logins[i]`): the ratio is the median of the pairs'.
void pairedLine(const char *what, const std::vector<double> &bares, const std::vector<double> &logins, double target)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < bares.size() && i < logins.size(); ++i)
        if (bares[i] > 0)
            ratios.push_back(logins[i] / bares[i]);
    if (ratios.empty()) {
        std::printf("%-40s not measured\n", what);
        return;
    }
    const double ratio = median(ratios);
    const bool ok = ratio <= target;
    missed += ok ? 0 : 1;
    std::printf("%-40s %9.1f ms  slowest %7.1f  (%zu)   login ÷ its own bare %.2f   target at most %.2f%s\n", what,
                median(bares), slowest(bares), bares.size(), ratio, target, ok ? "" : "   MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 8 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]), QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate),
                     std::max(1, std::atoi(argv[4])), std::strcmp(argv[5], "1") == 0, std::strcmp(argv[6], "1") == 0,
                     std::strcmp(argv[7], "1") == 0);
    QString data;
    // Twenty processes: each cold figure is the median of ten. Of five,
    // the cold bare read of the same statement came out anywhere from 164
    // to 243 ms between runs, and a ratio of two such figures said little.
    int processes = 20, runs = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0)
            data = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--processes") == 0)
            processes = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(2, std::atoi(argv[++i]));
    }
    QTemporaryDir tmp;
    const QString folder = tmp.path();
    QDate date;
    if (!data.isEmpty()) {
        // DIR is the program folder or its data folder.
        const bool dataFolder = QFileInfo::exists(QDir(data).filePath(QStringLiteral("zv_main.mdb")));
        if (!copyFolder(data, dataFolder ? QDir(folder).filePath(QStringLiteral("data")) : folder)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(data));
            return 2;
        }
        const QString file = QDir(folder).filePath(QStringLiteral("data/zv_main.mdb"));
        try {
            // The reminder is on, as at a trader who uses it.
            db::Connection::open(file)->exec(QStringLiteral("UPDATE xtglb SET qybz = 1, tx = 1"));
            const std::shared_ptr<BareConnection> bare = openBare(file);
            date = businessDateOf(*bare);
            bareRanges = bareReadsRanges(*bare);
        } catch (const db::Error &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(e.message()));
            return 2;
        }
    }
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0)
        return 2;
    self[len] = 0;
    spawnOnce(self, folder, date, 1, false); // warm-up: the files in the page cache, the data files made
    std::vector<double> toLogin, cold, coldBare, repeated, repeatedBare;
    int rows = -1;
    long long bareRows = 0;
    for (int i = 0; i < processes; ++i) {
        // Every other process runs the bare statement first: its first run
        // is the cold one there, as the first login is in the others.
        const bool coldBareHere = i % 2 == 1;
        const Process p = spawnOnce(self, folder, date, runs, coldBareHere);
        if (!p.ok) {
            std::fprintf(stderr, "process %d: the main window did not show\n", i + 1);
            return 1;
        }
        toLogin.push_back(p.toLogin);
        for (size_t r = 0; r < p.runs.size(); ++r) {
            if (r > 0) {
                repeated.push_back(p.runs[r].login);
                repeatedBare.push_back(p.runs[r].bare);
            } else {
                (coldBareHere ? coldBare : cold).push_back(coldBareHere ? p.runs[r].bare : p.runs[r].login);
            }
        }
        rows = p.runs.back().rows;
        bareRows = p.runs.back().bareRows;
        std::printf("process %d%s: start %.1f ms; logins", i + 1, coldBareHere ? " (bare first)" : "", p.toLogin);
        for (const Run &r : p.runs)
            std::printf(" %.1f (bare %.1f)", r.login, r.bare);
        std::printf("\n");
    }
    // The click at once: as many processes, each login's bare read after
    // it in the same process, the cold click's too.
    std::vector<double> coldAtOnce, coldAtOnceBare, repeatedAtOnce, repeatedAtOnceBare;
    for (int i = 0; i < processes; ++i) {
        const Process p = spawnOnce(self, folder, date, runs, false, true);
        if (!p.ok) {
            std::fprintf(stderr, "process %d clicking at once: the main window did not show\n", i + 1);
            return 1;
        }
        for (size_t r = 0; r < p.runs.size(); ++r) {
            if (r > 0) {
                repeatedAtOnce.push_back(p.runs[r].login);
                repeatedAtOnceBare.push_back(p.runs[r].bare);
            } else {
                coldAtOnce.push_back(p.runs[r].login);
                coldAtOnceBare.push_back(p.runs[r].bare);
            }
        }
        std::printf("process %d (click at once): logins", i + 1);
        for (const Run &r : p.runs)
            std::printf(" %.1f (bare %.1f)", r.login, r.bare);
        std::printf("\n");
    }
    std::printf("%s at %s; reminder: %s, bare statement %lld rows\n", data.isEmpty() ? "empty folder" : qPrintable(data),
                qPrintable((date.isValid() ? date : QDate::currentDate()).toString(Qt::ISODate)),
                rows < 0 ? "not shown" : qPrintable(QStringLiteral("%1 rows").arg(rows)), bareRows);
    std::printf("%d processes, %d logins each (the first cold, or in every other process the first bare "
                "statement), and %d more clicking at once, each login's bare read after it; medians are held to "
                "the targets\n",
                processes, runs, processes);
    timeLine("start to the login window painted", toLogin, kStartTarget);
    timeLine("login when ready, cold (first of process)", cold, kLoginTarget);
    timeLine("login when ready, repeated", repeated, kLoginTarget);
    if (!data.isEmpty()) {
        bareLine("  reminder read and painted bare, cold", coldBare, cold, kRatioTarget);
        bareLine("  reminder read and painted bare, repeated", repeatedBare, repeated, kRatioTarget);
    }
    timeLine("login clicked at once, cold", coldAtOnce, kLoginTarget);
    timeLine("login clicked at once, repeated", repeatedAtOnce, kLoginTarget);
    if (!data.isEmpty()) {
        pairedLine("  its own bare read after it, cold", coldAtOnceBare, coldAtOnce, kRatioTarget);
        pairedLine("  its own bare read after it, repeated", repeatedAtOnceBare, repeatedAtOnce, kRatioTarget);
    }
    if (rows >= 0 && rows != bareRows) {
        std::printf("the reminder shows %d rows, its statement gives %lld\n", rows, bareRows);
        ++missed;
    }
    std::printf(missed ? "%d target(s) missed\n" : "every target met\n", missed);
    return missed ? 1 : 0;
}
