/*
 * Keeps a tree whose shape lies in the keys of spxxb_lb: a child's key is its parent's key plus
 * four digits, so a subtree is the set of keys sharing a prefix. Adding, renaming, deleting and
 * moving each hand a body to inTransaction, which commits only when the body reports Done. Goods
 * point at their category through spxxb.lbkey, so a move has to rewrite that column together with
 * the keys.
 */
#include "masterdata/goods/GoodsCategories.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "shared/Pinyin.h"
#include "shared/tree/CategoryRows.h"

#include <QSet>

namespace goods
{

namespace
{
using Kind = CategoryOutcome::Kind;

CategoryOutcome outcome(Kind kind, const QString &message = {}, const QString &key = {})
{
    CategoryOutcome out;
    out.kind = kind;
    out.message = message;
    out.key = key;
    return out;
}

CategoryOutcome refused(const QString &text, CategoryOutcome::Focus focus = CategoryOutcome::Focus::Unchanged)
{
    CategoryOutcome out = outcome(Kind::Refused, text);
    out.focus = focus;
    return out;
}

bool exists(db::Connection &conn, const QString &sql, const QVariantList &params)
{
    return conn.scalar(sql, params).isValid();
}

// Matches the key itself as well as everything below it. The escaping keeps a % or _ literal, but
// only in a query that declares ESCAPE '\'.
QString likePrefix(const QString &key)
{
    return db::escapeLike(key) + QLatin1Char('%');
}

// Numbers already used by the children of `parent`, keys compared without
// case; the subtree of `except` does not count.
QSet<int> usedChildNumbers(db::Connection &conn, const QString &parent, const QString &except = {})
{
    QSet<int> used;
    // The length test keeps direct children only: under a parent of 10 characters it takes keys of
    // 14, not grandchildren of 18.
    db::Recordset rs =
        conn.query(QStringLiteral("SELECT nkey FROM spxxb_lb WHERE nkey LIKE ? ESCAPE '\\' AND length(nkey)=?"),
                   {likePrefix(parent), parent.size() + 4});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(QStringLiteral("nkey"));
        if (!except.isEmpty() && key.startsWith(except, Qt::CaseInsensitive))
            continue;
        bool ok = false;
        const int n = key.right(4).toInt(&ok);
        if (ok)
            used.insert(n);
    }
    return used;
}

// The first free child key of `parent`, or "" when none is left.
QString firstFreeChildKey(db::Connection &conn, const QString &parent, const QString &except = {})
{
    // A child needs four more characters: a parent of 26 still gives a key of 30, a parent of 30
    // can have no child.
    if (parent.size() + 4 > kMaxCategoryKeyLength)
        return {};
    const QSet<int> used = usedChildNumbers(conn, parent, except);
    // Gaps are filled first: with 1, 2 and 4 in use the new key ends in 0003.
    for (int i = 1; i <= 9999; ++i)
        if (!used.contains(i))
            return parent + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
    return {};
}

bool holdsGoods(db::Connection &conn, const QString &key)
{
    return exists(conn, QStringLiteral("SELECT 1 FROM spxxb WHERE lbkey=? LIMIT 1"), {key});
}

bool hasChildren(db::Connection &conn, const QString &key)
{
    // The pattern matches the category's own row too; without nkey<>? every stored category would
    // seem to have children.
    return exists(conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE nkey LIKE ? ESCAPE '\\' AND nkey<>? LIMIT 1"),
                  {likePrefix(key), key});
}

// A Refused or NoOp result, or a thrown db::Error, leaves the transaction without a commit, which
// rolls back what the body wrote. The body has to work on the connection it is given, as another
// one would write outside the transaction.
template <class Body> CategoryOutcome inTransaction(Body body)
{
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        CategoryOutcome out = body(*conn);
        if (out.kind == Kind::Done)
            tx.commit();
        return out;
    } catch (const db::Error &e) {
        return outcome(Kind::Failed, glmk::WriteFailureMessage(QStringLiteral("商品类别"), e));
    }
}
} // namespace

QString proposePrefix(const QString &name)
{
    QString prefix = glmk::PinyinInitials(name.trimmed());
    if (prefix.isEmpty())
        return prefix;
    try {
        auto conn = glmk::OpenData();
        // With SP and SP* both taken the result is SP**. This reserves nothing, so addCategory
        // looks the prefix up again.
        while (exists(*conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE pysz=?"), {prefix}))
            prefix += QLatin1Char('*');
    } catch (const db::Error &) {
        // Unreadable: the initials as they are.
    }
    return prefix;
}

CategoryOutcome addCategory(const QString &parentKey, const QString &name, const QString &prefix)
{
    return inTransaction([&](db::Connection &conn) -> CategoryOutcome {
        if (exists(conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE pysz=?"), {prefix}))
            return refused(QStringLiteral("已存在该前缀编号，请更换！"));
        if (exists(conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE ntext=?"), {name}))
            return refused(QStringLiteral("存在该类别名称，请更换！"), CategoryOutcome::Focus::Name);
        // Goods live in leaf categories only.
        if (holdsGoods(conn, parentKey)) {
            CategoryOutcome out = refused(QStringLiteral("此类别下已有货品，无法添加！"));
            out.closesEditor = true;
            return out;
        }
        const QString key = firstFreeChildKey(conn, parentKey);
        // No other name or prefix would get past this refusal or the one above, so both close the
        // editor.
        if (key.isEmpty()) {
            CategoryOutcome out = refused(QStringLiteral("商品类别过多！"));
            out.closesEditor = true;
            return out;
        }
        conn.exec(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz) VALUES (?, ?, ?)"), {key, name, prefix});
        return outcome(Kind::Done, {}, key);
    });
}

CategoryOutcome renameCategory(const QString &key, const QString &typedName, const QString &typedPrefix)
{
    return inTransaction([&](db::Connection &conn) -> CategoryOutcome {
        // An UPDATE that matches no row is no error and its count is not read below, so without
        // this lookup a vanished category would be reported as renamed.
        if (!exists(conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE nkey=?"), {key}))
            return refused(QStringLiteral("该类别已被网络上其他用户删除，无法修改！"));
        if (exists(conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE pysz=? AND nkey<>?"), {typedPrefix.trimmed(), key}))
            return refused(QStringLiteral("已存在该前缀编号，请更换！"));
        if (exists(conn, QStringLiteral("SELECT 1 FROM spxxb_lb WHERE ntext=? AND nkey<>?"), {typedName.trimmed(), key}))
            return refused(QStringLiteral("存在该类别名称，请更换！"), CategoryOutcome::Focus::NameSelected);
        conn.exec(QStringLiteral("UPDATE spxxb_lb SET ntext=?, pysz=? WHERE nkey=?"), {typedName, typedPrefix, key});
        return outcome(Kind::Done, {}, key);
    });
}

// Done means here that nothing stands in the way of a delete; no row has been touched yet.
static CategoryOutcome deleteRefusal(db::Connection &conn, const QString &key)
{
    if (key.compare(glmk::kRootCategoryKey, Qt::CaseInsensitive) == 0)
        return refused(QStringLiteral("不允许删除顶级类别！"));
    if (hasChildren(conn, key))
        return refused(QStringLiteral("该类别下有子类别，无法删除！"));
    if (holdsGoods(conn, key))
        return refused(QStringLiteral("该类别下有货品，无法删除！"));
    return outcome(Kind::Done, {}, key);
}

CategoryOutcome checkCategoryDelete(const QString &key)
{
    try {
        auto conn = glmk::OpenData();
        return deleteRefusal(*conn, key);
    } catch (const db::Error &e) {
        return outcome(Kind::Failed, e.message());
    }
}

CategoryOutcome deleteCategory(const QString &key)
{
    return inTransaction([&](db::Connection &conn) -> CategoryOutcome {
        CategoryOutcome out = deleteRefusal(conn, key);
        if (out.kind != Kind::Done)
            return out;
        // deleteRefusal does not look for the row itself, so a key already gone passes it and
        // shows up here as zero deleted rows.
        if (conn.exec(QStringLiteral("DELETE FROM spxxb_lb WHERE nkey=?"), {key}) == 0)
            return refused(QStringLiteral("该类别已被网络上其他用户删除！"));
        return out;
    });
}

CategoryOutcome moveCategory(const QString &from, const QString &to)
{
    return inTransaction([&](db::Connection &conn) -> CategoryOutcome {
        // The deepest key of the subtree decides. If no row matches, the query counts as 0 and the
        // length of from takes over.
        const int longest = std::max<int>(
            from.size(), conn.scalar(QStringLiteral("SELECT max(length(nkey)) FROM spxxb_lb WHERE nkey LIKE ? "
                                                    "ESCAPE '\\'"),
                                     {likePrefix(from)})
                             .toInt());
        // With from at 10 characters, longest at 18 and to at 14, the deepest new key has 14 + 4 +
        // 8 = 26 and fits; with to at 22 it would have 34.
        if (to.size() + 4 + (longest - from.size()) > kMaxCategoryKeyLength)
            return refused(QStringLiteral("类别层已超出系统限制！"));
        if (holdsGoods(conn, to))
            return refused(QStringLiteral("此类别下已有货品，拖动失败！"));
        // Has to come before the prefix test below: a key also starts with itself and would be
        // refused instead of ignored.
        if (to.compare(from, Qt::CaseInsensitive) == 0)
            return outcome(Kind::NoOp);
        if (to.startsWith(from, Qt::CaseInsensitive))
            return refused(QString::fromUtf8(kDropIntoOwnSubtree));
        // Passing from frees its own number: child 3 dropped on its own parent gets 3 again when 1
        // and 2 are in use, but 2 when that is free.
        const QString newKey = firstFreeChildKey(conn, to, from);
        if (newKey.isEmpty())
            return refused(QStringLiteral("商品类别过多！"));
        if (newKey.compare(from, Qt::CaseInsensitive) == 0)
            return outcome(Kind::NoOp, {}, from); // dropped on its own parent, keeping its number
        // substr counts from 1, so this start is the first character after the old key. For a
        // 10-character from, a 14-character descendant keeps its last four, and the category's own
        // row becomes exactly newKey.
        const QVariantList params{newKey, from.size() + 1, likePrefix(from)};
        conn.exec(QStringLiteral("UPDATE spxxb_lb SET nkey = ? || substr(nkey, ?) WHERE nkey LIKE ? ESCAPE '\\'"),
                  params);
        // Without this second rewrite the goods would keep the old lbkey and lose their category.
        conn.exec(QStringLiteral("UPDATE spxxb SET lbkey = ? || substr(lbkey, ?) WHERE lbkey LIKE ? ESCAPE '\\'"),
                  params);
        return outcome(Kind::Done, {}, newKey);
    });
}

bool storeExpanded(const QString &key, bool expanded)
{
    return glmk::ExecSql(QStringLiteral("UPDATE spxxb_lb SET nexpanded=? WHERE nkey=?"), {expanded ? 1 : 0, key}).ok();
}

} // namespace goods
