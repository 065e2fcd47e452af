#pragma once
// The selection of the overdue-receivables reminder: per customer with a
// balance, the open sales and recycling documents at least N days older than
// the business date. No widgets.

#include <QDate>
#include <QString>
#include <vector>

namespace shell
{

struct OverdueRow {
    qint64 customerId = 0;
    QString customerCode;
    QString customerName;
    double customerAmount = 0; // sum of `amount` over the customer's rows
    qint64 documentId = 0;     // xsb.id or hsb.id
    QString kind;              // "销售出库", "销售退货", "期初应收款", "采购回收", "销售回收"
    QString number;
    QString date;
    QString employee;  // empty when the employee row is missing
    double amount = 0; // what the customer owes by this document
};

// The one statement of the list: parameters the business date (ISO text)
// and the days. Its rows come in no set order; queryOverdue orders them.
extern const char *const kOverdueStatement;

// Customers in table order; under each its sales documents, then its
// recycling documents, each in table order. Throws db::Error.
std::vector<OverdueRow> queryOverdue(double days, const QDate &businessDate);

// The document window that shows a row's document, by the row's kind, or
// empty when none does.
QString documentWindowOf(const QString &kind);

} // namespace shell
