#pragma once
// The category editor "供应商类别－新增/修改" and "客户类别－新增/修改":
// a category's name and the code prefix of its partners, in the tree of the
// category manager that opened it. "Add" files the new category under the
// manager's selected node; "Edit" changes the selected category.

#include "masterdata/partners/PartnerKind.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace partners
{

class PartnerCategoryManager;

class PartnerCategoryEditor : public QDialog
{
    Q_OBJECT
public:
    PartnerCategoryEditor(const PartnerKind &kind, QWidget *parent);

    QString Editbz;
    QPointer<PartnerCategoryManager> manager;

    QLineEdit *txtflbmc, *txtlbmc, *txtbhqz;
    QPushButton *cmdqd, *cmdtc;

    void Form_Load();
    void txtlbmc_Change();
    void cmdqd_Click();
    void cmdtc_Click();
    // Stores the category and adds its node under the parent's node in the
    // manager's tree; null when it was refused (the refusal is shown).
    QTreeWidgetItem *AddCategoryNode(const QString &name, const QString &parentKey);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTreeWidgetItem *selectedNode() const;
    void addNew();
    void changeSelected();

    const PartnerKind &kind_;
    bool loaded_ = false;
};

} // namespace partners

class frmjbxx_gysgl_editlb : public partners::PartnerCategoryEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_gysgl_editlb(QWidget *parent = nullptr) : PartnerCategoryEditor(partners::supplierKind(), parent)
    {
    }
};

class frmjbxx_khgl_editlb : public partners::PartnerCategoryEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_khgl_editlb(QWidget *parent = nullptr) : PartnerCategoryEditor(partners::customerKind(), parent) {}
};
