/*
 * Binds the shared NamedEditor and NamedList to warehouseKind(); the behaviour stays in those
 * bases and the differences in the kind.
 */
#pragma once
// The warehouse list "仓库管理" and the warehouse editor.

#include "masterdata/NamedKind.h"

class QCheckBox;
class QLineEdit;

class frmjbxx_ckgl_edit : public masterdata::NamedEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_ckgl_edit(QWidget *parent = nullptr);
    qint64 &ckid = recordId;
    // Set by the constructor to boxes the base already holds; this class neither creates nor
    // deletes them.
    QLineEdit *txtckbh, *txtckmc, *txtpysz, *txtbz;
    QCheckBox *chkmrck;
};

class frmjbxx_ckgl : public masterdata::NamedList
{
    Q_OBJECT
public:
    explicit frmjbxx_ckgl(QWidget *parent = nullptr) : NamedList(masterdata::warehouseKind(), parent) {}
    void zcx_ckwgfz(const QString &sql, const QVariantList &params = {}) { fill(sql, params); }
};
