#pragma once
// IOUs (欠条) and deposits (定金): records between the business and a
// partner that move no balance. Each has an entry window with a void command
// (归还作废 / 作废) and a list that can hide the void ones; the deposit list
// shows the total of its rows and opens the deposit statistics per partner.

#include "documents/core/MoneyPosting.h"
#include "documents/frames/DocumentListFrame.h"
#include "documents/money/MoneyWindows.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui
{
class DropDownGrid;
}

namespace frames
{
class TypeAhead;
}

namespace money
{

// What the IOU and deposit entry windows share: number, date, amount,
// employee, maker, remark, 保存 / void / 退出, and the close question. A
// window adds its party fields, its checks and its draft.
class MemoEntry : public MoneyEntry
{
    Q_OBJECT
public:
    struct Texts {
        posting::Memo kind;
        QString formName, caption, heading;
        QString prefix;   // of the generated number: "QT-", "DJ-"
        QString listName; // the list refilled after a save or a void
        QString voidCaption;
        QString numberEmpty, amountWrong, employeeEmpty; // the checks' notices
        QString amountLabel;
    };
    MemoEntry(Texts texts, QWidget *parent);


    QDateEdit *dtpdqrq;
    QLineEdit *txtdjh;
    QString txtdjhTag; // the generated number
    QLineEdit *txtje;
    QComboBox *cbojbr;
    QLineEdit *txtzdr, *txtbz;
    QPushButton *cmdzf;

    void Form_Load();
    void cmdbc_Click();
    void cmdzf_Click();

protected:
    // The stored record's id (qtbid, djbid).
    virtual qint64 &recordId() = 0;
    // Defaults of the window's own fields; then, in "Edit", the stored record
    // (false when it cannot be read: the window cannot save).
    virtual void loadOwn() = 0;
    virtual bool openStored() = 0;
    // The window's own checks, in their place after the amount (IOU: after
    // the employee); false stops the save (the notice is shown).
    virtual bool checkOwn() = 0;
    virtual posting::Result store(db::Connection &conn, qint64 existingId, const posting::Session &session) = 0;
    // The employee check stands before the window's own checks (IOU) or
    // after them (deposit).
    bool employeeFirst_ = true;

    // Shared by the two windows' loads.
    bool openRecord(const QString &sql);
    void fillCommon(const db::Recordset &rs);
    double amount() const;
    qint64 employeeId() const;

    QGridLayout *form_;
    const Texts texts_;

    void showEvent(QShowEvent *event) override;

private:
    bool loaded_ = false;
};

class frmqtgl_qtd : public MemoEntry
{
    Q_OBJECT
public:
    explicit frmqtgl_qtd(QWidget *parent = nullptr);

    qint64 qtbid = 0;
    QComboBox *cboqkdw, *cboskdw;
    QString cboqkdwTag, cboskdwTag; // "0" the business itself, a partner's id, "" none chosen

protected:
    qint64 &recordId() override { return qtbid; }
    void loadOwn() override;
    bool openStored() override;
    bool checkOwn() override;
    posting::Result store(db::Connection &conn, qint64 existingId, const posting::Session &session) override;

private:
    void partyChosen(QComboBox *box, QString *tag);
};

class frmqtgl_djd : public MemoEntry
{
    Q_OBJECT
public:
    explicit frmqtgl_djd(QWidget *parent = nullptr);

    qint64 djbid = 0;
    QLineEdit *txtdwmc;
    QPushButton *cmddwmc;
    QComboBox *cboyhzh;
    ui::DropDownGrid *VSFlexGrid2;
    QString txtdwmcTag() const;

    void cmddwmc_Click();

protected:
    qint64 &recordId() override { return djbid; }
    void showEvent(QShowEvent *event) override;
    void loadOwn() override;
    bool openStored() override;
    bool checkOwn() override;
    posting::Result store(db::Connection &conn, qint64 existingId, const posting::Session &session) override;

private:
    void makeRoomForPartnerList();
    frames::TypeAhead *partner_;
    bool roomForList_ = false;
};

// The IOU and deposit lists: the document list with the "不显示作废单据" box.
class MemoList : public frames::DocumentListFrame
{
    Q_OBJECT
public:
    MemoList(frames::DocumentListKind kind, QWidget *parent);
    QCheckBox *chkzf;
    // Refill with the current filter (after a save, a void or a delete).
    void qtgl_wgfz() { refill(); }

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
};

class frmqtgl_qtgl : public MemoList
{
    Q_OBJECT
public:
    explicit frmqtgl_qtgl(QWidget *parent = nullptr);
    void qtbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
};

class frmqtgl_djgl : public MemoList
{
    Q_OBJECT
public:
    explicit frmqtgl_djgl(QWidget *parent = nullptr);
    void djbsql_wgfz(const QString &sql, const QVariantList &params = {}) { sqlFill(sql, params); }

    QLabel *lbldjhj;
    QPushButton *cmdbbtj;
    void cmdbbtj_Click();

protected:
    void afterFill() override;
};

} // namespace money
