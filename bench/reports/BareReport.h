#pragma once
// A report's bare sides on kept connections, with the values the report
// binds, every column of every row read:
// - its own statement, with the functions the report's connection has (what
//   the program adds to the statement's own work);
// - the least work giving its rows: where the report adds the line amounts
//   as the documents stored them, a statement of its own written from the
//   rows the window must give (least/LeastWork.h), one pass over the lines
//   with the plain line products, plain SQL with none of the program's
//   functions but the exact rounding of a figure as its row shows it (the
//   sales profit's).
#include "../BareRead.h"
#include "reports/ReportEngine.h"
#include "reports/StoredAmounts.h"
#include "least/MovementLeast.h"
#include "least/RecyclingLeast.h"
#include "least/TradeLeast.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline size_t bareReport(sqlite3 *db, const reports::ReportDef &def, const reports::FilterValues &f)
{
    // The statement's own functions, as the report's connection has them.
    reports::addStoredAmounts(db);
    return bareStatement(db, def.sql, reports::bindValues(f));
}

// The least work giving a report's rows (least/LeastWork.h): its own
// statement, kept in bench/ and written from the rows the window must give;
// empty for a report that has none (it adds no stored amounts).
inline least::Stated leastWorkOf(const reports::ReportDef &def)
{
    const QByteArray form = def.formName.toLatin1();
    for (const least::Stated &s :
         {least::statementOf(form.constData(), least::kTradeStatements, least::kTradeUses),
          least::statementOf(form.constData(), least::kRecyclingStatements, least::kRecyclingUses),
          least::statementOf(form.constData(), least::kMovementStatements, least::kMovementUses)})
        if (!s.sql.isEmpty())
            return s;
    return {};
}

// The forms of every report with a least work, in the order they are kept.
inline std::vector<QByteArray> everyLeastWorkForm()
{
    std::vector<QByteArray> forms;
    for (const least::Use &u : least::kTradeUses)
        forms.emplace_back(u.form);
    for (const least::Use &u : least::kRecyclingUses)
        forms.emplace_back(u.form);
    for (const least::Use &u : least::kMovementUses)
        forms.emplace_back(u.form);
    return forms;
}

// A cell as a statement gave it.
struct StatementCell {
    int type = SQLITE_NULL;
    sqlite3_int64 i = 0;
    double d = 0;
    QByteArray text;
    bool operator==(const StatementCell &o) const
    {
        return type == o.type && i == o.i && (d == o.d || (d != d && o.d != o.d)) && text == o.text;
    }
};

inline StatementCell statementCell(sqlite3_stmt *st, int c)
{
    StatementCell cell;
    cell.type = sqlite3_column_type(st, c);
    if (cell.type == SQLITE_INTEGER)
        cell.i = sqlite3_column_int64(st, c);
    else if (cell.type == SQLITE_FLOAT)
        cell.d = sqlite3_column_double(st, c);
    else if (cell.type == SQLITE_TEXT)
        cell.text = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    return cell;
}

// Which rows of a least work's statement the window shows. A statement
// that marks its rows `_listed` gives every line of the range once, sorted
// by its group (`_grp`), the lines its window lists before the others; a
// line not listed stands for its group's sub-total of 0 (the cells
// `loneSubtotal` names) and is kept only as the first row of its group: the
// sub-total of a group found without a listed line, found in the one pass
// that reads the lines.
class LeastRows
{
public:
    LeastRows(sqlite3_stmt *st, const QString &loneSubtotal = {}) : st_(st)
    {
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const QByteArray name = sqlite3_column_name(st, c);
            if (name == "_listed")
                listed_ = c;
            else if (name == "_grp")
                group_ = c;
        }
        for (const QString &pair : loneSubtotal.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            StatementCell cell;
            const QString value = pair.mid(eq + 1);
            if (value.startsWith(QLatin1Char('\''))) {
                cell.type = SQLITE_TEXT;
                cell.text = value.mid(1, value.size() - 2).toUtf8();
            } else {
                cell.type = SQLITE_INTEGER;
                cell.i = value.toLongLong();
            }
            subtotal_.emplace_back(pair.left(eq).toUtf8(), cell);
        }
    }
    // Steps to the next row the window shows; false at the end.
    bool next()
    {
        while (sqlite3_step(st_) == SQLITE_ROW) {
            if (listed_ < 0)
                return true;
            const int type = sqlite3_column_type(st_, group_);
            const sqlite3_int64 g = sqlite3_column_int64(st_, group_);
            const bool first = !any_ || type != groupType_ || g != groupId_;
            any_ = true;
            groupType_ = type;
            groupId_ = g;
            if (sqlite3_column_int64(st_, listed_) != 0 || first)
                return true;
        }
        return false;
    }
    bool isMark(int column) const { return column == listed_; }
    // Column `c` of the row as the window shows it.
    StatementCell cell(int c) const
    {
        if (listed_ < 0 || sqlite3_column_int64(st_, listed_) != 0)
            return statementCell(st_, c);
        const QByteArray name = sqlite3_column_name(st_, c);
        if (name == "_grp" || name == "_o")
            return statementCell(st_, c);
        for (const auto &[column, value] : subtotal_)
            if (column == name)
                return value;
        return {};
    }

private:
    sqlite3_stmt *st_;
    int listed_ = -1, group_ = -1;
    bool any_ = false;
    int groupType_ = SQLITE_NULL;
    sqlite3_int64 groupId_ = 0;
    std::vector<std::pair<QByteArray, StatementCell>> subtotal_;
};

// The least work run bare on a connection with none of the program's
// functions but the exact rounding of a figure as its row shows it (the
// sales profit's, stored_amount(x, 1, d); an average's, rounded_as_shown),
// every column of every row the window shows read.
inline size_t bareLeastWork(sqlite3 *db, const QString &plainSql, const reports::FilterValues &f)
{
    if (plainSql.contains(QLatin1String("stored_amount(")) || plainSql.contains(QLatin1String("rounded_as_shown(")))
        reports::addStoredAmounts(db);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, plainSql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "least work: %s\n", sqlite3_errmsg(db));
        return 0;
    }
    bindBare(st, reports::bindValues(f));
    LeastRows rows(st);
    size_t n = 0, bytes = 0;
    const int cols = sqlite3_column_count(st);
    while (rows.next()) {
        bytes += readBareRow(st, cols);
        ++n;
    }
    sqlite3_finalize(st);
    return bytes > 0 ? n : n;
}

// A value as the comparison prints it.
inline QString shownValue(const StatementCell &c)
{
    switch (c.type) {
    case SQLITE_INTEGER:
        return QString::number(c.i) + QStringLiteral(" (integer)");
    case SQLITE_FLOAT:
        return QString::number(c.d, 'g', 17) + QStringLiteral(" (real)");
    case SQLITE_TEXT:
        return QLatin1Char('\'') + QString::fromUtf8(c.text) + QLatin1Char('\'');
    case SQLITE_NULL:
        return QStringLiteral("null");
    default:
        return QStringLiteral("a blob");
    }
}

// A column that only orders the rows: neither side shows it, and either may
// order by other means.
inline bool isOrderOnly(const QByteArray &name)
{
    return name == "_o" || name == "_k" || name == "_l";
}

// Whether the least work gives the window's rows, value for value: both
// statements stepped together, untimed, each column of the least work
// beside the window statement's column of that name (its type and value,
// texts byte for byte), and every column the window reads (all but those
// of either side's order alone, `_o`, `_k`, `_l`) given by the least work. Empty
// when they agree, else what differs (the first differences, and how many
// rows differ).
inline QStringList leastWorkDiffers(sqlite3 *program, const QString &programSql, sqlite3 *least,
                                    const least::Stated &leastWork, const QVariantList &values)
{
    QStringList said;
    sqlite3_stmt *a = nullptr, *b = nullptr;
    if (sqlite3_prepare_v2(program, programSql.toUtf8().constData(), -1, &a, nullptr) != SQLITE_OK) {
        said << QStringLiteral("the window's statement: %1").arg(QString::fromUtf8(sqlite3_errmsg(program)));
        return said;
    }
    if (sqlite3_prepare_v2(least, leastWork.sql.toUtf8().constData(), -1, &b, nullptr) != SQLITE_OK) {
        said << QStringLiteral("the least work: %1").arg(QString::fromUtf8(sqlite3_errmsg(least)));
        sqlite3_finalize(a);
        return said;
    }
    bindBare(a, values);
    bindBare(b, values);
    std::vector<std::pair<int, int>> pairs; // (least column, window column)
    LeastRows leastRows(b, leastWork.loneSubtotal);
    const int na = sqlite3_column_count(a), nb = sqlite3_column_count(b);
    for (int j = 0; j < nb; ++j) {
        if (leastRows.isMark(j))
            continue;
        const QByteArray name = sqlite3_column_name(b, j);
        int found = -1;
        for (int i = 0; i < na && found < 0; ++i)
            if (name == sqlite3_column_name(a, i))
                found = i;
        if (found < 0 && isOrderOnly(name))
            continue;
        if (found < 0)
            said << QStringLiteral("column %1 is not the window's").arg(QString::fromUtf8(name));
        else
            pairs.emplace_back(j, found);
    }
    for (int i = 0; i < na; ++i) {
        const QByteArray name = sqlite3_column_name(a, i);
        if (isOrderOnly(name))
            continue;
        if (std::none_of(pairs.begin(), pairs.end(), [&](const auto &p) { return p.second == i; }))
            said << QStringLiteral("the window's column %1 is not given").arg(QString::fromUtf8(name));
    }
    long long row = 0, differing = 0, lastBits = 0;
    for (;; ++row) {
        const int ra = sqlite3_step(a), rb = leastRows.next() ? SQLITE_ROW : SQLITE_DONE;
        if (ra != SQLITE_ROW || rb != SQLITE_ROW) {
            if (ra == SQLITE_ROW || rb == SQLITE_ROW)
                said << QStringLiteral("the %1 gives more rows than the %2 (%3 rows alike)")
                            .arg(ra == SQLITE_ROW ? QStringLiteral("window's statement") : QStringLiteral("least work"),
                                 ra == SQLITE_ROW ? QStringLiteral("least work") : QStringLiteral("window's statement"))
                            .arg(row);
            break;
        }
        bool differs = false, bits = false;
        for (const auto &[j, i] : pairs) {
            const StatementCell x = statementCell(a, i), y = leastRows.cell(j);
            if (x == y)
                continue;
            // The same sum added in another order.
            if (x.type == SQLITE_FLOAT && y.type == SQLITE_FLOAT &&
                std::abs(x.d - y.d) <= 1e-9 * std::max(1.0, std::abs(x.d))) {
                bits = true;
                continue;
            }
            if (!differs && differing < 3)
                said << QStringLiteral("row %1, %2: the window's statement %3, the least work %4")
                            .arg(row + 1)
                            .arg(QString::fromUtf8(sqlite3_column_name(b, j)), shownValue(x), shownValue(y));
            differs = true;
        }
        differing += differs ? 1 : 0;
        lastBits += !differs && bits ? 1 : 0;
    }
    sqlite3_finalize(a);
    sqlite3_finalize(b);
    if (differing > 0)
        said << QStringLiteral("%1 of %2 rows differ").arg(differing).arg(row);
    // Not a difference: a sum the two add in another order.
    if (lastBits > 0)
        std::printf("  (%lld rows differ only in the last bits of a sum added in another order)\n", lastBits);
    return said;
}
