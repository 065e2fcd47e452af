#include "shared/grid/GridLayout.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "shared/Format.h"
#include "shared/DatabaseSetup.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

#include <vector>

namespace glmk
{

void InitGrid(ui::FlexGrid *grid, int rows, int cols)
{
    grid->setCols(cols);
    grid->setRows(rows);
    grid->setEditable(false);
    grid->setSortOnHeaderClick(true);
    grid->setAlternateRowColor(QColor::fromRgb(kGridAccentRgb));
    grid->setRowHeightTwips(280);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, ui::fromVbColor(0x80000005));
    grid->setPalette(pal);
}

namespace
{
// A yes/no column reads as true when set and not 0.
bool isTrue(const db::Recordset &rs, const char *field)
{
    const QString name = QString::fromLatin1(field);
    return !rs.isNull(name) && rs.number(name) != 0;
}
bool isFalse(const db::Recordset &rs, const char *field)
{
    const QString name = QString::fromLatin1(field);
    return !rs.isNull(name) && rs.number(name) == 0;
}
} // namespace

bool ApplyGridSet(const QString &formName, ui::FlexGrid *grid, const QString &gridName, ColumnOrder order)
{
    const QString position = order == ColumnOrder::Fixed ? QStringLiteral("cols_sys") : QStringLiteral("Cols");
    if (order == ColumnOrder::Fixed && loginState().isWritable())
        // An order moved before it was fixed is put back where the grid shows
        // it, so that printing and searching, which read Cols, agree with it.
        ExecSql(QStringLiteral("UPDATE GridSet SET Cols=cols_sys WHERE FormName=? AND GridName=? "
                               "AND cols_sys IS NOT NULL AND Cols IS NOT cols_sys"),
                {formName, gridName});
    SqlResult r = ExecSql(
        QStringLiteral("SELECT * FROM GridSet WHERE FormName=? AND GridName=? ORDER BY %1, id").arg(position),
        {formName, gridName});
    if (!r.ok())
        return false;
    db::Recordset &rs = r.rs();
    // A file kept from before a column left the grid (a closed year's copy)
    // still holds its row: the grid goes without it and the columns after
    // it close up.
    const QStringList dropped = dbsetup::droppedLayoutKeys(formName, gridName);
    // One kept from before a column joined the grid has no row for it: the
    // column no row places stays hidden, not shown blank.
    QStringList added = dbsetup::addedLayoutKeys(formName, gridName);
    std::vector<bool> placed(size_t(grid->cols()), false);
    int skipped = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (dropped.contains(rs.text(QStringLiteral("ColsSign")), Qt::CaseInsensitive)) {
            ++skipped;
            continue;
        }
        added.removeAll(rs.text(QStringLiteral("ColsSign")));
        const int c = int(rs.integer(position)) - skipped;
        if (rs.isNull(position) || c < 0 || c >= grid->cols() || rs.isNull(QStringLiteral("ColName")) ||
            rs.isNull(QStringLiteral("ColsSign")))
            return false;
        placed[size_t(c)] = true;
        grid->setFixedAlignment(c, ui::Align::Center);
        grid->setTextMatrix(0, c, rs.text(QStringLiteral("ColName")));
        grid->setColKey(c, rs.text(QStringLiteral("ColsSign")));
        if (!rs.isNull(QStringLiteral("Alignment"))) {
            switch (rs.integer(QStringLiteral("Alignment"))) {
            case 0:
                grid->setColAlignment(c, ui::Align::Center);
                break;
            case 1:
                grid->setColAlignment(c, ui::Align::Left);
                break;
            case 2:
                grid->setColAlignment(c, ui::Align::Right);
                break;
            default:
                break;
            }
        }
        if (isTrue(rs, "Visible") && !isFalse(rs, "Vis")) {
            if (rs.isNull(QStringLiteral("ColWidth")))
                return false;
            grid->setColHidden(c, false);
            const int width = int(rs.integer(QStringLiteral("ColWidth")));
            if (isStoredWidth(width, rs.value(QStringLiteral("Width_Sys"))))
                grid->setStoredColWidth(c, width);
            else
                grid->setColWidth(c, width);
            grid->setCellData(0, c, isTrue(rs, "PrintSign") ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            grid->setColHidden(c, true);
            grid->setColWidth(c, 0);
        }
    }
    if (!added.isEmpty())
        for (int c = 0; c < grid->cols(); ++c)
            if (!placed[size_t(c)]) {
                grid->setColHidden(c, true);
                grid->setColWidth(c, 0);
            }
    return true;
}

bool isStoredWidth(qint64 width, const QVariant &shipped)
{
    return !shipped.isNull() && shipped.toLongLong() != width;
}

int storedWidthFor(int typed, const QVariant &shipped, double scale)
{
    if (shipped.isNull())
        return typed;
    const int s = shipped.toInt();
    const int onScreen = shippedWidthOnScreen(s, scale);
    if (typed == onScreen)
        return s;
    if (typed != s)
        return typed;
    // The shipped number typed as on-screen twips would read back as the
    // shipped width and be drawn to suit the font: one twip off it keeps the
    // same pixels and stays the user's.
    return ui::twipsToPixels(typed + 1) == ui::twipsToPixels(typed) ? typed + 1 : typed - 1;
}

int shippedWidthOnScreen(int shipped, double scale)
{
    return ui::pixelsToTwips(ui::columnTwipsToPixels(shipped, scale));
}

void NumberGridRows(ui::FlexGrid *grid)
{
    const bool redraw = grid->redraw();
    grid->setRedraw(false);
    for (int i = 1; i < grid->rows(); ++i)
        grid->setTextMatrix(i, 0, QString::number(i));
    grid->setRedraw(redraw);
}

bool MergeGridColumn(const QString &formName, ui::FlexGrid *grid, const QString &gridName, const QString &colsSign)
{
    SqlResult r = ExecSql(
        QStringLiteral("SELECT ColName FROM GridSet WHERE FormName=? AND GridName=? AND ColsSign=? ORDER BY Cols, id"),
        {formName, gridName, colsSign});
    if (!r.ok())
        return false;
    db::Recordset &rs = r.rs();
    if (rs.recordCount() == 0)
        return true;
    rs.moveFirst();
    if (rs.isNull(QStringLiteral("ColName")))
        return true;
    const QString caption = rs.text(QStringLiteral("ColName"));
    for (int i = 0; i < grid->cols(); ++i)
        if (grid->textMatrix(0, i) == caption)
            grid->setMergeCol(i, true);
    return true;
}

QString AlignmentText(int alignment)
{
    switch (alignment) {
    case 0:
        return QStringLiteral("居中对齐");
    case 1:
        return QStringLiteral("左对齐");
    case 2:
        return QStringLiteral("右对齐");
    default:
        return {};
    }
}

int AlignmentFromText(const QString &text)
{
    for (int a = 0; a <= 2; ++a)
        if (text == AlignmentText(a))
            return a;
    return -1;
}

} // namespace glmk
