#pragma once
// The goods picker frmxz_sp. The caller shows it modally and then reads
// loginState().PickedGoodsName ("" = nothing chosen) and, when a goods was
// chosen, PickedGoodsId (the id as text), PickedGoodsCode, PickedGoodsUnit,
// PickedGoodsSpec, PickedCategoryText and the prices PickedSalePrice,
// PickedPurchasePrice, PickedCustomerRebatePrice, PickedSupplierRebatePrice
// (0 when the goods has no such price).

#include "pickers/SearchPickerFrame.h"

class QFrame;
class QTimer;

namespace pickers {

class frmxz_sp : public FramePicker {
    Q_OBJECT
public:
    explicit frmxz_sp(QWidget *parent = nullptr);
    // Shows the picker modally; true when a goods was chosen.
    static bool pick(QWidget *parent = nullptr);

    QPushButton *cmdxzsp;
    QFrame *framewait;
    QLabel *lblwait;
    QTimer *timerwait;

    void Form_Load() override;
    void zcx_spxxbsql_wgfz(const QString &ssql, const QVariantList &params = {});
    void splb_Treefz();
    void timerwait_Timer();

protected:
    void handOver() override;
};

} // namespace pickers
