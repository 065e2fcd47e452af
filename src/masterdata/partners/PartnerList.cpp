/*
 * Fits the shared category list frame to partners: the constructor hands the frame its texts,
 * rights and queries, and the overrides supply cell texts, editor, import and delete rules. The
 * frame calls these overrides, while the editor calls back through appendPartner or rewritePartner
 * with the id it saved. Both read the record from the database again before touching the grid, so
 * a row shows what was stored. The kind passed in must outlive the window, as the frame's subtree
 * query keeps its address.
 */
#include "masterdata/partners/PartnerList.h"

#include "masterdata/partners/CategoryStore.h"
#include "masterdata/partners/PartnerCategoryManager.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerImportDialog.h"
#include "masterdata/partners/PartnerStore.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>

namespace partners
{

namespace
{
// The partner debt query of the openings; until it is registered the
// button stays disabled.
const QString kDebtQuery = QStringLiteral("frmjbxx_qkcx");

listframe::ListFrameConfig listConfig(const PartnerKind &k)
{
    listframe::ListFrameConfig c;
    c.formName = k.listForm;
    c.caption = k.w("%1管理");
    c.path = k.w("路径：基本信息\\%1管理");
    c.addCaption = k.w("新增%1(&A)");
    c.modifyCaption = k.w("修改%1(&E)");
    c.deleteCaption = k.w("删除%1(&D)");
    c.editRight = k.editRight;
    // The SQL alone is enough: the query without a category has its kind written into the text and
    // carries no parameters.
    c.defaultQuery = listQuery(k).sql;
    c.searchCaption = k.w("%1查询");
    c.gridCols = 25;
    // A new record's row takes its number once its editor has closed.
    c.numbersAppendedRow = false;
    return c;
}

listframe::CategoryListConfig categoryConfig(const PartnerKind &k)
{
    listframe::CategoryListConfig c;
    c.tree = k.tree;
    c.panelCaption = k.rootText();
    c.gridPanelCaption = k.w("%1信息");
    c.editCategoriesCaption = k.editCategoriesCaption;
    c.searchNodeText = k.searchNodeText();
    c.rootRefusal = k.w("无法直接在顶级类别下添加%1！");
    c.searchNodeRefusal = k.w("添加%1时，%1类别不能为查找！");
    c.addRight = k.editRight;
    // Captures the address of the kind rather than the parameter k, so the function can be called
    // long after categoryConfig has returned.
    c.subtree = [kind = &k](const QString &key) {
        Query q = listQuery(*kind, key);
        return listframe::SubtreeStatement{std::move(q.sql), std::move(q.params)};
    };
    return c;
}
} // namespace

// The base class is built before kind_ is set, so both configurations are made from the parameter.
PartnerList::PartnerList(const PartnerKind &kind, QWidget *parent)
    : CategoryListFrame(listConfig(kind), categoryConfig(kind), parent), kind_(kind)
{
    // These members are references to the frame's own buttons, so the frame's widgets themselves
    // get the new object names.
    cmdxzdw->setObjectName(QStringLiteral("cmdxzdw"));
    cmdxgdw->setObjectName(QStringLiteral("cmdxgdw"));
    cmdscdw->setObjectName(QStringLiteral("cmdscdw"));
    cmdczdw->setObjectName(QStringLiteral("cmdczdw"));
    cmdczdw->setText(kind_.w("查找%1(&Q)"));
    cmdbgsz->setObjectName(QStringLiteral("cmdbgsz"));
    cmdqk = new QPushButton(QStringLiteral("欠款明细(&S)"), this);
    cmdqk->setObjectName(QStringLiteral("cmdqk"));
    cmdqk->setAutoDefault(false);
    addButton(cmdqk, listframe::ButtonPlace::BottomRight);
    setButtonOrder({cmdxzdw, cmdxgdw, cmdscdw, cmdczdw}, {cmdtc, cmddy, cmdsx, cmdqk, cmddc, cmddr});
    connect(cmdqk, &QPushButton::clicked, this, &PartnerList::cmdqk_Click);
}

void PartnerList::showEvent(QShowEvent *event)
{
    CategoryListFrame::showEvent(event);
    // Asked at each showing, so the button follows what is registered by then.
    cmdqk->setEnabled(shell::WindowRegistry::instance().contains(kDebtQuery));
}

void PartnerList::storeExpanded(const QString &key, bool expanded)
{
    setCategoryExpanded(kind_, key, expanded);
}

// Turns one grid column of a record into its cell. Keys are compared without regard to case.
// "sslb" is no table column but the category's name from the join, and a key not known here gives
// an empty cell.
listframe::CellFormat PartnerList::cellFormat(const QString &key, const db::Recordset &rs) const
{
    using namespace listframe;
    auto is = [&](const char *k) { return key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (is("lbkey"))
        return fieldText(rs, rs.hasField(QStringLiteral("nkey")) ? QStringLiteral("nkey") : key);
    if (is("sslb"))
        return fieldText(rs, QStringLiteral("ntext"));
    if (is("tybz"))
        return fieldFlag(rs, key, QStringLiteral("是"), QStringLiteral("否"));
    if (is("qkje") || is("flje"))
        return fieldNumber(rs, key, &fmt::amount);
    if (is("id") || partnerTextColumns().contains(key, Qt::CaseInsensitive))
        return fieldText(rs, key);
    return emptyCell();
}

void PartnerList::openEditor(listframe::EditorMode mode, qint64 id)
{
    PartnerEditor editor(kind_, this);
    // Lets the editor put its saved record into this grid.
    editor.list = this;
    if (mode == listframe::EditorMode::Add) {
        editor.Editbz = QStringLiteral("Add");
        editor.setCategory(selectedKey(), selectedText());
        editor.setWindowTitle(kind_.w("%1_新增"));
    } else {
        editor.Editbz = QStringLiteral("Edit");
        editor.dwid = id;
        editor.setWindowTitle(kind_.w("%1_修改"));
    }
    ui::execModal(&editor);
    // Editing brings the selection back to the first column of the current row; a grid of one row
    // or none is left alone.
    if (mode == listframe::EditorMode::Edit && VSFlexGrid1->rows() > 1)
        VSFlexGrid1->select(VSFlexGrid1->row(), 0);
}

// Reads the partner through the same joined select as the list. If the read fails or finds
// nothing, the grid stays as it was.
void PartnerList::showRecord(qint64 id, bool asNewRow)
{
    auto r = readPartner(kind_, id);
    if (!r.ok() || r->eof())
        return;
    // The balances belong to the documents: a new partner's rebate balance
    // shows once the list is filled again, and an edited partner's row keeps
    // both as it showed them.
    if (asNewRow) {
        appendRecord(r.rs(), {QStringLiteral("flje")});
        VSFlexGrid1->select(VSFlexGrid1->rows() - 1, 0);
    } else {
        // Rewrites whichever row is current, so the selection must not move between opening the
        // editor and its save.
        rewriteRow(VSFlexGrid1->row(), r.rs(), {QStringLiteral("qkje"), QStringLiteral("flje")});
    }
}

void PartnerList::appendPartner(qint64 id)
{
    showRecord(id, true);
}

void PartnerList::rewritePartner(qint64 id)
{
    showRecord(id, false);
}

listframe::DeleteRules PartnerList::deleteRules() const
{
    return {{}, kind_.w("确实要删除你选中的%1吗"), deletePlan(kind_)};
}

void PartnerList::cmdqk_Click()
{
    qint64 id = 0;
    if (!currentId(&id))
        return;
    // The id is captured by value and set as the "dwid" property of the window to be opened.
    shell::WindowRegistry::instance().openModal(kDebtQuery,
                                                [id](QWidget *w) { w->setProperty("dwid", QVariant::fromValue(id)); });
}

void PartnerList::openImport()
{
    PartnerImportDialog importer(kind_, this);
    // Makes the import refresh this very list instead of looking one up by name.
    importer.list = this;
    ui::execModal(&importer);
}

void PartnerList::openCategoryManager()
{
    PartnerCategoryManager manager(kind_, this);
    ui::execModal(&manager);
}

} // namespace partners
