#pragma once
// The selection of the overdue-receivables reminder: per customer with a
// balance, the open sales and recycling documents at least N days older than
// the business date. No widgets.

#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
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
// The same for the customers from ?3 up to (not with) ?4, and the customer
// the list is split at to be read in two parts at once: the first of the
// second half of the customers with a balance.
extern const char *const kOverduePartStatement;
extern const char *const kOverdueSplitStatement;

// The list as the statement gave it: its values kept as read, in the order
// read, with the order they are shown in beside them. A row's texts are made
// when they are asked for, so a long list costs its reading and one sort.
class OverdueList
{
public:
    OverdueList() = default;
    // `customerEnds`: where each customer's rows end, in the order shown;
    // what each owes by them is added up at `decimals`.
    OverdueList(db::Recordset values, std::vector<int> order, std::vector<int> customerEnds, int decimals);

    int size() const { return int(order_.size()); }
    // Of the row shown at `row` (0-based), as OverdueRow names them.
    qint64 customerId(int row) const;
    QString customerCode(int row) const;
    QString customerName(int row) const;
    double customerAmount(int row) const;
    qint64 documentId(int row) const;
    QString kind(int row) const;
    QString number(int row) const;
    QString date(int row) const;
    QString employee(int row) const;
    double amount(int row) const;
    OverdueRow row(int row) const;

private:
    const db::Recordset &at(int row) const;

    mutable db::Recordset values_; // its cursor moves as rows are read
    std::vector<int> order_;       // per shown row, its row in values_
    std::vector<int> customerEnds_; // by customer, in the order shown
    mutable std::vector<std::optional<double>> customerAmounts_; // the same, once added up
    int decimals_ = 0;
};

// Customers in table order; under each its sales documents, then its
// recycling documents, each in table order. Throws db::Error.
OverdueList readOverdue(double days, const QDate &businessDate);
// Starts reading the list on a thread of its own (glmk::ReadAhead), so that
// it is read while the main window is built under the reminder: the next
// readOverdue takes those rows when its values are these.
void readOverdueAhead(double days, const QDate &businessDate);
// The same for a login asked for on `businessDate`, started as the
// password is checked: on the file the login will open for the date, when
// its settings have the reminder on, with their days. A read begun ahead of
// the login (readOverdueAheadOfLogin) for the same date, file and settings,
// the file as it was when it began, goes on or stays read. The main
// window's readOverdueAhead keeps it when the login went as foreseen; a
// refused login forgets it.
void readOverdueForLogin(const QDate &businessDate);
// The same begun before the login is asked for, for the date the login
// window proposes (as the program starts, and as the window shows): the
// list is read while the password is typed. Where the settings have the
// reminder off, the connection the lists read ahead on is opened instead.
void readOverdueAheadOfLogin(const QDate &businessDate);
// Whether that read, or the connection being opened for it, is still under
// way.
bool preparingLoginReads();
// Whether a read ahead is still reading.
bool overdueBeingRead();
// Stops a read ahead that no list took.
void forgetOverdueAhead();
// The runs the lists read ahead were read in, since the program started:
// ranges of document ids where most documents are open, else the two
// halves of the customers.
int overdueRunsRead();
// The same list, every row made.
std::vector<OverdueRow> queryOverdue(double days, const QDate &businessDate);

// Every kind a row can show, as OverdueList::kind gives it.
QStringList overdueKinds();
// The document window that shows a row's document, by the row's kind, or
// empty when none does.
QString documentWindowOf(const QString &kind);

} // namespace shell
