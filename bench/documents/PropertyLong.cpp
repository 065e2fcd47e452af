// The long property run: bench_property [--steps N] [--seed S] [--receipts]
// (10,000 steps of every goods kind by default, checker after every step).
#include "PropertyRun.h"

#include "platform/db/Database.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    // Qt takes its own options out of the argument list here, so the loop below sees what is left,
    // and it starts at 1 to pass over the program name.
    QCoreApplication app(argc, argv);
    property::Options o;
    o.steps = 10000;
    o.seed = 20091;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // Stepping i inside the subscript uses up the value, so the loop doesn't read it again as
        // an option.
        if (args[i] == QLatin1String("--steps") && i + 1 < args.size())
            o.steps = args[++i].toInt();
        else if (args[i] == QLatin1String("--seed") && i + 1 < args.size())
            o.seed = args[++i].toULongLong();
        else if (args[i] == QLatin1String("--receipts"))
            o.allKinds = false;
    }
    // Declared before conn, so it is destroyed after it: the connection goes before the folder is
    // removed with its databases.
    QTemporaryDir dir;
    installation::setProgramFolder(dir.path());
    dbsetup::ensureDatabases();
    // The login fields are filled in before Session::fromLogin builds the session for the run.
    LoginState &login = loginState();
    login.PeriodDbFile = QStringLiteral("zv_main.mdb");
    login.PeriodWritable = 1;
    login.AmountDecimals = 4;
    login.QuantityDecimals = 2;
    login.BusinessDate = QDate(2009, 3, 5);
    auto conn = glmk::OpenData();
    QElapsedTimer t;
    t.start();
    const property::Report r = property::run(*conn, o, posting::Session::fromLogin());
    std::printf("%s\n%.1f s\n", qPrintable(r.summary()), t.elapsed() / 1000.0);
    // The summary is printed either way; a failure adds its text and turns the exit code to 1, so
    // a script can tell.
    if (!r.ok()) {
        std::printf("FAILED: %s\n", qPrintable(r.failure));
        return 1;
    }
    return 0;
}
