/*
 * Runs one window for both payment and receipt vouchers, with a small dialog for changing a single
 * row's amount; the VoucherWindow passed in and the kind_ derived from it decide which of the two
 * it is. The partner's name and id together select the open documents that showRows puts in the
 * grid. From then on the grid holds the working state: cmdfp_Click and the dialog write its bcfk
 * column, and checkEntries reads it back into the draft that is saved. Editbz and voucherId must
 * be set before the window is first shown, because Form_Load reads them once.
 */
#include "documents/money/VoucherFrame.h"
#include "documents/core/DataFile.h"
#include "platform/ui/Fit.h"
#include "documents/frames/Boxes.h"
#include "shared/input/StoredFigure.h"

#include "documents/frames/Controls.h"
#include "documents/frames/DocumentListFrame.h"
#include "documents/frames/TypeAhead.h"
#include "masterdata/MasterCombo.h"
#include "pickers/PartnerPicker.h"
#include "platform/core/SystemDate.h"
#include "platform/db/Database.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"
#include "shared/print/PrintButton.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace money
{

namespace
{
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The limit of 50 characters is a default; a box that needs another length sets it afterwards, as
// the remark box does with 149.
QLineEdit *box(QWidget *parent, const char *name)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(50);
    return b;
}

// Passes on index -1 when nothing is chosen. checkEntries calls it only after refusing drop-downs
// whose text is empty.
qint64 comboTag(const QComboBox *box)
{
    return masterdata::comboId(box, box->currentIndex());
}

} // namespace

// ---------------------------------------------------------------- dialog

VoucherAmountDialog::VoucherAmountDialog(const VoucherWindow &window, ui::FlexGrid *grid, QWidget *parent)
    : QDialog(parent), grid_(grid), enterTabsOn_(window.side == posting::VoucherSide::Payment)
{
    setObjectName(window.dialogName);
    const bool pay = window.side == posting::VoucherSide::Payment;
    setWindowTitle(pay ? QStringLiteral("本次付款") : QStringLiteral("本次收款"));
    txtje = box(this, "txtje");
    txtje->setAlignment(Qt::AlignRight);
    // Qt calls the event filter installed last first, so the dialog's own filter at the end of
    // this constructor has to be installed after whatever is attached here.
    glmk::InputBehaviour::attachAmount(txtje);
    txtdjh = box(this, "txtdjh");
    frames::fitDocumentNumber(txtdjh);
    glmk::MakeDisplayBox(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    cmdqd = button(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = button(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto *form = new QGridLayout(this);
    form->addWidget(new QLabel(QStringLiteral("单 据 号："), this), 0, 0);
    form->addWidget(txtdjh, 0, 1);
    form->addWidget(new QLabel(window.amountLabel, this), 1, 0);
    form->addWidget(txtje, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    form->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(txtje, cmdqd);

    // Works on the grid's current row, so the caller must make sure that a document row, not the
    // heading row 0, is selected. cmdqd_Click asks for the current row again when it writes.
    const int row = grid_->row();
    txtdjh->setText(grid_->text(row, QStringLiteral("djh")));
    // A cell that holds no number is shown as it stands.
    if (const std::optional<double> written = glmk::CellFigureIfAny(grid_, row, QStringLiteral("bcfk")))
        glmk::ShowAmount(txtje, *written);
    else
        txtje->setText(grid_->text(row, QStringLiteral("bcfk")));
    txtje->setFocus();
    connect(cmdqd, &QPushButton::clicked, this, &VoucherAmountDialog::cmdqd_Click);
    // Seen before the box's own Enter, which moves the focus on.
    txtje->installEventFilter(this);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

// Enter confirms; when the text is no amount it goes on to move the focus.
// A payment's Enter that confirmed moves the voucher window's focus on as a
// Tab would; a receipt's has no further effect.
bool VoucherAmountDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtje && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Runs to its end before the next line, so result() already tells whether the amount
            // was accepted. It is still Rejected when the text was refused and the dialog stays
            // open.
            cmdqd_Click();
            if (result() != QDialog::Accepted)
                return false;
            // The payment's Enter goes on as a Tab in the voucher window.
            if (enterTabsOn_ && parentWidget())
                glmk::EnterToTab(13, parentWidget()->focusWidget());
            // The key is used up here, so the box does not handle the same Enter again after the
            // dialog has been accepted.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Writes the amount straight into the grid's bcfk cell, so the voucher window needs no return
// value from the dialog. Each early return leaves both the cell and the dialog as they were.
void VoucherAmountDialog::cmdqd_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    // Any number is taken as typed, even above the open amount or of the
    // other sign; a text that is no number keeps the dialog open. Left as
    // shown, the cell keeps its figure.
    const std::optional<double> v = glmk::FigureIfAny(txtje);
    if (!v)
        return;
    // Rounding applies only to a figure the user changed. One left as shown goes back exactly as
    // it was, so opening the dialog and confirming cannot alter a stored amount that is finer than
    // the display.
    glmk::ShowCellAmount(grid_, grid_->row(), QStringLiteral("bcfk"),
                         glmk::ShowsGivenFigure(txtje) ? *v : fmt::roundAmount(*v));
    // Comes after the cell is written and sets the result that eventFilter reads to tell a
    // confirmed Enter from a refused one.
    accept();
}

// ---------------------------------------------------------------- window

VoucherFrame::VoucherFrame(VoucherWindow window, QWidget *parent)
    : ui::KeptOnEscape(parent), window_(std::move(window)), kind_(posting::voucherKind(window_.side))
{
    // kind_ is worked out from window_.side, not from the moved-from parameter, so window_ must
    // stay declared before kind_ in the class. The formName set here also serves as the key for
    // the grid layout and for printing.
    setObjectName(window_.formName);
    setWindowTitle(window_.title);
    buildControls();
}

VoucherFrame::~VoucherFrame() = default;

// Runs once from the constructor and reads no data: it creates the controls, lays them out, sets
// the tab order and connects the signals. Everything that depends on the login, the database or
// the edit mode waits for Form_Load.
void VoucherFrame::buildControls()
{
    Label7 = frames::makeTitle(this, window_.heading);
    lbltx = new QLabel(this);
    lbltx->setObjectName(QStringLiteral("lbltx"));
    lbltx->setStyleSheet(QStringLiteral("color: palette(highlight)"));
    txtdwmc = box(this, "txtdwmc");
    cmddwmc = button(this, "cmddwmc", QStringLiteral(">"));
    dtpdqrq = ui::makeDateBox(this);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    txtdjh = box(this, "txtdjh");
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    cboyhzh = new QComboBox(this);
    cboyhzh->setObjectName(QStringLiteral("cboyhzh"));
    cbojbr = new QComboBox(this);
    cbojbr->setObjectName(QStringLiteral("cbojbr"));
    txtbz = box(this, "txtbz");
    txtbz->setMaxLength(149);
    txtbcfkje = box(this, "txtbcfkje");
    txtbcfkje->setAlignment(Qt::AlignRight);
    glmk::InputBehaviour::attachAmount(txtbcfkje)->setEnterMovesOn(false);
    txtzdr = box(this, "txtzdr");
    glmk::InputBehaviour::attach(txtdwmc);
    // The number, remark and maker boxes give Enter no meaning, as the amount box.
    for (QLineEdit *b : {txtdjh, txtbz, txtzdr})
        glmk::InputBehaviour::attach(b)->setEnterMovesOn(false);

    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    chkqk = new QCheckBox(QStringLiteral("只显示欠款不为0单据"), this);
    chkqk->setObjectName(QStringLiteral("chkqk"));
    // On from the start, so a new voucher first lists only what this filter lets through. Setting
    // it in code does not emit clicked, so no listing is started here.
    chkqk->setChecked(true);
    cmdfp = button(this, "cmdfp", QStringLiteral("自动分配金额"));
    cmdckdj = button(this, "cmdckdj", QStringLiteral("查看单据(&V)"));
    cmdxgje = button(this, "cmdxgje", QStringLiteral("修改单据金额(&E)"));
    cmddy = button(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdbc = button(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = button(this, "cmdtc", QStringLiteral("退出(&X)"));

    // A caption marked as required; its blanks kept, which rich text would
    // fold into one.
    auto starred = [](const QString &caption) {
        // Escaping has to come before the blanks are replaced; the other way round, the ampersand
        // of each inserted entity would itself be escaped and show as text. The caption 单 据 号：
        // thus keeps its two blanks and gets the star after the colon.
        QString t = caption.toHtmlEscaped();
        t.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
        return t + QStringLiteral("<span style='color:palette(highlight)'>*</span>");
    };
    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *header = new QGridLayout(Frame1);
    header->addWidget(new QLabel(starred(window_.partnerLabel), this), 0, 0);
    auto *partnerRow = new QHBoxLayout;
    // The name takes the room; the picker button stays as narrow as its ">".
    partnerRow->addWidget(txtdwmc, 1);
    partnerRow->addWidget(cmddwmc);
    cmddwmc->setFixedWidth(ui::twipsToPixels(255));
    header->addLayout(partnerRow, 0, 1);
    header->addWidget(new QLabel(window_.dateLabel, this), 0, 2);
    header->addWidget(dtpdqrq, 0, 3);
    header->addWidget(new QLabel(starred(QStringLiteral("单 据 号：")), this), 0, 4);
    header->addWidget(txtdjh, 0, 5);
    header->addWidget(new QLabel(starred(window_.accountLabel), this), 1, 0);
    header->addWidget(cboyhzh, 1, 1);
    header->addWidget(new QLabel(QStringLiteral("备 注："), this), 1, 2);
    header->addWidget(txtbz, 1, 3, 1, 3);

    auto *middle = new QHBoxLayout;
    middle->addStretch();
    middle->addWidget(chkqk);
    middle->addWidget(cmdfp);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(window_.amountLabel, this));
    bottom->addWidget(txtbcfkje);
    bottom->addWidget(new QLabel(starred(QStringLiteral("经办人：")), this));
    bottom->addWidget(cbojbr);
    bottom->addWidget(new QLabel(QStringLiteral("制单人："), this));
    bottom->addWidget(txtzdr);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdckdj);
    buttons->addWidget(cmdxgje);
    buttons->addStretch();
    buttons->addWidget(cmddy);
    buttons->addWidget(cmdbc);
    buttons->addWidget(cmdtc);

    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch();
    titleRow->addWidget(Label7);
    titleRow->addWidget(lbltx);
    titleRow->addStretch();
    auto *Frame2 = new QGroupBox(window_.detailCaption, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *detail = new QVBoxLayout(Frame2);
    // Thin margins, so the grid keeps the width its columns need.
    detail->setContentsMargins(2, detail->contentsMargins().top(), 2, 2);
    detail->addWidget(VSFlexGrid1, 1);
    detail->addLayout(middle);
    detail->addLayout(bottom);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(titleRow);
    outer->addWidget(Frame1);
    outer->addWidget(Frame2, 1);
    outer->addLayout(buttons);
    // The client area of the voucher as laid out; a grid whose columns need
    // more scrolls sideways.
    resize(ui::twipsToPixels(11850), ui::twipsToPixels(6885));

    // The focus runs through the header, the amount row and the buttons; the
    // grid is reached last.
    QWidget *chain[] = {txtdwmc, cmddwmc, dtpdqrq, txtdjh, cboyhzh, txtbz, chkqk, cmdfp, txtbcfkje,
                        cbojbr,  txtzdr,  cmdckdj, cmdxgje, cmddy, cmdbc, cmdtc, VSFlexGrid1};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    VSFlexGrid2 = new ui::DropDownGrid(this);
    VSFlexGrid2->setObjectName(QStringLiteral("VSFlexGrid2"));
    // Its left edge a little left of the box's, its top a little below it.
    VSFlexGrid2->setPlacement(-30, 60, 5505, 2085);
    // Partner type 2 means customers; any other value is treated as suppliers, here and in
    // cmddwmc_Click.
    const bool customers = kind_.partnerType == 2;
    // For customers the condition reads "dwlx=2 AND tybz=0", so the list offers only partners of
    // this window's type whose tybz is 0. choiceStands does not test tybz, so a partner on an
    // older voucher can still count as chosen.
    partner_ = new frames::TypeAhead(
        txtdwmc, VSFlexGrid2,
        {.captionForm = customers ? QStringLiteral("frmjbxx_khgl") : QStringLiteral("frmjbxx_gysgl"),
         .table = QStringLiteral("wldwb"),
         .codeKey = QStringLiteral("dwbh"),
         .nameKey = QStringLiteral("dwmc"),
         .condition = QStringLiteral("dwlx=%1 AND tybz=0").arg(kind_.partnerType),
         .choiceLooksUp = true},
        this);

    // A click on the window's background or on the header frame closes the
    // list; one on the lines' frame does not.
    frames::closeOnClickBeside(VSFlexGrid2, this, {Frame1});
    connect(partner_, &frames::TypeAhead::chosen, this, [this] { partnerRetyped(); });
    // textEdited fires for the user's typing but not for setText. openStored can therefore write
    // the partner's name without this slot replacing the voucher's own rows with the partner's
    // open documents.
    connect(txtdwmc, &QLineEdit::textEdited, this, &VoucherFrame::partnerRetyped);
    connect(cmddwmc, &QPushButton::clicked, this, &VoucherFrame::cmddwmc_Click);
    connect(chkqk, &QCheckBox::clicked, this, &VoucherFrame::chkqk_Click);
    connect(cmdfp, &QPushButton::clicked, this, &VoucherFrame::cmdfp_Click);
    connect(cmdxgje, &QPushButton::clicked, this, &VoucherFrame::cmdxgje_Click);
    // A double click follows the state of the button, so disabling the button also closes this
    // second way to the dialog.
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        if (cmdxgje->isEnabled())
            cmdxgje_Click();
    });
    connect(cmdckdj, &QPushButton::clicked, this, &VoucherFrame::cmdckdj_Click);
    connect(cmddy, &QPushButton::clicked, this, &VoucherFrame::cmddy_Click);
    connect(cmdbc, &QPushButton::clicked, this, &VoucherFrame::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &VoucherFrame::cmdtc_Click);
    // activated is emitted only when the user picks an entry, so filling the box and setting its
    // index in Form_Load cannot set off the add handling. The same holds for cbojbr below.
    connect(cboyhzh, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cboyhzh, masterdata::MasterKind::Account, this); });
    connect(cbojbr, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this); });
}

// The chosen partner's id as text. It need not be a number, so the methods here parse it and treat
// a failure as no partner chosen.
QString VoucherFrame::txtdwmcTag() const
{
    return partner_->tag;
}

// Loads on the first show only; hiding the window and showing it again keeps what was entered.
// loaded_ is set before the call so that a show event arriving while Form_Load runs cannot start
// it a second time.
void VoucherFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

// Puts in the defaults for a new voucher first and lets openStored overwrite them in edit mode.
// The grid must be set up before that, since openStored fills its rows.
void VoucherFrame::Form_Load()
{
    const LoginState &login = loginState();
    if (!login.isWritable())
        cmdbc->setEnabled(false);
    glmk::InitGrid(VSFlexGrid1, 1, 13);
    glmk::ApplyGridSet(window_.formName, VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    // Rows keep the order the fill gives them: the allocation walks it.
    VSFlexGrid1->setSortOnHeaderClick(false);
    partner_->setupHeader();
    txtzdr->setText(login.SessionOperatorName);
    txtbcfkje->setText(fmt::amount(0));
    dtpdqrq->setDate(login.BusinessDate);
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    // Nobody is preselected, so the user has to name a handler: checkEntries refuses an empty
    // choice.
    cbojbr->setCurrentIndex(-1);
    masterdata::fillMasterCombo(cboyhzh, masterdata::MasterKind::Account);
    const int cash = cboyhzh->findText(QStringLiteral("现金"));
    // The last entry is never preselected. With three entries, 现金 at index 0 or 1 is taken, while
    // index 2, or the -1 of a failed search, leaves the box without a choice.
    cboyhzh->setCurrentIndex(cash >= 0 && cash < cboyhzh->count() - 1 ? cash : -1);
    try {
        auto conn = glmk::OpenData();
        txtdjhTag = posting::drawNumber(*conn, kind_.tables.table, kind_.tables.prefix, login.BusinessDate);
    } catch (const db::Error &) {
        // The window still opens without a number. checkEntries then refuses the save until one is
        // typed.
        txtdjhTag.clear();
    }
    txtdjh->setText(txtdjhTag);
    if (Editbz == QLatin1String("Edit"))
        openStored();
    else
        voucherId = 0;
    // Comes after openStored, which writes into the box this list belongs to.
    VSFlexGrid2->hide();
}

// Reads the voucher, its documents and the partner's name before touching the boxes, so the window
// shows either the whole voucher or none of it.
void VoucherFrame::openStored()
{
    // The rows are the documents of the stored voucher, not a fresh listing, so filtering them
    // again and spreading an amount over them are both turned off.
    chkqk->setEnabled(false);
    cmdfp->setEnabled(false);
    std::optional<posting::VoucherSnapshot> v;
    std::vector<posting::OpenDocument> rows;
    QString partnerName;
    try {
        auto conn = glmk::OpenData();
        v = posting::loadVoucher(*conn, kind_, voucherId);
        if (v) {
            rows = posting::voucherDocuments(*conn, kind_, voucherId);
            partnerName = conn->scalar(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {v->header.dwid}).toString();
        }
    } catch (const db::Error &) {
        // A failure after the header was read drops the header too. Otherwise the voucher would
        // appear without its documents and could be saved that way.
        v.reset();
    }
    if (!v) {
        // A voucher that cannot be shown whole cannot be saved either.
        cmdbc->setEnabled(false);
        ui::info(this, QStringLiteral("该单据已被网络其他用户删除！"));
        return;
    }
    const posting::VoucherHeader &h = v->header;
    // Written as typed: the hidden list keeps the partners matching the
    // name, so Enter in the box takes the first of them.
    txtdwmc->setText(partnerName);
    partner_->tag = QString::number(h.dwid);
    // A voucher with a sys other than 0 can be looked at but not saved, and the label beside the
    // title says why.
    if (h.sys != 0) {
        cmdbc->setEnabled(false);
        lbltx->setText(kind_.systemMade);
    }
    dtpdqrq->setDate(h.ywrq);
    glmk::SetStoredText(txtdjh, h.djh);
    // Replaces the number Form_Load drew, so the save passes on the voucher's own generated
    // number.
    txtdjhTag = h.autodjh;
    glmk::SetStoredText(txtbz, h.bz);
    glmk::SetStoredText(txtzdr, h.zdr);
    glmk::ShowAmount(txtbcfkje, h.fkje);
    // A voucher without an account (0) shows none, not the add item.
    masterdata::selectComboId(cbojbr, h.jbrid);
    masterdata::selectComboId(cboyhzh, h.yhzhid);
    showRows(rows);
}

// Gives an empty list when the id is no number and also when the database fails; the caller sees
// no difference, and the grid is simply empty.
std::vector<posting::OpenDocument> VoucherFrame::documentsOfPartner()
{
    bool numeric = false;
    const qint64 dwid = partner_->tag.trimmed().toLongLong(&numeric);
    if (!numeric)
        return {};
    try {
        auto conn = glmk::OpenData();
        return posting::openDocuments(*conn, kind_, dwid, chkqk->isChecked());
    } catch (const db::Error &) {
        return {};
    }
}

// True only while id, partner type and the name in the box all match one stored partner. If id 7
// is stored as "AB", shortening the box to "A" makes this false, and typing the "B" again makes it
// true without a new pick. A failed query counts as false.
bool VoucherFrame::choiceStands() const
{
    bool numeric = false;
    const qint64 dwid = partner_->tag.trimmed().toLongLong(&numeric);
    if (!numeric)
        return false;
    auto found = glmk::ExecSql(QStringLiteral("SELECT 1 FROM wldwb WHERE id=? AND dwlx=? AND dwmc=?"),
                               {dwid, kind_.partnerType, txtdwmc->text().trimmed()});
    return found.ok() && !found->eof();
}

// The check box relists the documents of a choice that stands; the amount
// typed stays, to be spread over them again.
void VoucherFrame::partnerChosen()
{
    showRows(choiceStands() ? documentsOfPartner() : std::vector<posting::OpenDocument>{});
}

// A change of the box's name (typed, taken from the list or the picker)
// lists the documents of a choice that stands afresh, the amount typed kept.
// Typing keeps the partner chosen until another is picked; the save tests
// name and id again. While the box no longer shows the chosen partner's name
// none of its documents show, nor an amount for them; its name typed again
// lists them again.
void VoucherFrame::partnerRetyped()
{
    // Runs on each edit of the name, so once a partner has been chosen each keystroke costs a
    // query, and a second one when the name matches.
    if (choiceStands()) {
        showRows(documentsOfPartner());
        return;
    }
    showRows({});
    txtbcfkje->setText(fmt::amount(0));
}

void VoucherFrame::showRows(const std::vector<posting::OpenDocument> &rows)
{
    ui::FlexGrid *g = VSFlexGrid1;
    // Cutting the grid back to its heading first drops the old rows, so no text or red colour from
    // the previous partner remains in the new ones.
    g->setRows(1);
    g->setRows(int(rows.size()) + 1);
    const QString docKey = kind_.docColumn;
    for (size_t i = 0; i < rows.size(); ++i) {
        const posting::OpenDocument &d = rows[i];
        // Row 0 is the heading, so document 0 goes to row 1, document 1 to row 2 and so on.
        const int r = int(i) + 1;
        const bool recycling = d.table == QLatin1String("hsb");
        // Only one of the two id columns is filled for a document. cmdckdj_Click and checkEntries
        // rely on this to tell an hsb row from the others, so a row must not carry both.
        g->setText(r, recycling ? QStringLiteral("hsbid") : docKey, QString::number(d.id));
        g->setText(r, QStringLiteral("djlx"), QString::number(d.djlx));
        g->setText(r, QStringLiteral("djh"), d.djh);
        g->setText(r, QStringLiteral("autodjh"), d.autodjh);
        g->setText(r, QStringLiteral("ywrq"), jxc::systemdate::shortText(d.ywrq));
        g->setText(r, QStringLiteral("jbr"), d.jbr);
        glmk::ShowCellAmount(g, r, QStringLiteral("yhhje"), d.yhhje);
        glmk::ShowCellAmount(g, r, QStringLiteral("yfje"), d.yfje);
        glmk::ShowCellAmount(g, r, QStringLiteral("wfje"), d.wfje);
        glmk::ShowCellAmount(g, r, QStringLiteral("bcfk"), d.bcfk);
        // A document with a negative k is written in red from column 1 to the last; column 0 keeps
        // its colour.
        if (d.k < 0)
            g->setCellForeColor(r, 1, r, g->cols() - 1, QColor(255, 0, 0));
    }
    glmk::NumberGridRows(g);
    // Selects the first document so that the view and edit buttons have a row to work on at once.
    // With no documents the selection is left alone, and those buttons check for it themselves.
    if (!rows.empty())
        g->select(1, 0);
}

void VoucherFrame::cmddwmc_Click()
{
    const bool customers = kind_.partnerType == 2;
    const bool picked = customers ? pickers::frmxz_kh::pick(this) : pickers::frmxz_gys::pick(this);
    const LoginState &s = loginState();
    if (picked && !s.PickedPartnerName.isEmpty()) {
        // Name and id must both be in place before partnerRetyped runs, because it checks them
        // against each other. The new name with the old id would match no partner, which empties
        // the grid and sets the amount to zero.
        partner_->writeQuietly(s.PickedPartnerName);
        partner_->tag = QString::number(s.PickedPartnerId);
        partnerRetyped();
    }
    // Runs after a cancelled pick as well, so the drop-down list does not stay open.
    partner_->hide();
}

// Lists again only for a new voucher with a partner chosen. In edit mode the rows belong to the
// stored voucher and must not be replaced.
void VoucherFrame::chkqk_Click()
{
    bool numeric = false;
    partner_->tag.trimmed().toLongLong(&numeric);
    if (numeric && Editbz != QLatin1String("Edit"))
        partnerChosen();
}

// Spreads the amount in the box over the rows in grid order. Text that is no number changes
// nothing, and with no documents both vectors are empty and no cell is written.
void VoucherFrame::cmdfp_Click()
{
    const std::optional<double> typed = glmk::FigureIfAny(txtbcfkje);
    if (!typed)
        return;
    const double amount = *typed;
    const int n = VSFlexGrid1->rows() - 1;
    std::vector<double> open(n), bcfk(n);
    for (int r = 1; r <= n; ++r) {
        open[r - 1] = glmk::CellFigure(VSFlexGrid1, r, QStringLiteral("wfje"));
        bcfk[r - 1] = glmk::CellFigure(VSFlexGrid1, r, QStringLiteral("bcfk"));
    }
    // bcfk is changed in place, and the return value says how many rows from the top to write
    // back. If it is 2, rows 1 and 2 take bcfk[0] and bcfk[1], and the cells below keep what they
    // showed.
    const int touched = posting::allocate(amount, open, bcfk, fmt::amountDecimals());
    for (int r = 1; r <= touched; ++r)
        glmk::ShowCellAmount(VSFlexGrid1, r, QStringLiteral("bcfk"), bcfk[r - 1]);
}

void VoucherFrame::cmdxgje_Click()
{
    if (VSFlexGrid1->rows() <= 1 || VSFlexGrid1->row() < 1)
        return;
    // This window is passed as the parent because the dialog's Enter handling moves the focus
    // within its parent widget.
    VoucherAmountDialog dialog(window_, VSFlexGrid1, this);
    ui::execModal(&dialog);
}

void VoucherFrame::cmdckdj_Click()
{
    const int r = VSFlexGrid1->row();
    if (VSFlexGrid1->rows() <= 1 || r < 1)
        return;
    // An empty id cell does not parse as a number, so these flags show which of the two id columns
    // the row uses. If both held a number, the document column would win.
    bool isDoc = false, isRecycling = false;
    const qint64 doc = VSFlexGrid1->text(r, kind_.docColumn).toLongLong(&isDoc);
    const qint64 hsb = VSFlexGrid1->text(r, QStringLiteral("hsbid")).toLongLong(&isRecycling);
    QString name;
    qint64 id = 0;
    if (isDoc) {
        // An opening debt is not opened from here: its kind has no window in the map.
        name = window_.documentWindows.value(VSFlexGrid1->text(r, QStringLiteral("djlx")).toInt());
        id = doc;
    } else if (isRecycling) {
        name = window_.recyclingWindow;
        id = hsb;
    }
    // A document kind without a window leaves the name empty, and a window without a registered
    // viewer is skipped too, so the click then does nothing.
    if (!name.isEmpty() && shell::WindowRegistry::instance().hasViewer(name))
        shell::WindowRegistry::instance().view(name, id, shell::ViewFrom::Lookup);
}

// Checks the entries in turn and stops at the first that fails, with a message. The draft is
// filled along the way, so after false it is incomplete and must be dropped. Lines are appended,
// so it has to arrive without any.
bool VoucherFrame::checkEntries(posting::VoucherDraft &draft)
{
    const QString partner = txtdwmc->text().trimmed();
    bool numeric = false;
    draft.dwid = partner_->tag.trimmed().toLongLong(&numeric);
    if (partner.isEmpty() || !numeric) {
        ui::info(this, QStringLiteral("请选择%1！").arg(kind_.partnerWord));
        return false;
    }
    if (cboyhzh->currentText().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请选择账户！"));
        return false;
    }
    // Asks the database again at the moment of saving, since the partner may have been renamed or
    // removed after the rows were listed. A failed query stops the save as well.
    auto found = glmk::ExecSql(QStringLiteral("SELECT 1 FROM wldwb WHERE id=? AND dwlx=? AND dwmc=?"),
                                     {draft.dwid, kind_.partnerType, partner});
    if (!found.ok() || found->eof()) {
        ui::info(this, QStringLiteral("该%1已被删除！").arg(kind_.partnerWord));
        return false;
    }
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空!"));
        // Puts the generated number back, so pressing save again works without typing one.
        txtdjh->setText(txtdjhTag);
        return false;
    }
    // Left as shown, the stored amount, also where it is finer than the decimals set now.
    const std::optional<double> fkje = glmk::FigureIfAny(txtbcfkje);
    if (!fkje) {
        ui::info(this, QStringLiteral("请正确填写金额"));
        txtbcfkje->setFocus();
        return false;
    }
    draft.fkje = *fkje;
    if (cbojbr->currentText().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("经办人不能为空！"));
        cbojbr->setFocus();
        return false;
    }
    draft.djh = txtdjh->text();
    // Only djh follows what the user types; autodjh stays the number that was drawn or loaded.
    draft.autodjh = txtdjhTag;
    draft.ywrq = dtpdqrq->date();
    draft.yhzhid = comboTag(cboyhzh);
    draft.jbrid = comboTag(cbojbr);
    draft.zdr = txtzdr->text();
    draft.bz = txtbz->text();
    // Takes in all rows, including those whose bcfk is zero.
    for (int r = 1; r < VSFlexGrid1->rows(); ++r) {
        posting::VoucherLine l;
        bool isDoc = false;
        const qint64 doc = VSFlexGrid1->text(r, kind_.docColumn).toLongLong(&isDoc);
        // A missing or zero document id sends the row to hsb. A row with 15 in the document column
        // becomes docTable and 15; one with that column empty and 8 in hsbid becomes hsb and 8.
        l.table = isDoc && doc != 0 ? kind_.docTable : QStringLiteral("hsb");
        l.docId = isDoc && doc != 0 ? doc : VSFlexGrid1->text(r, QStringLiteral("hsbid")).toLongLong();
        l.yfje = glmk::CellFigure(VSFlexGrid1, r, QStringLiteral("yfje"));
        l.wfje = glmk::CellFigure(VSFlexGrid1, r, QStringLiteral("wfje"));
        l.hxje = glmk::CellFigure(VSFlexGrid1, r, QStringLiteral("bcfk"));
        draft.lines.push_back(l);
    }
    return true;
}

// Runs as a chain in which each step can stop the save: number boxes, button state, entries, then
// the database. The window stays open with its contents after a refusal, so the user can correct
// them and try again.
void VoucherFrame::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    // The disabled button is also the mark that saving is not allowed, so it is tested here for
    // calls that do not come from a click.
    if (!cmdbc->isEnabled())
        return;
    posting::VoucherDraft draft;
    if (!checkEntries(draft))
        return;
    const bool editing = Editbz == QLatin1String("Edit");
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        // An id of 0 stands for a new voucher; only edit mode passes the existing one.
        return posting::saveVoucher(conn, kind_, draft, editing ? voucherId : 0, posting::Session::fromLogin());
    });
    if (!result.ok()) {
        ui::info(this, result.message);
        return;
    }
    voucherId = result.id;
    // Reads the numbers back so that the window shows what was stored for the new voucher. If this
    // read fails the voucher is saved all the same, and the box keeps the number it had.
    if (!editing) {
        auto stored = glmk::ExecSql(QStringLiteral("SELECT djh, autodjh FROM %1 WHERE id=?").arg(kind_.tables.table),
                                    {voucherId});
        if (stored.ok() && !stored->eof()) {
            txtdjh->setText(stored->text(QStringLiteral("djh")));
            txtdjhTag = stored->text(QStringLiteral("autodjh"));
        }
    }
    ui::info(this, QStringLiteral("保存成功!"));
    // Editbz does not change after a save, so another click in a new voucher would again pass id 0
    // and store it a second time. Disabling the button limits the window to one successful save.
    cmdbc->setEnabled(false);
    refreshList();
}

// When the list is not open, or the window found is of another type, the cast gives null and
// nothing is refilled.
void VoucherFrame::refreshList()
{
    if (auto *list =
            qobject_cast<frames::DocumentListFrame *>(shell::WindowRegistry::instance().find(window_.listName)))
        list->refill();
}

// Prints the grid as it stands, saved or not. The partner's id goes along only if one is chosen;
// otherwise an empty optional is passed, not 0.
void VoucherFrame::cmddy_Click()
{
    bool numeric = false;
    const qint64 dwid = partner_->tag.trimmed().toLongLong(&numeric);
    glmk::PrintGrid(this, window_.formName, VSFlexGrid1, QStringLiteral("Vsflexgrid1"),
                    numeric ? std::optional<qint64>(dwid) : std::nullopt);
}

void VoucherFrame::cmdtc_Click()
{
    close();
}

} // namespace money
