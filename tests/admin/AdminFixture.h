/*
 * Sets up the state the admin tests start from and gives them short SQL calls to seed and check
 * it. The fixture prepares the data folder, then logs in; a derived fixture may change the login
 * state after that. Queries go through glmk::OpenAccount() for the account file, through testenv
 * for the data file, or through a read-only connection for a file given by path.
 */
#pragma once
// A data folder with a logged-in administrator, plus small helpers to seed
// and read both database files.

#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "support/TestEnv.h"

namespace admintest
{

class AdminFixture : public testenv::DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Tests count on this day: the backup window's stamp is expected as 20090305100000, and
        // the carry-over's first step names 2009.
        loginAs(QStringLiteral("system"), QDate(2009, 3, 5));
    }
};

inline QVariant accountScalar(const QString &sql, const QVariantList &params = {})
{
    // Asked for at each call, not kept, so the helper still works after a test calls
    // glmk::ReleaseConnections().
    return glmk::OpenAccount()->scalar(sql, params);
}

inline int accountExec(const QString &sql, const QVariantList &params = {})
{
    return glmk::OpenAccount()->exec(sql, params);
}

inline QVariant fileScalar(const QString &path, const QString &sql, const QVariantList &params = {})
{
    return db::Connection::open(path, db::OpenMode::ReadOnly)->scalar(sql, params);
}

inline int count(const QString &table)
{
    // A table name cannot be bound as a parameter, so it is pasted into the SQL; pass fixed names.
    return testenv::scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

inline QString operatorPassword(const QString &user)
{
    // The stored form, to be checked with Tmp::VerifyPassword, not compared with the typed text.
    return accountScalar(QStringLiteral("SELECT password FROM czyb WHERE \"user\"=?"), {user}).toString();
}

// A small year of business: stock, returnable articles, partners with debts,
// a purchase receipt, a transfer and a deposit; the system is live.
inline void seedBusiness()
{
    // Ids are fixed because later rows refer to them: receipt and debt of 100 both belong to
    // partner 11. Partners cover debts above, at and below zero (-20), and a missing number. The
    // UPDATEs need rows that exist already.
    const char *const statements[] = {
        "INSERT INTO ckglb (id, ckbh, ckmc) VALUES (1, 'CK0001', '主仓库')",
        "INSERT INTO ygxxb (id, ygbh, ygmc) VALUES (1, 'YG00001', '小王')",
        "INSERT INTO yhzhb (id, yhbh, yhmc, yhye) VALUES (2, 'YH0002', '工行', 500)",
        "UPDATE yhzhb SET yhye=80 WHERE id=1",
        "INSERT INTO fz_dwb (dwmc) VALUES ('瓶')",
        "INSERT INTO fz_fyb (fymc) VALUES ('运费')",
        "INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES ('key0001', '酒', 'J')",
        "INSERT INTO spxxb (id, lbkey, spmc, spbh, dqsl, pjjj) VALUES (1, 'key0001', '啤酒', 'J0001', 10, 2.5), "
        "(2, 'key0001', '白酒', 'J0002', 0, 30)",
        "INSERT INTO spxxb_jg (spid, zjjj) VALUES (1, 2.4)",
        // goods 99 no longer exists: its stock stays without an opening row
        "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (1, 1, 10), (1, 2, 0), (1, 99, 4)",
        "INSERT INTO hswpb (id, wpbh, wpmc, kcsl, pjdj) VALUES (1, 'WP0001', '啤酒瓶', 3, 0.5), (2, 'WP0002', '箱', 0, "
        "5)",
        "INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1, 'key0001', '厂家', 'CJ'), (2, 'key0002', '批发', "
        "'PF')",
        "INSERT INTO wldwb (id, dwlx, lbkey, dwbh, dwmc, qkje, flje) VALUES "
        "(11, 1, 'key0001', 'GYS1', '甲厂', 100, 5), (12, 1, 'key0001', 'GYS2', '乙厂', -20, 0), "
        "(13, 1, 'key0001', 'GYS3', '丙厂', 0, 0), (14, 1, 'key0001', 'GYS4', '丁厂', 7, 0), "
        "(21, 2, 'key0002', 'KH1', '戊店', 50, 2), (22, 2, 'key0002', NULL, '己店', 30, 0)",
        "INSERT INTO cgb (djh, autodjh, dwid, ywrq, hjje, yhhje, qkje, djlx) "
        "VALUES ('CG-2009-0301-00001', 'CG-2009-0301-00001', 11, '2009-03-01', 100, 100, 100, 0)",
        "INSERT INTO ckdbb (djh, autodjh, ywrq) VALUES ('DB-2009-0302-00001', 'DB-2009-0302-00001', '2009-03-02')",
        "INSERT INTO djb (djh, autodjh, dwid, djje) VALUES ('DJ-1', 'DJ-1', 21, 10)",
        "UPDATE xtglb SET qybz=1",
    };
    // Adjacent literals join into one statement until a comma, so a dropped comma would merge two.
    for (const char *sql : statements)
        testenv::exec(QString::fromUtf8(sql));
}

} // namespace admintest
