/*
 * Implements two kinds of money memo, a debt note between the business and a partner and a deposit
 * paid into an account, on one shared entry window and one shared list. The base window creates
 * the common boxes and runs loading, checking, saving and voiding, while each derived window
 * supplies its own part through loadOwn, openStored, checkOwn and store. A partner is held as a
 * pair, the name shown and an id kept as text, and a save goes ahead only if the two agree. The
 * lists add a filter for voided memos; one resolves party names while filling, the other shows a
 * total.
 */
#include "documents/money/Memos.h"
#include "documents/core/DataFile.h"
#include "documents/frames/Boxes.h"

#include "documents/frames/Controls.h"
#include "documents/frames/LineCommands.h"
#include "documents/money/MoneyWindows.h"
#include "documents/frames/TypeAhead.h"
#include "masterdata/MasterCombo.h"
#include "pickers/frmxz_wldw.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TabOrder.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/ChoiceBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "documents/core/Posting.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"
#include "shell/WindowRegistry.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include <memory>

namespace money
{

namespace
{
// These texts are both drop-down items and values the code compares with. kSelf goes with the id
// 0; kPartner is no party but a request to open the partner picker.
const QString kSelf = QStringLiteral("本单位/本人");
const QString kPartner = QStringLiteral("客户/供应商");
// The deposit's partner list, in twips.
constexpr int kPartnerListHeight = 1725;
// A party is typed as a partner's name is, and held to its length.
constexpr int kPartyNameLength = 50;

// A name the program writes (a stored or picked partner's) shows whole,
// even one imported longer than a user may type.
void showParty(QComboBox *box, const QString &text)
{
    glmk::SetStoredText(box->lineEdit(), text);
}

QLabel *label(QWidget *parent, const char *text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// Every kind other than Iou is taken for a deposit here and in amountFieldOf, so a further kind
// needs a case in both.
QString tableOf(posting::Memo kind)
{
    return kind == posting::Memo::Iou ? QStringLiteral("qtb") : QStringLiteral("djb");
}

QString amountFieldOf(posting::Memo kind)
{
    return kind == posting::Memo::Iou ? QStringLiteral("qkje") : QStringLiteral("djje");
}
} // namespace

// ---------------------------------------------------------------- shared entry

MemoEntry::MemoEntry(Texts texts, QWidget *parent) : MoneyEntry(parent), texts_(std::move(texts))
{
    setObjectName(texts_.formName);
    setWindowTitle(texts_.caption);
    // On Windows the fixed-size hint gives a frame that cannot be dragged larger, which is why
    // frmqtgl_djd has to make its own room before it shows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // cmdbc_Click still touches cmdzf after storeAndClose has returned, so closing must not delete
    // the window.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    dtpdqrq = ui::makeDateBox(frame);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    txtdjh = makeBox(frame, "txtdjh", 50);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    txtje = makeBox(frame, "txtje", 50);
    txtje->setAlignment(Qt::AlignRight);
    cbojbr = makeCombo(frame, "cbojbr", false);
    txtzdr = makeBox(frame, "txtzdr", 25);
    frames::fitMaker(txtzdr);
    txtbz = makeBox(frame, "txtbz", 149);
    cmdbc = frames::makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdzf = frames::makeButton(this, "cmdzf", texts_.voidCaption);
    cmdtc = frames::makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    // Stays empty here. The two windows arrange the common boxes differently, so each derived
    // constructor places them along with its own.
    form_ = new QGridLayout(frame);

    auto *heading = frames::makeTitle(this, texts_.heading);
    heading->setAlignment(Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdbc, cmdzf, cmdtc})
        buttons->addWidget(b);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(frame);
    outer->addLayout(buttons);

    // The amount box is not in this loop because it takes the variant for amounts below.
    for (QLineEdit *box : {txtdjh, txtzdr, txtbz})
        glmk::InputBehaviour::attach(box);
    glmk::InputBehaviour::attachAmount(txtje);
    // When handleAddItem reports that it dealt with the choice, the selection is cleared, so the
    // add item is not left standing as the employee.
    connect(cbojbr, &QComboBox::activated, this, [this] {
        if (masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this))
            cbojbr->setCurrentIndex(-1);
    });
    connect(cmdbc, &QPushButton::clicked, this, &MemoEntry::cmdbc_Click);
    connect(cmdzf, &QPushButton::clicked, this, &MemoEntry::cmdzf_Click);
    connect(cmdtc, &QPushButton::clicked, this, &MemoEntry::cmdtc_Click);
}

// Form_Load calls functions that the derived windows override. They can be reached now, but not
// from the base constructor, where the derived part does not exist yet.
void MemoEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

// Writes the defaults of a new memo in every case and lets openStored write over them for an edit.
// A stored field that is null therefore keeps its default, and a number is proposed even when an
// existing memo is opened.
void MemoEntry::Form_Load()
{
    const LoginState &login = loginState();
    // A closed period's copy only shows; a viewer may have locked the
    // window before it loads.
    if (!login.isWritable()) {
        cmdbc->setEnabled(false);
        cmdzf->setEnabled(false);
    }
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    cbojbr->setCurrentIndex(-1);
    txtdjhTag = posting::proposeNumber(tableOf(texts_.kind), texts_.prefix, login.BusinessDate);
    txtdjh->setText(txtdjhTag);
    txtje->setText(fmt::amount(0));
    dtpdqrq->setDate(login.BusinessDate);
    txtzdr->clear();
    txtbz->clear();
    // Must come before openStored: it clears the very boxes and held ids that openStored fills,
    // and in the other order the stored partner would be wiped out.
    loadOwn();
    if (Editbz == QLatin1String("Edit") && !openStored()) {
        // A record that cannot be read is never saved over as a new one.
        cmdbc->setEnabled(false);
        cmdzf->setEnabled(false);
    }
}

bool MemoEntry::openRecord(const QString &sql)
{
    glmk::SqlResult r = glmk::ExecSql(sql, {recordId()});
    if (!r.ok() || r->eof())
        return false;
    fillCommon(r.rs());
    return true;
}

// Expects a recordset standing on a row. Shared by both windows, whose statements select different
// columns.
void MemoEntry::fillCommon(const db::Recordset &rs)
{
    // Covers both a column the statement did not select and a null value; either way the box keeps
    // its default.
    auto has = [&rs](const QString &f) { return rs.hasField(f) && !rs.isNull(f); };
    if (has(QStringLiteral("djh")))
        glmk::SetStoredText(txtdjh, rs.text(QStringLiteral("djh")));
    if (has(QStringLiteral("autodjh")))
        txtdjhTag = rs.text(QStringLiteral("autodjh"));
    // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a time stored behind the
    // date does not matter.
    if (has(QStringLiteral("ywrq")))
        dtpdqrq->setDate(QDate::fromString(rs.text(QStringLiteral("ywrq")).left(10), Qt::ISODate));
    const QString amountField = amountFieldOf(texts_.kind);
    if (has(amountField))
        glmk::ShowAmount(txtje, rs.number(amountField));
    // The employee is selected by name. A name that is not in the filled list gives -1, nothing is
    // selected, and the save asks for an employee.
    if (has(QStringLiteral("ygmc")))
        cbojbr->setCurrentIndex(cbojbr->findText(rs.text(QStringLiteral("ygmc"))));
    if (has(QStringLiteral("zdr")))
        glmk::SetStoredText(txtzdr, rs.text(QStringLiteral("zdr")));
    if (has(QStringLiteral("bz")))
        glmk::SetStoredText(txtbz, rs.text(QStringLiteral("bz")));
}

// Meant to be read once cmdbc_Click has established through FigureIfAny that the box holds an
// amount.
double MemoEntry::amount() const
{
    return glmk::Figure(txtje);
}

qint64 MemoEntry::employeeId() const
{
    return cbojbr->currentIndex() < 0 ? 0 : masterdata::comboId(cbojbr, cbojbr->currentIndex());
}

// Holds the checks common to both memos and fits checkOwn in among them. With employeeFirst_
// false, as the deposit sets it, the order is number, own fields, amount, employee; with it true
// the own fields come last. The first failure ends the save, so the order decides which message
// the user sees.
void MemoEntry::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    // Form_Load and voiding lock the memo only by disabling this button, so its state is asked
    // here as well.
    if (!cmdbc->isEnabled())
        return;
    // The generated number goes back into the box, so an emptied number can be mended by simply
    // saving again.
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, texts_.numberEmpty);
        txtdjh->setText(txtdjhTag);
        return;
    }
    if (!employeeFirst_ && !checkOwn())
        return;
    // An empty box or a lone sign or point is no amount.
    if (!glmk::FigureIfAny(txtje)) {
        ui::info(this, texts_.amountWrong);
        return;
    }
    if (cbojbr->currentText().trimmed().isEmpty()) {
        ui::info(this, texts_.employeeEmpty);
        return;
    }
    if (employeeFirst_ && !checkOwn())
        return;
    // 0 stands for a memo that has no record yet.
    const qint64 existing = Editbz == QLatin1String("Edit") ? recordId() : 0;
    // The derived window's store reads the boxes and writes through the connection it is handed.
    // Voiding is switched off only after a successful save; after a failed one the window stays
    // usable for another try.
    if (storeAndClose(
            this, cmdbc, texts_.listName,
            [this, existing](db::Connection &conn, const posting::Session &s) { return store(conn, existing, s); },
            nullptr))
        cmdzf->setEnabled(false);
}

// Voids the stored record by kind and id. Changes typed in the boxes are not saved by it, and a
// memo that is still new has nothing to void, so it is ignored.
void MemoEntry::cmdzf_Click()
{
    if (!cmdzf->isEnabled() || Editbz != QLatin1String("Edit"))
        return;
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        return posting::voidMemo(conn, texts_.kind, recordId(), posting::Session::fromLogin());
    });
    if (!result.ok())
        ui::info(this, result.message);
    // Runs after a refusal as well as after a success: either way this window can neither save nor
    // void again, and the list is read afresh.
    cmdbc->setEnabled(false);
    cmdzf->setEnabled(false);
    refillList(texts_.listName);
}

// ---------------------------------------------------------------- IOU

frmqtgl_qtd::frmqtgl_qtd(QWidget *parent)
    : MemoEntry({.kind = posting::Memo::Iou,
                 .formName = QStringLiteral("frmqtgl_qtd"),
                 .caption = QStringLiteral("欠条"),
                 .heading = QStringLiteral("欠  条"),
                 .prefix = QStringLiteral("QT-"),
                 .listName = QStringLiteral("frmqtgl_qtgl"),
                 .voidCaption = QStringLiteral("归还作废(&C)"),
                 .numberEmpty = QStringLiteral("单据号不能为空!"),
                 .amountWrong = QStringLiteral("请正确填写金额"),
                 .employeeEmpty = QStringLiteral("经办人不能为空!"),
                 .amountLabel = QStringLiteral("金 额：")},
                parent)
{
    // The base's frame is reached through one of its boxes, so that the added boxes share one
    // parent with the common ones.
    QWidget *frame = txtdjh->parentWidget();
    cboqkdw = makeCombo(frame, "cboqkdw", true);
    cboskdw = makeCombo(frame, "cboskdw", true);
    // Partners' names are long: a name of ten characters shows whole.
    ui::fitDropDown(cboqkdw, 10);
    ui::fitDropDown(cboskdw, 10);
    for (QComboBox *box : {cboqkdw, cboskdw}) {
        // A party is chosen in the list; a name typed is only text, which
        // the save checks against the held id.
        ui::chooseOnlyInList(box);
        box->lineEdit()->setMaxLength(kPartyNameLength);
        glmk::InputBehaviour::attach(box->lineEdit());
    }
    form_->addWidget(label(frame, "日  期："), 0, 0);
    form_->addWidget(dtpdqrq, 0, 1);
    form_->addWidget(label(frame, "单 据 号：*"), 0, 2);
    form_->addWidget(txtdjh, 0, 3, 1, 3);
    form_->addWidget(label(frame, "欠款单位："), 1, 0);
    form_->addWidget(cboqkdw, 1, 1);
    form_->addWidget(label(frame, "金 额："), 1, 2);
    form_->addWidget(txtje, 1, 3, 1, 3);
    form_->addWidget(label(frame, "赊款单位："), 2, 0);
    form_->addWidget(cboskdw, 2, 1);
    form_->addWidget(label(frame, "经 办 人：*"), 2, 2);
    form_->addWidget(cbojbr, 2, 3);
    form_->addWidget(label(frame, "制 单 人：*"), 2, 4);
    form_->addWidget(txtzdr, 2, 5);
    form_->addWidget(label(frame, "备  注："), 3, 0);
    form_->addWidget(txtbz, 3, 1, 1, 5);
    // Tab starts at the debtor, where loadOwn puts the focus, and comes to the number, date and
    // maker last.
    QWidget *order[] = {cboqkdw, txtje, cboskdw, cbojbr, txtbz, cmdzf, cmdbc, cmdtc, txtdjh, dtpdqrq, txtzdr};
    ui::setTabChain({std::begin(order), std::end(order)});
    // activated reports only the user's choice, so the text that partyChosen writes into the box
    // does not start it again.
    connect(cboqkdw, &QComboBox::activated, this, [this] { partyChosen(cboqkdw, &cboqkdwTag); });
    connect(cboskdw, &QComboBox::activated, this, [this] { partyChosen(cboskdw, &cboskdwTag); });
}

// Keeps a party's text and held id in step. Choosing the business holds "0"; choosing a partner
// with id 17 in the picker shows its name and holds "17". If the picker is cancelled, the box
// falls back to the business, so the request text does not stay behind as a party.
void frmqtgl_qtd::partyChosen(QComboBox *box, QString *tag)
{
    if (box->currentText() == kSelf) {
        *tag = QStringLiteral("0");
        return;
    }
    if (box->currentText() != kPartner)
        return;
    if (pickers::frmxz_wldw::pick(this)) {
        // pick returns only whether a partner was chosen; the name and id are left in the login
        // state, so they are read straight away.
        const LoginState &s = loginState();
        showParty(box, s.PickedPartnerName);
        *tag = QString::number(s.PickedPartnerId);
    } else {
        showParty(box, kSelf);
        *tag = QStringLiteral("0");
    }
}

void frmqtgl_qtd::loadOwn()
{
    for (QComboBox *box : {cboqkdw, cboskdw}) {
        box->clear();
        box->addItems({kSelf, kPartner});
        // Adding items to an empty combo box selects the first one. Without this line the business
        // would appear chosen while no id is held.
        box->setCurrentIndex(-1);
        showParty(box, QString());
    }
    // Empty is not the same as "0": an empty text is no number and fails checkOwn, while "0" would
    // name the business.
    cboqkdwTag.clear();
    cboskdwTag.clear();
    cboqkdw->setFocus();
}

// The parties are looked up separately rather than joined, because a party id of 0 means the
// business and needs no partner record; an inner join could then drop the whole memo.
bool frmqtgl_qtd::openStored()
{
    glmk::SqlResult r = glmk::ExecSql(
        QStringLiteral("SELECT qtb.*, ygxxb.ygmc FROM qtb INNER JOIN ygxxb ON qtb.jbrid = ygxxb.id WHERE qtb.id=?"),
        {qtbid});
    if (!r.ok() || r->eof())
        return false;
    fillCommon(r.rs());
    // A partner that is gone, or a failed query, gives an empty name. The memo still opens, but
    // checkOwn refuses to save it until that party is chosen again.
    auto partyText = [](qint64 id) -> QString {
        if (id == 0)
            return kSelf;
        glmk::SqlResult p = glmk::ExecSql(QStringLiteral("SELECT dwmc FROM wldwb WHERE id=?"), {id});
        return p.ok() && !p->eof() ? p->text(QStringLiteral("dwmc")) : QString();
    };
    const qint64 qk = r->integer(QStringLiteral("qkdwid"));
    const qint64 sk = r->integer(QStringLiteral("skdwid"));
    cboqkdwTag = QString::number(qk);
    cboskdwTag = QString::number(sk);
    showParty(cboqkdw, partyText(qk));
    showParty(cboskdw, partyText(sk));
    return true;
}

// Requires both parties to be named, each name to match its held id, and the business to be one
// side and a partner the other. The match is tested before the sides are compared, since the
// comparison goes by text alone.
bool frmqtgl_qtd::checkOwn()
{
    const QString debtor = cboqkdw->currentText().trimmed();
    const QString creditor = cboskdw->currentText().trimmed();
    if (debtor.isEmpty()) {
        ui::info(this, QStringLiteral("欠款单位不能为空!"));
        return false;
    }
    if (creditor.isEmpty()) {
        ui::info(this, QStringLiteral("赊款单位不能为空!"));
        return false;
    }
    // Text and held id together must name the business itself or one partner.
    auto valid = [](const QString &text, const QString &tag) {
        bool numeric = false;
        const qint64 id = tag.trimmed().toLongLong(&numeric);
        // Refused before any use of the id, because a failed conversion yields 0, which would pass
        // for the business.
        if (!numeric)
            return false;
        if (text == kSelf && id == 0)
            return true;
        // The partner must exist at this moment under exactly this name. With 17 held, a name
        // typed over the choice finds no row, and neither does a partner renamed since it was
        // chosen. A failed query counts as no match.
        glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT 1 FROM wldwb WHERE id=? AND dwmc=?"), {id, text});
        return r.ok() && !r->eof();
    };
    if (!valid(debtor, cboqkdwTag)) {
        ui::info(this, QStringLiteral("欠款单位选择有误，请重新选择"));
        return false;
    }
    if (!valid(creditor, cboskdwTag)) {
        ui::info(this, QStringLiteral("赊款单位选择有误，请重新选择"));
        return false;
    }
    // The business on both sides is refused here, a partner on both sides just below. What remains
    // is one of each: the business owing a partner, or a partner owing the business.
    if (debtor == kSelf && creditor == kSelf) {
        ui::info(this, QStringLiteral("欠条双方不能相同"));
        return false;
    }
    if (debtor != kSelf && creditor != kSelf) {
        ui::info(this, QStringLiteral("欠条不能与本单位无关"));
        return false;
    }
    return true;
}

// Called by way of cmdbc_Click, after checkOwn has shown that both held ids are numbers, so the
// conversions below cannot turn a bad text into 0.
posting::Result frmqtgl_qtd::store(db::Connection &conn, qint64 existingId, const posting::Session &session)
{
    posting::IouDraft d;
    d.djh = txtdjh->text();
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.qkdwid = cboqkdwTag.toLongLong();
    d.skdwid = cboskdwTag.toLongLong();
    d.qkje = amount();
    d.jbrid = employeeId();
    d.zdr = txtzdr->text();
    d.bz = txtbz->text();
    return posting::saveIou(conn, d, existingId, session);
}

// ---------------------------------------------------------------- deposit

frmqtgl_djd::frmqtgl_djd(QWidget *parent)
    : MemoEntry({.kind = posting::Memo::Deposit,
                 .formName = QStringLiteral("frmqtgl_djd"),
                 .caption = QStringLiteral("定金"),
                 .heading = QStringLiteral("定  金"),
                 .prefix = QStringLiteral("DJ-"),
                 .listName = QStringLiteral("frmqtgl_djgl"),
                 .voidCaption = QStringLiteral("作废(&C)"),
                 .numberEmpty = QStringLiteral("单据号不能为空！"),
                 .amountWrong = QStringLiteral("请正确填写金额！"),
                 .employeeEmpty = QStringLiteral("经办人不能为空！"),
                 .amountLabel = QStringLiteral("金 额：")},
                parent)
{
    // Lets checkOwn run before the amount and the employee are tested, so a missing partner or
    // account is reported first.
    employeeFirst_ = false;
    QWidget *frame = txtdjh->parentWidget();
    txtdwmc = makeBox(frame, "txtdwmc", 50);
    glmk::InputBehaviour::attach(txtdwmc);
    cmddwmc = frames::makeButton(frame, "cmddwmc", QStringLiteral(">"));
    cboyhzh = makeCombo(frame, "cboyhzh", false);
    // The picker's small button stands at the box's right end, as in the documents.
    QHBoxLayout *partnerRow = frames::makePickerRow(txtdwmc, cmddwmc);
    form_->addWidget(label(frame, "单 据 号："), 0, 0);
    form_->addWidget(txtdjh, 0, 1);
    form_->addWidget(label(frame, "日  期："), 0, 2);
    form_->addWidget(dtpdqrq, 0, 3);
    form_->addWidget(label(frame, "单位名称："), 1, 0);
    form_->addLayout(partnerRow, 1, 1);
    form_->addWidget(label(frame, "金 额："), 1, 2);
    form_->addWidget(txtje, 1, 3);
    form_->addWidget(label(frame, "收款账户："), 2, 0);
    form_->addWidget(cboyhzh, 2, 1);
    form_->addWidget(label(frame, "经 办 人："), 2, 2);
    form_->addWidget(cbojbr, 2, 3);
    form_->addWidget(label(frame, "备  注："), 3, 0);
    form_->addWidget(txtbz, 3, 1);
    form_->addWidget(label(frame, "制 单 人："), 3, 2);
    form_->addWidget(txtzdr, 3, 3);
    QWidget *order[] = {txtdjh, txtdwmc, txtje, txtbz, txtzdr, cmdbc, cmdzf, cmdtc, cbojbr, dtpdqrq, cmddwmc, cboyhzh};
    ui::setTabChain({std::begin(order), std::end(order)});

    // A child of the window rather than of the frame, since a child widget is clipped at its
    // parent's edges.
    VSFlexGrid2 = new ui::DropDownGrid(this);
    VSFlexGrid2->setObjectName(QStringLiteral("VSFlexGrid2"));
    // The measures are in twips: at 96 pixels per inch the list is 405 pixels wide and 115 high.
    VSFlexGrid2->setPlacement(0, 0, 6075, kPartnerListHeight);
    // A click on the window's background or on its frame closes the list.
    frames::closeOnClickBeside(VSFlexGrid2, this, {frame});
    // Every partner, suppliers and customers alike, disabled ones too, under
    // captions that fit both.
    partner_ = new frames::TypeAhead(txtdwmc, VSFlexGrid2,
                                     {.captionForm = QString(),
                                      .captions = frames::anyPartnerCaptions(),
                                      .table = QStringLiteral("wldwb"),
                                      .codeKey = QStringLiteral("dwbh"),
                                      .nameKey = QStringLiteral("dwmc"),
                                      .condition = QString()},
                                     this);
    // After a choice from the list the focus goes on to the amount, just as after the picker in
    // cmddwmc_Click.
    connect(partner_, &frames::TypeAhead::chosen, this, [this] { txtje->setFocus(); });
    connect(cmddwmc, &QPushButton::clicked, this, &frmqtgl_djd::cmddwmc_Click);
    connect(cboyhzh, &QComboBox::activated, this, [this] {
        if (masterdata::handleAddItem(cboyhzh, masterdata::MasterKind::Account, this))
            cboyhzh->setCurrentIndex(-1);
    });
}

// The room is made before the base class handles the show and loads the memo, and only on the
// first show, since the enlarged rows and columns keep their minimum sizes.
void frmqtgl_djd::showEvent(QShowEvent *event)
{
    if (!roomForList_) {
        roomForList_ = true;
        makeRoomForPartnerList();
    }
    MemoEntry::showEvent(event);
}

void frmqtgl_djd::makeRoomForPartnerList()
{
    // The partner list drops over the fields of both columns under the
    // partner, down to the frame's foot and no further: the buttons below
    // stay free to click. The frame's rows grow alike until its foot is that
    // far below the box, its field columns until its right edge is as far
    // right as the list's.
    QWidget *frame = txtdwmc->parentWidget();
    // The columns are set up here, ahead of loadOwn, because the size of the dropped list is read
    // next.
    partner_->setupHeader();
    const QSize list = VSFlexGrid2->droppedSize();
    // Pixels still missing at the foot and at the right edge; zero or less means the list fits on
    // that side.
    struct Lack {
        int below, right;
    };
    auto lack = [this, frame, list]() -> Lack {
        // Laid out now at the size the window opens with; its own resize
        // comes later, from the window system.
        form_->activate();
        frame->updateGeometry();
        layout()->activate();
        layout()->setGeometry(QRect(QPoint(0, 0), layout()->totalSizeHint()));
        const QPoint box = txtdwmc->mapTo(frame, QPoint(0, txtdwmc->height()));
        // Take a list 405 by 115, a frame 430 by 150 and a box that starts at x 80 and ends at y
        // 70. Below, 115 - (150 - 70) = 35 pixels are missing; at the right, 80 + 405 - 430 = 55.
        return {list.height() - (frame->height() - box.y()), box.x() + list.width() - frame->width()};
    };
    // Grows and measures again until nothing is missing, as the layout need not hand out exactly
    // what was asked. The grown sums bound the loop: a direction that has been given the list's
    // whole height or width no longer keeps it running, so a layout that does not respond cannot
    // hold it forever.
    for (Lack l = lack(), grown{0, 0}; (l.below > 0 && grown.below < list.height()) ||
                                       (l.right > 0 && grown.right < list.width());
         l = lack()) {
        if (l.below > 0) {
            // The partner's own row grows by half below its box, the two
            // rows under it whole: two and a half rows' growth.
            const int step = std::max(1, (2 * l.below) / 5);
            // With 35 pixels missing the step is 2 * 35 / 5 = 14, and two and a half rows of 14
            // make up the 35. A lack of 1 or 2 would divide to 0, so the step is held to at least
            // 1 and each pass makes progress.
            for (int row = 0; row < form_->rowCount(); ++row)
                form_->setRowMinimumHeight(row, form_->cellRect(row, 0).height() + step);
            grown.below += step;
        }
        if (l.right > 0) {
            // The two field columns share it.
            const int step = std::max(1, l.right / 2);
            // Columns 1 and 3 hold the boxes, 0 and 2 the labels. A lack of 55 gives each 27,
            // which makes 54; the pixel left over is picked up by the next pass, where the step is
            // again at least 1.
            for (int column : {1, 3})
                form_->setColumnMinimumWidth(column, form_->cellRect(0, column).width() + step);
            grown.right += step;
        }
    }
    adjustSize();
    // The window system took the size it opened with as its fixed one: told
    // only the larger smallest size, it would keep a largest size below it.
    setFixedSize(size());
}

// Read from the type-ahead, which holds the id, so there is no second copy that could fall out of
// step.
QString frmqtgl_djd::txtdwmcTag() const
{
    return partner_->tag;
}

// Name and id are replaced together, because checkOwn compares them. Cancelling keeps the earlier
// choice, unlike partyChosen in the debt note, and the dropped list is closed in both cases.
void frmqtgl_djd::cmddwmc_Click()
{
    if (pickers::frmxz_wldw::pick(this)) {
        const LoginState &s = loginState();
        partner_->writeQuietly(s.PickedPartnerName);
        partner_->tag = QString::number(s.PickedPartnerId);
        txtje->setFocus();
    }
    partner_->hide();
}

// Presets the operator as maker and cash as the account. Form_Load has cleared txtzdr before this
// call, so the name set here stands. If there is no cash account nothing is selected, and checkOwn
// asks for one.
void frmqtgl_djd::loadOwn()
{
    partner_->setupHeader();
    txtzdr->setText(loginState().SessionOperatorName);
    masterdata::fillMasterCombo(cboyhzh, masterdata::MasterKind::Account);
    cboyhzh->setCurrentIndex(cboyhzh->findText(QStringLiteral("现金")));
    partner_->writeQuietly(QString());
    partner_->tag.clear();
    partner_->hide();
    txtdjh->setFocus();
}

// All the joins are inner, so a deposit whose partner, account or employee record is gone returns
// no row; Form_Load then disables saving and voiding. The partner's name comes from wldwb as it is
// now, which is also what checkOwn compares with.
bool frmqtgl_djd::openStored()
{
    glmk::SqlResult r = glmk::ExecSql(
        QStringLiteral("SELECT djb.*, wldwb.dwbh, wldwb.dwmc, yhzhb.yhmc, ygxxb.ygmc FROM djb "
                       "INNER JOIN wldwb ON djb.dwid = wldwb.id INNER JOIN yhzhb ON djb.yhzhid = yhzhb.id "
                       "INNER JOIN ygxxb ON djb.jbrid = ygxxb.id WHERE djb.id=?"),
        {djbid});
    if (!r.ok() || r->eof())
        return false;
    fillCommon(r.rs());
    partner_->writeQuietly(r->text(QStringLiteral("dwmc")));
    partner_->tag = QString::number(r->integer(QStringLiteral("dwid")));
    partner_->hide();
    cboyhzh->setCurrentIndex(cboyhzh->findText(r->text(QStringLiteral("yhmc"))));
    return true;
}

bool frmqtgl_djd::checkOwn()
{
    bool numeric = false;
    partner_->tag.toLongLong(&numeric);
    // A name typed without choosing a partner leaves no number in the tag and is answered like an
    // empty name.
    if (txtdwmc->text().trimmed().isEmpty() || !numeric) {
        ui::info(this, QStringLiteral("单位名称不能为空！"));
        return false;
    }
    // A name typed over the choice: stored, the deposit would name a partner
    // the window no longer showed. The choice and the typed name both stay,
    // so the name can be mended or the choice's name typed again.
    if (!frames::recordNamed(QStringLiteral("wldwb"), QStringLiteral("dwmc"), partner_->tag.toLongLong(),
                             txtdwmc->text().trimmed())) {
        ui::info(this, QStringLiteral("无该单位，请重新选择单位！"));
        return false;
    }
    // Refuses an empty text, a text with no item selected, and an item without a record id, such
    // as the add item. The index is tested before comboId is asked about it.
    if (cboyhzh->currentText().trimmed().isEmpty() || cboyhzh->currentIndex() < 0
        || masterdata::comboId(cboyhzh, cboyhzh->currentIndex()) == 0) {
        ui::info(this, QStringLiteral("银行账户不能为空！"));
        return false;
    }
    return true;
}

// Relies on checkOwn having passed: the partner's id is a number and the account's index points to
// a real item, so neither is tested again.
posting::Result frmqtgl_djd::store(db::Connection &conn, qint64 existingId, const posting::Session &session)
{
    posting::DepositDraft d;
    d.djh = txtdjh->text();
    d.autodjh = txtdjhTag;
    d.dwid = partner_->tag.toLongLong();
    d.ywrq = dtpdqrq->date();
    d.djje = amount();
    d.yhzhid = masterdata::comboId(cboyhzh, cboyhzh->currentIndex());
    d.jbrid = employeeId();
    d.zdr = txtzdr->text();
    d.bz = txtbz->text();
    return posting::saveDeposit(conn, d, existingId, session);
}

// ---------------------------------------------------------------- lists

MemoList::MemoList(frames::DocumentListKind kind, QWidget *parent) : DocumentListFrame(std::move(kind), parent)
{
    // The table is taken from the date column: qtb.ywrq gives qtb.zfbz=0 and djb.ywrq gives
    // djb.zfbz=0. The configuration is read through listKind() because the parameter has already
    // been moved from.
    const QString voidCondition = listKind().dateColumn.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".zfbz=0");
    chkzf = new QCheckBox(QStringLiteral("不显示作废单据"), this);
    chkzf->setObjectName(QStringLiteral("chkzf"));
    chkzf->adjustSize();
    // The condition has to be in place before refill reads the list again. Unticking empties it,
    // which brings the voided memos back.
    connect(chkzf, &QCheckBox::clicked, this, [this, voidCondition] {
        standingCondition = chkzf->isChecked() ? voidCondition : QString();
        refill();
    });
}

// The sfzf column takes its value from the field zfbz: a text for a voided memo, an empty cell
// otherwise. Other columns keep the base formatting.
listframe::CellFormat MemoList::cellFormat(const QString &key, const db::Recordset &rs) const
{
    if (listframe::isOneOf(key, {"sfzf"}))
        return listframe::fieldFlag(rs, QStringLiteral("zfbz"), QStringLiteral("已作废"), QString());
    return DocumentListFrame::cellFormat(key, rs);
}

namespace
{
// The remove function is wrapped in a lambda because removeMemo also needs the memo's kind, which
// the list's own signature does not carry. The deposit list does the same with its kind.
frames::DocumentListKind iouList()
{
    using C = frames::ListColumn;
    frames::DocumentListKind k{
        .posting = posting::KindId::PurchaseReceipt, // unused: the records are the window's own
        .list = moneyListConfig("frmqtgl_qtgl", "欠条管理", "路径：其它管理\\欠条管理", "欠条", "欠条查询", 14),
        .entryName = QStringLiteral("frmqtgl_qtd"),
        // The parties are named by the fill (cellFormat), for this statement
        // and the document search's alike.
        .select = QStringLiteral("SELECT qtb.*, ygxxb.ygmc FROM qtb "
                                 "INNER JOIN ygxxb ON qtb.jbrid = ygxxb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("qtb.ywrq"),
        .order = QStringLiteral("ORDER BY qtb.ywrq DESC, qtb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该欠条款记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("qkje"), {QStringLiteral("qkje")}, C::Amount}},
        .remove = [](db::Connection &conn, qint64 id,
                     const posting::Session &s) { return posting::removeMemo(conn, posting::Memo::Iou, id, s); },
        .prepareEntry = prepareEntry(&frmqtgl_qtd::qtbid),
        .refillWhenGone = true,
    };
    return k;
}

frames::DocumentListKind depositList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list =
        moneyListConfig("frmqtgl_djgl", "定金管理", "路径：其它管理\\定金管理", "定金", "定金查询", 14);
    // Has to be done before k is built, since k takes its own copy of the configuration.
    list.bannerSlot.clear(); // the deposit list shows no banner
    frames::DocumentListKind k{
        .posting = posting::KindId::PurchaseReceipt, // unused: the records are the window's own
        .list = list,
        .entryName = QStringLiteral("frmqtgl_djd"),
        .select = QStringLiteral("SELECT wldwb.dwbh, wldwb.dwmc, yhzhb.yhmc, djb.*, ygxxb.ygmc FROM djb "
                                 "INNER JOIN yhzhb ON djb.yhzhid = yhzhb.id INNER JOIN wldwb ON djb.dwid = wldwb.id "
                                 "INNER JOIN ygxxb ON djb.jbrid = ygxxb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("djb.ywrq"),
        .order = QStringLiteral("ORDER BY djb.ywrq DESC, djb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该定金记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("djje"), {QStringLiteral("djje")}, C::Amount}},
        .remove = [](db::Connection &conn, qint64 id,
                     const posting::Session &s) { return posting::removeMemo(conn, posting::Memo::Deposit, id, s); },
        .prepareEntry = prepareEntry(&frmqtgl_djd::djbid),
        .refillWhenGone = true,
    };
    return k;
}
} // namespace

frmqtgl_qtgl::frmqtgl_qtgl(QWidget *parent) : MemoList(iouList(), parent)
{
    // The void box stands left of the period, 200 twips before its option.
    QWidget *panel = findChild<QWidget *>(QStringLiteral("FilterPanel"));
    // If the panel is not found or is not laid out as a row, the box simply stays where MemoList
    // created it.
    if (auto *row = panel ? qobject_cast<QBoxLayout *>(panel->layout()) : nullptr) {
        chkzf->setParent(panel);
        // Both insertions are at position 0, so the box, inserted second, ends up leftmost with
        // the gap behind it.
        row->insertSpacing(0, ui::twipsToPixels(200));
        row->insertWidget(0, chkzf);
        panel->adjustSize();
    }
}

// The list's statement delivers only the ids of the two parties, so their names are put in here.
// The column index is looked up once, and the returned function then serves row after row.
listframe::CellFormat frmqtgl_qtgl::cellFormat(const QString &key, const db::Recordset &rs) const
{
    if (!listframe::isOneOf(key, {"qkdwmc", "skdwmc"}))
        return MemoList::cellFormat(key, rs);
    // qkdwmc reads its id from qkdwid, and skdwmc from skdwid.
    const int idCol = rs.fieldIndex(key.startsWith(QLatin1String("qk"), Qt::CaseInsensitive) ? QStringLiteral("qkdwid")
                                                                                            : QStringLiteral("skdwid"));
    if (idCol < 0)
        return listframe::emptyCell();
    // Each party's name, read once for the fill; 0 is the business itself,
    // and a partner that is gone leaves the cell empty.
    auto names = std::make_shared<QHash<qint64, QString>>();
    // If this query fails the map stays empty: partners then show as blank cells, while the
    // business is still named. The map is shared because the returned function outlives this call.
    if (auto r = glmk::ExecSql(QStringLiteral("SELECT id, dwmc FROM wldwb")); r.ok() && r.isQuery())
        for (r->moveFirst(); !r->eof(); r->moveNext())
            names->insert(r->integer(QStringLiteral("id")), r->text(QStringLiteral("dwmc")));
    return [idCol, names](const db::Recordset &r) {
        // A null id is shown as the business, just like 0.
        if (r.isNullAt(idCol) || r.integerAt(idCol) == 0)
            return kSelf;
        return names->value(r.integerAt(idCol));
    };
}

frmqtgl_djgl::frmqtgl_djgl(QWidget *parent) : MemoList(depositList(), parent)
{
    lbldjhj = new QLabel(QStringLiteral("定金合计："), this);
    lbldjhj->setObjectName(QStringLiteral("lbldjhj"));
    lbldjhj->adjustSize();
    // The void box and the total stand beside the path, at their own places.
    addTopControl(chkzf, 3000, 380);
    addTopControl(lbldjhj, 5000, 440);
    cmdbbtj = new QPushButton(QStringLiteral("统计报表"), this);
    cmdbbtj->setObjectName(QStringLiteral("cmdbbtj"));
    // It closes the right-hand row, left of 查找.
    addButton(cmdbbtj, listframe::ButtonPlace::BottomRight);
    connect(cmdbbtj, &QPushButton::clicked, this, &frmqtgl_djgl::cmdbbtj_Click);
}

// Shows the total of the deposits after a fill. A grid without the amount column gives 0 without
// asking for a sum. The label is resized because its text changes length with the amount.
void frmqtgl_djgl::afterFill()
{
    const QString key = QStringLiteral("djje");
    const double total = keyColumn(key) < 0 ? 0 : amountTotal(key);
    lbldjhj->setText(QStringLiteral("定金合计：") + fmt::amount(total));
    lbldjhj->adjustSize();
}

// The report window is opened by its registered name, so this file needs no knowledge of its
// class.
void frmqtgl_djgl::cmdbbtj_Click()
{
    shell::WindowRegistry::instance().open(QStringLiteral("frmqtgl_djgl_bbcx"));
}

} // namespace money
