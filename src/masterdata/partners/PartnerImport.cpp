/*
 * Reads the active sheet of a workbook and inserts its rows as partners in one transaction, so an
 * import stores all its rows or none. The file is read completely before the database is opened.
 * Rows count from 1, as a sheet shows them, and columns from 0 for A; the sheet's cells are
 * addressed from 0 in both. Workbook and database errors come back as an ImportOutcome.
 */
#include "masterdata/partners/PartnerImport.h"

#include "masterdata/partners/PartnerStore.h"
#include "platform/db/Database.h"
#include "platform/xlsx/Workbook.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/Glmk.h"
#include "shared/input/InputHelpers.h"

#include <algorithm>
#include <cmath>

namespace partners
{

// Takes a single letter in either case: "c" gives 2, while "" and "AA" give -1, which
// importPartners treats as a column not chosen.
int columnOfLetter(const QString &box)
{
    if (box.size() != 1)
        return -1;
    const QChar c = box.at(0).toUpper();
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ? c.unicode() - 'A' : -1;
}

namespace
{
// The reverse of columnOfLetter, for refusal messages: 2 gives "C". Valid for 0 to 25.
QString letterOf(int column)
{
    return QString(QChar(u'A' + column));
}
} // namespace

// Nothing when the text holds no number. Otherwise at least 1: 2.5 becomes 2, 3.5 becomes 4, -4
// becomes 1. The cap at 1e9 keeps the conversion within int.
std::optional<int> startRowOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // A lone sign or point is no number.
    const bool digits = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    const double v = digits ? fmt::numberInOutsideText(t, &ok) : 0;
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Half to even, as the row number was always rounded.
    const double row = std::nearbyint(v);
    return row < 1 ? 1 : int(std::min(row, 1e9));
}

QString importCellText(const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return {};
    if (cell.typeId() == QMetaType::Double) {
        const double d = cell.toDouble();
        // Whole numbers below 1e15 convert to qint64 exactly and are written without a fraction.
        // Others get 15 significant digits, which hides binary noise: 0.1 + 0.2 reads "0.3".
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    // A control character pasted into a sheet has no place in a name.
    return glmk::WithoutControlCharacters(cell.toString()).trimmed();
}

// Nothing, rather than 0, for an empty or non-numeric cell, so the caller can tell a missing
// balance from a balance of 0.
std::optional<double> importCellNumber(const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return std::nullopt;
    if (cell.typeId() == QMetaType::Double)
        return cell.toDouble();
    const QString t = cell.toString().trimmed();
    bool ok = false;
    const bool digits = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    const double v = digits ? fmt::numberInOutsideText(t, &ok) : 0;
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A return before tx.commit() stores nothing: a refusal at row 500 also drops the rows inserted
// before it. A workbook without sheets, or a first row past the last one, ends as Done with 0
// added.
ImportOutcome importPartners(const PartnerKind &kind, const QString &path, int firstRow, const QString &categoryKey,
                             const ImportColumns &columns, const std::function<bool()> &keepGoing,
                             const std::function<bool()> &noCancel)
{
    std::vector<xlsx::Sheet> sheets;
    try {
        sheets = xlsx::readWorkbook(path, keepGoing);
    } catch (const xlsx::Cancelled &) {
        return {ImportOutcome::Cancelled};
    } catch (const xlsx::Error &e) {
        return {ImportOutcome::Unreadable, 0, e.message()};
    }
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        if (!conn->scalar(QStringLiteral("SELECT 1 FROM wldwb_lb WHERE dwlx=? AND nkey=?"), {kind.dwlx, categoryKey})
                 .isValid())
            return {ImportOutcome::NoCategory};
        int added = 0;
        if (!sheets.empty()) {
            const xlsx::Sheet &sheet = xlsx::activeSheet(sheets);
            const int lastRow = sheet.rowCount();
            for (int r = std::max(firstRow, 1); r <= lastRow; ++r) {
                // Asked only at row numbers divisible by 256: an import of rows 2 to 600 asks at
                // 256 and 512.
                if (keepGoing && r % 256 == 0 && !keepGoing())
                    return {ImportOutcome::Cancelled}; // rolled back: nothing stored
                // A row that holds no value is no partner anybody wrote.
                if (!sheet.rowHoldsValue(r - 1))
                    continue;
                // Built anew for each row, because a row without a readable balance leaves qkje
                // out of its INSERT.
                QStringList names;
                QVariantList params;
                for (const QString &column : partnerTextColumns()) {
                    auto it = columns.text.find(column);
                    if (it == columns.text.end() || it->second < 0)
                        continue;
                    const QString text = importCellText(sheet.cell(r - 1, it->second));
                    // No longer than the editor's box takes.
                    if (const int length = partnerTextLength(column); glmk::TextLength(text) > length)
                        return {ImportOutcome::Refused, 0,
                                glmk::ImportedTextRefusal(r, letterOf(it->second), length)};
                    names << column;
                    params << text;
                }
                if (columns.balance >= 0) {
                    if (const auto v = importCellNumber(sheet.cell(r - 1, columns.balance))) {
                        if (!fmt::amountHeldWhole(*v))
                            return {ImportOutcome::Refused, 0,
                                    glmk::ImportedNumberRefusal(r, letterOf(columns.balance))};
                        // Stored as read from the workbook.
                        names << QStringLiteral("qkje");
                        params << *v;
                    }
                }
                names << QStringLiteral("lbkey") << QStringLiteral("dwlx");
                params << categoryKey << kind.dwlx;
                QStringList marks;
                for (int i = 0; i < names.size(); ++i)
                    marks << QStringLiteral("?");
                // Only column names fixed in the program enter the SQL text; what the sheet holds
                // is bound as parameters.
                conn->exec(QStringLiteral("INSERT INTO wldwb (%1) VALUES (%2)")
                               .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                           params);
                ++added;
            }
        }
        // A cancel that came during the last rows still stores nothing.
        if ((keepGoing && !keepGoing()) || (noCancel && !noCancel()))
            return {ImportOutcome::Cancelled};
        // Both callbacks may be empty; noCancel is asked last, just before the commit. A db::Error
        // thrown by the commit still ends as Failed.
        tx.commit();
        return {ImportOutcome::Done, added};
    } catch (const db::Error &e) {
        return {ImportOutcome::Failed, 0,
                glmk::WriteFailureMessage(kind.w("%1数据导入"), e)};
    }
}

} // namespace partners
