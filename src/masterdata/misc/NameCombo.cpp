/*
 * Turns a NameTable value into its NameKind and keeps a drop-down in step with that table. Picking
 * the last entry runs the editor modally through addNewName; when it closes, refillNameCombo reads
 * the table again, so names saved meanwhile appear.
 */
#include "masterdata/misc/NameCombo.h"

#include "masterdata/misc/NameEditor.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"

#include <QComboBox>
#include <memory>

namespace masterdata::misc
{

static const NameKind &kindOf(NameTable list)
{
    return list == NameTable::FeeTypes ? feeTypes() : units();
}

bool mayAddName()
{
    return loginState().hasRight(kEditRight);
}

bool refillNameCombo(QComboBox *box, NameTable list, const QString &addItem)
{
    const NameKind &k = kindOf(list);
    const bool read = glmk::FillComboDistinct(box, k.column, k.table);
    glmk::AppendComboAddItem(box, addItem, mayAddName());
    box->setCurrentIndex(-1);
    return read;
}

void addNewName(NameTable list, QWidget *parent)
{
    if (!mayAddName())
        return;
    std::unique_ptr<NameEditor> editor(newNameEditor(kindOf(list), parent));
    showNewAdd(*editor);
}

bool handleNameAddItem(QComboBox *box, NameTable list, const QString &addItem, QWidget *parent)
{
    // The text alone does not decide, since a stored name could read the same: the entry must also
    // be last. With 3 names the add item has index 3 and count is 4.
    if (box->currentIndex() < 0 || box->currentText() != addItem || box->currentIndex() != box->count() - 1)
        return false;
    addNewName(list, parent);
    refillNameCombo(box, list, addItem);
    return true;
}

} // namespace masterdata::misc
