/*
 * Calls the operator and rights functions directly, without a window, and checks both the outcome
 * they return and what is left in czyb. An outcome carries its kind and the message to show, and
 * for entries also the field at fault. Names and passwords are stored trimmed, names are compared
 * without regard to case, and a stored password matches only together with the name it was hashed
 * under, which is why several tests verify it under two names. The PermissionString tests need no
 * database, as they only turn positions into strings and back.
 */
#include "admin/Operators.h"
#include "AdminFixture.h"
#include "admin/Permissions.h"
#include "shared/Tmp.h"

using namespace admin;
using admintest::accountScalar;
using admintest::operatorPassword;

class Operators : public admintest::AdminFixture
{
protected:
    // Adds an operator the test needs as its starting point and returns the id; the other two
    // entries are fixed.
    qint64 add(const QString &user, const QString &password)
    {
        auto o = addOperator({user, password, QStringLiteral("张三"), QStringLiteral("备注")});
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(o.outcome.ok()) << o.outcome.message.toStdString();
        return o.id;
    }
};

TEST_F(Operators, AddStoresTrimmedNameHashedPasswordAndClosedRights)
{
    auto o = addOperator({QStringLiteral("  zhang "), QStringLiteral(" 123 "), QStringLiteral(" 张三 "), QString()});
    ASSERT_TRUE(o.outcome.ok());
    EXPECT_EQ(o.outcome.message, QStringLiteral("添加成功，是否继续添加？"));
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT \"user\" FROM czyb WHERE id=?"), {o.id}).toString(),
              QStringLiteral("zhang"));
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT xm FROM czyb WHERE id=?"), {o.id}).toString(),
              QStringLiteral("张三"));
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT qx FROM czyb WHERE id=?"), {o.id}).toString(),
              QString(48, QLatin1Char('0')));
    // The stored value must not contain the password as typed, and must match it without the
    // surrounding spaces.
    const QString stored = operatorPassword(QStringLiteral("zhang"));
    EXPECT_FALSE(stored.contains(QStringLiteral("123")));
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("123"), stored));
}

TEST_F(Operators, AddRefusesEmptyAndTakenNamesWithoutRegardToCase)
{
    struct Case {
        const char *user;
        const char *message;
    } cases[] = {{"   ", "操作员不能为空！"},
                 {"SYSTEM", "操作员已存在，请重新输入！！"},
                 {"System", "操作员已存在，请重新输入！！"}};
    // Three spaces trim down to an empty name, and the other two differ from system in case alone.
    // All are faults of the name, so the field is User each time.
    for (const Case &c : cases) {
        auto o = addOperator({QString::fromUtf8(c.user), QString(), QString(), QString()});
        EXPECT_EQ(o.outcome.kind, Outcome::Refused) << c.user;
        EXPECT_EQ(o.outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(o.field, OperatorField::User);
    }
    // Only system is there, so no refused name was inserted.
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT count(*) FROM czyb")).toInt(), 1);
}

TEST_F(Operators, ApostropheInNameIsStoredLikeAnyOther)
{
    // An apostrophe would end a string literal if the name were pasted into the SQL text, so this
    // holds only while names are passed as values.
    const qint64 id = add(QStringLiteral("o'neil"), QStringLiteral("x"));
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT \"user\" FROM czyb WHERE id=?"), {id}).toString(),
              QStringLiteral("o'neil"));
}

TEST_F(Operators, AChangeWithoutAPasswordStoresTheEmptyPassword)
{
    // Starts from a password that is not empty: if the update left the stored one alone, the check
    // against the empty password would fail.
    const qint64 id = add(QStringLiteral("zhang"), QStringLiteral("secret"));
    auto o = updateOperator(id, {QStringLiteral("zhang"), QString(), QStringLiteral("张三丰"), QString()});
    ASSERT_TRUE(o.outcome.ok());
    EXPECT_EQ(o.outcome.message, QStringLiteral("修改成功！！"));
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QString(), operatorPassword(QStringLiteral("zhang"))));
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT xm FROM czyb WHERE id=?"), {id}).toString(),
              QStringLiteral("张三丰"));
}

TEST_F(Operators, RenameStoresThePasswordAgainUnderTheNewName)
{
    const qint64 id = add(QStringLiteral("zhang"), QStringLiteral("secret"));
    ASSERT_TRUE(
        updateOperator(id, {QStringLiteral(" li "), QStringLiteral("new"), QString(), QString()}).outcome.ok());
    const QString stored = operatorPassword(QStringLiteral("li"));
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("li"), QStringLiteral("new"), stored));
    // The right password under the old name no longer matches, so the value was made anew with
    // "li".
    EXPECT_FALSE(Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("new"), stored));
}

TEST_F(Operators, EditKeepsOwnNameAndRefusesAnothersName)
{
    const qint64 a = add(QStringLiteral("zhang"), QString());
    add(QStringLiteral("li"), QString());
    // The row's own name does not count as taken, otherwise no operator could be saved without a
    // rename.
    EXPECT_TRUE(
        updateOperator(a, {QStringLiteral("zhang"), QString(), QStringLiteral("x"), QString()}).outcome.ok());
    // "LI" meets the existing "li", so the comparison ignores case on a change as it does on an
    // add.
    auto o = updateOperator(a, {QStringLiteral("LI"), QStringLiteral("p"), QString(), QString()});
    EXPECT_EQ(o.outcome.message, QStringLiteral("操作员已存在，请重新输入！！"));
}

TEST_F(Operators, AdministratorCannotBeRenamedOrDeleted)
{
    const qint64 sys = accountScalar(QStringLiteral("SELECT id FROM czyb WHERE \"user\"='system'")).toLongLong();
    auto o = updateOperator(sys, {QStringLiteral("admin"), QStringLiteral("p"), QString(), QString()});
    EXPECT_EQ(o.outcome.kind, Outcome::Refused);
    EXPECT_EQ(deleteOperator(sys).message, QStringLiteral("系统管理员不允许删除！"));
    // The row is still there under its old name, so neither the rename nor the delete got through.
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT count(*) FROM czyb WHERE \"user\"='system'")).toInt(), 1);
}

TEST_F(Operators, DeleteRemovesTheRowAndReportsAMissingOne)
{
    const qint64 id = add(QStringLiteral("zhang"), QString());
    EXPECT_TRUE(deleteOperator(id).ok());
    EXPECT_EQ(accountScalar(QStringLiteral("SELECT count(*) FROM czyb WHERE id=?"), {id}).toInt(), 0);
    // Gone meanwhile: the delete says so as the editor says it; a save of
    // its entries, its password or its rights ends without a word.
    EXPECT_EQ(deleteOperator(id).message, QStringLiteral("操作有误，请关闭后重新操作！"));
    // The calls run as the array is built, when the row is already gone. The old password passed
    // is the empty one zhang had, so the missing row is what stops the change.
    const Outcome gone[] = {
        updateOperator(id, {QStringLiteral("zhang"), QString(), QString(), QString()}).outcome,
        changeOwnPassword(id, QStringLiteral("zhang"), QString(), QStringLiteral("new"), QStringLiteral("new")).outcome,
        saveRights(id, {1}),
    };
    for (const Outcome &o : gone) {
        EXPECT_EQ(o.kind, Outcome::Refused);
        // Refused with an empty message is how a caller learns that nothing was saved and that
        // there is nothing to show.
        EXPECT_EQ(o.message, QString());
    }
}

TEST_F(Operators, OwnPasswordChange)
{
    const qint64 id = add(QStringLiteral("zhang"), QStringLiteral("old"));
    // Has the same password as zhang on purpose, for the check with mixed id and name below.
    const qint64 other = add(QStringLiteral("li"), QStringLiteral("old"));
    // The order matters: the first two cases are refused and leave "old" in place, which the third
    // needs in order to succeed. "new" and "new " differ although they would be equal once
    // trimmed, so the two entries are compared as typed. In the third, " old " is accepted and "
    // new" is stored as "new".
    struct Case {
        const char *oldPw, *newPw, *confirm;
        Outcome::Kind kind;
        const char *message;
        OperatorField field;
    } cases[] = {
        {"old", "new", "new ", Outcome::Refused, "请保证两次新密码一致!", OperatorField::NewPassword},
        {"wrong", "new", "new", Outcome::Refused, "原密码不正确！", OperatorField::OldPassword},
        {" old ", " new", " new", Outcome::Done, "密码修改成功！", OperatorField::None},
    };
    for (const Case &c : cases) {
        auto o = changeOwnPassword(id, QStringLiteral("zhang"), QString::fromUtf8(c.oldPw), QString::fromUtf8(c.newPw),
                                   QString::fromUtf8(c.confirm));
        EXPECT_EQ(o.outcome.kind, c.kind) << c.oldPw;
        EXPECT_EQ(o.outcome.message, QString::fromUtf8(c.message));
        EXPECT_EQ(o.field, c.field);
    }
    EXPECT_TRUE(
        Tmp::VerifyPassword(QStringLiteral("zhang"), QStringLiteral("new"), operatorPassword(QStringLiteral("zhang"))));
    // Another operator's matching password does not pass for this one.
    auto o = changeOwnPassword(other, QStringLiteral("zhang"), QStringLiteral("old"), QString(), QString());
    EXPECT_EQ(o.outcome.message, QStringLiteral("原密码不正确！"));
    // Empty new password: accepted and then the login takes an empty box.
    ASSERT_TRUE(
        changeOwnPassword(id, QStringLiteral("zhang"), QStringLiteral("new"), QString(), QString()).outcome.ok());
    EXPECT_TRUE(Tmp::VerifyPassword(QStringLiteral("zhang"), QString(), operatorPassword(QStringLiteral("zhang"))));
}

TEST(PermissionString, PositionsWithoutABoxAreAlwaysWrittenAsZero)
{
    QSet<int> all;
    // Positions count from 1 to 48, so position p is the character at p - 1.
    for (int p = 1; p <= 48; ++p)
        all.insert(p);
    const QString s = rightsFromPositions(all);
    ASSERT_EQ(s.size(), 48);
    for (int p = 1; p <= 48; ++p) {
        // Two runs of six positions have no box, which leaves 48 - 12 = 36 that can be granted.
        const bool unused = (p >= 15 && p <= 20) || (p >= 35 && p <= 40);
        EXPECT_EQ(s.at(p - 1), unused ? QLatin1Char('0') : QLatin1Char('1')) << p;
    }
    // A short or odd string grants only its "1" characters.
    const QSet<int> g = grantedPositions(QStringLiteral("1x01"));
    // "1x01" has "1" at positions 1 and 4; the "x" counts as not granted, just like "0".
    EXPECT_EQ(g, (QSet<int>{1, 4}));
    // Position 2 lies past the end of a string of one character and reads as not granted, without
    // an error.
    EXPECT_FALSE(rightGranted(QStringLiteral("1"), 2));
}

TEST(PermissionString, EverySectionHasItsBoxesAndPage)
{
    int boxes = 0;
    for (const auto &s : permissionSections()) {
        // An editPosition of 0 means the section has a view box alone, so it adds one box instead
        // of two.
        boxes += s.editPosition ? 2 : 1;
        // Page 2 holds exactly the sections without an edit right; a section added there with one,
        // or elsewhere without one, fails here by name.
        EXPECT_EQ(s.page == 2, s.editPosition == 0) << s.name;
    }
    // 36 boxes, as many as the positions rightsFromPositions can write as "1".
    EXPECT_EQ(boxes, 14 + 14 + 8);
}

class Permissions : public admintest::AdminFixture
{
};

TEST_F(Permissions, SaveAndLoadRoundTrip)
{
    auto o = addOperator({QStringLiteral("zhang"), QString(), QString(), QString()});
    ASSERT_TRUE(saveRights(o.id, {1, 2, 16, 43}).ok());
    // 2 + 40 + 1 + 5 = 48 characters. Positions 1, 2 and 43 are kept, while 16 was passed in but
    // has no box and falls among the zeros.
    EXPECT_EQ(*loadRights(o.id), QStringLiteral("11") + QString(40, QLatin1Char('0')) + QStringLiteral("1") +
                                     QString(5, QLatin1Char('0')));
    // An id without a row is refused on saving and gives no value on loading, so the result of
    // loadRights may be dereferenced only for an operator known to exist.
    EXPECT_EQ(saveRights(99999, {1}).kind, Outcome::Refused);
    EXPECT_FALSE(loadRights(99999).has_value());
}
