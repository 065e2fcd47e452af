#include "admin/Initialisation.h"

#include "admin/LiveReplacement.h"
#include "admin/SystemSettings.h"
#include "admin/WorkProgress.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"

namespace admin
{

namespace
{
// Documents, stock per warehouse and opening balances, in the order they go.
const char *const kClearedTables[] = {
    "dhb",      "dhb_mx",     "cgb",    "cgb_mx",   "xsb",   "xsb_mx",   "xsshckb", "xsshckb_mx", "hsb",
    "hsb_mx",   "flb",        "flb_mx", "flb_cgxs", "fkb",   "fkb_mx",   "skb",     "skb_mx",     "bsbyb",
    "bsbyb_mx", "bsbyb_wpmx", "ckdbb",  "ckdbb_mx", "czb",   "czhb_mx",  "czqb_mx", "jrjcb",      "jrjcb_mx",
    "qtszb",    "qtszb_mx",   "cqkb",   "qtb",      "fltxb", "ckglb_mx", "qckb",    "qckcb",      "qckcb_wp",
};

// The categories of partners of kind `dwlx` under which no partner is left
// go. A category is kept by its key, with those above it so that the tree
// still reaches its partners: the walk-in customer's too, whatever its
// category is called.
void keepOnlyUsedCategories(db::Connection &conn, int dwlx)
{
    conn.exec(QStringLiteral("DELETE FROM wldwb_lb WHERE dwlx=? AND NOT EXISTS ("
                             "SELECT 1 FROM wldwb w WHERE w.dwlx=? AND length(wldwb_lb.nkey)>0 "
                             "AND substr(w.lbkey, 1, length(wldwb_lb.nkey))=wldwb_lb.nkey)"),
              {dwlx, dwlx});
}

} // namespace

Outcome initialiseData(const InitialisationChoice &choice, WorkProgress *given)
{
    if (!loginState().isWritable())
        return closedPeriodRefusal();
    const QString what = QStringLiteral("数据初始化");
    try {
        std::optional<WorkProgress> own;
        WorkProgress &progress = progressOr(given, own, what, 1);
        progress.begin(QStringLiteral("清除数据"));
        qint64 rows = 0;
        // A connection of its own: the work may run off the window's thread.
        auto conn = db::Connection::open(glmk::DataConnString(), db::OpenMode::ReadWrite);
        auto clear = [&](db::Connection &c, const char *table) {
            progress.rows(rows += c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        };
        db::Transaction tx(*conn);
        for (const char *table : kClearedTables)
            clear(*conn, table);

        conn->exec(QStringLiteral("UPDATE spxxb SET dqsl=0, pjjj=0"));
        conn->exec(QStringLiteral("UPDATE hswpb SET kcsl=0"));
        conn->exec(QStringLiteral("UPDATE wldwb SET flje=0, qkje=0"));
        conn->exec(QStringLiteral("UPDATE yhzhb SET yhye=0"));

        if (choice.goods)
            for (const char *table : {"spxxb", "spxxb_jg", "spxxb_lb", "fz_dwb"})
                clear(*conn, table);
        if (choice.articles)
            clear(*conn, "hswpb");
        if (choice.warehouses)
            clear(*conn, "ckglb");
        // Deposits stay, and their list shows a deposit only with its partner,
        // account and handler: what a deposit names stays too, its balance
        // cleared as every other's.
        if (choice.suppliers) {
            conn->exec(QStringLiteral("DELETE FROM wldwb WHERE dwlx=1 AND id NOT IN (SELECT dwid FROM djb)"));
            keepOnlyUsedCategories(*conn, 1);
        }
        if (choice.customers) {
            // A customer without a code is not the walk-in customer.
            conn->exec(QStringLiteral("DELETE FROM wldwb WHERE dwlx=2 AND ifnull(dwbh,'')<>? AND id NOT IN "
                                      "(SELECT dwid FROM djb)"),
                       {QStringLiteral("lskh")});
            keepOnlyUsedCategories(*conn, 2);
        }
        if (choice.fees)
            clear(*conn, "fz_fyb");
        if (choice.accounts) {
            progress.rows(rows +=
                          conn->exec(QStringLiteral("DELETE FROM yhzhb WHERE id NOT IN (SELECT yhzhid FROM djb)")));
            conn->exec(QStringLiteral("INSERT INTO yhzhb (id, yhbh, yhmc) SELECT 1, ?, ? WHERE NOT EXISTS "
                                      "(SELECT 1 FROM yhzhb WHERE id=1)"),
                       {QStringLiteral("YH0001"), QStringLiteral("现金")});
        }
        if (choice.employees)
            progress.rows(rows +=
                          conn->exec(QStringLiteral("DELETE FROM ygxxb WHERE id NOT IN (SELECT jbrid FROM djb)")));

        if (const qint64 id = settingsRowId(*conn))
            conn->exec(QStringLiteral("UPDATE xtglb SET qybz=0 WHERE id=?"), {id});
        progress.commit();
        // Either data file given a second name meanwhile refuses it all.
        files::refuseSecondNames();
        tx.commit();
    } catch (...) {
        return outcomeOfThrown(given, [&](const db::Error &e) { return Outcome::failed(failureText(what, e)); });
    }
    return Outcome::done(QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！"));
}

} // namespace admin
