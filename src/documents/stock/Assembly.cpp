/*
 * Runs the assembly document, which turns one list of goods into another: its entry window, a line
 * editor for each list, and the management list. Each list is a LineSide, so adding, changing,
 * deleting and totalling share one path. The caller sets Editbz and czbid before the first show;
 * Form_Load then draws a new number or has openStored fill the window from a snapshot. Saving
 * checks the entries, gathers boxes, grids and fees into one draft, posts it, refreshes the list
 * and closes. The number kept in txtdjhTag ties the fees to their document throughout.
 */
#include "documents/stock/Assembly.h"
#include "platform/core/SystemDate.h"
#include "documents/core/DataFile.h"
#include "documents/frames/Boxes.h"

#include "documents/core/Posting.h"
#include "documents/frames/Controls.h"
#include "documents/frames/EntryDialog.h"
#include "documents/frames/FeeSheet.h"
#include "documents/frames/LineCommands.h"
#include "documents/stock/AssemblyPrint.h"
#include "masterdata/MasterCombo.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TabOrder.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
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
#include <QVBoxLayout>

namespace stock
{

namespace
{

// Shared by both line grids of the entry window and by the management list, so a change here
// affects all three.
constexpr int kGridCols = 11;
const posting::DocumentKind &assemblyKind()
{
    return posting::kind(posting::KindId::Assembly);
}

// Leaves the last entry out of the search: in a box of five, only indexes 0 to 3 are compared. The
// box keeps its present choice when no entry has the id, and the result is then false.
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

// The id behind the current choice; checkEntries treats 0 as nothing chosen.
qint64 comboTag(const QComboBox *box)
{
    return masterdata::comboId(box, box->currentIndex());
}

// A box that only shows a figure: it is disabled, so its text changes through code alone.
QLineEdit *shownBox(QWidget *parent, const char *name)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setAlignment(Qt::AlignRight);
    b->setEnabled(false);
    glmk::FitAmounts(b);
    return b;
}

// Row 0 holds the headings, so a grid with one row gives an empty list. The amount column is not
// read: a draft line carries quantity and price, not the je shown in the grid. An spid text that
// is no number becomes 0.
std::vector<posting::DraftLine> linesOf(const ui::FlexGrid *g)
{
    std::vector<posting::DraftLine> out;
    for (int row = 1; row < g->rows(); ++row) {
        posting::DraftLine line;
        line.spid = g->text(row, QStringLiteral("spid")).trimmed().toLongLong();
        line.sl = glmk::CellFigure(g, row, QStringLiteral("sl"));
        line.dj = glmk::CellFigure(g, row, QStringLiteral("dj"));
        line.bz = g->text(row, QStringLiteral("bz"));
        out.push_back(line);
    }
    return out;
}

// Each line keeps the amount its document stored, rounded at `storedAt`.
void showLines(ui::FlexGrid *g, const std::vector<posting::Line> &lines, const QString &lineTable, qint64 id,
               int storedAt)
{
    // Fetches the goods of all lines in one query instead of one per line. The table name is put
    // into the text because SQL cannot bind a name as a parameter; the document id is bound.
    auto goods = glmk::ExecSql(QStringLiteral("SELECT id, spbh, spmc, ggxh, spdw FROM spxxb WHERE id IN "
                                              "(SELECT spid FROM %1 WHERE czbid=?)")
                                   .arg(lineTable),
                               {id});
    g->setRows(1);
    for (const posting::Line &line : lines) {
        // The search restarts at the first record for each line, because the lines need not come
        // in the order in which the query returned the goods. If the query failed, ok() is false
        // and the cursor is not touched.
        const bool found = goods.ok() && (goods->moveFirst(), goods->find(QStringLiteral("id"), line.spid));
        if (!found)
            continue; // a line whose goods is gone is not shown
        // The old row count is the index of the new row: with the heading and two lines there are
        // 3 rows, so the next line goes to row 3 once the count is raised to 4.
        const int row = g->rows();
        g->setRows(row + 1);
        g->setText(row, QStringLiteral("spid"), QString::number(line.spid));
        for (const char *key : {"spbh", "spmc", "ggxh", "spdw"})
            g->setText(row, QLatin1String(key), goods->text(QLatin1String(key)));
        glmk::ShowCellQuantity(g, row, QStringLiteral("sl"), line.sl);
        glmk::ShowCellAmount(g, row, QStringLiteral("dj"), line.dj);
        // The amount is worked out again from quantity and price at the document's own decimals,
        // not today's setting: 3 at 1.236 is 3.708, shown as 3.71 for a document kept at 2
        // decimals and as 3.7 for one kept at 1.
        glmk::ShowCellAmount(g, row, QStringLiteral("je"), fmt::lineAmount(line.sl, line.dj, storedAt));
        g->setText(row, QStringLiteral("bz"), line.bz);
    }
    // Numbering waits until all rows are in. The first line is then selected, but only if there is
    // one, since row 0 is the heading.
    glmk::NumberGridRows(g);
    if (g->rows() > 1)
        g->select(1, 0);
}

// The assembly's line editors show the unit as any text, from the left.
frames::LineItems assemblyLine()
{
    return {.unitAlignment = Qt::AlignLeft};
}
} // namespace

frmjxcgl_spczd_qedit::frmjxcgl_spczd_qedit(ui::FlexGrid *consumedGrid, QWidget *parent)
    : LineEditorFrame(consumedGrid, frames::PriceSide::Average, assemblyLine(), parent)
{
    setObjectName(QStringLiteral("frmjxcgl_spczd_qedit"));
    VSFlexGrid1->setPlacement(-30, 60, 5655, 1755);
}

frmjxcgl_spczd_hedit::frmjxcgl_spczd_hedit(ui::FlexGrid *producedGrid, QWidget *parent)
    : LineEditorFrame(producedGrid, frames::PriceSide::Average, assemblyLine(), parent)
{
    setObjectName(QStringLiteral("frmjxcgl_spczd_hedit"));
    VSFlexGrid1->setPlacement(-30, 60, 5655, 1755);
}

frmjxcgl_spczd::frmjxcgl_spczd(QWidget *parent) : ui::KeptOnEscape(parent)
{
    setObjectName(QStringLiteral("frmjxcgl_spczd"));
    setWindowTitle(QStringLiteral("商品拆装单"));
    buildControls();
}

// Creates the controls, then the layouts, the tab order and the signals. No data is read here;
// that waits for Form_Load, so the window can be built before the caller has said which document
// it is for.
void frmjxcgl_spczd::buildControls()
{
    using frames::makeButton;
    Label1 = new QLabel(QStringLiteral("商品拆装单"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("隶书"));
    titleFont.setPointSizeF(21.75);
    Label1->setFont(titleFont);
    lbltx = new QLabel(this);
    lbltx->setObjectName(QStringLiteral("lbltx"));
    lbltx->setStyleSheet(QStringLiteral("color: palette(highlight)"));
    txtfjfy = shownBox(this, "txtfjfy");
    cmdfjfy = makeButton(this, "cmdfjfy", QStringLiteral(">>"));
    txtdjh = new QLineEdit(this);
    frames::fitDocumentNumber(txtdjh);
    txtdjh->setObjectName(QStringLiteral("txtdjh"));
    txtdjh->setMaxLength(50);
    dtpdqrq = ui::makeDateBox(this);
    dtpdqrq->setObjectName(QStringLiteral("dtpdqrq"));
    dtpdqrq->setCalendarPopup(true);
    dtpdqrq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    cbockmc = new QComboBox(this);
    cbockmc->setObjectName(QStringLiteral("cbockmc"));
    cbojbr = new QComboBox(this);
    cbojbr->setObjectName(QStringLiteral("cbojbr"));
    txtzdr = new QLineEdit(this);
    txtzdr->setObjectName(QStringLiteral("txtzdr"));
    txtzdr->setMaxLength(25);
    txtbz = new QLineEdit(this);
    txtbz->setObjectName(QStringLiteral("txtbz"));
    txtbz->setMaxLength(149);
    for (QLineEdit *b : {txtdjh, txtbz, txtzdr})
        glmk::InputBehaviour::attach(b);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(lbltx);
    titleRow->addStretch();
    titleRow->addWidget(Label1);
    titleRow->addStretch();
    titleRow->addWidget(new QLabel(QStringLiteral("附加费用(现金)："), this));
    titleRow->addWidget(txtfjfy);
    titleRow->addWidget(cmdfjfy);

    auto star = [this] {
        auto *l = new QLabel(QStringLiteral("*"), this);
        l->setStyleSheet(QStringLiteral("color: palette(highlight)"));
        return l;
    };
    auto *header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(header);
    // Each field takes three layout columns: caption, box and the star of a required one. The
    // field at col 2, for example, uses columns 6, 7 and 8. The star only marks the field; the
    // checks themselves are in checkEntries.
    const auto pair = [&](const QString &caption, QWidget *box, int row, int col, bool required) {
        grid->addWidget(new QLabel(caption, header), row, col * 3);
        grid->addWidget(box, row, col * 3 + 1);
        if (required)
            grid->addWidget(star(), row, col * 3 + 2);
    };
    pair(QStringLiteral("单据号："), txtdjh, 0, 0, true);
    pair(QStringLiteral("业务日期："), dtpdqrq, 0, 1, false);
    pair(QStringLiteral("仓库名称："), cbockmc, 0, 2, true);
    pair(QStringLiteral("经办人："), cbojbr, 1, 0, true);
    pair(QStringLiteral("制 单 人："), txtzdr, 1, 1, true);
    pair(QStringLiteral("备    注："), txtbz, 1, 2, false);

    // Builds one of the two line groups and fills its LineSide with caption, grid and total box.
    // The three buttons are passed by reference, so the window's own button pointers are set here
    // and must not be used before this has run.
    const auto side = [&](LineSide &s, const char *frame, const QString &caption, const char *gridName,
                          const char *totalName, QPushButton *&add, QPushButton *&modify, QPushButton *&remove,
                          const char *addName, const char *modifyName, const char *removeName) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(frame));
        s.caption = caption;
        s.grid = new ui::FlexGrid(box);
        s.grid->setObjectName(QLatin1String(gridName));
        s.total = shownBox(box, totalName);
        add = makeButton(box, addName, QStringLiteral("新增商品(&A)"));
        modify = makeButton(box, modifyName, QStringLiteral("修改商品(&E)"));
        remove = makeButton(box, removeName, QStringLiteral("删除商品(&D)"));
        auto *row = new QHBoxLayout;
        for (QPushButton *b : {add, modify, remove})
            row->addWidget(b);
        row->addStretch();
        row->addWidget(new QLabel(QStringLiteral("合计金额："), box));
        row->addWidget(s.total);
        auto *v = new QVBoxLayout(box);
        v->addWidget(s.grid, 1);
        v->addLayout(row);
        return box;
    };
    QGroupBox *before = side(consumed_, "Frame2", QStringLiteral("拆装前明细"), "VSFlexGrid1", "txtqhj", cmdqxz,
                             cmdqxg, cmdqsc, "cmdqxz", "cmdqxg", "cmdqsc");
    QGroupBox *after = side(produced_, "Frame3", QStringLiteral("拆装后明细"), "VSFlexGrid2", "txthhj", cmdhxz,
                            cmdhxg, cmdhsc, "cmdhxz", "cmdhxg", "cmdhsc");
    VSFlexGrid1 = consumed_.grid;
    VSFlexGrid2 = produced_.grid;
    txtqhj = consumed_.total;
    txthhj = produced_.total;
    // The editor factories are the one difference in behaviour between the sides, which lets
    // addLine and modifyLine serve both without asking which one they were given.
    consumed_.editor = [](ui::FlexGrid *g, QWidget *p) { return new frmjxcgl_spczd_qedit(g, p); };
    produced_.editor = [](ui::FlexGrid *g, QWidget *p) { return new frmjxcgl_spczd_hedit(g, p); };

    cmddy = makeButton(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdbc = makeButton(this, "cmdbc", QStringLiteral("保存(&S)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmddy, cmdbc, cmdtc})
        buttons->addWidget(b);

    auto *all = new QVBoxLayout(this);
    all->addLayout(titleRow);
    all->addWidget(header);
    all->addWidget(before, 1);
    all->addWidget(after, 1);
    all->addLayout(buttons);
    resize(ui::twipsToPixels(11600), ui::twipsToPixels(8400));

    // The fee button stands in the title row but is tabbed to last, after the closing button.
    QWidget *order[] = {txtdjh, dtpdqrq, cbockmc, cbojbr, txtzdr, txtbz,  cmdqxz, cmdqxg,
                        cmdqsc, cmdhxz,  cmdhxg,  cmdhsc, cmddy,  cmdbc, cmdtc,  cmdfjfy};
    ui::setTabChain({std::begin(order), std::end(order)});

    connect(cmdqxz, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdqxz_Click);
    connect(cmdqxg, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdqxg_Click);
    connect(cmdqsc, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdqsc_Click);
    connect(cmdhxz, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdhxz_Click);
    connect(cmdhxg, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdhxg_Click);
    connect(cmdhsc, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdhsc_Click);
    connect(cmdfjfy, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdfjfy_Click);
    connect(cmddy, &QPushButton::clicked, this, &frmjxcgl_spczd::cmddy_Click);
    connect(cmdbc, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdbc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjxcgl_spczd::cmdtc_Click);
    // A double click does what the side's modify button would, and nothing while that button is
    // disabled. The button is picked by comparing addresses, so s must point at the member itself
    // and not at a copy.
    for (LineSide *s : {&consumed_, &produced_}) {
        QPushButton *modify = s == &consumed_ ? cmdqxg : cmdhxg;
        connect(s->grid, &ui::FlexGrid::doubleClicked, this, [this, s, modify] {
            if (modify->isEnabled())
                modifyLine(*s);
        });
    }
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
    // activated is emitted only for a choice made by the user, so filling the boxes or selecting a
    // stored id in code does not reach handleAddItem.
    connect(cbockmc, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cbockmc, masterdata::MasterKind::Warehouse, this); });
    connect(cbojbr, &QComboBox::activated, this,
            [this] { masterdata::handleAddItem(cbojbr, masterdata::MasterKind::Employee, this); });
}

// Loads on the first show only, guarded by loaded_; showing the window again keeps what has been
// typed. Editbz and czbid must therefore be set before that first show.
void frmjxcgl_spczd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

// The order matters for a stored document: the grids get their columns and the two combo boxes
// their entries first, because openStored writes cells by column key and selects entries by id.
void frmjxcgl_spczd::Form_Load()
{
    const LoginState &login = loginState();
    if (!login.isWritable())
        cmdbc->setEnabled(false);
    for (const auto &[g, name] : {std::pair{VSFlexGrid1, "VSFlexGrid1"}, std::pair{VSFlexGrid2, "VSFlexGrid2"}}) {
        glmk::InitGrid(g, 1, kGridCols);
        glmk::ApplyGridSet(objectName(), g, QLatin1String(name));
        ui::widenForColumns(this, g->view());
    }
    txtzdr->setText(login.SessionOperatorName);
    masterdata::fillMasterCombo(cbojbr, masterdata::MasterKind::Employee);
    masterdata::fillMasterCombo(cbockmc, masterdata::MasterKind::Warehouse);
    if (Editbz == QLatin1String("Edit")) {
        openStored();
        return;
    }
    // With any other mode the window stays as prepared so far: no number is drawn and no date is
    // set.
    if (Editbz != QLatin1String("Add"))
        return;
    // If no number can be drawn, the window still opens with an empty number box. checkEntries
    // then refuses to save until a number has been typed.
    try {
        auto conn = glmk::OpenData();
        txtdjhTag = posting::drawNumber(*conn, assemblyKind().sequenceTable, assemblyKind().prefix,
                                        login.BusinessDate);
    } catch (const db::Error &) {
        txtdjhTag.clear();
    }
    txtdjh->setText(txtdjhTag);
    txtfjfy->setText(fmt::amount(0));
    dtpdqrq->setDate(login.BusinessDate);
    czbid = 0;
}

// Fills the window from the snapshot of document czbid. Nothing is shown until the document, its
// warehouse and its employee have all been found; otherwise saving is switched off and the boxes
// stay unfilled.
void frmjxcgl_spczd::openStored()
{
    std::optional<posting::Snapshot> doc;
    QString error;
    try {
        auto conn = glmk::OpenData();
        doc = posting::loadSnapshot(*conn, assemblyKind().table, czbid);
    } catch (const db::Error &e) {
        error = e.message();
    }
    // The kind is compared by address, which relies on posting::kind giving back the same object
    // for the same id. The two record checks matter because selectById would otherwise leave a
    // wrong or empty choice in the combo boxes.
    const bool whole = doc && doc->kind == &assemblyKind() &&
                       frames::recordExists(QStringLiteral("ckglb"), doc->header.ckid) &&
                       frames::recordExists(QStringLiteral("ygxxb"), doc->header.jbrid);
    if (!error.isEmpty() || !whole) {
        // A document that cannot be shown whole cannot be saved either.
        cmdbc->setEnabled(false);
        // An empty error text means that the read itself worked but the document or one of its
        // records was not there, hence the two different messages.
        ui::info(this, error.isEmpty() ? QStringLiteral("该单据已被网络其他用户删除！")
                                       : QStringLiteral("读取单据失败：") + error);
        return;
    }
    const posting::Header &h = doc->header;
    glmk::SetStoredText(txtdjh, h.djh);
    // The number box shows djh, which the user may change, while the tag keeps autodjh, under
    // which the fees are looked up.
    txtdjhTag = h.autodjh;
    dtpdqrq->setDate(h.ywrq);
    // With no stored name the box keeps the login's operator name, which Form_Load put there.
    if (!h.zdr.isEmpty())
        glmk::SetStoredText(txtzdr, h.zdr);
    glmk::ShowAmount(txtqhj, h.hjje);
    glmk::ShowAmount(txthhj, h.secondTotal);
    glmk::ShowAmount(txtfjfy, h.fjfy);
    // Each side has its own decimals. A document that recorded 3 is shown at 3 whatever the
    // setting is now; one that recorded none uses the current setting.
    const int consumedAt = h.jexs.value_or(fmt::amountDecimals());
    const int producedAt = h.secondJexs.value_or(fmt::amountDecimals());
    // Keeps the lines, total and decimals as loaded, so that recomputeTotal can hand them over
    // together with the lines now in the grid.
    consumed_.stored = {doc->lines, h.hjje, consumedAt};
    produced_.stored = {doc->secondLines, h.secondTotal, producedAt};
    glmk::SetStoredText(txtbz, h.bz);
    selectById(cbockmc, h.ckid);
    selectById(cbojbr, h.jbrid);
    showLines(VSFlexGrid1, doc->lines, assemblyKind().lineTable, czbid, consumedAt);
    showLines(VSFlexGrid2, doc->secondLines, assemblyKind().secondLineTable, czbid, producedAt);
    // Without its fees the document would be saved incomplete, so a failed copy switches saving
    // off while the rest stays readable.
    if (!frames::copyStoredFees(txtdjhTag)) {
        cmdbc->setEnabled(false);
        ui::warn(this, QStringLiteral("无法读取本单的附加费用，单据不能保存。"));
    }
}

// Recomputes the total whatever happened in the editor, unlike modifyLine and deleteLine, which do
// so only when their command reports a change.
void frmjxcgl_spczd::addLine(LineSide &side)
{
    frames::addLines(this, side.grid, side.editor, side.caption);
    recomputeTotal(side);
}

void frmjxcgl_spczd::modifyLine(LineSide &side)
{
    if (frames::modifyLine(this, side.grid, side.editor, side.caption))
        recomputeTotal(side);
}

void frmjxcgl_spczd::deleteLine(LineSide &side)
{
    if (frames::deleteLine(this, side.grid))
        recomputeTotal(side);
}

void frmjxcgl_spczd::recomputeTotal(LineSide &side)
{
    // The current lines are read back from the grid, so this has to run after the grid has
    // changed. For a new document side.stored still has its initial value, as only openStored
    // fills it.
    frames::showLineTotal(side.grid, side.total, side.stored, linesOf(side.grid));
}

void frmjxcgl_spczd::cmdfjfy_Click()
{
    // The session's fee total has the opposite sign to the box: a total of -50 is shown as 50. The
    // box is left alone when editFees returns false.
    if (frames::editFees(this, txtdjhTag))
        glmk::ShowAmount(txtfjfy, -loginState().ExtraFeeTotal);
}

// Stops at the first failure, so the user sees one message at a time. An emptied number box gets
// its drawn or stored number back. For employee and warehouse both the text and the id are tested,
// since a box can show text while its id is 0.
bool frmjxcgl_spczd::checkEntries()
{
    if (VSFlexGrid1->rows() <= 1) {
        ui::info(this, QStringLiteral("无拆装前明细，无法保存!"));
        return false;
    }
    if (VSFlexGrid2->rows() <= 1) {
        ui::info(this, QStringLiteral("无拆装后明细，无法保存!"));
        return false;
    }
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
    if (cbockmc->currentText().trimmed().isEmpty() || comboTag(cbockmc) == 0) {
        ui::info(this, QStringLiteral("请选择拆装仓库"));
        return false;
    }
    return frames::checkStoredChoices(this, cbojbr, cbockmc, VSFlexGrid1);
}

// Saves in stages, and each one can stop it with the window still open and the entries intact. The
// button state is tested here as well, so a direct call cannot save when loading has switched
// saving off.
void frmjxcgl_spczd::cmdbc_Click()
{
    if (!glmk::NumberBoxesHoldNumbers(this))
        return;
    if (!cmdbc->isEnabled() || !checkEntries())
        return;
    posting::Draft d;
    d.djh = txtdjh->text().trimmed();
    // Both numbers go into the draft: the one in the box, perhaps changed by the user, and the one
    // the fees are kept under.
    d.autodjh = txtdjhTag;
    d.ywrq = dtpdqrq->date();
    d.ckid = comboTag(cbockmc);
    d.jbrid = comboTag(cbojbr);
    d.zdr = txtzdr->text();
    d.bz = txtbz->text().trimmed();
    d.lines = linesOf(VSFlexGrid1);
    d.secondLines = linesOf(VSFlexGrid2);
    if (!frames::linesHeldWhole(this, d.lines) || !frames::linesHeldWhole(this, d.secondLines))
        return;
    // Adds the fees last, once both line lists have passed, and gives up the save if they cannot
    // be read.
    if (!frames::readFeeLines(this, txtdjhTag, d))
        return;
    const bool adding = Editbz == QLatin1String("Add");
    // An id of 0 asks for a new document; any other id replaces the stored one. The lambda
    // captures by reference, so the draft has to outlive the call, which it does here.
    const posting::Result result = posting::onDataFile([&](db::Connection &conn) {
        return posting::save(conn, assemblyKind(), d, adding ? 0 : czbid, posting::Session::fromLogin());
    });
    if (!result.ok()) {
        if (adding)
            czbid = 0;
        ui::info(this, result.message);
        return;
    }
    czbid = result.id;
    ui::info(this, QStringLiteral("保存成功!"));
    // Disabled before close(), because closeEvent looks at this button: a new document that has
    // just been saved must no longer count as unsaved.
    cmdbc->setEnabled(false);
    // The cast gives null when the list window is not open, and the refresh is then skipped.
    if (auto *list = qobject_cast<frmjxcgl_spczgl *>(shell::WindowRegistry::instance().find(QStringLiteral("frmjxcgl_spczgl"))))
        list->spczgl_wgfz();
    close();
}

// Prints what the window shows now, saved or not, as texts and grids are taken from the controls.
// Without a line in the first grid it returns silently.
void frmjxcgl_spczd::cmddy_Click()
{
    if (VSFlexGrid1->rows() <= 1)
        return;
    if (!report::printerInstalled()) {
        ui::info(this, QStringLiteral("您还没有安装打印机！！"));
        return;
    }
    const AssemblyTexts texts{txtdjh->text(), jxc::systemdate::shortText(dtpdqrq->date()),
                              cbockmc->currentText(), txtqhj->text(), txthhj->text(), cbojbr->currentText(),
                              txtzdr->text()};
    showAssemblyReport(this, PrintedGrid::of(VSFlexGrid1), PrintedGrid::of(VSFlexGrid2), texts);
}

void frmjxcgl_spczd::closeEvent(QCloseEvent *event)
{
    // The flag is true only for a new document that can still be saved. It is false for an edited
    // document, after a successful save, or when the login may not write.
    frames::closeEntry(this, event, cmdbc->isEnabled() && Editbz == QLatin1String("Add"));
}

namespace
{
// The inner joins leave out a document whose employee or warehouse record is gone. WHERE 1 = 1
// lets further conditions be added with AND. In the columns the grid key comes first and the query
// field second, so jbr shows ygmc.
frames::DocumentListKind assemblyList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = QStringLiteral("frmjxcgl_spczgl");
    list.caption = QStringLiteral("商品拆装管理");
    list.path = QStringLiteral("路径：进销存管理\\商品拆装管理");
    list.addCaption = QStringLiteral("新增拆装单(&A)");
    list.modifyCaption = QStringLiteral("修改拆装单(&E)");
    list.deleteCaption = QStringLiteral("删除拆装单(&D)");
    list.editRight = 32;
    list.searchCaption = QStringLiteral("商品拆装单查询");
    list.gridCols = kGridCols;
    // Its 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    list.bannerSlot = QStringLiteral("ck");
    list.bannerLink = &LoginState::AdvertLinkStock;
    list.bannerName = QStringLiteral("Imgck");
    return {
        .posting = posting::KindId::Assembly,
        .list = list,
        .entryName = QStringLiteral("frmjxcgl_spczd"),
        .select = QStringLiteral("SELECT czb.*, ygxxb.ygmc, ckglb.ckmc FROM czb "
                                 "INNER JOIN ygxxb ON czb.jbrid = ygxxb.id INNER JOIN ckglb ON czb.ckid = ckglb.id "
                                 "WHERE 1 = 1"),
        .dateColumn = QStringLiteral("czb.ywrq"),
        .order = QStringLiteral("ORDER BY czb.ywrq DESC, czb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该商品拆装记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("czqhj"), {QStringLiteral("czqhjje")}, C::Amount},
                    {QStringLiteral("czhhj"), {QStringLiteral("czhhjje")}, C::Amount},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount}},
        .remove = {},
        .prepareEntry =
            [](QWidget *w, bool add, qint64 id) {
                // Sets the mode and id that the entry window reads on its first show. A new
                // document always gets id 0, whatever id was passed in.
                if (auto *entry = qobject_cast<frmjxcgl_spczd *>(w)) {
                    entry->Editbz = add ? QStringLiteral("Add") : QStringLiteral("Edit");
                    entry->czbid = add ? 0 : id;
                }
            },
    };
}
} // namespace

// Imgck takes its value from a base member, which is ready by then because C++ constructs the base
// class first.
frmjxcgl_spczgl::frmjxcgl_spczgl(QWidget *parent) : DocumentListFrame(assemblyList(), parent), Imgck(Imgjbxx_in) {}

} // namespace stock
