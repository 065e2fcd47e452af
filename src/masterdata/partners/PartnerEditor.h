#pragma once
// The supplier editor "供应商_新增/修改" and the customer editor
// "客户_新增/修改": one partner record on two pages, its category chosen in
// the category picker and its code proposed from the category. Modes
// (`Editbz`, set before the dialog is shown): "Add" from the list, which
// shows the saved record at once; "NewAdd" from a picker, which touches no
// list; "Edit" for the partner `dwid`.

#include "masterdata/partners/PartnerKind.h"
#include "platform/ui/KeptOnEscape.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace partners
{

class PartnerList;

class PartnerEditor : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    PartnerEditor(const PartnerKind &kind, QWidget *parent);
    const PartnerKind &kind() const { return kind_; }

    QString Editbz;
    qint64 dwid = 0;
    // The list that opened the editor in "Add" or "Edit"; null otherwise.
    QPointer<PartnerList> list;

    QLineEdit *txtdwbh, *txtdwmc, *txtlb, *txtpysz, *txtdh, *txtcz, *txtdz, *txtjhdz, *txtlxr, *txtlxrsj, *txtbz;
    QLineEdit *txtyb, *txtsh, *txtwz, *txtyx, *txtkhyh, *txtyhzh, *Text1, *Text2;
    QLabel *lbldwbh, *lbldwmc, *lbllb, *lblpysz, *lbldwdh, *lblcz, *lbldz, *lbljhdz, *lbllxr, *lbllxrsj, *lblbz;
    QLabel *lblyzbm, *lblsh, *lbldwwz, *lblemail, *lblkhyh, *lblyhzh, *Label1, *Label2;
    QLabel *Label7, *Label8, *Label3, *Label4; // the "*" of the required fields
    QPushButton *cmdlb;
    QCheckBox *chkty;
    QTabWidget *SSTab1;
    QPushButton *cmdqd, *cmdtc;

    // The category of a new partner (name shown, key kept as the box's Tag).
    void setCategory(const QString &key, const QString &text);
    QString categoryKey() const;
    // The box of a wldwb text column.
    QLineEdit *box(const QString &column) const;

    void Form_Load();
    void NextPartnerCode();
    void cmdlb_Click();
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void applyLayoutCaptions();
    void loadRecord();
    void clearForNext();
    bool isAdding() const;
    bool checkEntries();
    void saveNew();
    void saveChanges();
    void focusBox(QLineEdit *box);
    void setArrowKeys();
    bool moveByEnter(QWidget *from);

    const PartnerKind &kind_;
    std::map<QString, QLineEdit *> boxes_; // by column
    std::map<QString, QLabel *> labelsByKey_;
    bool loaded_ = false;
};

} // namespace partners

class frmjbxx_gysgl_editgys : public partners::PartnerEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_gysgl_editgys(QWidget *parent = nullptr) : PartnerEditor(partners::supplierKind(), parent) {}
};

class frmjbxx_khgl_editkh : public partners::PartnerEditor
{
    Q_OBJECT
public:
    explicit frmjbxx_khgl_editkh(QWidget *parent = nullptr) : PartnerEditor(partners::customerKind(), parent) {}
};
