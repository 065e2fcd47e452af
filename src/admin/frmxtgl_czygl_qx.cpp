/*
 * Turns one operator's permission string into check boxes and back. The constructor builds pages
 * and boxes from the permission tables and files each box by control name and, where it has one,
 * by position. Form_Load ticks the boxes of the granted positions, and cmdbc_Click gathers the
 * ticked ones for saveRights; both rely on czyid being set beforehand.
 */
#include "admin/frmxtgl_czygl_qx.h"
#include "platform/ui/TabOrder.h"

#include "admin/AdminUi.h"
#include "admin/Permissions.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace admin;

frmxtgl_czygl_qx::frmxtgl_czygl_qx(QWidget *parent)
    : AdminDialog(parent, "frmxtgl_czygl_qx", QStringLiteral("权限管理"))
{
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    std::vector<QGridLayout *> pages;
    for (const QString &caption : permissionPages()) {
        auto *page = new QWidget(SSTab1);
        pages.push_back(new QGridLayout(page));
        SSTab1->addTab(page, caption);
    }
    for (const PermissionSection &s : permissionSections()) {
        auto *group = new QGroupBox(QString::fromUtf8(s.name));
        auto *row = new QHBoxLayout(group);
        auto *view = new QCheckBox(QStringLiteral("查看"), group);
        auto *edit = new QCheckBox(QStringLiteral("编辑"), group);
        view->setObjectName(QLatin1String(s.viewBox));
        edit->setObjectName(QLatin1String(s.editBox));
        row->addWidget(view);
        row->addWidget(edit);
        boxes_[view->objectName()] = view;
        boxes_[edit->objectName()] = edit;
        byPosition_[s.viewPosition] = view;
        // Position 0 stands for "no such right". Such an edit box can be found through box(), but
        // stays out of byPosition_, so loading never ticks it and saving never reads it.
        if (s.editPosition)
            byPosition_[s.editPosition] = edit;
        else
            edit->setEnabled(false); // reports have no edit right
        // The group was made without a parent; adding it to the page's layout gives it one. s.page
        // is a zero-based index and must be below the number of captions from permissionPages.
        pages[size_t(s.page)]->addWidget(group, s.row, s.column);
    }
    cmdbc = makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    arrange(SSTab1, {cmdbc, cmdtc});
    ui::startInCurrentPage(SSTab1);
    connect(cmdbc, &QPushButton::clicked, this, &frmxtgl_czygl_qx::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_czygl_qx::cmdtc_Click);
}

QCheckBox *frmxtgl_czygl_qx::box(const QString &name) const
{
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

void frmxtgl_czygl_qx::Form_Load()
{
    QString rights;
    try {
        // An operator for whom loadRights returns nothing is treated as having an empty permission
        // string.
        rights = loadRights(czyid).value_or(QString());
    } catch (const db::Error &e) {
        ui::warn(this, failureText(QStringLiteral("读取权限"), e));
    }
    SSTab1->setCurrentIndex(0);
    // Sets every box that has a position, ticked or not, so no tick from an earlier load survives.
    const QSet<int> granted = grantedPositions(rights);
    for (auto &[position, box] : byPosition_)
        box->setChecked(granted.contains(position));
}

// Builds the set afresh from the boxes instead of changing the loaded one: with position 3 ticked
// and 4 not, it holds 3 only. The dialog closes only on success, so a failed save keeps the ticks
// for another try.
void frmxtgl_czygl_qx::cmdbc_Click()
{
    QSet<int> granted;
    for (auto &[position, box] : byPosition_)
        if (box->isChecked())
            granted.insert(position);
    const Outcome o = saveRights(czyid, granted);
    showOutcome(this, o);
    if (o.ok())
        accept();
}

void frmxtgl_czygl_qx::cmdtc_Click()
{
    reject();
}
