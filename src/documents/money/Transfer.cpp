/*
 * Runs the entry window for moving an amount between two accounts, and the list of those
 * transfers. The list sets Editbz and cqkbid on the entry window; its first show runs Form_Load,
 * which fills in defaults and, in "Edit" mode, lays the stored record over them. Saving checks the
 * boxes, copies them into a draft and passes it to storeAndClose. Account id 0 stands for no
 * account, which is a valid choice and differs from nothing chosen.
 */
#include "documents/money/Transfer.h"
#include "documents/frames/Boxes.h"

#include "documents/core/MoneyPosting.h"
#include "documents/frames/Controls.h"
#include "documents/money/MoneyWindows.h"
#include "masterdata/MasterCombo.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "documents/core/Posting.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"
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
#include <QVBoxLayout>

namespace money
{

namespace
{
// Serves both as the item's text in the account combos and as the text looked up for a stored id
// of 0, so the two always match.
const QString kNoAccount = QStringLiteral("无账户");

// Chooses the item showing `text`; an empty text chooses nothing.
void chooseText(QComboBox *box, const QString &text)
{
    // findText gives -1 for a name that is not listed, so an unknown name also chooses nothing.
    // Empty text is handled apart so that it cannot match an item with a blank name.
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}
} // namespace

frmqtgl_cqkd::frmqtgl_cqkd(QWidget *parent) : MoneyEntry(parent)
{
    setObjectName(QStringLiteral("frmqtgl_cqkd"));
    setWindowTitle(QStringLiteral("存取款单"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Closing only hides the window; deleting it is left to its owner.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *frame = new QGroupBox(this);
    dtpdqrq = ui::makeDateBox(frame);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    txtdjh = makeBox(frame, "txtdjh", 50);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    cbozczh = makeCombo(frame, "cbozczh");
    txtje = makeBox(frame, "txtje", 50);
    txtje->setAlignment(Qt::AlignRight);
    cbozrzh = makeCombo(frame, "cbozrzh");
    cbojbr = makeCombo(frame, "cbojbr");
    txtzdr = makeBox(frame, "txtzdr", 30);
    frames::fitMaker(txtzdr);
    txtbz = makeBox(frame, "txtbz", 149);
    cmdbc = frames::makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = frames::makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));

    auto *grid = new QGridLayout(frame);
    auto label = [frame](const char *text) { return new QLabel(QString::fromUtf8(text), frame); };
    grid->addWidget(label("日  期："), 0, 0);
    grid->addWidget(dtpdqrq, 0, 1);
    grid->addWidget(label("单 据 号：*"), 0, 2);
    grid->addWidget(txtdjh, 0, 3, 1, 3);
    grid->addWidget(label("转出账户："), 1, 0);
    grid->addWidget(cbozczh, 1, 1);
    grid->addWidget(label("金 额："), 1, 2);
    grid->addWidget(txtje, 1, 3, 1, 3);
    grid->addWidget(label("转入账户："), 2, 0);
    grid->addWidget(cbozrzh, 2, 1);
    grid->addWidget(label("经 办 人：*"), 2, 2);
    grid->addWidget(cbojbr, 2, 3);
    grid->addWidget(label("制 单 人："), 2, 4);
    grid->addWidget(txtzdr, 2, 5);
    grid->addWidget(label("备  注："), 3, 0);
    grid->addWidget(txtbz, 3, 1, 1, 5);

    auto *title = frames::makeTitle(this, QStringLiteral("存取款单"));
    title->setAlignment(Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdbc);
    buttons->addWidget(cmdtc);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(title);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    setTabOrder(dtpdqrq, txtdjh);
    setTabOrder(txtdjh, cbozczh);
    setTabOrder(cbozczh, txtje);
    setTabOrder(txtje, cbozrzh);
    setTabOrder(cbozrzh, cbojbr);
    setTabOrder(cbojbr, txtzdr);
    setTabOrder(txtzdr, txtbz);
    setTabOrder(txtbz, cmdbc);
    setTabOrder(cmdbc, cmdtc);

    glmk::InputBehaviour::attach(txtdjh);
    glmk::InputBehaviour::attachAmount(txtje);
    glmk::InputBehaviour::attach(txtzdr);
    glmk::InputBehaviour::attach(txtbz);

    // activated comes only from the user's choice, not from setCurrentIndex, so filling the combos
    // or loading a record does not start the add step.
    connect(cbozczh, &QComboBox::activated, this, [this] { accountChosen(cbozczh); });
    connect(cbozrzh, &QComboBox::activated, this, [this] { accountChosen(cbozrzh); });
    connect(cbojbr, &QComboBox::activated, this, [this] {
        // With the index back at -1 the combo's text is empty, and cmdbc_Click refuses the save
        // until an employee is picked.
        if (masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this))
            cbojbr->setCurrentIndex(-1);
    });
    connect(cmdbc, &QPushButton::clicked, this, &frmqtgl_cqkd::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmqtgl_cqkd::cmdtc_Click);
}

// Gives the chosen item's id as text, or an empty string when nothing is chosen. 无账户 gives "0",
// but toLongLong() turns the empty string into 0 as well, so a caller that converts the tag must
// rule out an empty choice first, as cmdbc_Click does.
QString frmqtgl_cqkd::comboTag(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return {};
    return QString::number(masterdata::comboId(box, box->currentIndex()));
}

void frmqtgl_cqkd::fillAccounts()
{
    // Both sides list the accounts in table order, then 无账户 (id 0), then
    // the add item.
    for (QComboBox *box : {cbozczh, cbozrzh}) {
        masterdata::fillMasterCombo(box, masterdata::MasterKind::Account);
        // The add item is last, so inserting at count() - 1 puts this row just above it: with
        // three accounts and the add item, count is 4, 无账户 takes index 3 and the add item moves to
        // 4. accountChosen relies on the add item staying last.
        box->insertItem(box->count() - 1, kNoAccount, qint64(0));
        // A QComboBox selects its first item by itself when filled from empty; -1 makes the user
        // choose an account on purpose.
        box->setCurrentIndex(-1);
    }
}

void frmqtgl_cqkd::accountChosen(QComboBox *box)
{
    // Only the last row, the add item, goes on from here; an account or 无账户 needs no further step.
    if (box->currentIndex() != box->count() - 1)
        return;
    // A new account: both sides are listed afresh and chosen again.
    masterdata::addNew(masterdata::MasterKind::Account, this);
    // Runs whatever came of addNew, so both sides end with nothing chosen even if no account was
    // added.
    fillAccounts();
}

void frmqtgl_cqkd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading waits for the first show because Editbz and cqkbid are set after construction, and
    // Form_Load depends on both.
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

void frmqtgl_cqkd::Form_Load()
{
    const LoginState &login = loginState();
    // Set before openStored, which may switch the button off; in the reverse order a record that
    // failed to load could be saved.
    cmdbc->setEnabled(login.isWritable());
    txtzdr->setText(login.SessionOperatorName);
    fillAccounts();
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    cbojbr->setCurrentIndex(-1);
    // The tag keeps the proposed number apart from the box, so that an emptied box can be refilled
    // and the draft can carry both the typed and the generated number.
    txtdjhTag = posting::proposeNumber(QStringLiteral("cqkb"), QStringLiteral("CQK-"), login.BusinessDate);
    txtdjh->setText(txtdjhTag);
    txtje->setText(fmt::amount(0));
    dtpdqrq->setDate(login.BusinessDate);
    dtpdqrq->setFocus();
    // Comes last because it overwrites the defaults and chooses combo items by their text, which
    // needs the lists already filled.
    if (Editbz == QLatin1String("Edit"))
        openStored();
}

void frmqtgl_cqkd::openStored()
{
    // Through the inner join a transfer whose employee row is missing yields no row, and is then
    // treated as unreadable.
    glmk::SqlResult r = glmk::ExecSql(
        QStringLiteral("SELECT cqkb.*, ygxxb.ygmc FROM cqkb INNER JOIN ygxxb ON cqkb.jbrid = ygxxb.id WHERE cqkb.id=?"),
        {cqkbid});
    if (!r.ok() || r.rs().eof()) {
        // A transfer that cannot be read is never saved over as a new one.
        cmdbc->setEnabled(false);
        return;
    }
    const db::Recordset &rs = r.rs();
    auto text = [&rs](const char *f) { return rs.text(QLatin1String(f)); };
    glmk::SetStoredText(txtdjh, text("djh"));
    // Replaces the number Form_Load proposed, so a save hands the record's own generated number
    // back.
    txtdjhTag = text("autodjh");
    // The first ten characters are exactly yyyy-MM-dd; a time part behind them is dropped before
    // parsing.
    dtpdqrq->setDate(QDate::fromString(text("ywrq").left(10), Qt::ISODate));
    glmk::ShowAmount(txtje, rs.number(QStringLiteral("je")));
    chooseText(cbojbr, text("ygmc"));
    glmk::SetStoredText(txtzdr, text("zdr"));
    glmk::SetStoredText(txtbz, text("bz"));
    // Id 0 needs no query. A failed query or a missing account gives an empty name, which
    // chooseText turns into no choice, so the save then asks for that account.
    auto accountName = [](qint64 id) -> QString {
        if (id == 0)
            return kNoAccount;
        glmk::SqlResult a = glmk::ExecSql(QStringLiteral("SELECT yhmc FROM yhzhb WHERE id=?"), {id});
        return a.ok() && !a.rs().eof() ? a.rs().text(QStringLiteral("yhmc")) : QString();
    };
    chooseText(cbozrzh, accountName(rs.integer(QStringLiteral("zrzhid"))));
    chooseText(cbozczh, accountName(rs.integer(QStringLiteral("zczhid"))));
}

void frmqtgl_cqkd::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    // A disabled button sends no clicks itself; this stops a direct call of the method while
    // saving is locked.
    if (!cmdbc->isEnabled())
        return;
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空!"));
        // Puts the generated or stored number back, so the user can simply save again.
        txtdjh->setText(txtdjhTag);
        return;
    }
    // An empty box or a lone sign is no amount.
    const std::optional<double> figure = glmk::FigureIfAny(txtje);
    if (!figure) {
        ui::info(this, QStringLiteral("请正确填写金额"));
        return;
    }
    const double je = *figure;
    const struct {
        QComboBox *box;
        const char *message;
    } required[] = {{cbojbr, "经办人不能为空!"}, {cbozrzh, "转入账户不能为空账户！"}, {cbozczh, "转出账户不能为空账户！"}};
    // The notices come in the order of the table, one per attempt. 无账户 has a text of its own, so
    // it passes and is stored as id 0; a combo at index -1 has empty text and stops the save.
    for (const auto &r : required) {
        if (r.box->currentText().trimmed().isEmpty()) {
            ui::info(this, QString::fromUtf8(r.message));
            return;
        }
    }
    posting::TransferDraft d;
    d.djh = txtdjh->text();
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.zczhid = comboTag(cbozczh).toLongLong();
    d.zrzhid = comboTag(cbozrzh).toLongLong();
    d.je = je;
    d.jbrid = comboTag(cbojbr).toLongLong();
    d.zdr = txtzdr->text();
    d.bz = txtbz->text();
    // Outside "Edit" mode the id passed on is 0, which marks a new document.
    const qint64 existing = Editbz == QLatin1String("Edit") ? cqkbid : 0;
    // The draft can be captured by reference because the step runs before storeAndClose returns.
    // After a refusal the window stays open with its entries, and cqkbid is left as it was.
    storeAndClose(
        this, cmdbc, QStringLiteral("frmqtgl_cqkgl"),
        [&d, existing](db::Connection &conn, const posting::Session &s) {
            return posting::saveTransfer(conn, d, existing, s);
        },
        &cqkbid);
}

// ---------------------------------------------------------------- the list

namespace
{
// Describes the transfer list: its query, columns, delete step and entry window. yhzhb is joined
// twice under different names because one row shows two accounts. The employee join is inner, as
// in openStored, so a transfer without its employee row is not listed either.
frames::DocumentListKind transferList()
{
    using C = frames::ListColumn;
    // C++20 requires these named members to follow the order in which the struct declares them.
    return {
        .posting = posting::KindId::PurchaseReceipt, // unused: the delete is the transfer's own
        .list = moneyListConfig("frmqtgl_cqkgl", "存取款管理", "路径：其它管理\\存取款管理", "存取单", "存取款查询", 13,
                                true),
        .entryName = QStringLiteral("frmqtgl_cqkd"),
        // A side without an account is listed with an empty name, so that
        // every stored transfer can be opened and deleted.
        .select = QStringLiteral("SELECT cqkb.*, ygxxb.ygmc, yhzhb.yhmc AS zczhmc, yhzhb_1.yhmc AS zrzhmc FROM cqkb "
                                 "INNER JOIN ygxxb ON cqkb.jbrid = ygxxb.id "
                                 "LEFT JOIN yhzhb ON cqkb.zczhid = yhzhb.id "
                                 "LEFT JOIN yhzhb AS yhzhb_1 ON cqkb.zrzhid = yhzhb_1.id WHERE 1=1"),
        .dateColumn = QStringLiteral("cqkb.ywrq"),
        .order = QStringLiteral("ORDER BY cqkb.ywrq DESC, cqkb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该存取款记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("zczhmc"), {QStringLiteral("zczhmc")}, C::Text},
                    {QStringLiteral("zrzhmc"), {QStringLiteral("zrzhmc")}, C::Text},
                    {QStringLiteral("je"), {QStringLiteral("je")}, C::Amount}},
        .remove = &posting::removeTransfer,
        .prepareEntry = prepareEntry(&frmqtgl_cqkd::cqkbid),
    };
}
} // namespace

// The list adds no behaviour of its own here; what sets it apart is what transferList() returns.
frmqtgl_cqkgl::frmqtgl_cqkgl(QWidget *parent) : DocumentListFrame(transferList(), parent) {}

} // namespace money
