/*
 * Runs the dialogs that enter or change opening figures: stock of goods, stock of articles, and
 * partner debts on the payable or receivable side. StockEditor owns the quantity, price and amount
 * boxes and the OK sequence, and calls its two windows through hooks that settle, check, save,
 * report and clear the item; DebtEditor does all this itself, switched by its kind. Records are
 * loaded on the first show, so the edit mode and record id must be set before it. Saves run inside
 * posting::onDataFile, and the id that comes back is then passed on to the list.
 */
#include "openings/OpeningEditors.h"
#include "documents/core/DataFile.h"
#include "documents/frames/Boxes.h"
#include "documents/frames/Controls.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/frames/TypeAhead.h"

#include "masterdata/MasterCombo.h"
#include "openings/OpeningLists.h"
#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_sp.h"
#include "pickers/frmxz_wp.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TabOrder.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/ArrowKeys.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace openings {

namespace {

// Gives the box its name and right alignment only. Which input it takes is settled by the caller
// through attachQuantity or attachAmount; txthj gets neither, being for display.
QLineEdit *numberBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// A quantity, price or amount: it wants a digit, so an empty box or a lone
// "-", "." or "-." is none.
bool readNumber(const QLineEdit *box, double *value)
{
    // Without a figure *value keeps what the caller put there, so only the return value tells a
    // typed 0 from an empty box.
    const std::optional<double> figure = glmk::FigureIfAny(box);
    if (figure)
        *value = *figure;
    return figure.has_value();
}

} // namespace

// ---------------------------------------------------------------- shared

StockEditor::StockEditor(QWidget *parent) : QDialog(parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    rows_ = new QGridLayout(frame);
    outer->addWidget(frame);
    // The number boxes are made here but put in no layout: each window places them in its own grid
    // through rows(), beside its item fields.
    txtsl = numberBox(this, QStringLiteral("txtsl"));
    txtsl->setMaxLength(20);
    txtdj = numberBox(this, QStringLiteral("txtdj"));
    txthj = numberBox(this, QStringLiteral("txthj"));
    glmk::MakeDisplayBox(txthj);
    glmk::FitAmounts(txthj);
    glmk::InputBehaviour::attachQuantity(txtsl);
    glmk::InputBehaviour::attachAmount(txtdj);
    // The amount is derived from quantity and price and is not among the values post() receives,
    // so it is only ever shown.
    frames::followLineAmount(this, txtsl, txtdj, [this] { RecalcAmount(); });
    const listframe::OkExitButtons buttons = listframe::addOkExitButtons(
        this, QStringLiteral("确定(&O)"), QStringLiteral("退出(&X)"), [this] { cmdqd_Click(); },
        [this] { cmdtc_Click(); });
    cmdqd = buttons.ok;
    cmdtc = buttons.exit;
    outer->addLayout(buttons.row);
}

void StockEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // loaded_ limits the load to the first show, so a window shown again keeps what was typed.
    // Loading from the constructor would not work: the subclass part does not exist yet then, and
    // its Form_Load would not be reached.
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

void StockEditor::arrowsUpTo(QLineEdit *item)
{
    // Quantity and price stand side by side, so Left and Right move between them, and Up leads
    // from either to the item box the window passes in.
    auto *keys = new glmk::ArrowKeys(this);
    keys->set(txtsl, {.up = item, .right = txtdj});
    keys->set(txtdj, {.up = item, .left = txtsl});
}

void StockEditor::resetNumbers()
{
    // A formatted zero has digits and so passes readNumber, unlike the boxes emptied after an
    // added entry, which must be filled in before the next OK.
    txthj->setText(fmt::amount(0));
    txtsl->setText(fmt::quantity(0));
    txtdj->setText(fmt::amount(0));
}

void StockEditor::setNumbers(double quantity, double price)
{
    // Goes through the Show helpers, not plain setText, to match ShowsGivenFigure in cmdqd_Click:
    // a loaded figure the user leaves alone is taken back with Figure() and is not rounded again.
    glmk::ShowQuantity(txtsl, quantity);
    glmk::ShowAmount(txtdj, price);
}

void StockEditor::RecalcAmount()
{
    frames::recalcLineAmount(this, txtsl, txtdj, txthj);
}

void StockEditor::cmdqd_Click()
{
    // The typed item is settled first because that can replace or blank it, and itemRefusal must
    // judge the result. Each refusal returns before onDataFile, so nothing is written until item,
    // quantity and price have all passed.
    settleTypedItem();
    const QString refusal = itemRefusal();
    if (!refusal.isEmpty()) {
        ui::info(this, refusal);
        return;
    }
    double quantity = 0, price = 0;
    if (!readNumber(txtsl, &quantity)) {
        ui::info(this, QStringLiteral("请正确填写数量！"));
        txtsl->setFocus();
        return;
    }
    if (!readNumber(txtdj, &price)) {
        ui::info(this, QStringLiteral("请正确填写单价！"));
        txtdj->setFocus();
        return;
    }
    // Stored as the boxes show them; left as shown, as stored.
    quantity = glmk::ShowsGivenFigure(txtsl) ? glmk::Figure(txtsl) : fmt::roundQuantity(quantity);
    price = glmk::ShowsGivenFigure(txtdj) ? glmk::Figure(txtdj) : fmt::roundAmount(price);
    const Outcome out = posting::onDataFile([&](db::Connection &conn) { return post(conn, quantity, price); });
    if (!out.ok()) {
        ui::info(this, out.message);
        return;
    }
    // Taken before qckcid is overwritten and the list is told, so the choice between closing and
    // offering another entry rests on the mode this save ran in.
    const bool editing = isEditing();
    qckcid = out.id;
    writeBack(out.id);
    if (editing) {
        ui::info(this, QStringLiteral("修改成功！"));
        close();
        return;
    }
    if (ui::msgBox(this, QStringLiteral("期初添加成功,是否继续添加？"), ui::Buttons::YesNo) == ui::Answer::Yes) {
        clearItem();
        txtsl->clear();
        txtdj->clear();
        txthj->clear();
    } else {
        close();
    }
}

// ---------------------------------------------------------------- goods

frmjbxx_qcxx_qckc_edit::frmjbxx_qcxx_qckc_edit(QWidget *parent) : StockEditor(parent)
{
    setObjectName(QStringLiteral("frmjbxx_qcxx_qckc_edit"));
    txtspmc = new QLineEdit(this);
    txtspmc->setObjectName(QStringLiteral("txtspmc"));
    txtspmc->setMaxLength(50);
    cmdspmc = new QPushButton(QStringLiteral(">"), this);
    cmdspmc->setObjectName(QStringLiteral("cmdspmc"));
    cbockmc = new QComboBox(this);
    cbockmc->setObjectName(QStringLiteral("cbockmc"));
    txtdw = frames::makeBox(this, "txtdw", 50, true);
    txtggxh = frames::makeBox(this, "txtggxh", 50, true);
    for (QLineEdit *b : {txtdw, txtggxh})
        b->setAlignment(Qt::AlignCenter);
    // The goods list drops down over the fields below the name box, as in
    // the document line editors: Down enters it, Up and Down move the choice,
    // Enter or a click takes it.
    // Cyan and selected while it has the focus, as every box; the list
    // (attached after it) takes Enter first.
    glmk::InputBehaviour::attach(txtspmc);
    VSFlexGrid1 = new ui::DropDownGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->attach(txtspmc);
    VSFlexGrid1->setPlacement(0, 0, 5310, 2085);

    // The goods with its model, the warehouse with the unit, then quantity,
    // price and amount side by side.
    QGridLayout *g = rows();
    g->addWidget(new QLabel(QStringLiteral("商品名称："), this), 0, 0);
    g->addLayout(frames::makePickerRow(txtspmc, cmdspmc, this), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("规格型号："), this), 0, 4);
    g->addWidget(txtggxh, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("所在仓库："), this), 1, 0);
    g->addWidget(cbockmc, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("单  位："), this), 1, 4);
    g->addWidget(txtdw, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("期初数量："), this), 2, 0);
    g->addWidget(txtsl, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("期初单价："), this), 2, 2);
    g->addWidget(txtdj, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("期初金额："), this), 2, 4);
    g->addWidget(txthj, 2, 5);
    setTabOrder(txtspmc, cmdspmc);
    setTabOrder(cmdspmc, cbockmc);
    setTabOrder(cbockmc, txtsl);
    setTabOrder(txtsl, txtdj);
    setTabOrder(txtdj, cmdqd);
    setTabOrder(cmdqd, cmdtc);
    arrowsUpTo(txtspmc);
    // A click on the window's background or on its frame closes the list.
    frames::closeOnClickBeside(VSFlexGrid1, this, {rows()->parentWidget()});

    // textChanged also fires when code sets the text. Code that fills in a chosen name raises
    // settingName_ first; otherwise the choice would start a search for its own name and drop the
    // list down again.
    connect(txtspmc, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!settingName_)
            search(text);
    });
    connect(VSFlexGrid1, &ui::DropDownGrid::picked, this, [this] { chooseListedGoods(); });
    // With an empty box Down offers all goods. With text in it the list was already filled by the
    // search that ran while typing, so nothing is queried here.
    connect(VSFlexGrid1, &ui::DropDownGrid::downInBox, this, [this] {
        if (txtspmc->text().trimmed().isEmpty()) {
            VSFlexGrid1->dropDown();
            zcx_Vs1wgfz(QStringLiteral("SELECT id, pysz, spbh, spmc FROM spxxb"));
        }
    });
    connect(cmdspmc, &QPushButton::clicked, this, &frmjbxx_qcxx_qckc_edit::cmdspmc_Click);
    // When handleAddItem reports that it dealt with the choice, the selection is dropped, so the
    // user picks the warehouse afterwards. activated fires on the user's choice only, so resetting
    // the index does not come back here.
    connect(cbockmc, &QComboBox::activated, this, [this] {
        if (masterdata::handleAddItem(cbockmc, masterdata::MasterKind::Warehouse, this))
            cbockmc->setCurrentIndex(-1);
    });
}

void frmjbxx_qcxx_qckc_edit::fillWarehouses()
{
    masterdata::fillMasterCombo(cbockmc, masterdata::MasterKind::Warehouse);
    // No warehouse is preselected: at index -1 the text is empty and itemRefusal asks for one, so
    // a new entry cannot land in the first warehouse by accident.
    cbockmc->setCurrentIndex(-1);
}

void frmjbxx_qcxx_qckc_edit::Form_Load()
{
    glmk::InitGrid(VSFlexGrid1, 1, 4);
    // chooseListedGoods reads this grid by position, the id from column 0 and the name from column
    // 3, so a change of order here must be followed there and in the two SELECT lists. The id
    // column has width 0 and stays out of sight.
    const QStringList keys{QStringLiteral("id"), QStringLiteral("pysz"), QStringLiteral("spbh"),
                           QStringLiteral("spmc")};
    const int widths[] = {0, 1400, 1500, 2400};
    for (int c = 0; c < 4; ++c) {
        VSFlexGrid1->setColKey(c, keys.at(c));
        VSFlexGrid1->setColWidth(c, widths[c]);
    }
    VSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("id"));
    // The goods list's captions head the drop-down.
    listframe::forEachLayoutCaption(QStringLiteral("frmjbxx_spgl"), QStringLiteral("VSFlexGrid1"),
                                    [this](const QString &key, const QString &label) {
                                        const int c = VSFlexGrid1->colIndex(key);
                                        // The test passes over layout keys this grid has no column
                                        // for and leaves the id heading alone. Colons are stripped
                                        // in both forms, so "商品名称：" becomes "商品名称".
                                        if (c > 0)
                                            VSFlexGrid1->setTextMatrix(0, c, QString(label).remove(QLatin1Char(':'))
                                                                                 .remove(QStringLiteral("：")));
                                    });
    // The combo has to be filled before the record is read, because the stored warehouse is
    // selected by looking up its name among the entries. A name not found gives -1, and OK then
    // asks for a warehouse.
    fillWarehouses();
    resetNumbers();
    if (isEditing()) {
        auto r = glmk::ExecSql(
            QStringLiteral("SELECT q.*, s.spmc, s.ggxh, s.spdw, c.ckmc FROM qckcb q "
                           "INNER JOIN spxxb s ON q.spid = s.id INNER JOIN ckglb c ON q.ckid = c.id "
                           "INNER JOIN spxxb_lb l ON l.nkey = s.lbkey WHERE q.id=?"),
            {qckcid});
        // The joins are inner, so an entry whose goods, warehouse or goods category no longer
        // exists gives no row and is refused like a deleted one.
        if (!listframe::recordLoaded(this, cmdqd, r, QStringLiteral("操作有误，请关闭后重新操作！"))) {
            VSFlexGrid1->hide();
            return;
        }
        db::Recordset &rs = r.rs();
        glmk::SetStoredText(txtspmc, rs.text(QStringLiteral("spmc")));
        goodsId = rs.integer(QStringLiteral("spid"));
        glmk::SetStoredText(txtggxh, rs.text(QStringLiteral("ggxh")));
        glmk::SetStoredText(txtdw, rs.text(QStringLiteral("spdw")));
        cbockmc->setCurrentIndex(cbockmc->findText(rs.text(QStringLiteral("ckmc"))));
        setNumbers(rs.number(QStringLiteral("qcsl")), rs.number(QStringLiteral("qcdj")));
    }
    // Setting the stored name above is done without settingName_, so it runs a search that drops
    // the list down; hiding the list must therefore come last.
    VSFlexGrid1->hide();
}

void frmjbxx_qcxx_qckc_edit::zcx_Vs1wgfz(const QString &sql, const QVariantList &params)
{
    frames::fillList(VSFlexGrid1, sql, params);
}

void frmjbxx_qcxx_qckc_edit::search(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        VSFlexGrid1->hide();
        return;
    }
    VSFlexGrid1->dropDown();
    // Matches the text anywhere in name, code or pysz. Escaping keeps typed wildcards literal:
    // "5%" becomes "%5\%%" and finds names containing 5%, not everything with a 5. One parameter
    // is enough, as ?1 is used three times.
    const QString like = QLatin1Char('%') + db::escapeLike(t) + QLatin1Char('%');
    zcx_Vs1wgfz(QStringLiteral("SELECT id, pysz, spbh, spmc FROM spxxb WHERE spmc LIKE ?1 ESCAPE '\\' "
                               "OR spbh LIKE ?1 ESCAPE '\\' OR pysz LIKE ?1 ESCAPE '\\'"),
                {like});
}

void frmjbxx_qcxx_qckc_edit::chooseListedGoods()
{
    // Row 0 holds the captions, so fewer than two rows means no goods were found, and a row below
    // 1 means none is chosen.
    if (VSFlexGrid1->rows() < 2 || VSFlexGrid1->row() < 1)
        return;
    const int row = VSFlexGrid1->row();
    const qint64 id = VSFlexGrid1->textMatrix(row, 0).toLongLong();
    settingName_ = true;
    glmk::SetStoredText(txtspmc, VSFlexGrid1->textMatrix(row, 3));
    settingName_ = false;
    goodsId = id;
    // The left join keeps goods that have no price row. priced is null exactly in that case, which
    // sets it apart from a price row whose ysjj is null.
    auto r = glmk::ExecSql(QStringLiteral("SELECT s.spdw, s.ggxh, j.ysjj, j.spid AS priced FROM spxxb s "
                                          "LEFT JOIN spxxb_jg j ON s.id = j.spid WHERE s.id=?"),
                           {id});
    if (r.ok() && !r->eof()) {
        // Unit and model are the chosen goods' own, price row or not, never
        // those of the goods chosen before; without a price row the price
        // and the focus stay.
        glmk::SetStoredText(txtdw, r->text(QStringLiteral("spdw")));
        glmk::SetStoredText(txtggxh, r->text(QStringLiteral("ggxh")));
        // A null or zero ysjj leaves the price box as it is, but the focus still moves on to the
        // quantity.
        if (!r->isNull(QStringLiteral("priced"))) {
            if (!r->isNull(QStringLiteral("ysjj")) && r->number(QStringLiteral("ysjj")) != 0)
                glmk::ShowAmount(txtdj, fmt::roundAmount(r->number(QStringLiteral("ysjj"))));
            txtsl->setFocus();
        }
    }
    VSFlexGrid1->hide();
}

void frmjbxx_qcxx_qckc_edit::cmdspmc_Click()
{
    pickers::frmxz_sp::pick(this);
    // The picker reports through the login state, not a return value. An empty name counts as
    // nothing picked and leaves the entry unchanged.
    const LoginState &s = loginState();
    if (!s.PickedGoodsName.isEmpty()) {
        settingName_ = true;
        glmk::SetStoredText(txtspmc, s.PickedGoodsName);
        settingName_ = false;
        goodsId = s.PickedGoodsId.toLongLong();
        glmk::SetStoredText(txtdw, s.PickedGoodsUnit);
        glmk::SetStoredText(txtggxh, s.PickedGoodsSpec);
        // Here the picked price is shown even when it is 0, while a choice from the drop-down
        // keeps the present price in that case.
        glmk::ShowAmount(txtdj, fmt::roundAmount(s.PickedPurchasePrice));
        txtsl->setFocus();
    }
    VSFlexGrid1->hide();
}

QString frmjbxx_qcxx_qckc_edit::itemRefusal() const
{
    // A name typed over the choice would store the opening of the goods
    // chosen before under a name that is not its own.
    if (txtspmc->text().trimmed().isEmpty() || goodsId == 0 ||
        !frames::recordNamed(QStringLiteral("spxxb"), QStringLiteral("spmc"), goodsId, txtspmc->text()))
        return QStringLiteral("请选择商品！");
    // Text alone is not enough: an entry with id 0 has no warehouse record behind it and could not
    // be stored as ckid.
    if (cbockmc->currentText().trimmed().isEmpty() ||
        masterdata::comboId(cbockmc, cbockmc->currentIndex()) == 0)
        return QStringLiteral("请选择仓库！");
    return {};
}

Outcome frmjbxx_qcxx_qckc_edit::post(db::Connection &conn, double quantity, double price)
{
    // itemRefusal has already ruled out 0 for the warehouse and the goods. In the call below, an
    // id of 0 stands for a new entry.
    const GoodsEntry e{masterdata::comboId(cbockmc, cbockmc->currentIndex()), goodsId, quantity, price};
    return saveGoods(conn, isEditing() ? qckcid : 0, e, loginSession());
}

void frmjbxx_qcxx_qckc_edit::writeBack(qint64 id)
{
    // The window can save without a list to report to. The flag tells the list whether the entry
    // is new.
    if (list)
        list->showSaved(id, !isEditing());
}

void frmjbxx_qcxx_qckc_edit::clearItem()
{
    // The flag keeps the clearing from reaching search(). With goodsId back at 0, OK refuses until
    // goods are chosen again; the warehouse stays selected, so several goods can be entered for it
    // in a row.
    settingName_ = true;
    txtspmc->clear();
    settingName_ = false;
    goodsId = 0;
    txtdw->clear();
    txtggxh->clear();
    txtspmc->setFocus();
}

// ---------------------------------------------------------------- articles

frmjbxx_qcxx_qckcwp_edit::frmjbxx_qcxx_qckcwp_edit(QWidget *parent) : StockEditor(parent)
{
    setObjectName(QStringLiteral("frmjbxx_qcxx_qckcwp_edit"));
    txtwpmc = new QLineEdit(this);
    txtwpmc->setObjectName(QStringLiteral("txtwpmc"));
    txtwpmc->setMaxLength(50);
    cmdwpmc = new QPushButton(QStringLiteral(">"), this);
    cmdwpmc->setObjectName(QStringLiteral("cmdwpmc"));
    QGridLayout *g = rows();
    g->addWidget(new QLabel(QStringLiteral("物品名称："), this), 0, 0);
    g->addLayout(frames::makePickerRow(txtwpmc, cmdwpmc, this), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("期初数量："), this), 1, 0);
    g->addWidget(txtsl, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("期初单价："), this), 1, 2);
    g->addWidget(txtdj, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("期初金额："), this), 2, 0);
    g->addWidget(txthj, 2, 1);
    // The article box first: the window opens in it. Its quantity and price
    // boxes, made before it, would stand first otherwise.
    ui::setTabChain({txtwpmc, cmdwpmc, txtsl, txtdj, cmdtc, cmdqd});
    // Cyan while it has the focus, as every box; it shows the article's code
    // then, unselected. Watched after the input behaviour, so this window
    // sees the box's events first.
    glmk::InputBehaviour::attach(txtwpmc)->selectNothingOnFocus();
    txtwpmc->installEventFilter(this);
    frames::exitClosesAtOnce(cmdtc);
    arrowsUpTo(txtwpmc);
    connect(cmdwpmc, &QPushButton::clicked, this, &frmjbxx_qcxx_qckcwp_edit::cmdwpmc_Click);
}

void frmjbxx_qcxx_qckcwp_edit::Form_Load()
{
    // txtwpmc shows either the article's name or its code. codeShown_ is true while it holds the
    // code, and CurrentArticleCode is the code swapped in when the box gets the focus. All code
    // that changes the article must keep both in step.
    CurrentArticleCode.clear();
    codeShown_ = false;
    resetNumbers();
    if (!isEditing())
        return;
    auto r = glmk::ExecSql(QStringLiteral("SELECT q.*, h.wpbh, h.wpmc FROM qckcb_wp q "
                                          "INNER JOIN hswpb h ON q.wpid = h.id WHERE q.id=?"),
                           {qckcid});
    if (!listframe::recordLoaded(this, cmdqd, r, QStringLiteral("操作有误，请关闭后重新操作！")))
        return;
    CurrentArticleCode = r->text(QStringLiteral("wpbh"));
    glmk::SetStoredText(txtwpmc, r->text(QStringLiteral("wpmc")));
    articleId = r->integer(QStringLiteral("wpid"));
    setNumbers(r->number(QStringLiteral("qcsl")), r->number(QStringLiteral("qcdj")));
}

void frmjbxx_qcxx_qckcwp_edit::FindArticleByCode()
{
    // Looks up the trimmed text as an exact wpbh and, when found, puts the article's name in the
    // box and keeps its id and code. An empty box gives no message. articleId is left alone when
    // nothing is found; it is the emptied box that makes itemRefusal stop the save.
    codeShown_ = false;
    const QString code = txtwpmc->text().trimmed();
    if (code.isEmpty()) {
        CurrentArticleCode.clear();
        return;
    }
    auto r = glmk::ExecSql(QStringLiteral("SELECT id, wpmc FROM hswpb WHERE wpbh=?"), {code});
    if (r.ok() && !r->eof()) {
        CurrentArticleCode = code;
        glmk::SetStoredText(txtwpmc, r->text(QStringLiteral("wpmc")));
        articleId = r->integer(QStringLiteral("id"));
        return;
    }
    ui::info(this, QStringLiteral("不存在该物品编号，请重新输入！"));
    txtwpmc->clear();
    // Quantity and price go back to zero too, so figures typed for a code that was not found do
    // not carry over to the next one.
    resetNumbers();
    CurrentArticleCode.clear();
    txtwpmc->setFocus();
}

void frmjbxx_qcxx_qckcwp_edit::cmdwpmc_Click()
{
    pickers::frmxz_wp::pick(this);
    const LoginState &s = loginState();
    if (s.PickedArticleName.isEmpty())
        return;
    glmk::SetStoredText(txtwpmc, s.PickedArticleName);
    articleId = s.PickedArticleId;
    CurrentArticleCode = s.PickedArticleCode;
    // The box holds a name again, so the next FocusIn must swap in the code just picked and not
    // keep the text.
    codeShown_ = false;
    txtsl->setFocus();
}

bool frmjbxx_qcxx_qckcwp_edit::eventFilter(QObject *watched, QEvent *event)
{
    // For an article named Paper with code A01, the box shows Paper, turns to A01 when it gets the
    // focus, and on leaving for another control looks A01 up and shows Paper again.
    if (watched == txtwpmc) {
        // While the box has the focus it shows the code of its article;
        // back from another window, what was typed as it was left.
        if (event->type() == QEvent::FocusIn) {
            if (!codeShown_)
                txtwpmc->setText(CurrentArticleCode);
            codeShown_ = true;
        } else if (event->type() == QEvent::FocusOut && frames::focusGoesToAnotherControl(txtwpmc)) {
            FindArticleByCode();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Moving the focus raises the FocusOut handled above, so the lookup needs no call
            // here. Returning true consumes the key; otherwise Enter would go on to the dialog and
            // could press its default button.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                txtsl->setFocus();
                return true;
            }
        }
    }
    return StockEditor::eventFilter(watched, event);
}

// OK can be triggered by its shortcut while the focus is still in the box, before any FocusOut has
// run the lookup. If the lookup fails, the box is empty and itemRefusal ends the save.
void frmjbxx_qcxx_qckcwp_edit::settleTypedItem()
{
    // A code being typed names the article, not the one chosen before.
    if (codeShown_ && txtwpmc->hasFocus())
        FindArticleByCode();
}

QString frmjbxx_qcxx_qckcwp_edit::itemRefusal() const
{
    // No name comparison is made as in the goods window: text typed here is a code, and the lookup
    // has replaced it with the article's own name.
    if (txtwpmc->text().trimmed().isEmpty() || articleId == 0)
        return QStringLiteral("请选择物品！");
    return {};
}

Outcome frmjbxx_qcxx_qckcwp_edit::post(db::Connection &conn, double quantity, double price)
{
    return saveArticle(conn, isEditing() ? qckcid : 0, {articleId, quantity, price}, loginSession());
}

// The cast gives null when there is no list or it is of another type; the entry is saved all the
// same and nothing is refreshed.
void frmjbxx_qcxx_qckcwp_edit::writeBack(qint64 id)
{
    // An entry added into an article's row changes a row the list may show
    // elsewhere: the list is read again.
    if (auto *articles = qobject_cast<frmjbxx_qcxx_qckcwp *>(list.data()))
        articles->refillAt(id);
}

void frmjbxx_qcxx_qckcwp_edit::clearItem()
{
    txtwpmc->clear();
    articleId = 0;
    // Code and flag are reset before setFocus, because FocusIn copies CurrentArticleCode into the
    // box and would bring back the article just saved.
    CurrentArticleCode.clear();
    codeShown_ = false;
    txtwpmc->setFocus();
}

// ---------------------------------------------------------------- debts

DebtEditor::DebtEditor(DebtKind kind, QWidget *parent) : QDialog(parent), kind_(kind)
{
    // The kind decides only object names and labels here; later it selects the picker, the refusal
    // text and the side saveDebt writes. The two subclasses add nothing but their object name.
    const bool payable = kind == DebtKind::Payable;
    auto *outer = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    outer->addLayout(g);
    txtmc = new QLineEdit(this);
    txtmc->setObjectName(payable ? QStringLiteral("txtgysmc") : QStringLiteral("txtkhmc"));
    // The partner's name is for display, so it changes together with partnerId, on loading,
    // picking or clearing. That is why cmdqd_Click need not compare the name with the record.
    glmk::MakeDisplayBox(txtmc);
    cmdpick = new QPushButton(QStringLiteral(">"), this);
    cmdpick->setObjectName(payable ? QStringLiteral("cmdgys") : QStringLiteral("cmdkh"));
    txtje = numberBox(this, QStringLiteral("txtje"));
    txtbz = new QLineEdit(this);
    txtbz->setObjectName(QStringLiteral("txtbz"));
    txtbz->setMaxLength(250);
    glmk::InputBehaviour::attachAmount(txtje);
    glmk::InputBehaviour::attach(txtbz);
    // The two boxes one types into, one above the other: Down and Up move
    // between them.
    auto *keys = new glmk::ArrowKeys(this);
    keys->set(txtje, {.down = txtbz});
    keys->set(txtbz, {.up = txtje});
    g->addWidget(new QLabel(payable ? QStringLiteral("供应商名称：") : QStringLiteral("客户名称："), this), 0, 0);
    // Three boxes of one width, the picker at the right end of the name.
    g->addLayout(frames::makePickerRow(txtmc, cmdpick), 0, 1);
    g->addWidget(frames::makeRequiredMark(this), 0, 2);
    g->addWidget(new QLabel(payable ? QStringLiteral("期初应付款：") : QStringLiteral("期初应收款："), this), 1, 0);
    g->addWidget(txtje, 1, 1);
    g->addWidget(frames::makeRequiredMark(this), 1, 2);
    g->addWidget(new QLabel(QStringLiteral("备　　注："), this), 2, 0);
    g->addWidget(txtbz, 2, 1);
    const listframe::OkExitButtons buttons = listframe::addOkExitButtons(
        this, QStringLiteral("确定(&O)"), QStringLiteral("退出(&X)"), [this] { cmdqd_Click(); },
        [this] { cmdtc_Click(); });
    cmdqd = buttons.ok;
    cmdtc = buttons.exit;
    outer->addLayout(buttons.row);
    setTabOrder(cmdpick, txtje);
    setTabOrder(txtje, txtbz);
    setTabOrder(txtbz, cmdqd);
    setTabOrder(cmdqd, cmdtc);
    connect(cmdpick, &QPushButton::clicked, this, &DebtEditor::cmdpick_Click);
}

frmjbxx_qcxx_qcyfk_edit::frmjbxx_qcxx_qcyfk_edit(QWidget *parent) : DebtEditor(DebtKind::Payable, parent)
{
    setObjectName(QStringLiteral("frmjbxx_qcxx_qcyfk_edit"));
}

frmjbxx_qcxx_qcysk_edit::frmjbxx_qcxx_qcysk_edit(QWidget *parent) : DebtEditor(DebtKind::Receivable, parent)
{
    setObjectName(QStringLiteral("frmjbxx_qcxx_qcysk_edit"));
}

void DebtEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

void DebtEditor::Form_Load()
{
    txtje->setText(fmt::amount(0));
    cmdpick->setFocus();
    // Any value other than "Edit" means adding, and the window then stays at a zero amount with
    // the focus on the picker button.
    if (Editbz != QLatin1String("Edit"))
        return;
    auto r = glmk::ExecSql(QStringLiteral("SELECT q.*, w.dwbh, w.dwmc FROM qckb q "
                                          "INNER JOIN wldwb w ON q.dwid = w.id WHERE q.id=?"),
                           {qckbid});
    if (!listframe::recordLoaded(this, cmdqd, r, kGoneText))
        return;
    partnerId = r->integer(QStringLiteral("dwid"));
    glmk::SetStoredText(txtmc, r->text(QStringLiteral("dwmc")));
    glmk::ShowAmount(txtje, r->number(QStringLiteral("kxje")));
    glmk::SetStoredText(txtbz, r->text(QStringLiteral("bz")));
}

void DebtEditor::cmdpick_Click()
{
    if (kind_ == DebtKind::Payable)
        pickers::frmxz_gys::pick(this);
    else
        pickers::frmxz_kh::pick(this);
    // Both pickers leave their choice in the same login state fields, so one path serves suppliers
    // and customers. An empty name keeps the partner chosen before.
    const LoginState &s = loginState();
    if (s.PickedPartnerName.isEmpty())
        return;
    glmk::SetStoredText(txtmc, s.PickedPartnerName);
    partnerId = s.PickedPartnerId;
}

void DebtEditor::cmdqd_Click()
{
    const DebtSide &side = debtSide(kind_);
    if (txtmc->text().trimmed().isEmpty() || partnerId == 0) {
        ui::info(this, side.noPartner);
        return;
    }
    double amount = 0;
    if (!readNumber(txtje, &amount)) {
        ui::info(this, QStringLiteral("请正确填写金额！"));
        return;
    }
    const bool editing = Editbz == QLatin1String("Edit");
    // An amount that was loaded and left alone is taken back as held; a typed one is rounded to
    // the form amounts are stored in.
    const DebtEntry entry{partnerId, glmk::ShowsGivenFigure(txtje) ? glmk::Figure(txtje) : fmt::roundAmount(amount),
                          txtbz->text()};
    const Outcome out = posting::onDataFile(
        [&](db::Connection &conn) { return saveDebt(conn, kind_, editing ? qckbid : 0, entry, loginSession()); });
    if (!out.ok()) {
        ui::info(this, out.message);
        return;
    }
    // The id is kept after adding too, but Editbz is still not "Edit", so the next OK passes 0 and
    // adds another entry instead of changing this one.
    qckbid = out.id;
    if (list)
        list->showSaved(out.id, !editing);
    if (editing) {
        ui::info(this, QStringLiteral("修改成功！"));
        close();
        return;
    }
    if (ui::msgBox(this, QStringLiteral("期初添加成功,是否继续添加？"), ui::Buttons::YesNo) == ui::Answer::Yes) {
        // Name and id are cleared together so that OK asks for a partner again. The emptied amount
        // fails readNumber, so the last debt cannot be saved twice by pressing OK once more.
        txtmc->clear();
        partnerId = 0;
        txtje->clear();
        txtbz->clear();
    } else {
        close();
    }
}

} // namespace openings
