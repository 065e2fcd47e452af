/*
 * Gives the boxes of NamedEditor their names per kind; the base is constructed first, so box() and
 * flagBox can be used in the member initialisers.
 */
#include "masterdata/Employees.h"
#include "masterdata/Warehouses.h"

#include <QCheckBox>
#include <QLineEdit>

using masterdata::employeeKind;
using masterdata::warehouseKind;

frmjbxx_ckgl_edit::frmjbxx_ckgl_edit(QWidget *parent)
    : NamedEditor(warehouseKind(), parent), txtckbh(box(QStringLiteral("ckbh"))), txtckmc(box(QStringLiteral("ckmc"))),
      txtpysz(box(QStringLiteral("pysz"))), txtbz(box(QStringLiteral("bz"))), chkmrck(flagBox)
{
}

// The strings are field columns of namedEditorConfig(), so "ygbh" and "ygmc" must stay equal to
// the code and name columns in employeeKind().
frmjbxx_yggl_edit::frmjbxx_yggl_edit(QWidget *parent)
    : NamedEditor(employeeKind(), parent), txtygbh(box(QStringLiteral("ygbh"))), txtygmc(box(QStringLiteral("ygmc"))),
      txtpysz(box(QStringLiteral("pysz"))), txtbz(box(QStringLiteral("bz"))), chkmryg(flagBox)
{
}
