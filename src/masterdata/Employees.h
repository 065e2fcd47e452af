/*
 * Binds the shared NamedEditor and NamedList to employeeKind(), adding only employee-specific
 * names for the record id, the boxes and the list's fill.
 */
#pragma once
// The employee list "员工管理" and the employee editor.

#include "masterdata/NamedKind.h"

class QCheckBox;
class QLineEdit;

class frmjbxx_yggl_edit : public masterdata::NamedEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_yggl_edit(QWidget *parent = nullptr);
    // Another name for the base's recordId, not a copy: a write through either one shows in both.
    qint64 &ygid = recordId;
    QLineEdit *txtygbh, *txtygmc, *txtpysz, *txtbz;
    QCheckBox *chkmryg;
};

class frmjbxx_yggl : public masterdata::NamedList
{
    Q_OBJECT
public:
    explicit frmjbxx_yggl(QWidget *parent = nullptr) : NamedList(masterdata::employeeKind(), parent) {}
    void zcx_ygwgfz(const QString &sql, const QVariantList &params = {}) { fill(sql, params); }
};
