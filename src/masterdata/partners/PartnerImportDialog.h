#pragma once
// "供应商数据导入" and "客户数据导入": the user names a workbook, the first
// data row, one category and, for each field, the letter of the sheet
// column that holds it; 导入 adds one partner per sheet row and refreshes
// the list.

#include "masterdata/partners/PartnerKind.h"

#include <QDialog>
#include <QPointer>
#include <map>

class QLineEdit;
class QPushButton;

namespace partners
{

class PartnerList;

class PartnerImportDialog : public QDialog
{
    Q_OBJECT
public:
    PartnerImportDialog(const PartnerKind &kind, QWidget *parent);

    // The list to refresh after an import; the open list of the kind when null.
    QPointer<PartnerList> list;

    QLineEdit *txtwj, *txtqsh, *txtlb;
    QPushButton *cmdxzwj, *cmdlb, *cmdqd, *cmdtc;
    // The column-letter boxes: txtdwbh ... Text2 and txtqkje.
    QLineEdit *columnBox(const QString &name) const;

    void cmdxzwj_Click();
    void cmdlb_Click();
    void cmdqd_Click();
    void cmdtc_Click();

private:
    void buildControls();
    PartnerList *listToRefresh() const;

    const PartnerKind &kind_;
    std::map<QString, QLineEdit *> columnBoxes_; // by box name
};

} // namespace partners

class frmjbxx_gysgl_dr : public partners::PartnerImportDialog
{
    Q_OBJECT
public:
    explicit frmjbxx_gysgl_dr(QWidget *parent = nullptr) : PartnerImportDialog(partners::supplierKind(), parent) {}
};

class frmjbxx_khgl_dr : public partners::PartnerImportDialog
{
    Q_OBJECT
public:
    explicit frmjbxx_khgl_dr(QWidget *parent = nullptr) : PartnerImportDialog(partners::customerKind(), parent) {}
};
