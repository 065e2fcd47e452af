#pragma once
// The list window of a document kind (采购入库管理 and its twins): the
// master-data list frame with a period filter (one month of the business
// year, "全部", or a date range), add and modify through the kind's entry
// window, delete with reversal through the posting module, and an entry
// point for the document search dialogs.

#include "documents/core/Posting.h"
#include "shared/listframe/ListFrame.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QDateEdit;
class QRadioButton;

namespace frames
{

// How a list column is filled from the list statement's row.
struct ListColumn {
    // Date: the stored ISO date without its time; ShortDate: the date in
    // the system's short date form. Both keep the day (sorted and exported
    // by it).
    enum Format { Text, Amount, Date, ShortDate, Coded };
    QString key;
    QStringList fields; // an amount column may add several fields
    Format format = Text;
    // Coded: the text of each stored code (a document's type, 报损/报溢);
    // any other value, Null included, shows `otherwise`.
    std::vector<std::pair<int, QString>> codes = {};
    QString otherwise = {};
};

struct DocumentListKind {
    posting::KindId posting;
    listframe::ListFrameConfig list;
    QString entryName;      // the entry window opened by add and modify
    QString select;         // the list statement up to its kind condition
    QString dateColumn;     // the column the period restricts, e.g. "cgb.ywrq"
    QString order;          // "ORDER BY ..."
    QString deleteQuestion; // asked before a delete ("系统提示", Yes/No)
    std::vector<ListColumn> columns;
    // Kinds the posting module keeps apart (vouchers): how a row is deleted
    // and how the entry window is told what to open. Unset: the goods
    // documents' remove() and EntryFrame.
    std::function<posting::Result(db::Connection &, qint64, const posting::Session &)> remove = {};
    std::function<void(QWidget *entry, bool add, qint64 id)> prepareEntry = {};
    // A delete that finds its record gone refills the list, as a finished
    // delete does; otherwise the stale row stays until the next fill.
    bool refillWhenGone = false;
    // The list is filled again once the entry window of 新增 or 修改 has
    // closed, whether or not it saved (a search result then gives way).
    bool refillAfterEntry = false;
};

// The list of a goods document kind (receipts, returns, issues): its headers
// of the kind's type code with partner, employee, warehouse and account
// names, newest first, and the amount columns every such list knows. The
// window adds its captions, rights, banner and entry window.
struct GoodsListTexts {
    QString formName;      // "frmjxcgl_cgthgl"
    QString caption;       // "采购退货管理"; the path label follows it
    QString noun;          // "退货单": 新增/修改/删除 captions
    QString searchCaption; // "采购退货查询"
    QString entryName;     // "frmjxcgl_cgthd"
    QString deleteQuestion;
    int editRight = 0;     // the rights position that allows add, modify, delete
    QString bannerSlot, bannerName;
    QString LoginState::*bannerLink = nullptr;
    int gridCols = 19;
    // The sales issue list also shows the retail issues (they share the
    // type code); the retail list shows only those of its own kind.
    bool onlyRetail = false;
    ListColumn::Format dateFormat = ListColumn::Date;
};
DocumentListKind goodsDocumentList(posting::KindId kind, const GoodsListTexts &texts);

class DocumentListFrame : public listframe::ListFrame
{
    Q_OBJECT
public:
    explicit DocumentListFrame(DocumentListKind kind, QWidget *parent = nullptr);

    QRadioButton *optmonth, *optqz;
    QComboBox *cmbmonth;
    QString cmbmonthTag; // the month number, "0" for "全部"
    QDateEdit *dtpqsrq, *dtpjzrq;

    const DocumentListKind &listKind() const { return kind_; }

    // A condition of the window's own filter fills (refill), not of the
    // search's: the void filter of the IOU and deposit lists. Plain SQL of
    // our own, no typed text.
    QString standingCondition;

    // Refills with the window's own filter (after a save, a delete, refresh).
    void refill();
    // The list statement narrowed by an extra condition (values as
    // parameters, after those of the period), within the current period.
    // The search dialogs build their condition and fill through fillNarrowed.
    struct Statement {
        QString sql;
        QVariantList params;
    };
    Statement listStatement(const QString &extraCondition = {}, const QVariantList &extraParams = {}) const;
    void fillNarrowed(const QString &extraCondition, const QVariantList &extraParams);
    // Fills from a whole statement returning the list statement's columns.
    void sqlFill(const QString &sql, const QVariantList &params = {}) { fill(sql, params); }

    // The total of an amount column of the last fill as its cells show it
    // (each row rounded to the amount decimals, a blank cell left out),
    // from the stored values: no cell text is made for it. 0 for a key that
    // is not an amount column.
    double amountTotal(const QString &key) const;

    void cmbmonth_Click();
    void opt_Click();
    void cmdxz_Click() override;
    void cmdsc_Click() override;

protected:
    listframe::CellFormat cellFormat(const QString &key, const db::Recordset &rs) const override;
    void openEditor(listframe::EditorMode mode, qint64 id) override;
    listframe::DeleteRules deleteRules() const override { return {}; }
    void refresh() override { refill(); }
    void refillAfterLayout() override { refill(); }

private:
    void buildFilter();
    DocumentListKind kind_;
};

} // namespace frames
