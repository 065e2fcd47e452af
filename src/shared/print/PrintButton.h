#pragma once
// The print button of every list, report and document window, written once:
// the window hands over its name, its grid and the grid's name, and its
// partner's id when it prints a document for a partner. The texts of the
// printout come from the window's controls as the print texts table says.

#include <QHash>
#include <QString>
#include <optional>

class QWidget;

namespace ui
{
class FlexGrid;
}

namespace glmk
{

// Prints `grid` of `window` (whose object name is formName, e.g.
// "frmjxcgl_cgrkgl") through the generic report, in a modal preview.
// Nothing happens when the grid has only its header row, or when a document
// that needs a partner has none (partnerId unset). `ownTexts` are texts of
// elements (by obj) the window words itself, printed and stored as the
// window's other texts are.
void PrintGrid(QWidget *window, const QString &formName, ui::FlexGrid *grid,
               const QString &gridName = QStringLiteral("Vsflexgrid1"), std::optional<qint64> partnerId = std::nullopt,
               const QHash<QString, QString> &ownTexts = {});

} // namespace glmk
