/*
 * Runs the dialog in which a category's name and prefix are typed, then stores them through
 * CategoryStore and brings the manager's tree into line. The opener must set manager and Editbz
 * before showing it, since the first show loads the boxes from the selected node according to that
 * mode. Each change of the name proposes a new prefix. The OK button checks for blanks and then
 * adds or changes; the tree is touched only after the store reports Done.
 */
#include "masterdata/partners/PartnerCategoryEditor.h"

#include "masterdata/partners/CategoryStore.h"
#include "masterdata/partners/PartnerCategoryManager.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/ArrowKeys.h"
#include "shared/input/InputHelpers.h"
#include "shared/tree/CategoryTree.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace partners
{

namespace
{

// The 50-character limit applies to typing in all three boxes. The object name equals the member's
// name, so the box can be found by it.
QLineEdit *labelledBox(QGridLayout *grid, int row, const QString &caption, const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(50);
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}
} // namespace

// Only a reference to the kind is kept, so the kind must outlive the dialog.
PartnerCategoryEditor::PartnerCategoryEditor(const PartnerKind &kind, QWidget *parent) : QDialog(parent), kind_(kind)
{
    setObjectName(kind_.categoryEditorForm);
    setWindowTitle(kind_.rootText());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto *frame = new QGroupBox(this);
    auto *grid = new QGridLayout(frame);
    txtflbmc = labelledBox(grid, 0, QStringLiteral("父类别名称："), QStringLiteral("txtflbmc"));
    txtlbmc = labelledBox(grid, 1, QStringLiteral("类别名称："), QStringLiteral("txtlbmc"));
    txtbhqz = labelledBox(grid, 2, QStringLiteral("编号前缀："), QStringLiteral("txtbhqz"));
    txtflbmc->setEnabled(false);
    // The parent's name is for reading only. As the box is disabled, it is the Disabled group's
    // base colour that shows.
    QPalette tip = txtflbmc->palette();
    tip.setColor(QPalette::Disabled, QPalette::Base, ui::fromVbColor(0x80000018u));
    txtflbmc->setPalette(tip);
    for (QLineEdit *b : {txtlbmc, txtbhqz})
        glmk::InputBehaviour::attach(b);
    // Up and Down go to the other box.
    auto *keys = new glmk::ArrowKeys(this);
    keys->set(txtlbmc, {txtbhqz, txtbhqz});
    keys->set(txtbhqz, {txtlbmc, txtlbmc});

    cmdqd = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdqd->setObjectName(QStringLiteral("cmdqd"));
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdqd, cmdtc})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(frame, 1);
    outer->addLayout(buttons);
    QWidget::setTabOrder(txtlbmc, txtbhqz);
    QWidget::setTabOrder(txtbhqz, cmdqd);
    QWidget::setTabOrder(cmdqd, cmdtc);

    // textChanged also fires when code sets the text, so filling the name box in Form_Load runs
    // the proposal as well.
    connect(txtlbmc, &QLineEdit::textChanged, this, &PartnerCategoryEditor::txtlbmc_Change);
    connect(cmdqd, &QPushButton::clicked, this, &PartnerCategoryEditor::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &PartnerCategoryEditor::cmdtc_Click);
    setFixedSize(sizeHint().expandedTo(QSize(380, 150)));
}

// Looked up afresh on each use rather than remembered. The manager is a QPointer, so a destroyed
// manager gives null here instead of a dangling pointer.
QTreeWidgetItem *PartnerCategoryEditor::selectedNode() const
{
    return manager ? manager->TreeView1->currentItem() : nullptr;
}

void PartnerCategoryEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event; loading again would overwrite what the user has
    // typed.
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
    txtlbmc->setFocus(Qt::TabFocusReason);
}

void PartnerCategoryEditor::Form_Load()
{
    // Without write access the dialog still opens and shows the data, but cannot save.
    if (!loginState().isWritable())
        cmdqd->setEnabled(false);
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    // When adding, the selected node is the parent of the new category; when editing, it is the
    // category itself and its parent is one level up.
    if (Editbz == QLatin1String("Add")) {
        glmk::SetStoredText(txtflbmc, node->text(0));
    } else if (Editbz == QLatin1String("Edit")) {
        glmk::SetStoredText(txtflbmc, node->parent() ? node->parent()->text(0) : QString());
        // The name must be set before the prefix: its change signal writes a proposal into the
        // prefix box, which would replace a stored prefix set earlier.
        glmk::SetStoredText(txtlbmc, node->text(0)); // proposes a prefix
        txtlbmc->selectAll();
        // The stored prefix replaces the proposal.
        auto r = glmk::ExecSql(QStringLiteral("SELECT pysz FROM wldwb_lb WHERE dwlx=? AND nkey=?"),
                               {kind_.dwlx, glmk::categoryNodeKey(node)});
        // If the row is missing, unreadable or has a NULL prefix, the proposal made from the name
        // stays.
        if (r.ok() && !r->eof() && !r->isNull(QStringLiteral("pysz")))
            glmk::SetStoredText(txtbhqz, r->text(QStringLiteral("pysz")));
    }
}

void PartnerCategoryEditor::txtlbmc_Change()
{
    // Replaces whatever is in the prefix box, including a prefix typed by hand, so a prefix of
    // one's own has to be entered after the name. Each change also queries the database for
    // prefixes in use.
    txtbhqz->setText(proposePrefix(kind_, txtlbmc->text()));
}

void PartnerCategoryEditor::cmdqd_Click()
{
    // The method is public and can be called without the button, so the read-only state is tested
    // here too.
    if (!cmdqd->isEnabled())
        return;
    // Blank means empty after trimming: a name of spaces alone is turned down before the store is
    // asked.
    if (txtlbmc->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请填写类别名称！"));
        txtlbmc->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (txtbhqz->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请填写编号前缀！"));
        txtbhqz->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Editbz == QLatin1String("Add"))
        addNew();
    else if (Editbz == QLatin1String("Edit"))
        changeSelected();
}

// The dialog closes as accepted only when a node came back.
void PartnerCategoryEditor::addNew()
{
    if (QTreeWidgetItem *parent = selectedNode();
        parent && AddCategoryNode(txtlbmc->text().trimmed(), glmk::categoryNodeKey(parent)))
        accept();
}

// The prefix comes from its box, not from a parameter; the store trims it. The name is expected
// trimmed, because it is also used as the node's text.
QTreeWidgetItem *PartnerCategoryEditor::AddCategoryNode(const QString &name, const QString &parentKey)
{
    const CategoryOutcome o = addCategory(kind_, parentKey, name, txtbhqz->text());
    if (o.kind == CategoryOutcome::Failed) {
        // Told, and the dialog closes as after any refusal of the insert.
        ui::warn(this, QStringLiteral("保存失败：") + o.message);
        reject();
        return nullptr;
    }
    // Refusals are told apart by comparing the message with the store's two fixed texts, so those
    // texts must stay distinct from the others.
    if (o.kind != CategoryOutcome::Done) {
        ui::info(this, o.message);
        // A name or prefix taken is the user's to change here; any other
        // refusal (a tree too deep or full, a parent another program deleted
        // or gave a partner meanwhile) leaves nothing more to do.
        if (o.message == categoryNameTaken())
            txtlbmc->setFocus(Qt::OtherFocusReason);
        else if (o.message != prefixTaken())
            reject();
        return nullptr;
    }
    QTreeWidgetItem *parent = manager ? glmk::findCategoryNode(manager->TreeView1, parentKey) : nullptr;
    if (!parent)
        return nullptr;
    auto *node = new QTreeWidgetItem(parent, QStringList{name});
    // The key was chosen by the store; without it on the node, later actions could not tell which
    // row the node stands for.
    node->setData(0, Qt::UserRole, o.key);
    // Two pictures in one icon: the second appears while the node is selected.
    QIcon icon = glmk::categoryPicture(2);
    icon.addPixmap(glmk::categoryPicture(1).pixmap(20, 20), QIcon::Selected);
    node->setIcon(0, icon);
    return node;
}

void PartnerCategoryEditor::changeSelected()
{
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const CategoryOutcome o =
        changeCategory(kind_, glmk::categoryNodeKey(node).trimmed(), txtlbmc->text(), txtbhqz->text());
    // Unlike adding, a failed or refused change always leaves the dialog open with the typed
    // texts, so the user can try again.
    if (o.kind == CategoryOutcome::Failed) {
        ui::warn(this, QStringLiteral("保存失败：") + o.message);
        return;
    }
    if (o.kind != CategoryOutcome::Done) {
        ui::info(this, o.message);
        if (o.message == categoryNameTaken()) {
            txtlbmc->setFocus(Qt::OtherFocusReason);
            txtlbmc->selectAll();
        }
        return;
    }
    // Shown untrimmed, because changeCategory stores the name exactly as typed.
    node->setText(0, txtlbmc->text());
    accept();
}

void PartnerCategoryEditor::cmdtc_Click()
{
    reject();
}

} // namespace partners
