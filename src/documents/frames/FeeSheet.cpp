/*
 * Lets the user list the extra fees of one document and hands them to that document's save through
 * the table Temp_fjfy. The sheet loads its lines from there, edits them only in its grid, and on
 * 确定 rewrites the table and sets the login state's ExtraFeeTotal. The line editor writes straight
 * into the grid it is given, and the add, modify and delete functions take any such grid. For a
 * stored document copyStoredFees must run before the sheet opens; sheetFees then reads the lines
 * back, and forgetFees empties the table and the total.
 */
#include "documents/frames/Controls.h"
#include "documents/frames/Boxes.h"
#include "documents/frames/FeeSheet.h"

#include "masterdata/misc/NameCombo.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/ChoiceBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabOrder.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "documents/core/Posting.h"
#include "shared/grid/GridLayout.h"
#include "shared/listframe/EditorSteps.h"
#include "shared/input/InputHelpers.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace frames
{

namespace
{
// Also the key under which the grid's layout is looked up in Form_Load, so another text here would
// no longer find the layouts kept under this one.
const char *const kFeeForm = "frmjxcgl_fjfy";
// A stored document's fee lines where its save stored them, in the columns
// of Temp_fjfy. A closed year's copy is read-only: its documents save
// nothing, so the sheet shows these lines there instead of copied ones.
const char *const kStoredFeeLines =
    "SELECT m.id AS id, q.djh, q.autodjh, q.dyautodjh, m.fymc, m.szlx, m.je FROM qtszb q "
    "JOIN qtszb_mx m ON m.qtszbid = q.id WHERE q.dyautodjh=? AND q.sys=1 ORDER BY m.id";
// These texts are the stored values of szlx as well as the items shown, and writeLine compares
// with kExpense to choose the sign; changed wording would no longer match lines already stored.
const char *const kIncome = "收入";
const char *const kExpense = "支出";

} // namespace

frmjxcgl_fjfy::frmjxcgl_fjfy(QWidget *parent) : ui::KeptOnEscape(parent)
{
    setObjectName(QLatin1String(kFeeForm));
    setWindowTitle(QStringLiteral("附加费用管理"));
    txtdjh = new QLineEdit(this);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setObjectName(QStringLiteral("txtdjh"));
    txtdjh->setMaxLength(50);
    glmk::InputBehaviour::attach(txtdjh);
    txthjje = new QLineEdit(this);
    txthjje->setObjectName(QStringLiteral("txthjje"));
    glmk::MakeDisplayBox(txthjje);
    txthjje->setAlignment(Qt::AlignRight);
    glmk::FitAmounts(txthjje);
    cmdtj = makeButton(this, "cmdtj", QStringLiteral("添加费用(&A)"));
    cmdxg = makeButton(this, "cmdxg", QStringLiteral("修改费用(&E)"));
    cmdsc = makeButton(this, "cmdsc", QStringLiteral("删除费用(&D)"));
    cmdqd = makeButton(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    // Made after the buttons, so that the window's first control is 添加费用.
    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("单据编号："), this));
    top->addWidget(txtdjh);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("合计金额："), this));
    top->addWidget(txthjje);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdtj, cmdxg, cmdsc})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto *all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(VSFlexGrid1, 1);
    all->addLayout(buttons);
    resize(ui::twipsToPixels(7800), ui::twipsToPixels(5400));
    // The sheet opens on 添加费用; the number box and the lines come last.
    ui::setTabChain({cmdtj, cmdxg, cmdsc, cmdqd, cmdtc, txtdjh});

    connect(cmdtj, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdtj_Click);
    connect(cmdxg, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdsc_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_fjfy::cmdtc_Click);
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, &frmjxcgl_fjfy::cmdxg_Click);
    // Sorting moves the rows together with their numbers, so they are counted anew from the top.
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
}

// The load waits for the first show because editFees sets dyautodjh only after construction, and
// Form_Load needs it to find the lines.
void frmjxcgl_fjfy::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

// Starts as an empty sheet with a newly proposed number, then replaces both when lines exist for
// dyautodjh. In a read-only year the lines come from the stored documents and 确定 stays off.
void frmjxcgl_fjfy::Form_Load()
{
    const LoginState &login = loginState();
    cmdqd->setEnabled(login.isWritable());
    OK = 0;
    // The tag keeps the generated number while the box may be typed over; cmdqd_Click writes the
    // tag as autodjh and the box as djh.
    txtdjhTag = posting::proposeNumber(QStringLiteral("qtszb"), QStringLiteral("QTSZ-"), login.BusinessDate);
    txtdjh->setText(txtdjhTag);
    glmk::InitGrid(VSFlexGrid1, 1, 5);
    glmk::ApplyGridSet(QLatin1String(kFeeForm), VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    const QString lines = login.isWritable() ? QStringLiteral("SELECT * FROM Temp_fjfy WHERE dyautodjh=? ORDER BY id")
                                             : QString::fromLatin1(kStoredFeeLines);
    // This first run only tells whether there are lines and gives the sheet's two numbers, which
    // are the same on every line cmdqd_Click writes; fjfysql_wgfz runs the query again for the
    // grid.
    auto r = glmk::ExecSql(lines, {dyautodjh});
    if (!r.ok() || r->eof())
        return;
    txtdjhTag = r->text(QStringLiteral("autodjh"));
    txtdjh->setText(r->text(QStringLiteral("djh")));
    fjfysql_wgfz(lines, {dyautodjh});
    recomputeTotal();
}

// Row 0 holds the headings, so one row means no lines. An empty or failed query leaves the grid at
// that, and the selection of row 1 below is reached only when a line exists.
void frmjxcgl_fjfy::fjfysql_wgfz(const QString &sql, const QVariantList &params)
{
    ui::FlexGrid *g = VSFlexGrid1;
    g->setRows(1);
    auto r = glmk::ExecSql(sql, params);
    if (!r.ok() || r->eof())
        return;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const int row = g->rows();
        g->setRows(row + 1);
        for (const char *key : {"id", "fymc", "szlx", "je"}) {
            const QString k = QLatin1String(key);
            const int col = g->colIndex(k);
            // Skips a field the grid layout has no column for, one the query does not return, and
            // a null, whose cell stays blank. Column 0 is never filled here.
            if (col < 1 || !r->hasField(k) || r->isNull(k))
                continue;
            if (k == QLatin1String("je"))
                glmk::ShowCellAmount(g, row, k, r->number(k));
            else
                g->setTextMatrix(row, col, r->text(k));
        }
    }
    g->select(1, 0);
    glmk::NumberGridRows(g);
}

// The figures carry their sign, so an income of 100 and an expense of 30 show 70. Without a je
// column there is no sum and the box keeps what it showed.
void frmjxcgl_fjfy::recomputeTotal()
{
    if (const auto total = feeTotal(VSFlexGrid1))
        glmk::ShowAmount(txthjje, *total);
}

namespace
{
// The maker handed to the shared line functions below; they set the editor's mode and caption
// themselves, so it only has to build one for the grid.
std::unique_ptr<frmjxcgl_fjfy_edit> sheetEditor(ui::FlexGrid *grid, QWidget *parent)
{
    return std::make_unique<frmjxcgl_fjfy_edit>(grid, parent);
}
} // namespace

void frmjxcgl_fjfy::cmdtj_Click()
{
    addFeeLines(this, VSFlexGrid1, sheetEditor, QStringLiteral("附加费用_新增"));
    recomputeTotal();
}

void frmjxcgl_fjfy::cmdxg_Click()
{
    if (!modifyFeeLine(this, VSFlexGrid1, sheetEditor, QStringLiteral("附加费用_修改")))
        return;
    glmk::NumberGridRows(VSFlexGrid1);
    recomputeTotal();
}

void frmjxcgl_fjfy::cmdsc_Click()
{
    if (deleteFeeLine(this, VSFlexGrid1))
        recomputeTotal();
    glmk::NumberGridRows(VSFlexGrid1);
}

// One opening can add several lines, since the editor stays open while the user answers yes to
// going on. Afterwards the last line is selected, even when nothing was added.
void addFeeLines(QWidget *parent, ui::FlexGrid *grid, const FeeEditorMaker &make, const QString &caption)
{
    const auto editor = make(grid, parent);
    editor->Editbz = QStringLiteral("Add");
    editor->setWindowTitle(caption);
    ui::execModal(editor.get());
    if (grid->rows() > 1)
        grid->select(grid->rows() - 1, 0);
    glmk::NumberGridRows(grid);
}

// False only when no line is current. True means the editor was opened, not that the line changed:
// leaving it with 退出 returns true as well.
bool modifyFeeLine(QWidget *parent, ui::FlexGrid *grid, const FeeEditorMaker &make, const QString &caption)
{
    if (grid->rows() <= 1 || grid->row() < 1)
        return false;
    const auto editor = make(grid, parent);
    editor->Editbz = QStringLiteral("Edit");
    editor->setWindowTitle(caption);
    ui::execModal(editor.get());
    return true;
}

// True only when a line was really removed; no current line and a declined question both give
// false, and the sheet then keeps its total.
bool deleteFeeLine(QWidget *parent, ui::FlexGrid *grid)
{
    if (grid->rows() <= 1 || grid->row() < 1)
        return false;
    if (ui::msgBox(parent, QStringLiteral("确实要删除你选中的记录吗"), ui::Buttons::OkCancel, ui::Icon::Question,
                   QString::fromUtf8(ui::kConfirmTitle)) != ui::Answer::Ok)
        return false;
    grid->removeItem(grid->row());
    return true;
}

// Empty when the layout has no je column, which callers can so tell from a true total of 0.
std::optional<double> feeTotal(ui::FlexGrid *grid)
{
    if (grid->colIndex(QStringLiteral("je")) < 0)
        return std::nullopt;
    return glmk::SumCellFigures(grid, QStringLiteral("je"));
}

// Checks the number, the lines and duplicates in that order, then writes. Any refusal or failed
// write returns with the sheet still open and OK still 0, so editFees reports no change.
void frmjxcgl_fjfy::cmdqd_Click()
{
    const QString djh = txtdjh->text().trimmed();
    if (djh.isEmpty()) {
        ui::info(this, QStringLiteral("单据号不能为空！"));
        return;
    }
    if (VSFlexGrid1->rows() <= 1) {
        ui::info(this, QStringLiteral("无附加费用，无法保存"));
        return;
    }
    // The sheet's own autodjh is left out of the count; otherwise a stored sheet opened again
    // would find its own number and be refused as a duplicate.
    auto dup = glmk::ExecSql(QStringLiteral("SELECT COUNT(*) FROM qtszb WHERE djh=? AND autodjh<>?"),
                             {djh, txtdjhTag.trimmed()});
    if (!dup.ok()) {
        ui::warn(this, glmk::QueryFailureMessage(windowTitle(), dup.error()));
        return;
    }
    if (dup->value(0).toInt() > 0) {
        ui::info(this, QStringLiteral("单据号重复，请更换！"));
        return;
    }
    const int cName = VSFlexGrid1->colIndex(QStringLiteral("fymc"));
    const int cKind = VSFlexGrid1->colIndex(QStringLiteral("szlx"));
    // All lines or none: the save of the document reads them back.
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // Empties the whole table, not just this document's lines, so after the commit Temp_fjfy
        // holds the fees of this one document. Deleting and inserting in one transaction keeps the
        // former lines if an insert fails.
        conn->exec(QStringLiteral("DELETE FROM Temp_fjfy"));
        for (int row = 1; row < VSFlexGrid1->rows(); ++row) {
            const double je = glmk::CellFigure(VSFlexGrid1, row, QStringLiteral("je"));
            conn->exec(QStringLiteral("INSERT INTO Temp_fjfy (djh, autodjh, dyautodjh, fymc, szlx, je) "
                                      "VALUES (?,?,?,?,?,?)"),
                       {djh, txtdjhTag.trimmed(), dyautodjh.trimmed(), VSFlexGrid1->textMatrix(row, cName),
                        VSFlexGrid1->textMatrix(row, cKind), je});
        }
        tx.commit();
    } catch (const db::Error &e) {
        ui::warn(this, QStringLiteral("附加费用保存失败：") +
                           glmk::WriteFailureMessage(windowTitle(), e));
        return;
    }
    // Set only after the commit, so that the total never runs ahead of the lines in the table. It
    // is taken from the total box, which each line command has brought up to date.
    loginState().ExtraFeeTotal = glmk::Figure(txthjje);
    OK = 1;
    accept();
}

void frmjxcgl_fjfy::cmdtc_Click()
{
    reject();
}

frmjxcgl_fjfy_edit::frmjxcgl_fjfy_edit(ui::FlexGrid *sheetGrid, QWidget *parent) : ui::KeptOnEscape(parent), grid_(sheetGrid)
{
    setObjectName(QStringLiteral("frmjxcgl_fjfy_edit"));
    cmbfymc = new QComboBox(this);
    cmbfymc->setObjectName(QStringLiteral("cmbfymc"));
    cmbfymc->setEditable(true);
    cmbfymc->setInsertPolicy(QComboBox::NoInsert);
    // A fee name is typed as it stands; the add item opens its editor only
    // when chosen in the list.
    ui::chooseOnlyInList(cmbfymc);
    txtje = new QLineEdit(this);
    txtje->setObjectName(QStringLiteral("txtje"));
    txtje->setAlignment(Qt::AlignRight);
    // Enter walks no field of this editor.
    glmk::InputBehaviour::attachAmount(txtje)->setEnterMovesOn(false);
    cmbszlx = new QComboBox(this);
    cmbszlx->setObjectName(QStringLiteral("cmbszlx"));
    cmbszlx->addItems({QString::fromUtf8(kIncome), QString::fromUtf8(kExpense)});
    cmdqd = makeButton(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    // The three fields one under the other in a frame, the buttons on its right.
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QGridLayout(frame);
    form->addWidget(new QLabel(QStringLiteral("费用名称："), frame), 0, 0);
    form->addWidget(cmbfymc, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("金 额："), frame), 1, 0);
    form->addWidget(txtje, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("类型："), frame), 2, 0);
    form->addWidget(cmbszlx, 2, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    buttons->addStretch();
    auto *all = new QHBoxLayout(this);
    all->addWidget(frame, 1);
    all->addLayout(buttons);
    cmbfymc->installEventFilter(this);
    connect(cmdqd, &QPushButton::clicked, this, &frmjxcgl_fjfy_edit::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_fjfy_edit::cmdtc_Click);
    // Qt sends activated only for a choice by the user, so the texts set in Form_Load do not come
    // here. When the add item was handled the box is emptied, so its caption does not stay as a
    // fee name.
    connect(cmbfymc, &QComboBox::activated, this, [this] {
        if (masterdata::misc::handleNameAddItem(cmbfymc, masterdata::misc::NameTable::FeeTypes, addItemText, this))
            cmbfymc->setCurrentText(QString());
    });
}

void frmjxcgl_fjfy_edit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

// Marks the name box while it has the focus. Opening its drop-down also takes the focus away, with
// the popup reason; that case is passed over so that the mark stays while the list is open. The
// event always goes on to the base class.
bool frmjxcgl_fjfy_edit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbfymc && event->type() == QEvent::FocusIn) {
        glmk::HighlightOn(cmbfymc->lineEdit());
        // After Qt's own handling of the focus, which may place the caret.
        QTimer::singleShot(0, cmbfymc, [box = cmbfymc] { glmk::SelectAllText(box->lineEdit()); });
    } else if (watched == cmbfymc && event->type() == QEvent::FocusOut &&
               static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
        glmk::HighlightOff(cmbfymc->lineEdit());
    }
    return QDialog::eventFilter(watched, event);
}

// Sets a new line's defaults first: no name and 支出. Only in "Edit" with a current line are they
// overwritten from the grid.
void frmjxcgl_fjfy_edit::Form_Load()
{
    masterdata::misc::refillNameCombo(cmbfymc, masterdata::misc::NameTable::FeeTypes, addItemText);
    cmbfymc->setCurrentText(QString());
    cmbszlx->setCurrentText(QString::fromUtf8(kExpense));
    if (Editbz != QLatin1String("Edit") || grid_->row() < 1)
        return;
    const int row = grid_->row();
    cmbfymc->setCurrentText(grid_->text(row, QStringLiteral("fymc")));
    cmbszlx->setCurrentText(grid_->text(row, QStringLiteral("szlx")));
    // The sign is dropped because the type box shows it: a stored -50 appears as 50 with 支出, and
    // writeLine turns it into -50 again.
    glmk::ShowAmount(txtje, std::abs(glmk::CellFigure(grid_, row, QStringLiteral("je"))));
}

// The sign of je follows the type: 50 typed with 支出 is written as -50, with 收入 as 50. Switching
// only the type of an existing line therefore flips its amount too.
void frmjxcgl_fjfy_edit::writeLine(int row)
{
    const double je = glmk::Figure(txtje);
    const QString kind = cmbszlx->currentText().trimmed();
    grid_->setText(row, QStringLiteral("fymc"), cmbfymc->currentText().trimmed());
    grid_->setText(row, QStringLiteral("szlx"), kind);
    glmk::ShowCellAmount(grid_, row, QStringLiteral("je"), kind == QString::fromUtf8(kExpense) ? -je : je);
}

void frmjxcgl_fjfy_edit::cmdqd_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    const QString name = cmbfymc->currentText().trimmed();
    // The box is editable, so the add item's own caption can stand in it as text; it is refused
    // like an empty name.
    if (name.isEmpty() || name == addItemText) {
        ui::info(this, QStringLiteral("请填写费用名称！"));
        cmbfymc->setFocus();
        return;
    }
    const QString amount = txtje->text().trimmed();
    if (!fmt::isNumeric(amount)) {
        ui::info(this, QStringLiteral("请正确填写金额！"));
        txtje->setFocus();
        return;
    }
    // A changed line is written over the current row and the editor closes at once; only "Add"
    // goes on to append and ask for another.
    if (Editbz != QLatin1String("Add")) {
        writeLine(grid_->row());
        accept();
        return;
    }
    // The row count before growing is the new line's index: with the headings and two lines it is
    // 3, the grid grows to 4 rows and row 3 is written.
    const int row = grid_->rows();
    grid_->setRows(row + 1);
    writeLine(row);
    if (numbersEachLine)
        glmk::NumberGridRows(grid_);
    if (ui::msgBox(this, continueQuestion, ui::Buttons::YesNo, ui::Icon::Information) ==
        ui::Answer::Yes) {
        // Name and amount are cleared for the next line, while the type stays as last chosen. The
        // line just written is already in the grid, so leaving with 退出 afterwards does not take it
        // back.
        cmbfymc->setCurrentText(QString());
        txtje->clear();
        cmbfymc->setFocus();
        return;
    }
    accept();
}

void frmjxcgl_fjfy_edit::cmdtc_Click()
{
    reject();
}

// The answer comes from OK, which cmdqd_Click sets to 1 only after its commit; true therefore
// means that Temp_fjfy and ExtraFeeTotal both hold the sheet's new state.
bool editFees(QWidget *parent, const QString &documentNumber)
{
    frmjxcgl_fjfy sheet(parent);
    sheet.dyautodjh = documentNumber;
    ui::execModal(&sheet);
    return sheet.OK == 1;
}

// Brings a stored document's fee lines into Temp_fjfy, where the sheet and sheetFees look for
// them. True also when the stored document has no fees or the year is read-only; false only when a
// statement failed.
bool copyStoredFees(const QString &documentNumber)
{
    // Nothing is copied where nothing can be saved: the sheet reads the
    // stored lines themselves.
    if (!loginState().isWritable())
        return true;
    // Lines a crashed run left under the same number would be saved twice.
    if (!glmk::ExecSql(QStringLiteral("DELETE FROM Temp_fjfy WHERE dyautodjh=?"), {documentNumber}).ok())
        return false;
    // The stored query serves as the subquery, so its single parameter is the document number
    // bound here. Its id column is not copied, as it belongs to qtszb_mx.
    auto r = glmk::ExecSql(
        QStringLiteral("INSERT INTO Temp_fjfy (djh, autodjh, dyautodjh, fymc, szlx, je) "
                       "SELECT djh, autodjh, dyautodjh, fymc, szlx, je FROM (%1)")
            .arg(QString::fromLatin1(kStoredFeeLines)),
        {documentNumber});
    return r.ok();
}

// Clears the lines and the total together, for every document number; a total left behind would
// speak of fees no longer in the table.
void forgetFees()
{
    glmk::ExecSql(QStringLiteral("DELETE FROM Temp_fjfy"));
    loginState().ExtraFeeTotal = 0;
}

// Appends to `fees` without clearing it first, so the caller passes an empty list. With no lines
// it returns true and leaves both numbers untouched; false means the query failed and the user has
// been told. Amounts keep their sign, expenses below zero.
bool sheetFees(QWidget *parent, const QString &documentNumber, QString *feeDjh, QString *feeAutodjh,
               std::vector<posting::FeeLine> *fees)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT * FROM Temp_fjfy WHERE dyautodjh=? ORDER BY id"), {documentNumber});
    if (!r.ok()) {
        ui::warn(parent, glmk::QueryFailureMessage(QStringLiteral("附加费用"), r.error()));
        return false;
    }
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        *feeDjh = r->text(QStringLiteral("djh"));
        *feeAutodjh = r->text(QStringLiteral("autodjh"));
        fees->push_back({r->text(QStringLiteral("fymc")), r->text(QStringLiteral("szlx")),
                         r->number(QStringLiteral("je"))});
    }
    return true;
}

} // namespace frames
