#include "documents/frames/ParkedLines.h"

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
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
struct Parked {
    const char *key;    // grid column key
    const char *column; // temp_mx column
    enum { Text, Quantity, Amount, Id } kind;
};
const Parked kParked[] = {
    {"spid", "spid", Parked::Text},   {"spbh", "spbh", Parked::Text},       {"spmc", "spmc", Parked::Text},
    {"ggxh", "ggxh", Parked::Text},   {"spdw", "dw", Parked::Text},         {"sl", "sl", Parked::Quantity},
    {"dj", "dj", Parked::Amount},     {"je", "je", Parked::Amount},         {"bz", "bz", Parked::Text},
    {"yrdjh", "yrdjh", Parked::Text}, {"yrdhbid", "yrdhbid", Parked::Id},
};

using Line = QHash<QString, QString>; // by key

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
            if (p.kind == Parked::Quantity || p.kind == Parked::Amount) {
                bool number = false;
                fmt::parse(t, &number);
                if (!number)
                    continue;
            }
            line.insert(key, grid->text(r, key));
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
            const auto it = line.constFind(QLatin1String(p.key));
            if (it == line.constEnd())
                continue;
            cols << QLatin1String(p.column);
            if (p.kind == Parked::Quantity || p.kind == Parked::Amount)
                values << fmt::parse(it.value());
            else if (p.kind == Parked::Id)
                values << it.value().trimmed().toLongLong();
            else
                values << it.value();
        }
        if (cols.isEmpty()) {
            conn->exec(QStringLiteral("INSERT INTO temp_mx DEFAULT VALUES"));
            continue;
        }
        conn->exec(QStringLiteral("INSERT INTO temp_mx (%1) VALUES (%2)")
                       .arg(cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(',')),
                   values);
    }
    std::vector<Line> back;
    db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM temp_mx ORDER BY id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Line line;
        for (const Parked &p : kParked) {
            const QString c = QLatin1String(p.column);
            if (rs.isNull(c))
                continue;
            switch (p.kind) {
            case Parked::Text:
                line.insert(QLatin1String(p.key), rs.text(c));
                break;
            case Parked::Quantity:
                line.insert(QLatin1String(p.key), fmt::quantity(rs.number(c)));
                break;
            case Parked::Amount:
                line.insert(QLatin1String(p.key), fmt::amount(rs.number(c)));
                break;
            case Parked::Id:
                if (rs.integer(c) != 0)
                    line.insert(QLatin1String(p.key), QString::number(rs.integer(c)));
                break;
            }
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
                lines = throughTempTable(lines);
            } catch (const db::Error &) {
            }
        }
        grid->setRows(1);
        glmk::ApplyGridSet(formName, grid, gridName);
        for (const Line &line : lines) {
            const int row = grid->rows();
            grid->setRows(row + 1);
            for (auto it = line.constBegin(); it != line.constEnd(); ++it)
                grid->setText(row, it.key(), it.value());
        }
    }
    glmk::NumberGridRows(grid);
    return saved;
}

} // namespace frames
