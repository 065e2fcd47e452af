// Runs one operation over the database files of a program folder, as the
// program would, so a test can kill it at any of its steps:
//   admin_operation_child <folder> recover
//   admin_operation_child <folder> carryover|reverse|restore|backup <login date> [backup file]
#include "admin/Backup.h"
#include "admin/Intent.h"
#include "admin/Periods.h"
#include "platform/core/Clock.h"
#include "shared/Installation.h"
#include "shell/Login.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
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
    admin::Outcome o = admin::Outcome::failed(QStringLiteral("unknown operation"));
    if (op == QLatin1String("carryover")) {
        o = admin::carryOver();
    } else if (op == QLatin1String("reverse")) {
        o = admin::reverseCarryOver();
    } else if (op == QLatin1String("backup")) {
        o = admin::backup::backupTo(file);
    } else if (op == QLatin1String("restore")) {
        admin::backup::RestorePlan plan;
        o = admin::backup::checkRestore(file, &plan);
        if (o.ok())
            o = admin::backup::restore(plan);
    }
    std::fputs(o.message.toUtf8().constData(), stdout);
    return o.ok() ? 0 : 1;
}
