#pragma once
// "表格设置" of a document window: the user lays the lines grid out anew
// while a document is being entered. The lines are parked in the scratch
// table temp_mx by column key, the grid is emptied and laid out from the
// saved layout, and the lines come back under their keys, whatever the new
// column order. temp_mx is empty again afterwards.

#include <QString>

class QWidget;

namespace ui
{
class FlexGrid;
}

namespace frames
{

// Runs the dialog for formName's grid; true when a new layout was applied.
bool relayoutKeepingLines(QWidget *parent, const QString &formName, ui::FlexGrid *grid);

} // namespace frames
