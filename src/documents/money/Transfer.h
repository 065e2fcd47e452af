#pragma once
// Account transfers: the entry window 存取款单 and the list 存取款管理.

#include "documents/frames/DocumentListFrame.h"
#include "documents/money/MoneyWindows.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace money
{

class frmqtgl_cqkd : public MoneyEntry
{
    Q_OBJECT
public:
    explicit frmqtgl_cqkd(QWidget *parent = nullptr);

    // Set by the list before the window shows: "Add", or "Edit" with the id.
    qint64 cqkbid = 0;

    QDateEdit *dtpdqrq;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the generated number
    QComboBox *cbozczh, *cbozrzh, *cbojbr;
    QLineEdit *txtje, *txtzdr, *txtbz;

    // The id behind a drop-down's chosen item as text; "" when none is
    // chosen ("0" for 无账户).
    static QString comboTag(const QComboBox *box);

    void Form_Load();
    void cmdbc_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillAccounts();
    void accountChosen(QComboBox *box);
    void openStored();
    bool loaded_ = false;
};

class frmqtgl_cqkgl : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    explicit frmqtgl_cqkgl(QWidget *parent = nullptr);
    // Refill with the current filter (after a save or a delete).
    void cqkgl_wgfz() { refill(); }
    // Fill from a statement of the list's columns (the search dialog).
    void cqkbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }
};

} // namespace money
