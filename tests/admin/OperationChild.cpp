// Runs one operation over the database files of a program folder, as the
// program would, so a test can kill it at any of its steps:
//   admin_operation_child <folder> recover
//   admin_operation_child <folder> carryover|reverse|restore|backup <login date> [backup file]
//   admin_operation_child <folder> cancel <step> <operation> <login date> [backup file]
// (the last cancels the operation as its step-th step begins, as 取消 would).
#include "admin/Backup.h"
#include "admin/Intent.h"
#include "admin/Periods.h"
#include "admin/WorkProgress.h"
#include "platform/core/Clock.h"
#include "shared/Installation.h"
#include "shell/Login.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <optional>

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
