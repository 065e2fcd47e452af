#pragma once
// The goods list "商品管理": the goods category tree beside the list
// frame's grid. A node lists the goods of its subtree; the list adds and
// modifies goods in the goods editor, deletes goods nothing refers to, and
// opens the category manager and the import. Its tree's selected node is
// the category of a goods added from here; the editor writes what it saved
// into the grid.

#include "shared/listframe/CategoryListFrame.h"

class frmjbxx_spgl : public listframe::CategoryListFrame
{
    Q_OBJECT
public:
    explicit frmjbxx_spgl(QWidget *parent = nullptr);

    // The frame's buttons under this window's names.
    QPushButton *&cmdxzsp = cmdxz;
    QPushButton *&cmdxgsp = cmdxg;
    QPushButton *&cmdscsp = cmdsc;
    QPushButton *&cmdczsp = cmdcz;
    QPushButton *&cmdbgsz = cmdgrid;

    // The fill method the search dialog calls back.
    void zcx_spxxbsql_wgfz(const QString &ssql, const QVariantList &params = {}) { fillWaiting(ssql, params); }
    void splb_Treefz() { buildTree(); }

    void cmdxzsp_Click() { addInLeafCategory(); }
    void cmdscsp_Click() { cmdsc_Click(); }
    void cmdbgsz_Click() { gridSettings(); }

protected:
    void storeExpanded(const QString &key, bool expanded) override;
    void openCategoryManager() override;
    void openImport() override;
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    listframe::DeleteRules deleteRules() const override;
};
