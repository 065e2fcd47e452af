#pragma once
class QAbstractItemDelegate;
class QObject;

namespace ui
{
class FlexGridModel;
// Draws and edits the cells: list columns with a drop-down of their texts,
// check-box columns with a centred box, other columns as plain text.
QAbstractItemDelegate *createGridDelegate(FlexGridModel *model, QObject *parent);
} // namespace ui
