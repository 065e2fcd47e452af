#pragma once
// The returnable-article picker frmxz_wp. The caller shows it modally and
// then reads loginState().PickedArticleName ("" = nothing chosen) and, when
// an article was chosen, PickedArticleId, PickedArticleCode and the recycling
// prices PickedArticleCustomerPrice and PickedArticleSupplierPrice (as shown,
// rounded to the amount decimals).

#include "pickers/SearchPickerFrame.h"

namespace pickers {

class frmxz_wp : public FramePicker {
    Q_OBJECT
public:
    explicit frmxz_wp(QWidget *parent = nullptr);
    // Shows the picker modally; true when an article was chosen.
    static bool pick(QWidget *parent = nullptr);

    QPushButton *cmdtj;

    void Form_Load() override;
    void zcx_wpwgfz(const QString &sql, const QVariantList &params = {});

protected:
    void handOver() override;
};

} // namespace pickers
