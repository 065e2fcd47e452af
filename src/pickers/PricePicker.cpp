/*
 * Shows the four stored prices of one goods as radio options and hands back the one the user
 * takes. One class builds the window for both sides from a constant table of names; the two
 * derived classes add named aliases for its widgets and a static pick(). The price travels through
 * a login-state slot chosen by side: Form_Load() clears it, choose() writes it and sets xzbz, and
 * pickPrice() reads it only when xzbz is 1. spid has to be set before the window is shown, since
 * Form_Load() reads the prices with it.
 */
#include "pickers/PricePicker.h"

#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/input/InputHelpers.h"
#include "shared/LoginState.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pickers {

namespace {
// Both arrays are in PriceSlot order. Stem and suffix make the object names: "ys" with "jj" gives
// optysjj and txtysjj on the purchase side, "ys" with "sj" gives optyssj on the sale side.
struct SideNames {
    const char *objectName, *caption, *suffix; // option and box names end in the price's own letters
    std::array<const char *, 4> stems;
    std::array<const char *, 4> captions;
};
const SideNames kPurchase{
    "frmxz_jjjg", "选择进价", "jj", {"ys", "zj", "hy", "pf"}, {"预设进价：", "最近进价：", "会 员 价：", "批 发 价："}};
const SideNames kSale{
    "frmxz_sjjg", "选择售价", "sj", {"ys", "zj", "hy", "pf"}, {"预设售价：", "最近售价：", "会 员 价：", "批 发 价："}};
const SideNames &namesOf(PriceSide side)
{
    return side == PriceSide::Purchase ? kPurchase : kSale;
}
} // namespace

PricePicker::PricePicker(PriceSide side, QWidget *parent)
    : PickerDialog(parent, QString::fromUtf8(namesOf(side).caption), QSize(440, 190)), Frame1(new QGroupBox(this)),
      cmdxz(new QPushButton(QStringLiteral("选择(&C)"), this)),
      cmdtc(new QPushButton(QStringLiteral("退出(&X)"), this)), side_(side)
{
    const SideNames &n = namesOf(side);
    setObjectName(QString::fromUtf8(n.objectName));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    // Two columns of two: preset above latest on the left, member above wholesale on the right.
    const int place[4][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2}};
    // The index is a PriceSlot, so it has to agree in names, places and price row. Each box sits
    // one column right of its option: Member has its option in column 2 and its box in column 3.
    for (int i = 0; i < 4; ++i) {
        const QString stem = QString::fromLatin1(n.stems[i]) + QString::fromLatin1(n.suffix);
        opt[i] = new QRadioButton(QString::fromUtf8(n.captions[i]), Frame1);
        opt[i]->setObjectName(QStringLiteral("opt") + stem);
        // A radio button has no double-click signal, so eventFilter() watches for the event.
        opt[i]->installEventFilter(this);
        txt[i] = new QLineEdit(Frame1);
        txt[i]->setObjectName(QStringLiteral("txt") + stem);
        txt[i]->setAlignment(Qt::AlignRight);
        glmk::FitAmounts(txt[i]);
        glmk::MakeDisplayBox(txt[i]);
        grid->addWidget(opt[i], place[i][0], place[i][1]);
        grid->addWidget(txt[i], place[i][0], place[i][1] + 1);
    }
    cmdxz->setObjectName(QStringLiteral("cmdxz"));
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    cmdxz->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdxz);
    buttons->addWidget(cmdtc);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addLayout(buttons);

    // The chain starts at the buttons and then goes through the options row by row, not in slot
    // order.
    setTabOrder(cmdxz, cmdtc);
    setTabOrder(cmdtc, opt[Preset]);
    setTabOrder(opt[Preset], opt[Member]);
    setTabOrder(opt[Member], opt[Latest]);
    setTabOrder(opt[Latest], opt[Wholesale]);
    connect(cmdxz, &QPushButton::clicked, this, &PricePicker::cmdxz_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
}

// The reference points into the shared login state, so assigning to it changes what pickPrice()
// later reads. The side given to the constructor must match the member pointer given by pick().
double &PricePicker::slotValue() const
{
    return side_ == PriceSide::Purchase ? loginState().PickedPurchasePrice : loginState().PickedSalePrice;
}

void PricePicker::Form_Load()
{
    // Both results are reset first, so leaving the window without a choice cannot pass on an
    // earlier price.
    xzbz = 0;
    slotValue() = 0;
    opt[Preset]->setChecked(true);
    // A missing row fills no box, and a Null price leaves just its own box alone.
    if (const std::optional<PriceRow> row = readPriceRow(side_, spid))
        for (int i = 0; i < 4; ++i)
            if ((*row)[i])
                glmk::ShowAmount(txt[i], fmt::roundAmount(*(*row)[i]));
    cmdxz->setFocus();
}

// The value comes from the box, which was filled with the rounded amount, so the rounded price is
// handed over and not the stored one. Slot and flag are set before accept() ends the modal loop.
void PricePicker::choose(int slot)
{
    // An empty box (no price row, a Null price) is a choice of 0.
    slotValue() = glmk::Figure(txt[slot]);
    xzbz = 1;
    accept();
}

void PricePicker::cmdxz_Click()
{
    for (int i = 0; i < 4; ++i)
        if (opt[i]->isChecked())
            return choose(i);
    // Reached only if no option is checked.
    choose(Preset);
}

void PricePicker::opt_DblClick(int slot)
{
    opt[slot]->setChecked(true);
    choose(slot);
}

bool PricePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (int i = 0; i < 4; ++i)
            if (watched == opt[i]) {
                // The event is consumed once the choice is made, as the window is already closing.
                opt_DblClick(i);
                return true;
            }
    return PickerDialog::eventFilter(watched, event);
}

// nullopt means the user left without choosing; a chosen price of 0 comes back as 0, so callers
// can tell the two apart.
static std::optional<double> pickPrice(PricePicker &w, qint32 spid, double LoginState::*slot)
{
    w.spid = spid;
    ui::execModal(&w);
    if (w.xzbz != 1)
        return std::nullopt;
    return loginState().*slot;
}

// The aliases copy pointers that the base constructor has already created, so they can be
// initialised here but not earlier.
frmxz_jjjg::frmxz_jjjg(QWidget *parent)
    : PricePicker(PriceSide::Purchase, parent), optysjj(opt[Preset]), optzjjj(opt[Latest]), opthyjj(opt[Member]),
      optpfjj(opt[Wholesale]), txtysjj(txt[Preset]), txtzjjj(txt[Latest]), txthyjj(txt[Member]), txtpfjj(txt[Wholesale])
{
}

std::optional<double> frmxz_jjjg::pick(QWidget *parent, qint32 spid)
{
    frmxz_jjjg w(parent);
    return pickPrice(w, spid, &LoginState::PickedPurchasePrice);
}

frmxz_sjjg::frmxz_sjjg(QWidget *parent)
    : PricePicker(PriceSide::Sale, parent), optyssj(opt[Preset]), optzjsj(opt[Latest]), opthysj(opt[Member]),
      optpfsj(opt[Wholesale]), txtyssj(txt[Preset]), txtzjsj(txt[Latest]), txthysj(txt[Member]), txtpfsj(txt[Wholesale])
{
}

std::optional<double> frmxz_sjjg::pick(QWidget *parent, qint32 spid)
{
    frmxz_sjjg w(parent);
    return pickPrice(w, spid, &LoginState::PickedSalePrice);
}

} // namespace pickers
