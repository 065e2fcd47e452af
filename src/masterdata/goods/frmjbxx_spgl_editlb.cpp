/*
 * Adds a goods category or edits one, driven by Editbz and the manager's tree, which have to be
 * set before the dialog is first shown. The first show fills the boxes from the selected node,
 * each change of the name proposes a new prefix, and the OK handler passes the entries to the
 * category functions. Only an accepted result leaves a trace: the new key in addedKey after an
 * add, or the new text on the tree node after an edit.
 */
#include "masterdata/goods/frmjbxx_spgl_editlb.h"

#include "masterdata/goods/GoodsCategories.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/input/ArrowKeys.h"
#include "shared/input/InputHelpers.h"
#include "shared/tree/CategoryTree.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmjbxx_spgl_editlb::frmjbxx_spgl_editlb(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmjbxx_spgl_editlb"));
    setWindowTitle(QStringLiteral("商品类别"));
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtlbmc = new QLineEdit(Frame1);
    txtlbmc->setObjectName(QStringLiteral("txtlbmc"));
    txtbhqz = new QLineEdit(Frame1);
    txtbhqz->setObjectName(QStringLiteral("txtbhqz"));
    txtflbmc = new QLineEdit(Frame1);
    txtflbmc->setObjectName(QStringLiteral("txtflbmc"));
    // Display only: the parent is given by the tree and cannot be changed here.
    txtflbmc->setEnabled(false);
    for (QLineEdit *box : {txtlbmc, txtbhqz}) {
        box->setMaxLength(50);
        glmk::InputBehaviour::attach(box);
    }
    auto *form = new QFormLayout(Frame1);
    form->addRow(QStringLiteral("类别名称："), txtlbmc);
    form->addRow(QStringLiteral("编号前缀："), txtbhqz);
    form->addRow(QStringLiteral("父类别名称："), txtflbmc);

    cmdqd = new QPushButton(QStringLiteral("确定(&O)"), this);
    cmdqd->setObjectName(QStringLiteral("cmdqd"));
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addLayout(buttons);

    QWidget::setTabOrder(txtlbmc, txtbhqz);
    QWidget::setTabOrder(txtbhqz, cmdqd);
    QWidget::setTabOrder(cmdqd, cmdtc);
    auto *keys = new glmk::ArrowKeys(this);
    keys->set(txtlbmc, {txtbhqz, txtbhqz});
    keys->set(txtbhqz, {txtlbmc, txtlbmc});

    // textChanged also fires when the program sets the text, so loading a name proposes a prefix
    // too. Form_Load depends on this order.
    connect(txtlbmc, &QLineEdit::textChanged, this, &frmjbxx_spgl_editlb::txtlbmc_Change);
    connect(cmdqd, &QPushButton::clicked, this, &frmjbxx_spgl_editlb::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjbxx_spgl_editlb::cmdtc_Click);
}

void frmjbxx_spgl_editlb::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event can come more than once. Loading again would overwrite what the user has typed,
    // so only the first one loads. The constructor would be too early, since the caller sets
    // Editbz and `tree` after it.
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

// The key is empty once the tree is gone. Otherwise it follows the tree's current node, so that
// node must stay current until the save.
QString frmjbxx_spgl_editlb::selectedKey() const
{
    return tree ? glmk::categoryNodeKey(tree->currentItem()) : QString();
}

void frmjbxx_spgl_editlb::Form_Load()
{
    if (!loginState().isWritable())
        cmdqd->setEnabled(false);
    QTreeWidgetItem *node = tree ? tree->currentItem() : nullptr;
    if (!node)
        return;
    if (Editbz == QLatin1String("Add")) {
        // For an add the selected node is itself the parent of the new category.
        glmk::SetStoredText(txtflbmc, node->text(0));
    } else if (Editbz == QLatin1String("Edit")) {
        // A top-level node has no parent, and the parent box then stays empty.
        if (node->parent())
            glmk::SetStoredText(txtflbmc, node->parent()->text(0));
        glmk::SetStoredText(txtlbmc, node->text(0));
        txtlbmc->selectAll();
        // Runs after the name is set, because that change has just filled in a proposed prefix
        // which the stored one must replace. If the query fails, finds no row or finds a null, the
        // proposal stays.
        auto r = glmk::ExecSql(QStringLiteral("SELECT pysz FROM spxxb_lb WHERE nkey=?"), {selectedKey()});
        if (r.ok() && !r->eof() && !r->isNull(QStringLiteral("pysz")))
            glmk::SetStoredText(txtbhqz, r->text(QStringLiteral("pysz")));
    }
}

void frmjbxx_spgl_editlb::txtlbmc_Change()
{
    // Each change of the name replaces the prefix, even one typed by hand, so a prefix of the
    // user's own has to be entered after the name.
    txtbhqz->setText(goods::proposePrefix(txtlbmc->text()));
}

void frmjbxx_spgl_editlb::cmdqd_Click()
{
    if (!cmdqd->isEnabled())
        return;
    const QString name = txtlbmc->text().trimmed();
    const QString prefix = txtbhqz->text().trimmed();
    if (name.isEmpty()) {
        ui::info(this, QStringLiteral("请填写类别名称！"));
        txtlbmc->setFocus();
        return;
    }
    if (prefix.isEmpty()) {
        ui::info(this, QStringLiteral("请填写编号前缀！"));
        txtbhqz->setFocus();
        return;
    }
    const bool adding = Editbz == QLatin1String("Add");
    // Any other Editbz saves nothing and leaves the window open.
    if (!adding && Editbz != QLatin1String("Edit"))
        return;
    const goods::CategoryOutcome out = adding ? goods::addCategory(selectedKey(), name, prefix)
                                              : goods::renameCategory(selectedKey(), txtlbmc->text(), txtbhqz->text());
    switch (out.kind) {
    case goods::CategoryOutcome::Refused:
        ui::info(this, out.message);
        // A refusal normally keeps the window open for correction. closesEditor marks the refusals
        // after which the editor is dismissed without a result.
        if (out.closesEditor) {
            reject();
            return;
        }
        if (out.focus != goods::CategoryOutcome::Focus::Unchanged) {
            txtlbmc->setFocus();
            if (out.focus == goods::CategoryOutcome::Focus::NameSelected)
                txtlbmc->selectAll();
        }
        return;
    case goods::CategoryOutcome::Failed:
        ui::warn(this, QStringLiteral("保存失败：") + out.message);
        return;
    // An edit with nothing to do closes the window just as a saved one does.
    case goods::CategoryOutcome::NoOp:
    case goods::CategoryOutcome::Done:
        break;
    }
    // An add leaves the tree alone and only hands over the key; an edit relabels the node itself,
    // if the tree still exists.
    if (adding)
        addedKey = out.key;
    else if (tree && tree->currentItem())
        tree->currentItem()->setText(0, txtlbmc->text());
    accept();
}

void frmjbxx_spgl_editlb::cmdtc_Click()
{
    reject();
}
