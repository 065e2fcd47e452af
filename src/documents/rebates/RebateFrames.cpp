#include "documents/rebates/RebateFrames.h"
#include "documents/core/DataFile.h"

#include "documents/frames/Controls.h"
#include "documents/frames/Boxes.h"
#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/FeeSheet.h"
#include "documents/frames/EntryDialog.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/PartnerField.h"
#include "masterdata/MasterCombo.h"
#include "pickers/frmxz_sp.h"
#include "pickers/PartnerPicker.h"
#include "platform/core/SystemDate.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TabOrder.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "platform/ui/DesignPlaces.h"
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
#include <QVBoxLayout>
#include <memory>

namespace rebates
{

namespace
{
using frames::makeBox;
using frames::makeDatePicker;

bool selectById(QComboBox *combo, qint64 id)
{
    for (int i = 0; i < combo->count() - 1; ++i)
        if (masterdata::comboId(combo, i) == id) {
            combo->setCurrentIndex(i);
            return true;
        }
    return false;
}

// The lines a grid line's quantity was worked out from go with the line, in
// its goods id cell, whatever sorting moves it: the quantity cell keeps the
// figure it shows.
posting::Coverage coverageAt(const ui::FlexGrid *g, int row)
{
    return g->cellData(row, g->colIndex(QStringLiteral("spid"))).value<posting::Coverage>();
}

void setCoverageAt(ui::FlexGrid *g, int row, const posting::Coverage &lines)
{
    g->setCellData(row, g->colIndex(QStringLiteral("spid")), QVariant::fromValue(lines));
}

// A line's period shows in the system's short date form; each of its cells
// keeps the date itself, which the save and the line editor read, never the
// text.
void showPeriodAt(ui::FlexGrid *g, int row, const QDate &from, const QDate &to)
{
    for (const auto &[key, date] : {std::pair{QStringLiteral("qsrq"), from}, std::pair{QStringLiteral("jzrq"), to}}) {
        g->setText(row, key, jxc::systemdate::shortText(date));
        if (const int col = g->colIndex(key); col >= 0)
            g->setCellData(row, col, date);
    }
}

QDate periodDateAt(const ui::FlexGrid *g, int row, const QString &key)
{
    const int col = g->colIndex(key);
    return col < 0 ? QDate() : g->cellData(row, col).toDate();
}

} // namespace

// ---------------------------------------------------------------- entry

RebateEntryFrame::RebateEntryFrame(RebateWindow window, QWidget *parent)
    : EntryDialog(parent), window_(std::move(window)), kind_(posting::rebateKind(window_.side))
{
    setObjectName(window_.formName);
    setWindowTitle(kind_.caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true); // sizable, as the document windows
    using frames::makeButton;
    Label7 = frames::makeTitle(this, kind_.caption);
    lbltx = new QLabel(this);
    lbltx->setObjectName(QStringLiteral("lbltx"));
    partner_ = new frames::PartnerField(this, "cmddwmc", {.partnerType = kind_.partnerType});
    txtdwmc = partner_->box;
    cmddwmc = partner_->button;
    VSFlexGrid2 = partner_->list;
    dtpdqrq = makeDatePicker(this, "dtpdqrq");
    txtdjh = makeBox(this, "txtdjh", 50);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    txtbz = makeBox(this, "txtbz", 149);
    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    txthjje = makeBox(this, "txthjje", 50, true);
    txtflje = makeBox(this, "txtflje", 50);
    txtfjfy = makeBox(this, "txtfjfy", 50, true);
    for (QLineEdit *b : {txthjje, txtflje, txtfjfy})
        b->setAlignment(Qt::AlignRight);
    for (QLineEdit *b : {txthjje, txtfjfy})
        glmk::FitAmounts(b);
    // The fees stand out as on the other documents: in the highlight colour.
    txtfjfy->setStyleSheet(QStringLiteral("QLineEdit { color: palette(highlight); }"));
    txtzdr = makeBox(this, "txtzdr", 25);
    frames::fitMaker(txtzdr);
    cbojbr = new QComboBox(this);
    cbojbr->setObjectName(QStringLiteral("cbojbr"));
    cmdfjfy = makeButton(this, "cmdfjfy", QStringLiteral(">>"));
    cmdxz = makeButton(this, "cmdxz", QStringLiteral("新增商品(&A)"));
    cmdxg = makeButton(this, "cmdxg", QStringLiteral("修改商品(&E)"));
    cmdsc = makeButton(this, "cmdsc", QStringLiteral("删除商品(&D)"));
    cmddy = makeButton(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdbc = makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    for (QLineEdit *b : {txtdjh, txtbz, txtzdr})
        glmk::InputBehaviour::attach(b);
    glmk::InputBehaviour::attachAmount(txtflje);

    auto *title = new QHBoxLayout;
    title->addWidget(lbltx);
    title->addStretch();
    title->addWidget(Label7);
    title->addStretch();
    title->addWidget(new QLabel(QStringLiteral("附加费用(现金)："), this));
    title->addWidget(txtfjfy);
    title->addWidget(cmdfjfy);
    // The header stands on the window itself: a click there, or on the
    // window's background, closes the partner list; the lines frame leaves it.
    partner_->closeOnClickBeside({});
    auto *header = new QGridLayout;
    header->addWidget(new QLabel(window_.partnerLabel, this), 0, 0);
    auto *partnerRow = new QHBoxLayout;
    partnerRow->addLayout(partner_->row(), 1);
    partnerRow->addWidget(frames::makeRequiredMark(this));
    header->addLayout(partnerRow, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("返利日期："), this), 0, 2);
    header->addWidget(dtpdqrq, 0, 3);
    header->addWidget(new QLabel(QStringLiteral("单 据 号："), this), 0, 4);
    header->addWidget(txtdjh, 0, 5);
    header->addWidget(new QLabel(QStringLiteral("备  注："), this), 1, 0);
    header->addWidget(txtbz, 1, 1, 1, 5);
    auto *lines = new QGroupBox(QStringLiteral("返利明细"), this);
    lines->setObjectName(QStringLiteral("Frame2"));
    auto *strip = new QHBoxLayout;
    const std::pair<const char *, QWidget *> pairs[] = {
        {"应返利合计：", txthjje}, {"实际返利：", txtflje}, {"经 办 人：", cbojbr}, {"制 单 人：", txtzdr}};
    for (const auto &[label, w] : pairs) {
        strip->addWidget(new QLabel(QString::fromUtf8(label), lines));
        strip->addWidget(w);
        // The employee and the maker must be filled.
        if (w == cbojbr || w == txtzdr)
            strip->addWidget(frames::makeRequiredMark(lines));
    }
    // Laid out as designed once, then by the document windows' rules: the
    // lines frame and grid grow with the window, the strip keeps to the
    // frame's foot, the buttons to the window's, print, save and exit to its
    // right edge; title and header keep their places and sizes.
    auto *linesLayout = new QVBoxLayout;
    linesLayout->addWidget(VSFlexGrid1, 1);
    linesLayout->addLayout(strip);
    auto *inLines = new ui::DesignPlaces(lines, linesLayout);
    inLines->follow(VSFlexGrid1, ui::DesignPlaces::Width | ui::DesignPlaces::Height);
    inLines->follow(strip, ui::DesignPlaces::Bottom);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdxz, cmdxg, cmdsc})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {cmddy, cmdbc, cmdtc})
        buttons->addWidget(b);
    auto *all = new QVBoxLayout;
    all->addLayout(title);
    all->addLayout(header);
    all->addWidget(lines, 1);
    all->addLayout(buttons);
    auto *places = new ui::DesignPlaces(this, all);
    places->follow(title, ui::DesignPlaces::Stays);
    places->follow(header, ui::DesignPlaces::Stays);
    places->follow(lines, ui::DesignPlaces::Width | ui::DesignPlaces::Height);
    for (QPushButton *b : {cmdxz, cmdxg, cmdsc})
        places->follow(b, ui::DesignPlaces::Bottom);
    for (QPushButton *b : {cmddy, cmdbc, cmdtc})
        places->follow(b, ui::DesignPlaces::Bottom | ui::DesignPlaces::Right);
    resize(ui::twipsToPixels(11000), ui::twipsToPixels(6800));
    // The sales side reaches the lines before the fee button.
    const bool purchase = window_.side == posting::RebateSide::Purchase;
    ui::setTabChain({txtdwmc, cmddwmc, dtpdqrq, txtdjh, txtbz, txtflje, cbojbr, txtzdr, cmdxz, cmdxg, cmdsc, cmddy,
                     cmdbc, cmdtc, purchase ? static_cast<QWidget *>(cmdfjfy) : VSFlexGrid1,
                     purchase ? static_cast<QWidget *>(VSFlexGrid1) : cmdfjfy});

    connect(cmdxz, &QPushButton::clicked, this, &RebateEntryFrame::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &RebateEntryFrame::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &RebateEntryFrame::cmdsc_Click);
    connect(cmdfjfy, &QPushButton::clicked, this, &RebateEntryFrame::cmdfjfy_Click);
    connect(cmdbc, &QPushButton::clicked, this, &RebateEntryFrame::cmdbc_Click);
    connect(cmddy, &QPushButton::clicked, this, &RebateEntryFrame::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &RebateEntryFrame::cmdtc_Click);
    connect(txtflje, &QLineEdit::textEdited, this, [this] { grantTyped_ = true; });
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        if (cmdxg->isEnabled())
            cmdxg_Click();
    });
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
    connect(cbojbr, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this); });
}

QString RebateEntryFrame::txtdwmcTag() const
{
    return partner_->tag();
}

void RebateEntryFrame::zcx_vs2wgfz(const QString &sql, const QVariantList &params)
{
    partner_->fill(sql, params);
}

void RebateEntryFrame::Form_Load()
{
    const LoginState &login = loginState();
    if (!login.isWritable())
        cmdbc->setEnabled(false);
    glmk::InitGrid(VSFlexGrid1, 1, 12);
    glmk::ApplyGridSet(window_.formName, VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    ui::widenForColumns(this, VSFlexGrid1->view());
    partner_->setupHeader();
    txtzdr->setText(login.SessionOperatorName);
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    cbojbr->setCurrentIndex(-1);
    grantTyped_ = false;
    stored_.reset();
    storedCovers_.clear();
    if (Editbz == QLatin1String("Edit")) {
        openStored();
    } else {
        flbid = 0;
        try {
            auto conn = glmk::OpenData();
            txtdjhTag = posting::drawNumber(*conn, QStringLiteral("flb"), kind_.prefix, login.BusinessDate);
        } catch (const db::Error &) {
            txtdjhTag.clear();
        }
        txtdjh->setText(txtdjhTag);
        // The totals stay empty until the first line.
        dtpdqrq->setDate(login.BusinessDate);
        txtfjfy->setText(fmt::amount(0));
    }
    partner_->hide();
    txtdwmc->setFocus();
}

void RebateEntryFrame::openStored()
{
    std::optional<posting::RebateSnapshot> doc;
    std::vector<posting::Coverage> covered;
    try {
        auto conn = glmk::OpenData();
        doc = posting::loadRebate(*conn, flbid);
        if (doc && doc->kind == &kind_)
            covered = posting::storedCoverage(*conn, *doc);
    } catch (const db::Error &) {
        doc.reset();
    }
    // The partner and the employee the document names must still exist: a
    // document without them is read as one gone.
    if (doc && (!frames::recordExists(QStringLiteral("wldwb"), doc->dwid) ||
                !frames::recordExists(QStringLiteral("ygxxb"), doc->jbrid)))
        doc.reset();
    if (!doc || doc->kind != &kind_) {
        // A document that cannot be shown whole cannot be saved either.
        cmdbc->setEnabled(false);
        ui::info(this, QStringLiteral("该单据已被网络其他用户删除！"));
        return;
    }
    glmk::SetStoredText(txtdjh, doc->djh);
    txtdjhTag = doc->autodjh;
    partner_->showStored(doc->dwid);
    dtpdqrq->setDate(doc->ywrq);
    glmk::SetStoredText(txtbz, doc->bz);
    glmk::SetStoredText(txtzdr, doc->zdr);
    selectById(cbojbr, doc->jbrid);
    txtfjfy->setText(fmt::amount(doc->fjfy));
    // Each line keeps the amount the rebate stored, rounded at the decimals
    // it kept, shown at those set now.
    const int storedAt = doc->jexs.value_or(posting::Session::fromLogin().amountDecimals);
    ui::FlexGrid *g = VSFlexGrid1;
    g->setRows(1);
    for (size_t i = 0; i < doc->lines.size(); ++i) {
        const posting::RebateLine &l = doc->lines[i];
        const int row = g->rows();
        g->setRows(row + 1);
        setCoverageAt(g, row, covered[i]);
        g->setText(row, QStringLiteral("spid"), QString::number(l.spid));
        auto goods = glmk::ExecSql(QStringLiteral("SELECT spbh, spmc, ggxh, spdw FROM spxxb WHERE id=?"), {l.spid});
        if (goods.ok() && !goods->eof())
            for (const char *key : {"spbh", "spmc", "ggxh", "spdw"})
                g->setText(row, QLatin1String(key), goods->text(QLatin1String(key)));
        glmk::ShowCellQuantity(g, row, QStringLiteral("flsl"), l.flsl);
        glmk::ShowCellAmount(g, row, QStringLiteral("fldj"), l.fldj);
        glmk::ShowCellAmount(g, row, QStringLiteral("je"), fmt::lineAmount(l.flsl, l.fldj, storedAt));
        showPeriodAt(g, row, l.from, l.to);
        g->setText(row, QStringLiteral("bz"), l.bz);
    }
    glmk::NumberGridRows(g);
    if (g->rows() > 1)
        g->select(1, 0);
    glmk::ShowAmount(txthjje, doc->hjje);
    glmk::ShowAmount(txtflje, doc->flje);
    // Granted apart from the due also where the two differ only in digits
    // finer than the decimals set now.
    grantTyped_ = doc->hjje != doc->flje;
    stored_ = std::move(doc);
    storedCovers_ = std::move(covered);
    if (!frames::copyStoredFees(txtdjhTag)) {
        cmdbc->setEnabled(false);
        ui::warn(this, QStringLiteral("无法读取本单的附加费用，单据不能保存。"));
    }
}

void RebateEntryFrame::recomputeTotal()
{
    if (VSFlexGrid1->colIndex(QStringLiteral("je")) < 0)
        return;
    // A new total replaces whatever granted rebate was typed before. Lines
    // still as stored total to the due stored with them, which their save
    // keeps: their cells show each amount at the decimals set now.
    const double total = stored_ && posting::keepsStoredLines(*stored_, storedCovers_, gridLines())
                             ? stored_->hjje
                             : glmk::SumCellFigures(VSFlexGrid1, QStringLiteral("je"));
    glmk::ShowAmount(txthjje, total);
    glmk::ShowAmount(txtflje, total);
    grantTyped_ = false;
}

void RebateEntryFrame::refillQuantities()
{
    ui::FlexGrid *g = VSFlexGrid1;
    try {
        auto conn = glmk::OpenData();
        const std::vector<posting::Coverage> covered =
            posting::draftCoverage(*conn, kind_, partner_->tag().toLongLong(), gridLines(),
                                   Editbz == QLatin1String("Edit") ? flbid : 0);
        for (int row = 1; row < g->rows(); ++row) {
            const posting::Coverage &lines = covered[size_t(row - 1)];
            const double flsl = posting::quantityOf(lines);
            glmk::ShowCellQuantity(g, row, QStringLiteral("flsl"), flsl);
            glmk::ShowCellAmount(g, row, QStringLiteral("je"),
                                 fmt::lineAmount(flsl, glmk::CellFigure(g, row, QStringLiteral("fldj")),
                                                 fmt::amountDecimals()));
            setCoverageAt(g, row, lines);
        }
    } catch (const db::Error &) {
        // The lines keep what they showed; the next save finds them changed again.
    }
    recomputeTotal();
}

void RebateEntryFrame::cmddwmc_Click()
{
    partner_->pick();
}

frames::LineEditorMaker RebateEntryFrame::lineEditor()
{
    return [this](ui::FlexGrid *, QWidget *) { return new RebateLineEditor(this, window_.editorName); };
}

bool RebateEntryFrame::partnerChosen()
{
    // The rebatable quantity is the partner's: lines come after the partner.
    if (partner_->chosenId())
        return true;
    ui::info(this, QStringLiteral("请选择%1！").arg(kind_.partnerWord));
    return false;
}

void RebateEntryFrame::cmdxz_Click()
{
    if (!partnerChosen())
        return;
    frames::addLines(this, VSFlexGrid1, lineEditor(), QStringLiteral("返利明细"));
    recomputeTotal();
}

void RebateEntryFrame::cmdxg_Click()
{
    if (VSFlexGrid1->rows() <= 1 || VSFlexGrid1->row() < 1 || !partnerChosen())
        return;
    frames::modifyLine(this, VSFlexGrid1, lineEditor(), QStringLiteral("返利明细"));
    recomputeTotal();
}

void RebateEntryFrame::cmdsc_Click()
{
    if (!frames::deleteLine(this, VSFlexGrid1))
        return;
    // The sales side numbers the remaining lines again at once; on the
    // purchase side they keep their numbers until the next add or sort.
    if (window_.side == posting::RebateSide::Sales)
        glmk::NumberGridRows(VSFlexGrid1);
    recomputeTotal();
}

void RebateEntryFrame::cmdfjfy_Click()
{
    if (frames::editFees(this, txtdjhTag))
        txtfjfy->setText(fmt::amount(-loginState().ExtraFeeTotal));
}

bool RebateEntryFrame::checkEntries()
{
    if (!partner_->check(this, QStringLiteral("请选择%1！").arg(kind_.partnerWord),
                         QStringLiteral("无该%1，请重新选择%1！").arg(kind_.partnerWord)))
        return false;
    if (VSFlexGrid1->rows() <= 1) {
        ui::info(this, QStringLiteral("无返利明细，无法保存!"));
        return false;
    }
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空!"));
        txtdjh->setText(txtdjhTag);
        return false;
    }
    if (cbojbr->currentText().trimmed().isEmpty() || masterdata::comboId(cbojbr, cbojbr->currentIndex()) == 0) {
        ui::info(this, QStringLiteral("经办人不能为空！"));
        cbojbr->setFocus();
        return false;
    }
    // A lone "-" or "." is no amount.
    if (!fmt::isNumeric(txthjje->text().trimmed()) || !fmt::isNumeric(txtflje->text().trimmed())) {
        ui::info(this, QStringLiteral("请正确填写金额"));
        return false;
    }
    return true;
}

void RebateEntryFrame::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    if (!cmdbc->isEnabled() || !checkEntries())
        return;
    posting::RebateDraft d;
    d.djh = txtdjh->text().trimmed();
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.dwid = partner_->tag().toLongLong();
    d.jbrid = masterdata::comboId(cbojbr, cbojbr->currentIndex());
    d.zdr = txtzdr->text();
    d.bz = txtbz->text().trimmed();
    // Left at the rebate due, the granted rebate is the due the lines show;
    // a typed amount is granted as typed, also one that reads as the due.
    if (grantTyped_)
        d.flje = glmk::Figure(txtflje);
    d.lines = gridLines();
    if (!frames::sheetFees(this, txtdjhTag, &d.feeDjh, &d.feeAutodjh, &d.fees))
        return;
    const bool adding = Editbz != QLatin1String("Edit");
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        return posting::saveRebate(conn, kind_, d, adding ? 0 : flbid, posting::Session::fromLogin());
    });
    if (result.stale) {
        // The user sees, behind the message, the figures a save would store now.
        refillQuantities();
        ui::info(this, result.message + QStringLiteral("已按现在的单据重新计算返利数量和金额，请核对后再保存。"));
        return;
    }
    if (!result.ok()) {
        if (!result.declined)
            ui::info(this, result.message);
        return;
    }
    flbid = result.id;
    ui::info(this, QStringLiteral("保存成功!"));
    cmdbc->setEnabled(false);
    if (auto *list = qobject_cast<frames::DocumentListFrame *>(shell::WindowRegistry::instance().find(window_.listName)))
        list->refill();
    close();
}

std::vector<posting::RebateDraftLine> RebateEntryFrame::gridLines() const
{
    std::vector<posting::RebateDraftLine> lines;
    const ui::FlexGrid *g = VSFlexGrid1;
    for (int row = 1; row < g->rows(); ++row) {
        posting::RebateDraftLine l;
        l.spid = g->text(row, QStringLiteral("spid")).trimmed().toLongLong();
        l.from = periodDateAt(g, row, QStringLiteral("qsrq"));
        l.to = periodDateAt(g, row, QStringLiteral("jzrq"));
        l.fldj = glmk::CellFigure(g, row, QStringLiteral("fldj"));
        l.bz = g->text(row, QStringLiteral("bz"));
        // The quantity shown is that of the lines it was worked out from.
        const posting::Coverage covered = coverageAt(g, row);
        l.shown = posting::RebateShown{posting::quantityOf(covered), covered};
        lines.push_back(l);
    }
    return lines;
}

void RebateEntryFrame::cmddy_Click()
{
    glmk::PrintGrid(this, window_.formName, VSFlexGrid1, QStringLiteral("Vsflexgrid1"), partner_->chosenId());
}

bool RebateEntryFrame::unsaved() const
{
    return cmdbc->isEnabled() && Editbz == QLatin1String("Add");
}

// ---------------------------------------------------------------- line editor

namespace
{
// The purchase side looks a goods taken from its list up as typed; the sales
// side writes it quietly.
frames::LineItems rebateItems(bool purchase)
{
    frames::LineItems items;
    items.choiceLooksUp = purchase;
    items.uniqueItems = true;
    items.typedQuantity = false;
    items.pricePicker = false;
    // Only the goods carries its "*", and its name must stand.
    items.priceMarked = false;
    items.refusesEmptyName = true;
    items.priceLabel = QStringLiteral("返利单价：");
    items.amountLabel = QStringLiteral("返利金额：");
    items.remarkLabel = QStringLiteral("备    注：");
    items.priceRefusal = QStringLiteral("请正确填写返利单价！");
    items.priceRefusalFocusesPrice = false;
    return items;
}
} // namespace

RebateLineEditor::RebateLineEditor(RebateEntryFrame *entry, const QString &name)
    : frames::LineEditorFrame(entry->VSFlexGrid1,
                              entry->rebateKind().partnerType == 1 ? frames::PriceSide::SupplierRebate
                                                                   : frames::PriceSide::CustomerRebate,
                              rebateItems(entry->rebateKind().partnerType == 1), entry),
      txtfldj(txtdj), txtflje(txthj), dtpqsrq(makeDatePicker(this, "dtpqsrq")),
      dtpjzrq(makeDatePicker(this, "dtpjzrq")),
      entry_(entry)
{
    setObjectName(name);
    quantityKey = QStringLiteral("flsl");
    priceKey = QStringLiteral("fldj");
    txtfldj->setObjectName(QStringLiteral("txtfldj"));
    txtflje->setObjectName(QStringLiteral("txtflje"));
    auto *period = new QHBoxLayout;
    period->addWidget(dtpqsrq);
    period->addWidget(new QLabel(QStringLiteral("至"), this));
    period->addWidget(dtpjzrq);
    const bool purchase = entry_->rebateKind().partnerType == 1;
    if (purchase) {
        form()->addWidget(new QLabel(QStringLiteral("返利期间："), this), 3, 0);
        form()->addLayout(period, 3, 1, 1, 3);
    } else {
        arrangeSalesRows(period);
    }
    // The purchase side goes through the period before the price; the sales
    // side takes goods, price and remark first and the period last.
    const std::vector<QWidget *> order =
        purchase ? std::vector<QWidget *>{txtspmc, cmdspmc, dtpqsrq, dtpjzrq, txtfldj, txtbz, cmdedit, cmdtc}
                 : std::vector<QWidget *>{txtspmc, txtfldj, txtbz, cmdedit, cmdtc, cmdspmc, dtpqsrq, dtpjzrq};
    ui::setTabChain(order);
    connect(dtpqsrq, &QDateEdit::dateChanged, this, &RebateLineEditor::CalcRebateQuantity);
    connect(dtpjzrq, &QDateEdit::dateChanged, this, &RebateLineEditor::CalcRebateQuantity);
}

// The sales side's rows: the period beside 规格型号, quantity,
// price and amount in one row, and the remark across the last one.
void RebateLineEditor::arrangeSalesRows(QHBoxLayout *period)
{
    QGridLayout *g = form();
    auto take = [g](int row, int col) {
        QLayoutItem *item = g->itemAtPosition(row, col);
        g->removeItem(item);
        return item;
    };
    QLayoutItem *quantityLabel = take(1, 0), *quantity = take(1, 1), *priceLabel = take(1, 2), *price = take(1, 3);
    QLayoutItem *amountLabel = take(2, 0), *amount = take(2, 1), *remarkLabel = take(2, 2), *remark = take(2, 3);
    g->addWidget(new QLabel(QStringLiteral("返利期间："), this), 1, 0);
    g->addLayout(period, 1, 1, 1, 3);
    g->addItem(quantityLabel, 2, 0);
    g->addItem(quantity, 2, 1);
    g->addItem(priceLabel, 2, 2);
    g->addItem(price, 2, 3);
    g->addItem(amountLabel, 2, 4);
    g->addItem(amount, 2, 5);
    g->addItem(remarkLabel, 3, 0);
    g->addItem(remark, 3, 1, 1, 5);
}

void RebateLineEditor::prepareBoxes()
{
    txtfldj->setText(fmt::amount(0));
    const QDate today = loginState().BusinessDate;
    const QSignalBlocker a(dtpqsrq), b(dtpjzrq);
    dtpqsrq->setDate(QDate(today.year(), today.month(), 1));
    dtpjzrq->setDate(today);
}

void RebateLineEditor::lineLoaded(int row)
{
    // The line keeps the quantity it was confirmed with until the period or
    // the goods change.
    covered_ = coverageAt(documentGrid(), row);
    // The line's figure is the quantity of the lines it covers.
    if (!covered_.empty())
        glmk::ShowQuantity(txtsl, posting::quantityOf(covered_));
    const QSignalBlocker a(dtpqsrq), b(dtpjzrq);
    dtpqsrq->setDate(periodDateAt(documentGrid(), row, QStringLiteral("qsrq")));
    dtpjzrq->setDate(periodDateAt(documentGrid(), row, QStringLiteral("jzrq")));
}

void RebateLineEditor::lineWritten(int row)
{
    showPeriodAt(documentGrid(), row, dtpqsrq->date(), dtpjzrq->date());
    setCoverageAt(documentGrid(), row, covered_);
}

void RebateLineEditor::boxesCleared()
{
    covered_.clear();
    txtfldj->setText(fmt::amount(0));
    txtflje->setText(fmt::amount(0));
}

void RebateLineEditor::goodsTaken()
{
    CalcRebateQuantity();
}

void RebateLineEditor::CalcRebateQuantity()
{
    bool okPartner = false, okGoods = false;
    const qint64 dwid = entry_->txtdwmcTag().toLongLong(&okPartner);
    const qint64 spid = txtspmcTag().toLongLong(&okGoods);
    if (!okPartner || !okGoods)
        return;
    // Only lines no rebate covers count: those a stored rebate covers stay
    // its own until it is saved again, so a line worked out again leaves
    // them, and its save gives them up.
    try {
        auto conn = glmk::OpenData();
        posting::Coverage lines = posting::rebatableLines(*conn, entry_->rebateKind(), dwid, spid, dtpqsrq->date(),
                                                          dtpjzrq->date());
        glmk::ShowQuantity(txtsl, posting::quantityOf(lines));
        covered_ = std::move(lines);
    } catch (const db::Error &) {
        // The box keeps what it showed.
    }
}

void RebateLineEditor::RecalcAmount()
{
    // The quantity is worked out, never typed: while either box holds no
    // number the amount keeps what it showed.
    const std::optional<double> q = glmk::FigureIfAny(txtsl), p = glmk::FigureIfAny(txtfldj);
    if (q && p)
        txtflje->setText(fmt::amount(frames::boxesLineAmount(txtsl, *q, txtfldj, *p)));
}

} // namespace rebates
