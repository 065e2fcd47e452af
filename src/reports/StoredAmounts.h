#pragma once
// A document line's amount as its document stored it. A line keeps its
// quantity and price; its amount was their exact product rounded to the
// amount decimals set when the document was saved, and the document's total
// is the sum of those amounts. After the decimals are changed, the line's
// amount is found again from the document: the decimals set now where its
// lines' rounded products add up to its stored total at them, else the
// fewest, no fewer than its figures carry, at which they do
// (shared/KeptDecimals.h). A report adds these, so its sums are the
// documents' totals.

#include <QString>

struct sqlite3;

namespace db
{
class Connection;
}

namespace reports
{

// Adds to the connection, once, the function a report's statement uses:
//   stored_line_amount(sl, dj, line, doc, total, decimals, lines, link,
//     slColumn, djColumn): the exact product of line `line`'s figures
//     rounded to the decimals its document `doc` (total `total`) was
//     stored with, found once per document and statement run from all its
//     lines (`lines` linked by `link`), `decimals` (those set now) where
//     none make its lines add up to its total;
//   stored_amount(sl, dj, decimals): the exact product rounded to the
//     `decimals` its document keeps, null where they are null;
//   exact_add(a, b, ...) and the aggregate exact_sum(x): the exact sum of
//     the decimals the figures stand for (a difference added with its terms
//     negated), not the doubles' sum with its binary error; whole numbers
//     alone give a whole number and a null leaves exact_add null, as + and
//     SUM do. Every figure a report's statement adds or subtracts is added so.
void addStoredAmounts(db::Connection &conn);
// The same on a bare SQLite connection (the benchmarks' side).
void addStoredAmounts(sqlite3 *db);

// The statement text of a line's stored amount: `m` the line's alias and
// `h` its header's, `lines` the line table linked to the header by `link`,
// `sl` and `dj` the line's quantity and price columns, `total` the header's
// total of the lines and `decimals` its column of the amount decimals the
// lines were rounded at. Where that is null (a document saved before the
// header kept them), the decimals are found from the document's lines.
QString storedLineAmount(const QString &lines, const QString &link, const QString &total,
                         const QString &sl = QStringLiteral("sl"), const QString &dj = QStringLiteral("dj"),
                         const QString &m = QStringLiteral("m"), const QString &h = QStringLiteral("h"),
                         const QString &decimals = QStringLiteral("jexs"));

// The statement text of the plain average of the figures `figure` (an
// aggregate, null over none) as a report shows it: rounded half away from
// zero to the amount decimals set now (`decimals`), so the figure a cell
// keeps, and an export writes, is the one it shows. A sum adds what was
// stored and is exact as it stands; an average is no figure any document
// stored.
QString averageAsShown(const QString &figure, const QString &decimals = QStringLiteral("?12"));

// The statement `sql` as the data file of `conn` can run it: a file that
// cannot be brought up to this version (a closed year's copy, opened
// read-only) has no column of the decimals kept, and its documents' decimals
// are all found from their lines.
QString forDataFile(db::Connection &conn, const QString &sql);

} // namespace reports
