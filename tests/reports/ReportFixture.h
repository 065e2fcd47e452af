#pragma once
// A small trading history written straight into the document tables: two
// warehouses, two suppliers, two customers, two employees, two goods and
// two accounts, and helpers that add documents with their lines.

#include "support/TestEnv.h"

#include "reports/ReportDef.h"
#include "reports/ReportEngine.h"

#include <QVariantList>
#include <initializer_list>

// Texts written as UTF-8 literals, for comparing a report's column.
inline QStringList L(std::initializer_list<const char *> texts)
{
    QStringList l;
    for (const char *t : texts)
        l << QString::fromUtf8(t);
    return l;
}

struct Line {
    qint64 spid;
    double sl, dj;
};

class ReportFixture : public testenv::DataFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A purchase (cgb) or sales (xsb) document; totals from its lines
    // unless given (openings have none). Returns its id.
    qint64 doc(const char *table, int djlx, const QString &djh, const QString &ywrq, qint64 dwid,
               std::initializer_list<Line> lines, qint64 jbrid = 1, qint64 ckid = 1, double qkje = 0,
               double yhhje = -1);
    // A borrowing document (jrjcb, warehouse 1) of partner dwid, and a
    // transfer (ckdbb) between two warehouses (the lines' prices unused),
    // with their lines. Return their ids.
    qint64 borrowing(int djlx, const QString &djh, const QString &ywrq, qint64 dwid, std::initializer_list<Line> lines);
    qint64 transfer(const QString &djh, const QString &ywrq, qint64 from, qint64 to, std::initializer_list<Line> lines);
    // A payment (fkb) or receipt (skb) voucher with one line per document.
    qint64 voucher(const char *table, const QString &djh, const QString &ywrq, qint64 dwid, qint64 yhzhid,
                   std::initializer_list<std::pair<qint64, double>> lines, qint64 jbrid = 1);

    // A purchase recycling of supplier 1 (HS-001, id 7) and a sales one of
    // customer 3 (HS-002, id 8) of article 1, a sales rebate (FL-001, id 5)
    // and a loss (BS-001, id 4), all in March 2009.
    void recyclingRebateAndLoss();

    reports::ReportTable run(const char *form, reports::FilterValues f = {});
    reports::FilterValues range(const QString &from, const QString &to) const;
    // The texts of one key down the rows, e.g. {"10.00", "-5.00", ""}.
    QStringList column(const reports::ReportTable &t, const QString &key) const;
};

// The report windows registered as the program registers them, with the
// dialog hooks installed.
class ReportWindowFixture : public ReportFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
};
