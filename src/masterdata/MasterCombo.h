#pragma once
// The warehouse, employee and account drop-downs of the document windows:
// the names in table order with their ids as item data, and last the add
// item ("新增仓库..." and its twins) that opens the editor in "NewAdd".
//
//     masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
//     connect(cbojbr, &QComboBox::activated, this, [this] {
//         masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this);
//     });

#include <QString>

class QComboBox;
class QWidget;

namespace masterdata
{

enum class MasterKind { Warehouse, Employee, Account };

QString addItemText(MasterKind kind); // "新增仓库...", "新增员工...", "新增账户..."

// The operator holds the edit right of the kind's list; without it the add
// item is greyed out and adds nothing.
bool mayAddNew(MasterKind kind);

// Refills the drop-down; no item is selected afterwards. False when the
// table could not be read (only the add item is listed then).
bool fillMasterCombo(QComboBox *box, MasterKind kind);
// The record id of an item, or 0 for the add item and no choice.
qint64 comboId(const QComboBox *box, int index);
// Selects the record with this id; the add item, whose id is 0, is never
// selected by it. Nothing is selected when no record has the id.
bool selectComboId(QComboBox *box, qint64 id);

// Shows the kind's editor modally in "NewAdd" (nothing without the right).
void addNew(MasterKind kind, QWidget *parent);
// When the current item is the add item: adds a record in "NewAdd" and
// refills the drop-down. True when it did so.
bool handleAddItem(QComboBox *box, MasterKind kind, QWidget *parent);

} // namespace masterdata
