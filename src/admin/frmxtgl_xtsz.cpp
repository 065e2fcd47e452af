/*
 * Builds the four-page settings dialog, fills it in Form_Load and writes it back in cmdqd_Click.
 * The page builders create the boxes and store them in the members, so a page must be built before
 * its boxes are read. Company data and decimals go through readSettings and saveSettings, while
 * the paper size is kept apart as a named form that is deleted and added again. A paper box is
 * checked on losing focus, through eventFilter, and again on confirming, where a bad size stops
 * the save.
 */
#include "admin/frmxtgl_xtsz.h"
#include "platform/ui/TabOrder.h"

#include "admin/AdminUi.h"
#include "admin/SystemSettings.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/InputHelpers.h"
#include "shared/input/StoredFigure.h"
#include "shared/print/PaperForms.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace admin;

namespace
{
// This name is the key of the paper form: Form_Load finds the form by it, and cmdqd_Click deletes
// and adds under it.
const QString kCustomForm = QStringLiteral("禾穗自定义");

// 10000 units make a centimetre, so the argument counts thousandths of a millimetre: 241000 gives
// 24.1. Dividing by a double keeps the fraction.
double centimetres(qint32 thousandths)
{
    return thousandths / 10000.0;
}

// The page must come without a layout, since Qt refuses a second one on the same widget. The
// returned frame has none yet; the caller sets it.
QGroupBox *framed(QWidget *page, const QString &caption)
{
    auto *frame = new QGroupBox(caption, page);
    (new QVBoxLayout(page))->addWidget(frame);
    return frame;
}
} // namespace

frmxtgl_xtsz::frmxtgl_xtsz(QWidget *parent) : AdminDialog(parent, "frmxtgl_xtsz", QStringLiteral("系统设置"))
{
    // Made first, because the page builders take it as the parent of their pages.
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(decimalsPage(), QStringLiteral("小数位"));
    SSTab1->addTab(costingPage(), QStringLiteral("库存核算"));
    SSTab1->addTab(companyPage(), QStringLiteral("单位信息"));
    SSTab1->addTab(paperPage(), QStringLiteral("打印设置"));
    cmdqd = makeButton(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    arrange(SSTab1, {cmdqd, cmdtc});
    ui::startInCurrentPage(SSTab1);
    // Every tab in view, none behind scroll arrows.
    SSTab1->setUsesScrollButtons(false);
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_xtsz::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_xtsz::cmdtc_Click);
}

QWidget *frmxtgl_xtsz::decimalsPage()
{
    auto *page = new QWidget(SSTab1);
    auto *grid = new QGridLayout(framed(page, QStringLiteral("小数位数")));
    // Box and spinner are addresses of the members, so the loop can fill txtsl, UpDownsl and the
    // others while they still point to no widget.
    struct Row {
        const char *caption;
        QLineEdit **box;
        const char *name;
        UpDown **spinner;
        const char *spinnerName;
    } rows[] = {{"数量：", &txtsl, "txtsl", &UpDownsl, "UpDownsl"}, {"金额：", &txtje, "txtje", &UpDownje, "UpDownje"}};
    int r = 0;
    for (const Row &row : rows) {
        // The arrows set the number; the box only shows it.
        auto *box = new QLineEdit(page);
        box->setObjectName(QLatin1String(row.name));
        box->setMaxLength(2);
        glmk::MakeDisplayBox(box);
        *row.box = box;
        *row.spinner = new UpDown(page, 0, kMaxDecimals);
        (*row.spinner)->setObjectName(QLatin1String(row.spinnerName));
        // One way only: the spinner holds the number and the save reads it there. With the box as
        // context, the link ends when the box is deleted.
        connect(*row.spinner, &UpDown::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });

        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), page), r, 0);
        // The grid belongs to the frame, so adding a widget made as a child of the page moves it
        // under the frame.
        grid->addWidget(box, r, 1);
        grid->addWidget(*row.spinner, r, 2);
        ++r;
    }
    return page;
}

// One fixed text without input; cmdqd_Click takes nothing from this page.
QWidget *frmxtgl_xtsz::costingPage()
{
    auto *page = new QWidget(SSTab1);
    auto *frame = framed(page, QStringLiteral("库存核算方法"));
    (new QVBoxLayout(frame))->addWidget(new QLabel(QStringLiteral("库存核算方法:移动加权平均法"), frame));
    return page;
}

QWidget *frmxtgl_xtsz::companyPage()
{
    auto *page = new QWidget(SSTab1);
    auto *frame = framed(page, QStringLiteral("单位信息"));
    auto *grid = new QGridLayout(frame);
    struct Row {
        const char *caption;
        QLineEdit **box;
        const char *name;
        int maxLength;
    } rows[] = {{"单位名称：", &txtdwmc, "txtdwmc", 50},
                {"单位地址：", &txtdwdz, "txtdwdz", 250},
                {"联系电话：", &txtlxdh, "txtlxdh", 50},
                {"联 系 人：", &txtlxr, "txtlxr", 50},
                {"备  注：", &txtbz, "txtbz", 200}};
    int r = 0;
    for (const Row &row : rows) {
        *row.box = makeBox(frame, row.name, row.maxLength);
        // Room for a long company name or address at a glance.
        (*row.box)->setMinimumWidth((*row.box)->fontMetrics().horizontalAdvance(QString(30, QChar(0x4E2D))));
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption), frame), r, 0);
        grid->addWidget(*row.box, r, 1);
        ++r;
    }
    chksfdy = new QCheckBox(QStringLiteral("打印时显示"), frame);
    chksfdy->setObjectName(QStringLiteral("chksfdy"));
    // The loop left r at 5, one past the last text row, so the check box lands below the remarks.
    grid->addWidget(chksfdy, r, 1);
    // Attached only after the loop has set the five members; the list follows the rows from top to
    // bottom.
    ArrowRing::attach({txtdwmc, txtdwdz, txtlxdh, txtlxr, txtbz}, true);
    return page;
}

QWidget *frmxtgl_xtsz::paperPage()
{
    auto *page = new QWidget(SSTab1);
    auto *grid = new QGridLayout(page);
    Text1 = new QLineEdit(kCustomForm, page);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Disabled so that the name stays the one loading and saving look the form up by.
    Text1->setEnabled(false);
    // These sizes stay in the boxes when Form_Load finds no stored form of this name.
    txtprintwidth = new QLineEdit(QStringLiteral("24.1"), page);
    txtprintwidth->setObjectName(QStringLiteral("txtprintwidth"));
    txtprintheight = new QLineEdit(QStringLiteral("9.3"), page);
    txtprintheight->setObjectName(QStringLiteral("txtprintheight"));
    grid->addWidget(new QLabel(QStringLiteral("名称："), page), 0, 0);
    grid->addWidget(Text1, 0, 1);
    int r = 1;
    for (auto [caption, box] : {std::pair{"宽度：", txtprintwidth}, std::pair{"高度：", txtprintheight}}) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), r, 0);
        grid->addWidget(box, r, 1);
        grid->addWidget(new QLabel(QStringLiteral("CM"), page), r, 2);
        glmk::FilterNumbers(box);
        // Both members are set before the filter goes on either box, because eventFilter compares
        // the sender with both.
        box->installEventFilter(this);
        ++r;
    }
    return page;
}

// The paper boxes take only what forms a number and refuse to be left with
// anything else.
bool frmxtgl_xtsz::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but a line edit gives null here, which matches neither box and goes on to the base
    // class.
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box != txtprintwidth && box != txtprintheight)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut)
        paperBoxLeft(box);
    return QDialog::eventFilter(watched, event);
}

// An empty box may be left without a message; cmdqd_Click refuses it on confirming.
bool frmxtgl_xtsz::paperBoxLeft(QLineEdit *box)
{
    // The box's own reading of its text, as the save reads it: what the box
    // took (a pasted 1,234) it is not refused for on leaving.
    if (checkingPaper_ || box->text().trimmed().isEmpty() || glmk::FigureIfAny(box))
        return true;
    // The message and the returning focus can raise further FocusOut events, such as one from the
    // other paper box the user had moved to. The flag lets them pass, or one message would call up
    // the next.
    checkingPaper_ = true;
    ui::info(this, QStringLiteral("请输入正确的格式！！"));
    box->setFocus();
    checkingPaper_ = false;
    return false;
}

void frmxtgl_xtsz::Form_Load()
{
    for (const printset::PaperForm &form : printset::PaperForms())
        if (form.name == Text1->text()) {
            glmk::ShowFigureAsTyped(txtprintwidth, centimetres(form.width));
            glmk::ShowFigureAsTyped(txtprintheight, centimetres(form.height));
        }
    // Stays empty when the read fails or finds nothing; the company and decimal boxes are then
    // left as they were built, and the paper size is shown all the same.
    std::optional<SystemSettings> s;
    try {
        s = readSettings();
    } catch (const db::Error &e) {
        ui::warn(this, failureText(QStringLiteral("读取系统设置"), e));
    }
    if (s) {
        glmk::SetStoredText(txtdwmc, s->dwmc);
        glmk::SetStoredText(txtdwdz, s->dwdz);
        glmk::SetStoredText(txtlxr, s->lxr);
        glmk::SetStoredText(txtlxdh, s->lxrdh);
        glmk::SetStoredText(txtbz, s->bz);
        chksfdy->setChecked(s->sfdy);
        // A number stored outside the arrows' range shows as the arrows
        // take it, which is what saving writes.
        UpDownsl->setValue(s->xsws);
        UpDownje->setValue(s->jews);
        // Written directly, so the boxes are filled whether or not setValue signals a change:
        // cmdqd_Click writes the settings only if one of them has text.
        txtsl->setText(QString::number(UpDownsl->value()));
        txtje->setText(QString::number(UpDownje->value()));
    }
    SSTab1->setCurrentIndex(0);
}

// Both boxes are checked for being empty before either is checked for a number, so an empty height
// is reported before a malformed width. Nothing is changed until both have passed.
void frmxtgl_xtsz::cmdqd_Click()
{
    struct Check {
        QLineEdit *box;
        const char *empty;
        const char *notNumber;
    } checks[] = {{txtprintwidth, "宽度不允许为空，请输入！", "宽度不是一个有效的数字！！"},
                  {txtprintheight, "高度不允许为空，请输入！", "高度不是一个有效的数字！！"}};
    for (const Check &c : checks)
        if (c.box->text().trimmed().isEmpty()) {
            ui::info(this, QString::fromUtf8(c.empty));
            c.box->setFocus();
            c.box->selectAll();
            return;
        }
    // Both entries are replaced before use: a figure that is missing, infinite or not a number
    // ends the method.
    double size[2] = {0, 0};
    // A size at or below zero is a number: the adding below refuses it and
    // says so itself.
    for (int i = 0; i < 2; ++i)
        if (const std::optional<double> figure = glmk::FigureIfAny(checks[i].box); figure && std::isfinite(*figure))
            size[i] = *figure;
        else {
            ui::info(this, QString::fromUtf8(checks[i].notNumber));
            checks[i].box->setFocus();
            return;
        }
    // The form is replaced; the adding says itself why it could not be.
    printset::DeletePaperForm(Text1->text());
    printset::AddPaperForm(size[0], size[1], Text1->text(), this);

    // Without a settings row the boxes are empty and nothing is written.
    if (!txtsl->text().isEmpty() || !txtje->text().isEmpty()) {
        SystemSettings values;
        values.xsws = UpDownsl->value();
        values.jews = UpDownje->value();
        values.dwmc = txtdwmc->text();
        values.dwdz = txtdwdz->text();
        values.lxr = txtlxr->text();
        values.lxrdh = txtlxdh->text();
        values.bz = txtbz->text();
        values.sfdy = chksfdy->isChecked();
        const Outcome saved = saveSettings(values);
        // A refused save keeps the dialog open with what was typed, so the user can correct it and
        // confirm again.
        if (!saved.ok()) {
            showOutcome(this, saved);
            return;
        }
    }
    accept();
}

// Leaves without writing, since the paper form and the settings are changed only in cmdqd_Click.
void frmxtgl_xtsz::cmdtc_Click()
{
    reject();
}
