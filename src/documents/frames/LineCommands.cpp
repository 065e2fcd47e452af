/*
 * Runs the add, modify and delete commands of a lines grid, keeps its total box in step and tests
 * lines before a save. The commands open a modal line editor that writes straight into the grid,
 * so closing the editor does not undo a line it already wrote. Row 0 is the heading: lines start
 * at row 1, and line i of a draft stands in row i + 1. The checks tell the user themselves and
 * return false, so a caller only has to stop.
 */
#include "documents/frames/LineCommands.h"

#include "documents/core/Common.h"
#include "documents/core/Posting.h"
#include "documents/frames/FeeSheet.h"
#include "documents/frames/LineEditorFrame.h"
#include "masterdata/MasterCombo.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <memory>

namespace frames
{

bool recordExists(const QString &table, qint64 id)
{
    // Only the id is bound. The table name becomes part of the statement, so it must be a name
    // written in the code, not typed text.
    auto r = glmk::ExecSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id=?").arg(table), {id});
    return r.ok() && !r->eof() && r->value(0).toInt() > 0;
}

bool recordNamed(const QString &table, const QString &nameColumn, qint64 id, const QString &name)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id=? AND trim(%2)=?").arg(table, nameColumn),
                           {id, name.trimmed()});
    return r.ok() && !r->eof() && r->value(0).toInt() > 0;
}

namespace
{
void runEditor(QWidget *parent, ui::FlexGrid *grid, const LineEditorMaker &make, const QString &mode,
               const QString &caption)
{
    // The editor also has a Qt parent, but this pointer deletes it on return, which takes it out
    // of the parent's children. Mode and title are set before execModal because the editor reads
    // Editbz while it loads on its first show.
    std::unique_ptr<LineDialog> editor(make(grid, parent));
    editor->Editbz = mode;
    editor->setWindowTitle(caption);
    ui::execModal(editor.get());
}
} // namespace

void addLines(QWidget *parent, ui::FlexGrid *grid, const LineEditorMaker &make, const QString &caption)
{
    runEditor(parent, grid, make, QStringLiteral("Add"), caption + QStringLiteral("_新增"));
    // One run of the editor may have added several lines or none; either way the last line becomes
    // current.
    if (grid->rows() > 1)
        grid->select(grid->rows() - 1, 0);
    glmk::NumberGridRows(grid);
}

bool modifyLine(QWidget *parent, ui::FlexGrid *grid, const LineEditorMaker &make, const QString &caption)
{
    if (grid->rows() <= 1 || grid->row() < 1)
        return false;
    runEditor(parent, grid, make, QStringLiteral("Edit"), caption + QStringLiteral("_修改"));
    // True means that the editor was opened, even if the user left it without a change.
    return true;
}

bool deleteLine(QWidget *parent, ui::FlexGrid *grid)
{
    if (grid->rows() <= 1 || grid->row() < 1)
        return false;
    if (ui::msgBox(parent, QStringLiteral("确实要删除你选中的记录吗"), ui::Buttons::OkCancel, ui::Icon::Question,
                   QString::fromUtf8(ui::kConfirmTitle)) != ui::Answer::Ok)
        return false;
    // The remaining lines are not renumbered here, unlike after addLines.
    grid->removeItem(grid->row());
    return true;
}

void showLineTotal(ui::FlexGrid *grid, QLineEdit *box, const QString &key)
{
    const int col = grid->colIndex(key);
    if (col < 0)
        return;
    // A box tells of a change only when its text changes: emptied first, the
    // total reaches the discounted amount and the payment even when the sum
    // stayed, and a discount or payment typed before gives way to it.
    box->clear();
    glmk::ShowAmount(box, glmk::SumCellFigures(grid, key));
}

void showLineTotal(ui::FlexGrid *grid, QLineEdit *box, const StoredLines &stored,
                   const std::vector<posting::DraftLine> &lines)
{
    const QString key = QStringLiteral("je");
    if (!stored.total || grid->colIndex(key) < 0) {
        showLineTotal(grid, box, key);
        return;
    }
    // A stored document's lines show the amounts it stored while they stand
    // as stored; once one changed, every line's amount is worked out at the
    // decimals set now, as its save stores them.
    const bool asStored = posting::sameLines(stored.lines, lines);
    // The decimals decide the amount: 3 at 1.111 is 3.33 at two decimals and 3.3 at one.
    const int at = asStored ? stored.decimals : fmt::amountDecimals();
    for (size_t i = 0; i < lines.size() && int(i) + 1 < grid->rows(); ++i)
        glmk::ShowCellAmount(grid, int(i) + 1, key, fmt::lineAmount(lines[i].sl, lines[i].dj, at));
    // Summed only after the loop has rewritten the amounts, so the total matches what the grid now
    // shows.
    if (!asStored) {
        showLineTotal(grid, box, key);
        return;
    }
    box->clear();
    glmk::ShowAmount(box, *stored.total);
}

bool checkStoredChoices(QWidget *parent, const QComboBox *employee, const QComboBox *warehouse,
                        const ui::FlexGrid *lines)
{
    if (!recordExists(QStringLiteral("ygxxb"), masterdata::comboId(employee, employee->currentIndex()))) {
        ui::info(parent, QStringLiteral("该经办人已经删除！"));
        return false;
    }
    if (!recordExists(QStringLiteral("ckglb"), masterdata::comboId(warehouse, warehouse->currentIndex()))) {
        ui::info(parent, QStringLiteral("该仓库已经删除！"));
        return false;
    }
    // The goods ids are read once into a set, so each line costs a lookup instead of a query.
    auto goods = glmk::ExecSql(QStringLiteral("SELECT id FROM spxxb"));
    if (!goods.ok() || goods->eof()) {
        ui::info(parent, QStringLiteral("无商品信息！"));
        return false;
    }
    QSet<qint64> ids;
    for (goods->moveFirst(); !goods->eof(); goods->moveNext())
        ids.insert(goods->integer(QStringLiteral("id")));
    for (int row = 1; row < lines->rows(); ++row) {
        bool ok = false;
        const qint64 spid = lines->text(row, QStringLiteral("spid")).trimmed().toLongLong(&ok);
        // An empty or unreadable goods id is refused like one that no longer exists.
        if (!ok || !ids.contains(spid)) {
            ui::info(parent, QStringLiteral("商品信息有误，请检查！"));
            return false;
        }
    }
    return true;
}

QString lineAmountRefusal(double amount, double othersTotal)
{
    if (!fmt::amountHeldWhole(amount))
        return posting::lineAmountRefusal();
    // othersTotal must leave out the line being judged, or its amount would count twice.
    if (!fmt::amountSum().add(othersTotal).add(amount).heldWhole())
        return QStringLiteral("单据合计金额太大：%1，请减少数量或单价！").arg(glmk::ExactDigitsRule());
    return {};
}

bool linesHeldWhole(QWidget *parent, const std::vector<posting::DraftLine> &lines)
{
    fmt::Sum total = fmt::amountSum();
    for (size_t i = 0; i < lines.size(); ++i) {
        const double amount = fmt::postedLineAmount(lines[i].sl, lines[i].dj);
        // Each line is judged against the lines before it, so the refusal names the first line at
        // which the running sum no longer holds.
        const QString refusal = lineAmountRefusal(amount, total.value());
        if (!refusal.isEmpty()) {
            ui::info(parent, QStringLiteral("第%1行：").arg(i + 1) + refusal);
            return false;
        }
        total.add(amount);
    }
    return true;
}

bool readFeeLines(QWidget *parent, const QString &documentNumber, posting::Draft &d)
{
    return sheetFees(parent, documentNumber, &d.feeDjh, &d.feeAutodjh, &d.fees);
}

} // namespace frames
