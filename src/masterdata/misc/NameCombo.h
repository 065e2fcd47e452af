#pragma once
// The fee-name and unit drop-downs of other windows (the goods editor's
// units, the fee lines of the fees sheet and of the income and expense
// document): the distinct stored names in ascending order, and last an add
// item ("添加新单位...", "新增费用...", "新增新费用...") that opens the editor
// in "NewAdd" and lists the names again.
//
//     masterdata::misc::refillNameCombo(cmbspdw, NameTable::Units, QStringLiteral("添加新单位..."));
//     connect(cmbspdw, &QComboBox::activated, this, [this] {
//         masterdata::misc::handleNameAddItem(cmbspdw, NameTable::Units, QStringLiteral("添加新单位..."), this);
//     });

#include <QString>

class QComboBox;
class QWidget;

namespace masterdata::misc
{

enum class NameTable { FeeTypes, Units };

// The operator holds the edit right of the fee-type and unit lists; without
// it the add item is greyed out and adds nothing.
bool mayAddName();

// Lists the names and then addItem; no entry is chosen afterwards. False when
// the table could not be read (the add item is listed all the same).
bool refillNameCombo(QComboBox *box, NameTable list, const QString &addItem);

// Shows the fee-type or unit editor modally in "NewAdd" (nothing without the
// right).
void addNewName(NameTable list, QWidget *parent);

// When the chosen entry is the add item: adds names in "NewAdd" and lists
// the names again. True when it did so.
bool handleNameAddItem(QComboBox *box, NameTable list, const QString &addItem, QWidget *parent);

} // namespace masterdata::misc
