#pragma once
// The entry window of payment and receipt vouchers, written once with a
// side: the partner with type-ahead and picker, date, number, account and
// remark; the partner's documents with their signed amounts (returns and
// recycling documents in red); automatic allocation of the amount and the
// dialog that sets one row's write-off; viewing a settled document in its
// own window; save through the posting module; print.

#include "documents/core/Voucher.h"

#include "platform/ui/KeptOnEscape.h"
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class DropDownGrid;
class FlexGrid;
} // namespace ui

namespace frames
{
class TypeAhead;
}

namespace money
{

struct VoucherWindow {
    posting::VoucherSide side;
    QString formName;     // "frmjxcgl_fkd"
    QString title;        // "付款单"
    QString heading;      // the title line: "付 款 单"
    QString partnerLabel; // "供 应 商："
    QString dateLabel;    // "付款日期："
    QString accountLabel; // "付款账户："
    QString amountLabel;  // "本次付款金额："
    QString detailCaption; // the frame of the documents: "付款明细"
    QString dialogName;   // "frmjxcgl_fkd_edit"
    QString listName;     // refreshed after a save
    // The entry windows that show a settled document: by djlx of the goods
    // documents, and the recycling document's window.
    QStringList documentWindows;
    QString recyclingWindow;
};

// 本次付款 / 本次收款: the write-off of the grid's current row.
class VoucherAmountDialog : public QDialog
{
    Q_OBJECT
public:
    VoucherAmountDialog(const VoucherWindow &window, ui::FlexGrid *grid, QWidget *parent = nullptr);
    QLineEdit *txtdjh, *txtje;
    QPushButton *cmdqd, *cmdtc;
    void cmdqd_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::FlexGrid *grid_;
    bool enterTabsOn_;
};

class VoucherFrame : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    explicit VoucherFrame(VoucherWindow window, QWidget *parent = nullptr);
    ~VoucherFrame() override;

    // "Add" or "Edit", and the stored voucher's id, set before showing.
    QString Editbz;
    qint64 voucherId = 0;

    QLabel *Label7, *lbltx;
    QLineEdit *txtdwmc;
    QPushButton *cmddwmc;
    QDateEdit *dtpdqrq;
    QLineEdit *txtdjh;
    QString txtdjhTag;
    QComboBox *cboyhzh, *cbojbr;
    QLineEdit *txtbz, *txtbcfkje, *txtzdr;
    ui::FlexGrid *VSFlexGrid1;
    QCheckBox *chkqk;
    QPushButton *cmdfp, *cmdckdj, *cmdxgje, *cmddy, *cmdbc, *cmdtc;
    ui::DropDownGrid *VSFlexGrid2;

    QString txtdwmcTag() const;

    void Form_Load();
    void cmddwmc_Click();
    void chkqk_Click();
    void cmdfp_Click();
    void cmdxgje_Click();
    void cmdckdj_Click();
    void cmdbc_Click();
    void cmddy_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void openStored();
    // An id is held and the box shows that partner's name.
    bool choiceStands() const;
    void partnerChosen();
    void partnerRetyped();
    // The open documents of the partner held (none when no id is held).
    std::vector<posting::OpenDocument> documentsOfPartner();
    void showRows(const std::vector<posting::OpenDocument> &rows);
    bool checkEntries(posting::VoucherDraft &draft);
    void refreshList();

    VoucherWindow window_;
    const posting::VoucherKind &kind_;
    frames::TypeAhead *partner_ = nullptr;
    bool loaded_ = false;
};

} // namespace money
