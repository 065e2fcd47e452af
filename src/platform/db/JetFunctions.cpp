/*
 * Gives a SQLite connection the scalar functions its queries call by their Jet names. SQLite calls
 * each callback with the argument values; the callback reads them through argText or argDate and
 * leaves its one result in the context. Text conversions to numbers go through leadingNumber. The
 * callbacks share no state of their own, and only now and today read something beyond their
 * arguments, the program clock.
 */
#include "platform/db/JetFunctions.h"

#include "platform/core/Clock.h"

#include <QDate>
#include <QString>
#include <cmath>
#include <sqlite3.h>

namespace db {
namespace {

QString argText(sqlite3_value *v)
{
    // The text is fetched before its byte count: this call may convert the value to UTF-8, and the
    // count must be that of the converted form.
    const unsigned char *p = sqlite3_value_text(v);
    return p ? QString::fromUtf8(reinterpret_cast<const char *>(p), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    QByteArray b = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, since b is gone when this function
    // returns.
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

QDate argDate(sqlite3_value *v)
{
    // Ten characters hold the date part, so "2024-03-15 08:30:00" reads as 2024-03-15. Text in
    // another form gives an invalid date, which callers turn into NULL.
    QString s = argText(v).left(10);
    return QDate::fromString(s, Qt::ISODate);
}

// Part is a template argument because SQLite takes a plain function pointer: 0 is the year, 1 the
// month, anything else the day.
template <int Part> void datePart(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QDate d = argDate(argv[0]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnLen(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // Counts UTF-16 units of the text, not its UTF-8 bytes, so a Chinese character in common use
    // counts as 1 and not 3.
    sqlite3_result_int(ctx, int(argText(argv[0]).size()));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = argText(argv[0]);
    // Positions count from 1: mid('abcdef', 2, 3) is 'bcd'. A start below 1 is raised to 1, a
    // negative length to 0.
    int start = qMax(1, sqlite3_value_int(argv[1]));
    int len = argc > 2 ? qMax(0, sqlite3_value_int(argv[2])) : int(s.size());
    resultText(ctx, s.mid(start - 1, len));
}

void fnNz(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // The chosen value is passed on with its own type; only the form with one argument replaces
    // NULL by the integer 0.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_int(ctx, 0);
}

double leadingNumber(const QString &text)
{
    // Like the old Val(): the longest leading number, blanks ignored, else 0.
    QString s = text.trimmed();
    // Blanks inside the number go too: "12 34kg" gives 1234.
    s.remove(QLatin1Char(' '));
    int n = 0;
    if (n < s.size() && (s[n] == QLatin1Char('-') || s[n] == QLatin1Char('+')))
        ++n;
    // A second point ends the number, so "1.2.3" gives 1.2; an exponent is not read, so "1e5"
    // gives 1.
    bool point = false;
    while (n < s.size() && (s[n].isDigit() || (!point && s[n] == QLatin1Char('.')))) {
        if (s[n] == QLatin1Char('.'))
            point = true;
        ++n;
    }
    return s.left(n).toDouble();
}

void fnVal(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    int t = sqlite3_value_type(argv[0]);
    // Numbers keep their type; anything else becomes a real, and NULL, read as empty text, gives
    // 0.
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT)
        sqlite3_result_value(ctx, argv[0]);
    else
        sqlite3_result_double(ctx, leadingNumber(argText(argv[0])));
}

void fnCstr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Fifteen digits hide binary rounding, as Recordset::textAt does: 0.1 + 0.2 reads "0.3". NULL
    // becomes empty text here, not NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
        resultText(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
    else
        resultText(ctx, argText(argv[0]));
}

void fnCdbl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_double(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT ? leadingNumber(argText(argv[0]))
                                                                           : sqlite3_value_double(argv[0]));
}

void fnClng(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    double d = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? leadingNumber(argText(argv[0]))
                                                          : sqlite3_value_double(argv[0]);
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    sqlite3_result_int64(ctx, sqlite3_int64(std::llround(d)));
}

void fnUcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(argv[0]).toUpper());
}

void fnLcase(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, argText(argv[0]).toLower());
}

// datediff(interval, d1, d2): 'd' days, 'm' months, 'yyyy' years from d1 to d2.
void fnDateDiff(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    QString unit = argText(argv[0]).toLower();
    QDate a = argDate(argv[1]);
    QDate b = argDate(argv[2]);
    if (!a.isValid() || !b.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    // Months and years count calendar boundaries, not full spans: from 2023-12-31 to 2024-01-01,
    // 'm' gives 12 + 1 - 12 = 1 and 'yyyy' gives 1. An earlier second date gives a negative
    // result.
    if (unit == QLatin1String("d"))
        sqlite3_result_int64(ctx, a.daysTo(b));
    else if (unit == QLatin1String("m"))
        sqlite3_result_int(ctx, (b.year() - a.year()) * 12 + b.month() - a.month());
    else if (unit == QLatin1String("yyyy"))
        sqlite3_result_int(ctx, b.year() - a.year());
    else
        sqlite3_result_error(ctx, "datediff: unknown interval", -1);
}

void fnNow(sqlite3_context *ctx, int, sqlite3_value **)
{
    // The same text form Recordset::store writes for a date with time, so the two compare
    // correctly as text.
    resultText(ctx, jxc::clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void fnToday(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, jxc::clock::today().toString(Qt::ISODate));
}

} // namespace

void registerJetFunctions(sqlite3 *db)
{
    // SQLite may reuse a deterministic function's result for equal arguments within a statement;
    // now and today change with the clock and must go without this flag.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct F {
        const char *name;
        // SQLite checks the argument count against this before calling, so callbacks index argv
        // unchecked; mid and nz are entered once for each count they accept.
        int argc;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
        bool deterministic;
    } fns[] = {
        {"year", 1, datePart<0>, true},   {"month", 1, datePart<1>, true}, {"day", 1, datePart<2>, true},
        {"len", 1, fnLen, true},
        {"mid", 2, fnMid, true},          {"mid", 3, fnMid, true},         {"nz", 1, fnNz, true},
        {"nz", 2, fnNz, true},            {"val", 1, fnVal, true},         {"cstr", 1, fnCstr, true},
        {"cdbl", 1, fnCdbl, true},        {"clng", 1, fnClng, true},       {"cint", 1, fnClng, true},
        {"ucase", 1, fnUcase, true},      {"lcase", 1, fnLcase, true},
        {"datediff", 3, fnDateDiff, true}, {"now", 0, fnNow, false},       {"today", 0, fnToday, false},
    };
    for (const F &f : fns)
        sqlite3_create_function_v2(db, f.name, f.argc, f.deterministic ? flags : SQLITE_UTF8, nullptr, f.fn,
                                   nullptr, nullptr, nullptr);
}

} // namespace db
