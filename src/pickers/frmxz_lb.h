#pragma once
// The category picker frmxz_lb: one category tree (goods "sp", suppliers
// "gys" or customers "kh", by the public member bz) from which the user
// chooses a leaf category. The caller sets bz and the window title, empties
// loginState().PickedCategoryKey, shows the window modally and afterwards
// reads PickedCategoryKey ("" = nothing chosen) and PickedCategoryText.
// pick() does all of that.

#include "pickers/PickerDialog.h"

class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace pickers {

class frmxz_lb : public PickerDialog {
    Q_OBJECT
public:
    explicit frmxz_lb(QWidget *parent = nullptr);
    // Sets bz and the mode's title ("商品类别选择", "供应商类别选择",
    // "客户类别选择"), shows the window modally; true when a category was chosen.
    static bool pick(QWidget *parent, const QString &bz);

    QString bz;

    QGroupBox *Frame1;
    QTreeWidget *TreeView1;
    QPushButton *cmdxz;
    QPushButton *cmdtc;

    void Form_Load() override;
    void splb_Treefz();
    void gyslb_Treefz();
    void khlb_Treefz();
    void cmdxz_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace pickers
