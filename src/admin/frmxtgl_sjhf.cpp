/*
 * Restores the data from a backup file the user picks. cmdpath_Click puts the chosen name into
 * txtpath; cmdhf_Click has checkRestore test it and fill a RestorePlan, and only a plan that
 * passed goes on to restore. The result is handed to endForRestart.
 */
#include "admin/frmxtgl_sjhf.h"

#include "admin/AdminUi.h"
#include "admin/Backup.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/InputHelpers.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace admin;

frmxtgl_sjhf::frmxtgl_sjhf(QWidget *parent) : AdminDialog(parent, "frmxtgl_sjhf", QStringLiteral("数据恢复"))
{
    auto *frame = new QGroupBox(QStringLiteral("备份位置"), this);
    auto *row = new QHBoxLayout(frame);
    txtpath = new QLineEdit(frame);
    txtpath->setObjectName(QStringLiteral("txtpath"));
    glmk::MakeDisplayBox(txtpath);
    cmdpath = makeButton(frame, "cmdpath", QStringLiteral(">"));
    row->addWidget(new QLabel(QStringLiteral("路 径"), frame));
    row->addWidget(txtpath);
    row->addWidget(cmdpath);
    lblwarning = new QLabel(QStringLiteral("强烈要求用户只有在数据或文件丢失等情况下使用恢复功能！"), this);
    lblwarning->setObjectName(QStringLiteral("lblwarning"));
    auto *warning = new QHBoxLayout;
    // Taken from the current style, so the warning sign looks like the one in the platform's
    // message boxes.
    auto *icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warning->addWidget(icon);
    warning->addWidget(lblwarning, 1);
    cmdhf = makeButton(this, "cmdhf", QStringLiteral("恢复(&H)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    // Joins the path group and the warning line into one layout, which arrange takes as the
    // content above the buttons.
    auto *content = new QVBoxLayout;
    content->addWidget(frame);
    content->addLayout(warning);
    arrange(content, {cmdhf, cmdtc});
    resize(520, sizeHint().height());
    connect(cmdpath, &QPushButton::clicked, this, &frmxtgl_sjhf::cmdpath_Click);
    connect(cmdhf, &QPushButton::clicked, this, &frmxtgl_sjhf::cmdhf_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_sjhf::cmdtc_Click);
}

void frmxtgl_sjhf::cmdpath_Click()
{
    // Starts in the default backup folder each time, not in that of the last choice. The filter
    // names both spellings of the extension for file systems that tell case apart. An empty result
    // keeps the earlier path.
    const QString chosen =
        ui::getOpenFileName(this, QStringLiteral("选择备份文件"), backup::startFolder(),
                            QStringLiteral("禾穗软件备份文件(*.bak *.BAK)"));
    if (!chosen.isEmpty())
        txtpath->setText(chosen);
}

void frmxtgl_sjhf::cmdhf_Click()
{
    // An empty path is not caught here but goes to checkRestore like any other. When the check
    // fails, nothing has been restored and the dialog stays open for another file.
    backup::RestorePlan plan;
    const Outcome checked = backup::checkRestore(txtpath->text(), &plan);
    if (!checked.ok()) {
        showOutcome(this, checked);
        return;
    }
    // No question: the warning on the window is the only one.
    const Outcome o =
        runWithNotice(this, QStringLiteral("数据恢复"), [&plan](WorkProgress &p) { return backup::restore(plan, &p); });
    // Reached by failed restores too; only a failed check returns before it.
    endForRestart(this, o);
}

void frmxtgl_sjhf::cmdtc_Click()
{
    reject();
}
