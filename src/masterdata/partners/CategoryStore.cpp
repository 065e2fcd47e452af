/*
 * Keeps one partner kind's category tree in key strings: a parent's key is the beginning of the
 * key of everything below it, so subtrees are found and moved with LIKE and substr. The writing
 * functions open a connection and a transaction, run their checks, write and commit; every refusal
 * comes before the first write. The delete and move checks are shared with the read-only functions
 * that the window calls beforehand. Database errors inside add, change, delete and move become a
 * Failed outcome, while the helpers that take a connection let them through to their caller.
 */
#include "masterdata/partners/CategoryStore.h"

#include "platform/db/Database.h"
#include "shared/Glmk.h"
#include "shared/Pinyin.h"

namespace partners
{

namespace
{
// Also the answer when the parent of a new category or the target of a move has gone.
const QString kGoneText = QStringLiteral("该类别已被网络上其他用户删除，无法修改！");
// The largest number four digits can hold; 10000 would make a level five characters wide and break
// the fixed key steps.
constexpr int kMaxChildren = 9999;

QString likePrefix(const QString &key)
{
    // The key is escaped first, so that only the percent sign added here is a wildcard; the
    // statements using it must say ESCAPE '\'. The pattern matches the key itself as well as
    // everything below it.
    return db::escapeLike(key) + QLatin1Char('%');
}

bool exists(db::Connection &conn, const QString &sql, const QVariantList &params)
{
    // The queries select the constant 1, so a valid value means that a row was found.
    return conn.scalar(sql, params).isValid();
}

bool hasChildren(db::Connection &conn, const PartnerKind &kind, const QString &key)
{
    // The pattern matches the category's own row too, hence the last condition. Descendants at any
    // depth count, even if the level between is missing.
    return exists(conn, QStringLiteral("SELECT 1 FROM wldwb_lb WHERE dwlx=? AND nkey LIKE ? ESCAPE '\\' AND nkey<>?"),
                  {kind.dwlx, likePrefix(key), key});
}

bool filledWithPartners(db::Connection &conn, const PartnerKind &kind, const QString &key)
{
    // An exact match: partners filed in a sub-category do not count for the category above it.
    return exists(conn, QStringLiteral("SELECT 1 FROM wldwb WHERE dwlx=? AND lbkey=?"), {kind.dwlx, key});
}

// Another category of the kind (other than `self`) holds the value.
bool heldByOther(db::Connection &conn, const PartnerKind &kind, const char *column, const QString &value,
                 const QString &self)
{
    // The column name cannot be bound and goes into the text; callers pass only the literals pysz
    // and ntext.
    return exists(conn,
                  QStringLiteral("SELECT 1 FROM wldwb_lb WHERE dwlx=? AND %1=? AND nkey<>?").arg(QLatin1String(column)),
                  {kind.dwlx, value, self});
}

// The lowest child number of `parent` under which no row of the kind lies,
// the subtree of `except` (a category being moved) not counted: so a new
// key can clash neither with a category nor with a forgotten row below it.
std::optional<QString> freeChildKey(db::Connection &conn, const PartnerKind &kind, const QString &parent,
                                    const QString &except)
{
    for (int n = 1; n <= kMaxChildren; ++n) {
        const QString key = childCategoryKey(parent, n);
        // Reaching the moved category's own number means all lower ones are taken, so it keeps its
        // key. With children 0001 and 0002, moving 0002 within its parent gives 0002 again; with
        // 0001 and 0003, moving 0003 gives 0002.
        if (!except.isEmpty() && key.compare(except, Qt::CaseInsensitive) == 0)
            return key;
        QVariantList params{kind.dwlx, likePrefix(key)};
        QString sql = QStringLiteral("SELECT 1 FROM wldwb_lb WHERE dwlx=? AND nkey LIKE ? ESCAPE '\\'");
        if (!except.isEmpty()) {
            sql += QStringLiteral(" AND nkey NOT LIKE ? ESCAPE '\\'");
            params << likePrefix(except);
        }
        // Any row at or below the candidate makes it taken, so a row key00020001 blocks key0002
        // even when key0002 itself has no row.
        if (!exists(conn, sql, params))
            return key;
    }
    return std::nullopt;
}

// Tests the longest key the subtree would have after the move. Dragging key0001 with a child
// key00010002 under key0003 gives 11 - 7 + 7 + 4 = 15, within 30. As keys grow from 3 characters
// in steps of 4, the sixth level (27) is the last that fits.
bool tooDeep(db::Connection &conn, const PartnerKind &kind, const QString &dragged, const QString &target)
{
    const int longest =
        conn.scalar(QStringLiteral("SELECT max(length(nkey)) FROM wldwb_lb WHERE dwlx=? AND nkey LIKE ? "
                                   "ESCAPE '\\'"),
                    {kind.dwlx, likePrefix(dragged)})
            .toInt();
    // With no matching row the maximum reads as 0; the dragged key's own length then stands in, so
    // the subtree height is never negative.
    const int deepest = std::max<int>(longest, int(dragged.size()));
    return deepest - int(dragged.size()) + int(target.size()) + 4 > kMaxCategoryKeyLength;
}

CategoryOutcome refused(const QString &message)
{
    return {CategoryOutcome::Refused, message, {}};
}

CategoryOutcome failed(const db::Error &e)
{
    return {CategoryOutcome::Failed, glmk::WriteFailureMessage(QStringLiteral("往来单位类别"), e), {}};
}

// The depth is tested before the partners, so a target failing both reports the depth. Whether the
// target exists or lies inside the dragged subtree is left to moveCategory.
CategoryOutcome checkMove(db::Connection &conn, const PartnerKind &kind, const QString &dragged, const QString &target)
{
    if (tooDeep(conn, kind, dragged, target))
        return refused(QStringLiteral("类别层已超出系统限制！"));
    if (filledWithPartners(conn, kind, target))
        return refused(kind.w("此类别下已有%1，拖动失败！"));
    return {};
}

// Sub-categories are reported before partners. The default outcome returned at the end has the
// kind Done.
CategoryOutcome checkDelete(db::Connection &conn, const PartnerKind &kind, const QString &key)
{
    if (hasChildren(conn, kind, key))
        return refused(QStringLiteral("该类别下有子类别，无法删除！"));
    if (filledWithPartners(conn, kind, key))
        return refused(kind.w("该类别下有%1，无法删除！"));
    return {};
}
} // namespace

const QString &categoryNameTaken()
{
    static const QString text = QStringLiteral("存在该类别名称，请更换！");
    return text;
}

const QString &prefixTaken()
{
    static const QString text = QStringLiteral("已存在该前缀编号，请更换！");
    return text;
}

// Database errors are not caught here, so the caller needs its own handler.
bool categoryExists(db::Connection &conn, const PartnerKind &kind, const QString &key)
{
    return conn.scalar(QStringLiteral("SELECT 1 FROM wldwb_lb WHERE dwlx=? AND nkey=?"), {kind.dwlx, key}).isValid();
}

QString childCategoryKey(const QString &parentKey, int n)
{
    // Padded with zeros to four digits: parent key0001 and n = 12 give key00010012.
    return parentKey + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString proposePrefix(const PartnerKind &kind, const QString &name)
{
    QString prefix = glmk::PinyinInitials(name.trimmed());
    try {
        auto conn = glmk::OpenData();
        // Each round adds one star and asks again: if abc and abc* are both held, abc** is
        // proposed.
        while (exists(*conn, QStringLiteral("SELECT 1 FROM wldwb_lb WHERE dwlx=? AND pysz=?"), {kind.dwlx, prefix}))
            prefix += QLatin1Char('*');
    } catch (const db::Error &) {
        // Unreadable: the initials as they are; the save checks again.
    }
    return prefix;
}

std::optional<bool> holdsPartners(const PartnerKind &kind, const QString &key)
{
    try {
        auto conn = glmk::OpenData();
        return filledWithPartners(*conn, kind, key);
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

// The prefix is tested before the name, so when both are taken the prefix is reported. The key is
// chosen inside the same transaction as the INSERT and returned for the new tree node.
CategoryOutcome addCategory(const PartnerKind &kind, const QString &parentKey, const QString &name,
                            const QString &prefix)
{
    const QString n = name.trimmed(), p = prefix.trimmed();
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        if (heldByOther(*conn, kind, "pysz", p, {}))
            return refused(prefixTaken());
        if (heldByOther(*conn, kind, "ntext", n, {}))
            return refused(categoryNameTaken());
        // A parent at 27 characters would give a child of 31, over the limit of 30; a parent at 23
        // still takes one.
        if (parentKey.size() + 4 > kMaxCategoryKeyLength)
            return refused(kind.w("%1类别过多！"));
        // The root is let through without a lookup; any other parent must still have its row, or
        // the new category would hang under nothing.
        if (parentKey != glmk::kRootCategoryKey && !categoryExists(*conn, kind, parentKey))
            return refused(kGoneText);
        // Partners stay in leaf categories.
        if (filledWithPartners(*conn, kind, parentKey))
            return refused(kind.w("此类别下已有%1，无法添加！"));
        const std::optional<QString> key = freeChildKey(*conn, kind, parentKey, {});
        if (!key)
            return refused(kind.w("%1类别过多！"));
        conn->exec(QStringLiteral("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (?, ?, ?, ?)"),
                   {kind.dwlx, *key, n, p});
        tx.commit();
        return {CategoryOutcome::Done, {}, *key};
    } catch (const db::Error &e) {
        return failed(e);
    }
}

CategoryOutcome changeCategory(const PartnerKind &kind, const QString &key, const QString &typedName,
                               const QString &typedPrefix)
{
    const QString n = typedName.trimmed(), p = typedPrefix.trimmed();
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // Without this test the UPDATE would match no row for a category deleted meanwhile, and
        // the change would still be reported as Done.
        if (!categoryExists(*conn, kind, key))
            return refused(kGoneText);
        // The category's own key is left out, so saving it with its name or prefix unchanged is
        // not refused as a duplicate.
        if (heldByOther(*conn, kind, "pysz", p, key))
            return refused(prefixTaken());
        if (heldByOther(*conn, kind, "ntext", n, key))
            return refused(categoryNameTaken());
        conn->exec(QStringLiteral("UPDATE wldwb_lb SET ntext=?, pysz=? WHERE dwlx=? AND nkey=?"),
                   {typedName, typedPrefix, kind.dwlx, key});
        tx.commit();
        return {CategoryOutcome::Done, {}, key};
    } catch (const db::Error &e) {
        return failed(e);
    }
}

CategoryOutcome deleteRefusal(const PartnerKind &kind, const QString &key)
{
    try {
        auto conn = glmk::OpenData();
        return checkDelete(*conn, kind, key);
    } catch (const db::Error &e) {
        return failed(e);
    }
}

CategoryOutcome deleteCategory(const PartnerKind &kind, const QString &key)
{
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // Run again inside the transaction, because a sub-category or partner may have been added
        // since deleteRefusal answered.
        if (CategoryOutcome why = checkDelete(*conn, kind, key); !why.ok())
            return why;
        conn->exec(QStringLiteral("DELETE FROM wldwb_lb WHERE dwlx=? AND nkey=?"), {kind.dwlx, key});
        tx.commit();
        return {};
    } catch (const db::Error &e) {
        return failed(e);
    }
}

CategoryOutcome moveRefusal(const PartnerKind &kind, const QString &draggedKey, const QString &targetKey)
{
    try {
        auto conn = glmk::OpenData();
        return checkMove(*conn, kind, draggedKey, targetKey);
    } catch (const db::Error &e) {
        return failed(e);
    }
}

CategoryOutcome moveCategory(const PartnerKind &kind, const QString &draggedKey, const QString &targetKey)
{
    const QString &d = draggedKey;
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        if (CategoryOutcome why = checkMove(*conn, kind, d, targetKey); !why.ok())
            return why;
        if (targetKey.compare(d, Qt::CaseInsensitive) == 0)
            return {CategoryOutcome::Unchanged, {}, d};
        // Every descendant's key begins with the dragged key, so this catches a target at any
        // depth below it. The category itself would match too and has been dealt with just above.
        if (targetKey.startsWith(d, Qt::CaseInsensitive))
            return refused(QStringLiteral("父类别不允许拖动到子类别中去！"));
        if (targetKey != glmk::kRootCategoryKey && !categoryExists(*conn, kind, targetKey))
            return refused(kGoneText);
        // Passing the dragged key lets its own subtree be ignored while numbers are tried, which
        // is what allows it to keep its place.
        const std::optional<QString> newKey = freeChildKey(*conn, kind, targetKey, d);
        if (!newKey)
            return refused(kind.w("%1类别过多！"));
        // Already the lowest free number under this parent: no key changes, so nothing is written.
        if (newKey->compare(d, Qt::CaseInsensitive) == 0)
            return {CategoryOutcome::Unchanged, {}, d};
        // The rest of every key after the dragged key's own characters stays.
        const QVariantList params{*newKey, int(d.size()) + 1, kind.dwlx, likePrefix(d)};
        // substr counts from 1, so the start is one past the dragged key's length. Moving key0001
        // to key00020001 takes key00010003 from character 8, which leaves 0003, and makes
        // key000200010003; the dragged row has nothing left and becomes the new key itself.
        conn->exec(QStringLiteral("UPDATE wldwb_lb SET nkey = ? || substr(nkey, ?) WHERE dwlx=? AND nkey LIKE ? "
                                  "ESCAPE '\\'"),
                   params);
        // Partners refer to categories by key, so they get the same rewriting in the same
        // transaction; otherwise they would point at keys that no longer exist.
        conn->exec(QStringLiteral("UPDATE wldwb SET lbkey = ? || substr(lbkey, ?) WHERE dwlx=? AND lbkey LIKE ? "
                                  "ESCAPE '\\'"),
                   params);
        tx.commit();
        return {CategoryOutcome::Done, {}, *newKey};
    } catch (const db::Error &e) {
        return failed(e);
    }
}

bool setCategoryExpanded(const PartnerKind &kind, const QString &key, bool expanded)
{
    return glmk::ExecSql(QStringLiteral("UPDATE wldwb_lb SET nexpanded=? WHERE dwlx=? AND nkey=?"),
                         {expanded ? 1 : 0, kind.dwlx, key})
        .ok();
}

} // namespace partners
