// Runs one operation over the database files of a program folder, as the
// program would, so a test can kill it at any of its steps:
//   admin_operation_child <folder> recover
//   admin_operation_child <folder> carryover|reverse|restore|backup <login date> [backup file]
//   admin_operation_child <folder> cancel <step> <operation> <login date> [backup file]
// (the last cancels the operation as its step-th step begins, as 取消 would).
//   admin_operation_child <folder> hold <database file> <statement>
// is another program writing the file: it runs the statement in a write
// (BEGIN IMMEDIATE), writes "held", and commits once its input ends, then
// writes "committed" (or why not).
//   admin_operation_child <folder> keep <database file> <statement>
// is another program keeping the file to itself in a rollback journal, as
// the sqlite3 shell does with "PRAGMA locking_mode=EXCLUSIVE": it runs the
// statement in a write and commits (its journal stays beside the file,
// zeroed, under its lock), writes "held", and once its input ends runs it
// again in a write, commits and writes "committed" (or why not).
//   admin_operation_child <folder> commit <database file> <statement>
// is another program that knows nothing of this one's rules (a plain SQLite
// connection): it runs the statement, commits, ends and writes "committed"
// (or why not).
// With JXC_PAUSE_AT=journal-removal, the child writes "removing" as it is
// about to remove a rollback journal and waits for a line of its input.
//   admin_operation_child <folder> export <workbook> <rows>
// writes a workbook as an export does, killed with JXC_DIE_AT=export.writing
// half-way through its rows, export.finishing as it waits for the rest or
// export.removing-temporary as its writer removes the first temporary file
// it made.
#include "admin/Backup.h"
#include "admin/Intent.h"
#include "admin/Periods.h"
#include "admin/WorkProgress.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/xlsx/Workbook.h"
#include "shared/Installation.h"
#include "shell/Login.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

// The workbook writer removes each temporary file ("tmp." and ten letters)
// the moment it has made it, with unlink(): this one takes the C library's
// place in the child, to die there.
// The start's removal of a journal waits there, when asked, for a test to
// try a write meanwhile.
extern "C" int unlink(const char *path) noexcept
{
    const char *slash = std::strrchr(path, '/');
    const char *dieAt = std::getenv("JXC_DIE_AT");
    if (std::strncmp(slash ? slash + 1 : path, "tmp.", 4) == 0 && dieAt &&
        std::strcmp(dieAt, "export.removing-temporary") == 0)
        std::raise(SIGKILL);
    const char *pauseAt = std::getenv("JXC_PAUSE_AT");
    const size_t length = std::strlen(path);
    if (pauseAt && std::strcmp(pauseAt, "journal-removal") == 0 && length > 8 &&
        std::strcmp(path + length - 8, "-journal") == 0) {
        std::puts("removing");
        std::fflush(stdout);
        for (int c = 0; c != '\n' && c != EOF;)
            c = std::fgetc(stdin);
    }
    return int(::syscall(SYS_unlink, path));
}

namespace
{
// Another program's write on its own connection, in a rollback journal
// kept under its exclusive lock.
int keepToItself(const QString &file, const QString &statement)
{
    sqlite3 *raw = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::puts(sqlite3_errmsg(raw));
        sqlite3_close_v2(raw);
        return 1;
    }
    const QByteArray write = "BEGIN IMMEDIATE; " + statement.toUtf8() + "; COMMIT";
    auto run = [raw](const char *sql) {
        if (sqlite3_exec(raw, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        std::puts(sqlite3_errmsg(raw));
        return false;
    };
    const bool held = run("PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE") && run(write.constData());
    if (held) {
        std::puts("held");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
    }
    const bool committed = held && run(write.constData());
    if (committed)
        std::puts("committed");
    sqlite3_close_v2(raw);
    return committed ? 0 : 1;
}

// Another program's write on a connection of its own, which it closes.
int commitPlainly(const QString &file, const QString &statement)
{
    sqlite3 *raw = nullptr;
    const QByteArray write = "BEGIN IMMEDIATE; " + statement.toUtf8() + "; COMMIT";
    const bool committed = sqlite3_open_v2(QFile::encodeName(file).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) ==
                               SQLITE_OK &&
                           sqlite3_exec(raw, write.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    std::puts(committed ? "committed" : sqlite3_errmsg(raw));
    sqlite3_close_v2(raw);
    return committed ? 0 : 1;
}
} // namespace

namespace
{
int writeWorkbook(const QString &path, int rows)
{
    const QByteArray dieAt = qgetenv("JXC_DIE_AT");
    auto dieIf = [&dieAt](const char *point) {
        if (dieAt == point)
            std::raise(SIGKILL);
    };
    const auto goOn = [] { return true; };
    xlsx::WorkbookStream book(path);
    if (!book.started())
        return 1;
    for (int row = 0; row < rows; ++row) {
        book.writeText(row, 0, QStringLiteral("商品%1").arg(row));
        for (int col = 1; col < 4; ++col)
            book.writeNumber(row, col, row * col);
        book.rowDone(goOn);
        if (row == rows / 2)
            dieIf("export.writing");
    }
    return book.finish([&] {
        dieIf("export.finishing");
        return true;
    }) == xlsx::WorkbookStream::Outcome::Written
               ? 0
               : 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    int cancelAt = 0;
    if (args.size() > 3 && args[2] == QLatin1String("cancel")) {
        cancelAt = args[3].toInt();
        args.remove(2, 2);
    }
    if (args.size() < 3)
        return 2;
    installation::setProgramFolder(args[1]);
    jxc::clock::setNow(QDateTime(QDate(2009, 3, 5), QTime(10, 0)));
    const QString op = args[2];
    if (op == QLatin1String("hold")) {
        if (args.size() < 5)
            return 2;
        try {
            auto conn = db::Connection::open(args[3]);
            conn->execScript(QStringLiteral("BEGIN IMMEDIATE"));
            conn->exec(args[4]);
            std::puts("held");
            std::fflush(stdout);
            while (std::fgetc(stdin) != EOF) {
            }
            conn->execScript(QStringLiteral("COMMIT"));
            std::puts("committed");
        } catch (const db::Error &e) {
            std::puts(e.what());
            return 1;
        }
        return 0;
    }
    if (op == QLatin1String("keep"))
        return args.size() < 5 ? 2 : keepToItself(args[3], args[4]);
    if (op == QLatin1String("commit"))
        return args.size() < 5 ? 2 : commitPlainly(args[3], args[4]);
    if (op == QLatin1String("export"))
        return args.size() < 5 ? 2 : writeWorkbook(args[3], args[4].toInt());
    if (op == QLatin1String("recover")) {
        std::fputs(admin::intent::recoverUnfinished().toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() < 4 ||
        shell::logIn(QStringLiteral("system"), QString(), QDate::fromString(args[3], Qt::ISODate)) !=
            shell::LoginOutcome::LoggedIn)
        return 3;
    const QString file = args.value(4);
    bool stop = false;
    const QString mark = QStringLiteral("第 %1 步").arg(cancelAt);
    std::optional<admin::WorkProgress> cancelling;
    if (cancelAt > 0)
        cancelling.emplace(op, admin::WorkProgress::Hooks{[&](const QString &text) { stop = stop || text.contains(mark); },
                                                         [&] { return !stop; }, [&] { return !stop; }});
    admin::WorkProgress *progress = cancelling ? &*cancelling : nullptr;
    admin::Outcome o = admin::Outcome::failed(QStringLiteral("unknown operation"));
    if (op == QLatin1String("carryover")) {
        o = admin::carryOver(progress);
    } else if (op == QLatin1String("reverse")) {
        o = admin::reverseCarryOver(progress);
    } else if (op == QLatin1String("backup")) {
        o = admin::backup::backupTo(file, progress);
    } else if (op == QLatin1String("restore")) {
        admin::backup::RestorePlan plan;
        o = admin::backup::checkRestore(file, &plan);
        if (o.ok())
            o = admin::backup::restore(plan, progress);
    }
    std::fputs(o.message.toUtf8().constData(), stdout);
    return o.ok() ? 0 : 1;
}
