#pragma once
// What every goods-document window does with a lines grid, written once: the
// add, modify and delete buttons around its line editor, the checks of the
// lines' goods and of the header's employee and warehouse, and the fee lines
// the fees sheet keeps for the document.

#include "documents/core/Posting.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace ui
{
class FlexGrid;
}

namespace posting
{
struct Draft;
struct DraftLine;
}

namespace frames
{

class LineDialog;
using LineEditorMaker = std::function<LineDialog *(ui::FlexGrid *, QWidget *)>;

// 新增商品: the editor in "Add" under caption + "_新增"; afterwards the last
// line is current and the lines are numbered again.
void addLines(QWidget *parent, ui::FlexGrid *grid, const LineEditorMaker &make, const QString &caption);
// 修改商品: the editor in "Edit" on the current line; false when no line is current.
bool modifyLine(QWidget *parent, ui::FlexGrid *grid, const LineEditorMaker &make, const QString &caption);
// 删除商品: asks, then removes the current line; false when nothing was removed.
bool deleteLine(QWidget *parent, ui::FlexGrid *grid);
// The line total box: the exact sum of the figures of the grid's `key`
// column (glmk::SumCellFigures), shown in the amount format, written afresh even when the sum is unchanged, so the boxes that
// follow it are reset after every line command; left alone when the grid has
// no such column.
void showLineTotal(ui::FlexGrid *grid, QLineEdit *box, const QString &key = QStringLiteral("je"));
// The lines of a stored document shown and the total stored with them.
struct StoredLines {
    std::vector<posting::Line> lines;
    std::optional<double> total; // none for a new document
    int decimals = 0;            // those its lines' amounts were rounded at
};
// The same, but while the lines are the stored ones (posting::sameLines)
// the box shows the stored total, as the save keeps it.
void showLineTotal(ui::FlexGrid *grid, QLineEdit *box, const StoredLines &stored,
                   const std::vector<posting::DraftLine> &lines);

// The record `id` of `table` (a master table) exists; a read that fails
// counts as none.
bool recordExists(const QString &table, qint64 id);
// The record `id` of `table` is the one named `name` in `nameColumn` (our
// own names; both trimmed): a name typed over a choice names another record,
// or none, and is never stored under the choice's id. A read that fails
// counts as not.
bool recordNamed(const QString &table, const QString &nameColumn, qint64 id, const QString &name);

// Before a save: the chosen employee and warehouse still exist and every line
// names existing goods. Shows the refusal and returns false.
bool checkStoredChoices(QWidget *parent, const QComboBox *employee, const QComboBox *warehouse,
                        const ui::FlexGrid *lines);

// Why a line of `amount` cannot join lines that sum to `othersTotal`: its
// amount or the new sum is not held whole at the amount decimals
// (fmt::amountHeldWhole); "" when it can.
QString lineAmountRefusal(double amount, double othersTotal);
// Before a save: every line's amount and the lines' sum are held whole.
// Shows the refusal naming the line and returns false.
bool linesHeldWhole(QWidget *parent, const std::vector<posting::DraftLine> &lines);

// The fee lines the fees sheet keeps for `documentNumber`, with their fee
// document's numbers, into the draft. Shows the failure and returns false.
bool readFeeLines(QWidget *parent, const QString &documentNumber, posting::Draft &draft);

} // namespace frames
