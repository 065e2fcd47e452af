#include "documents/sales/SalesDelivery.h"

#include "documents/frames/Controls.h"
#include "documents/frames/FeeSheet.h"
#include "documents/frames/MoneyBoxes.h"
#include "documents/frames/TypeAhead.h"
#include "documents/sales/Delivery.h"
#include "masterdata/MasterCombo.h"
#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_wp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"
#include "shared/print/PrintButton.h"
#include "shell/WindowRegistry.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

namespace sales
{

namespace
{

const QString kForm = QStringLiteral("frmjxcgl_xsshckd");
const QString kList = QStringLiteral("frmjxcgl_xsshckgl");

QLineEdit *numberBox(QWidget *parent, const char *name, bool typed, int maxLength = 50)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setAlignment(Qt::AlignRight);
    b->setMaxLength(maxLength);
    if (typed) {
        glmk::InputBehaviour::attachAmount(b);
    } else {
        b->setEnabled(false);
        b->setStyleSheet(QStringLiteral("background-color: #ffffe1"));
    }
    return b;
}

QLineEdit *textBox(QWidget *parent, const char *name, int maxLength)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    glmk::InputBehaviour::attach(b);
    return b;
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

qint64 comboTag(const QComboBox *box)
{
    return masterdata::comboId(box, box->currentIndex());
}

bool selectById(QComboBox *box, qint64 id)
{
    for (int i = 0; i < box->count() - 1; ++i) {
        if (masterdata::comboId(box, i) == id) {
            box->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool rowExists(const QString &table, qint64 id)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id=?").arg(table), {id});
    return r.ok() && !r->eof() && r->value(0).toInt() > 0;
}

// The ids of a table, for the checks that every grid line names a record.
std::optional<QSet<qint64>> idsOf(const QString &table)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT id FROM %1").arg(table));
    if (!r.ok() || r->eof())
        return std::nullopt;
    QSet<qint64> out;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        out.insert(r->integer(QStringLiteral("id")));
    return out;
}

bool allNamed(ui::FlexGrid *grid, const QString &key, const QSet<qint64> &ids)
{
    for (int row = 1; row < grid->rows(); ++row) {
        bool ok = false;
        const qint64 id = grid->text(row, key).trimmed().toLongLong(&ok);
        if (!ok || !ids.contains(id))
            return false;
    }
    return true;
}

void sumInto(ui::FlexGrid *grid, const QString &key, QLineEdit *box)
{
    const int col = grid->colIndex(key);
    if (col < 0)
        return;
    box->setText(fmt::amount(glmk::SumGridColumn(grid, col)));
}

} // namespace

// ---------------------------------------------------------------- line editors

frmjxcgl_xsshckd_editck::frmjxcgl_xsshckd_editck(ui::FlexGrid *goodsGrid, bool confirming, QWidget *parent)
    : LineEditorFrame(goodsGrid, frames::PriceSide::Sale, parent), confirming_(confirming)
{
    setObjectName(QStringLiteral("frmjxcgl_xsshckd_editck"));
    quantityKey = QStringLiteral("fhsl");
    amountKey = QStringLiteral("fhje");
    txtshsl = numberBox(this, "txtshsl", false, 20);
    txtshje = numberBox(this, "txtshje", false);
    txtshsl->setStyleSheet({});
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("收货数量："), this));
    row->addWidget(txtshsl);
    row->addWidget(new QLabel(QStringLiteral("收货金额："), this));
    row->addWidget(txtshje);
    if (auto *all = qobject_cast<QVBoxLayout *>(layout()))
        all->insertLayout(1, row);
    // While confirming only the kept quantity is entered; before, it stays 0.
    txtshsl->setEnabled(confirming_);
    if (confirming_) {
        glmk::InputBehaviour::attachQuantity(txtshsl);
        for (QWidget *w : std::initializer_list<QWidget *>{txtspmc, cmdspmc, txtsl, txtdj, cmddj})
            w->setEnabled(false);
    }
    connect(txtshsl, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd_editck::recalcKept);
    connect(txtdj, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd_editck::recalcKept);
}

void frmjxcgl_xsshckd_editck::recalcKept()
{
    txtshje->setText(fmt::amount(fmt::roundQuantity(fmt::parse(txtshsl->text())) *
                                 fmt::roundAmount(fmt::parse(txtdj->text()))));
}

bool frmjxcgl_xsshckd_editck::lineChecks()
{
    if (!confirming_)
        return true;
    bool ok = false;
    const double kept = fmt::parse(txtshsl->text().trimmed(), &ok);
    if (!ok || txtshsl->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请正确填写收货数量！"));
        txtshsl->setFocus();
        return false;
    }
    if (fmt::roundQuantity(kept) > fmt::roundQuantity(fmt::parse(txtsl->text()))) {
        ui::info(this, QStringLiteral("收货数量不能大于送货数量！"));
        txtshsl->setFocus();
        return false;
    }
    return true;
}

void frmjxcgl_xsshckd_editck::lineLoaded(int row)
{
    txtshsl->setText(fmt::quantity(fmt::parse(documentGrid()->text(row, QStringLiteral("shsl")))));
    recalcKept();
    if (confirming_) {
        txtshsl->setFocus();
        txtshsl->selectAll();
    }
}

void frmjxcgl_xsshckd_editck::lineWritten(int row)
{
    const double kept = confirming_ ? fmt::parse(txtshsl->text().trimmed()) : 0.0;
    const double dj = fmt::parse(txtdj->text().trimmed());
    documentGrid()->setText(row, QStringLiteral("shsl"), fmt::quantity(kept));
    documentGrid()->setText(row, QStringLiteral("shje"),
                            fmt::amount(fmt::roundQuantity(kept) * fmt::roundAmount(dj)));
}

frmjxcgl_xsshckd_editth::frmjxcgl_xsshckd_editth(ui::FlexGrid *returnGrid, QWidget *parent)
    : LineEditorFrame(returnGrid, frames::PriceSide::Sale, parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xsshckd_editth"));
}

frmjxcgl_xsshckd_ediths::frmjxcgl_xsshckd_ediths(ui::FlexGrid *articleGrid, QWidget *parent)
    : QDialog(parent), grid_(articleGrid)
{
    setObjectName(QStringLiteral("frmjxcgl_xsshckd_ediths"));
    txtwpmc = numberBox(this, "txtwpmc", false);
    txtwpmc->setAlignment(Qt::AlignLeft);
    cmdwpmc = frames::makeButton(this, "cmdwpmc", QStringLiteral(">"));
    txtdj = numberBox(this, "txtdj", true);
    txtsl = numberBox(this, "txtsl", false, 20);
    txtsl->setEnabled(true);
    txtsl->setStyleSheet({});
    glmk::InputBehaviour::attachQuantity(txtsl);
    txthj = numberBox(this, "txthj", false);
    txtbz = textBox(this, "txtbz", 150);
    cmdedit = frames::makeButton(this, "cmdedit", QStringLiteral("确定(&O)"));
    cmdtc = frames::makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("物品名称："), this), 0, 0);
    auto *name = new QHBoxLayout;
    name->setSpacing(0);
    name->addWidget(txtwpmc);
    name->addWidget(cmdwpmc);
    form->addLayout(name, 0, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("单 价："), this), 1, 0);
    form->addWidget(txtdj, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("数    量："), this), 1, 2);
    form->addWidget(txtsl, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("合 计："), this), 2, 0);
    form->addWidget(txthj, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("备    注："), this), 2, 2);
    form->addWidget(txtbz, 2, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdedit);
    buttons->addWidget(cmdtc);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    setTabOrder(cmdwpmc, txtdj);
    setTabOrder(txtdj, txtsl);
    setTabOrder(txtsl, txtbz);
    setTabOrder(txtbz, cmdedit);
    setTabOrder(cmdedit, cmdtc);
    connect(txtsl, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd_ediths::CheckNumberInput);
    connect(txtdj, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd_ediths::CheckNumberInput);
    connect(cmdwpmc, &QPushButton::clicked, this, &frmjxcgl_xsshckd_ediths::cmdwpmc_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmjxcgl_xsshckd_ediths::cmdedit_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_xsshckd_ediths::cmdtc_Click);
}

void frmjxcgl_xsshckd_ediths::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

void frmjxcgl_xsshckd_ediths::Form_Load()
{
    const int row = grid_->row();
    if (Editbz == QLatin1String("Edit") && row >= 1) {
        txtwpmcTag = grid_->text(row, QStringLiteral("wpid"));
        txtwpmc->setText(grid_->text(row, QStringLiteral("wpmc")));
        txtsl->setText(fmt::quantity(fmt::parse(grid_->text(row, QStringLiteral("sl")))));
        txtdj->setText(fmt::amount(fmt::parse(grid_->text(row, QStringLiteral("dj")))));
        txtbz->setText(grid_->text(row, QStringLiteral("bz")));
    }
    cmdwpmc->setFocus();
}

void frmjxcgl_xsshckd_ediths::CheckNumberInput()
{
    const QString sl = txtsl->text().trimmed(), dj = txtdj->text().trimmed();
    bool okSl = false, okDj = false;
    const double q = fmt::parse(sl, &okSl), p = fmt::parse(dj, &okDj);
    if (sl.isEmpty() || dj.isEmpty())
        txthj->setText(fmt::amount(0));
    else if (okSl && okDj)
        txthj->setText(fmt::amount(fmt::roundQuantity(q) * fmt::roundAmount(p)));
}

void frmjxcgl_xsshckd_ediths::cmdwpmc_Click()
{
    const LoginState &s = loginState();
    if (!pickers::frmxz_wp::pick(this) || s.PickedArticleName.isEmpty())
        return;
    txtwpmc->setText(s.PickedArticleName);
    txtwpmcTag = QString::number(s.PickedArticleId);
    txtdj->setText(fmt::amount(s.PickedArticleCustomerPrice));
    txtsl->setFocus();
}

void frmjxcgl_xsshckd_ediths::writeLine(int row)
{
    const double sl = fmt::parse(txtsl->text().trimmed());
    const double dj = fmt::parse(txtdj->text().trimmed());
    grid_->setText(row, QStringLiteral("wpid"), txtwpmcTag);
    grid_->setText(row, QStringLiteral("wpmc"), txtwpmc->text().trimmed());
    grid_->setText(row, QStringLiteral("sl"), fmt::quantity(sl));
    grid_->setText(row, QStringLiteral("dj"), fmt::amount(dj));
    grid_->setText(row, QStringLiteral("je"), fmt::amount(fmt::roundQuantity(sl) * fmt::roundAmount(dj)));
    grid_->setText(row, QStringLiteral("bz"), txtbz->text().trimmed());
}

void frmjxcgl_xsshckd_ediths::cmdedit_Click()
{
    bool ok = false;
    txtwpmcTag.toLongLong(&ok);
    if (txtwpmc->text().trimmed().isEmpty() || !ok) {
        ui::info(this, QStringLiteral("请选择回收物品！"));
        cmdwpmc->setFocus();
        return;
    }
    fmt::parse(txtsl->text().trimmed(), &ok);
    if (!ok || txtsl->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请正确填写数量！"));
        txtsl->setFocus();
        return;
    }
    fmt::parse(txtdj->text().trimmed(), &ok);
    if (!ok || txtdj->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请正确填写单价！"));
        txtdj->setFocus();
        return;
    }
    if (Editbz != QLatin1String("Add")) {
        if (grid_->row() >= 1)
            writeLine(grid_->row());
        accept();
        return;
    }
    const int row = grid_->rows();
    grid_->setRows(row + 1);
    writeLine(row);
    if (ui::msgBox(this, QStringLiteral("物品添加成功,是否继续添加？"), ui::Buttons::YesNo, ui::Icon::Information) ==
        ui::Answer::Yes) {
        for (QLineEdit *b : {txtwpmc, txtdj, txtsl, txthj, txtbz})
            b->clear();
        txtwpmcTag.clear();
        glmk::NumberGridRows(grid_);
        cmdwpmc->setFocus();
        return;
    }
    accept();
}

void frmjxcgl_xsshckd_ediths::cmdtc_Click()
{
    reject();
}

// ---------------------------------------------------------------- entry window

frmjxcgl_xsshckd::frmjxcgl_xsshckd(QWidget *parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("送货出库单"));
    buildControls();
}

frmjxcgl_xsshckd::~frmjxcgl_xsshckd() = default;

void frmjxcgl_xsshckd::buildControls()
{
    auto *title = new QLabel(QStringLiteral("销售送货出库单"), this);
    title->setObjectName(QStringLiteral("Label7"));
    QFont titleFont(QStringLiteral("隶书"));
    titleFont.setPointSizeF(21.75);
    title->setFont(titleFont);
    lbltx = new QLabel(this);
    lbltx->setObjectName(QStringLiteral("lbltx"));
    lbltx->setStyleSheet(QStringLiteral("color: palette(highlight)"));
    txtfjfy = numberBox(this, "txtfjfy", false);
    cmdfjfy = frames::makeButton(this, "cmdfjfy", QStringLiteral(">>"));

    txtdwmc = textBox(this, "txtdwmc", 50);
    cmddwmc = frames::makeButton(this, "cmddwmc", QStringLiteral(">"));
    dtpdqrq = new QDateEdit(this);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    txtdjh = textBox(this, "txtdjh", 50);
    txtdjh->setAlignment(Qt::AlignCenter);
    cbockmc = combo(this, "cbockmc");
    cboyhzh = combo(this, "cboyhzh");
    cbojbr = combo(this, "cbojbr");
    txtbz = textBox(this, "txtbz", 149);
    txtzdr = textBox(this, "txtzdr", 25);

    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid3 = new ui::FlexGrid(this);
    VSFlexGrid3->setObjectName(QStringLiteral("VSFlexGrid3"));
    VSFlexGrid4 = new ui::FlexGrid(this);
    VSFlexGrid4->setObjectName(QStringLiteral("VSFlexGrid4"));
    txtfhje = numberBox(this, "txtfhje", false);
    txtshje = numberBox(this, "txtshje", false);
    txtyhhje = numberBox(this, "txtyhhje", true);
    txtzje = numberBox(this, "txtzje", false);
    txtsfje = numberBox(this, "txtsfje", true);
    txtqkje = numberBox(this, "txtqkje", false);
    txtthhj = numberBox(this, "txtthhj", false);
    txthshj = numberBox(this, "txthshj", false);

    cmdxz = frames::makeButton(this, "cmdxz", QStringLiteral("新增商品(&A)"));
    cmdxg = frames::makeButton(this, "cmdxg", QStringLiteral("修改商品(&E)"));
    cmdsc = frames::makeButton(this, "cmdsc", QStringLiteral("删除商品(&D)"));
    cmddy = frames::makeButton(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdbc = frames::makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = frames::makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    cmdxzth = frames::makeButton(this, "cmdxzth", QStringLiteral("新增商品(&A)"));
    cmdxgth = frames::makeButton(this, "cmdxgth", QStringLiteral("修改商品(&E)"));
    cmdscth = frames::makeButton(this, "cmdscth", QStringLiteral("删除商品(&D)"));
    cmdxzhs = frames::makeButton(this, "cmdxzhs", QStringLiteral("新增物品(&A)"));
    cmdxghs = frames::makeButton(this, "cmdxghs", QStringLiteral("修改物品(&E)"));
    cmdschs = frames::makeButton(this, "cmdschs", QStringLiteral("删除物品(&D)"));

    auto *top = new QHBoxLayout;
    top->addWidget(lbltx);
    top->addStretch();
    top->addWidget(title);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("附加费用(现金)："), this));
    top->addWidget(txtfjfy);
    top->addWidget(cmdfjfy);

    auto star = [this] {
        auto *l = new QLabel(QStringLiteral("*"), this);
        l->setStyleSheet(QStringLiteral("color: palette(highlight)"));
        return l;
    };
    auto *header = new QGridLayout;
    auto *customer = new QHBoxLayout;
    customer->setSpacing(0);
    customer->addWidget(txtdwmc);
    customer->addWidget(cmddwmc);
    customer->addWidget(star());
    cmddwmc->setFixedWidth(ui::twipsToPixels(255));
    header->addWidget(new QLabel(QStringLiteral("客  户："), this), 0, 0);
    header->addLayout(customer, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("日  期："), this), 0, 2);
    header->addWidget(dtpdqrq, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("单 据 号："), this), 0, 4);
    header->addWidget(txtdjh, 0, 5);
    header->addWidget(star(), 0, 6);
    header->addWidget(new QLabel(QStringLiteral("发货仓库："), this), 1, 0);
    header->addWidget(cbockmc, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("收款账户："), this), 1, 2);
    header->addWidget(cboyhzh, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("经 办 人："), this), 1, 4);
    header->addWidget(cbojbr, 1, 5);
    header->addWidget(star(), 1, 6);
    header->addWidget(new QLabel(QStringLiteral("备  注："), this), 2, 0);
    header->addWidget(txtbz, 2, 1, 1, 3);
    header->addWidget(new QLabel(QStringLiteral("制 单 人："), this), 2, 4);
    header->addWidget(txtzdr, 2, 5);

    auto *goods = new QGroupBox(QStringLiteral("送货商品明细"), this);
    goods->setObjectName(QStringLiteral("Frame2"));
    auto *money = new QGridLayout;
    const std::pair<const char *, QLineEdit *> boxes[] = {{"送货金额：", txtfhje}, {"收货金额：", txtshje},
                                                          {"优惠后金额：", txtyhhje}, {"总 金 额：", txtzje},
                                                          {"实付金额：", txtsfje}, {"欠款金额：", txtqkje}};
    for (int i = 0; i < 6; ++i) {
        money->addWidget(new QLabel(QString::fromUtf8(boxes[i].first), goods), i / 3, (i % 3) * 2);
        money->addWidget(boxes[i].second, i / 3, (i % 3) * 2 + 1);
    }
    auto *goodsButtons = new QHBoxLayout;
    for (QPushButton *b : {cmdxz, cmdxg, cmdsc, cmddy, cmdbc, cmdtc})
        goodsButtons->addWidget(b);
    auto *goodsLayout = new QVBoxLayout(goods);
    goodsLayout->addWidget(VSFlexGrid1, 1);
    goodsLayout->addLayout(money);
    goodsLayout->addLayout(goodsButtons);

    const auto sideFrame = [this](const char *name, const QString &caption, ui::FlexGrid *grid, QLineEdit *total,
                                  std::initializer_list<QPushButton *> buttons) {
        auto *frame = new QGroupBox(caption, this);
        frame->setObjectName(QLatin1String(name));
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("合计金额："), frame));
        row->addWidget(total);
        for (QPushButton *b : buttons)
            row->addWidget(b);
        auto *l = new QVBoxLayout(frame);
        l->addWidget(grid, 1);
        l->addLayout(row);
        return frame;
    };
    auto *side = new QVBoxLayout;
    side->addWidget(sideFrame("Frame3", QStringLiteral("退货商品明细"), VSFlexGrid3, txtthhj, {cmdxzth, cmdxgth, cmdscth}));
    side->addWidget(sideFrame("Frame4", QStringLiteral("回收物品明细"), VSFlexGrid4, txthshj, {cmdxzhs, cmdxghs, cmdschs}));
    auto *body = new QHBoxLayout;
    body->addWidget(goods, 8);
    body->addLayout(side, 6);

    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(header);
    all->addLayout(body, 1);
    resize(ui::twipsToPixels(14865), ui::twipsToPixels(9510));

    QWidget *order[] = {txtdwmc, cmddwmc, dtpdqrq, txtdjh,  cbockmc, cboyhzh, cbojbr,  txtbz,   txtzdr,
                        cmdxz,   cmdxg,   cmdsc,   cmddy,   cmdbc,   cmdtc,   txtyhhje, txtsfje, cmdxzth,
                        cmdxgth, cmdscth, cmdxzhs, cmdxghs, cmdschs, cmdfjfy};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    VSFlexGrid2 = new ui::DropDownGrid(this);
    VSFlexGrid2->setObjectName(QStringLiteral("VSFlexGrid2"));
    VSFlexGrid2->setPlacement(0, 0, 5505, 2085);
    partner_ = new frames::TypeAhead(txtdwmc, VSFlexGrid2,
                                     {.captionForm = QStringLiteral("frmjbxx_khgl"),
                                      .table = QStringLiteral("wldwb"),
                                      .codeKey = QStringLiteral("dwbh"),
                                      .nameKey = QStringLiteral("dwmc"),
                                      .condition = QStringLiteral("dwlx=2 AND tybz=0")},
                                     this);

    // The amount chain: kept amount -> after discount -> total -> still owed.
    connect(txtshje, &QLineEdit::textChanged, this, [this](const QString &t) { txtyhhje->setText(t); });
    for (QLineEdit *b : {txtyhhje, txtthhj, txthshj})
        connect(b, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd::CalcTotalAmount);
    for (QLineEdit *b : {txtzje, txtsfje})
        connect(b, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd::CalcOwedAmount);

    connect(cmddwmc, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmddwmc_Click);
    connect(cmdxz, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdsc_Click);
    connect(cmdxzth, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxzth_Click);
    connect(cmdxgth, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxgth_Click);
    connect(cmdscth, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdscth_Click);
    connect(cmdxzhs, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxzhs_Click);
    connect(cmdxghs, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxghs_Click);
    connect(cmdschs, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdschs_Click);
    connect(cmdfjfy, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdfjfy_Click);
    connect(cmdbc, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdbc_Click);
    connect(cmddy, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdtc_Click);
    const std::pair<ui::FlexGrid *, QPushButton *> doubleClicks[] = {
        {VSFlexGrid1, cmdxg}, {VSFlexGrid3, cmdxgth}, {VSFlexGrid4, cmdxghs}};
    for (const auto &[grid, button] : doubleClicks)
        connect(grid, &ui::FlexGrid::doubleClicked, this, [grid = grid, button = button] {
            if (button->isEnabled() && grid->mouseRow() != 0)
                button->click();
        });
    const std::pair<QComboBox *, masterdata::MasterKind> combos[] = {{cbockmc, masterdata::MasterKind::Warehouse},
                                                                     {cboyhzh, masterdata::MasterKind::Account},
                                                                     {cbojbr, masterdata::MasterKind::Employee}};
    for (const auto &[box, kind] : combos)
        connect(box, &QComboBox::activated, this,
                [this, box = box, kind = kind] { masterdata::handleAddItem(box, kind, this); });
}

QString frmjxcgl_xsshckd::txtdwmcTag() const
{
    return partner_->tag;
}

void frmjxcgl_xsshckd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

void frmjxcgl_xsshckd::mousePressEvent(QMouseEvent *event)
{
    partner_->hide();
    QDialog::mousePressEvent(event);
}

void frmjxcgl_xsshckd::Form_Load()
{
    const LoginState &login = loginState();
    if (!login.isWritable())
        cmdbc->setEnabled(false);
    const std::tuple<ui::FlexGrid *, int, const char *> grids[] = {
        {VSFlexGrid1, 12, "VSFlexGrid1"}, {VSFlexGrid3, 10, "VSFlexGrid3"}, {VSFlexGrid4, 7, "VSFlexGrid4"}};
    for (const auto &[grid, cols, name] : grids) {
        glmk::InitGrid(grid, 1, cols);
        glmk::ApplyGridSet(kForm, grid, QLatin1String(name));
    }
    partner_->setupHeader();
    txtzdr->setText(login.SessionOperatorName);
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    masterdata::fillMasterCombo(cboyhzh, masterdata::MasterKind::Account);
    const int cash = cboyhzh->findText(QStringLiteral("现金"));
    if (cash >= 0 && cash < cboyhzh->count() - 1)
        cboyhzh->setCurrentIndex(cash);
    masterdata::fillMasterCombo(cbockmc, masterdata::MasterKind::Warehouse);
    cbojbr->setCurrentIndex(-1);
    cbockmc->setCurrentIndex(-1);
    xsthid = 0;
    xshsid = 0;

    const bool confirming = Editbz == QLatin1String("Editck");
    if (Editbz == QLatin1String("Add")) {
        try {
            auto conn = glmk::OpenData();
            txtdjhTag = posting::drawNumber(*conn, QStringLiteral("xsshckb"), QStringLiteral("XSSH-"),
                                            login.BusinessDate);
        } catch (const db::Error &) {
            txtdjhTag.clear();
        }
        txtdjh->setText(txtdjhTag);
        // Fee lines left under this number by a window that never saved
        // belong to no one: a new delivery starts without them.
        glmk::ExecSql(QStringLiteral("DELETE FROM Temp_fjfy WHERE dyautodjh=?"), {txtdjhTag});
        for (QLineEdit *b : {txtfjfy, txtthhj, txthshj, txtsfje, txtshje, txtfhje})
            b->setText(fmt::amount(0));
        dtpdqrq->setDate(login.BusinessDate);
        xsshckbid = 0;
    }
    if (Editbz == QLatin1String("Add") || Editbz == QLatin1String("Edit")) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdxzth, cmdxgth, cmdscth, cmdxzhs, cmdxghs, cmdschs,
                                                           txtyhhje, txtsfje})
            w->setEnabled(false);
    }
    if (confirming) {
        cmdxz->setEnabled(false);
        cmdsc->setEnabled(false);
    }
    if (Editbz == QLatin1String("Edit") || confirming)
        openStored();
}

void frmjxcgl_xsshckd::fillItems(ui::FlexGrid *grid, const QString &sql, qint64 docId, bool articles)
{
    grid->setRows(1);
    if (docId == 0)
        return;
    auto r = glmk::ExecSql(sql, {docId});
    if (!r.ok())
        return;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const int row = grid->rows();
        grid->setRows(row + 1);
        const double sl = r->number(QStringLiteral("sl")), dj = r->number(QStringLiteral("dj"));
        const QStringList keys = articles ? QStringList{QStringLiteral("wpid"), QStringLiteral("wpmc")}
                                          : QStringList{QStringLiteral("spid"), QStringLiteral("spbh"),
                                                        QStringLiteral("spmc"), QStringLiteral("ggxh"),
                                                        QStringLiteral("spdw")};
        for (const QString &k : keys)
            grid->setText(row, k, r->text(k));
        grid->setText(row, QStringLiteral("sl"), fmt::quantity(sl));
        grid->setText(row, QStringLiteral("dj"), fmt::amount(dj));
        grid->setText(row, QStringLiteral("je"), fmt::amount(sl * dj));
        grid->setText(row, QStringLiteral("bz"), r->text(QStringLiteral("bz")));
    }
    glmk::NumberGridRows(grid);
}

void frmjxcgl_xsshckd::openStored()
{
    const posting::Session session = posting::Session::fromLogin();
    QString lock, error;
    bool done = false;
    delivery::Generated generated;
    try {
        auto conn = glmk::OpenData();
        generated = delivery::generatedOf(*conn, xsshckbid);
        lock = delivery::lockText(*conn, xsshckbid, session, true);
        done = delivery::confirmed(*conn, xsshckbid);
    } catch (const db::Error &e) {
        error = e.message();
    }
    auto h = glmk::ExecSql(QStringLiteral("SELECT xsshckb.*, ckglb.ckmc, yhzhb.yhmc, wldwb.dwmc, ygxxb.ygmc "
                                          "FROM xsshckb INNER JOIN ckglb ON xsshckb.ckid = ckglb.id "
                                          "INNER JOIN yhzhb ON xsshckb.yhzhid = yhzhb.id "
                                          "INNER JOIN wldwb ON xsshckb.dwid = wldwb.id "
                                          "INNER JOIN ygxxb ON xsshckb.jbrid = ygxxb.id WHERE xsshckb.id=?"),
                           {xsshckbid});
    if (!error.isEmpty() || !h.ok() || h->eof()) {
        // A delivery that cannot be shown whole cannot be saved either.
        cmdbc->setEnabled(false);
        ui::info(this, error.isEmpty() ? QStringLiteral("该单据已被网络其他用户删除！")
                                       : QStringLiteral("读取单据失败：") + error);
        return;
    }
    if (!lock.isEmpty() && loginState().isWritable()) {
        lbltx->setText(lock);
        cmdbc->setEnabled(false);
    } else if (Editbz == QLatin1String("Edit") && done) {
        // A delivery that generated documents opens only for confirmation.
        lbltx->setText(delivery::kAlreadyReceived);
        cmdbc->setEnabled(false);
    }
    partner_->writeQuietly(h->text(QStringLiteral("dwmc")));
    partner_->tag = QString::number(h->integer(QStringLiteral("dwid")));
    dtpdqrq->setDate(QDate::fromString(h->text(QStringLiteral("ywrq")).left(10), Qt::ISODate));
    txtdjh->setText(h->text(QStringLiteral("djh")));
    txtdjhTag = h->text(QStringLiteral("autodjh"));
    txtbz->setText(h->text(QStringLiteral("bz")));
    selectById(cbojbr, h->integer(QStringLiteral("jbrid")));
    if (!h->isNull(QStringLiteral("zdr")))
        txtzdr->setText(h->text(QStringLiteral("zdr")));
    txtfjfy->setText(fmt::amount(h->number(QStringLiteral("fjfy"))));
    loginState().ExtraFeeTotal = -fmt::roundAmount(h->number(QStringLiteral("fjfy")));
    selectById(cboyhzh, h->integer(QStringLiteral("yhzhid")));
    selectById(cbockmc, h->integer(QStringLiteral("ckid")));

    auto lines = glmk::ExecSql(QStringLiteral("SELECT m.*, s.spbh, s.spmc, s.ggxh, s.spdw FROM xsshckb_mx m "
                                              "LEFT JOIN spxxb s ON s.id = m.spid WHERE m.xsshckbid=? ORDER BY m.id"),
                               {xsshckbid});
    VSFlexGrid1->setRows(1);
    if (lines.ok()) {
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            const int row = VSFlexGrid1->rows();
            VSFlexGrid1->setRows(row + 1);
            const double fhsl = lines->number(QStringLiteral("fhsl")), shsl = lines->number(QStringLiteral("shsl"));
            const double dj = lines->number(QStringLiteral("dj"));
            for (const char *k : {"spid", "spbh", "spmc", "ggxh", "spdw", "bz"})
                VSFlexGrid1->setText(row, QLatin1String(k), lines->text(QLatin1String(k)));
            VSFlexGrid1->setText(row, QStringLiteral("fhsl"), fmt::quantity(fhsl));
            VSFlexGrid1->setText(row, QStringLiteral("shsl"), fmt::quantity(shsl));
            VSFlexGrid1->setText(row, QStringLiteral("dj"), fmt::amount(dj));
            VSFlexGrid1->setText(row, QStringLiteral("fhje"), fmt::amount(fhsl * dj));
            VSFlexGrid1->setText(row, QStringLiteral("shje"), fmt::amount(shsl * dj));
        }
    }
    glmk::NumberGridRows(VSFlexGrid1);
    if (VSFlexGrid1->rows() > 1)
        VSFlexGrid1->select(1, 0);
    xsthid = generated.salesReturn;
    xshsid = generated.recycling;
    xsckid = generated.issue ? QVariant(generated.issue) : QVariant();
    fillItems(VSFlexGrid3,
              QStringLiteral("SELECT m.*, s.spbh, s.spmc, s.ggxh, s.spdw FROM xsb_mx m LEFT JOIN spxxb s "
                             "ON s.id = m.spid WHERE m.xsbid=? ORDER BY m.id"),
              xsthid, false);
    fillItems(VSFlexGrid4,
              QStringLiteral("SELECT m.*, w.wpmc FROM hsb_mx m LEFT JOIN hswpb w ON w.id = m.wpid "
                             "WHERE m.hsbid=? ORDER BY m.id"),
              xshsid, true);
    recompute(Grid::Goods);
    recompute(Grid::Returns);
    recompute(Grid::Articles);
    // The stored discount and payment, once the sums have run the chain.
    txtyhhje->setText(fmt::amount(h->number(QStringLiteral("yhhje"))));
    txtsfje->setText(fmt::amount(h->number(QStringLiteral("sfje"))));
    partner_->hide();
    if (!frames::copyStoredFees(txtdjhTag)) {
        cmdbc->setEnabled(false);
        ui::warn(this, QStringLiteral("无法读取本单的附加费用，单据不能保存。"));
    }
}

ui::FlexGrid *frmjxcgl_xsshckd::gridOf(Grid which) const
{
    return which == Grid::Goods ? VSFlexGrid1 : which == Grid::Returns ? VSFlexGrid3 : VSFlexGrid4;
}

void frmjxcgl_xsshckd::recompute(Grid which)
{
    switch (which) {
    case Grid::Goods:
        sumInto(VSFlexGrid1, QStringLiteral("fhje"), txtfhje);
        sumInto(VSFlexGrid1, QStringLiteral("shje"), txtshje);
        break;
    case Grid::Returns:
        sumInto(VSFlexGrid3, QStringLiteral("je"), txtthhj);
        break;
    case Grid::Articles:
        sumInto(VSFlexGrid4, QStringLiteral("je"), txthshj);
        break;
    }
}

void frmjxcgl_xsshckd::CalcTotalAmount()
{
    txtzje->setText(fmt::amount(frames::MoneyBoxes::value(txtyhhje) -
                                (frames::MoneyBoxes::value(txtthhj) + frames::MoneyBoxes::value(txthshj))));
}

void frmjxcgl_xsshckd::CalcOwedAmount()
{
    txtqkje->setText(fmt::amount(frames::MoneyBoxes::value(txtzje) - frames::MoneyBoxes::value(txtsfje)));
}

void frmjxcgl_xsshckd::addLine(Grid which)
{
    ui::FlexGrid *grid = gridOf(which);
    std::unique_ptr<QDialog> editor;
    if (which == Grid::Goods) {
        auto *e = new frmjxcgl_xsshckd_editck(grid, Editbz == QLatin1String("Editck"), this);
        e->Editbz = QStringLiteral("Add");
        e->setWindowTitle(QStringLiteral("销售明细_新增"));
        e->txtshsl->setText(fmt::quantity(0));
        e->txtshje->setText(fmt::amount(0));
        editor.reset(e);
    } else if (which == Grid::Returns) {
        auto *e = new frmjxcgl_xsshckd_editth(grid, this);
        e->Editbz = QStringLiteral("Add");
        e->setWindowTitle(QStringLiteral("退货明细_新增"));
        editor.reset(e);
    } else {
        auto *e = new frmjxcgl_xsshckd_ediths(grid, this);
        e->Editbz = QStringLiteral("Add");
        e->setWindowTitle(QStringLiteral("回收明细_新增"));
        editor.reset(e);
    }
    ui::execModal(editor.get());
    if (grid->rows() > 1)
        grid->select(grid->rows() - 1, 0);
    glmk::NumberGridRows(grid);
    recompute(which);
}

void frmjxcgl_xsshckd::modifyLine(Grid which)
{
    ui::FlexGrid *grid = gridOf(which);
    if (grid->rows() <= 1 || grid->row() < 1)
        return;
    std::unique_ptr<QDialog> editor;
    if (which == Grid::Goods) {
        auto *e = new frmjxcgl_xsshckd_editck(grid, Editbz == QLatin1String("Editck"), this);
        e->Editbz = QStringLiteral("Edit");
        e->setWindowTitle(QStringLiteral("销售明细_修改"));
        editor.reset(e);
    } else if (which == Grid::Returns) {
        auto *e = new frmjxcgl_xsshckd_editth(grid, this);
        e->Editbz = QStringLiteral("Edit");
        e->setWindowTitle(QStringLiteral("退货明细_修改"));
        editor.reset(e);
    } else {
        auto *e = new frmjxcgl_xsshckd_ediths(grid, this);
        e->Editbz = QStringLiteral("Edit");
        e->setWindowTitle(QStringLiteral("回收明细_修改"));
        editor.reset(e);
    }
    ui::execModal(editor.get());
    recompute(which);
}

void frmjxcgl_xsshckd::deleteLine(Grid which)
{
    ui::FlexGrid *grid = gridOf(which);
    if (grid->rows() <= 1 || grid->row() < 1)
        return;
    if (ui::msgBox(this, QStringLiteral("确实要删除你选中的记录吗"), ui::Buttons::OkCancel, ui::Icon::Question,
                   QString::fromUtf8(ui::kConfirmTitle)) != ui::Answer::Ok)
        return;
    grid->removeItem(grid->row());
    recompute(which);
}

void frmjxcgl_xsshckd::cmdxz_Click() { addLine(Grid::Goods); }
void frmjxcgl_xsshckd::cmdxg_Click() { modifyLine(Grid::Goods); }
void frmjxcgl_xsshckd::cmdsc_Click() { deleteLine(Grid::Goods); }
void frmjxcgl_xsshckd::cmdxzth_Click() { addLine(Grid::Returns); }
void frmjxcgl_xsshckd::cmdxgth_Click() { modifyLine(Grid::Returns); }
void frmjxcgl_xsshckd::cmdscth_Click() { deleteLine(Grid::Returns); }
void frmjxcgl_xsshckd::cmdxzhs_Click() { addLine(Grid::Articles); }
void frmjxcgl_xsshckd::cmdxghs_Click() { modifyLine(Grid::Articles); }
void frmjxcgl_xsshckd::cmdschs_Click() { deleteLine(Grid::Articles); }

void frmjxcgl_xsshckd::cmddwmc_Click()
{
    const LoginState &s = loginState();
    if (pickers::frmxz_kh::pick(this) && !s.PickedPartnerName.isEmpty()) {
        partner_->writeQuietly(s.PickedPartnerName);
        partner_->tag = QString::number(s.PickedPartnerId);
    }
    partner_->hide();
}

void frmjxcgl_xsshckd::cmdfjfy_Click()
{
    if (frames::editFees(this, txtdjhTag))
        txtfjfy->setText(fmt::amount(-loginState().ExtraFeeTotal));
}

bool frmjxcgl_xsshckd::checkEntries()
{
    bool numeric = false;
    partner_->tag.toLongLong(&numeric);
    const auto refuse = [this](const QString &text) {
        ui::info(this, text);
        return false;
    };
    if (txtdwmc->text().trimmed().isEmpty() || !numeric)
        return refuse(QStringLiteral("请选择客户！"));
    if (VSFlexGrid1->rows() <= 1)
        return refuse(QStringLiteral("无送货明细，无法保存!"));
    if (txtdjh->text().trimmed().isEmpty()) {
        txtdjh->setText(txtdjhTag);
        return refuse(QStringLiteral("单据号不能为空!"));
    }
    if (cbojbr->currentText().trimmed().isEmpty() || comboTag(cbojbr) == 0) {
        cbojbr->setFocus();
        return refuse(QStringLiteral("经办人不能为空！"));
    }
    if (!frames::MoneyBoxes::holdsNumber(txtfjfy))
        return refuse(QStringLiteral("请正确填写附加费用！"));
    if (cbockmc->currentText().trimmed().isEmpty() || comboTag(cbockmc) == 0)
        return refuse(QStringLiteral("请选择仓库"));
    if (!rowExists(QStringLiteral("ygxxb"), comboTag(cbojbr)))
        return refuse(QStringLiteral("该经办人已经删除！"));
    if (!rowExists(QStringLiteral("ckglb"), comboTag(cbockmc)))
        return refuse(QStringLiteral("该仓库已经删除！"));
    if (!rowExists(QStringLiteral("yhzhb"), comboTag(cboyhzh)))
        return refuse(QStringLiteral("该银行账户已经删除！"));
    const std::optional<QSet<qint64>> goods = idsOf(QStringLiteral("spxxb"));
    if (!goods)
        return refuse(QStringLiteral("无商品信息！"));
    if (!allNamed(VSFlexGrid1, QStringLiteral("spid"), *goods) || !allNamed(VSFlexGrid3, QStringLiteral("spid"), *goods))
        return refuse(QStringLiteral("商品信息有误，请检查！"));
    // Articles are looked up only when there are article lines: a trader
    // without returnable articles can still deliver.
    if (VSFlexGrid4->rows() > 1) {
        const std::optional<QSet<qint64>> articles = idsOf(QStringLiteral("hswpb"));
        if (!articles)
            return refuse(QStringLiteral("基本信息中无回收物品信息！"));
        if (!allNamed(VSFlexGrid4, QStringLiteral("wpid"), *articles))
            return refuse(QStringLiteral("回收物品信息有误，请检查！"));
    }
    return true;
}

delivery::Draft frmjxcgl_xsshckd::draft() const
{
    delivery::Draft d;
    d.djh = txtdjh->text().trimmed();
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.dwid = partner_->tag.toLongLong();
    d.ckid = comboTag(cbockmc);
    d.jbrid = comboTag(cbojbr);
    d.yhzhid = comboTag(cboyhzh);
    d.zdr = txtzdr->text();
    d.bz = txtbz->text().trimmed();
    d.yhhje = frames::MoneyBoxes::value(txtyhhje);
    d.sfje = frames::MoneyBoxes::value(txtsfje);
    const auto cell = [](ui::FlexGrid *g, int row, const char *key) { return g->text(row, QLatin1String(key)); };
    for (int row = 1; row < VSFlexGrid1->rows(); ++row)
        d.goods.push_back({cell(VSFlexGrid1, row, "spid").trimmed().toLongLong(),
                           fmt::parse(cell(VSFlexGrid1, row, "fhsl")), fmt::parse(cell(VSFlexGrid1, row, "shsl")),
                           fmt::parse(cell(VSFlexGrid1, row, "dj")), cell(VSFlexGrid1, row, "bz")});
    for (int row = 1; row < VSFlexGrid3->rows(); ++row)
        d.returns.push_back({cell(VSFlexGrid3, row, "spid").trimmed().toLongLong(),
                             fmt::parse(cell(VSFlexGrid3, row, "sl")), fmt::parse(cell(VSFlexGrid3, row, "dj")),
                             cell(VSFlexGrid3, row, "bz")});
    for (int row = 1; row < VSFlexGrid4->rows(); ++row)
        d.articles.push_back({cell(VSFlexGrid4, row, "wpid").trimmed().toLongLong(),
                              fmt::parse(cell(VSFlexGrid4, row, "sl")), fmt::parse(cell(VSFlexGrid4, row, "dj")),
                              cell(VSFlexGrid4, row, "bz")});
    return d;
}

void frmjxcgl_xsshckd::cmdbc_Click()
{
    if (!cmdbc->isEnabled() || !checkEntries())
        return;
    const delivery::Mode mode = Editbz == QLatin1String("Add")    ? delivery::Mode::Add
                                : Editbz == QLatin1String("Edit") ? delivery::Mode::Edit
                                                                  : delivery::Mode::Confirm;
    if (mode == delivery::Mode::Confirm && Editbz != QLatin1String("Editck"))
        return;
    delivery::Draft d = draft();
    auto fees = glmk::ExecSql(QStringLiteral("SELECT * FROM Temp_fjfy WHERE dyautodjh=? ORDER BY id"), {txtdjhTag});
    if (!fees.ok()) {
        ui::warn(this, QStringLiteral("无法读取附加费用：") + fees.error());
        return;
    }
    for (fees->moveFirst(); !fees->eof(); fees->moveNext()) {
        d.feeDjh = fees->text(QStringLiteral("djh"));
        d.feeAutodjh = fees->text(QStringLiteral("autodjh"));
        d.fees.push_back({fees->text(QStringLiteral("fymc")), fees->text(QStringLiteral("szlx")),
                          fees->number(QStringLiteral("je"))});
    }
    posting::Result result;
    delivery::Generated generated;
    try {
        auto conn = glmk::OpenData();
        result = delivery::save(*conn, mode, d, mode == delivery::Mode::Add ? 0 : xsshckbid,
                                posting::Session::fromLogin());
        if (result.ok()) {
            generated = delivery::generatedOf(*conn, result.id);
            // The numbers drawn inside the save replace the proposal.
            db::Recordset rs = conn->query(QStringLiteral("SELECT djh, autodjh FROM xsshckb WHERE id=?"), {result.id});
            if (!rs.eof()) {
                glmk::ExecSql(QStringLiteral("UPDATE Temp_fjfy SET dyautodjh=? WHERE dyautodjh=?"),
                              {rs.text(QStringLiteral("autodjh")), txtdjhTag});
                txtdjh->setText(rs.text(QStringLiteral("djh")));
                txtdjhTag = rs.text(QStringLiteral("autodjh"));
            }
        }
    } catch (const db::Error &e) {
        result.message = QStringLiteral("保存失败：") + e.message();
    }
    if (!result.ok()) {
        ui::info(this, result.message);
        return;
    }
    xsshckbid = result.id;
    xsckid = generated.issue ? QVariant(generated.issue) : QVariant();
    xsthid = generated.salesReturn;
    xshsid = generated.recycling;
    ui::info(this, QStringLiteral("保存成功!"));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdbc, cmdxz, cmdxg, cmdsc, cmdfjfy, cbockmc, cbojbr, txtzdr,
                                                       txtdjh, txtbz, dtpdqrq})
        w->setEnabled(false);
    if (auto *list = qobject_cast<frmjxcgl_xsshckgl *>(shell::WindowRegistry::instance().find(kList)))
        list->xsckgl_wgfz();
}

void frmjxcgl_xsshckd::cmddy_Click()
{
    bool numeric = false;
    const qint64 dwid = partner_->tag.trimmed().toLongLong(&numeric);
    glmk::PrintGrid(this, kForm, VSFlexGrid1, QStringLiteral("Vsflexgrid1"),
                    numeric ? std::optional<qint64>(dwid) : std::nullopt);
}

void frmjxcgl_xsshckd::cmdtc_Click()
{
    close();
}

void frmjxcgl_xsshckd::reject()
{
    close();
}

void frmjxcgl_xsshckd::closeEvent(QCloseEvent *event)
{
    frames::forgetFees();
    event->accept();
    done(QDialog::Rejected);
}

// ---------------------------------------------------------------- list

namespace
{
frames::DocumentListKind deliveryList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = kList;
    list.caption = QStringLiteral("销售送货出库管理");
    list.path = QStringLiteral("路径：进销存管理\\销售送货出库管理");
    list.addCaption = QStringLiteral("新增送货单(&A)");
    list.modifyCaption = QStringLiteral("修改送货单(&E)");
    list.deleteCaption = QStringLiteral("删除全单(&D)");
    list.editRight = 24;
    list.searchCaption = QStringLiteral("销售查询");
    list.gridCols = 21;
    list.bannerSlot = QStringLiteral("xs");
    list.bannerLink = &LoginState::AdvertLinkSales;
    list.bannerName = QStringLiteral("Imgxs");
    frames::DocumentListKind k{
        .posting = posting::KindId::SalesDelivery,
        .list = list,
        .entryName = kForm,
        .select = QStringLiteral("SELECT xsshckb.*, ckglb.ckmc, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM xsshckb "
                                 "INNER JOIN ckglb ON xsshckb.ckid = ckglb.id "
                                 "INNER JOIN yhzhb ON xsshckb.yhzhid = yhzhb.id "
                                 "INNER JOIN wldwb ON xsshckb.dwid = wldwb.id "
                                 "INNER JOIN ygxxb ON xsshckb.jbrid = ygxxb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("xsshckb.ywrq"),
        .order = QStringLiteral("ORDER BY xsshckb.ywrq DESC, xsshckb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该销售记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::Date},
                    {QStringLiteral("khmc"), {QStringLiteral("dwmc")}, C::Text},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("yhzh"), {QStringLiteral("yhmc")}, C::Text},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount},
                    {QStringLiteral("fhje"), {QStringLiteral("fhje")}, C::Amount},
                    {QStringLiteral("shje"), {QStringLiteral("shje")}, C::Amount},
                    {QStringLiteral("zje"), {QStringLiteral("zje")}, C::Amount},
                    {QStringLiteral("yhhje"), {QStringLiteral("yhhje")}, C::Amount},
                    {QStringLiteral("sfje"), {QStringLiteral("sfje")}, C::Amount},
                    {QStringLiteral("qkje"), {QStringLiteral("qkje")}, C::Amount}},
        .remove = [](db::Connection &conn, qint64 id,
                     const posting::Session &session) { return delivery::remove(conn, id, session); },
        .prepareEntry = {},
    };
    return k;
}
} // namespace

frmjxcgl_xsshckgl::frmjxcgl_xsshckgl(QWidget *parent)
    : DocumentListFrame(deliveryList(), parent), Imgxs(Imgjbxx_in)
{
    cmdck = new QPushButton(QStringLiteral("确认出库单(&D)"), this);
    cmdck->setObjectName(QStringLiteral("cmdck"));
    cmdck->setAutoDefault(false);
    addButton(cmdck, listframe::ButtonPlace::BottomLeft);
    cmdck->setEnabled(loginState().hasRight(24));
    connect(cmdck, &QPushButton::clicked, this, &frmjxcgl_xsshckgl::cmdck_Click);
}

bool frmjxcgl_xsshckgl::allowModify(int row)
{
    Q_UNUSED(row);
    qint64 id = 0;
    if (confirming_ || !currentId(&id))
        return true;
    // A delivery the customer has received from, or that generated
    // documents, is changed only by confirming it again.
    bool done = false;
    try {
        auto conn = glmk::OpenData();
        done = delivery::confirmed(*conn, id);
    } catch (const db::Error &) {
        done = false;
    }
    if (done) {
        ui::info(this, delivery::kAlreadyReceived);
        return false;
    }
    return true;
}

void frmjxcgl_xsshckgl::cmdck_Click()
{
    confirming_ = true;
    cmdxg_Click();
    confirming_ = false;
}

void frmjxcgl_xsshckgl::openEditor(listframe::EditorMode mode, qint64 id)
{
    const bool adding = mode == listframe::EditorMode::Add;
    const QString editbz = adding ? QStringLiteral("Add") : confirming_ ? QStringLiteral("Editck") : QStringLiteral("Edit");
    shell::WindowRegistry::instance().openModal(kForm, [editbz, id, adding](QWidget *w) {
        if (auto *entry = qobject_cast<frmjxcgl_xsshckd *>(w)) {
            entry->Editbz = editbz;
            entry->xsshckbid = adding ? 0 : id;
        }
    });
}

} // namespace sales
