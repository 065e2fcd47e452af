#pragma once
// The partner picker frmxz_wldw: a supplier tab and a customer tab, each a
// complete picker without an add button. The caller shows it modally and
// then reads loginState().PickedPartnerName ("" = nothing chosen) and
// PickedPartnerId.

#include "pickers/PickerDialog.h"
#include "pickers/SearchPickerFrame.h"

class QTabWidget;

namespace pickers {

class frmxz_wldw : public PickerDialog {
    Q_OBJECT
public:
    explicit frmxz_wldw(QWidget *parent = nullptr);
    // Shows the picker modally; true when a partner was chosen.
    static bool pick(QWidget *parent = nullptr);

    QTabWidget *SSTab1;
    SearchPickerFrame *gys; // tab 0, suppliers
    SearchPickerFrame *kh;  // tab 1, customers

    QComboBox *cmbcxtjgys, *cmbcxtjkh;
    QLineEdit *txtgjzgys, *txtgjzkh;
    QPushButton *cmdcxgys, *cmdcxkh;
    QPushButton *cmdxsgys, *cmdxskh;
    QPushButton *cmdxzgys, *cmdxzkh;
    QPushButton *cmdtc, *cmdtc2;
    QTreeWidget *TreeView1, *TreeView2;
    ui::FlexGrid *VSFlexGrid1, *VSFlexGrid2;

    void Form_Load() override;
    void zcx_wgfz_gys(const QString &sql, const QVariantList &params = {});
    void zcx_wgfz_kh(const QString &sql, const QVariantList &params = {});
    void wldwlb_Treefz_gys();
    void wldwlb_Treefz_kh();

protected:
    QWidget *activationFocus() const override;
};

} // namespace pickers
