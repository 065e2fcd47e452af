// The purchase and sale price pickers driven as a user drives them.

#include "PickerFixture.h"

#include "pickers/PricePicker.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "support/OnScreen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace pickers;

namespace {

// Opens either price picker through its common base, so one table of cases can cover purchase and
// sale. A choice is read back from two places: the window's xzbz and result, and the shared login
// state, which outlives the window.
class PricePickerTest : public pickertest::PickerFixture {
protected:
    // Shows the window without a modal loop, so the test goes on at once and can click its
    // controls. The caller owns the window.
    static std::unique_ptr<PricePicker> open(PriceSide side, qint32 spid)
    {
        std::unique_ptr<PricePicker> w;
        if (side == PriceSide::Purchase)
            w = std::make_unique<frmxz_jjjg>();
        else
            w = std::make_unique<frmxz_sjjg>();
        // Set before show(), so the window already knows its goods when it appears.
        w->spid = spid;
        w->show();
        return w;
    }
    static double picked(PriceSide side)
    {
        return side == PriceSide::Purchase ? loginState().PickedPurchasePrice : loginState().PickedSalePrice;
    }
    // Texts in slot order, which is preset, latest, member, wholesale and not the column order of
    // spxxb_jg: goods 1 gives 3.25, 3.3, 3.0, 3.1 for purchase.
    static QStringList boxes(const PricePicker &w)
    {
        QStringList t;
        for (QLineEdit *b : w.txt)
            t << b->text();
        return t;
    }
};

// Neither window is shown or given goods here, so titles, captions and object names must be in
// place once the constructor is done.
TEST_F(PricePickerTest, WindowsOfBothUses)
{
    frmxz_jjjg buy;
    EXPECT_EQ(buy.windowTitle(), "选择进价");
    EXPECT_EQ(buy.optysjj->objectName(), "optysjj");
    EXPECT_EQ(buy.txtpfjj->objectName(), "txtpfjj");
    EXPECT_EQ(buy.opthyjj->text(), "会 员 价：");
    EXPECT_EQ(buy.optzjjj->text(), "最近进价：");
    frmxz_sjjg sell;
    EXPECT_EQ(sell.windowTitle(), "选择售价");
    EXPECT_EQ(sell.optyssj->text(), "预设售价：");
    EXPECT_EQ(sell.txtzjsj->objectName(), "txtzjsj");
    EXPECT_FALSE(sell.txtyssj->isEnabled());
    // Masked because alignment() also carries the vertical flags.
    EXPECT_EQ(sell.txtyssj->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(PricePickerTest, BoxesShowTheStoredPricesInTheAmountFormat)
{
    struct Case {
        PriceSide side;
        int decimals;
        qint32 spid;
        QStringList shown;
    } cases[] = {
        {PriceSide::Purchase, 4, 1, {"3.2500", "3.3000", "3.0000", "3.1000"}},
        {PriceSide::Sale, 4, 1, {"5.5000", "5.6000", "5.0000", "5.2000"}},
        {PriceSide::Purchase, 2, 3, {"1,200.00", "1,250.00", "", "1,234.57"}}, // member price Null
        {PriceSide::Sale, 2, 3, {"1,688.00", "1,700.00", "", "1,234.57"}},
        {PriceSide::Sale, 4, 2, {"", "", "", ""}},       // no price row
        {PriceSide::Purchase, 4, 999, {"", "", "", ""}}, // no such goods
    };
    for (const Case &c : cases) {
        // Set before the window opens, as the texts are compared right afterwards. With 2 decimals
        // the stored 1234.56789 shows as 1,234.57, with 4 decimals 3.25 shows as 3.2500.
        loginState().AmountDecimals = qint16(c.decimals);
        auto w = open(c.side, c.spid);
        EXPECT_EQ(boxes(*w), c.shown) << c.spid;
        EXPECT_TRUE(w->opt[Preset]->isChecked());
        // 0 means nothing chosen yet, although the preset option is already checked.
        EXPECT_EQ(w->xzbz, 0);
    }
}

TEST_F(PricePickerTest, ChoosingHandsBackTheShownPrice)
{
    struct Case {
        PriceSide side;
        int decimals;
        int slot;
        bool doubleClick;
        double expected;
    } cases[] = {
        {PriceSide::Purchase, 4, Preset, false, 1200}, // 选择 right after opening
        {PriceSide::Sale, 4, Preset, false, 1688},
        {PriceSide::Purchase, 2, Wholesale, false, 1234.57}, // the shown value, not the stored one
        {PriceSide::Sale, 2, Wholesale, true, 1234.57},
        {PriceSide::Sale, 4, Latest, true, 1700},
        {PriceSide::Purchase, 4, Latest, false, 1250},
    };
    // Goods 3 serves all cases because its wholesale price tells the shown value from the stored
    // one: at 2 decimals the result must be 1234.57, not 1234.56789.
    for (const Case &c : cases) {
        loginState().AmountDecimals = qint16(c.decimals);
        auto w = open(c.side, 3);
        if (c.doubleClick) {
            // A double-click on an option both selects and confirms, without cmdxz.
            QTest::mouseDClick(w->opt[c.slot], Qt::LeftButton);
        } else {
            w->opt[c.slot]->click();
            w->cmdxz->click();
        }
        EXPECT_EQ(w->xzbz, 1);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(picked(c.side), c.expected) << c.slot;
    }
}

TEST_F(PricePickerTest, ChoosingAnEmptyBoxHandsBackZeroAsChosen)
{
    // The member price is Null, and goods 2 has no price row at all.
    struct Case {
        PriceSide side;
        qint32 spid;
        int slot;
        bool doubleClick;
    } cases[] = {
        {PriceSide::Purchase, 3, Member, false}, {PriceSide::Sale, 3, Member, true},
        {PriceSide::Sale, 2, Preset, false},     {PriceSide::Sale, 2, Latest, false},
        {PriceSide::Sale, 2, Wholesale, true},   {PriceSide::Purchase, 2, Wholesale, true},
    };
    for (const Case &c : cases) {
        // Starts both prices at 9, so the 0 expected below must have been written by the picker
        // and cannot be left over from the case before.
        loginState().PickedPurchasePrice = loginState().PickedSalePrice = 9;
        std::unique_ptr<PricePicker> w;
        if (c.side == PriceSide::Purchase)
            w = std::make_unique<frmxz_jjjg>();
        else
            w = std::make_unique<frmxz_sjjg>();
        w->spid = c.spid;
        onscreen::show(w.get());
        if (c.doubleClick) {
            QTest::mouseDClick(w->opt[c.slot], Qt::LeftButton);
        } else {
            onscreen::click(w->opt[c.slot]);
            onscreen::click(w->cmdxz);
        }
        // An empty box still counts as a choice: xzbz is 1 and the dialog is accepted, which sets
        // it apart from leaving.
        EXPECT_EQ(w->xzbz, 1) << c.spid << " " << c.slot;
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(picked(c.side), 0);
    }
}

TEST_F(PricePickerTest, LeavingHandsBackNothing)
{
    for (PriceSide side : {PriceSide::Purchase, PriceSide::Sale}) {
        auto w = open(side, 1);
        // Selects a price first, so that leaving has something to discard. Goods 1 has latest
        // prices 3.3 and 5.6; either would show up in picked() if the selection alone were handed
        // back.
        w->opt[Latest]->click();
        w->cmdtc->click();
        EXPECT_EQ(w->xzbz, 0);
        EXPECT_DOUBLE_EQ(picked(side), 0);
        auto closed = open(side, 1);
        // Closing the window itself must count as leaving, just like cmdtc.
        closed->close();
        EXPECT_EQ(closed->xzbz, 0);
    }
}

TEST_F(PricePickerTest, PickReturnsThePriceOrNothing)
{
    // Queued before pick(), which does not return until its dialog is done; the handler plays the
    // user on that dialog. Its cast must name the class whose pick() comes next.
    ui::testing::queueModal([](QDialog *d) {
        auto *w = static_cast<frmxz_sjjg *>(d);
        // hasFocus() needs an active window, which a test run may not have; focusWidget() still
        // names the control that would get the keys.
        EXPECT_TRUE(w->cmdxz->hasFocus() || w->focusWidget() == w->cmdxz);
        w->cmdxz->click();
        return QDialog::Accepted;
    });
    // No option is touched, so the preset sale price of goods 1 comes back.
    EXPECT_EQ(frmxz_sjjg::pick(nullptr, 1), std::optional<double>(5.5));
    ui::testing::queueModal([](QDialog *d) {
        static_cast<frmxz_jjjg *>(d)->cmdtc->click();
        return QDialog::Rejected;
    });
    // Leaving gives nullopt rather than 0, since 0 is a price that can be chosen, as the last case
    // shows.
    EXPECT_EQ(frmxz_jjjg::pick(nullptr, 1), std::nullopt);
    ui::testing::queueModal([](QDialog *d) {
        static_cast<frmxz_jjjg *>(d)->cmdxz->click();
        return QDialog::Accepted;
    });
    EXPECT_EQ(frmxz_jjjg::pick(nullptr, 2), std::optional<double>(0)); // no price row: 0 is taken
}

} // namespace
