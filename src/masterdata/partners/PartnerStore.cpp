/*
 * Reads, saves and plans the deletion of partners in wldwb for either kind. The reads share one
 * joined select, to which each adds its own condition. Insert and update share one list of
 * columns, and run their checks and the write in a single transaction, giving refusals and
 * database errors back as a SaveOutcome. Deletion is only described here, as an ordered list of
 * checks for the list frame.
 */
#include "masterdata/partners/PartnerStore.h"

#include "masterdata/partners/CategoryStore.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shared/Glmk.h"

namespace partners
{

namespace
{
// The kind is our own constant: the list's default query stands alone,
// without parameters.
QString baseSelect(const PartnerKind &kind)
{
    // The inner join leaves out a partner whose category row is missing. Matching dwlx as well
    // keeps a supplier from pairing with a customer category of the same key. The text ends inside
    // its WHERE so that callers can append " AND ...", with any ORDER BY after that.
    return QStringLiteral("SELECT wldwb.*, wldwb_lb.ntext, wldwb_lb.nkey FROM wldwb INNER JOIN wldwb_lb "
                          "ON wldwb.lbkey = wldwb_lb.nkey AND wldwb_lb.dwlx = wldwb.dwlx WHERE wldwb.dwlx=%1")
        .arg(kind.dwlx);
}
// Within a category the partners come in the order they were stored.
const QString kOrder = QStringLiteral(" ORDER BY wldwb.lbkey, wldwb.id");

// One table whose rows may name a partner, with the columns holding the partner's id. That is dwid
// except in qtb, which names partners in two columns.
struct Source {
    const char *table;
    const char *label; // "采购" of "采购信息中含有该供应商记录，无法删除！"
    QStringList columns = {QStringLiteral("dwid")};
};

const std::vector<Source> &sources()
{
    static const std::vector<Source> s = {
        {"cgb", "采购"},   {"xsshckb", "送货"},   {"xsb", "销售"},
        {"jrjcb", "借货"}, {"fkb", "付款"},       {"skb", "收款"},
        {"qckb", "期初"},  {"hsb", "回收"},       {"flb", "返利"},
        {"djb", "定金"},   {"fltxb", "返利提现"}, {"qtb", "欠条", {QStringLiteral("qkdwid"), QStringLiteral("skdwid")}},
    };
    return s;
}

struct Written {
    QStringList columns;
    QVariantList params;
};

// Columns and values are added in step, since they are matched by position. A text missing from
// v.texts is not skipped but written empty, so an update must be given all of them. The balance is
// not among the columns, so a save leaves it alone.
Written written(const PartnerKind &kind, const PartnerValues &v)
{
    Written w;
    for (const QString &c : partnerTextColumns()) {
        w.columns << c;
        w.params << v.texts.value(c).trimmed();
    }
    w.columns << QStringLiteral("tybz") << QStringLiteral("lbkey") << QStringLiteral("dwlx");
    w.params << (v.disabled ? 1 : 0) << v.categoryKey << kind.dwlx;
    return w;
}

// True if another partner of the kind has the code. self is the id to pass over: an update gives
// its own, so keeping one's code is no clash, and an insert gives 0.
bool codeTaken(db::Connection &conn, const PartnerKind &kind, const QString &code, qint64 self)
{
    return conn
        .scalar(QStringLiteral("SELECT 1 FROM wldwb WHERE dwlx=? AND dwbh=? AND id<>? LIMIT 1"),
                {kind.dwlx, code, self})
        .isValid();
}
} // namespace

const QStringList &partnerTextColumns()
{
    static const QStringList c = {QStringLiteral("dwbh"),  QStringLiteral("dwmc"),  QStringLiteral("pysz"),
                                  QStringLiteral("dwdz"),  QStringLiteral("jhdz"),  QStringLiteral("yb"),
                                  QStringLiteral("dh"),    QStringLiteral("cz"),    QStringLiteral("wz"),
                                  QStringLiteral("email"), QStringLiteral("lxr"),   QStringLiteral("lxrsj"),
                                  QStringLiteral("sh"),    QStringLiteral("bz"),    QStringLiteral("khyh"),
                                  QStringLiteral("yhzh"),  QStringLiteral("fjsx1"), QStringLiteral("fjsx2")};
    return c;
}

// Every column not named here, even an unknown one, gets 50.
int partnerTextLength(const QString &column)
{
    if (column == QLatin1String("dwdz") || column == QLatin1String("jhdz"))
        return 250;
    if (column == QLatin1String("bz"))
        return 150;
    return 50;
}

Query listQuery(const PartnerKind &kind)
{
    return {baseSelect(kind) + kOrder, {}};
}

Query listQuery(const PartnerKind &kind, const QString &categoryKey)
{
    // Finds the subtree by prefix: key "01" takes "01" and also "0102", so a child's key must
    // begin with its parent's. Escaping keeps wildcard characters in a key literal.
    return {baseSelect(kind) + QStringLiteral(" AND wldwb.lbkey LIKE ? ESCAPE '\\'") + kOrder,
            {db::escapeLike(categoryKey) + QLatin1Char('%')}};
}

glmk::SqlResult readPartner(const PartnerKind &kind, qint64 id)
{
    return glmk::ExecSql(baseSelect(kind) + QStringLiteral(" AND wldwb.id=?"), {id});
}

// Takes the lowest free number, ignoring case. With prefix "A" and "a000001" and "A000003" taken,
// it gives "A000002". Six digits is a minimum width, so after 999999 the code grows longer. The
// loop ends because the taken set is finite.
QString firstFreeCode(const QString &prefix, const QSet<QString> &taken)
{
    QSet<QString> lower;
    for (const QString &t : taken)
        lower.insert(t.toLower());
    for (qint64 n = 1;; ++n) {
        const QString code = prefix + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        if (!lower.contains(code.toLower()))
            return code;
    }
}

// Proposes a code from the category's pysz, or nullopt when the category cannot be read or is
// gone. Only codes of this category are gathered, while codeTaken looks through the whole kind, so
// the save has the last word.
std::optional<QString> nextPartnerCode(const PartnerKind &kind, const QString &categoryKey)
{
    auto category =
        glmk::ExecSql(QStringLiteral("SELECT pysz FROM wldwb_lb WHERE dwlx=? AND nkey=?"), {kind.dwlx, categoryKey});
    if (!category.ok() || category->eof())
        return std::nullopt;
    const QString prefix = category->text(QStringLiteral("pysz"));
    QSet<QString> taken;
    // Unreadable codes count as none: the save still refuses a taken code.
    auto codes =
        glmk::ExecSql(QStringLiteral("SELECT dwbh FROM wldwb WHERE dwlx=? AND lbkey=?"), {kind.dwlx, categoryKey});
    if (codes.ok()) {
        for (codes->moveFirst(); !codes->eof(); codes->moveNext())
            taken.insert(codes->text(QStringLiteral("dwbh")));
    }
    return firstFreeCode(prefix, taken);
}

SaveOutcome insertPartner(const PartnerKind &kind, const PartnerValues &values)
{
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // Both refusals come before the first write, so they leave nothing to undo.
        if (codeTaken(*conn, kind, values.texts.value(QStringLiteral("dwbh")).trimmed(), 0))
            return {SaveOutcome::CodeTaken};
        if (!categoryExists(*conn, kind, values.categoryKey))
            return {SaveOutcome::NoCategory};
        const Written w = written(kind, values);
        QStringList marks;
        for (int i = 0; i < w.columns.size(); ++i)
            marks << QStringLiteral("?");
        conn->exec(QStringLiteral("INSERT INTO wldwb (%1) VALUES (%2)")
                       .arg(w.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   w.params);
        // Must be asked on the connection that did the insert, before anything else is inserted
        // there.
        const qint64 id = conn->lastInsertId();
        tx.commit();
        return {SaveOutcome::Saved, id};
    } catch (const db::Error &e) {
        return {SaveOutcome::Failed, 0, glmk::WriteFailureMessage(QStringLiteral("往来单位保存"), e)};
    }
}

SaveOutcome updatePartner(const PartnerKind &kind, qint64 id, const PartnerValues &values)
{
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // A code another partner holds is refused first; then the partner,
        // and its category, are read again: they may have gone since the
        // editor opened.
        if (codeTaken(*conn, kind, values.texts.value(QStringLiteral("dwbh")).trimmed(), id))
            return {SaveOutcome::CodeTaken};
        // Fetches the code as stored and shows at once whether partner and category both still
        // exist; if either is missing the answer is Gone.
        const QVariant stored = conn->scalar(
            QStringLiteral("SELECT wldwb.dwbh FROM wldwb INNER JOIN wldwb_lb ON wldwb_lb.nkey = wldwb.lbkey "
                           "AND wldwb_lb.dwlx = wldwb.dwlx WHERE wldwb.dwlx=? AND wldwb.id=?"),
            {kind.dwlx, id});
        if (!stored.isValid())
            return {SaveOutcome::Gone};
        // Tests the stored code and not the typed one, so entering a new code does not lift the
        // protection.
        if (!kind.systemCode.isEmpty() && stored.toString() == kind.systemCode)
            return {SaveOutcome::Protected};
        if (!categoryExists(*conn, kind, values.categoryKey))
            return {SaveOutcome::NoCategory};
        Written w = written(kind, values);
        // The id goes last because its placeholder, in the WHERE, follows those of the columns.
        w.params << id;
        // The separator gives each column but the last its "=?", and the pattern supplies the
        // last: a and b become "a=?, b=?". The id alone is enough here, as the select above has
        // tied it to the kind.
        conn->exec(QStringLiteral("UPDATE wldwb SET %1=? WHERE id=?").arg(w.columns.join(QStringLiteral("=?, "))),
                   w.params);
        tx.commit();
        return {SaveOutcome::Saved, id};
    } catch (const db::Error &e) {
        return {SaveOutcome::Failed, 0, glmk::WriteFailureMessage(QStringLiteral("往来单位保存"), e)};
    }
}

// Every table in sources() is checked once, the kind's own first. For customers that means the
// system code, then xsshckb, xsb, jrjcb, skb and qckb, then cgb, fkb, hsb, flb, djb, fltxb and
// qtb.
listframe::DeletePlan deletePlan(const PartnerKind &kind)
{
    listframe::DeletePlan plan;
    plan.table = QStringLiteral("wldwb");
    if (!kind.systemCode.isEmpty()) {
        // The code is our own constant, compared to the letter as the editor does.
        plan.checks.push_back({QStringLiteral("wldwb"),
                               {QStringLiteral("id")},
                               kind.w("此为系统定义%1，无法删除！"),
                               QStringLiteral("dwbh='%1' COLLATE BINARY").arg(kind.systemCode)});
    }
    auto add = [&](const Source &s) {
        plan.checks.push_back({QString::fromLatin1(s.table), s.columns,
                               QString::fromUtf8(s.label) + kind.w("信息中含有该%1记录，无法删除！")});
    };
    // The outer loop runs over the kind's names, so their order wins over that of sources(). The
    // second loop adds the rest in table order.
    for (const QString &table : kind.firstChecks) {
        for (const Source &s : sources())
            if (table == QLatin1String(s.table))
                add(s);
    }
    for (const Source &s : sources())
        if (!kind.firstChecks.contains(QString::fromLatin1(s.table)))
            add(s);
    return plan;
}

} // namespace partners
