#include "shell/frmload.h"

#include "platform/core/Clock.h"
#include "platform/ui/DateTyping.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DrawAhead.h"
#include "platform/ui/Progress.h"
#include "shared/KeptDecimals.h"
#include "shared/input/InputHelpers.h"
#include "shell/InstanceLock.h"
#include "shell/Login.h"
#include "shell/MDIfrmmain.h"
#include "shell/OverdueQuery.h"
#include "shell/Pictures.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

frmload::frmload(QWidget *parent) : QWidget(parent)
{
    // The reminder's list is read while this window is made and the
    // password typed, for the date it proposes, by the one running copy
    // (activation reads it where this one did not know yet).
    if (shell::instanceLockHeld())
        shell::readOverdueAheadOfLogin(proposedDate());
    setObjectName(QStringLiteral("frmload"));
    setWindowTitle(QStringLiteral("系统登录"));
    setAttribute(Qt::WA_DeleteOnClose);
    // A small fixed window: a title and a close box, nothing to maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui::fixSizeWhenShown(this);

    Label1 = new QLabel(QStringLiteral("禾穗进销存管理系统"), this);
    Label2 = new QLabel(QStringLiteral("(酒水行业版)"), this);
    QFont title = Label1->font();
    title.setPointSizeF(18);
    title.setBold(true);
    Label1->setFont(title);
    Picture1 = new QLabel(this);
    Picture1->setPixmap(shell::pictures::productPicture(QSize(120, 120)));
    Label3 = new QLabel(QStringLiteral("用户名："), this);
    cboyhm = new QComboBox(this);
    cboyhm->setEditable(false);
    Label4 = new QLabel(QStringLiteral("密  码："), this);
    txtmm = new QLineEdit(this);
    txtmm->setEchoMode(QLineEdit::Password);
    Label6 = new QLabel(QStringLiteral("日  期："), this);
    dtpdlrq = ui::makeDateBox(this);
    Label5 = new QLabel(QStringLiteral("注意：初始密码为空。"), this);
    cmdqd = new QPushButton(QStringLiteral("确 定(&O)"), this);
    cmdtc = new QPushButton(QStringLiteral("退 出(&X)"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    cboyhm->setObjectName(QStringLiteral("cboyhm"));
    txtmm->setObjectName(QStringLiteral("txtmm"));
    dtpdlrq->setObjectName(QStringLiteral("dtpdlrq"));
    cmdqd->setObjectName(QStringLiteral("cmdqd"));
    cmdtc->setObjectName(QStringLiteral("cmdtc"));

    auto *titles = new QVBoxLayout;
    titles->addWidget(Label1);
    titles->addWidget(Label2);
    titles->addStretch();
    auto *fields = new QGridLayout;
    fields->addWidget(Label3, 0, 0);
    fields->addWidget(cboyhm, 0, 1);
    fields->addWidget(Label4, 1, 0);
    fields->addWidget(txtmm, 1, 1);
    fields->addWidget(Label6, 2, 0);
    fields->addWidget(dtpdlrq, 2, 1);
    fields->addWidget(Label5, 3, 0, 1, 2);
    auto *right = new QVBoxLayout;
    right->addLayout(titles);
    right->addLayout(fields);
    auto *top = new QHBoxLayout;
    top->addWidget(Picture1, 0, Qt::AlignTop);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);

    glmk::InputBehaviour::attach(txtmm);
    // Installed after the input behaviour, so Enter reaches this filter first.
    txtmm->installEventFilter(this);
    dtpdlrq->installEventFilter(this);
    connect(cmdqd, &QPushButton::clicked, this, &frmload::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmload::cmdtc_Click);

    Form_Load();
}

void frmload::Form_Load()
{
    cboyhm->clear();
    try {
        cboyhm->addItems(shell::operatorNames());
    } catch (const db::Error &) {
        return; // account file unreadable: an empty list, and no date of today
    }
    dtpdlrq->setDate(proposedDate());
    // The first operator comes chosen; the focus waits for the password.
    if (cboyhm->count() > 0) {
        cboyhm->setCurrentIndex(0);
        txtmm->setFocus();
    }
}

bool frmload::Form_Activate()
{
    switch (const shell::InstanceLock lock = shell::acquireInstanceLock()) {
    case shell::InstanceLock::Held:
        // The reminder's list is read while the password is typed, unless
        // it is being read or was read for the date already (not for a
        // window already gone: a restore may be under way by then).
        if (isVisible())
            shell::readOverdueAheadOfLogin(dtpdlrq->date());
        return true;
    case shell::InstanceLock::Running:
        ui::info(this, QStringLiteral("程序已经运行！"));
        break;
    default:
        ui::warn(this, shell::lockRefusalMessage(lock));
        break;
    }
    close();
    return false;
}

void frmload::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!activated_) {
        activated_ = true;
        // After the window is on screen, as activation comes after loading.
        QTimer::singleShot(0, this, [this] {
            Form_Activate();
            activationRan_ = true;
        });
    }
}

void frmload::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (drawAhead_)
        return;
    // Once the window is on screen, what the main window will draw first is
    // drawn while the password is typed, a step at a time between keys.
    drawAhead_ = new ui::DrawAhead(this);
    drawAhead_->add(MDIfrmmain::drawAhead());
    drawAhead_->start();
}

bool frmload::preparing() const
{
    return !activationRan_ || !drawAhead_ || !drawAhead_->done() || shell::preparingLoginReads();
}

QDate frmload::proposedDate()
{
    return jxc::clock::today();
}

void frmload::cmdqd_Click()
{
    // The reminder's list, the longest wait of a login, is read while the
    // password is checked, unless it was read while it was typed.
    shell::readOverdueForLogin(dtpdlrq->date());
    const shell::LoginOutcome outcome = logInShowingUpgrade();
    if (outcome == shell::LoginOutcome::UpgradeCancelled) {
        shell::forgetOverdueAhead();
        return;
    }
    if (outcome != shell::LoginOutcome::LoggedIn) {
        shell::forgetOverdueAhead();
        ui::info(this, shell::loginMessage(outcome));
        if (outcome == shell::LoginOutcome::WrongCredentials)
            txtmm->setFocus();
        return;
    }
    emit loggedIn();
    close();
}

shell::LoginOutcome frmload::logInShowingUpgrade()
{
    // An older data file is brought up to date at its first login; where
    // that takes long (every older document's decimals filled in), a notice
    // shows how far it is, keeps the windows painted and stops on 取消.
    std::optional<ui::ProgressNotice> notice;
    const dbsetup::UpgradeProgress upgrade([this, &notice](qint64 done, qint64 total) {
        if (!notice)
            notice.emplace(this, QStringLiteral("正在升级数据文件，已处理 %1 / %2 张单据，请稍候..."), total);
        if (!notice->keepGoing(done))
            throw dbsetup::UpgradeCancelled{};
    });
    return shell::logIn(cboyhm->currentText(), txtmm->text(), dtpdlrq->date());
}

void frmload::cmdtc_Click()
{
    close();
}

bool frmload::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == txtmm) {
            cmdqd_Click();
            return true;
        }
        if (enter && watched == dtpdlrq) {
            cmdqd->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
