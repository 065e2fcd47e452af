/*
 * Lets the user add, change, delete and drag the categories of one partner kind. A tree subclass
 * passes its mouse and drag events to the window: the press notes the node, the move starts the
 * drag, dragging over nodes picks the highlighted target, and the drop acts on that target. These
 * steps share plain pointers to tree nodes, so forgetDrag must run before nodes are deleted or the
 * tree is filled again. Changes go to CategoryStore first, and the tree follows once they are
 * stored.
 */
#include "masterdata/partners/PartnerCategoryManager.h"

#include "masterdata/partners/CategoryStore.h"
#include "masterdata/partners/PartnerCategoryEditor.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace partners
{

namespace
{
// A private format that marks the drag as this tree's; it carries no data, since the dragged node
// is held by the window.
const char *const kDragMime = "application/x-jxc-partner-category";

// The tree's own mouse and drag events, handed to the window's handlers;
// a drag never leaves the tree.
class DragTree : public QTreeWidget
{
public:
    explicit DragTree(PartnerCategoryManager *owner) : QTreeWidget(owner), owner_(owner)
    {
        // The viewport is the widget that receives a scroll area's drag events, so it is the one
        // that must accept drops.
        viewport()->setAcceptDrops(true);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // The window notes the node before the base class handles the press and possibly changes
        // the selection.
        owner_->TreeView1_MouseDown(e->button(), e->pos());
        pressPos_ = e->pos();
        QTreeWidget::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // A small shake during a click starts no drag. With Qt's default distance of 10, a move by
        // 6 and 5 pixels counts 11 and passes. The window is asked only then, because its answer
        // also selects the node.
        if ((e->pos() - pressPos_).manhattanLength() >= QApplication::startDragDistance() &&
            owner_->TreeView1_MouseMove(e->buttons(), e->pos())) {
            auto *drag = new QDrag(this);
            auto *mime = new QMimeData;
            mime->setData(QString::fromLatin1(kDragMime), QByteArray());
            // The drag object takes ownership of the mime data.
            drag->setMimeData(mime);
            drag->setPixmap(glmk::categoryPicture(2).pixmap(32, 32));
            // Returns only when the drag has ended, so a drop has been handled by then. The base
            // class is skipped for this move and does not begin a selection or drag of its own.
            drag->exec(Qt::MoveAction);
            return;
        }
        QTreeWidget::mouseMoveEvent(e);
    }
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        // Both the source and the format must match, so drags from other widgets or programs are
        // ignored.
        if (e->source() == this && e->mimeData()->hasFormat(QString::fromLatin1(kDragMime)))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        // Every position is accepted; whether a drop there does anything is decided by the
        // highlight and the checks in TreeView1_DragDrop.
        owner_->TreeView1_DragOver(e->position().toPoint());
        e->acceptProposedAction();
    }
    void dropEvent(QDropEvent *e) override
    {
        e->acceptProposedAction();
        owner_->TreeView1_DragDrop(e->position().toPoint());
    }

private:
    PartnerCategoryManager *owner_;
    QPoint pressPos_;
};

} // namespace

PartnerCategoryManager::PartnerCategoryManager(const PartnerKind &kind, QWidget *parent)
    : CategoryManagerFrame(kind.categoryManagerForm, parent), kind_(kind)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setTree(new DragTree(this));
    setFixedSize(420, 420);

    connect(cmdxzlb, &QPushButton::clicked, this, &PartnerCategoryManager::cmdxzlb_Click);
    connect(cmdxglb, &QPushButton::clicked, this, &PartnerCategoryManager::cmdxglb_Click);
    connect(cmdsclb, &QPushButton::clicked, this, &PartnerCategoryManager::cmdsclb_Click);
    connect(cmdsx, &QPushButton::clicked, this, &PartnerCategoryManager::cmdsx_Click);
}

bool PartnerCategoryManager::canEdit() const
{
    // A closed year's copy keeps its categories as they were.
    return loginState().hasRight(kind_.editRight) && loginState().isWritable();
}

void PartnerCategoryManager::Form_Load()
{
    dwlb_Treefz();
    // The refresh button is left alone, as reading the tree needs no right to edit.
    const bool edit = canEdit();
    for (QPushButton *b : {cmdxzlb, cmdxglb, cmdsclb})
        b->setEnabled(edit);
}

void PartnerCategoryManager::dwlb_Treefz()
{
    // Comes before the filling: clearing the highlight still touches the old node, which may not
    // survive the refill.
    forgetDrag();
    // This window never stores the expanded states it shows.
    const QSignalBlocker quiet(TreeView1);
    glmk::FillCategoryTree(TreeView1, kind_.tree);
}

void PartnerCategoryManager::openEditor(bool adding)
{
    // Mode and manager are set before the dialog runs, since its first show reads them. The editor
    // lives only for this call.
    PartnerCategoryEditor editor(kind_, this);
    editor.manager = this;
    editor.Editbz = adding ? QStringLiteral("Add") : QStringLiteral("Edit");
    editor.setWindowTitle(kind_.w(adding ? "%1类别－新增" : "%1类别－修改"));
    ui::execModal(&editor);
}

void PartnerCategoryManager::cmdxzlb_Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node || !canEdit())
        return;
    // The key is kept as a string because the tree is filled again below, after which the node
    // pointer must not be used.
    const QString key = glmk::categoryNodeKey(node);
    // Partners stay in leaf categories; a test that cannot be made refuses too.
    const std::optional<bool> held = holdsPartners(kind_, key);
    if (!held || *held) {
        ui::info(this, kind_.w("此类别下已有%1，无法添加！"));
        return;
    }
    openEditor(true);
    // Runs whether or not something was added, so the tree also picks up changes made elsewhere;
    // the parent is then found again by its key and selected.
    dwlb_Treefz();
    if (QTreeWidgetItem *again = glmk::findCategoryNode(TreeView1, key))
        TreeView1->setCurrentItem(again);
}

void PartnerCategoryManager::cmdxglb_Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node || !canEdit())
        return;
    // The root is not a category that can be renamed, so it is told apart by its key.
    if (glmk::categoryNodeKey(node) == glmk::kRootCategoryKey) {
        ui::info(this, QStringLiteral("无法修改顶级类别！"));
        return;
    }
    openEditor(false);
}

void PartnerCategoryManager::cmdsclb_Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node || !canEdit())
        return;
    const QString key = glmk::categoryNodeKey(node);
    if (key == glmk::kRootCategoryKey) {
        ui::info(this, QStringLiteral("不允许删除顶级类别！"));
        return;
    }
    auto show = [this](const CategoryOutcome &o) {
        if (o.kind == CategoryOutcome::Failed)
            ui::warn(this, QStringLiteral("删除失败：") + o.message);
        else
            ui::info(this, o.message);
    };
    // Asked first so that the user is not made to confirm a deletion that would be refused anyway.
    // deleteCategory repeats the checks, as things may change while the question is open.
    if (const CategoryOutcome why = deleteRefusal(kind_, key); !why.ok()) {
        show(why);
        return;
    }
    if (ui::msgBox(this, QStringLiteral("确认要删除此类别吗？"), ui::Buttons::YesNo, ui::Icon::Information) !=
        ui::Answer::Yes)
        return;
    if (const CategoryOutcome done = deleteCategory(kind_, key); !done.ok()) {
        show(done);
        return;
    }
    // The parent must be read before the node is deleted. The drag pointers are dropped first too,
    // because clearing a highlight afterwards would write to a deleted node.
    QTreeWidgetItem *parent = node->parent();
    forgetDrag();
    delete node;
    if (parent)
        TreeView1->setCurrentItem(parent);
}

void PartnerCategoryManager::TreeView1_MouseDown(Qt::MouseButton, const QPoint &pos)
{
    // Each drag starts clean: a mark left by the last one would otherwise
    // take a drop over empty space to that old target.
    forgetDrag();
    dragNode_ = TreeView1->itemAt(pos);
}

bool PartnerCategoryManager::TreeView1_MouseMove(Qt::MouseButtons buttons, const QPoint &)
{
    // Only the left button alone starts a drag; left and right held together do not. The right to
    // edit is tested here because the tree, unlike the buttons, is never disabled.
    if (!dragNode_ || buttons != Qt::LeftButton || !canEdit())
        return false;
    TreeView1->setCurrentItem(dragNode_);
    return true;
}

// Keeps at most one node marked: the old one gets its plain background back before the new one is
// coloured. Null just clears the mark.
void PartnerCategoryManager::setDropHighlight(QTreeWidgetItem *node)
{
    if (dropHighlight_)
        dropHighlight_->setBackground(0, QBrush());
    dropHighlight_ = node;
    if (node)
        node->setBackground(0, TreeView1->palette().brush(QPalette::Highlight));
}

// The highlight goes through setDropHighlight so that its colour is removed as well; a node still
// marked must therefore be alive when this is called.
void PartnerCategoryManager::forgetDrag()
{
    setDropHighlight(nullptr);
    dragNode_ = nullptr;
    hoverNode_ = nullptr;
    hovered_ = false;
}

void PartnerCategoryManager::TreeView1_DragOver(const QPoint &pos)
{
    if (!dragNode_) {
        setDropHighlight(nullptr);
        return;
    }
    // The root, and a category that bears its name or the search node's,
    // does not move.
    const QString dragged = dragNode_->text(0);
    // Compared by the text shown, not by key. Clearing the dragged node makes the rest of this
    // drag, and its drop, do nothing.
    if (dragged == kind_.rootText() || dragged == kind_.searchNodeText()) {
        setDropHighlight(nullptr);
        dragNode_ = nullptr;
        return;
    }
    QTreeWidgetItem *under = TreeView1->itemAt(pos);
    // Skips the work while the pointer stays over the same node. The separate flag is needed
    // because empty space also gives null: without it, a first move over empty space would look
    // like no change.
    if (hovered_ && under == hoverNode_)
        return;
    hovered_ = true;
    hoverNode_ = under;
    // Over empty space the dragged node itself is marked, so a drop there counts as a drop on
    // itself. Over a node with the dragged one's name nothing is marked, and a drop does nothing.
    if (!under)
        setDropHighlight(dragNode_);
    else
        setDropHighlight(under->text(0) != dragged ? under : nullptr);
}

void PartnerCategoryManager::TreeView1_DragDrop(const QPoint &)
{
    // The target is the marked node, not the one under the drop position, so what the user saw
    // highlighted is what counts.
    QTreeWidgetItem *target = dropHighlight_;
    QTreeWidgetItem *dragged = dragNode_;
    if (!target || !dragged)
        return;
    const QString t = glmk::categoryNodeKey(target), d = glmk::categoryNodeKey(dragged);
    // Ends the drag after a refusal: the message first, then mark and dragged node are cleared.
    auto refuse = [this](const CategoryOutcome &o) {
        if (o.kind == CategoryOutcome::Failed)
            ui::warn(this, QStringLiteral("拖动失败：") + o.message);
        else
            ui::info(this, o.message);
        setDropHighlight(nullptr);
        dragNode_ = nullptr;
    };
    if (const CategoryOutcome why = moveRefusal(kind_, d, t); !why.ok()) {
        refuse(why);
        return;
    }
    // Equal texts cover the drop on itself, including the one over empty space; nothing is sent to
    // the database.
    if (target->text(0) == dragged->text(0))
        return;
    // A descendant's key begins with its ancestor's, as key00010002 does with key0001. The mark
    // goes back to the dragged node before the message appears.
    if (t.startsWith(d, Qt::CaseInsensitive)) {
        setDropHighlight(dragged);
        ui::info(this, QStringLiteral("父类别不允许拖动到子类别中去！"));
        return;
    }
    if (target->text(0) == kind_.searchNodeText()) {
        setDropHighlight(nullptr);
        return;
    }
    // The tree follows only what the database has taken. Dropped on its own
    // parent the category keeps its key and, moved all the same, stands last
    // under it.
    const CategoryOutcome moved = moveCategory(kind_, d, t);
    // Both kinds are named because ok() is true for Done alone, and Unchanged is no refusal here.
    if (moved.kind != CategoryOutcome::Done && moved.kind != CategoryOutcome::Unchanged) {
        refuse(moved);
        return;
    }
    // The node is placed with the key the store returned, which may differ from the old one in its
    // number as well as its parent part.
    glmk::moveCategoryNode(TreeView1, dragged, target, moved.key);
    setDropHighlight(nullptr);
    dragNode_ = nullptr;
}

} // namespace partners
