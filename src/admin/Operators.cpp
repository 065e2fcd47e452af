/*
 * Lists, finds, adds, changes and deletes rows of czyb, and lets an operator replace their own
 * password. Each call opens the account file itself and keeps no state between calls. The changing
 * calls run their checks and their write in one transaction and return a refusal before the
 * commit; a database error thrown inside their try block comes back as a failed outcome. The two
 * reading calls have no such block, so their errors reach the caller.
 */
#include "admin/Operators.h"

#include "shared/Glmk.h"
#include "shared/Tmp.h"

namespace admin
{

namespace
{
// The count comes first in this constructor: 48 characters, each '0'. A new row and the copy of it
// handed back both take this value.
const QString kAllClosed(48, QLatin1Char('0'));

// Reads the row the cursor stands on, so callers check eof() first. The password column is fetched
// by SELECT * but left out here, which keeps the stored form out of every OperatorRow.
OperatorRow rowFrom(const db::Recordset &rs)
{
    OperatorRow r;
    r.id = rs.integer(QStringLiteral("id"));
    r.user = rs.text(QStringLiteral("user"));
    r.xm = rs.text(QStringLiteral("xm"));
    r.bz = rs.text(QStringLiteral("bz"));
    r.qx = rs.text(QStringLiteral("qx"));
    return r;
}

OperatorOutcome refuse(const char *text, OperatorField field)
{
    OperatorOutcome o;
    o.outcome = Outcome::refused(QString::fromUtf8(text));
    o.field = field;
    return o;
}

// The field stays None and the id 0: a database error belongs to no input box.
OperatorOutcome fail(const QString &what, const db::Error &e)
{
    OperatorOutcome o;
    o.outcome = Outcome::failed(failureText(what, e));
    return o;
}

// Compares with regard to case, unlike nameTaken().
bool isAdministratorName(const QString &user)
{
    return user == QLatin1String(kAdministrator);
}

// Another row holds the name, without regard to case.
bool nameTaken(db::Connection &conn, const QString &user, qint64 exceptId)
{
    // An update passes its own id: saving row 7 under its unchanged name counts 0, while row 8
    // asking for that name counts 1 and is refused. An add has no row yet and passes 0.
    return conn.scalar(QStringLiteral("SELECT count(*) FROM czyb WHERE lower(\"user\")=lower(?) AND id<>?"),
                       {user, exceptId})
               .toInt() > 0;
}
} // namespace

std::vector<OperatorRow> listOperators()
{
    auto conn = glmk::OpenAccount();
    db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM czyb ORDER BY id"));
    std::vector<OperatorRow> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.push_back(rowFrom(rs));
    return out;
}

std::optional<OperatorRow> findOperator(qint64 id)
{
    auto conn = glmk::OpenAccount();
    db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM czyb WHERE id=?"), {id});
    if (rs.eof())
        return std::nullopt;
    return rowFrom(rs);
}

OperatorOutcome addOperator(const OperatorEntry &entry)
{
    const QString user = entry.user.trimmed();
    if (user.isEmpty())
        return refuse("操作员不能为空！", OperatorField::User);
    const QString what = QStringLiteral("添加操作员");
    try {
        auto conn = glmk::OpenAccount();
        db::Transaction tx(*conn);
        if (nameTaken(*conn, user, 0))
            return refuse("操作员已存在，请重新输入！！", OperatorField::User);
        OperatorOutcome o;
        // The values follow the field order of OperatorRow (id, user, xm, bz, qx); three
        // neighbouring texts would swap without a compiler error if that order changed. The id is
        // filled in after the insert.
        o.stored = {0, user, entry.xm.trimmed(), entry.bz.trimmed(), kAllClosed};
        // The hash takes the trimmed name, the same text stored in the row, because
        // changeOwnPassword() later verifies with a trimmed name. The password itself is not
        // trimmed.
        conn->exec(QStringLiteral("INSERT INTO czyb (\"user\", password, xm, bz, qx) VALUES (?,?,?,?,?)"),
                   {user, Tmp::HashPassword(user, entry.password), o.stored.xm, o.stored.bz, kAllClosed});
        o.id = o.stored.id = conn->lastInsertId();
        tx.commit();
        o.outcome = Outcome::done(QStringLiteral("添加成功，是否继续添加？"));
        return o;
    } catch (const db::Error &e) {
        return fail(what, e);
    }
}

OperatorOutcome updateOperator(qint64 id, const OperatorEntry &entry)
{
    const QString user = entry.user.trimmed();
    if (user.isEmpty())
        return refuse("操作员不能为空！", OperatorField::User);
    const QString what = QStringLiteral("修改操作员");
    try {
        auto conn = glmk::OpenAccount();
        db::Transaction tx(*conn);
        db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM czyb WHERE id=?"), {id});
        // Gone meanwhile: the save ends where it is, with the entries kept.
        if (rs.eof())
            return refuse("", OperatorField::None);
        const OperatorRow old = rowFrom(rs);
        // Case counts here: "system" to "System" is a rename and is refused, although nameTaken()
        // would let the row keep it. With the name unchanged, the administrator's other values can
        // still be saved.
        const bool renamed = old.user != user;
        if (renamed && isAdministratorName(old.user))
            return refuse("系统管理员不允许修改！", OperatorField::User);
        if (nameTaken(*conn, user, id))
            return refuse("操作员已存在，请重新输入！！", OperatorField::User);
        OperatorOutcome o;
        // The permission string is carried over from the old row, as the UPDATE below does not
        // touch it.
        o.stored = {id, user, entry.xm.trimmed(), entry.bz.trimmed(), old.qx};
        conn->exec(QStringLiteral("UPDATE czyb SET \"user\"=?, password=?, xm=?, bz=? WHERE id=?"),
                   {user, Tmp::HashPassword(user, entry.password), o.stored.xm, o.stored.bz, id});
        tx.commit();
        o.id = id;
        o.outcome = Outcome::done(QStringLiteral("修改成功！！"));
        return o;
    } catch (const db::Error &e) {
        return fail(what, e);
    }
}

Outcome deleteOperator(qint64 id)
{
    const QString what = QStringLiteral("删除操作员");
    try {
        auto conn = glmk::OpenAccount();
        db::Transaction tx(*conn);
        const QVariant user = conn->scalar(QStringLiteral("SELECT \"user\" FROM czyb WHERE id=?"), {id});
        if (!user.isValid())
            return Outcome::refused(QStringLiteral("操作有误，请关闭后重新操作！"));
        // Judged by the name stored under this id, read in the same transaction as the delete, not
        // by anything the caller says.
        if (isAdministratorName(user.toString()))
            return Outcome::refused(QStringLiteral("系统管理员不允许删除！"));
        conn->exec(QStringLiteral("DELETE FROM czyb WHERE id=?"), {id});
        tx.commit();
    } catch (const db::Error &e) {
        return Outcome::failed(failureText(what, e));
    }
    return Outcome::done();
}

OperatorOutcome changeOwnPassword(qint64 operatorId, const QString &user, const QString &oldPassword,
                                  const QString &newPassword, const QString &confirmation)
{
    if (newPassword != confirmation)
        return refuse("请保证两次新密码一致!", OperatorField::NewPassword);
    const QString what = QStringLiteral("密码修改");
    const QString name = user.trimmed();
    try {
        auto conn = glmk::OpenAccount();
        db::Transaction tx(*conn);
        db::Recordset rs = conn->query(QStringLiteral("SELECT * FROM czyb WHERE id=?"), {operatorId});
        if (rs.eof())
            return refuse("", OperatorField::None);
        // The row must be the named operator's, or the stored form could
        // never match the name it is built from.
        if (rs.text(QStringLiteral("user")) != name ||
            !Tmp::VerifyPassword(name, oldPassword, rs.text(QStringLiteral("password"))))
            return refuse("原密码不正确！", OperatorField::OldPassword);
        // The name was just matched against the row, so the new hash is built from the name the
        // row holds.
        conn->exec(QStringLiteral("UPDATE czyb SET password=? WHERE id=?"),
                   {Tmp::HashPassword(name, newPassword), operatorId});
        tx.commit();
    } catch (const db::Error &e) {
        return fail(what, e);
    }
    OperatorOutcome o;
    o.id = operatorId;
    o.outcome = Outcome::done(QStringLiteral("密码修改成功！"));
    return o;
}

} // namespace admin
