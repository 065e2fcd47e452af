#include "admin/Initialisation.h"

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
        if (choice.suppliers) {
            conn->exec(QStringLiteral("DELETE FROM wldwb WHERE dwlx=1"));
            conn->exec(QStringLiteral("DELETE FROM wldwb_lb WHERE dwlx=1"));
        }
        if (choice.customers) {
            // A customer without a code is not the walk-in customer.
            conn->exec(QStringLiteral("DELETE FROM wldwb WHERE dwlx=2 AND ifnull(dwbh,'')<>?"),
                       {QStringLiteral("lskh")});
            // The walk-in customer's category is kept by its key (and the
            // categories above it, so the tree still reaches it): a renamed
            // category would otherwise go and take the customer out of the list.
            conn->exec(QStringLiteral("DELETE FROM wldwb_lb WHERE dwlx=2 AND NOT EXISTS ("
                                      "SELECT 1 FROM wldwb w WHERE w.dwlx=2 AND w.dwbh=? AND length(wldwb_lb.nkey)>0 "
                                      "AND substr(w.lbkey, 1, length(wldwb_lb.nkey))=wldwb_lb.nkey)"),
                       {QStringLiteral("lskh")});
        }
        if (choice.fees)
            clear(*conn, "fz_fyb");
        if (choice.accounts) {
            clear(*conn, "yhzhb");
            conn->exec(QStringLiteral("INSERT INTO yhzhb (id, yhbh, yhmc) VALUES (1, ?, ?)"),
                       {QStringLiteral("YH0001"), QStringLiteral("现金")});
        }
        if (choice.employees)
            clear(*conn, "ygxxb");

        if (const qint64 id = settingsRowId(*conn))
            conn->exec(QStringLiteral("UPDATE xtglb SET qybz=0 WHERE id=?"), {id});
        progress.commit();
        tx.commit();
    } catch (...) {
        return outcomeOfThrown(given, [&](const db::Error &e) { return Outcome::failed(failureText(what, e)); });
    }
    return Outcome::done(QStringLiteral("系统初始化完成！请重启本系统，以使设置生效！"));
}

} // namespace admin
