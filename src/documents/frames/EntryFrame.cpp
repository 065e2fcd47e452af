#include "documents/frames/Controls.h"
#include "documents/core/Common.h"
#include "documents/core/DataFile.h"
#include "documents/frames/EntryDialog.h"
#include "documents/frames/EntryWindows.h"
#include "documents/frames/EntryFrame.h"

#include "documents/core/Posting.h"
#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/FeeSheet.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/Boxes.h"
#include "platform/ui/DesignPlaces.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TabOrder.h"
#include "documents/frames/MoneyBoxes.h"
#include "documents/frames/ParkedLines.h"
#include "documents/frames/PartnerField.h"
#include "masterdata/MasterCombo.h"
#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_wldw.h"
#include "platform/db/Database.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/listframe/EditorSteps.h"
#include "shared/input/InputHelpers.h"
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
#include <algorithm>
#include <memory>

namespace frames
{

namespace
{

// `digits`: one more for a box that shows the sum or difference of others.
QLineEdit *moneyBox(QWidget *parent, const char *name, bool typed, int digits = glmk::kExactDigits)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setAlignment(Qt::AlignRight);
    b->setMaxLength(50);
    glmk::FitAmounts(b, digits);
    if (typed)
        glmk::InputBehaviour::attachAmount(b);
    else
        b->setEnabled(false);
    return b;
}

// The figures a document stands on: the line total, on the info colour, the
// debt and the fees, in the highlight colour even while their boxes are off.
void showAsKeyFigure(QLineEdit *box, bool infoBackground = false)
{
    if (infoBackground)
        glmk::MakeDisplayBox(box, QPalette::Highlight);
    else
        box->setStyleSheet(QStringLiteral("QLineEdit { color: palette(highlight); }"));
}

QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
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

std::vector<HeaderField> allHeaderFields()
{
    using F = HeaderField;
    return {F::Partner, F::Date,     F::Number, F::Warehouse, F::Destination,
            F::Account, F::Kind, F::Employee, F::Remark,    F::Maker};
}
} // namespace

// The goods documents' header: partner, date and number; warehouse, account
// and employee; remark and maker; a transfer's destination and the kind.
HeaderArrangement goodsArrangement()
{
    using F = HeaderField;
    return {.rows = {{{F::Partner}, {F::Date}, {F::Number}},
                     {{F::Warehouse}, {F::Account}, {F::Employee}},
                     {{F::Remark, 2}, {F::Maker}},
                     {{F::Destination}, {F::Kind}}},
            .underGrid = {},
            .required = {F::Partner, F::Warehouse, F::Employee, F::Destination}};
}

std::vector<QWidget *> EntryFrame::headerEditors(HeaderField f) const
{
    switch (f) {
    case HeaderField::Partner:
        return {txtdwmc, cmddwmc};
    case HeaderField::Date:
        return {dtpdqrq};
    case HeaderField::Number:
        return {txtdjh};
    case HeaderField::Warehouse:
        return {cbockmc};
    case HeaderField::Destination:
        return {cboshck};
    case HeaderField::Account:
        return {cboyhzh};
    case HeaderField::Kind:
        return {cbodjlx};
    case HeaderField::Employee:
        return {cbojbr};
    case HeaderField::Remark:
        return {txtbz};
    case HeaderField::Maker:
        return {txtzdr};
    }
    return {};
}

EntryFrame::EntryFrame(EntryKind kind, QWidget *parent)
    : ui::KeptOnEscape(parent), kind_(std::move(kind)), posting_(posting::kind(kind_.posting))
{
    setObjectName(kind_.formName);
    setWindowTitle(kind_.title);
    // A document window is sizable, its lines grid growing with it: it keeps
    // the box that maximises it.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    buildControls();
}

EntryFrame::~EntryFrame()
{
    // Hidden while its members live: the box losing the focus rewrites its
    // amount, and the money chain that follows must not reach boxes and
    // helpers already gone (QDialog would hide it only after them).
    hide();
}

void EntryFrame::buildControls()
{
    Label7 = makeTitle(this, kind_.title);
    lbltx = new QLabel(this);
    lbltx->setObjectName(QStringLiteral("lbltx"));
    lbltx->setStyleSheet(QStringLiteral("color: palette(highlight)"));
    txtfjfy = moneyBox(this, "txtfjfy", false);
    cmdfjfy = makeButton(this, "cmdfjfy", QStringLiteral(">>"));

    partner_ = new PartnerField(this, "cmddwmc",
                                {.partnerType = posting_.partnerType,
                                 .offersDisabled = kind_.disabledPartnersOffered,
                                 .choiceLooksUp = kind_.partnerChoiceLooksUp,
                                 .storedLooksUp = kind_.storedPartnerLooksUp,
                                 .pickerSkipsNextChange = kind_.partnerPickerSkipsNextChange,
                                 .enterNeedsShownList = kind_.partnerEnterNeedsShownList});
    txtdwmc = partner_->box;
    cmddwmc = partner_->button;
    VSFlexGrid2 = partner_->list;
    dtpdqrq = ui::makeDateBox(this);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    txtdjh = new QLineEdit(this);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setObjectName(QStringLiteral("txtdjh"));
    txtdjh->setAlignment(Qt::AlignCenter);
    txtdjh->setMaxLength(50);
    cbockmc = combo(this, "cbockmc");
    cboyhzh = combo(this, "cboyhzh");
    cbojbr = combo(this, "cbojbr");
    cboshck = combo(this, "cboshck");
    cbodjlx = combo(this, "cbodjlx");
    for (const KindChoice &c : kind_.choices)
        cbodjlx->addItem(c.text);
    txtbz = new QLineEdit(this);
    txtbz->setObjectName(QStringLiteral("txtbz"));
    txtbz->setMaxLength(149);
    // The remark a new document starts with is the box's own: a stored
    // document that cannot be read leaves it there.
    txtbz->setText(kind_.newRemark);
    txtzdr = new QLineEdit(this);
    txtzdr->setObjectName(QStringLiteral("txtzdr"));
    txtzdr->setMaxLength(25);
    for (QLineEdit *b : {txtdjh, txtbz, txtzdr})
        glmk::InputBehaviour::attach(b);

    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    txthjje = moneyBox(this, "txthjje", false);
    txtyhhje = moneyBox(this, "txtyhhje", true);
    txtsfje = moneyBox(this, "txtsfje", true);
    txtflfk = moneyBox(this, "txtflfk", true);
    txtzfk = moneyBox(this, "txtzfk", false, glmk::kExactDigits + 1);
    if (totalPaidIsTyped()) {
        // 总付款 can be typed over as text, with no key filter and no focus
        // or Enter handling of its own; a text that is no number counts as 0.
        // The save takes it only as the sum received (checkAmounts).
        txtzfk->setEnabled(true);
        glmk::InputBehaviour *totalPaidTyping = glmk::InputBehaviour::attach(txtzfk);
        totalPaidTyping->keepLookOnFocus();
        totalPaidTyping->setEnterMovesOn(false);
        glmk::FitAmounts(txtzfk, glmk::kExactDigits + 1); // a text box now, still as wide as its sums
    }
    txtqkje = moneyBox(this, "txtqkje", false, glmk::kExactDigits + 1);
    showAsKeyFigure(txthjje, true);
    showAsKeyFigure(txtqkje);
    showAsKeyFigure(txtfjfy);

    const QString noun = itemsAreArticles() ? QStringLiteral("物品") : QStringLiteral("商品");
    cmdxz = makeButton(this, "cmdxz", QStringLiteral("新增%1(&A)").arg(noun));
    cmdxg = makeButton(this, "cmdxg", QStringLiteral("修改%1(&E)").arg(noun));
    cmdsc = makeButton(this, "cmdsc", QStringLiteral("删除%1(&D)").arg(noun));
    cmdqz = makeButton(this, "cmdqz", QStringLiteral("清帐(&C)"));
    cmdbgsz = makeButton(this, "cmdbgsz", QStringLiteral("表格设置(&G)"));
    cmddy = makeButton(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdbc = makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));

    // Layout: title line, header frame, lines frame with the money strip, buttons.
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(lbltx);
    titleRow->addStretch();
    titleRow->addWidget(Label7);
    titleRow->addStretch();
    feeLabel_ = new QLabel(QStringLiteral("附加费用(现金)："), this);
    titleRow->addWidget(feeLabel_);
    titleRow->addWidget(txtfjfy);
    titleRow->addWidget(cmdfjfy);
    auto star = [this] { return makeRequiredMark(this); };
    cmddwmc->setFixedWidth(ui::twipsToPixels(255));
    cmdfjfy->setFixedWidth(ui::twipsToPixels(315));
    // The header fields, each a label with its editors, placed as the kind
    // arranges them. A field whose label the kind leaves empty, or that the
    // arrangement does not name, is not shown.
    const HeaderArrangement &arrangement = kind_.arrangement.rows.empty() ? goodsArrangement() : kind_.arrangement;
    auto labelOf = [this](HeaderField f) -> QString {
        switch (f) {
        case HeaderField::Partner:
            return kind_.partnerLabel;
        case HeaderField::Date:
            return kind_.dateLabel.isEmpty() ? QStringLiteral("业务日期：") : kind_.dateLabel;
        case HeaderField::Number:
            return QStringLiteral("单 据 号：");
        case HeaderField::Warehouse:
            return kind_.warehouseLabel;
        case HeaderField::Destination:
            return kind_.destinationLabel;
        case HeaderField::Account:
            return kind_.accountLabel;
        case HeaderField::Kind:
            return kind_.choices.empty() ? QString() : kind_.choiceLabel;
        case HeaderField::Employee:
            return QStringLiteral("经 办 人：");
        case HeaderField::Remark:
            return kind_.remarkLabel;
        case HeaderField::Maker:
            return QStringLiteral("制 单 人：");
        }
        return {};
    };
    std::vector<HeaderField> placed;
    auto place = [&](HeaderField f, QWidget *owner) {
        auto *label = new QLabel(labelOf(f), owner);
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        const std::vector<QWidget *> editors = headerEditors(f);
        for (size_t i = 0; i < editors.size(); ++i)
            row->addWidget(editors[i], i == 0 ? 1 : 0);
        std::vector<QWidget *> shown = editors;
        if (std::find(arrangement.required.begin(), arrangement.required.end(), f) != arrangement.required.end()) {
            shown.push_back(star());
            row->addWidget(shown.back());
        }
        if (label->text().isEmpty()) {
            label->hide();
            for (QWidget *w : shown)
                w->hide();
        }
        placed.push_back(f);
        return std::pair{label, row};
    };
    auto *headerFrame = new QGroupBox(this);
    headerFrame->setObjectName(QStringLiteral("Frame1"));
    // The customer or supplier list closes on a click on the window's
    // background or on the header frame, not on the lines frame.
    partner_->closeOnClickBeside({headerFrame});
    auto *header = new QGridLayout(headerFrame);
    for (size_t r = 0; r < arrangement.rows.size(); ++r) {
        int col = 0;
        for (const HeaderSlot &slot : arrangement.rows[r]) {
            auto [label, row] = place(slot.field, headerFrame);
            header->addWidget(label, int(r), col);
            header->addLayout(row, int(r), col + 1, 1, 2 * slot.span - 1);
            col += 2 * slot.span;
        }
    }

    auto *lines = new QGroupBox(kind_.linesCaption, this);
    lines->setObjectName(QStringLiteral("Frame2"));
    auto *money = new QGridLayout;
    // Kinds add boxes of their own to the money strip, found by this name.
    money->setObjectName(QStringLiteral("moneyGrid"));
    auto moneyPair = [&](const QString &label, QLineEdit *box, int row, int col) {
        auto *l = new QLabel(label, lines);
        money->addWidget(l, row, col * 2);
        money->addWidget(box, row, col * 2 + 1);
        if (label.isEmpty()) {
            l->hide();
            box->hide();
        }
    };
    moneyPair(kind_.totalLabel, txthjje, 0, 0);
    const bool fullMoney = posting_.money == posting::HeaderMoney::Full;
    moneyPair(fullMoney ? QStringLiteral("优惠后金额：") : QString(), txtyhhje, 0, 1);
    moneyPair(kind_.paidLabel, txtsfje, 0, 2);
    moneyPair(kind_.rebatePayment ? QStringLiteral("返利付款：") : QString(), txtflfk, 0, 3);
    moneyPair(kind_.rebatePayment ? QStringLiteral("总 付 款：") : QString(), txtzfk, 1, 0);
    // Without the rebate boxes the four amounts stand in one row, the debt
    // (or change) last.
    moneyPair(kind_.owedLabel, txtqkje, kind_.rebatePayment ? 1 : 0, kind_.rebatePayment ? 1 : 3);
    // A window that follows its size by the rules lays out as designed once
    // and then by them: the lines frame and its grid grow with the window,
    // the money strip keeps to the frame's foot, the buttons to the window's.
    const bool followsRules = kind_.resizeRules;
    auto *linesLayout = followsRules ? new QVBoxLayout : new QVBoxLayout(lines);
    linesLayout->addWidget(VSFlexGrid1, 1);
    auto *underGrid = new QHBoxLayout;
    underGrid->addLayout(money);
    for (HeaderField f : arrangement.underGrid) {
        auto [label, row] = place(f, lines);
        underGrid->addWidget(label);
        underGrid->addLayout(row);
    }
    linesLayout->addLayout(underGrid);
    if (followsRules) {
        auto *inLines = new ui::DesignPlaces(lines, linesLayout);
        inLines->follow(VSFlexGrid1, ui::DesignPlaces::Width | ui::DesignPlaces::Height);
        inLines->follow(underGrid, ui::DesignPlaces::Bottom);
    }
    for (HeaderField f : allHeaderFields())
        if (std::find(placed.begin(), placed.end(), f) == placed.end())
            for (QWidget *w : headerEditors(f))
                w->hide();

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdxz, cmdxg, cmdsc})
        buttons->addWidget(b);
    buttons->addSpacing(ui::twipsToPixels(1000));
    for (QPushButton *b : {cmdqz, cmdbgsz, cmddy})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdbc);
    buttons->addWidget(cmdtc);

    auto *all = followsRules ? new QVBoxLayout : new QVBoxLayout(this);
    all->addLayout(titleRow);
    all->addWidget(headerFrame);
    all->addWidget(lines, 1);
    all->addLayout(buttons);
    if (followsRules) {
        // The title line and the header keep their designed places and
        // sizes; save and exit keep to the right edge, the other buttons to
        // their designed left.
        places_ = new ui::DesignPlaces(this, all);
        places_->follow(titleRow, ui::DesignPlaces::Stays);
        places_->follow(headerFrame, ui::DesignPlaces::Stays);
        places_->follow(lines, ui::DesignPlaces::Width | ui::DesignPlaces::Height);
        for (QPushButton *b : {cmdxz, cmdxg, cmdsc, cmdqz, cmdbgsz, cmddy})
            places_->follow(b, ui::DesignPlaces::Bottom);
        for (QPushButton *b : {cmdbc, cmdtc})
            places_->follow(b, ui::DesignPlaces::Bottom | ui::DesignPlaces::Right);
    }
    resize(ui::twipsToPixels(kind_.clientWidth), ui::twipsToPixels(kind_.clientHeight));

    // A kind's own arrangement is tabbed through as it is laid out, the fee
    // button after the buttons.
    std::vector<QWidget *> order;
    if (kind_.arrangement.rows.empty()) {
        order = {txtdwmc, cmddwmc, dtpdqrq, txtdjh, cbodjlx, cbockmc, cboshck, cboyhzh, cbojbr, txtbz, txtzdr};
    } else {
        for (HeaderField f : placed)
            for (QWidget *w : headerEditors(f))
                order.push_back(w);
    }
    order.insert(order.end(), {txtyhhje, txtsfje, cmdxz, cmdxg, cmdsc, cmdqz, cmdbgsz, cmddy, cmdbc, cmdtc});
    if (!kind_.arrangement.rows.empty())
        order.push_back(cmdfjfy);
    else if (kind_.feesBeforeLines)
        order.insert(order.end(), {cmdfjfy, VSFlexGrid1, txtflfk});
    else
        order.insert(order.end(), {VSFlexGrid1, cmdfjfy, txtflfk}); // the rebate payment last
    if (totalPaidIsTyped())
        order.push_back(txtzfk); // beside the rebate payment
    ui::setTabChain(order);

    money_ = std::make_unique<MoneyBoxes>();
    if (kind_.moneyChain)
        money_->connect(txthjje, txtyhhje, txtsfje, kind_.rebatePayment ? txtflfk : nullptr,
                        kind_.rebatePayment ? txtzfk : nullptr, txtqkje, this, kind_.change);
    if (!kind_.fees) {
        feeLabel_->hide();
        txtfjfy->hide();
        cmdfjfy->hide();
    }
    if (!kind_.clearing)
        cmdqz->hide();
    if (!kind_.gridSettings)
        cmdbgsz->hide();
    if (!kind_.fixedPartnerCode.isEmpty()) {
        txtdwmc->setEnabled(false);
        cmddwmc->hide();
    }

    connect(cmdxz, &QPushButton::clicked, this, &EntryFrame::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &EntryFrame::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &EntryFrame::cmdsc_Click);
    connect(cmdfjfy, &QPushButton::clicked, this, &EntryFrame::cmdfjfy_Click);
    connect(cmdbc, &QPushButton::clicked, this, &EntryFrame::cmdbc_Click);
    connect(cmdqz, &QPushButton::clicked, this, &EntryFrame::cmdqz_Click);
    connect(cmdbgsz, &QPushButton::clicked, this, &EntryFrame::cmdbgsz_Click);
    connect(cmddy, &QPushButton::clicked, this, &EntryFrame::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &EntryFrame::cmdtc_Click);
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        if (cmdxg->isEnabled())
            cmdxg_Click();
    });
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
    connect(cbodjlx, &QComboBox::currentIndexChanged, this, &EntryFrame::showChosenKind);
    showChosenKind();
    const std::pair<QComboBox *, masterdata::MasterKind> combos[] = {{cbockmc, masterdata::MasterKind::Warehouse},
                                                                     {cboshck, masterdata::MasterKind::Warehouse},
                                                                     {cboyhzh, masterdata::MasterKind::Account},
                                                                     {cbojbr, masterdata::MasterKind::Employee}};
    for (const auto &[box, kind] : combos) {
        connect(box, &QComboBox::activated, this,
                [this, box = box, kind = kind] { masterdata::handleAddItem(box, kind, this); });
    }
}

const posting::DocumentKind &EntryFrame::postingKind() const
{
    const int i = cbodjlx->currentIndex();
    if (i >= 0 && i < int(kind_.choices.size()))
        return posting::kind(kind_.choices[size_t(i)].kind);
    return posting_;
}

void EntryFrame::showChosenKind()
{
    const int i = cbodjlx->currentIndex();
    if (i < 0 || i >= int(kind_.choices.size()))
        return;
    const KindChoice &c = kind_.choices[size_t(i)];
    setWindowTitle(c.title);
    Label7->setText(c.heading.isEmpty() ? c.title : c.heading);
    if (auto *frame = findChild<QGroupBox *>(QStringLiteral("Frame2")))
        frame->setTitle(c.linesCaption);
}

bool EntryFrame::itemsAreArticles() const
{
    return posting_.itemColumn == QLatin1String("wpid");
}

QString EntryFrame::txtdwmcTag() const
{
    return partner_->tag();
}

qint64 EntryFrame::comboTag(const QComboBox *box)
{
    return masterdata::comboId(box, box->currentIndex());
}

void EntryFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
    // Laid out as designed once loaded, the drop-downs filled.
    if (places_ && !places_->designTaken())
        places_->takeDesign();
}

void EntryFrame::Form_Load()
{
    const LoginState &login = loginState();
    if (!login.isWritable()) {
        // A closed year's copy is read-only: it shows and prints documents.
        cmdbc->setEnabled(false);
        cmdqz->setEnabled(false);
        cmdbgsz->setEnabled(false);
    }
    glmk::InitGrid(VSFlexGrid1, 1, kind_.gridCols);
    // The window keeps the size it is laid out at: lines wider than their
    // grid scroll sideways.
    glmk::ApplyGridSet(kind_.formName, VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    partner_->setupHeader();
    txtzdr->setText(login.SessionOperatorName);
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    masterdata::fillMasterCombo(cboyhzh, masterdata::MasterKind::Account);
    const int cash = cboyhzh->findText(QStringLiteral("现金"));
    if (cash >= 0 && cash < cboyhzh->count() - 1)
        cboyhzh->setCurrentIndex(cash);
    masterdata::fillMasterCombo(cbockmc, masterdata::MasterKind::Warehouse);
    if (!kind_.destinationLabel.isEmpty())
        masterdata::fillMasterCombo(cboshck, masterdata::MasterKind::Warehouse);
    if (kind_.markedDefaults)
        chooseMarkedDefaults();
    if (!kind_.fixedPartnerCode.isEmpty())
        showFixedPartner();

    if (kind_.storedModes.contains(Editbz))
        openStored();
    else if (Editbz == QLatin1String("Add"))
        startNew();
    kindLoaded();
}

void EntryFrame::startNew()
{
    const LoginState &login = loginState();
    proposeNumber();
    stored_ = {};
    txtfjfy->setText(fmt::amount(0));
    // The money boxes of a new document stay empty; where a rebate can pay,
    // its 0 runs the chain down to the debt.
    if (kind_.rebatePayment)
        txtflfk->setText(fmt::amount(0));
    if (!kind_.newRemark.isEmpty())
        txtbz->setText(kind_.newRemark);
    dtpdqrq->setDate(login.BusinessDate);
    documentId = 0;
}

void EntryFrame::proposeNumber()
{
    try {
        auto conn = glmk::OpenData();
        txtdjhTag =
            posting::drawNumber(*conn, posting_.sequenceTable, posting_.prefix, loginState().BusinessDate);
    } catch (const db::Error &) {
        txtdjhTag.clear();
    }
    txtdjh->setText(txtdjhTag);
}

void EntryFrame::chooseMarkedDefaults()
{
    const std::pair<QComboBox *, const char *> marked[] = {{cbojbr, "ygxxb"}, {cbockmc, "ckglb"}};
    for (const auto &[box, table] : marked) {
        auto r = glmk::ExecSql(QStringLiteral("SELECT id FROM %1 WHERE sfmr=1 ORDER BY id LIMIT 1")
                                   .arg(QLatin1String(table)));
        if (r.ok() && !r->eof())
            selectById(box, r->integer(QStringLiteral("id")));
    }
}

void EntryFrame::showFixedPartner()
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT id, dwmc FROM wldwb WHERE dwbh=? AND dwlx=? ORDER BY id LIMIT 1"),
                           {kind_.fixedPartnerCode, posting_.partnerType});
    if (!r.ok() || r->eof())
        return;
    partner_->show(r->text(QStringLiteral("dwmc")), r->integer(QStringLiteral("id")));
}

void EntryFrame::openStored()
{
    const posting::Session session = posting::Session::fromLogin();
    std::optional<posting::Snapshot> doc;
    posting::LockReason lock = posting::LockReason::None;
    bool readFailed = false;
    try {
        auto conn = glmk::OpenData();
        doc = posting::loadSnapshot(*conn, posting_.table, documentId);
        if (doc && doc->kind && opens(doc->kind->id)) {
            try {
                // A closed year's copy saves nothing, yet tells why the
                // document itself could not be changed.
                lock = posting::lockOf(*conn, *doc->kind, documentId, session, true, false);
            } catch (const db::Error &) {
                // The voucher look-up is the one the document's own rows do
                // not answer: failed, it counts as a voucher naming it.
                lock = posting::LockReason::Payment;
            }
        }
    } catch (const db::Error &) {
        readFailed = true;
    }
    const posting::Header *h = doc ? &doc->header : nullptr;
    // The records the header names must still exist, each where the kind has it.
    const bool named = h && (kind_.partnerLabel.isEmpty() || recordExists(QStringLiteral("wldwb"), h->dwid)) &&
                       recordExists(QStringLiteral("ygxxb"), h->jbrid) &&
                       (kind_.warehouseLabel.isEmpty() || recordExists(QStringLiteral("ckglb"), h->ckid)) &&
                       (kind_.destinationLabel.isEmpty() || recordExists(QStringLiteral("ckglb"), h->shckid)) &&
                       (kind_.accountLabel.isEmpty() || recordExists(QStringLiteral("yhzhb"), h->yhzhid));
    if (readFailed || !doc || !doc->kind || !opens(doc->kind->id) || !named) {
        // A document that cannot be shown whole cannot be saved either. A
        // read that failed is told as one that found nothing.
        cmdbc->setEnabled(false);
        cmdqz->setEnabled(false);
        ui::info(this, QStringLiteral("该单据已被网络其他用户删除！"));
        return;
    }
    if (lock != posting::LockReason::None && lock != posting::LockReason::ClosedPeriod) {
        lbltx->setText(posting::lockText(*doc->kind, lock, true));
        cmdbc->setEnabled(false);
        // A document made by another one is cleared through its maker, even
        // when a rebate lock is the one shown.
        if (doc->kind->hasSysColumn && h->sys != 0)
            cmdqz->setEnabled(false);
    }
    // Another kind's document, shown for a look-up, is only looked at: a save
    // or clearing here would post it as this window's kind.
    if (showsForLookUps(kind_.formName, doc->kind->id) && doc->kind->id != posting_.id) {
        cmdbc->setEnabled(false);
        cmdqz->setEnabled(false);
    }
    for (size_t i = 0; i < kind_.choices.size(); ++i)
        if (kind_.choices[i].kind == doc->kind->id)
            cbodjlx->setCurrentIndex(int(i));
    showHeader(*h);
    stored_.lines = doc->lines;
    if (doc->kind->money != posting::HeaderMoney::None)
        stored_.total = h->hjje;
    // Each line keeps the amount its document stored: rounded at the decimals
    // the document kept, shown at those set now; a line command works them
    // out anew at these.
    const int storedAt = stored_.decimals = h->jexs.value_or(fmt::amountDecimals());

    const bool articles = itemsAreArticles();
    const QString itemKey = posting_.itemColumn;
    const QStringList itemKeys = articles ? QStringList{QStringLiteral("wpbh"), QStringLiteral("wpmc")}
                                          : QStringList{QStringLiteral("spbh"), QStringLiteral("spmc"),
                                                        QStringLiteral("ggxh"), QStringLiteral("spdw")};
    auto goods = glmk::ExecSql(QStringLiteral("SELECT id, %4 FROM %3 WHERE id IN (SELECT %5 FROM %1 WHERE %2=?)")
                                   .arg(doc->kind->lineTable, doc->kind->linkColumn,
                                        articles ? QStringLiteral("hswpb") : QStringLiteral("spxxb"),
                                        itemKeys.join(QStringLiteral(", ")), itemKey),
                               {documentId});
    ui::FlexGrid *g = VSFlexGrid1;
    g->setRows(1);
    for (const posting::Line &line : doc->lines) {
        const int row = g->rows();
        g->setRows(row + 1);
        g->setText(row, itemKey, QString::number(line.spid));
        glmk::ShowCellQuantity(g, row, QStringLiteral("sl"), line.sl);
        if (posting_.linePrices) {
            glmk::ShowCellAmount(g, row, QStringLiteral("dj"), line.dj);
            glmk::ShowCellAmount(g, row, QStringLiteral("je"), fmt::lineAmount(line.sl, line.dj, storedAt));
        }
        g->setText(row, QStringLiteral("bz"), line.bz);
        if (goods.ok()) {
            goods->moveFirst();
            if (goods->find(QStringLiteral("id"), line.spid)) {
                for (const QString &key : itemKeys)
                    g->setText(row, key, goods->text(key));
            }
        }
    }
    glmk::NumberGridRows(g);
    if (g->rows() > 1)
        g->select(1, 0);
}

bool EntryFrame::showHeader(const posting::Header &h)
{
    glmk::SetStoredText(txtdjh, h.djh);
    txtdjhTag = h.autodjh;
    partner_->showStored(h.dwid);
    dtpdqrq->setDate(h.ywrq);
    // A document without a maker keeps the operator's name the window opened with.
    if (!h.zdr.isNull())
        glmk::SetStoredText(txtzdr, h.zdr);
    glmk::ShowAmount(txthjje, h.hjje);
    glmk::ShowAmount(txtfjfy, h.fjfy);
    glmk::ShowAmount(txtflfk, h.flfk);
    // A document stored without a remark keeps the one a new document starts
    // with. The stored texts longer than their boxes take show whole, never cut.
    glmk::SetStoredText(txtbz, h.bzNull ? kind_.newRemark : h.bz);
    selectById(cbockmc, h.ckid);
    if (!kind_.destinationLabel.isEmpty())
        selectById(cboshck, h.shckid);
    selectById(cbojbr, h.jbrid);
    selectById(cboyhzh, h.yhzhid);
    glmk::ShowAmount(txtyhhje, h.yhhje);
    glmk::ShowAmount(txtsfje, h.sfje);
    if (!copyStoredFees(txtdjhTag)) {
        cmdbc->setEnabled(false);
        ui::warn(this, QStringLiteral("无法读取本单的附加费用，单据不能保存。"));
        return false;
    }
    return true;
}

void EntryFrame::recomputeTotal()
{
    showLineTotal(VSFlexGrid1, txthjje, stored_, draft().lines);
}

bool EntryFrame::opens(posting::KindId id) const
{
    if (id == posting_.id || showsForLookUps(kind_.formName, id))
        return true;
    for (const KindChoice &c : kind_.choices)
        if (c.kind == id)
            return true;
    return false;
}

void EntryFrame::cmddwmc_Click()
{
    partner_->pick();
}

void EntryFrame::cmdxz_Click()
{
    addLines(this, VSFlexGrid1, kind_.lineEditor,
             kind_.editorCaption.isEmpty() ? kind_.linesCaption : kind_.editorCaption);
    recomputeTotal();
    lineCommandDone();
}

void EntryFrame::cmdxg_Click()
{
    if (modifyLine(this, VSFlexGrid1, kind_.lineEditor,
                   kind_.editorCaption.isEmpty() ? kind_.linesCaption : kind_.editorCaption)) {
        recomputeTotal();
        lineCommandDone();
    }
}

void EntryFrame::cmdsc_Click()
{
    const bool current = VSFlexGrid1->rows() > 1 && VSFlexGrid1->row() >= 1;
    if (deleteLine(this, VSFlexGrid1))
        recomputeTotal();
    if (current)
        lineCommandDone();
}

void EntryFrame::cmdfjfy_Click()
{
    if (editFees(this, txtdjhTag))
        glmk::ShowAmount(txtfjfy, -loginState().ExtraFeeTotal);
}

bool EntryFrame::checkEntries()
{
    const bool partner = !kind_.partnerLabel.isEmpty();
    if (partner && !kind_.partnerAfterLines && !checkPartner())
        return false;
    if (VSFlexGrid1->rows() <= 1) {
        ui::info(this, kind_.noLines);
        return false;
    }
    if (partner && kind_.partnerAfterLines && !checkPartner())
        return false;
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空!"));
        txtdjh->setText(txtdjhTag);
        return false;
    }
    if (cbojbr->currentText().trimmed().isEmpty() || comboTag(cbojbr) == 0) {
        ui::info(this, QStringLiteral("经办人不能为空！"));
        cbojbr->setFocus();
        return false;
    }
    if (kind_.feeCheck && !MoneyBoxes::holdsNumber(txtfjfy)) {
        ui::info(this, QStringLiteral("请正确填写附加费用！"));
        return false;
    }
    const bool warehouse = !kind_.warehouseLabel.isEmpty();
    const bool destination = !kind_.destinationLabel.isEmpty();
    const bool account = !kind_.accountLabel.isEmpty();
    const bool beside = kind_.moneyChecksBesideFees;
    if (account && beside && !checkAmounts())
        return false;
    if (warehouse && (cbockmc->currentText().trimmed().isEmpty() || comboTag(cbockmc) == 0)) {
        ui::info(this, kind_.noWarehouse);
        return false;
    }
    if (destination && (cboshck->currentText().trimmed().isEmpty() || comboTag(cboshck) == 0)) {
        ui::info(this, kind_.noDestination);
        return false;
    }
    if (account && !beside && (!checkAmounts() || !checkAccountChosen()))
        return false;
    if (!recordExists(QStringLiteral("ygxxb"), comboTag(cbojbr))) {
        ui::info(this, QStringLiteral("该经办人已经删除！"));
        return false;
    }
    if (warehouse && !recordExists(QStringLiteral("ckglb"), comboTag(cbockmc))) {
        ui::info(this, kind_.goneWarehouse);
        return false;
    }
    if (destination && !recordExists(QStringLiteral("ckglb"), comboTag(cboshck))) {
        ui::info(this, kind_.goneDestination);
        return false;
    }
    if (account && beside && !checkAccountChosen())
        return false;
    if (account && !recordExists(QStringLiteral("yhzhb"), comboTag(cboyhzh))) {
        ui::info(this, QStringLiteral("该银行账户已经删除！"));
        return false;
    }
    const bool articles = itemsAreArticles();
    auto goods = glmk::ExecSql(articles ? QStringLiteral("SELECT id FROM hswpb") : QStringLiteral("SELECT id FROM spxxb"));
    if (!goods.ok() || goods->eof()) {
        ui::info(this, !kind_.noItems.isEmpty() ? kind_.noItems
                       : articles          ? QStringLiteral("无该物品信息！")
                                           : QStringLiteral("无商品信息！"));
        return false;
    }
    QSet<qint64> ids;
    for (goods->moveFirst(); !goods->eof(); goods->moveNext())
        ids.insert(goods->integer(QStringLiteral("id")));
    for (int row = 1; row < VSFlexGrid1->rows(); ++row) {
        bool ok = false;
        const qint64 spid = VSFlexGrid1->text(row, posting_.itemColumn).trimmed().toLongLong(&ok);
        if (!ok || !ids.contains(spid)) {
            ui::info(this, articles ? QStringLiteral("物品信息有误，请检查！") : QStringLiteral("商品信息有误，请检查！"));
            return false;
        }
    }
    return kindChecks();
}

// A box that reads as no number would be stored as 0 or not at all.
bool EntryFrame::checkAmounts()
{
    if (!MoneyBoxes::holdsNumber(txtyhhje) || !MoneyBoxes::holdsNumber(txtsfje) ||
        (kind_.rebatePayment && !MoneyBoxes::holdsNumber(txtflfk))) {
        ui::info(this, QStringLiteral("请正确填写金额"));
        return false;
    }
    // The save stores what was received now and from the rebate balance, and
    // the debt they leave; a 总付款 typed otherwise would have 欠款金额 show
    // a debt the document does not store.
    if (totalPaidIsTyped() && !money_->totalPaidIsTheSumReceived()) {
        ui::info(this, QStringLiteral("总付款应等于实付销售款加返利付款，请重新输入！"));
        txtzfk->setFocus();
        return false;
    }
    return amountChecks();
}

bool EntryFrame::checkAccountChosen()
{
    if (cboyhzh->currentText().trimmed().isEmpty() || comboTag(cboyhzh) == 0) {
        ui::info(this, kind_.noAccount);
        cboyhzh->setFocus();
        return false;
    }
    return true;
}

bool EntryFrame::checkPartner()
{
    return partner_->check(this, kind_.noPartner, kind_.wrongPartner);
}

posting::Draft EntryFrame::draft() const
{
    posting::Draft d;
    d.djh = txtdjh->text().trimmed();
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.dwid = partner_->tag().toLongLong();
    d.ckid = kind_.warehouseLabel.isEmpty() ? 0 : comboTag(cbockmc);
    d.shckid = kind_.destinationLabel.isEmpty() ? 0 : comboTag(cboshck);
    d.jbrid = comboTag(cbojbr);
    d.yhzhid = comboTag(cboyhzh);
    d.zdr = txtzdr->text();
    d.bz = txtbz->text().trimmed();
    d.yhhje = MoneyBoxes::value(txtyhhje);
    d.sfje = MoneyBoxes::value(txtsfje);
    d.flfk = kind_.rebatePayment ? MoneyBoxes::value(txtflfk) : 0;
    for (int row = 1; row < VSFlexGrid1->rows(); ++row) {
        posting::DraftLine line;
        line.spid = VSFlexGrid1->text(row, posting_.itemColumn).trimmed().toLongLong();
        line.sl = glmk::CellFigure(VSFlexGrid1, row, QStringLiteral("sl"));
        line.dj = posting_.linePrices ? glmk::CellFigure(VSFlexGrid1, row, QStringLiteral("dj")) : 0;
        line.bz = VSFlexGrid1->text(row, QStringLiteral("bz"));
        d.lines.push_back(line);
    }
    return d;
}

void EntryFrame::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    if (!cmdbc->isEnabled() || !checkEntries())
        return;
    posting::Draft d = draft();
    kindDraft(d);
    if (!linesHeldWhole(this, d.lines))
        return;
    const fmt::Sum paid = fmt::amountSum().add(d.sfje).add(d.flfk);
    const fmt::Sum owed = fmt::amountSum().add(d.yhhje).add(-d.sfje).add(-d.flfk);
    for (const bool whole : {fmt::amountHeldWhole(d.yhhje), fmt::amountHeldWhole(d.sfje), fmt::amountHeldWhole(d.flfk),
                             paid.heldWhole(), owed.heldWhole()})
        if (!whole) {
            ui::info(this, posting::totalRefusal());
            return;
        }
    if (!readFeeLines(this, txtdjhTag, d))
        return;
    const bool adding = Editbz == QLatin1String("Add");
    const posting::Result result =
        posting::onDataFile([&](db::Connection &conn) { return store(conn, d, adding ? 0 : documentId); });
    if (!result.ok()) {
        // Nothing was stored: a new document keeps no id the database could
        // hand out again.
        if (adding)
            documentId = 0;
        ui::info(this, result.message);
        return;
    }
    documentId = result.id;
    ui::info(this, QStringLiteral("保存成功!"));
    saved();
}

posting::Result EntryFrame::store(db::Connection &conn, const posting::Draft &d, qint64 existingId)
{
    return posting::save(conn, postingKind(), d, existingId, posting::Session::fromLogin());
}

void EntryFrame::saved()
{
    cmdbc->setEnabled(false);
    refreshList();
    close();
}

void EntryFrame::refreshList()
{
    for (const QString &name : {kind_.listName, kind_.alsoListName})
        if (auto *list = qobject_cast<DocumentListFrame *>(shell::WindowRegistry::instance().find(name)))
            list->refill();
}

void EntryFrame::cmdqz_Click()
{
    if (documentId == 0 || !loginState().isWritable())
        return;
    const posting::Session session = posting::Session::fromLogin();
    const posting::Clearing c = posting::onDataFile(
        [&](db::Connection &conn) { return posting::clearingAmount(conn, posting_, documentId, session); });
    // A document gone meanwhile is cleared of nothing, and nothing is said.
    if (!c.ok()) {
        if (c.lock != posting::LockReason::Missing)
            ui::info(this, c.message);
        return;
    }
    const QString question = QStringLiteral("确实要清算本单的欠款") + QString::number(c.amount, 'g', 15) +
                             QStringLiteral("元吗");
    if (ui::msgBox(this, question, ui::Buttons::OkCancel, ui::Icon::Question, QString::fromUtf8(ui::kConfirmTitle)) !=
        ui::Answer::Ok)
        return;
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        return posting::clear(conn, posting_, documentId, c.amount, comboTag(cbojbr), txtzdr->text(), session);
    });
    if (!result.ok()) {
        if (result.lock != posting::LockReason::Missing)
            ui::info(this, result.message);
        return;
    }
    ui::info(this, QStringLiteral("清帐成功！"));
    cmdqz->setEnabled(false);
    cmdbc->setEnabled(false);
}

void EntryFrame::cmdbgsz_Click()
{
    relayoutKeepingLines(this, kind_.formName, VSFlexGrid1, kind_.parkedKeys);
}

void EntryFrame::cmddy_Click()
{
    glmk::PrintGrid(this, kind_.formName, VSFlexGrid1, QStringLiteral("Vsflexgrid1"), partner_->chosenId());
}

void EntryFrame::cmdtc_Click()
{
    close();
}

void EntryFrame::reject()
{
    close();
}

void EntryFrame::closeEvent(QCloseEvent *event)
{
    closeEntry(this, event, kind_.askBeforeClosingUnsaved && cmdbc->isEnabled() && Editbz == QLatin1String("Add"));
}

EntryKind returnEntry(posting::KindId kind, const QString &formName, const QString &title, const QString &listName)
{
    EntryKind e{.posting = kind, .formName = formName, .title = title};
    e.dateLabel = QStringLiteral("退货日期：");
    e.warehouseLabel = QStringLiteral("退货仓库：");
    e.accountLabel = QStringLiteral("付款账户：");
    e.linesCaption = QStringLiteral("退货明细");
    e.totalLabel = QStringLiteral("退货合计：");
    e.paidLabel = QStringLiteral("实付退货款：");
    e.listName = listName;
    e.noLines = QStringLiteral("无退货明细，无法保存!");
    e.noWarehouse = QStringLiteral("请选择退货仓库");
    e.resizeRules = true;
    return e;
}

} // namespace frames
