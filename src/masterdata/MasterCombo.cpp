/*
 * Fills a drop-down from the table of its kind and keeps one extra item last that opens that
 * kind's editor. source() maps a kind to its table, name column, item text and right, and the
 * other functions work from that row. Records carry their id as item data and the extra item
 * carries 0, which is how an index is told to be a record or not. After an add the box is filled
 * again, so item positions read earlier no longer hold.
 */
#include "masterdata/MasterCombo.h"
#include "platform/ui/Fit.h"

#include "masterdata/Accounts.h"
#include "masterdata/Employees.h"
#include "masterdata/Warehouses.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/InputHelpers.h"

#include <QComboBox>
#include <memory>

namespace masterdata
{

namespace
{
struct ComboSource {
    const char *table;
    const char *nameColumn;
    const char *addItem;
    int editRight; // of the kind's list: adding here is adding there
};

ComboSource source(MasterKind kind)
{
    switch (kind) {
    case MasterKind::Warehouse:
        return {"ckglb", "ckmc", "新增仓库...", 10};
    case MasterKind::Employee:
        return {"ygxxb", "ygmc", "新增员工...", 12};
    case MasterKind::Account:
        break;
    }
    return {"yhzhb", "yhmc", "新增账户...", 12};
}
} // namespace

QString addItemText(MasterKind kind)
{
    return QString::fromUtf8(source(kind).addItem);
}

bool mayAddNew(MasterKind kind)
{
    return loginState().hasRight(source(kind).editRight);
}

bool fillMasterCombo(QComboBox *box, MasterKind kind)
{
    // Its names and its add item ("新增员工..") show whole to the sixth character.
    ui::fitDropDown(box, 6);
    const ComboSource s = source(kind);
    box->clear();
    // Table and column names cannot be bound as SQL parameters, so they are spliced in; they come
    // only from the fixed strings in source().
    auto r = glmk::ExecSql(
        QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(QLatin1String(s.nameColumn), QLatin1String(s.table)));
    if (r.ok()) {
        for (r->moveFirst(); !r->eof(); r->moveNext())
            box->addItem(r->text(QLatin1String(s.nameColumn)), r->integer(QStringLiteral("id")));
    }
    glmk::AppendComboAddItem(box, addItemText(kind), mayAddNew(kind), qint64(0));
    // Qt makes the first item put into an empty drop-down the current one, so the choice is
    // cleared last. After a failed read that first item would be the add item.
    box->setCurrentIndex(-1);
    return r.ok();
}

qint64 comboId(const QComboBox *box, int index)
{
    if (index < 0 || index >= box->count())
        return 0;
    return box->itemData(index).toLongLong();
}

bool selectComboId(QComboBox *box, qint64 id)
{
    for (int i = 0; id != 0 && i < box->count(); ++i) {
        if (comboId(box, i) == id) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    box->setCurrentIndex(-1);
    return false;
}

void addNew(MasterKind kind, QWidget *parent)
{
    if (!mayAddNew(kind))
        return;
    // The editor is destroyed when this function returns, ahead of its parent; Qt then takes it
    // off the parent's children, so it is not deleted twice.
    std::unique_ptr<listframe::EditorFrame> editor;
    switch (kind) {
    case MasterKind::Warehouse:
        editor = std::make_unique<frmjbxx_ckgl_edit>(parent);
        break;
    case MasterKind::Employee:
        editor = std::make_unique<frmjbxx_yggl_edit>(parent);
        break;
    case MasterKind::Account:
        editor = std::make_unique<frmjbxx_qtgl_yhzhgl_edit>(parent);
        break;
    }
    listframe::showNewAdd(*editor);
}

bool handleAddItem(QComboBox *box, MasterKind kind, QWidget *parent)
{
    // The text alone does not settle it, since a record may bear the same name; the item must also
    // be the last. With 3 records the add item has index 3 and count() is 4.
    if (box->currentIndex() < 0 || box->currentText() != addItemText(kind) || box->currentIndex() != box->count() - 1)
        return false;
    addNew(kind, parent);
    fillMasterCombo(box, kind);
    return true;
}

} // namespace masterdata
