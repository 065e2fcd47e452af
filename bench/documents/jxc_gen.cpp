// jxc-gen --out DIR [--scale F] [--seed N]: a program folder with three
// years of documents, posted through the posting module, that the program
// can log into (operator system, empty password).
#include "Generator.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Exit codes: 0 when the folder was made and any check passed, 1 for a database error or a failed
// check, 2 for a wrong command line.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    gen::Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        // Looked up ahead for every argument and empty for the last one. A trailing --out or
        // --scale thus ends in the usage text below, as an empty path or a scale of 0.
        const QString v = i + 1 < args.size() ? args.at(i + 1) : QString();
        // The comma keeps both steps in one statement under the if: take the value, then step over
        // it. Options without a value leave i alone.
        if (a == QLatin1String("--out"))
            o.out = v, ++i;
        else if (a == QLatin1String("--scale"))
            o.scale = v.toDouble(), ++i;
        else if (a == QLatin1String("--seed"))
            o.seed = v.toULongLong(), ++i;
        else if (a == QLatin1String("--check"))
            o.check = true;
        else if (a == QLatin1String("--quiet"))
            o.verbose = false;
        else {
            std::fprintf(stderr, "usage: jxc-gen --out DIR [--scale F] [--seed N] [--check] [--quiet]\n");
            return 2;
        }
    }
    if (o.out.isEmpty() || o.scale <= 0) {
        std::fprintf(stderr, "usage: jxc-gen --out DIR [--scale F] [--seed N] [--check] [--quiet]\n");
        return 2;
    }
    try {
        const gen::Summary s = gen::generate(o);
        std::printf("%lld documents with %lld lines (%lld edits, %lld deletes, %lld clearings, %lld vouchers, %lld transfers, %lld incomes and expenses, %lld IOUs and deposits, %lld refused) "
                    "in %.1f s\n",
                    static_cast<long long>(s.documents), static_cast<long long>(s.lines),
                    static_cast<long long>(s.edits), static_cast<long long>(s.deletes),
                    static_cast<long long>(s.clearings), static_cast<long long>(s.vouchers), static_cast<long long>(s.transfers),
                    static_cast<long long>(s.incomes), static_cast<long long>(s.memos),
                    static_cast<long long>(s.refused), s.seconds);
        std::printf("%lld rebates, %lld cash-outs\n", static_cast<long long>(s.rebates),
                    static_cast<long long>(s.cashOuts));
        std::printf("%lld opening balances entered before go-live\n", static_cast<long long>(s.openings));
        // The check results are filled only when the option is set. Without this test the empty
        // violations text would be printed as "every rule holds" for a check that never ran.
        if (o.check) {
            std::printf("ledger: %s\n", s.violations.isEmpty() ? "every rule holds" : qPrintable(s.violations));
            std::printf("every document saved unchanged (%.1f s):\n%s\nunchanged saves: %s\n", s.checkSeconds,
                        qPrintable(gen::describe(s.unchanged)),
                        gen::holds(s.unchanged) ? "none moved a balance" : "SOME MOVED A BALANCE OR WERE REFUSED");
            // Tested after both reports are printed, so a failed ledger doesn't hide the result of
            // the unchanged saves.
            if (!s.violations.isEmpty() || !gen::holds(s.unchanged))
                return 1;
        }
    } catch (const db::Error &e) {
        std::fprintf(stderr, "jxc-gen: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
