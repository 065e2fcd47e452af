#include "masterdata/goods/GoodsImport.h"

#include "masterdata/goods/GoodsRecord.h"
#include "platform/db/Database.h"
#include "platform/xlsx/Workbook.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"

#include <cmath>

namespace goods
{

const std::vector<ImportField> &importFields()
{
    static const std::vector<ImportField> fields = {
        {"spbh", false, false},  {"spmc", false, false},  {"ggxh", false, false},   {"pysz", false, false},
        {"spdw", false, false},  {"tm", false, false},    {"sb", false, false},     {"bz", false, false},
        {"fjsx1", false, false}, {"fjsx2", false, false}, {"fjsx3", false, false},  {"fjsx4", false, false},
        {"sxbj", true, false},   {"xxbj", true, false},   {"fljg_kh", true, false}, {"fljg_gys", true, false},
        {"yssj", true, true},    {"pfsj", true, true},    {"hysj", true, true},     {"ysjj", true, true},
        {"pfjj", true, true},    {"hyjj", true, true}};
    return fields;
}

bool isColumnDesignation(const QString &typed)
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return !typed.trimmed().isEmpty() && letters.contains(typed, Qt::CaseInsensitive);
}

int columnIndex(const QString &letters)
{
    int row = 0, col = 0;
    if (letters.isEmpty() || !xlsx::parseCellRef(letters + QLatin1Char('1'), &row, &col))
        return -1;
    return col;
}

std::optional<int> firstDataRow(const QString &typed)
{
    bool ok = false;
    const double v = typed.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    // Half to the even neighbour: 2.5 starts at row 2, 3.5 at row 4.
    const double row = std::nearbyint(v);
    if (row < 1 || row > 1048576)
        return std::nullopt;
    return int(row);
}

namespace
{
// A cell as text: a number by its shortest digits (1001, 12.5), text trimmed.
QString cellText(const QVariant &cell)
{
    if (!cell.isValid())
        return {};
    if (cell.typeId() == QMetaType::Double)
        return QString::number(cell.toDouble(), 'g', 15);
    // A control character pasted into a sheet has no place in a name.
    return glmk::WithoutControlCharacters(cell.toString()).trimmed();
}

struct Column {
    QString name;
    int index;
    bool number;
    QString letters;
    int length; // of a text, as its box takes it
};

// The stock alarm limits are quantities; every other number is a price.
int decimalsOf(const QString &column)
{
    const bool quantity = column == QLatin1String("sxbj") || column == QLatin1String("xxbj");
    return quantity ? loginState().QuantityDecimals : loginState().AmountDecimals;
}
} // namespace

ImportOutcome importGoods(const ImportRequest &request)
{
    std::vector<Column> goodsColumns, priceColumns;
    for (const ImportField &f : importFields()) {
        auto it = request.designations.find(QString::fromLatin1(f.column));
        if (it == request.designations.end() || !isColumnDesignation(it->second))
            continue;
        const QString letters = it->second.trimmed();
        const int index = columnIndex(letters);
        if (index < 0)
            return {false, 0, QStringLiteral("“%1”不是工作表的列。").arg(letters)};
        const QString name = QString::fromLatin1(f.column);
        (f.priceRow ? priceColumns : goodsColumns).push_back({name, index, f.number, letters, textLength(name)});
    }
    std::vector<xlsx::Sheet> sheets;
    try {
        sheets = xlsx::readWorkbook(request.file, request.keepGoing);
    } catch (const xlsx::Cancelled &) {
        return {false, 0, {}, true};
    } catch (const xlsx::Error &e) {
        return {false, 0, e.message()};
    }
    if (sheets.empty())
        return {false, 0, QStringLiteral("工作簿中没有工作表。")};
    // The sheet the workbook was saved showing is the one read.
    const xlsx::Sheet &sheet = xlsx::activeSheet(sheets);
    const int lastRow = sheet.rowCount();

    // Fills the columns and values of one table's row from sheet row r (0-based).
    auto rowValues = [&](const std::vector<Column> &cols, int r, QStringList &names, QVariantList &values) {
        for (const Column &c : cols) {
            const QString text = cellText(sheet.cell(r, c.index));
            if (!c.number) {
                names << c.name;
                values << text;
                continue;
            }
            bool ok = false;
            const double v = text.toDouble(&ok);
            if (ok && std::isfinite(v)) {
                names << c.name;
                values << v;
            }
        }
    };
    auto insertSql = [](const QString &table, const QStringList &names) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    };
    for (int row = request.firstRow; row <= lastRow; ++row) {
        if (request.keepGoing && row % 256 == 0 && !request.keepGoing())
            return {false, 0, {}, true};
        // A row that holds no value is no goods anybody wrote: it is left out.
        if (!sheet.rowHoldsValue(row - 1))
            continue;
        // A number its box would refuse is not stored either, nor a text
        // longer than its box takes.
        for (const auto *cols : {&goodsColumns, &priceColumns})
            for (const Column &c : *cols) {
                const QString text = cellText(sheet.cell(row - 1, c.index));
                if (!c.number) {
                    if (glmk::TextLength(text) > c.length)
                        return {false, 0, glmk::ImportedTextRefusal(row, c.letters, c.length)};
                    continue;
                }
                bool ok = false;
                const double v = text.toDouble(&ok);
                if (ok && std::isfinite(v) && !fmt::heldWhole(v, decimalsOf(c.name)))
                    return {false, 0, glmk::ImportedNumberRefusal(row, c.letters)};
            }
    }
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        int count = 0;
        for (int row = request.firstRow; row <= lastRow; ++row) {
            if (request.keepGoing && row % 256 == 0 && !request.keepGoing())
                return {false, 0, {}, true}; // rolled back: nothing stored
            if (!sheet.rowHoldsValue(row - 1))
                continue;
            ++count;
            QStringList names{QStringLiteral("lbkey")};
            QVariantList values{request.categoryKey};
            rowValues(goodsColumns, row - 1, names, values);
            conn->exec(insertSql(QStringLiteral("spxxb"), names), values);
            names = QStringList{QStringLiteral("spid")};
            values = QVariantList{conn->lastInsertId()};
            rowValues(priceColumns, row - 1, names, values);
            conn->exec(insertSql(QStringLiteral("spxxb_jg"), names), values);
        }
        // A cancel that came during the last rows still stores nothing.
        if ((request.keepGoing && !request.keepGoing()) || (request.noCancel && !request.noCancel()))
            return {false, 0, {}, true};
        tx.commit();
        return {true, count, {}};
    } catch (const db::Error &e) {
        return {false, 0, glmk::WriteFailureMessage(QStringLiteral("商品导入"), e)};
    }
}

} // namespace goods
