/*
 * Builds and runs the dialog that adds or changes one goods or article line, and holds the amount
 * helpers that work on its boxes. An item comes from the type-ahead list or a picker, which leads
 * to its unit, model and proposed price being filled in; changes of quantity or price recompute
 * the amount, and the confirmation checks the boxes and writes the row into the document's grid.
 * The chosen id and code are held in goods_ apart from the name shown, so code that changes the
 * name must also settle what happens to them. Editbz has to be set before the first show, when the
 * line is loaded.
 */
#include "documents/frames/Controls.h"
#include "documents/frames/Boxes.h"
#include "documents/frames/LineEditorFrame.h"

#include "documents/frames/LineCommands.h"
#include "documents/frames/TypeAhead.h"
#include "pickers/PickerDialog.h"
#include "pickers/PricePicker.h"
#include "pickers/frmxz_sp.h"
#include "pickers/frmxz_wp.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/listframe/EditorSteps.h"
#include "shared/input/ArrowKeys.h"
#include "shared/input/InputHelpers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

namespace frames
{


LineEditorFrame::LineEditorFrame(ui::FlexGrid *documentGrid, PriceSide side, QWidget *parent)
    : LineEditorFrame(documentGrid, side, LineItems{}, parent)
{
}

// The options in items shape the window here. Fields a kind does not use are created and then
// hidden, so the other methods can use each box without testing for it.
LineEditorFrame::LineEditorFrame(ui::FlexGrid *documentGrid, PriceSide side, LineItems items, QWidget *parent)
    : LineDialog(parent), grid_(documentGrid), side_(side), items_(items)
{
    txtspmc = makeBox(this, "txtspmc", 50);
    cmdspmc = makeButton(this, "cmdspmc", QStringLiteral(">"));
    txtdw = makeBox(this, "txtdw", 50, true);
    txtsl = makeBox(this, "txtsl", 20);
    txtdj = makeBox(this, "txtdj", 50);
    cmddj = makeButton(this, "cmddj", QStringLiteral(">"));
    txtggxh = makeBox(this, "txtggxh", 50, true);
    txthj = makeBox(this, "txthj", 50, true);
    txtbz = makeBox(this, "txtbz", 150);
    for (QLineEdit *b : {txtsl, txtdj, txthj})
        b->setAlignment(Qt::AlignRight);
    txtdw->setAlignment(items_.unitAlignment);
    glmk::FitAmounts(txthj);
    // The unit and model keep room for their names beside the wider boxes of numbers.
    for (QLineEdit *b : {txtdw, txtggxh})
        ui::fitText(b, QString(6, QChar(0x6C49)));
    cmdedit = makeButton(this, "cmdedit", QStringLiteral("确定(&O)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    VSFlexGrid1 = new ui::DropDownGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    // Right under the goods box; a kind may place it otherwise.
    VSFlexGrid1->setPlacement(0, 0, 5655, 1755);
    // The fields stand on the window itself: a click beside them closes the
    // goods list, a click on a label or a field leaves it.
    closeOnClickBeside(VSFlexGrid1, this);

    auto *form = form_ = new QGridLayout;
    // These collect the widgets that are hidden together further down, for a kind without prices
    // and for articles.
    std::vector<QWidget *> priceParts, goodsParts;
    auto label = [this](const QString &t) { return new QLabel(t, this); };
    // The goods, the quantity and the price must be filled: each has its "*".
    auto withButton = [this](QLineEdit *b, QPushButton *p) { return makePickerRow(b, p, this); };
    form->addWidget(label(items_.articles ? QStringLiteral("物品名称：") : QStringLiteral("商品名称：")), 0, 0);
    form->addLayout(withButton(txtspmc, cmdspmc), 0, 1, 1, 3);
    goodsParts.push_back(label(items_.unitLabel));
    form->addWidget(goodsParts.back(), 0, 4);
    form->addWidget(txtdw, 0, 5);
    form->addWidget(label(items_.quantityLabel), 1, 0);
    if (items_.typedQuantity)
        form->addLayout(withButton(txtsl, nullptr), 1, 1);
    else
        form->addWidget(txtsl, 1, 1);
    priceParts.push_back(label(items_.priceLabel));
    form->addWidget(priceParts.back(), 1, 2);
    auto *price = withButton(txtdj, cmddj);
    // The row's last item is its "*" mark. It is taken by position, so makePickerRow has to keep
    // the mark at the end.
    priceParts.push_back(price->itemAt(price->count() - 1)->widget());
    if (!items_.priceMarked)
        priceParts.back()->hide();
    form->addLayout(price, 1, 3);
    goodsParts.push_back(label(QStringLiteral("规格型号：")));
    form->addWidget(goodsParts.back(), 1, 4);
    form->addWidget(txtggxh, 1, 5);
    priceParts.push_back(label(items_.amountLabel));
    form->addWidget(priceParts.back(), 2, 0);
    form->addWidget(txthj, 2, 1);
    // Without prices the remark takes the amount's place and the whole row.
    form->addWidget(label(items_.remarkLabel), 2, items_.prices ? 2 : 0);
    // Column 3 over three columns or column 1 over five: both end at column 5, the right edge of
    // the form.
    form->addWidget(txtbz, 2, items_.prices ? 3 : 1, 1, items_.prices ? 3 : 5);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdedit);
    buttons->addWidget(cmdtc);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(2600));

    // The unit, model and amount boxes are left out of the chain because they take no typing.
    setTabOrder(txtspmc, cmdspmc);
    setTabOrder(cmdspmc, txtsl);
    setTabOrder(txtsl, txtdj);
    setTabOrder(txtdj, cmddj);
    setTabOrder(cmddj, txtbz);
    setTabOrder(txtbz, cmdedit);
    setTabOrder(cmdedit, cmdtc);

    glmk::InputBehaviour::attach(txtspmc);
    glmk::InputBehaviour::attachAmount(txtdj);
    glmk::InputBehaviour::attach(txtbz);
    if (items_.typedQuantity) {
        glmk::InputBehaviour::attachQuantity(txtsl);
        auto *arrows = new glmk::ArrowKeys(this);
        // Without a price the remark comes right after the quantity.
        QLineEdit *afterQuantity = items_.prices ? txtdj : txtbz;
        arrows->set(txtsl, {.up = txtspmc, .down = afterQuantity, .left = txtdj, .right = txtdj});
        arrows->set(txtdj, {.up = txtsl, .down = txtbz, .left = txtsl, .right = txtsl});
        arrows->set(txtbz, {.up = items_.prices ? txtdj : txtsl, .down = txtspmc});
    } else {
        // A quantity that is not typed here is only displayed, so the box gets no input behaviour
        // and no arrow keys.
        glmk::MakeDisplayBox(txtsl);
        glmk::FitQuantities(txtsl);
    }
    if (!items_.pricePicker)
        cmddj->hide();
    // Enter in the price box skips the price button.
    txtdj->installEventFilter(this);

    if (!items_.prices) {
        priceParts.insert(priceParts.end(), {txtdj, cmddj, txthj});
        for (QWidget *w : priceParts)
            w->hide();
    }
    if (items_.articles) {
        goodsParts.insert(goodsParts.end(), {txtdw, txtggxh});
        for (QWidget *w : goodsParts)
            w->hide();
        // An article is chosen through its picker only.
        txtspmc->setEnabled(false);
    }
    // Created after the name box and the list it drives. It gets the same code and name keys that
    // the document grid uses for its columns.
    goods_ = new TypeAhead(txtspmc, VSFlexGrid1,
                           {.captionForm = items_.articles ? QStringLiteral("frmjbxx_hswpgl") : QStringLiteral("frmjbxx_spgl"),
                            .table = items_.articles ? QStringLiteral("hswpb") : QStringLiteral("spxxb"),
                            .codeKey = codeKey(),
                            .nameKey = nameKey(),
                            .pinyinWidth = items_.listWidths[0],
                            .codeWidth = items_.listWidths[1],
                            .nameWidth = items_.listWidths[2],
                            .retypingDropsChoice = items_.retypingDropsChoice,
                            .choiceLooksUp = items_.choiceLooksUp},
                           this);
    connect(goods_, &TypeAhead::chosen, this, &LineEditorFrame::goodsChosen);
    followLineAmount(this, txtsl, txtdj, [this] { RecalcAmount(); });
    connect(cmdspmc, &QPushButton::clicked, this, &LineEditorFrame::cmdspmc_Click);
    connect(cmddj, &QPushButton::clicked, this, &LineEditorFrame::cmddj_Click);
    connect(cmdedit, &QPushButton::clicked, this, &LineEditorFrame::cmdedit_Click);
    connect(cmdtc, &QPushButton::clicked, this, &LineEditorFrame::cmdtc_Click);
}

QString LineEditorFrame::txtspmcTag() const
{
    return goods_->tag;
}

QString LineEditorFrame::ChosenGoodsCode() const
{
    return goods_->chosenCode;
}

void LineEditorFrame::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // loaded_ limits the loading to the first show, so showing the window again does not overwrite
    // what was typed.
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

bool LineEditorFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the key press here; passed on, Enter could also press the dialog's
    // default button.
    if (watched == txtdj && pickers::isEnterPress(event)) {
        txtbz->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void LineEditorFrame::Form_Load()
{
    goods_->setupHeader();
    goods_->tag.clear();
    goods_->chosenCode.clear();
    // Comes before the line is read, so in "Edit" the line's own values replace anything put into
    // the same boxes here.
    prepareBoxes();
    const int row = grid_->row();
    // "Edit" without a current line leaves the boxes unfilled, and cmdedit_Click then has no row
    // to write.
    if (Editbz == QLatin1String("Edit") && row >= 1) {
        // The line keeps its goods whether or not its name is looked up.
        if (items_.storedLineLooksUp && !items_.articles)
            goods_->writeLookedUp(grid_->text(row, nameKey()));
        else
            goods_->writeQuietly(grid_->text(row, nameKey()));
        // The id and code are set after the name, because a change of the name can drop the held
        // choice.
        goods_->tag = grid_->text(row, idKey());
        goods_->chosenCode = grid_->text(row, codeKey());
        glmk::SetStoredText(txtggxh, grid_->text(row, QStringLiteral("ggxh")));
        glmk::SetStoredText(txtdw, grid_->text(row, QStringLiteral("spdw")));
        // The line's figures, not the texts they show: a stored price shown
        // rounded goes back as stored when the line is confirmed unchanged.
        glmk::ShowQuantity(txtsl, glmk::CellFigure(grid_, row, quantityKey));
        if (items_.prices)
            glmk::ShowAmount(txtdj, glmk::CellFigure(grid_, row, priceKey));
        glmk::SetStoredText(txtbz, grid_->text(row, QStringLiteral("bz")));
        lineLoaded(row);
    }
    // Writing a looked-up name may have opened the list; it is closed before the focus is placed.
    goods_->hide();
    if (items_.articles)
        cmdspmc->setFocus();
    else
        txtspmc->setFocus();
}

void LineEditorFrame::zcx_Vs1wgfz(const QString &ssql, const QVariantList &params)
{
    goods_->fill(ssql, params);
}

void LineEditorFrame::goodsChosen(qint64 id)
{
    const QString priceColumn = side_ == PriceSide::Average          ? QStringLiteral("s.pjjj")
                                : side_ == PriceSide::Purchase       ? QStringLiteral("j.ysjj")
                                : side_ == PriceSide::SupplierRebate ? QStringLiteral("s.fljg_gys")
                                : side_ == PriceSide::CustomerRebate ? QStringLiteral("s.fljg_kh")
                                                                     : QStringLiteral("j.yssj");
    // The rebate prices stand on the goods itself; the others want its price
    // row, and a goods without one proposes no price and keeps the focus.
    const bool rebate = side_ == PriceSide::SupplierRebate || side_ == PriceSide::CustomerRebate;
    // The LEFT JOIN keeps the goods even without a price row, so unit and model still arrive.
    // "priced" tells the two cases apart and is a constant 1 for the rebate sides, which need no
    // price row.
    auto r = glmk::ExecSql(QStringLiteral("SELECT s.spdw, s.ggxh, %1 AS price, %2 AS priced FROM spxxb s "
                                          "LEFT JOIN spxxb_jg j ON j.spid = s.id WHERE s.id=?")
                               .arg(priceColumn, rebate ? QStringLiteral("1") : QStringLiteral("j.spid IS NOT NULL")),
                           {id});
    if (r.ok() && !r->eof()) {
        // Unit and model are the chosen goods' own, price row or not: the
        // boxes take no typing, and a line would otherwise be stored with
        // the unit and model of the goods chosen before.
        glmk::SetStoredText(txtdw, r->text(QStringLiteral("spdw")));
        glmk::SetStoredText(txtggxh, r->text(QStringLiteral("ggxh")));
        // With a price row the focus moves on even if the price is null or 0; such a price is not
        // shown, and the one already in the box stays.
        if (r->integer(QStringLiteral("priced")) != 0) {
            if (items_.prices && !r->isNull(QStringLiteral("price")) && r->number(QStringLiteral("price")) != 0)
                glmk::ShowAmount(txtdj, fmt::roundAmount(r->number(QStringLiteral("price"))));
            (items_.typedQuantity ? txtsl : txtdj)->setFocus();
        }
    }
    // Called whether or not the goods could be read, so it cannot rely on the boxes having been
    // refreshed.
    goodsTaken();
}

void LineEditorFrame::cmdspmc_Click()
{
    // The pickers return only whether something was chosen; the choice itself is read from the
    // Picked fields of the login state.
    LoginState &s = loginState();
    if (items_.articles) {
        // Leaving the picker without a choice keeps the article shown.
        if (pickers::frmxz_wp::pick(this) && !s.PickedArticleName.isEmpty()) {
            // The name is written first, then the id and code that belong to it, so the three
            // agree once the picker has closed.
            goods_->writeQuietly(s.PickedArticleName);
            goods_->tag = QString::number(s.PickedArticleId);
            goods_->chosenCode = s.PickedArticleCode;
            txtsl->setFocus();
        }
        goods_->hide();
        return;
    }
    const bool chosen = pickers::frmxz_sp::pick(this);
    if (items_.pickerSkipsNextChange)
        goods_->skipNextChange();
    if (chosen && !s.PickedGoodsName.isEmpty()) {
        if (items_.pickerSkipsNextChange)
            goods_->writeLookedUp(s.PickedGoodsName);
        else
            goods_->writeQuietly(s.PickedGoodsName);
        goods_->tag = QString::number(s.PickedGoodsId.toLongLong());
        goods_->chosenCode = s.PickedGoodsCode;
        glmk::SetStoredText(txtdw, s.PickedGoodsUnit);
        glmk::SetStoredText(txtggxh, s.PickedGoodsSpec);
        const bool rebate = side_ == PriceSide::SupplierRebate || side_ == PriceSide::CustomerRebate;
        if (items_.prices) {
            // The average side gets the purchase price here only as a placeholder, which the query
            // below replaces.
            double price = side_ == PriceSide::Sale             ? s.PickedSalePrice
                           : side_ == PriceSide::SupplierRebate ? s.PickedSupplierRebatePrice
                           : side_ == PriceSide::CustomerRebate ? s.PickedCustomerRebatePrice
                                                                : s.PickedPurchasePrice;
            if (side_ == PriceSide::Average) {
                auto r = glmk::ExecSql(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {goods_->tag.toLongLong()});
                // A failed read counts as 0. Since this is not a rebate side, that 0 is shown in
                // the price box, whereas goodsChosen leaves the box alone for a price of 0.
                price = r.ok() && !r->eof() ? r->number(QStringLiteral("pjjj")) : 0.0;
            }
            // A rebate price of 0 is none: the price typed stays.
            if (!rebate || price != 0)
                glmk::ShowAmount(txtdj, fmt::roundAmount(price));
        }
        if (items_.typedQuantity)
            txtsl->setFocus();
        // Called after the boxes are filled, and only when an item was really taken.
        goodsTaken();
    }
    goods_->hide();
}

void LineEditorFrame::cmddj_Click()
{
    bool numeric = false;
    // Without a chosen item the tag is empty, the conversion fails and no price list opens.
    const qint32 spid = goods_->tag.toInt(&numeric);
    if (txtspmc->text().trimmed().isEmpty() || !numeric)
        return;
    // Only the sale side opens the sale price picker; purchase, average and both rebate sides
    // share the other one.
    const std::optional<double> price = side_ != PriceSide::Sale ? pickers::frmxz_jjjg::pick(this, spid)
                                                                  : pickers::frmxz_sjjg::pick(this, spid);
    if (price) {
        glmk::ShowAmount(txtdj, *price);
        return;
    }
    // No price was picked: the old one is selected, so typing replaces it.
    txtdj->setFocus();
    txtdj->selectAll();
}

double boxesLineAmount(const QLineEdit *sl, double quantity, const QLineEdit *dj, double price)
{
    // A figure the program put into a box counts in full while the box still shows it; a typed one
    // is rounded first. With two decimals, a stored price of 1.2345 shown as 1.23 gives 123.45 for
    // a quantity of 100, while 1.23 typed by hand gives 123.00.
    return fmt::lineAmount(glmk::ShowsGivenFigure(sl) ? quantity : fmt::roundQuantity(quantity),
                           glmk::ShowsGivenFigure(dj) ? price : fmt::roundAmount(price), fmt::amountDecimals());
}

double boxesLineAmount(const QLineEdit *sl, const QLineEdit *dj)
{
    return boxesLineAmount(sl, glmk::Figure(sl), dj, glmk::Figure(dj));
}

void recalcLineAmount(QWidget *owner, QLineEdit *slBox, QLineEdit *djBox, QLineEdit *hj)
{
    // The texts that last gave an amount the box could show, kept on it.
    static const char *const shownSl = "jxcShownQuantity";
    static const char *const shownDj = "jxcShownPrice";
    const QString sl = slBox->text().trimmed();
    const QString dj = djBox->text().trimmed();
    // Sets the amount and remembers both texts that led to it. They are kept as properties of the
    // amount box, so each window has its own pair to go back to.
    const auto shown = [&](const QString &text) {
        hj->setText(text);
        hj->setProperty(shownSl, slBox->text());
        hj->setProperty(shownDj, djBox->text());
    };
    // An empty box is a normal state while typing: the amount becomes 0 without a message, and the
    // empty text counts as one that can be restored.
    if (sl.isEmpty() || dj.isEmpty()) {
        shown(fmt::amount(0));
        return;
    }
    const std::optional<double> quantity = glmk::FigureIfAny(slBox), price = glmk::FigureIfAny(djBox);
    if (quantity && price) {
        const double amount = boxesLineAmount(slBox, *quantity, djBox, *price);
        if (fmt::amountHeldWhole(amount)) {
            shown(fmt::amount(amount));
            return;
        }
        // Refused as a box refuses what it cannot hold: what was typed does
        // not enter, the amount keeps its figure, and the user is told.
        for (auto [box, property] : {std::pair{slBox, shownSl}, std::pair{djBox, shownDj}}) {
            // A box that still has its remembered text is left alone, so normally only the one
            // just changed is set back.
            const QString before = hj->property(property).toString();
            if (box->text() == before)
                continue;
            // The caret moves back by the number of characters that are dropped: "12" made into
            // "129" has it at 3, and 3 - (3 - 2) puts it at 2 again.
            const int caret = std::max(0, box->cursorPosition() - int(box->text().size() - before.size()));
            // Without the blocker, setText would emit textChanged and start this calculation again
            // in the middle of the restoring.
            const QSignalBlocker quiet(box);
            box->setText(before);
            box->setCursorPosition(std::min(caret, int(before.size())));
        }
        // The other lines count as 0 here, since only this line's own amount is in question; their
        // sum is tested when the line is confirmed.
        ui::info(owner, lineAmountRefusal(amount, 0));
        return;
    }
    // A lone minus is the beginning of a negative number, so the amount stays as it is and nothing
    // is said yet.
    if (sl == QLatin1String("-") || dj == QLatin1String("-"))
        return;
    ui::info(owner, QStringLiteral("请正确输入信息！"));
}

void followLineAmount(QWidget *owner, QLineEdit *slBox, QLineEdit *djBox, const std::function<void()> &recalc)
{
    for (auto [box, other] : {std::pair{slBox, djBox}, std::pair{djBox, slBox}}) {
        // This also fires when the program sets a text, so a price from a picker updates the
        // amount too. With owner as the context, the connection ends when the window does.
        QObject::connect(box, &QLineEdit::textChanged, owner, recalc);
        QObject::connect(box, &QLineEdit::inputRejected, owner, [owner, box, other] {
            const QString refused = glmk::RefusedNoNumber(box).trimmed();
            const QString beside = other->text().trimmed();
            // While the other box is empty, or either has just a minus, there is no amount to get
            // wrong, so this message is left out.
            if (refused.isEmpty() || beside.isEmpty() || refused == QLatin1String("-") ||
                beside == QLatin1String("-"))
                return;
            // Said once the box has its text back, as a box's own refusal is,
            // and in its place.
            glmk::TakeOverRefusal(box);
            // The timer is tied to owner, so the message is dropped if the window is destroyed
            // before it runs.
            QTimer::singleShot(0, owner, [owner] { ui::info(owner, QStringLiteral("请正确输入信息！")); });
        });
    }
}

bool appendLineAndAsk(QWidget *owner, ui::FlexGrid *grid, const std::function<void(int row)> &write,
                      const QString &question)
{
    // The old row count is the new row's index: with a heading and two lines, rows() is 3 and the
    // new line goes into row 3.
    const int row = grid->rows();
    grid->setRows(row + 1);
    write(row);
    // The line is already in the grid when the question appears, so any answer keeps it. On false
    // the rows are not numbered here; that is left to the caller.
    if (ui::msgBox(owner, question, ui::Buttons::YesNo, ui::Icon::Information) != ui::Answer::Yes)
        return false;
    glmk::NumberGridRows(grid);
    return true;
}

void LineEditorFrame::RecalcAmount()
{
    recalcLineAmount(this, txtsl, txtdj, txthj);
}

void LineEditorFrame::writeLine(int row)
{
    // Id and code come from the held choice but the name from the box, so cmdedit_Click makes sure
    // that they name the same record before it calls this.
    grid_->setText(row, idKey(), goods_->tag);
    grid_->setText(row, codeKey(), goods_->chosenCode);
    grid_->setText(row, nameKey(), txtspmc->text().trimmed());
    if (!items_.articles) {
        grid_->setText(row, QStringLiteral("ggxh"), txtggxh->text().trimmed());
        grid_->setText(row, QStringLiteral("spdw"), txtdw->text().trimmed());
    }
    // Takes the box's figure instead of its text, so a value shown rounded is not cut down to its
    // display.
    const double sl = glmk::Figure(txtsl);
    glmk::ShowCellQuantity(grid_, row, quantityKey, sl);
    grid_->setText(row, QStringLiteral("bz"), txtbz->text().trimmed());
    if (items_.prices) {
        const double dj = glmk::Figure(txtdj);
        glmk::ShowCellAmount(grid_, row, priceKey, dj);
        // The amount is the product of what the line stores, so the grid, the
        // posting and a later reversal all see the same figure.
        glmk::ShowCellAmount(grid_, row, amountKey, boxesLineAmount(txtsl, sl, txtdj, dj));
    }
    // Comes last, so the whole row is already filled when it runs.
    lineWritten(row);
}

bool LineEditorFrame::amountHeldWhole()
{
    const bool editing = Editbz != QLatin1String("Add");
    // Sums the amounts of the other lines. In "Edit" the current row is left out because its old
    // amount is about to be replaced: with lines of 100 and 50, changing the 50 to 70 is tested as
    // 170, not 220.
    fmt::Sum others = fmt::amountSum();
    for (int row = 1; row < grid_->rows(); ++row)
        if (!editing || row != grid_->row())
            others.add(glmk::CellFigure(grid_, row, amountKey));
    const QString refusal =
        lineAmountRefusal(boxesLineAmount(txtsl, txtdj), others.value());
    if (refusal.isEmpty())
        return true;
    ui::info(this, refusal);
    (txtsl->isEnabled() ? txtsl : txtdj)->setFocus();
    return false;
}

QString LineEditorFrame::idKey() const
{
    // The three keys switch together between article and goods columns, and must match the columns
    // of the document's grid.
    return items_.articles ? QStringLiteral("wpid") : QStringLiteral("spid");
}

QString LineEditorFrame::codeKey() const
{
    return items_.articles ? QStringLiteral("wpbh") : QStringLiteral("spbh");
}

QString LineEditorFrame::nameKey() const
{
    return items_.articles ? QStringLiteral("wpmc") : QStringLiteral("spmc");
}

bool LineEditorFrame::alreadyOnALine() const
{
    const qint64 chosen = goods_->tag.trimmed().toLongLong();
    for (int row = 1; row < grid_->rows(); ++row) {
        bool ok = false;
        const qint64 id = grid_->text(row, idKey()).trimmed().toLongLong(&ok);
        // Rows with an unreadable id are skipped; toLongLong returns 0 for them, which must not
        // count as a match.
        if (ok && id == chosen)
            return true;
    }
    return false;
}

void LineEditorFrame::clearBoxes()
{
    // The order matters: emptying quantity and price recomputes the amount and writes a 0 into
    // txthj, so txthj is emptied after them.
    for (QLineEdit *b : {txtspmc, txtdw, txtggxh, txtsl, txtdj, txthj, txtbz})
        b->clear();
    goods_->tag.clear();
    goods_->chosenCode.clear();
    boxesCleared();
}

// Nothing reaches the grid until the checks have passed, and each refusal returns with the window
// still open. "Edit" rewrites the current row and closes; "Add" appends a row and may stay open
// for the next one.
void LineEditorFrame::cmdedit_Click()
{
    bool ok = false;
    const qint64 chosen = goods_->tag.trimmed().toLongLong(&ok);
    const auto refuseItem = [this] {
        ui::info(this, items_.articles ? QStringLiteral("请选择物品！") : QStringLiteral("请选择商品！"));
        (items_.articles ? static_cast<QWidget *>(cmdspmc) : txtspmc)->setFocus();
    };
    // The tag, not the name, decides whether an item was chosen: a typed name without a choice
    // leaves no readable id and is refused.
    if (!ok || ((items_.articles || items_.refusesEmptyName) && txtspmc->text().trimmed().isEmpty())) {
        refuseItem();
        return;
    }
    // A name typed over the choice names another item, or none: the line
    // would show it and store the item chosen before. Asked as the line is
    // written, after the repeat refusal a held choice meets first.
    const auto namesChoice = [&] {
        if (recordNamed(items_.articles ? QStringLiteral("hswpb") : QStringLiteral("spxxb"),
                        items_.articles ? QStringLiteral("wpmc") : QStringLiteral("spmc"), chosen, txtspmc->text()))
            return true;
        refuseItem();
        return false;
    };
    // Asks only for a number; zero or a negative quantity is not refused at this point.
    if (items_.typedQuantity && !fmt::isNumeric(txtsl->text().trimmed())) {
        ui::info(this, QStringLiteral("请正确填写数量！"));
        txtsl->setFocus();
        return;
    }
    if (items_.prices && !fmt::isNumeric(txtdj->text().trimmed())) {
        ui::info(this, items_.priceRefusal);
        if (items_.priceRefusalFocusesPrice)
            txtdj->setFocus();
        return;
    }
    // Needs the numeric checks above first, since it multiplies the figures of both boxes.
    if (items_.prices && !amountHeldWhole())
        return;
    if (!lineChecks())
        return;
    if (Editbz != QLatin1String("Add")) {
        if (!namesChoice())
            return;
        // Without a current line nothing is written, and the window still closes as confirmed.
        if (grid_->row() >= 1)
            writeLine(grid_->row());
        accept();
        return;
    }
    if (items_.uniqueItems && alreadyOnALine()) {
        ui::info(this, items_.articles ? QStringLiteral("该物品已经添加过，请直接修改其数量")
                                       : QStringLiteral("该商品已经添加过，请直接修改其数量"));
        // With keepsChoice the tag is not cleared, so confirming again without a new choice cannot
        // add the same item.
        if (items_.keepsChoice) {
            goods_->writeQuietly(QString());
            goods_->chosenCode.clear();
            for (QLineEdit *b : {txtdw, txtggxh, txtsl, txtbz})
                b->clear();
        } else {
            clearBoxes();
        }
        // An article is taken through its picker alone: the focus stays
        // where the confirmation left it.
        if (!items_.articles)
            txtspmc->setFocus();
        return;
    }
    if (!namesChoice())
        return;
    // Taken before the grid grows, so it is the index of the row being added.
    const int row = grid_->rows();
    grid_->setRows(row + 1);
    writeLine(row);
    if (ui::msgBox(this, items_.articles ? QStringLiteral("物品添加成功,是否继续添加？")
                                         : QStringLiteral("商品添加成功,是否继续添加？"), ui::Buttons::YesNo, ui::Icon::Information) ==
        ui::Answer::Yes) {
        if (items_.keepsChoice) {
            // The item just added stays held: OK again without a new choice
            // meets the repeat refusal, not a silent second line.
            goods_->writeQuietly(QString());
            for (QLineEdit *b : {txtdw, txtggxh, txtsl, txtdj, txthj, txtbz})
                b->clear();
        } else {
            // Saved first because clearBoxes empties the remark along with the other boxes.
            const QString remark = txtbz->text();
            clearBoxes();
            if (items_.keepsRemark)
                txtbz->setText(remark);
        }
        if (!items_.articles)
            txtspmc->setFocus();
        // Numbers the new line at once while the window stays open; after the last line, addLines
        // does it when the editor has closed.
        glmk::NumberGridRows(grid_);
        return;
    }
    accept();
}

void LineEditorFrame::cmdtc_Click()
{
    // Lines added earlier in this run stay in the grid; only what stands in the boxes is given up.
    reject();
}

} // namespace frames
