/*
 * Lets the user pick a folder and writes a backup into it. Form_Load takes one stamp for the whole
 * opening, and setFolder builds the file name from folder and stamp, so changing the folder never
 * changes the stamp. cmdqd_Click then backs up to the name standing in txtpath.
 */
#include "admin/frmxtgl_sjbf.h"

#include "admin/AdminUi.h"
#include "admin/Backup.h"
#include "platform/core/Clock.h"
#include "platform/core/PrivateFiles.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/InputHelpers.h"
#include "shared/LoginState.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace admin;

frmxtgl_sjbf::frmxtgl_sjbf(QWidget *parent) : AdminDialog(parent, "frmxtgl_sjbf", QStringLiteral("数据备份"))
{
    auto *frame = new QGroupBox(QStringLiteral("备份路径"), this);
    auto *grid = new QGridLayout(frame);
    Dir_bf = new QLineEdit(frame);
    Dir_bf->setObjectName(QStringLiteral("Dir_bf"));
    glmk::MakeDisplayBox(Dir_bf);
    cmdDir = makeButton(frame, "cmdDir", QStringLiteral("..."));
    txtpath = new QLineEdit(frame);
    txtpath->setObjectName(QStringLiteral("txtpath"));
    glmk::MakeDisplayBox(txtpath);
    grid->addWidget(new QLabel(QStringLiteral("文件夹："), frame), 0, 0);
    grid->addWidget(Dir_bf, 0, 1);
    grid->addWidget(cmdDir, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("备份文件："), frame), 1, 0);
    grid->addWidget(txtpath, 1, 1, 1, 2);
    cmdqd = makeButton(this, "cmdqd", QStringLiteral("备份(&B)"));
    cmdqx = makeButton(this, "cmdqx", QStringLiteral("退出(&X)"));
    arrange(frame, {cmdqd, cmdqx});
    // Comes after arrange, because the height hint depends on the finished layout; only the width
    // is fixed.
    resize(520, sizeHint().height());
    connect(cmdDir, &QPushButton::clicked, this, &frmxtgl_sjbf::cmdDir_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_sjbf::cmdqd_Click);
    connect(cmdqx, &QPushButton::clicked, this, &frmxtgl_sjbf::cmdqx_Click);
}

void frmxtgl_sjbf::Form_Load()
{
    // Must be set before setFolder runs, which puts the stamp into the file name.
    stamp_ = backup::stamp(loginState().BusinessDate, jxc::clock::now().time());
    QString folder = backup::startFolder();
    // A default folder that cannot be made falls back to the home folder.
    if (folder.isEmpty() || !jxc::files::makePrivateFolder(folder))
        folder = QDir::homePath();
    setFolder(folder);
}

// Changes both boxes together, so the folder shown and the target name cannot drift apart. Dir_bf
// also serves as the starting point of the next folder choice.
void frmxtgl_sjbf::setFolder(const QString &folder)
{
    Dir_bf->setText(QDir::toNativeSeparators(folder));
    txtpath->setText(backup::dataCopyName(folder, stamp_));
}

void frmxtgl_sjbf::cmdDir_Click()
{
    // An empty result leaves folder and file name as they were.
    const QString folder = ui::getExistingDirectory(this, QStringLiteral("选择备份文件夹"), Dir_bf->text());
    if (!folder.isEmpty())
        setFolder(folder);
}

void frmxtgl_sjbf::cmdqd_Click()
{
    const QString target = txtpath->text().trimmed();
    // The question comes only when the target exists. A second backup in the same opening and
    // folder meets it too, since the stamp and so the name are the same. Any answer but Yes
    // returns with nothing written.
    if (QFileInfo::exists(target) && ui::msgBox(this, QStringLiteral("此文件夹下已经有此文件，是否覆盖？"),
                                                ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    // The lambda borrows target by reference, which holds because the call returns the finished
    // Outcome while target is still in scope.
    const Outcome o =
        runWithNotice(this, QStringLiteral("数据备份"), [&target](WorkProgress &p) { return backup::backupTo(target, &p); });
    // Failures get a box with a title of their own; success and cancelling take the usual path.
    // The dialog stays open in each case.
    if (o.ok() || o.kind == Outcome::Cancelled)
        showOutcome(this, o);
    else
        ui::msgBox(this, o.message, ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("备份异常"));
}

void frmxtgl_sjbf::cmdqx_Click()
{
    reject();
}
