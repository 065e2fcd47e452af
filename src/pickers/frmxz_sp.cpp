/*
 * Runs the goods picker: a search frame with a category tree and an add button, and a wait panel
 * shown above it while the grid fills. Form_Load prepares the frame, resets the goods slots of the
 * login state and then asks for the opening list. A choice goes through handOver, which copies the
 * texts of the current row and reads the prices by the goods id. pick reports a choice when the
 * goods name is no longer empty.
 */
#include "pickers/frmxz_sp.h"

#include "pickers/PriceRows.h"
#include "shared/LoginState.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace pickers {

static FrameSpec goodsFrame()
{
    FrameSpec s;
    s.search = goodsSearch();
    s.grid = goodsGrid();
    s.tree = glmk::CategoryKind::Goods;
    s.treeFrameCaption = QStringLiteral("商品类别");
    s.gridFrameCaption = QStringLiteral("商品信息");
    s.editableCondition = true;
    s.showAllSelectsRoot = true;
    s.add = AddSpec{QStringLiteral("cmdxzsp"), QStringLiteral("新增商品(&A)"), NewRecordKind::Goods,
                    QStringLiteral("商品_新增"), QStringLiteral("无法直接在顶级类别下添加商品！")};
    return s;
}

static const QString kWaitText = QStringLiteral("数据载入中，请稍后");

frmxz_sp::frmxz_sp(QWidget *parent)
    : FramePicker(parent, QStringLiteral("frmxz_sp"), QStringLiteral("商品选择"), QSize(820, 560), goodsFrame()),
      cmdxzsp(frame->cmdadd), framewait(new QFrame(this)),
      lblwait(new QLabel(kWaitText + QStringLiteral("..."), framewait)), timerwait(new QTimer(this))
{
    framewait->setObjectName(QStringLiteral("framewait"));
    framewait->setFrameShape(QFrame::Box);
    framewait->setAutoFillBackground(true);
    // The panel is in no layout, so its place is worked out once from the size the window has
    // here: 820 by 560 puts its corner at 290, 255.
    framewait->setGeometry(width() / 2 - 120, height() / 2 - 25, 240, 50);
    lblwait->setObjectName(QStringLiteral("lblwait"));
    lblwait->setGeometry(10, 10, 220, 30);
    framewait->hide();
    timerwait->setObjectName(QStringLiteral("timerwait"));
    timerwait->setInterval(300);

    connect(timerwait, &QTimer::timeout, this, &frmxz_sp::timerwait_Timer);
    connect(frame, &SearchPickerFrame::fillStarted, this, [this] {
        framewait->show();
        // Without raise the panel could lie hidden behind the window's other children.
        framewait->raise();
        // Ticks are delivered by the event loop, so the dots move only if the fill lets events
        // through.
        timerwait->start();
    });
    connect(frame, &SearchPickerFrame::fillFinished, this, [this] {
        framewait->hide();
        timerwait->stop();
    });
}

void frmxz_sp::Form_Load()
{
    frame->load();
    // Every slot the picker writes starts empty, so a goods without a price
    // row never carries the prices of the goods chosen before it.
    LoginState &s = loginState();
    // The id is reset to the text "0", not to an empty one; whether something was chosen is told
    // by the name.
    s.PickedGoodsId = QStringLiteral("0");
    s.PickedGoodsName.clear();
    s.PickedGoodsCode.clear();
    s.PickedGoodsUnit.clear();
    s.PickedGoodsSpec.clear();
    s.PickedCategoryText.clear();
    s.PickedSalePrice = 0;
    s.PickedPurchasePrice = 0;
    s.PickedCustomerRebatePrice = 0;
    s.PickedSupplierRebatePrice = 0;
    frame->fillAll();
}

void frmxz_sp::handOver()
{
    LoginState &s = loginState();
    s.PickedGoodsName = frame->currentText(QStringLiteral("spmc"));
    s.PickedGoodsCode = frame->currentText(QStringLiteral("spbh"));
    s.PickedGoodsId = frame->currentText(QStringLiteral("id"));
    s.PickedGoodsUnit = frame->currentText(QStringLiteral("spdw"));
    s.PickedGoodsSpec = frame->currentText(QStringLiteral("ggxh"));
    s.PickedCategoryText = frame->currentText(QStringLiteral("sslb"));
    // A price that is missing keeps the 0 set in Form_Load: goods with only a sale price of 12.5
    // hand over 12.5 and three zeros. The id must be copied before this, as the lookup uses it.
    if (const auto prices = readGoodsPrices(s.PickedGoodsId.toLongLong())) {
        if (prices->sale)
            s.PickedSalePrice = *prices->sale;
        if (prices->purchase)
            s.PickedPurchasePrice = *prices->purchase;
        if (prices->customerRebate)
            s.PickedCustomerRebatePrice = *prices->customerRebate;
        if (prices->supplierRebate)
            s.PickedSupplierRebatePrice = *prices->supplierRebate;
    }
}

bool frmxz_sp::pick(QWidget *parent)
{
    runPicker<frmxz_sp>(parent);
    return !loginState().PickedGoodsName.isEmpty();
}

void frmxz_sp::zcx_spxxbsql_wgfz(const QString &ssql, const QVariantList &params)
{
    frame->fill({ssql, params});
}

void frmxz_sp::splb_Treefz()
{
    frame->buildTree();
}

void frmxz_sp::timerwait_Timer()
{
    // The label starts with three dots and goes on with 4, 5, 0, 1, 2 and 3, one step per 300 ms
    // tick, so a round of six texts takes 1.8 seconds.
    const QString five = kWaitText + QStringLiteral(".....");
    lblwait->setText(lblwait->text() == five ? kWaitText : lblwait->text() + QLatin1Char('.'));
}

} // namespace pickers
