#pragma once
// The bank and cash account list "银行账户管理" and the account editor. The
// account named "现金" is the cash account of every cash settlement: it is
// never deleted, its code, name and number never change, its balance is an
// opening amount that only the editor sets and only before go-live, and no
// second account takes its name.

#include "shared/listframe/EditorFrame.h"
#include "shared/listframe/ListFrame.h"

class QLineEdit;

namespace masterdata
{
// The balance box's reading: optional minus sign, digits, group separators
// and one decimal point, nothing else (no blanks). False for anything else,
// the empty text included.
bool readAmountText(const QString &text, double *value);
// After go-live the cash account's balance moves only by postings.
bool cashBalanceLocked();
} // namespace masterdata

class frmjbxx_qtgl_yhzhgl_edit : public listframe::EditorFrame
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_yhzhgl_edit(QWidget *parent = nullptr);
    qint64 &yhid = recordId;
    QLineEdit *txtyhbh, *txtyhmc, *txtyhzh, *txtyhye, *txtbz;

    // The loaded record is the cash account.
    bool isCashAccount() const { return cash_; }

protected:
    QString displayText(const QString &column, const db::Recordset &rs) const override;
    void prepareNew() override;
    void showRecord(const db::Recordset &rs) override;
    Refusal ownRefusal(db::Connection &conn) override;
    QVariantMap valuesToWrite() const override;
    void afterAdded(qint64 id) override;
    void afterEdited() override;

private:
    void openBalance(bool open);
    // A number left in the balance box, in the amount format.
    void formatBalance();
    // The box holds an opening amount the save writes (a new account's, or
    // the cash account's before go-live) and the user typed it.
    bool balanceTyped() const;
    Refusal cashNameRefusal(db::Connection &conn);
    bool cash_ = false;
};

class frmjbxx_qtgl_yhzhgl : public listframe::ListFrame
{
    Q_OBJECT
public:
    explicit frmjbxx_qtgl_yhzhgl(QWidget *parent = nullptr);
    void zcx_yhzhwgfz(const QString &zcx_sql, const QVariantList &params = {}) { fill(zcx_sql, params); }

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    bool allowModify(int row) override;
    bool allowDelete(qint64 id) override;
    listframe::DeleteRules deleteRules() const override;
};
