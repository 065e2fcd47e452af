/*
 * Fills the database with a few opening rows and gives derived tests their ids, an open connection
 * and a session. SetUp runs the base set-up, logs in, inserts each row and reads its id back by
 * its code, so tests don't rely on fixed id numbers; the connection and session come last. The
 * helpers query through testenv rather than through the fixture's connection, except the document
 * number check, which needs that connection open.
 */
#pragma once
// A small world for the opening balances: two warehouses, two goods in a
// category, two articles, a supplier and a customer, logged in before go-live.

#include "documents/core/Posting.h"
#include "openings/OpeningLists.h"
#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "support/TestEnv.h"

class OpeningsTest : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        using testenv::exec;
        exec("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key0009', '测试饮料', 'CSYL')");
        exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0101', '一号库')");
        ck1 = testenv::scalar("SELECT id FROM ckglb WHERE ckbh='CK0101'").toLongLong();
        exec("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0102', '二号库')");
        ck2 = testenv::scalar("SELECT id FROM ckglb WHERE ckbh='CK0102'").toLongLong();
        exec("INSERT INTO spxxb (lbkey, spmc, spbh, pysz, ggxh, spdw) VALUES ('key0009', '啤酒', 'SP01', 'PJ', '330ml', '瓶')");
        beer = testenv::scalar("SELECT id FROM spxxb WHERE spbh='SP01'").toLongLong();
        exec("INSERT INTO spxxb (lbkey, spmc, spbh, pysz, ggxh, spdw) VALUES ('key0009', '青岛啤酒', 'SP02', 'QDPJ', '500ml', '瓶')");
        tsingtao = testenv::scalar("SELECT id FROM spxxb WHERE spbh='SP02'").toLongLong();
        // beer alone gets a price row here, at 2.5; tsingtao has none, so a test has both a priced
        // and an unpriced goods at hand.
        exec("INSERT INTO spxxb_jg (spid, ysjj) VALUES (?, 2.5)", {beer});
        exec("INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP01', '啤酒瓶')");
        bottle = testenv::scalar("SELECT id FROM hswpb WHERE wpbh='WP01'").toLongLong();
        exec("INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP02', '周转箱')");
        crate = testenv::scalar("SELECT id FROM hswpb WHERE wpbh='WP02'").toLongLong();
        exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1, 'key0009', '啤酒厂', 'PJC')");
        exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, qkje) VALUES (1, 'key0009', 'GYS01', '青岛啤酒厂', 1500)");
        supplier = testenv::scalar("SELECT id FROM wldwb WHERE dwbh='GYS01'").toLongLong();
        exec("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc, qkje) VALUES (2, 'key0001', 'KH01', '好又多', 0)");
        customer = testenv::scalar("SELECT id FROM wldwb WHERE dwbh='KH01'").toLongLong();
        conn = glmk::OpenData();
        // Comes after loginAs() at the top of SetUp, because the session is taken from that login.
        session = openings::loginSession();
    }
    void TearDown() override
    {
        // Released before the base TearDown, so that the connection is not held open while the
        // test environment is taken down.
        conn.reset();
        testenv::closeTopLevelWindows();
        DataFixture::TearDown();
    }
    static double num(const QString &sql, const QVariantList &params = {})
    {
        return testenv::scalar(sql, params).toDouble();
    }
    double stock(qint64 ckid, qint64 spid) const
    {
        return num("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?", {ckid, spid});
    }
    // True once the posting module draws document numbers.
    bool numbersDrawn()
    {
        // Uses a fixed date, so the answer does not depend on the day of the run. It dereferences
        // conn and can be called only after SetUp.
        return !posting::drawNumber(*conn, "cgb", "QCYF-", QDate(2009, 3, 5)).isEmpty();
    }

    qint64 ck1 = 0, ck2 = 0, beer = 0, tsingtao = 0, bottle = 0, crate = 0, supplier = 0, customer = 0;
    db::ConnectionPtr conn;
    posting::Session session;
};
