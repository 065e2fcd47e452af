/*
 * Asks which master data to clear and starts the initialisation. One table yields twenty check
 * boxes: the first eight can be unticked and become the InitialisationChoice, while the other
 * twelve only show what is cleared in any case and are not read. cmdqd_Click asks for
 * confirmation, runs initialiseData under a notice and hands the outcome to endForRestart.
 */
#include "admin/frmxtgl_sjcsh.h"

#include "admin/AdminUi.h"
#include "admin/Initialisation.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace admin;

frmxtgl_sjcsh::frmxtgl_sjcsh(QWidget *parent) : AdminDialog(parent, "frmxtgl_sjcsh", QStringLiteral("数据初始化"))
{
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(frame);
    // A null member marks a box that the code never addresses by pointer; box() still finds it by
    // name.
    struct Box {
        const char *name;
        const char *caption;
        QCheckBox **member;
    } boxes[] = {
        {"chkspxx", "商品信息", &chkspxx},    {"chkhswp", "回收物品", &chkhswp},
        {"chkckxx", "仓库信息", &chkckxx},    {"chkkh", "客户信息", &chkkh},
        {"chkgys", "供应商信息", &chkgys},    {"chkyhzh", "银行账户", &chkyhzh},
        {"chkygxx", "员工信息", &chkygxx},    {"chkfjfy", "附加费用", &chkfjfy},
        {"chkcg", "采购记录", nullptr},       {"chkxs", "销售记录", nullptr},
        {"chkhs", "回收记录", nullptr},       {"chksk", "收/付款记录", nullptr},
        {"chkbsby", "报损报溢记录", nullptr}, {"chkckdb", "仓库调拨记录", nullptr},
        {"chkspcz", "商品拆装记录", nullptr}, {"chkjrjc", "借入借出记录", nullptr},
        {"chkqtsz", "其它收支记录", nullptr}, {"chkcqk", "存取款记录", nullptr},
        {"chkfltx", "返利提现", nullptr},     {"chkqcxx", "期初信息", &chkqcxx},
    };
    int i = 0;
    // The order of the table decides both place and freedom. Four boxes go to a row, so i = 9
    // ("chkxs") lands at row 9 / 4 = 2, column 9 % 4 = 1, counted from zero; being past 7, it is
    // disabled. An entry inserted among the first eight would push "chkfjfy" out of the user's
    // reach.
    for (const Box &b : boxes) {
        auto *box = new QCheckBox(QString::fromUtf8(b.caption), frame);
        box->setObjectName(QLatin1String(b.name));
        box->setChecked(true);
        box->setEnabled(i < 8); // what rows 3 to 5 name always goes
        boxes_[box->objectName()] = box;
        if (b.member)
            *b.member = box;
        grid->addWidget(box, i / 4, i % 4);
        ++i;
    }
    // The opening balances name goods, warehouses and partners.
    for (QCheckBox *b : {chkspxx, chkckxx, chkgys, chkkh})
        connect(b, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                chkqcxx->setChecked(true);
        });
    cmdqd = makeButton(this, "cmdqd", QStringLiteral("初始化(&I)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    arrange(frame, {cmdqd, cmdtc}, new QLabel(QStringLiteral("注意：系统初始化后，系统将回到初始状态"), this));
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_sjcsh::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_sjcsh::cmdtc_Click);
}

// Gives null for a name that is not in the table.
QCheckBox *frmxtgl_sjcsh::box(const QString &name) const
{
    auto it = boxes_.find(name);
    return it == boxes_.end() ? nullptr : it->second;
}

void frmxtgl_sjcsh::cmdqd_Click()
{
    // Any answer but Yes leaves the dialog open and the data untouched.
    if (ui::msgBox(this, QStringLiteral("数据初始化前请先备份数据！确定初始化吗？"), ui::Buttons::YesNo,
                   ui::Icon::Information) != ui::Answer::Yes)
        return;
    // Neither a second start nor the exit button can be clicked until the run has returned.
    cmdqd->setEnabled(false);
    cmdtc->setEnabled(false);
    InitialisationChoice choice;
    // Copies the eight free boxes one to one: with only chkspxx unticked, goods is false and the
    // other seven are true. The fixed boxes have no counterpart in the choice.
    choice.goods = chkspxx->isChecked();
    choice.articles = chkhswp->isChecked();
    choice.warehouses = chkckxx->isChecked();
    choice.customers = chkkh->isChecked();
    choice.suppliers = chkgys->isChecked();
    choice.accounts = chkyhzh->isChecked();
    choice.employees = chkygxx->isChecked();
    choice.fees = chkfjfy->isChecked();
    const Outcome o = runWithNotice(this, QStringLiteral("数据初始化"),
                                    [&choice](WorkProgress &p) { return initialiseData(choice, &p); });
    cmdqd->setEnabled(true);
    cmdtc->setEnabled(true);
    // Called whatever the outcome, so a failed run also ends through it.
    endForRestart(this, o);
}

void frmxtgl_sjcsh::cmdtc_Click()
{
    reject();
}
