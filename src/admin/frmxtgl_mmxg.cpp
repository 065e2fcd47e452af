/*
 * Lets the logged-in operator replace the own password. Form_Load shows the name from the login
 * state, and cmdxg_Click passes all four boxes with the session's operator id to
 * changeOwnPassword. The dialog checks nothing itself; the field in the outcome decides which box
 * gets the focus.
 */
#include "admin/frmxtgl_mmxg.h"

#include "admin/AdminUi.h"
#include "admin/Operators.h"
#include "shared/LoginState.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace admin;

frmxtgl_mmxg::frmxtgl_mmxg(QWidget *parent) : AdminDialog(parent, "frmxtgl_mmxg", QStringLiteral("密码修改"))
{
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Frame1);
    struct Row {
        const char *caption;
        QLineEdit **box;
        const char *name;
    } rows[] = {{"用户名：", &txtyhm, "txtyhm"},
                {"原密码：", &txtymm, "txtymm"},
                {"新密码：", &txtxmm, "txtxmm"},
                {"新密码确认：", &txtxmmcf, "txtxmmcf"}};
    int r = 0;
    // row.box != &txtyhm compares member addresses: false for the name row, true for the three
    // password rows.
    for (const Row &row : rows) {
        *row.box = makeBox(Frame1, row.name, 20, row.box != &txtyhm);
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), Frame1), r, 0);
        grid->addWidget(*row.box, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("*"), Frame1), r, 2);
        ++r;
    }
    // The name is for display only, so this box is also left out of the tab order and the arrow
    // ring below.
    txtyhm->setEnabled(false);
    cmdxg = makeButton(this, "cmdxg", QStringLiteral("修改(&E)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    arrange(Frame1, {cmdxg, cmdtc});
    setTabOrder(txtymm, txtxmm);
    setTabOrder(txtxmm, txtxmmcf);
    setTabOrder(txtxmmcf, cmdxg);
    setTabOrder(cmdxg, cmdtc);
    ArrowRing::attach({txtymm, txtxmm, txtxmmcf}, true);
    connect(cmdxg, &QPushButton::clicked, this, &frmxtgl_mmxg::cmdxg_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_mmxg::cmdtc_Click);
}

void frmxtgl_mmxg::Form_Load()
{
    txtyhm->setText(loginState().SessionUser.trimmed());
    txtymm->setFocus();
}

void frmxtgl_mmxg::cmdxg_Click()
{
    // The operator is named by the id of the session as well as by the name shown. The passwords
    // go along untrimmed, so blanks at either end count as typed.
    const OperatorOutcome o = changeOwnPassword(loginState().SessionOperatorId, txtyhm->text(), txtymm->text(),
                                                txtxmm->text(), txtxmmcf->text());
    showOutcome(this, o.outcome);
    // An outcome that names neither password field leaves the focus where it is.
    if (o.field == OperatorField::NewPassword)
        txtxmm->setFocus();
    else if (o.field == OperatorField::OldPassword)
        txtymm->setFocus();
    // Any other outcome keeps the window open with the typed text for another try.
    if (o.outcome.ok()) {
        accept();
        close();
    }
}

void frmxtgl_mmxg::cmdtc_Click()
{
    reject();
    close();
}
