// The whole program from a cold process: start to the login window, and
// login to the main window with the overdue reminder, on a program folder
// (the three-year one of jxc-gen). Each run is a new process that goes the
// program's own way (app::start, the login button) on the offscreen
// platform; the times are taken on the one monotonic clock of the machine
// from just before the process is made. The reminder's statement is also
// run bare on the same file, for comparison.
//
//     bench_startup [--data DIR] [--runs N]
//
// DIR is copied first (logging in writes to it); without it the program
// starts on an empty folder and makes its data files in the warm-up run.
#include "../BareRead.h"
#include "app/Program.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Installation.h"
#include "shell/OverdueQuery.h"
#include "shell/frmload.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace
{

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The program in this process: prints "login", "reminder" and "main" with
// the clock's time when each was on screen, and the reminder's rows.
int child(int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    installation::setProgramFolder(folder);
    // Dialogs are answered as a user would: the reminder is looked at and
    // closed; anything else is dismissed.
    ui::testing::install();
    long long reminderAt = 0;
    int reminderRows = -1;
    QString reminderName;
    ui::testing::queueModal([&](QDialog *d) {
        reminderAt = nowNs();
        reminderName = d->objectName().isEmpty() ? QString::fromLatin1(d->metaObject()->className()) : d->objectName();
        if (auto *grid = d->findChild<ui::FlexGrid *>())
            reminderRows = grid->rows();
        return int(QDialog::Accepted);
    });
    frmload *login = app::start(app);
    if (!login)
        return 1;
    QCoreApplication::processEvents();
    const long long loginAt = nowNs();
    if (!login->isVisible())
        return 1;
    login->cboyhm->setCurrentText(QStringLiteral("system"));
    login->txtmm->clear();
    const long long clickAt = nowNs();
    login->cmdqd->click();
    QCoreApplication::processEvents();
    const long long mainAt = nowNs();
    bool mainShown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        mainShown = mainShown || (w->inherits("MDIfrmmain") && w->isVisible());
    std::printf("login %lld\nclick %lld\nmain %lld\nreminder %lld\nshown %d\nrows %d\nwhat %s\n", loginAt, clickAt, mainAt,
                reminderAt, mainShown ? 1 : 0, reminderRows, qPrintable(reminderName));
    std::fflush(stdout);
    std::_Exit(0); // the program's own closing is not measured
}

struct Run {
    double toLogin = 0, toMain = 0, toReminder = 0;
    bool main = false, reminded = false;
    int rows = -1;
    std::string what;
};

Run spawnOnce(const char *self, const QString &folder)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    const QByteArray f = folder.toLocal8Bit();
    char *args[] = {const_cast<char *>(self), const_cast<char *>("--child"), const_cast<char *>(f.constData()), nullptr};
    pid_t pid = 0;
    const long long t0 = nowNs();
    const int rc = posix_spawn(&pid, self, &fa, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        text.append(buf, size_t(n));
    close(out[0]);
    if (rc != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    long long login = 0, click = 0, main = 0, reminder = 0;
    int shown = 0;
    Run r;
    for (const QByteArray &line : QByteArray::fromStdString(text).split('\n')) {
        const QList<QByteArray> kv = line.split(' ');
        if (kv.size() < 2)
            continue;
        const long long v = kv[1].toLongLong();
        if (kv[0] == "login")
            login = v;
        else if (kv[0] == "click")
            click = v;
        else if (kv[0] == "main")
            main = v;
        else if (kv[0] == "reminder")
            reminder = v;
        else if (kv[0] == "shown")
            shown = int(v);
        else if (kv[0] == "rows")
            r.rows = int(v);
        else if (kv[0] == "what")
            r.what = line.mid(5).toStdString();
    }
    r.toLogin = (login - t0) / 1e6;
    r.toMain = (main - click) / 1e6;
    r.reminded = reminder > 0;
    r.toReminder = r.reminded ? (reminder - click) / 1e6 : 0;
    r.main = shown != 0 && login > 0;
    return r;
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists())
        return false;
    QDir().mkpath(to);
    for (const QFileInfo &fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.isDir()) {
            if (!copyFolder(fi.filePath(), target))
                return false;
        } else if (!QFile::copy(fi.filePath(), target)) {
            return false;
        }
    }
    return true;
}

// The reminder's one statement, bare, on the folder's data file: the best
// of five, in ms, and its rows.
double bareReminder(const QString &folder, int *rows)
{
    std::shared_ptr<db::Connection> kept;
    try {
        kept = openBare(QDir(folder).filePath(QStringLiteral("data/zv_main.mdb")));
    } catch (const db::Error &) {
        return 0;
    }
    sqlite3 *db = kept->handle();
    double days = 0;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT txts FROM xtglb ORDER BY id LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        days = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        const long long t0 = nowNs();
        sqlite3_prepare_v2(db, shell::kOverdueStatement, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, today.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, days);
        int n = 0;
        const int cols = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < cols; ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                    sqlite3_column_text(st, c);
            ++n;
        }
        sqlite3_finalize(st);
        best = std::min(best, (nowNs() - t0) / 1e6);
        *rows = n;
    }
    return best;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv, QString::fromLocal8Bit(argv[2]));
    QString data;
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--data") == 0)
            data = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[++i]));
    }
    QTemporaryDir tmp;
    const QString folder = tmp.path();
    if (!data.isEmpty()) {
        if (!copyFolder(data, folder)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(data));
            return 2;
        }
        // The reminder is on, as at a trader who uses it.
        sqlite3 *db = nullptr;
        sqlite3_open(QDir(folder).filePath(QStringLiteral("data/zv_main.mdb")).toLocal8Bit().constData(), &db);
        sqlite3_exec(db, "UPDATE xtglb SET qybz = 1, tx = 1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    char self[4096];
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    if (len <= 0)
        return 2;
    self[len] = 0;
    spawnOnce(self, folder); // warm-up: the files in the page cache, the data files made
    std::vector<double> login, main, reminder;
    Run last;
    for (int i = 0; i < runs; ++i) {
        last = spawnOnce(self, folder);
        if (!last.main) {
            std::fprintf(stderr, "run %d: the main window did not show\n", i + 1);
            return 1;
        }
        login.push_back(last.toLogin);
        main.push_back(last.toMain);
        reminder.push_back(last.toReminder);
    }
    int bareRows = 0;
    const double bare = data.isEmpty() ? 0 : bareReminder(folder, &bareRows);
    const double l = median(login), m = median(main);
    std::printf("median of %d runs, each a new process\n", runs);
    std::printf("start to the login window          %8.1f ms   (slowest %6.1f, target under 300 ms)%s\n", l,
                *std::max_element(login.begin(), login.end()), l < 300 ? "" : "   MISSED");
    std::printf("login to the main window           %8.1f ms   (slowest %6.1f, target under 500 ms)%s\n", m,
                *std::max_element(main.begin(), main.end()), m < 500 ? "" : "   MISSED");
    std::printf("  of which to the reminder shown   %8.1f ms   (%s, %d grid rows)\n", median(reminder),
                last.reminded ? last.what.c_str() : "no reminder", last.rows);
    if (!data.isEmpty())
        std::printf("  the reminder's statement bare    %8.1f ms   (%d rows)\n", bare, bareRows);
    return l < 300 && m < 500 ? 0 : 1;
}
