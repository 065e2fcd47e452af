/*
 * Carries the lines of a document grid over a change of the grid's layout. When the layout dialog
 * reports a saved layout, the cells are collected by column key, written to temp_mx and read back
 * in one transaction, and put into the emptied grid after the new layout is applied. A line
 * travels as its texts plus the exact figures of its number cells, so rounding on screen does not
 * reach the stored values. A database error on the way falls back to the lines still held in
 * memory.
 */
#include "documents/frames/ParkedLines.h"

#include "documents/frames/LineCommands.h"

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shared/grid/frmGridSet.h"

#include <QHash>
#include <vector>

namespace frames
{

namespace
{
// The kind decides how a cell is bound on the way into temp_mx and how it is formatted on the way
// back.
struct Parked {
    const char *key;    // grid column key
    const char *column; // temp_mx column
    enum { Text, Quantity, Amount, Id } kind;
};
// Key and column differ for the unit alone: the grid's spdw is the table's dw. The names are
// pasted into the INSERT, so they must be real columns of temp_mx.
const Parked kParked[] = {
    {"spid", "spid", Parked::Text},   {"spbh", "spbh", Parked::Text},       {"spmc", "spmc", Parked::Text},
    {"ggxh", "ggxh", Parked::Text},   {"spdw", "dw", Parked::Text},         {"sl", "sl", Parked::Quantity},
    {"dj", "dj", Parked::Amount},     {"je", "je", Parked::Amount},         {"bz", "bz", Parked::Text},
    {"yrdjh", "yrdjh", Parked::Text}, {"yrdhbid", "yrdhbid", Parked::Id},
};

// A line by key: the texts shown, and the exact figures behind the numbers
// that show a stored figure rounded to the decimals now set. Rebuilt from
// its text alone, an unchanged save would store the rounded figure.
struct Line {
    QHash<QString, QString> text;
    QHash<QString, double> figure;
};

bool isNumber(const Parked &p)
{
    return p.kind == Parked::Quantity || p.kind == Parked::Amount;
}

// Row 0 holds the captions, so lines start at row 1. A line without any usable cell is still
// pushed: the count and order of lines must match the grid.
std::vector<Line> takeLines(const ui::FlexGrid *grid, const QStringList &keys)
{
    std::vector<Line> lines;
    for (int r = 1; r < grid->rows(); ++r) {
        Line line;
        for (const Parked &p : kParked) {
            const QString key = QLatin1String(p.key);
            if (!keys.isEmpty() && !keys.contains(key))
                continue;
            const QString t = grid->text(r, key).trimmed();
            if (t.isEmpty())
                continue;
            if (isNumber(p)) {
                const std::optional<double> figure = glmk::CellFigureIfAny(grid, r, key);
                // No number in the cell: neither text nor figure is kept, so a number key present
                // in text has its figure too. throughTempTable relies on that when it binds the
                // figure.
                if (!figure)
                    continue;
                line.figure.insert(key, *figure);
            }
            line.text.insert(key, grid->text(r, key));
        }
        lines.push_back(line);
    }
    return lines;
}

// Parks the lines and reads them back in their order, all on one connection.
std::vector<Line> throughTempTable(const std::vector<Line> &lines)
{
    auto conn = glmk::OpenData();
    db::Transaction tx(*conn);
    conn->exec(QStringLiteral("DELETE FROM temp_mx"));
    for (const Line &line : lines) {
        QStringList cols;
        QVariantList values;
        for (const Parked &p : kParked) {
            const QString key = QLatin1String(p.key);
            const auto it = line.text.constFind(key);
            if (it == line.text.constEnd())
                continue;
            cols << QLatin1String(p.column);
            if (isNumber(p))
                values << line.figure.value(key);
            else if (p.kind == Parked::Id)
                values << it.value().trimmed().toLongLong();
            else
                values << it.value();
        }
        // An empty column list is no valid INSERT, yet the line needs its row, or the lines after
        // it would be paired with the wrong parked line below.
        if (cols.isEmpty()) {
            conn->exec(QStringLiteral("INSERT INTO temp_mx DEFAULT VALUES"));
            continue;
        }
        // A line with sl and dj filled gives "INSERT INTO temp_mx (sl,dj) VALUES (?,?)"; the cell
        // contents travel as bound values.
        conn->exec(QStringLiteral("INSERT INTO temp_mx (%1) VALUES (%2)")
                       .arg(cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(',')),
                   values);
    }
    std::vector<Line> back;
    // Pairing with the parked lines is by position, so the rows must come back in the order of
    // insertion, which the ids stand for.
    db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM temp_mx ORDER BY id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        static const Line none;
        // The number of lines already read is the index of the current one: on the third row
        // back.size() is 2, hence lines[2].
        const Line &parked = back.size() < lines.size() ? lines[back.size()] : none;
        Line line;
        for (const Parked &p : kParked) {
            const QString c = QLatin1String(p.column);
            if (rs.isNull(c))
                continue;
            const QString key = QLatin1String(p.key);
            switch (p.kind) {
            case Parked::Text:
                line.text.insert(key, rs.text(c));
                break;
            case Parked::Quantity:
                line.text.insert(key, fmt::quantity(rs.number(c)));
                break;
            case Parked::Amount:
                line.text.insert(key, fmt::amount(rs.number(c)));
                break;
            case Parked::Id:
                // An id of 0 counts as none and its cell stays empty; a text that is no whole
                // number was bound as 0 and ends here too.
                if (rs.integer(c) != 0)
                    line.text.insert(key, QString::number(rs.integer(c)));
                break;
            }
            if (parked.figure.contains(key))
                line.figure.insert(key, rs.number(c));
        }
        back.push_back(line);
    }
    conn->exec(QStringLiteral("DELETE FROM temp_mx"));
    tx.commit();
    return back;
}
} // namespace

bool relayoutKeepingLines(QWidget *parent, const QString &formName, ui::FlexGrid *grid, const QStringList &keys)
{
    const QString gridName = QStringLiteral("VSFlexGrid1");
    const bool saved = glmk::ShowGridSet(parent, formName, gridName);
    if (saved) {
        std::vector<Line> lines = takeLines(grid, keys);
        if (!lines.empty()) {
            // When the scratch table cannot be used the lines come back from
            // memory: a layout change never loses a line.
            try {
                // The assignment takes place only after a normal return, so a throw leaves the
                // lines from takeLines untouched.
                lines = throughTempTable(lines);
            } catch (const db::Error &) {
            }
        }
        // Just the caption row remains while the columns are rearranged; the cells are then
        // addressed by key, never by column number.
        grid->setRows(1);
        glmk::ApplyGridSet(formName, grid, gridName);
        for (const Line &line : lines) {
            const int row = grid->rows();
            grid->setRows(row + 1);
            for (auto it = line.text.constBegin(); it != line.text.constEnd(); ++it) {
                // A number goes back with its figure behind the formatted text; setText alone
                // would leave the rounded text as the value.
                const auto held = line.figure.constFind(it.key());
                if (held != line.figure.constEnd())
                    glmk::ShowCellFigure(grid, row, it.key(), *held, it.value());
                else
                    grid->setText(row, it.key(), it.value());
            }
        }
    }
    // Numbering runs after a cancelled dialog as well.
    glmk::NumberGridRows(grid);
    return saved;
}

} // namespace frames
