/*
 * Registers a factory for each list and editor. A window is constructed when its factory runs, not
 * at registration, and each run makes a new one without a parent.
 */
#include "masterdata/Register.h"

#include "masterdata/Accounts.h"
#include "masterdata/Employees.h"
#include "masterdata/Warehouses.h"
#include "shell/WindowRegistry.h"

namespace masterdata
{

void registerWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmjbxx_ckgl"), WindowKind::Child, [] { return new frmjbxx_ckgl; });
    registry.add(QStringLiteral("frmjbxx_yggl"), WindowKind::Child, [] { return new frmjbxx_yggl; });
    registry.add(QStringLiteral("frmjbxx_qtgl_yhzhgl"), WindowKind::Child, [] { return new frmjbxx_qtgl_yhzhgl; });
    // This name and the next equal the object names NamedEditor sets from form + "_edit", so a
    // change of form has to be made here too.
    registry.add(QStringLiteral("frmjbxx_ckgl_edit"), WindowKind::Modal, [] { return new frmjbxx_ckgl_edit; });
    registry.add(QStringLiteral("frmjbxx_yggl_edit"), WindowKind::Modal, [] { return new frmjbxx_yggl_edit; });
    registry.add(QStringLiteral("frmjbxx_qtgl_yhzhgl_edit"), WindowKind::Modal,
                 [] { return new frmjbxx_qtgl_yhzhgl_edit; });
}

} // namespace masterdata
