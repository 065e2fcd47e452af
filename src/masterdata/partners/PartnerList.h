#pragma once
// The supplier list "供应商管理" and the customer list "客户管理": the
// kind's category tree beside the list frame's grid. A node lists the
// partners of its subtree; add files a new partner in the selected leaf
// category; delete refuses a partner any document names; the category
// button opens the category manager, the import button the workbook
// import, the debt button the partner's open documents. The editor writes
// what it saved into the grid itself.

#include "masterdata/partners/PartnerKind.h"
#include "shared/listframe/CategoryListFrame.h"

namespace partners
{

class PartnerList : public listframe::CategoryListFrame
{
    Q_OBJECT
public:
    PartnerList(const PartnerKind &kind, QWidget *parent);
    const PartnerKind &kind() const { return kind_; }

    QPushButton *cmdqk;
    // The frame's buttons under this window's names.
    QPushButton *&cmdxzdw = cmdxz;
    QPushButton *&cmdxgdw = cmdxg;
    QPushButton *&cmdscdw = cmdsc;
    QPushButton *&cmdczdw = cmdcz;
    QPushButton *&cmdbgsz = cmdgrid;

    // The fill method the search dialog calls back.
    void wldwbsql_wgfz(const QString &ssql, const QVariantList &params = {}) { fillWaiting(ssql, params); }
    void dwlb_Treefz() { buildTree(); }

    // The record editor's save: a new last row, or the current row again.
    void appendPartner(qint64 id);
    void rewritePartner(qint64 id);

    void cmdxzdw_Click() { addInLeafCategory(); }
    void cmdscdw_Click() { cmdsc_Click(); }
    void cmdbgsz_Click() { gridSettings(); }
    void cmdqk_Click();

protected:
    void storeExpanded(const QString &key, bool expanded) override;
    void openCategoryManager() override;
    void openImport() override;
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    listframe::DeleteRules deleteRules() const override;
    void showEvent(QShowEvent *event) override;

private:
    void showRecord(qint64 id, bool asNewRow);

    const PartnerKind &kind_;
};

} // namespace partners

class frmjbxx_gysgl : public partners::PartnerList
{
    Q_OBJECT
public:
    explicit frmjbxx_gysgl(QWidget *parent = nullptr) : PartnerList(partners::supplierKind(), parent) {}
};

class frmjbxx_khgl : public partners::PartnerList
{
    Q_OBJECT
public:
    explicit frmjbxx_khgl(QWidget *parent = nullptr) : PartnerList(partners::customerKind(), parent) {}
};
