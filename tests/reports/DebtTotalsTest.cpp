// The payables and receivables summaries over the whole history agree with
// the stored balances: for every partner, opening + arising − paid is what
// it owes (wldwb.qkje), rebate payments counted once whether a settlement
// voucher carries them or no voucher was written.

#include "PostingFixture.h"
#include "PropertyRun.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "shared/Format.h"

namespace
{

class DebtTotalsTest : public PostingFixture
{
protected:
    struct Side {
        const char *form;
        const char *qc, *bq, *paid;
    };

    // Every partner row whose figures miss its balance, as "code: expected ≠ balance".
    QStringList mismatches(const Side &side)
    {
        reports::FilterValues all;
        all.from = QDate(1, 1, 1);
        all.to = QDate(9999, 12, 30);
        const reports::ReportDef *def = reports::findReport(QString::fromLatin1(side.form));
        EXPECT_NE(def, nullptr);
        const reports::ReportResult r = reports::runReport(*def, all);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        const auto value = [&](int row, const char *key) {
            return r.table.cell(row, QString::fromLatin1(key)).remove(QLatin1Char(',')).toDouble();
        };
        QStringList out;
        for (int row = 0; row < int(r.table.rows.size()); ++row) {
            if (r.table.rows[size_t(row)].kind != reports::RowKind::Data)
                continue;
            const double figures = fmt::roundTo(value(row, side.qc) + value(row, side.bq) - value(row, side.paid), 2);
            const double balance = fmt::roundTo(value(row, "qkje"), 2);
            if (figures != balance)
                out << QStringLiteral("%1: %2 ≠ %3").arg(r.table.cell(row, QStringLiteral("dwbh"))).arg(figures).arg(balance);
        }
        return out;
    }

    const Side payables{"frmbbcx_yfkbb_yfkhzb", "qcyf", "bqyf", "bqfk"};
    const Side receivables{"frmbbcx_yskbb_yskhzb", "qcys", "bqys", "bqsk"};
};

TEST_F(DebtTotalsTest, RebatePaymentsCountOnceWithAndWithoutCash)
{
    const posting::DocumentKind &receipt = posting::kind(posting::KindId::PurchaseReceipt);
    const qint64 beer = world.goods[0];
    // 100 owed: 30 in cash and 20 from the rebate balance (the settlement
    // voucher carries 50); 60 owed: 10 from the rebate balance alone (no voucher).
    ASSERT_TRUE(posting::save(*conn, receipt, draft(receipt, {{beer, 10, 10, {}}}, 30, 20), 0, session).ok());
    ASSERT_TRUE(posting::save(*conn, receipt, draft(receipt, {{beer, 6, 10, {}}}, 0, 10), 0, session).ok());
    ASSERT_DOUBLE_EQ(qkje(world.suppliers[0]), 100);
    EXPECT_EQ(mismatches(payables), QStringList());
}

TEST_F(DebtTotalsTest, EveryPartnerAgreesAfterARandomHistory)
{
    property::Options o;
    o.seed = 4701;
    o.steps = 400;
    o.checkEveryStep = false;
    const property::Report r = property::run(*conn, o, session);
    ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    // Whichever way the history went, it ends with documents paid partly and
    // wholly from the rebate balance on both sides.
    for (const posting::KindId id : {posting::KindId::PurchaseReceipt, posting::KindId::SalesIssue}) {
        const posting::DocumentKind &k = posting::kind(id);
        ASSERT_TRUE(posting::save(*conn, k, draft(k, {{world.goods[0], 2, 10, {}}}, 5, 5), 0, session).ok());
        ASSERT_TRUE(posting::save(*conn, k, draft(k, {{world.goods[0], 1, 10, {}}}, 0, 10), 0, session).ok());
    }
    ASSERT_GT(num(QStringLiteral("SELECT COUNT(*) FROM cgb WHERE flfk <> 0")), 0);
    ASSERT_GT(num(QStringLiteral("SELECT COUNT(*) FROM xsb WHERE flfk <> 0")), 0);
    EXPECT_EQ(mismatches(payables), QStringList());
    EXPECT_EQ(mismatches(receivables), QStringList());
}

} // namespace
