#pragma once
// The goods category manager "类别编辑": adds, renames and deletes goods
// categories, and moves a category with its subtree and goods to another
// parent by dragging it onto that parent's node.

#include "shared/listframe/CategoryManagerFrame.h"

#include <optional>

class QTreeWidgetItem;

class frmjbxx_spgllb : public listframe::CategoryManagerFrame
{
    Q_OBJECT
public:
    explicit frmjbxx_spgllb(QWidget *parent = nullptr);

    void Form_Load() override;
    void splb_Treefz();
    void cmdxzlb_Click();
    void cmdxglb_Click();
    void cmdsclb_Click();
    void cmdsx_Click();

    // Drag and drop, as the tree's mouse events drive it: a press names the
    // node to drag, a move with the left button alone starts the drag, each
    // movement over the tree sets the drop highlight, the release drops.
    void TreeView1_MouseDown(QTreeWidgetItem *node);
    void TreeView1_MouseMove(Qt::MouseButtons buttons);
    void TreeView1_DragOver(QTreeWidgetItem *node);
    void TreeView1_DragDrop();
    QTreeWidgetItem *dropHighlight() const { return highlight_; }
    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString selectedKey() const;
    bool mayDrag() const;
    void setHighlight(QTreeWidgetItem *node);
    void endDrag(bool forgetNode);
    // Shows the category editor in a mode; true when it stored something.
    bool openEditor(const QString &mode, const QString &caption, QString *addedKey = nullptr);

    QTreeWidgetItem *dragNode_ = nullptr;
    // The node under the pointer at the last drag movement (nullptr: none);
    // unset until the first movement.
    std::optional<QTreeWidgetItem *> lastOver_;
    QTreeWidgetItem *highlight_ = nullptr;
    bool dragging_ = false;
};
