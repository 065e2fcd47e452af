#pragma once
// The additional-fees sheet of the document windows (附加费用管理) and its
// fee line editor. The sheet keeps the confirmed lines of the one document
// being entered in the scratch table Temp_fjfy, under that document's
// generated number, and hands their signed total (income positive, expense
// negative) back in loginState().ExtraFeeTotal; the document's save turns
// the lines into its fee document.

#include "documents/core/Posting.h"

#include "platform/ui/KeptOnEscape.h"
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class FlexGrid;
}

namespace frames
{

class frmjxcgl_fjfy_edit;

class frmjxcgl_fjfy : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    explicit frmjxcgl_fjfy(QWidget *parent = nullptr);

    QString dyautodjh; // set by the caller: the owning document's generated number
    qint16 OK = 0;     // 1 after a confirmed sheet

    QLineEdit *txtdjh;
    QString txtdjhTag; // the fee document's generated number
    ui::FlexGrid *VSFlexGrid1;
    QLineEdit *txthjje;
    QPushButton *cmdtj, *cmdxg, *cmdsc, *cmdqd, *cmdtc;

    void Form_Load();
    void fjfysql_wgfz(const QString &sql, const QVariantList &params = {});
    void cmdtj_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmdqd_Click();
    void cmdtc_Click();
    // Renumbers and recomputes the total (after the line editor closed).
    void recomputeTotal();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool loaded_ = false;
};

// The line commands of a grid of signed fee lines (this sheet and the
// income and expense document): add through the editor, modify the current
// line, delete it after a question; the caller recomputes its total.
using FeeEditorMaker = std::function<std::unique_ptr<frmjxcgl_fjfy_edit>(ui::FlexGrid *grid, QWidget *parent)>;
void addFeeLines(QWidget *parent, ui::FlexGrid *grid, const FeeEditorMaker &make, const QString &caption);
// False when the grid has no current line (nothing opened).
bool modifyFeeLine(QWidget *parent, ui::FlexGrid *grid, const FeeEditorMaker &make, const QString &caption);
// False when there was no current line or the user kept it.
bool deleteFeeLine(QWidget *parent, ui::FlexGrid *grid);
// The exact sum of the figures of the grid's "je" cells; nullopt without
// such a column.
std::optional<double> feeTotal(ui::FlexGrid *grid);

class frmjxcgl_fjfy_edit : public ui::KeptOnEscape
{
    Q_OBJECT
public:
    frmjxcgl_fjfy_edit(ui::FlexGrid *sheetGrid, QWidget *parent = nullptr);

    QString Editbz; // "Add" or "Edit"
    // Texts of the window that owns the lines: the add item of the fee
    // names and the question after each added line.
    QString addItemText = QStringLiteral("新增费用...");
    QString continueQuestion = QStringLiteral("费用添加成功,是否继续添加？");
    // Whether each added line renumbers the grid at once; off, its window
    // numbers the lines when the editor has closed.
    bool numbersEachLine = true;
    QComboBox *cmbfymc;
    QLineEdit *txtje;
    QComboBox *cmbszlx;
    QPushButton *cmdqd, *cmdtc;

    void Form_Load();
    void cmdqd_Click();
    void cmdtc_Click();

protected:
    void showEvent(QShowEvent *event) override;
    // The name box lights up and selects its text while it has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeLine(int row);
    ui::FlexGrid *grid_;
    bool loaded_ = false;
};

// The fee button of a document window: shows the sheet for the document's
// generated number; true (with ExtraFeeTotal set) when it was confirmed.
bool editFees(QWidget *parent, const QString &documentNumber);
// Copies the stored fee lines of a document into Temp_fjfy (opening a
// stored document). False when they could not be copied. A closed year
// copies nothing: its sheet shows the stored lines.
bool copyStoredFees(const QString &documentNumber);
// Empties Temp_fjfy and sets ExtraFeeTotal to 0 (a document window closes).
void forgetFees();
// The fee lines the sheet holds for a document, as a save hands them to the
// posting module with the fee document's numbers; false, after telling the
// user, when they cannot be read.
bool sheetFees(QWidget *parent, const QString &documentNumber, QString *feeDjh, QString *feeAutodjh,
               std::vector<posting::FeeLine> *fees);

} // namespace frames
