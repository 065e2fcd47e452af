/*
 * Builds the window for entering one income or expense document and the list window that manages
 * such documents. The entry window loads on its first show, either proposing a number for a new
 * document or reading the stored header and its lines by qtszbid. The grid is the working copy of
 * the lines: the add, change and delete buttons alter it and refresh the total box, and saving
 * reads the lines back out of it into a draft for the posting layer. Editbz decides between new
 * and stored both at loading and at saving, so it must keep its value while the window is open.
 */
#include "documents/money/IncomeExpense.h"
#include "documents/frames/Boxes.h"

#include "documents/core/MoneyPosting.h"
#include "documents/frames/Controls.h"
#include "documents/money/MoneyWindows.h"
#include "masterdata/MasterCombo.h"
#include "platform/ui/TabOrder.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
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
#include <QVBoxLayout>

namespace money
{

namespace
{
const QString kForm = QStringLiteral("frmqtgl_qtszd");

// Passed to the shared add and modify helpers, which know only the base editor type, so that they
// open this document's editor.
std::unique_ptr<frames::frmjxcgl_fjfy_edit> lineEditor(ui::FlexGrid *grid, QWidget *parent)
{
    return std::make_unique<frmqtgl_qtszd_edit>(grid, parent);
}

// The id of the drop-down's chosen record; 0 for none and the add item.
qint64 chosenId(const QComboBox *box)
{
    // The index is tested first, so comboId is not asked about row -1.
    return box->currentIndex() < 0 ? 0 : masterdata::comboId(box, box->currentIndex());
}
} // namespace

frmqtgl_qtszd_edit::frmqtgl_qtszd_edit(ui::FlexGrid *documentGrid, QWidget *parent)
    : frmjxcgl_fjfy_edit(documentGrid, parent)
{
    setObjectName(QStringLiteral("frmqtgl_qtszd_edit"));
    addItemText = QStringLiteral("新增新费用...");
    continueQuestion = QStringLiteral("添加成功,是否继续添加？");
    // The entry window numbers its lines once the editor has closed.
    numbersEachLine = false;
}

// Builds and wires the widgets only. Combo contents, the grid's layout and the values come later,
// in Form_Load.
frmqtgl_qtszd::frmqtgl_qtszd(QWidget *parent) : MoneyEntry(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("收支单"));
    // Closing only hides the window, so its members can still be read afterwards; its owner has to
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *title = new QLabel(QStringLiteral("收支单"), this);
    title->setObjectName(QStringLiteral("Label7"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    title->setFont(big);
    lbltx = new QLabel(this);
    lbltx->setObjectName(QStringLiteral("lbltx"));
    lbltx->setStyleSheet(QStringLiteral("color: red"));

    auto *header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("Frame1"));
    txtdjh = makeBox(header, "txtdjh", 50);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setAlignment(Qt::AlignCenter);
    dtpdqrq = ui::makeDateBox(header);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cboyhzh = makeCombo(header, "cboyhzh");
    // Shown, not entered: openStored fills it from dydjh, and the draft built in cmdbc_Click
    // leaves it out.
    txtdydjh = makeBox(header, "txtdydjh", 0);
    glmk::MakeDisplayBox(txtdydjh);
    txtdydjh->setAlignment(Qt::AlignCenter);
    txtbz = makeBox(header, "txtbz", 149);
    auto *form = new QGridLayout(header);
    auto label = [](QWidget *p, const char *text) { return new QLabel(QString::fromUtf8(text), p); };
    form->addWidget(label(header, "单 据 号：*"), 0, 0);
    form->addWidget(txtdjh, 0, 1);
    form->addWidget(label(header, "日  期："), 0, 2);
    form->addWidget(dtpdqrq, 0, 3);
    form->addWidget(label(header, "银行账户："), 1, 0);
    form->addWidget(cboyhzh, 1, 1);
    form->addWidget(label(header, "对应单据号："), 1, 2);
    form->addWidget(txtdydjh, 1, 3);
    form->addWidget(label(header, "备  注："), 2, 0);
    form->addWidget(txtbz, 2, 1, 1, 3);

    auto *lines = new QGroupBox(QStringLiteral("费用明细"), this);
    lines->setObjectName(QStringLiteral("Frame2"));
    VSFlexGrid1 = new ui::FlexGrid(lines);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    txthjje = makeBox(lines, "txthjje", 0);
    glmk::MakeDisplayBox(txthjje);
    txthjje->setAlignment(Qt::AlignRight);
    glmk::FitAmounts(txthjje);
    cbojbr = makeCombo(lines, "cbojbr");
    txtzdr = makeBox(lines, "txtzdr", 30);
    auto *under = new QHBoxLayout;
    under->addWidget(label(lines, "合计金额："));
    under->addWidget(txthjje);
    under->addWidget(label(lines, "经 办 人：*"));
    under->addWidget(cbojbr);
    under->addWidget(label(lines, "制 单 人：*"));
    under->addWidget(txtzdr);
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->addWidget(VSFlexGrid1, 1);
    linesLayout->addLayout(under);

    cmdxz = frames::makeButton(this, "cmdxz", QStringLiteral("添加费用(&A)"));
    cmdxg = frames::makeButton(this, "cmdxg", QStringLiteral("修改费用(&E)"));
    cmdsc = frames::makeButton(this, "cmdsc", QStringLiteral("删除费用(&D)"));
    cmddy = frames::makeButton(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdbc = frames::makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = frames::makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdxz, cmdxg, cmdsc})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {cmddy, cmdbc, cmdtc})
        buttons->addWidget(b);

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(title);
    top->addStretch();
    top->addWidget(lbltx);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(header);
    outer->addWidget(lines, 1);
    outer->addLayout(buttons);
    // Sizes are in twips, 1440 to the inch: at 96 pixels per inch this is 640 by about 453 pixels.
    resize(ui::twipsToPixels(9600), ui::twipsToPixels(6800));

    QWidget *order[] = {txtdjh, dtpdqrq, cboyhzh, txtdydjh, txtbz, txthjje, cbojbr, txtzdr,
                        cmdxz,  cmdxg,   cmdsc,   cmddy,    cmdbc, cmdtc,   VSFlexGrid1};
    ui::setTabChain({std::begin(order), std::end(order)});
    // The two display boxes, txtdydjh and txthjje, are left out because nobody types in them.
    for (QLineEdit *box : {txtdjh, txtbz, txtzdr})
        glmk::InputBehaviour::attach(box);

    // activated fires only on the user's own choice, so filling the combos or selecting a stored
    // record from code does not run these handlers.
    connect(cboyhzh, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cboyhzh, masterdata::MasterKind::Account, this); });
    connect(cbojbr, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this); });
    connect(cmdxz, &QPushButton::clicked, this, &frmqtgl_qtszd::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &frmqtgl_qtszd::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &frmqtgl_qtszd::cmdsc_Click);
    connect(cmddy, &QPushButton::clicked, this, &frmqtgl_qtszd::cmddy_Click);
    connect(cmdbc, &QPushButton::clicked, this, &frmqtgl_qtszd::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmqtgl_qtszd::cmdtc_Click);
    // A double click stands for the change button. It calls the handler directly, so the button's
    // enabled state has to be asked here.
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        if (cmdxg->isEnabled())
            cmdxg_Click();
    });
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
}

// Loading waits for the first show because the caller sets Editbz and qtszbid after construction.
// loaded_ keeps a later show from loading again over what the user has typed.
void frmqtgl_qtszd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

// Resets every box, then either prepares a new document or leaves the rest to openStored. The
// combos must be filled before that call, since openStored selects the employee and the account by
// finding their names in them.
void frmqtgl_qtszd::Form_Load()
{
    const LoginState &login = loginState();
    // A closed period's copy shows and prints, never saves; a viewer may
    // have locked the window before it loads.
    if (!login.isWritable())
        cmdbc->setEnabled(false);
    lbltx->clear();
    // Row 0 is the header, so a grid of one row holds no lines; saving relies on this when it
    // tests rows() and starts reading at row 1.
    glmk::InitGrid(VSFlexGrid1, 1, 5);
    glmk::ApplyGridSet(kForm, VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    txtzdr->setText(login.SessionOperatorName);
    masterdata::fillMasterCombo(cboyhzh, masterdata::MasterKind::Account);
    // Cash is the preset account. If no account has that name, findText gives -1, nothing is
    // selected and the save asks for one.
    cboyhzh->setCurrentIndex(cboyhzh->findText(QStringLiteral("现金")));
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    cbojbr->setCurrentIndex(-1);
    txtdydjh->clear();
    txtdydjhTag.clear();
    txtbz->clear();
    txthjje->clear();
    txtdjh->setFocus();
    // Any other value of Editbz means a new document. The proposed number is kept in txtdjhTag as
    // well as in the box: the user may change the shown one, while the tag is saved as autodjh and
    // refills an emptied box.
    if (Editbz != QLatin1String("Edit")) {
        txtdjhTag = posting::proposeNumber(QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), login.BusinessDate);
        txtdjh->setText(txtdjhTag);
        dtpdqrq->setDate(login.BusinessDate);
        qtszbid = 0;
        return;
    }
    openStored();
}

// Shows the stored document named by qtszbid. The joins are inner, so a header whose employee or
// account record is gone returns no row and is handled like a failed read.
void frmqtgl_qtszd::openStored()
{
    glmk::SqlResult r = glmk::ExecSql(
        QStringLiteral("SELECT qtszb.*, ygxxb.ygmc, yhzhb.yhmc FROM qtszb INNER JOIN ygxxb ON qtszb.jbrid = ygxxb.id "
                       "INNER JOIN yhzhb ON qtszb.yhzhid = yhzhb.id WHERE qtszb.id=?"),
        {qtszbid});
    if (!r.ok() || r->eof()) {
        // Whether it is a fee document cannot be told: never saved over.
        cmdbc->setEnabled(false);
        txtdjh->clear();
        txtdjhTag.clear();
    } else {
        const db::Recordset &rs = r.rs();
        // Hands a field on only when it is not null, so a null field leaves what Form_Load put
        // there: a null zdr keeps the operator's name.
        auto set = [&rs](const char *field, const std::function<void(const QString &)> &to) {
            if (!rs.isNull(QLatin1String(field)))
                to(rs.text(QLatin1String(field)));
        };
        set("ywrq", [this](const QString &t) { dtpdqrq->setDate(QDate::fromString(t.left(10), Qt::ISODate)); });
        set("djh", [this](const QString &t) { glmk::SetStoredText(txtdjh, t); });
        set("autodjh", [this](const QString &t) { txtdjhTag = t; });
        set("dydjh", [this](const QString &t) { txtdydjh->setText(t); });
        set("dyautodjh", [this](const QString &t) { txtdydjhTag = t; });
        set("bz", [this](const QString &t) { glmk::SetStoredText(txtbz, t); });
        set("ygmc", [this](const QString &t) { cbojbr->setCurrentIndex(cbojbr->findText(t)); });
        set("zdr", [this](const QString &t) { glmk::SetStoredText(txtzdr, t); });
        // The total shown at opening is the stored hjje, not a sum of the lines; recomputeTotal
        // replaces it once the lines are edited.
        if (!rs.isNull(QStringLiteral("hjje")))
            glmk::ShowAmount(txthjje, rs.number(QStringLiteral("hjje")));
        set("yhmc", [this](const QString &t) { cboyhzh->setCurrentIndex(cboyhzh->findText(t)); });
        if (rs.integer(QStringLiteral("sys")) == 1) {
            cmdbc->setEnabled(false);
            lbltx->setText(QStringLiteral("本单据由系统产生，无法修改！"));
        }
    }
    // Without the ORDER BY the database could return the lines in any sequence.
    auto lines = glmk::ExecSql(QStringLiteral("SELECT fymc, szlx, je FROM qtszb_mx WHERE qtszbid=? ORDER BY id"),
                               {qtszbid});
    if (!lines.ok() || lines->eof())
        return;
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        // Each record appends one row: with only the header there, rows() is 1 and the first line
        // becomes row 1.
        const int row = VSFlexGrid1->rows();
        VSFlexGrid1->setRows(row + 1);
        // The field names are also the grid's column keys, and cmdbc_Click reads the same three
        // back.
        for (const char *key : {"fymc", "szlx", "je"}) {
            const QString k = QLatin1String(key);
            if (lines->isNull(k))
                continue;
            if (k == QLatin1String("je"))
                glmk::ShowCellAmount(VSFlexGrid1, row, k, lines->number(k));
            else
                VSFlexGrid1->setText(row, k, lines->text(k));
        }
    }
    glmk::NumberGridRows(VSFlexGrid1);
    // Row 1 exists here, because an empty result has already returned above.
    VSFlexGrid1->select(1, 0);
}

// feeTotal may give no value; the box then keeps the total it had.
void frmqtgl_qtszd::recomputeTotal()
{
    if (const auto total = frames::feeTotal(VSFlexGrid1))
        glmk::ShowAmount(txthjje, *total);
}

void frmqtgl_qtszd::cmdxz_Click()
{
    frames::addFeeLines(this, VSFlexGrid1, lineEditor, QStringLiteral("费用明细_新增"));
    recomputeTotal();
}

// On false the total box is left alone, so a stored total is not replaced when the helper reports
// no change. Deleting works the same way.
void frmqtgl_qtszd::cmdxg_Click()
{
    if (frames::modifyFeeLine(this, VSFlexGrid1, lineEditor, QStringLiteral("费用明细_修改")))
        recomputeTotal();
}

void frmqtgl_qtszd::cmdsc_Click()
{
    if (frames::deleteFeeLine(this, VSFlexGrid1))
        recomputeTotal();
}

void frmqtgl_qtszd::cmddy_Click()
{
    glmk::PrintGrid(this, kForm, VSFlexGrid1, QStringLiteral("Vsflexgrid1"));
}

// The checks run one after another and the first failure ends the save with its own message. Only
// when all have passed are the boxes copied into a draft, which is written inside the callback
// given to storeAndClose.
void frmqtgl_qtszd::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    // Read-only cases are marked only by disabling this button, so the state is tested here too
    // for calls that do not come from a click.
    if (!cmdbc->isEnabled())
        return;
    if (VSFlexGrid1->rows() <= 1) {
        ui::info(this, QStringLiteral("无费用明细，无法保存!"));
        return;
    }
    // An emptied number is not saved: the generated one is put back, and the user can press save
    // again.
    if (txtdjh->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空!"));
        txtdjh->setText(txtdjhTag);
        return;
    }
    if (!glmk::FigureIfAny(txthjje)) {
        ui::info(this, QStringLiteral("请正确填写金额"));
        return;
    }
    if (cboyhzh->currentText().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("请选择银行账户"));
        cboyhzh->setFocus();
        return;
    }
    if (cbojbr->currentText().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("经办人不能为空！"));
        cbojbr->setFocus();
        return;
    }
    // The total box is not copied into the draft; the amounts travel with the lines.
    posting::IncomeDraft d;
    d.djh = txtdjh->text();
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.yhzhid = chosenId(cboyhzh);
    d.jbrid = chosenId(cbojbr);
    d.zdr = txtzdr->text();
    d.bz = txtbz->text();
    for (int row = 1; row < VSFlexGrid1->rows(); ++row)
        d.lines.push_back({VSFlexGrid1->text(row, QStringLiteral("fymc")), VSFlexGrid1->text(row, QStringLiteral("szlx")),
                           glmk::CellFigure(VSFlexGrid1, row, QStringLiteral("je"))});
    // 0 stands for a document that has no record yet.
    const qint64 existing = Editbz == QLatin1String("Edit") ? qtszbid : 0;
    // The callback holds d by reference, so it must run before this function returns.
    storeAndClose(
        this, cmdbc, QStringLiteral("frmqtgl_qtszgl"),
        [&d, existing](db::Connection &conn, const posting::Session &s) {
            return posting::saveIncome(conn, d, existing, s);
        },
        &qtszbid);
}

// ---------------------------------------------------------------- the list

namespace
{
// Describes the list to the shared frame. WHERE 1=1 keeps the statement valid as it stands and
// lets further conditions be joined on with AND. A column pairs its grid key with the field it
// shows, so jbr displays ygmc. Later dates come first, and equal dates are sorted by autodjh, also
// descending. The pointer to qtszbid tells prepareEntry which member of the entry window receives
// the id.
frames::DocumentListKind incomeList()
{
    using C = frames::ListColumn;
    frames::DocumentListKind k{
        .posting = posting::KindId::PurchaseReceipt, // unused: the delete is the document's own
        .list = moneyListConfig("frmqtgl_qtszgl", "其他收支管理", "路径：进销存管理\\其他收支管理", "收支单",
                                "其它收支查询", 13),
        .entryName = QStringLiteral("frmqtgl_qtszd"),
        .select = QStringLiteral("SELECT qtszb.*, ygxxb.ygmc, yhzhb.yhmc FROM qtszb "
                                 "INNER JOIN ygxxb ON qtszb.jbrid = ygxxb.id "
                                 "INNER JOIN yhzhb ON qtszb.yhzhid = yhzhb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("qtszb.ywrq"),
        .order = QStringLiteral("ORDER BY qtszb.ywrq DESC, qtszb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该收支记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("hjje"), {QStringLiteral("hjje")}, C::Amount}},
        // Fee documents are refused by the posting ("此单为系统产生，不能删除！").
        .remove = &posting::removeIncome,
        .prepareEntry = prepareEntry(&frmqtgl_qtszd::qtszbid),
        .refillWhenGone = true,
    };
    return k;
}
} // namespace

frmqtgl_qtszgl::frmqtgl_qtszgl(QWidget *parent) : DocumentListFrame(incomeList(), parent) {}

} // namespace money
