#pragma once
// "表格设置" of a document window: the user lays the lines grid out anew
// while a document is being entered. The lines are parked in the scratch
// table temp_mx by column key, the grid is emptied and laid out from the
// saved layout, and the lines come back under their keys, whatever the new
// column order. temp_mx is empty again afterwards.

#include <QString>
#include <QStringList>

class QWidget;

namespace ui
{
class FlexGrid;
}

namespace frames
{

// Runs the dialog for formName's grid; true when a new layout was applied.
// `keys` names the grid keys carried over (empty: all the scratch table
// holds); a cell of another key, or a number cell that holds no number,
// comes back empty.
bool relayoutKeepingLines(QWidget *parent, const QString &formName, ui::FlexGrid *grid,
                          const QStringList &keys = {});

} // namespace frames
