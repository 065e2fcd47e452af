#pragma once
// The opening-balance editors: goods stock (frmjbxx_qcxx_qckc_edit),
// returnable-article stock (frmjbxx_qcxx_qckcwp_edit) and the opening
// payable and receivable (frmjbxx_qcxx_qcyfk_edit, frmjbxx_qcxx_qcysk_edit).
// Each checks its boxes, posts through OpeningStore and writes the saved row
// into the list that opened it.

#include "openings/OpeningStore.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QGridLayout;

namespace ui {
class DropDownGrid;
class FlexGrid;
}

namespace openings {

class OpeningList;
class frmjbxx_qcxx_qckcwp;
class DebtList;

// Quantity, price and amount boxes with OK and exit: what both stock editors share.
class StockEditor : public QDialog {
    Q_OBJECT
public:
    QString Editbz;  // "Add" or "Edit"
    qint64 qckcid = 0; // the stored row in "Edit"; the saved row afterwards
    QPointer<OpeningList> list;

    QLineEdit *txtsl, *txtdj, *txthj;
    QPushButton *cmdqd, *cmdtc;

    void RecalcAmount();
    void cmdqd_Click();
    void cmdtc_Click() { close(); }
    bool isEditing() const { return Editbz == QLatin1String("Edit"); }

protected:
    explicit StockEditor(QWidget *parent);
    QGridLayout *rows() const { return rows_; }
    void showEvent(QShowEvent *event) override;
    virtual void Form_Load() = 0;
    // What is still being typed into the item box is taken as leaving the
    // box takes it, before the checks: the save's access key clicks the
    // button without taking the focus from the box.
    virtual void settleTypedItem() {}
    // The window's own checks (its item chosen); empty: passed.
    virtual QString itemRefusal() const = 0;
    virtual Outcome post(db::Connection &conn, double quantity, double price) = 0;
    virtual void writeBack(qint64 id) = 0;
    // Empties the item boxes for the next entry after "continue adding".
    virtual void clearItem() = 0;
    void resetNumbers();
    void setNumbers(double quantity, double price);
    // Up from the quantity or the price leads to the item box; Right from
    // the end of the quantity to the price, Left from the price's start back.
    void arrowsUpTo(QLineEdit *item);

private:
    QGridLayout *rows_;
    bool loaded_ = false;
};

class frmjbxx_qcxx_qckc_edit : public StockEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qckc_edit(QWidget *parent = nullptr);

    QLineEdit *txtspmc;
    QPushButton *cmdspmc;
    QComboBox *cbockmc;
    QLineEdit *txtdw, *txtggxh;
    ui::DropDownGrid *VSFlexGrid1; // the goods drop-down list
    qint64 goodsId = 0;            // the goods box's Tag

    void zcx_Vs1wgfz(const QString &sql, const QVariantList &params = {});
    void chooseListedGoods();
    void cmdspmc_Click();

protected:
    void Form_Load() override;
    QString itemRefusal() const override;
    Outcome post(db::Connection &conn, double quantity, double price) override;
    void writeBack(qint64 id) override;
    void clearItem() override;

private:
    void search(const QString &text);
    void fillWarehouses();
    bool settingName_ = false;
};

class frmjbxx_qcxx_qckcwp_edit : public StockEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qckcwp_edit(QWidget *parent = nullptr);

    QLineEdit *txtwpmc;
    QPushButton *cmdwpmc;
    qint64 articleId = 0; // the article box's Tag
    QString CurrentArticleCode;

    void FindArticleByCode();
    void cmdwpmc_Click();

protected:
    void Form_Load() override;
    QString itemRefusal() const override;
    Outcome post(db::Connection &conn, double quantity, double price) override;
    void writeBack(qint64 id) override;
    void clearItem() override;
    void settleTypedItem() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The article box holds a code to look up (shown for typing, or typed).
    bool codeShown_ = false;
};

// The opening payable (supplier) or receivable (customer) of one partner.
class DebtEditor : public QDialog {
    Q_OBJECT
public:
    QString Editbz;
    qint64 qckbid = 0;
    QPointer<DebtList> list;
    qint64 partnerId = 0; // the name box's Tag

    QLineEdit *txtmc; // txtgysmc / txtkhmc
    QPushButton *cmdpick; // cmdgys / cmdkh
    QLineEdit *txtje, *txtbz;
    QPushButton *cmdqd, *cmdtc;

    void cmdpick_Click();
    void cmdqd_Click();
    void cmdtc_Click() { close(); }

protected:
    DebtEditor(DebtKind kind, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    DebtKind kind_;
    bool loaded_ = false;
};

class frmjbxx_qcxx_qcyfk_edit : public DebtEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcyfk_edit(QWidget *parent = nullptr);
    QLineEdit *&txtgysmc = txtmc;
    QPushButton *&cmdgys = cmdpick;
};

class frmjbxx_qcxx_qcysk_edit : public DebtEditor {
    Q_OBJECT
public:
    explicit frmjbxx_qcxx_qcysk_edit(QWidget *parent = nullptr);
    QLineEdit *&txtkhmc = txtmc;
    QPushButton *&cmdkh = cmdpick;
};

} // namespace openings
