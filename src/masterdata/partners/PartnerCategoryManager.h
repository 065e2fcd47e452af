#pragma once
// "类别编辑": the category tree of one partner kind, where the user adds a
// sub-category, renames one, deletes an empty leaf and moves a category
// with everything below it by drag and drop. The category editor works on
// this window's tree while it is open.

#include "masterdata/partners/PartnerKind.h"

#include "shared/listframe/CategoryManagerFrame.h"

#include <QPoint>

class QTreeWidgetItem;

namespace partners
{

class PartnerCategoryManager : public listframe::CategoryManagerFrame
{
    Q_OBJECT
public:
    PartnerCategoryManager(const PartnerKind &kind, QWidget *parent);
    const PartnerKind &kind() const { return kind_; }

    void Form_Load() override;
    void dwlb_Treefz();
    void cmdxzlb_Click();
    void cmdxglb_Click();
    void cmdsclb_Click();
    void cmdsx_Click() { dwlb_Treefz(); }

    // The drag, by the positions of the tree's viewport. A mouse-down names
    // the node a drag would move; a move with the left button alone returns
    // whether the tree starts dragging it (only with the right to edit).
    // Drag-over marks the drop target; the drop moves onto the marked node.
    void TreeView1_MouseDown(Qt::MouseButton button, const QPoint &pos);
    bool TreeView1_MouseMove(Qt::MouseButtons buttons, const QPoint &pos);
    void TreeView1_DragOver(const QPoint &pos);
    void TreeView1_DragDrop(const QPoint &pos);
    QTreeWidgetItem *dragNode() const { return dragNode_; }
    QTreeWidgetItem *dropHighlight() const { return dropHighlight_; }

private:
    bool canEdit() const;
    void openEditor(bool adding);
    void setDropHighlight(QTreeWidgetItem *node);
    void forgetDrag();

    const PartnerKind &kind_;
    QTreeWidgetItem *dragNode_ = nullptr;
    QTreeWidgetItem *hoverNode_ = nullptr;
    bool hovered_ = false; // hoverNode_ holds the last drag-over's node, none included
    QTreeWidgetItem *dropHighlight_ = nullptr;
};

} // namespace partners

class frmjbxx_gysgllb : public partners::PartnerCategoryManager
{
    Q_OBJECT
public:
    explicit frmjbxx_gysgllb(QWidget *parent = nullptr) : PartnerCategoryManager(partners::supplierKind(), parent) {}
};

class frmjbxx_khgllb : public partners::PartnerCategoryManager
{
    Q_OBJECT
public:
    explicit frmjbxx_khgllb(QWidget *parent = nullptr) : PartnerCategoryManager(partners::customerKind(), parent) {}
};
