/*
 * Gives the posting tests a seeded data file, a session and a ledger baseline, plus short helpers
 * for building drafts and reading balances. SetUp has to log in and seed before it takes the
 * session and the baseline, and expectLedger later compares the file with that baseline. A test
 * that writes opening balances by SQL must take `base` again before it posts.
 */
#pragma once
// A data file with a few warehouses, employees, accounts, partners and goods
// and a logged-in session, for tests of the posting module.

#include "World.h"
#include "documents/core/Posting.h"
#include "support/LedgerChecker.h"
#include "support/TestEnv.h"

#include "shared/Glmk.h"

#include <initializer_list>

class PostingFixture : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        conn = glmk::OpenData();
        world = testworld::seed(*conn, testworld::Sizes{});
        session = posting::Session::fromLogin();
        base = ledger::baseline(*conn);
    }
    void TearDown() override
    {
        // Lets go of the fixture's connection before the base class tears down its part.
        conn.reset();
        DataFixture::TearDown();
    }

    // Gives goods `spid` opening stock q at price p in warehouse ckid, as an
    // opening would have posted it.
    void openStock(qint64 spid, qint64 ckid, double q, double p)
    {
        conn->exec(QStringLiteral("INSERT INTO qckcb (ckid, spid, qcsl, qcdj) VALUES (?,?,?,?)"), {ckid, spid, q, p});
        conn->exec(QStringLiteral("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?,?,?)"), {ckid, spid, q});
        // The price is set, not averaged, so a second call for the same goods adds to the stock
        // but overwrites the price.
        conn->exec(QStringLiteral("UPDATE spxxb SET dqsl = dqsl + ?, pjjj = ? WHERE id=?"), {q, p, spid});
    }

    // Builds a draft that balances by default: yhhje is the sum of the lines, so {10 at 3, 5 at 4}
    // gives 50. Tests that want a discount change yhhje afterwards.
    posting::Draft draft(const posting::DocumentKind &kind, std::initializer_list<posting::DraftLine> lines,
                         double sfje = 0, double flfk = 0)
    {
        posting::Draft d;
        // Both numbers carry the same proposal, which save replaces with a number it draws.
        d.djh = QStringLiteral("PROPOSED");
        d.autodjh = QStringLiteral("PROPOSED");
        d.ywrq = QDate(2009, 3, 4);
        // Retail is tested first because it uses the walk-in customer whatever its partner type;
        // type 1 means a supplier.
        d.dwid = kind.id == posting::KindId::RetailIssue ? world.walkIn
                 : kind.partnerType == 1                 ? world.suppliers[0]
                                                         : world.customers[0];
        d.ckid = world.warehouses[0];
        d.jbrid = world.employees[0];
        d.yhzhid = world.accounts[0];
        d.zdr = QStringLiteral("管理员");
        d.lines = lines;
        double total = 0;
        for (const auto &l : d.lines)
            total += l.sl * l.dj;
        d.yhhje = total;
        d.sfje = sfje;
        d.flfk = flfk;
        return d;
    }

    double num(const QString &sql, const QVariantList &params = {})
    {
        // A NULL reads as 0 here, so an expected 0 does not prove that a row exists.
        return conn->scalar(sql, params).toDouble();
    }
    QString text(const QString &sql, const QVariantList &params = {})
    {
        return conn->scalar(sql, params).toString();
    }
    double dqsl(qint64 spid) { return num(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {spid}); }
    double pjjj(qint64 spid) { return num(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {spid}); }
    double kcsl(qint64 ckid, qint64 spid)
    {
        return num(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {ckid, spid});
    }
    // Positive when the balance is open: a receipt of 48 with 30 paid and 5 of rebate gives 13.
    double qkje(qint64 dwid) { return num(QStringLiteral("SELECT qkje FROM wldwb WHERE id=?"), {dwid}); }
    double flje(qint64 dwid) { return num(QStringLiteral("SELECT flje FROM wldwb WHERE id=?"), {dwid}); }
    double yhye(qint64 id) { return num(QStringLiteral("SELECT yhye FROM yhzhb WHERE id=?"), {id}); }

    void expectLedger()
    {
        const auto v = ledger::check(*conn, &base);
        EXPECT_TRUE(v.empty()) << ledger::describe(v).toStdString();
    }

    const posting::DocumentKind &receipt = posting::kind(posting::KindId::PurchaseReceipt);
    db::ConnectionPtr conn;
    testworld::World world;
    posting::Session session;
    ledger::Baseline base;
};
