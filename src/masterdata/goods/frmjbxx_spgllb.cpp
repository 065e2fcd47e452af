/*
 * Shows the goods categories as a tree, with buttons to add, rename, delete and refresh, and moves
 * a category when its node is dragged onto another. Buttons read the current node's key, pass it
 * to the goods functions or the editor and show a refusal or failure as a message. Dragging runs
 * from eventFilter through press, move, drag-over and drop. Those steps share raw node pointers,
 * so whatever removes nodes must first let go of the pointers to them.
 */
#include "masterdata/goods/frmjbxx_spgllb.h"

#include "masterdata/goods/GoodsCatalog.h"
#include "masterdata/goods/GoodsCategories.h"
#include "masterdata/goods/frmjbxx_spgl_editlb.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace
{
const char *const kRootText = "货品类别";
}

frmjbxx_spgllb::frmjbxx_spgllb(QWidget *parent) : CategoryManagerFrame(QStringLiteral("frmjbxx_spgllb"), parent)
{
    setTree(new QTreeWidget);
    // Mouse events of an item view arrive at its viewport, so the filter sits there; itemAt
    // expects viewport coordinates as well.
    TreeView1->viewport()->installEventFilter(this);
    resize(420, 420);

    connect(cmdxzlb, &QPushButton::clicked, this, &frmjbxx_spgllb::cmdxzlb_Click);
    connect(cmdxglb, &QPushButton::clicked, this, &frmjbxx_spgllb::cmdxglb_Click);
    connect(cmdsclb, &QPushButton::clicked, this, &frmjbxx_spgllb::cmdsclb_Click);
    connect(cmdsx, &QPushButton::clicked, this, &frmjbxx_spgllb::cmdsx_Click);
}

void frmjbxx_spgllb::Form_Load()
{
    splb_Treefz();
    if (!loginState().hasRight(6)) {
        cmdxzlb->setEnabled(false);
        cmdxglb->setEnabled(false);
        cmdsclb->setEnabled(false);
    }
    // A closed year's copy keeps its categories; the editor opens without 确定.
    if (!loginState().isWritable())
        cmdsclb->setEnabled(false);
}

// Reads the categories again and rebuilds the tree. The highlight goes first, while its node still
// exists, because setHighlight repaints the node it leaves.
void frmjbxx_spgllb::splb_Treefz()
{
    setHighlight(nullptr);
    dragNode_ = nullptr;
    lastOver_.reset();
    dragging_ = false;
    glmk::FillCategoryTree(TreeView1, QString::fromUtf8(kRootText), glmk::readCategoryRows(glmk::CategoryKind::Goods));
}

QString frmjbxx_spgllb::selectedKey() const
{
    return glmk::categoryNodeKey(TreeView1->currentItem());
}

// The editor works on this window's own tree. The key is copied out before the local editor is
// destroyed, and on cancel too, so the return value alone tells whether something was stored.
bool frmjbxx_spgllb::openEditor(const QString &mode, const QString &caption, QString *addedKey)
{
    frmjbxx_spgl_editlb editor(this);
    editor.Editbz = mode;
    editor.tree = TreeView1;
    editor.setWindowTitle(caption);
    const bool stored = ui::execModal(&editor) == QDialog::Accepted;
    if (addedKey)
        *addedKey = editor.addedKey;
    return stored;
}

void frmjbxx_spgllb::cmdxzlb_Click()
{
    // Kept as a key, not a node pointer: the refill below replaces the nodes, and the key finds
    // the category again.
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    // Goods live in leaf categories only; a test that cannot be made refuses.
    const std::optional<bool> holds = goods::categoryHasGoods(key);
    if (!holds || *holds) {
        ui::info(this, QStringLiteral("此类别下已有货品，无法添加！"));
        return;
    }
    QString added;
    openEditor(QStringLiteral("Add"), QStringLiteral("货品类别－新增"), &added);
    splb_Treefz();
    if (QTreeWidgetItem *node = glmk::findCategoryNode(TreeView1, key))
        TreeView1->setCurrentItem(node);
}

void frmjbxx_spgllb::cmdxglb_Click()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    if (key == glmk::kRootCategoryKey) {
        ui::info(this, QStringLiteral("无法修改顶级类别！"));
        return;
    }
    openEditor(QStringLiteral("Edit"), QStringLiteral("货品类别－修改"));
}

void frmjbxx_spgllb::cmdsclb_Click()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    const goods::CategoryOutcome pre = goods::checkCategoryDelete(key);
    if (pre.kind == goods::CategoryOutcome::Refused) {
        ui::info(this, pre.message);
        return;
    }
    if (pre.kind == goods::CategoryOutcome::Failed) {
        ui::warn(this, QStringLiteral("删除失败：") + pre.message);
        return;
    }
    if (ui::msgBox(this, QStringLiteral("真的要删除此类别吗？"), ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    // The deletion reports its own outcome, so a refusal or failure after the earlier check and
    // the question still leaves the node in place.
    const goods::CategoryOutcome out = goods::deleteCategory(key);
    if (out.kind == goods::CategoryOutcome::Refused) {
        ui::info(this, out.message);
        return;
    }
    if (out.kind == goods::CategoryOutcome::Failed) {
        ui::warn(this, QStringLiteral("删除失败：") + out.message);
        return;
    }
    QTreeWidgetItem *node = TreeView1->currentItem();
    // An ordinary click on a node already puts it in dragNode_, so the node deleted here is often
    // the remembered one. The pointers are dropped before the delete, or the next setHighlight or
    // drop could touch a freed item.
    if (node == dragNode_ || node == highlight_ || (lastOver_ && *lastOver_ == node)) {
        dragNode_ = nullptr;
        highlight_ = nullptr;
        lastOver_.reset();
    }
    delete node;
}

void frmjbxx_spgllb::cmdsx_Click()
{
    splb_Treefz();
}

bool frmjbxx_spgllb::mayDrag() const
{
    return loginState().hasRight(6) && loginState().isWritable();
}

// Moves the mark, so at most one node carries it; an empty brush gives the old node its normal
// background back. The old node must still be alive.
void frmjbxx_spgllb::setHighlight(QTreeWidgetItem *node)
{
    if (highlight_)
        highlight_->setBackground(0, QBrush());
    highlight_ = node;
    if (highlight_)
        highlight_->setBackground(0, TreeView1->palette().color(QPalette::Highlight).lighter(160));
}

void frmjbxx_spgllb::endDrag(bool forgetNode)
{
    setHighlight(nullptr);
    if (forgetNode)
        dragNode_ = nullptr;
    dragging_ = false;
    TreeView1->viewport()->unsetCursor();
}

void frmjbxx_spgllb::TreeView1_MouseDown(QTreeWidgetItem *node)
{
    // Each drag starts clean: a mark the last one left would otherwise take
    // this drop to that old target.
    setHighlight(nullptr);
    lastOver_.reset();
    dragNode_ = node;
}

void frmjbxx_spgllb::TreeView1_MouseMove(Qt::MouseButtons buttons)
{
    // The buttons must equal the left one exactly: left and right held together start no drag.
    if (buttons != Qt::LeftButton || !dragNode_ || !mayDrag())
        return;
    TreeView1->setCurrentItem(dragNode_);
    TreeView1->viewport()->setCursor(Qt::DragMoveCursor);
    dragging_ = true;
}

void frmjbxx_spgllb::TreeView1_DragOver(QTreeWidgetItem *node)
{
    if (!dragNode_) {
        setHighlight(nullptr);
        return;
    }
    // The root stays where it is.
    if (glmk::categoryNodeKey(dragNode_) == glmk::kRootCategoryKey) {
        setHighlight(nullptr);
        // Without a node the drop does nothing, though dragging_ stays true until the release ends
        // it.
        dragNode_ = nullptr;
        return;
    }
    // lastOver_ is unset before the first movement, which differs from holding nullptr for empty
    // space. A first movement over empty space is therefore still handled and marks the dragged
    // node itself.
    if (lastOver_ && *lastOver_ == node)
        return;
    lastOver_ = node;
    if (!node)
        setHighlight(dragNode_);
    else
        setHighlight(node == dragNode_ ? nullptr : node);
}

void frmjbxx_spgllb::TreeView1_DragDrop()
{
    // Reset before anything else, so no early return below leaves a drag running.
    dragging_ = false;
    TreeView1->viewport()->unsetCursor();
    if (!dragNode_ || !highlight_)
        return;
    const QString from = glmk::categoryNodeKey(dragNode_);
    const QString to = glmk::categoryNodeKey(highlight_);
    const goods::CategoryOutcome out = goods::moveCategory(from, to);
    switch (out.kind) {
    case goods::CategoryOutcome::Refused:
        // Refusals share one kind, so this one is told apart by its text: moveCategory must report
        // it with this same constant. The mark returns to the dragged node.
        if (out.message == QString::fromUtf8(goods::kDropIntoOwnSubtree)) {
            setHighlight(dragNode_);
            ui::info(this, out.message);
            return;
        }
        ui::info(this, out.message);
        endDrag(true);
        return;
    case goods::CategoryOutcome::NoOp:
        // Dropped on itself nothing happens; dropped on its own parent it
        // keeps its number and, moved all the same, stands last under it.
        if (out.key.isEmpty())
            return;
        break;
    case goods::CategoryOutcome::Failed:
        // Nothing was written: the tree shows the stored keys again.
        ui::warn(this, QStringLiteral("移动类别失败：") + out.message);
        splb_Treefz();
        return;
    case goods::CategoryOutcome::Done:
        break;
    }
    // The tree already shows the move: it is not filled again.
    glmk::moveCategoryNode(TreeView1, dragNode_, highlight_, out.key);
    TreeView1->scrollToItem(dragNode_);
    // Comes last, since it clears both pointers the node move needs.
    endDrag(true);
}

bool frmjbxx_spgllb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != TreeView1->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        TreeView1_MouseDown(TreeView1->itemAt(me->position().toPoint()));
        // The press goes on to the tree, which still selects the node as usual.
        return false;
    }
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (!dragging_) {
            TreeView1_MouseMove(me->buttons());
            // The movement that starts the drag sets no highlight; the following one does. Until a
            // drag starts, movements pass on to the tree.
            return dragging_;
        }
        TreeView1_DragOver(TreeView1->itemAt(me->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!dragging_)
            return false;
        auto *me = static_cast<QMouseEvent *>(event);
        // With the button held, the viewport gets the release even outside its bounds. In one 400
        // pixels wide, x = 399 drops and x = 400 cancels.
        if (TreeView1->viewport()->rect().contains(me->position().toPoint()))
            TreeView1_DragDrop();
        else
            endDrag(false);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}
