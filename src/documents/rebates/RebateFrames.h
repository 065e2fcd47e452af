#pragma once
// The rebate entry window and its line editor, written once for purchase
// rebates (a supplier's rebate on what was bought) and sales rebates (the
// rebate granted to a customer). A kind gives its captions and its rebate
// descriptor; the frame does the rest: partner type-ahead and picker, date,
// number, employee, the lines grid with each line's goods and period, the
// rebate due and the rebate granted, fees, save and print.

#include "documents/core/Rebate.h"
#include "documents/frames/EntryDialog.h"
#include "documents/frames/LineCommands.h"
#include "documents/frames/LineEditorFrame.h"

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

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
class PartnerField;
}

class QHBoxLayout;

namespace rebates
{

struct RebateWindow {
    posting::RebateSide side;
    QString formName;     // "frmjxcgl_cgfld"
    QString editorName;   // "frmjxcgl_cgfld_edit"
    QString listName;     // refreshed after a save
    QString partnerLabel; // "供应商："
};

class RebateLineEditor;

class RebateEntryFrame : public frames::EntryDialog
{
    Q_OBJECT
public:
    RebateEntryFrame(RebateWindow window, QWidget *parent = nullptr);

    QString Editbz;   // "Add" or "Edit"
    qint64 flbid = 0; // the stored document in "Edit"

    QLabel *Label7, *lbltx;
    QLineEdit *txtdwmc;
    QPushButton *cmddwmc;
    QDateEdit *dtpdqrq;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the generated number
    QLineEdit *txtbz;
    ui::FlexGrid *VSFlexGrid1;
    QLineEdit *txthjje, *txtflje, *txtzdr, *txtfjfy;
    QComboBox *cbojbr;
    QPushButton *cmdfjfy, *cmdxz, *cmdxg, *cmdsc, *cmddy, *cmdbc, *cmdtc;
    ui::DropDownGrid *VSFlexGrid2;

    const posting::RebateKind &rebateKind() const { return kind_; }
    QString txtdwmcTag() const;

    void Form_Load() override;
    void zcx_vs2wgfz(const QString &sql, const QVariantList &params = {});
    void cmddwmc_Click();
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdfjfy_Click();
    void cmdbc_Click();
    void cmddy_Click();
    // The rebate due from the lines; the rebate granted becomes the same
    // amount until the user types another.
    void recomputeTotal();
    // Each line's quantity and amount worked out again from the documents
    // as they are now, and the totals with them.
    void refillQuantities();

protected:
    bool unsaved() const override;

private:
    void openStored();
    bool checkEntries();
    // The grid's lines as the save takes them, with what each shows.
    std::vector<posting::RebateDraftLine> gridLines() const;
    frames::LineEditorMaker lineEditor();
    // "请选择供应商！" (or 客户) while no partner is chosen.
    bool partnerChosen();

    RebateWindow window_;
    const posting::RebateKind &kind_;
    frames::PartnerField *partner_ = nullptr;
    bool grantTyped_ = false;
    // The stored document shown and the lines each of its lines covered:
    // while the grid holds its lines as they were, the totals show its due.
    std::optional<posting::RebateSnapshot> stored_;
    std::vector<posting::Coverage> storedCovers_;
};

// The goods-line editor with the line's rebate period; the quantity is the
// partner's rebatable quantity of the goods in the period, never typed.
class RebateLineEditor : public frames::LineEditorFrame
{
    Q_OBJECT
public:
    RebateLineEditor(RebateEntryFrame *entry, const QString &name);

    QLineEdit *const txtfldj; // the rebate per unit (the frame's price box)
    QLineEdit *const txtflje; // the rebate amount (the frame's amount box)
    QDateEdit *const dtpqsrq, *const dtpjzrq;

    // The quantity of the chosen goods the partner can still be rebated for
    // in the period: the lines no rebate covers, a stored document's own
    // lines not among them.
    void CalcRebateQuantity();
    void RecalcAmount() override;

protected:
    void prepareBoxes() override;
    void lineLoaded(int row) override;
    void lineWritten(int row) override;
    void goodsTaken() override;
    void boxesCleared() override;

private:
    void arrangeSalesRows(QHBoxLayout *period);

    RebateEntryFrame *entry_;
    posting::Coverage covered_; // what the quantity box was worked out from
};

} // namespace rebates
