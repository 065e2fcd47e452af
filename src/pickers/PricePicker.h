#pragma once
// The price pickers: four stored prices of one goods (preset, latest, member,
// wholesale) of which the user takes one. One window with two uses: the
// purchase price picker frmxz_jjjg (spxxb_jg.ysjj, zjjj, hyjj, pfjj into
// PickedPurchasePrice) and the sale price picker frmxz_sjjg (yssj, zjsj,
// hysj, pfsj into PickedSalePrice).
//
// The caller sets spid, shows the window modally and then reads xzbz: 1 when
// a price was chosen (the login-state slot holds it), 0 when not (the caller
// keeps its own price). pick() does all of that.

#include "pickers/PickerDialog.h"
#include "pickers/PriceRows.h"

#include <array>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pickers {

class PricePicker : public PickerDialog {
    Q_OBJECT
public:
    qint32 spid = 0;
    qint16 xzbz = 0;

    QGroupBox *Frame1;
    std::array<QRadioButton *, 4> opt; // by PriceSlot
    std::array<QLineEdit *, 4> txt;
    QPushButton *cmdxz;
    QPushButton *cmdtc;

    void Form_Load() override;
    void cmdxz_Click();
    // A double-click on an option: that price at once.
    void opt_DblClick(int slot);

protected:
    PricePicker(PriceSide side, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    double &slotValue() const;
    void choose(int slot);
    PriceSide side_;
};

class frmxz_jjjg : public PricePicker {
    Q_OBJECT
public:
    explicit frmxz_jjjg(QWidget *parent = nullptr);
    // The chosen purchase price of goods spid, or nullopt.
    static std::optional<double> pick(QWidget *parent, qint32 spid);

    QRadioButton *const optysjj, *const optzjjj, *const opthyjj, *const optpfjj;
    QLineEdit *const txtysjj, *const txtzjjj, *const txthyjj, *const txtpfjj;
};

class frmxz_sjjg : public PricePicker {
    Q_OBJECT
public:
    explicit frmxz_sjjg(QWidget *parent = nullptr);
    // The chosen sale price of goods spid, or nullopt.
    static std::optional<double> pick(QWidget *parent, qint32 spid);

    QRadioButton *const optyssj, *const optzjsj, *const opthysj, *const optpfsj;
    QLineEdit *const txtyssj, *const txtzjsj, *const txthysj, *const txtpfsj;
};

} // namespace pickers
