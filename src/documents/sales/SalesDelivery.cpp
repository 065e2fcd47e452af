#include "documents/sales/SalesDelivery.h"

#include "documents/core/Posting.h"
#include "documents/frames/Controls.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/Boxes.h"
#include "documents/frames/MoneyBoxes.h"
#include "documents/sales/Delivery.h"
#include "pickers/PickerDialog.h"
#include "platform/ui/TabOrder.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/input/StoredFigure.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/KeptDecimals.h"
#include "shared/input/ArrowKeys.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <tuple>
#include <memory>

namespace sales
{

namespace
{

const QString kForm = QStringLiteral("frmjxcgl_xsshckd");
const QString kList = QStringLiteral("frmjxcgl_xsshckgl");

// A number box: typed amounts, or shown in the info colour and not typed.
QLineEdit *numberBox(QWidget *parent, const char *name, bool typed, int maxLength = 50)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setAlignment(Qt::AlignRight);
    b->setMaxLength(maxLength);
    glmk::FitAmounts(b);
    if (typed)
        glmk::InputBehaviour::attachAmount(b);
    else
        glmk::MakeDisplayBox(b);
    return b;
}

// The ids of a table, for the checks that every grid line names a record.
std::optional<QSet<qint64>> idsOf(const QString &table)
{
    auto r = glmk::ExecSql(QStringLiteral("SELECT id FROM %1").arg(table));
    if (!r.ok() || r->eof())
        return std::nullopt;
    QSet<qint64> out;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        out.insert(r->integer(QStringLiteral("id")));
    return out;
}

bool allNamed(ui::FlexGrid *grid, const QString &key, const QSet<qint64> &ids)
{
    for (int row = 1; row < grid->rows(); ++row) {
        bool ok = false;
        const qint64 id = grid->text(row, key).trimmed().toLongLong(&ok);
        if (!ok || !ids.contains(id))
            return false;
    }
    return true;
}

frames::EntryKind deliveryEntry()
{
    frames::EntryKind e{
        .posting = posting::KindId::SalesDelivery,
        .formName = kForm,
        .title = QStringLiteral("销售送货出库单"),
        .partnerLabel = QStringLiteral("客  户："),
        .dateLabel = QStringLiteral("日  期："),
        .warehouseLabel = QStringLiteral("发货仓库："),
        .accountLabel = QStringLiteral("收款账户："),
        .linesCaption = QStringLiteral("送货商品明细"),
        .totalLabel = QStringLiteral("送货金额："),
        .paidLabel = QStringLiteral("实付金额："),
        .clearing = false,
        .askBeforeClosingUnsaved = false,
        .editorCaption = QStringLiteral("销售明细"),
        .listName = kList,
        .gridCols = 12,
        .noPartner = QStringLiteral("请选择客户！"),
        .wrongPartner = QStringLiteral("无该客户，请重新选择客户！"),
        .noLines = QStringLiteral("无送货明细，无法保存!"),
        .noWarehouse = QStringLiteral("请选择仓库"),
        // The delivery knows no "choose an account" message: an account not
        // chosen is one that is not there.
        .noAccount = QStringLiteral("该银行账户已经删除！"),
        .feeCheck = true,
        .moneyChecksBesideFees = true,
    };
    // While confirming, the goods editor takes only the kept quantity.
    e.lineEditor = [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineDialog * {
        auto *w = qobject_cast<frmjxcgl_xsshckd *>(parent);
        return new frmjxcgl_xsshckd_editck(grid, w && w->Editbz == QLatin1String("Editck"), parent);
    };
    e.storedModes = {QStringLiteral("Edit"), QStringLiteral("Editck")};
    e.moneyChain = false;
    e.remarkLabel = QStringLiteral("备  注：");
    // A stored delivery's customer is looked up as it is loaded: the hidden
    // list holds the customers matching his name, and Enter takes the first.
    e.storedPartnerLooksUp = true;
    return e;
}

frames::LineEditorMaker returnEditor()
{
    return [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineDialog * {
        return new frmjxcgl_xsshckd_editth(grid, parent);
    };
}

frames::LineEditorMaker articleEditor()
{
    return [](ui::FlexGrid *grid, QWidget *parent) -> frames::LineDialog * {
        return new frmjxcgl_xsshckd_ediths(grid, parent);
    };
}

} // namespace

// ---------------------------------------------------------------- line editors

namespace
{
// The widget standing in a cell of a grid layout, or nullptr.
QWidget *widgetAt(QGridLayout *grid, int row, int col)
{
    QLayoutItem *item = grid->itemAtPosition(row, col);
    return item ? item->widget() : nullptr;
}
} // namespace

frmjxcgl_xsshckd_editck::frmjxcgl_xsshckd_editck(ui::FlexGrid *goodsGrid, bool confirming, QWidget *parent)
    : LineEditorFrame(goodsGrid, frames::PriceSide::Sale,
                      frames::LineItems{.keepsRemark = true,
                                        .quantityLabel = QStringLiteral("送货数量："),
                                        .amountLabel = QStringLiteral("送货金额："),
                                        .choiceLooksUp = true,
                                        .pickerSkipsNextChange = true},
                      parent),
      confirming_(confirming)
{
    setObjectName(QStringLiteral("frmjxcgl_xsshckd_editck"));
    VSFlexGrid1->setPlacement(-30, 30, 5655, 1755);
    quantityKey = QStringLiteral("fhsl");
    amountKey = QStringLiteral("fhje");
    txtshsl = numberBox(this, "txtshsl", false, 20);
    txtshje = numberBox(this, "txtshje", false);
    txtshsl->setPalette({}); // off until confirming, not a display box
    glmk::FitQuantities(txtshsl);
    // A new line starts with nothing kept; a line being changed shows its own.
    txtshsl->setText(fmt::quantity(0));
    txtshje->setText(fmt::amount(0));
    // Three rows: the goods and its unit; what went out, its price and its
    // amount; what was kept, its amount and the remark. The model (规格型号)
    // only goes with the line, unseen.
    QGridLayout *f = form();
    QWidget *specLabel = widgetAt(f, 1, 4), *amountLabel = widgetAt(f, 2, 0), *remarkLabel = widgetAt(f, 2, 2);
    for (QWidget *w : {specLabel, static_cast<QWidget *>(txtggxh), amountLabel, static_cast<QWidget *>(txthj),
                       remarkLabel, static_cast<QWidget *>(txtbz)})
        if (w)
            f->removeWidget(w);
    if (specLabel)
        specLabel->hide();
    txtggxh->hide();
    f->addWidget(amountLabel, 1, 4);
    f->addWidget(txthj, 1, 5);
    f->addWidget(new QLabel(QStringLiteral("收货数量："), this), 2, 0);
    f->addWidget(txtshsl, 2, 1);
    f->addWidget(new QLabel(QStringLiteral("收货金额："), this), 2, 2);
    f->addWidget(txtshje, 2, 3);
    if (auto *remark = qobject_cast<QLabel *>(remarkLabel))
        remark->setText(QStringLiteral("备    注："));
    f->addWidget(remarkLabel, 2, 4);
    f->addWidget(txtbz, 2, 5);
    // While confirming, the goods and what went out stay as delivered; the
    // kept quantity is entered, and the price may still be agreed anew.
    // Before, nothing is kept.
    txtshsl->setEnabled(confirming_);
    if (confirming_) {
        glmk::InputBehaviour::attachQuantity(txtshsl);
        for (QWidget *w : std::initializer_list<QWidget *>{txtspmc, cmdspmc, txtsl})
            w->setEnabled(false);
    }
    // Up and Down lead from the kept quantity to what went out and to the
    // goods; in the remark they only move the caret.
    if (auto *arrows = findChild<glmk::ArrowKeys *>()) {
        arrows->set(txtshsl, {.up = txtsl, .down = txtspmc});
        arrows->set(txtbz, {});
    }
    // The kept quantity comes after the price; the two ">" buttons come last.
    ui::setTabChain({txtspmc, txtsl, txtdj, txtshsl, txtbz, cmdedit, cmdtc, cmdspmc, cmddj});
    connect(txtshsl, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd_editck::recalcKept);
    connect(txtdj, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd_editck::recalcKept);
}

bool frmjxcgl_xsshckd_editck::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Down in the price go on to the kept quantity where one is
    // entered; Down leads nowhere else.
    if (watched == txtdj && txtshsl->isEnabled() && pickers::isEnterPress(event)) {
        txtshsl->setFocus();
        return true;
    }
    if (watched == txtdj && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        if (txtshsl->isEnabled())
            txtshsl->setFocus();
        return true;
    }
    return LineEditorFrame::eventFilter(watched, event);
}

void frmjxcgl_xsshckd_editck::recalcKept()
{
    // The kept amount follows its quantity and the price as the delivered
    // amount follows its own.
    frames::recalcLineAmount(this, txtshsl, txtdj, txtshje);
}

bool frmjxcgl_xsshckd_editck::lineChecks()
{
    if (!confirming_)
        return true;
    // A lone "-" or "." is no quantity kept. Any number is: none kept, less
    // than none or more than went out, the issue takes it as its quantity.
    if (!fmt::isNumeric(txtshsl->text().trimmed())) {
        ui::info(this, QStringLiteral("请正确填写收货数量！"));
        txtshsl->setFocus();
        return false;
    }
    return true;
}

void frmjxcgl_xsshckd_editck::lineLoaded(int row)
{
    glmk::ShowQuantity(txtshsl, glmk::CellFigure(documentGrid(), row, QStringLiteral("shsl")));
    recalcKept();
    if (confirming_) {
        txtshsl->setFocus();
        txtshsl->selectAll();
    }
}

void frmjxcgl_xsshckd_editck::lineWritten(int row)
{
    const double kept = confirming_ ? glmk::Figure(txtshsl) : 0.0;
    const double dj = glmk::Figure(txtdj);
    glmk::ShowCellQuantity(documentGrid(), row, QStringLiteral("shsl"), kept);
    glmk::ShowCellAmount(documentGrid(), row, QStringLiteral("shje"), frames::boxesLineAmount(txtshsl, kept, txtdj, dj));
}

frmjxcgl_xsshckd_editth::frmjxcgl_xsshckd_editth(ui::FlexGrid *returnGrid, QWidget *parent)
    : LineEditorFrame(returnGrid, frames::PriceSide::Sale,
                      frames::LineItems{.uniqueItems = true, .choiceLooksUp = true, .pickerSkipsNextChange = true},
                      parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xsshckd_editth"));
    VSFlexGrid1->setPlacement(-30, 30, 5655, 1755);
}


frmjxcgl_xsshckd_ediths::frmjxcgl_xsshckd_ediths(ui::FlexGrid *articleGrid, QWidget *parent)
    : ArticleLineEditor(articleGrid,
                        recycling::ArticleLineRules{.price = recycling::ArticlePrice::Customer,
                                                    .typedCode = false,
                                                    .noArticle = QStringLiteral("请选择回收物品！"),
                                                    .added = QStringLiteral("回收物品添加成功,是否继续添加？"),
                                                    .repeated = QStringLiteral("该回收物品已经添加过，请直接修改其数量")},
                        parent)
{
    setObjectName(QStringLiteral("frmjxcgl_xsshckd_ediths"));
}

// ---------------------------------------------------------------- entry window

frmjxcgl_xsshckd::frmjxcgl_xsshckd(QWidget *parent) : EntryFrame(deliveryEntry(), parent)
{
    setWindowTitle(QStringLiteral("送货出库单"));
    buildSides();
}

frmjxcgl_xsshckd::~frmjxcgl_xsshckd() = default;

void frmjxcgl_xsshckd::buildSides()
{
    using frames::makeButton;
    cmdbgsz->hide();
    VSFlexGrid3 = new ui::FlexGrid(this);
    VSFlexGrid3->setObjectName(QStringLiteral("VSFlexGrid3"));
    VSFlexGrid4 = new ui::FlexGrid(this);
    VSFlexGrid4->setObjectName(QStringLiteral("VSFlexGrid4"));
    txtfhje->setObjectName(QStringLiteral("txtfhje"));
    txtshje = numberBox(this, "txtshje", false);
    txtzje = numberBox(this, "txtzje", false);
    glmk::FitAmounts(txtzje, glmk::kExactDigits + 1); // what is kept, less what came back
    txtthhj = numberBox(this, "txtthhj", false);
    txthshj = numberBox(this, "txthshj", false);
    cmdxzth = makeButton(this, "cmdxzth", QStringLiteral("新增商品(&A)"));
    cmdxgth = makeButton(this, "cmdxgth", QStringLiteral("修改商品(&E)"));
    cmdscth = makeButton(this, "cmdscth", QStringLiteral("删除商品(&D)"));
    cmdxzhs = makeButton(this, "cmdxzhs", QStringLiteral("新增物品(&A)"));
    cmdxghs = makeButton(this, "cmdxghs", QStringLiteral("修改物品(&E)"));
    cmdschs = makeButton(this, "cmdschs", QStringLiteral("删除物品(&D)"));

    // Three boxes a row, in the order the amounts follow from each other:
    // delivered, kept, after discount; then the total due, paid, still owed.
    // Boxes wide enough for their largest amounts, four a row beside the
    // side frames, would make the window wider than the screen.
    auto *goods = findChild<QGroupBox *>(QStringLiteral("Frame2"));
    if (auto *money = goods->findChild<QGridLayout *>(QStringLiteral("moneyGrid"))) {
        QWidget *discountLabel = widgetAt(money, 0, 2), *paidLabel = widgetAt(money, 0, 4),
                *owedLabel = widgetAt(money, 0, 6);
        const auto place = [money](QWidget *label, QWidget *box, int row, int col) {
            if (!label)
                return;
            money->removeWidget(label);
            money->removeWidget(box);
            money->addWidget(label, row, col);
            money->addWidget(box, row, col + 1);
        };
        place(discountLabel, txtyhhje, 0, 4);
        place(paidLabel, txtsfje, 1, 2);
        place(owedLabel, txtqkje, 1, 4);
        money->addWidget(new QLabel(QStringLiteral("收货金额："), goods), 0, 2);
        money->addWidget(txtshje, 0, 3);
        money->addWidget(new QLabel(QStringLiteral("总 金 额："), goods), 1, 0);
        money->addWidget(txtzje, 1, 1);
    }
    // Returned goods and returned articles stand beside the goods.
    const auto sideFrame = [this](const char *name, const QString &caption, ui::FlexGrid *grid, QLineEdit *total,
                                  std::initializer_list<QPushButton *> buttons) {
        auto *frame = new QGroupBox(caption, this);
        frame->setObjectName(QLatin1String(name));
        // The total above its buttons: side by side they made the window
        // wider than the screen.
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("合计金额："), frame));
        row->addWidget(total);
        row->addStretch();
        auto *commands = new QHBoxLayout;
        for (QPushButton *b : buttons)
            commands->addWidget(b);
        commands->addStretch();
        auto *l = new QVBoxLayout(frame);
        l->addWidget(grid, 1);
        l->addLayout(row);
        l->addLayout(commands);
        return frame;
    };
    auto *body = new QWidget(this);
    // The goods' place in the window goes to the body; the place itself is ours to free.
    delete layout()->replaceWidget(goods, body);
    // The command row belongs to the goods: it stands at the foot of their
    // frame, and the returned goods and articles reach down beside it.
    if (auto *all = qobject_cast<QVBoxLayout *>(layout()); all && all->count() > 0)
        if (QLayout *commands = all->itemAt(all->count() - 1)->layout()) {
            all->removeItem(commands);
            commands->setParent(nullptr);
            if (auto *goodsLayout = qobject_cast<QVBoxLayout *>(goods->layout()))
                goodsLayout->addLayout(commands);
        }
    auto *side = new QVBoxLayout;
    side->addWidget(sideFrame("Frame3", QStringLiteral("退货商品明细"), VSFlexGrid3, txtthhj, {cmdxzth, cmdxgth, cmdscth}));
    side->addWidget(sideFrame("Frame4", QStringLiteral("回收物品明细"), VSFlexGrid4, txthshj, {cmdxzhs, cmdxghs, cmdschs}));
    auto *bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(goods, 8);
    bodyLayout->addLayout(side, 6);
    resize(ui::twipsToPixels(14865), ui::twipsToPixels(9510));
    QWidget *order[] = {cmdtc, txtyhhje, txtsfje, cmdxzth, cmdxgth, cmdscth, cmdxzhs, cmdxghs, cmdschs, cmdfjfy};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The amount chain: kept amount -> after discount -> total -> still owed.
    connect(txtshje, &QLineEdit::textChanged, this,
            [this](const QString &t) { frames::MoneyBoxes::copyFigure(txtshje, txtyhhje, t); });
    for (QLineEdit *b : {txtyhhje, txtthhj, txthshj})
        connect(b, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd::CalcTotalAmount);
    for (QLineEdit *b : {txtzje, txtsfje})
        connect(b, &QLineEdit::textChanged, this, &frmjxcgl_xsshckd::CalcOwedAmount);

    connect(cmdxzth, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxzth_Click);
    connect(cmdxgth, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxgth_Click);
    connect(cmdscth, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdscth_Click);
    connect(cmdxzhs, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxzhs_Click);
    connect(cmdxghs, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdxghs_Click);
    connect(cmdschs, &QPushButton::clicked, this, &frmjxcgl_xsshckd::cmdschs_Click);
    const std::pair<ui::FlexGrid *, QPushButton *> doubleClicks[] = {{VSFlexGrid3, cmdxgth}, {VSFlexGrid4, cmdxghs}};
    for (const auto &[grid, button] : doubleClicks)
        connect(grid, &ui::FlexGrid::doubleClicked, this, [grid = grid, button = button] {
            if (button->isEnabled())
                button->click();
        });
}

void frmjxcgl_xsshckd::showEvent(QShowEvent *event)
{
    // The side grids take their layouts before the frame loads a document into them.
    if (!sidesReady_) {
        sidesReady_ = true;
        const std::tuple<ui::FlexGrid *, int, const char *> grids[] = {{VSFlexGrid3, 10, "VSFlexGrid3"},
                                                                      {VSFlexGrid4, 7, "VSFlexGrid4"}};
        for (const auto &[grid, cols, name] : grids) {
            glmk::InitGrid(grid, 1, cols);
            glmk::ApplyGridSet(kForm, grid, QLatin1String(name));
        }
    }
    EntryFrame::showEvent(event);
}

bool frmjxcgl_xsshckd::confirming() const
{
    return Editbz == QLatin1String("Editck");
}

void frmjxcgl_xsshckd::kindLoaded()
{
    if (Editbz == QLatin1String("Add")) {
        // Fee lines left under this number by a window that never saved
        // belong to no one: a new delivery starts without them.
        glmk::ExecSql(QStringLiteral("DELETE FROM Temp_fjfy WHERE dyautodjh=?"), {txtdjhTag});
        cbojbr->setCurrentIndex(-1);
        cbockmc->setCurrentIndex(-1);
        for (QLineEdit *b : {txtthhj, txthshj, txtsfje, txtshje, txtfhje})
            b->setText(fmt::amount(0));
        xsthid = 0;
        xshsid = 0;
    }
    // Returns, articles and money belong to the confirmation; while
    // confirming, the delivered goods stay as they went out.
    if (!confirming()) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdxzth, cmdxgth, cmdscth, cmdxzhs, cmdxghs, cmdschs,
                                                           txtyhhje, txtsfje})
            w->setEnabled(false);
    } else {
        cmdxz->setEnabled(false);
        cmdsc->setEnabled(false);
    }
}

void frmjxcgl_xsshckd::fillItems(ui::FlexGrid *grid, const QString &sql, qint64 docId, const QStringList &keys,
                                 int storedAt)
{
    grid->setRows(1);
    if (docId == 0)
        return;
    auto r = glmk::ExecSql(sql, {docId});
    if (!r.ok())
        return;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const int row = grid->rows();
        grid->setRows(row + 1);
        const double sl = r->number(QStringLiteral("sl")), dj = r->number(QStringLiteral("dj"));
        for (const QString &k : keys)
            grid->setText(row, k, r->text(k));
        glmk::ShowCellQuantity(grid, row, QStringLiteral("sl"), sl);
        glmk::ShowCellAmount(grid, row, QStringLiteral("dj"), dj);
        glmk::ShowCellAmount(grid, row, QStringLiteral("je"), fmt::lineAmount(sl, dj, storedAt));
        grid->setText(row, QStringLiteral("bz"), r->text(QStringLiteral("bz")));
    }
    glmk::NumberGridRows(grid);
}

namespace
{
std::vector<double> columnFigures(const ui::FlexGrid *grid, const QString &key)
{
    std::vector<double> out;
    for (int row = 1; row < grid->rows(); ++row)
        out.push_back(glmk::CellFigure(grid, row, key));
    return out;
}

// The stored total while the grid's `keys` columns hold the figures they
// were loaded with, which may be finer than the decimals shown; else the sum
// of the lines' amounts.
void showDeliveryTotal(ui::FlexGrid *grid, QLineEdit *box, const QString &key, const std::optional<double> &stored,
                       const QHash<QString, std::vector<double>> &loaded, std::initializer_list<const char *> keys)
{
    bool asStored = stored.has_value();
    for (const char *k : keys)
        asStored = asStored && loaded.contains(QLatin1String(k)) &&
                   columnFigures(grid, QLatin1String(k)) == loaded.value(QLatin1String(k));
    if (!asStored) {
        // Once a stored delivery's line changed, every line's amount is
        // worked out at the decimals set now, as its save stores them.
        if (stored) {
            const QString sl = QLatin1String(*keys.begin());
            for (int row = 1; row < grid->rows(); ++row)
                glmk::ShowCellAmount(grid, row, key,
                                     fmt::lineAmount(glmk::CellFigure(grid, row, sl),
                                                     glmk::CellFigure(grid, row, QStringLiteral("dj")),
                                                     fmt::amountDecimals()));
        }
        frames::showLineTotal(grid, box, key);
        return;
    }
    // The lines as stored show the amounts they were loaded with again.
    const std::vector<double> amounts = loaded.value(key);
    for (int row = 1; row < grid->rows() && size_t(row) <= amounts.size(); ++row)
        glmk::ShowCellAmount(grid, row, key, amounts[size_t(row - 1)]);
    // Emptied first, as a line total is, so the boxes after it follow.
    box->clear();
    glmk::ShowAmount(box, *stored);
}
} // namespace

void frmjxcgl_xsshckd::openStored()
{
    const posting::Session session = posting::Session::fromLogin();
    QString lock, error;
    QString refusal;
    std::optional<posting::Header> h;
    delivery::Generated generated;
    stored_ = {};
    try {
        auto conn = glmk::OpenData();
        h = delivery::loadHeader(*conn, xsshckbid);
        generated = delivery::generatedOf(*conn, xsshckbid);
        stored_.totals = delivery::storedTotals(*conn, xsshckbid);
        lock = delivery::lockText(*conn, xsshckbid, session, true);
        refusal = delivery::modifyRefusal(*conn, xsshckbid);
    } catch (const db::Error &e) {
        error = e.message();
    }
    if (!error.isEmpty() || !h) {
        // A delivery that cannot be shown whole cannot be saved either. One
        // no longer there opens empty without a word; a read that failed is
        // told.
        cmdbc->setEnabled(false);
        if (!error.isEmpty())
            ui::info(this, QStringLiteral("读取单据失败：") + error);
        return;
    }
    if (!lock.isEmpty() && loginState().isWritable()) {
        lbltx->setText(lock);
        cmdbc->setEnabled(false);
    } else if (Editbz == QLatin1String("Edit") && !refusal.isEmpty()) {
        // A delivery that generated documents opens only for confirmation.
        lbltx->setText(refusal);
        cmdbc->setEnabled(false);
    }
    showHeader(*h);

    auto lines = glmk::ExecSql(QStringLiteral("SELECT m.*, s.spbh, s.spmc, s.ggxh, s.spdw FROM xsshckb_mx m "
                                              "LEFT JOIN spxxb s ON s.id = m.spid WHERE m.xsshckbid=? ORDER BY m.id"),
                               {xsshckbid});
    // Each line keeps the amounts the delivery stored: its delivered and kept
    // amounts rounded at the decimals they were stored with, shown at those
    // set now. The delivery keeps none of its own: the kept ones are those of
    // the issue its confirmation generated, the delivered ones those at which
    // its lines add up to its stored total.
    struct Figures {
        double sl = 0, dj = 0, amount = 0;
    };
    std::vector<Figures> delivered, kept;
    if (lines.ok())
        for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
            const double dj = lines->number(QStringLiteral("dj"));
            delivered.push_back({lines->number(QStringLiteral("fhsl")), dj});
            kept.push_back({lines->number(QStringLiteral("shsl")), dj});
        }
    const int now = fmt::amountDecimals();
    const auto storedWith = [now](std::vector<Figures> &figures, const std::optional<double> &total) {
        if (total)
            fmt::decimalsStoredWithOrSet(figures, *total, now);
        else
            for (Figures &f : figures)
                f.amount = fmt::lineAmount(f.sl, f.dj, now);
    };
    storedWith(delivered, stored_.totals.fhje);
    if (stored_.totals.issueAt) {
        for (Figures &f : kept)
            f.amount = fmt::lineAmount(f.sl, f.dj, *stored_.totals.issueAt);
    } else {
        storedWith(kept, stored_.totals.shje);
    }
    VSFlexGrid1->setRows(1);
    if (lines.ok()) {
        size_t i = 0;
        for (lines->moveFirst(); !lines->eof() && i < delivered.size(); lines->moveNext(), ++i) {
            const int row = VSFlexGrid1->rows();
            VSFlexGrid1->setRows(row + 1);
            for (const char *k : {"spid", "spbh", "spmc", "ggxh", "spdw", "bz"})
                VSFlexGrid1->setText(row, QLatin1String(k), lines->text(QLatin1String(k)));
            glmk::ShowCellQuantity(VSFlexGrid1, row, QStringLiteral("fhsl"), delivered[i].sl);
            glmk::ShowCellQuantity(VSFlexGrid1, row, QStringLiteral("shsl"), kept[i].sl);
            glmk::ShowCellAmount(VSFlexGrid1, row, QStringLiteral("dj"), delivered[i].dj);
            glmk::ShowCellAmount(VSFlexGrid1, row, QStringLiteral("fhje"), delivered[i].amount);
            glmk::ShowCellAmount(VSFlexGrid1, row, QStringLiteral("shje"), kept[i].amount);
        }
    }
    glmk::NumberGridRows(VSFlexGrid1);
    if (VSFlexGrid1->rows() > 1)
        VSFlexGrid1->select(1, 0);
    xsthid = generated.salesReturn;
    xshsid = generated.recycling;
    xsckid = generated.issue ? QVariant(generated.issue) : QVariant();
    fillItems(VSFlexGrid3,
              QStringLiteral("SELECT m.*, s.spbh, s.spmc, s.ggxh, s.spdw FROM xsb_mx m LEFT JOIN spxxb s "
                             "ON s.id = m.spid WHERE m.xsbid=? ORDER BY m.id"),
              xsthid,
              {QStringLiteral("spid"), QStringLiteral("spbh"), QStringLiteral("spmc"), QStringLiteral("ggxh"),
               QStringLiteral("spdw")},
              stored_.totals.returnAt.value_or(now));
    fillItems(VSFlexGrid4,
              QStringLiteral("SELECT m.*, w.wpbh, w.wpmc FROM hsb_mx m LEFT JOIN hswpb w ON w.id = m.wpid "
                             "WHERE m.hsbid=? ORDER BY m.id"),
              xshsid, {QStringLiteral("wpid"), QStringLiteral("wpbh"), QStringLiteral("wpmc")},
              stored_.totals.recyclingAt.value_or(now));
    for (const char *k : {"fhsl", "shsl", "dj", "fhje", "shje"})
        stored_.goods.insert(QLatin1String(k), columnFigures(VSFlexGrid1, QLatin1String(k)));
    for (const char *k : {"sl", "dj", "je"}) {
        stored_.returns.insert(QLatin1String(k), columnFigures(VSFlexGrid3, QLatin1String(k)));
        stored_.articles.insert(QLatin1String(k), columnFigures(VSFlexGrid4, QLatin1String(k)));
    }
    recomputeTotal();
    recomputeSides();
    // The stored discount and payment, once the sums have run the chain.
    glmk::ShowStoredAmount(txtyhhje, h->yhhje);
    glmk::ShowStoredAmount(txtsfje, h->sfje);
}

void frmjxcgl_xsshckd::recomputeTotal()
{
    showDeliveryTotal(VSFlexGrid1, txtfhje, QStringLiteral("fhje"), stored_.totals.fhje, stored_.goods,
                      {"fhsl", "dj"});
    showDeliveryTotal(VSFlexGrid1, txtshje, QStringLiteral("shje"), stored_.totals.shje, stored_.goods,
                      {"shsl", "dj"});
}

void frmjxcgl_xsshckd::recomputeSides()
{
    showDeliveryTotal(VSFlexGrid3, txtthhj, QStringLiteral("je"), stored_.totals.thhj, stored_.returns, {"sl", "dj"});
    showDeliveryTotal(VSFlexGrid4, txthshj, QStringLiteral("je"), stored_.totals.hshj, stored_.articles,
                      {"sl", "dj"});
}

void frmjxcgl_xsshckd::CalcTotalAmount()
{
    txtzje->setText(fmt::amount(fmt::amountSum()
                                    .add(frames::MoneyBoxes::value(txtyhhje))
                                    .add(-frames::MoneyBoxes::value(txtthhj))
                                    .add(-frames::MoneyBoxes::value(txthshj))
                                    .value()));
}

void frmjxcgl_xsshckd::CalcOwedAmount()
{
    txtqkje->setText(
        fmt::amount(fmt::subtractAmounts(frames::MoneyBoxes::value(txtzje), frames::MoneyBoxes::value(txtsfje))));
}

void frmjxcgl_xsshckd::cmdxzth_Click()
{
    frames::addLines(this, VSFlexGrid3, returnEditor(), QStringLiteral("退货明细"));
    recomputeSides();
}

void frmjxcgl_xsshckd::cmdxgth_Click()
{
    if (frames::modifyLine(this, VSFlexGrid3, returnEditor(), QStringLiteral("退货明细")))
        recomputeSides();
}

void frmjxcgl_xsshckd::cmdscth_Click()
{
    if (frames::deleteLine(this, VSFlexGrid3))
        recomputeSides();
}

void frmjxcgl_xsshckd::cmdxzhs_Click()
{
    frames::addLines(this, VSFlexGrid4, articleEditor(), QStringLiteral("回收明细"));
    recomputeSides();
}

void frmjxcgl_xsshckd::cmdxghs_Click()
{
    if (frames::modifyLine(this, VSFlexGrid4, articleEditor(), QStringLiteral("回收明细")))
        recomputeSides();
}

void frmjxcgl_xsshckd::cmdschs_Click()
{
    if (frames::deleteLine(this, VSFlexGrid4))
        recomputeSides();
}

bool frmjxcgl_xsshckd::kindChecks()
{
    const auto refuse = [this](const QString &text) {
        ui::info(this, text);
        return false;
    };
    const std::optional<QSet<qint64>> goods = idsOf(QStringLiteral("spxxb"));
    if (!goods)
        return refuse(QStringLiteral("无商品信息！"));
    if (!allNamed(VSFlexGrid3, QStringLiteral("spid"), *goods))
        return refuse(QStringLiteral("商品信息有误，请检查！"));
    // Every delivery can take articles back, so the master data must hold
    // some, with or without article lines.
    const std::optional<QSet<qint64>> articles = idsOf(QStringLiteral("hswpb"));
    if (!articles)
        return refuse(QStringLiteral("基本信息中无回收物品信息！"));
    if (!allNamed(VSFlexGrid4, QStringLiteral("wpid"), *articles))
        return refuse(QStringLiteral("回收物品信息有误，请检查！"));
    return true;
}

posting::Result frmjxcgl_xsshckd::store(db::Connection &conn, const posting::Draft &header, qint64 existingId)
{
    delivery::Draft d;
    d.djh = header.djh;
    d.autodjh = header.autodjh;
    d.ywrq = header.ywrq;
    d.dwid = header.dwid;
    d.ckid = header.ckid;
    d.jbrid = header.jbrid;
    d.yhzhid = header.yhzhid;
    d.zdr = header.zdr;
    d.bz = header.bz;
    d.yhhje = header.yhhje;
    d.sfje = header.sfje;
    d.feeDjh = header.feeDjh;
    d.feeAutodjh = header.feeAutodjh;
    d.fees = header.fees;
    const auto cell = [](ui::FlexGrid *g, int row, const char *key) { return g->text(row, QLatin1String(key)); };
    const auto figure = [](ui::FlexGrid *g, int row, const char *key) {
        return glmk::StoredFigure(g, row, QLatin1String(key));
    };
    for (int row = 1; row < VSFlexGrid1->rows(); ++row)
        d.goods.push_back({cell(VSFlexGrid1, row, "spid").trimmed().toLongLong(), figure(VSFlexGrid1, row, "fhsl"),
                           figure(VSFlexGrid1, row, "shsl"), figure(VSFlexGrid1, row, "dj"), cell(VSFlexGrid1, row, "bz")});
    const auto items = [&](ui::FlexGrid *g, const char *key, std::vector<delivery::ItemLine> &out) {
        for (int row = 1; row < g->rows(); ++row)
            out.push_back({cell(g, row, key).trimmed().toLongLong(), figure(g, row, "sl"), figure(g, row, "dj"),
                           cell(g, row, "bz")});
    };
    items(VSFlexGrid3, "spid", d.returns);
    items(VSFlexGrid4, "wpid", d.articles);
    const delivery::Mode mode = Editbz == QLatin1String("Add")    ? delivery::Mode::Add
                                : Editbz == QLatin1String("Edit") ? delivery::Mode::Edit
                                                                  : delivery::Mode::Confirm;
    return delivery::save(conn, mode, d, existingId, posting::Session::fromLogin());
}

void frmjxcgl_xsshckd::saved()
{
    // The numbers drawn inside the save replace the proposal; the window
    // stays open on the saved delivery with what it generated.
    delivery::Generated generated;
    try {
        auto conn = glmk::OpenData();
        generated = delivery::generatedOf(*conn, xsshckbid);
        db::Recordset rs = conn->query(QStringLiteral("SELECT djh, autodjh FROM xsshckb WHERE id=?"), {xsshckbid});
        if (!rs.eof()) {
            glmk::ExecSql(QStringLiteral("UPDATE Temp_fjfy SET dyautodjh=? WHERE dyautodjh=?"),
                          {rs.text(QStringLiteral("autodjh")), txtdjhTag});
            txtdjh->setText(rs.text(QStringLiteral("djh")));
            txtdjhTag = rs.text(QStringLiteral("autodjh"));
        }
    } catch (const db::Error &) {
        // The save has committed; only the numbers shown stay the proposal.
    }
    xsckid = generated.issue ? QVariant(generated.issue) : QVariant();
    xsthid = generated.salesReturn;
    xshsid = generated.recycling;
    for (QWidget *w : std::initializer_list<QWidget *>{cmdbc, cmdxz, cmdxg, cmdsc, cmdfjfy, cbockmc, cbojbr, txtzdr,
                                                       txtdjh, txtbz, dtpdqrq})
        w->setEnabled(false);
    refreshList();
}

// ---------------------------------------------------------------- list

namespace
{
frames::DocumentListKind deliveryList()
{
    using C = frames::ListColumn;
    listframe::ListFrameConfig list;
    list.formName = kList;
    list.caption = QStringLiteral("销售送货出库管理");
    list.path = QStringLiteral("路径：进销存管理\\销售送货出库管理");
    list.addCaption = QStringLiteral("新增送货单(&A)");
    list.modifyCaption = QStringLiteral("修改送货单(&E)");
    list.deleteCaption = QStringLiteral("删除全单(&D)");
    list.editRight = 24;
    list.searchCaption = QStringLiteral("送货出库查询");
    // Twenty columns: the row numbers and nineteen keys; the account shows by
    // its name, without its id.
    list.gridCols = 20;
    // Its 表格设置 reads the flag the grid-settings dialog's last use left.
    list.gridSetKeepsFlag = true;
    list.bannerSlot = QStringLiteral("xs");
    list.bannerLink = &LoginState::AdvertLinkSales;
    list.bannerName = QStringLiteral("Imgxs");
    frames::DocumentListKind k{
        .posting = posting::KindId::SalesDelivery,
        .list = list,
        .entryName = kForm,
        .select = QStringLiteral("SELECT xsshckb.*, ckglb.ckmc, ygxxb.ygmc, wldwb.dwmc, yhzhb.yhmc FROM xsshckb "
                                 "INNER JOIN ckglb ON xsshckb.ckid = ckglb.id "
                                 "INNER JOIN yhzhb ON xsshckb.yhzhid = yhzhb.id "
                                 "INNER JOIN wldwb ON xsshckb.dwid = wldwb.id "
                                 "INNER JOIN ygxxb ON xsshckb.jbrid = ygxxb.id WHERE 1=1"),
        .dateColumn = QStringLiteral("xsshckb.ywrq"),
        .order = QStringLiteral("ORDER BY xsshckb.ywrq DESC, xsshckb.autodjh DESC"),
        .deleteQuestion = QStringLiteral("确认删除该销售记录吗？"),
        .columns = {{QStringLiteral("ywrq"), {QStringLiteral("ywrq")}, C::ShortDate},
                    {QStringLiteral("khmc"), {QStringLiteral("dwmc")}, C::Text},
                    {QStringLiteral("jbr"), {QStringLiteral("ygmc")}, C::Text},
                    {QStringLiteral("yhzh"), {QStringLiteral("yhmc")}, C::Text},
                    {QStringLiteral("fjfy"), {QStringLiteral("fjfy")}, C::Amount},
                    {QStringLiteral("fhje"), {QStringLiteral("fhje")}, C::Amount},
                    {QStringLiteral("shje"), {QStringLiteral("shje")}, C::Amount},
                    {QStringLiteral("zje"), {QStringLiteral("zje")}, C::Amount},
                    {QStringLiteral("yhhje"), {QStringLiteral("yhhje")}, C::Amount},
                    {QStringLiteral("sfje"), {QStringLiteral("sfje")}, C::Amount},
                    {QStringLiteral("qkje"), {QStringLiteral("qkje")}, C::Amount}},
        .remove = [](db::Connection &conn, qint64 id,
                     const posting::Session &session) { return delivery::remove(conn, id, session); },
        .prepareEntry = {},
    };
    return k;
}
} // namespace

frmjxcgl_xsshckgl::frmjxcgl_xsshckgl(QWidget *parent)
    : DocumentListFrame(deliveryList(), parent), Imgxs(Imgjbxx_in)
{
    cmdck = new QPushButton(QStringLiteral("确认出库单(&D)"), this);
    cmdck->setObjectName(QStringLiteral("cmdck"));
    addButton(cmdck, listframe::ButtonPlace::BottomLeft);
    // Confirming stands beside modifying, before the delete.
    setButtonOrder({cmdxz, cmdxg, cmdck, cmdsc}, {cmdtc, cmddy, cmddc, cmdsx, cmdcz});
    cmdck->setEnabled(loginState().hasRight(24));
    connect(cmdck, &QPushButton::clicked, this, &frmjxcgl_xsshckgl::cmdck_Click);
    // A double click confirms the delivery of the current row, wherever in
    // the grid it lands (a header's first click has sorted the rows): once
    // its goods are received, confirming is the only way to change it.
    disconnect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, nullptr);
    auto confirmCurrent = [this] {
        if (cmdck->isEnabled())
            cmdck_Click();
    };
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, confirmCurrent);
}

bool frmjxcgl_xsshckgl::allowModify(int row)
{
    Q_UNUSED(row);
    qint64 id = 0;
    if (confirming_ || !currentId(&id))
        return true;
    // A delivery the customer has received from, or that generated
    // documents, is changed only by confirming it again.
    QString refusal;
    try {
        auto conn = glmk::OpenData();
        refusal = delivery::modifyRefusal(*conn, id);
    } catch (const db::Error &) {
        // Unable to tell whether goods were received, it must not let the
        // delivery's lines be rewritten.
        refusal = delivery::kAlreadyReceived;
    }
    if (!refusal.isEmpty()) {
        ui::info(this, refusal);
        return false;
    }
    return true;
}

void frmjxcgl_xsshckgl::cmdck_Click()
{
    confirming_ = true;
    cmdxg_Click();
    confirming_ = false;
}

void frmjxcgl_xsshckgl::openEditor(listframe::EditorMode mode, qint64 id)
{
    const bool adding = mode == listframe::EditorMode::Add;
    const QString editbz = adding ? QStringLiteral("Add") : confirming_ ? QStringLiteral("Editck") : QStringLiteral("Edit");
    shell::WindowRegistry::instance().openModal(kForm, [editbz, id, adding](QWidget *w) {
        if (auto *entry = qobject_cast<frmjxcgl_xsshckd *>(w)) {
            entry->Editbz = editbz;
            entry->xsshckbid = adding ? 0 : id;
        }
    });
}

} // namespace sales
