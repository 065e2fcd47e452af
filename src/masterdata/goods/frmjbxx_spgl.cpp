/*
 * Fits the shared category list frame to goods. Two configuration functions give the base its
 * captions, rights and queries, and the overrides supply the steps the frame leaves open, handing
 * data work to the goods functions and opening the dialogs. A dialog gets a pointer back to this
 * window where it has to write to the grid or refresh it.
 */
#include "masterdata/goods/frmjbxx_spgl.h"

#include "masterdata/goods/GoodsCatalog.h"
#include "masterdata/goods/GoodsCategories.h"
#include "masterdata/goods/frmjbxx_spgl_dr.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/goods/frmjbxx_spgllb.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>

namespace
{
listframe::ListFrameConfig goodsListConfig()
{
    listframe::ListFrameConfig c;
    c.formName = QStringLiteral("frmjbxx_spgl");
    c.caption = QStringLiteral("商品管理");
    c.path = QStringLiteral("路径：基本信息\\商品管理");
    c.addCaption = QStringLiteral("新增商品(&A)");
    c.modifyCaption = QStringLiteral("修改商品(&E)");
    c.deleteCaption = QStringLiteral("删除商品(&D)");
    c.editRight = 6;
    c.defaultQuery = goods::goodsBaseSql();
    c.searchCaption = QStringLiteral("商品查询");
    c.gridCols = 24;
    // A new record's row takes its number once its editor has closed.
    c.numbersAppendedRow = false;
    return c;
}

listframe::CategoryListConfig goodsCategories()
{
    listframe::CategoryListConfig c;
    c.tree = glmk::CategoryKind::Goods;
    c.panelCaption = QStringLiteral("商品类别");
    c.gridPanelCaption = QStringLiteral("商品信息");
    c.editCategoriesCaption = QStringLiteral("编辑类别(&E)");
    c.searchNodeText = QStringLiteral("查找商品");
    c.rootRefusal = QStringLiteral("无法直接在顶级类别下添加商品！");
    c.searchNodeRefusal = QStringLiteral("添加商品时，商品类别不能为查找商品！");
    c.addRight = 6;
    // Its row of nine buttons fits the window's least width, 12000.
    c.rowButtonTwips = 1215;
    // The frame gets the statement and its parameters together, moved out of a local that is not
    // used afterwards. The key travels into the statement builder, so the list query is made anew
    // for the node asked for.
    c.subtree = [](const QString &key) {
        goods::GoodsStatement s = goods::goodsInCategory(key);
        return listframe::SubtreeStatement{std::move(s.sql), std::move(s.params)};
    };
    return c;
}
} // namespace

// The base is built first, and only then are the references such as cmdxzsp bound to its buttons.
// Setting a name here therefore renames the base's own button; no second one exists.
frmjbxx_spgl::frmjbxx_spgl(QWidget *parent) : CategoryListFrame(goodsListConfig(), goodsCategories(), parent)
{
    cmdxzsp->setObjectName(QStringLiteral("cmdxzsp"));
    cmdxgsp->setObjectName(QStringLiteral("cmdxgsp"));
    cmdscsp->setObjectName(QStringLiteral("cmdscsp"));
    cmdczsp->setObjectName(QStringLiteral("cmdczsp"));
    cmdczsp->setText(QStringLiteral("查找商品(&Q)"));
    cmdbgsz->setObjectName(QStringLiteral("cmdbgsz"));
}

void frmjbxx_spgl::storeExpanded(const QString &key, bool expanded)
{
    goods::storeExpanded(key, expanded);
}

listframe::CellFormat frmjbxx_spgl::cellFormat(const QString &key, const db::Recordset &rs) const
{
    return goods::goodsCellFormat(key, rs);
}

void frmjbxx_spgl::openEditor(listframe::EditorMode mode, qint64 id)
{
    // The editor lives on the stack and must have its fields set before execModal, because it
    // reads them when it is first shown. An add ignores the id: the editor takes its category from
    // this window's tree through `list`.
    frmjbxx_spgl_editsp editor(this);
    editor.list = this;
    if (mode == listframe::EditorMode::Add) {
        editor.Editbz = QStringLiteral("Add");
        editor.setWindowTitle(QStringLiteral("商品_新增"));
    } else {
        editor.Editbz = QStringLiteral("Edit");
        editor.spid = id;
        editor.setWindowTitle(QStringLiteral("商品_修改"));
    }
    ui::execModal(&editor);
    // Row 0 is the heading, so more than one row means there is a record to select. An add needs
    // no selection here, as the editor selects the row it appended.
    if (mode == listframe::EditorMode::Edit && VSFlexGrid1->rows() > 1)
        VSFlexGrid1->select(VSFlexGrid1->row(), 0);
}

listframe::DeleteRules frmjbxx_spgl::deleteRules() const
{
    return {{}, QStringLiteral("确实要删除你选中的记录吗"), goods::goodsDeletePlan()};
}

void frmjbxx_spgl::openCategoryManager()
{
    frmjbxx_spgllb manager(this);
    ui::execModal(&manager);
}

void frmjbxx_spgl::openImport()
{
    frmjbxx_spgl_dr importer(this);
    // Without this pointer a finished import would leave the grid showing the old goods.
    importer.list = this;
    ui::execModal(&importer);
}
