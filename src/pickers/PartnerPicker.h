#pragma once
// The supplier picker frmxz_gys and the customer picker frmxz_kh: one window
// for the two partner kinds. The caller shows it modally and then reads
// loginState().PickedPartnerName ("" = nothing chosen) and PickedPartnerId.

#include "pickers/SearchPickerFrame.h"

namespace pickers {

// Writes the current row of a partner grid into PickedPartnerName and
// PickedPartnerId (the supplier, customer and partner pickers).
void handOverPartner(const SearchPickerFrame &frame);
// The frame of a partner kind: with the add button for the supplier and
// customer pickers, without it for a tab of the partner picker.
FrameSpec partnerFrame(glmk::CategoryKind kind, bool partnerPicker);

class PartnerPicker : public FramePicker {
    Q_OBJECT
public:
    PartnerPicker(glmk::CategoryKind kind, QWidget *parent);

    QPushButton *cmdxzdw;

    void Form_Load() override;
    // Refills the grid from a statement returning the base query's columns.
    void zcx_wgfz(const QString &sql, const QVariantList &params = {});
    void wldwlb_Treefz();

protected:
    void handOver() override;
};

class frmxz_gys : public PartnerPicker {
    Q_OBJECT
public:
    explicit frmxz_gys(QWidget *parent = nullptr);
    // Shows the picker modally; true when a supplier was chosen.
    static bool pick(QWidget *parent = nullptr);
};

class frmxz_kh : public PartnerPicker {
    Q_OBJECT
public:
    explicit frmxz_kh(QWidget *parent = nullptr);
    // Shows the picker modally; true when a customer was chosen.
    static bool pick(QWidget *parent = nullptr);
};

} // namespace pickers
