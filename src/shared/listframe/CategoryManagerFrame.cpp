/*
 * Builds the button column in the constructor and leaves the tree's place open: TreeView1 is null
 * until the subclass calls setTree, which belongs before the first show, as that show runs the
 * subclass's Form_Load.
 */
#include "shared/listframe/CategoryManagerFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace listframe
{

CategoryManagerFrame::CategoryManagerFrame(const QString &formName, QWidget *parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("类别编辑"));
    auto *buttons = new QVBoxLayout;
    auto make = [&](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    cmdxzlb = make("cmdxzlb", QStringLiteral("新增类别(&A)"));
    cmdxglb = make("cmdxglb", QStringLiteral("修改类别(&E)"));
    cmdsclb = make("cmdsclb", QStringLiteral("删除类别(&D)"));
    cmdsx = make("cmdsx", QStringLiteral("刷新(&R)"));
    cmdtc = make("cmdtc", QStringLiteral("退出(&X)"));
    buttons->addStretch(1);
    layout_ = new QHBoxLayout(this);
    layout_->addLayout(buttons);
    // Only the exit is wired here; the other four buttons do nothing until the subclass connects
    // them.
    connect(cmdtc, &QPushButton::clicked, this, &CategoryManagerFrame::cmdtc_Click);
}

void CategoryManagerFrame::setTree(QTreeWidget *tree)
{
    TreeView1 = tree;
    tree->setParent(this);
    tree->setObjectName(QStringLiteral("TreeView1"));
    tree->setHeaderHidden(true);
    // Index 0 places the tree ahead of the button column added earlier, and stretch 1 gives it the
    // spare width.
    layout_->insertWidget(0, tree, 1);
}

void CategoryManagerFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded_)
        return;
    // Set ahead of the load, so a show event arriving while Form_Load runs does not start it
    // twice.
    loaded_ = true;
    Form_Load();
}

void CategoryManagerFrame::cmdtc_Click()
{
    reject();
}

} // namespace listframe
