#pragma once
// Other income and expense: the entry window 收支单 with its line editor,
// and the list 其他收支管理, which also shows the fee documents the goods
// documents write (opened read-only, never deleted there).

#include "documents/frames/DocumentListFrame.h"
#include "documents/money/MoneyWindows.h"
#include "documents/frames/FeeSheet.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class FlexGrid;
}

namespace money
{

// One line of the document: fee name, 收入/支出 and the amount without sign;
// it writes the signed line straight into the entry window's grid.
class frmqtgl_qtszd_edit : public frames::frmjxcgl_fjfy_edit
{
    Q_OBJECT
public:
    frmqtgl_qtszd_edit(ui::FlexGrid *documentGrid, QWidget *parent = nullptr);
};

class frmqtgl_qtszd : public MoneyEntry
{
    Q_OBJECT
public:
    explicit frmqtgl_qtszd(QWidget *parent = nullptr);

    // Set by the caller before the window shows: "Add", or "Edit" with the id.
    qint64 qtszbid = 0;

    QLabel *lbltx;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the generated number
    QDateEdit *dtpdqrq;
    QComboBox *cboyhzh;
    QLineEdit *txtdydjh;
    QString txtdydjhTag; // the owner document's generated number
    QLineEdit *txtbz;
    ui::FlexGrid *VSFlexGrid1;
    QLineEdit *txthjje;
    QComboBox *cbojbr;
    QLineEdit *txtzdr;
    QPushButton *cmdxz, *cmdxg, *cmdsc, *cmddy;

    void Form_Load();
    void cmdxz_Click();
    void cmdxg_Click();
    void cmdsc_Click();
    void cmddy_Click();
    void cmdbc_Click();
    // The total box from the grid's amounts.
    void recomputeTotal();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openStored();
    bool loaded_ = false;
};

class frmqtgl_qtszgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmqtgl_qtszgl(QWidget *parent = nullptr);
    // Refill with the current filter (after a save or a delete).
    void qtszbgl_wgfz() { refill(); }
    // Fill from a statement of the list's columns (the search dialog).
    void qtszbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace money
