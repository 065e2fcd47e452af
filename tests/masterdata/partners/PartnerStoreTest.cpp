// The partner rows of one kind: list queries, code proposal, save, delete plan.

#include "masterdata/partners/PartnerStore.h"
#include "PartnerFixture.h"
#include "platform/db/Recordset.h"

using namespace partners;

// Calls the partner store without any window and reads the tables back to see what was written or
// left alone. Tests that need rows call smallTrees themselves; the ones about codes and plans work
// on plain values. A category is identified by kind and key together, with dwlx 1 for suppliers
// and 2 for customers, so the same key can name two different categories. Saving reports its
// result as an outcome kind, and deleting runs a plan whose checks are asked in order until one
// refuses.
class PartnerStoreTest : public PartnerTest
{
protected:
    static QStringList names(const Query &q)
    {
        // Each row becomes "name@category", so one comparison covers which partners are listed, in
        // which order, and which category the query joined to them.
        QStringList out;
        auto r = glmk::ExecSql(q.sql, q.params);
        EXPECT_TRUE(r.ok()) << r.error().toStdString();
        for (r->moveFirst(); !r->eof(); r->moveNext())
            out << r->text(QStringLiteral("dwmc")) + QLatin1Char('@') + r->text(QStringLiteral("ntext"));
        return out;
    }
    static PartnerValues values(const QString &code, const QString &name, const QString &key)
    {
        // Only the entries a save needs are filled in. A test adds others, such as dwdz, itself.
        PartnerValues v;
        v.texts.insert(QStringLiteral("dwbh"), code);
        v.texts.insert(QStringLiteral("dwmc"), name);
        v.texts.insert(QStringLiteral("pysz"), QStringLiteral("X"));
        v.categoryKey = key;
        return v;
    }
};

TEST_F(PartnerStoreTest, FreeCodesFillGapsFirstAndGrowPastSixDigits)
{
    struct Case {
        const char *prefix;
        QStringList taken;
        const char *expected;
    } cases[] = {
        {"GY", {}, "GY000001"},
        {"GY", {"GY000001", "GY000003"}, "GY000002"},
        {"GY", {"GY000001", "GY000002", "GY000003"}, "GY000004"},
        {"GY", {"gy000001"}, "GY000002"}, // codes compare without letter case
        {"GY", {"GY-17", "000001"}, "GY000001"},
        {"", {"000001"}, "000002"},
    };
    // The lowest free number wins: with 1 and 3 taken the answer is 2. Codes that are not the
    // prefix followed by digits are ignored, so "GY-17" and "000001" leave GY000001 free, while an
    // empty prefix makes "000001" count.
    for (const Case &c : cases) {
        QSet<QString> taken(c.taken.begin(), c.taken.end());
        EXPECT_EQ(firstFreeCode(QString::fromUtf8(c.prefix), taken), QString::fromUtf8(c.expected)) << c.expected;
    }
    QSet<QString> full;
    // Fills every six-digit number, from A000001 to A999999. Six is a minimum width, so the next
    // number, 1000000, simply takes a seventh digit.
    for (int n = 1; n <= 999999; ++n)
        full.insert(QStringLiteral("A%1").arg(n, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(firstFreeCode(QStringLiteral("A"), full), QStringLiteral("A1000000"));
}

TEST_F(PartnerStoreTest, CodeProposalCountsOnlyThePartnersOfItsCategory)
{
    smallTrees();
    // 果汁 has GZ000001; a supplier elsewhere with a GZ code and a customer
    // with one do not count.
    partner(kSupplier, QStringLiteral("key0002"), QStringLiteral("GZ000002"), QStringLiteral("别处"));
    partner(kCustomer, QStringLiteral("key0002"), QStringLiteral("GZ000003"), QStringLiteral("客户"));
    EXPECT_EQ(nextPartnerCode(supplierKind(), QStringLiteral("key00010002")), QStringLiteral("GZ000002"));
    // The supplier filed here has a GZ code, which does not match this category's prefix SP, so
    // numbering starts at 1.
    EXPECT_EQ(nextPartnerCode(supplierKind(), QStringLiteral("key0002")), QStringLiteral("SP000001"));
    // The same key under the customers has the prefix CS. The GZ000003 customer added above does
    // not count, so the code follows the one CS code in use.
    EXPECT_EQ(nextPartnerCode(customerKind(), QStringLiteral("key0002")), QStringLiteral("CS000002"));
    // A null prefix is treated as an empty one and still yields a code. That differs from a
    // category that does not exist, for which no code is returned.
    category(kSupplier, QStringLiteral("key0003"), QStringLiteral("无前缀"), QVariant());
    EXPECT_EQ(nextPartnerCode(supplierKind(), QStringLiteral("key0003")), QStringLiteral("000001"));
    EXPECT_FALSE(nextPartnerCode(supplierKind(), QStringLiteral("key0009")));
    EXPECT_FALSE(nextPartnerCode(customerKind(), QStringLiteral("key00010002"))); // a supplier category only
}

TEST_F(PartnerStoreTest, ListsKeepTheKindsApartAndFollowTheSubtree)
{
    smallTrees();
    // A supplier filed under a key only the customers use, and one without a category.
    partner(kSupplier, QStringLiteral("key0009"), QStringLiteral("X1"), QStringLiteral("无类别"));
    EXPECT_EQ(names(listQuery(supplierKind())), (QStringList{"青岛啤酒厂@啤酒", "燕京@啤酒", "汇源@果汁"}));
    // Nothing is filed directly under key0001, so all three come from the two categories below it.
    EXPECT_EQ(names(listQuery(supplierKind(), QStringLiteral("key0001"))),
              (QStringList{"青岛啤酒厂@啤酒", "燕京@啤酒", "汇源@果汁"}));
    EXPECT_EQ(names(listQuery(supplierKind(), QStringLiteral("key00010002"))), (QStringList{"汇源@果汁"}));
    EXPECT_TRUE(names(listQuery(supplierKind(), QStringLiteral("keycz"))).isEmpty());
    EXPECT_TRUE(names(listQuery(supplierKind(), QStringLiteral("key0002"))).isEmpty());
    // The customers' key0002 is 超市, never the suppliers' 食品.
    EXPECT_EQ(names(listQuery(customerKind())), (QStringList{"零散客户@零散客户", "华联@超市"}));
    // A key is data, not a pattern.
    EXPECT_TRUE(names(listQuery(supplierKind(), QStringLiteral("%"))).isEmpty());
}

TEST_F(PartnerStoreTest, InsertWritesTheEntriesTrimmedAndLeavesTheBalancesAlone)
{
    smallTrees();
    // The blanks around code and name, and around the address below, are there to be trimmed by
    // the save.
    PartnerValues v =
        values(QStringLiteral("  GZ000002 "), QStringLiteral(" 农夫山泉 "), QStringLiteral("key00010002"));
    v.texts.insert(QStringLiteral("dwdz"), QStringLiteral(" 杭州 "));
    v.disabled = true;
    const SaveOutcome o = insertPartner(supplierKind(), v);
    // The new id is used in the next query, so a failed insert has to stop the test here.
    ASSERT_EQ(o.kind, SaveOutcome::Saved) << o.error.toStdString();
    auto r = glmk::ExecSql(QStringLiteral("SELECT * FROM wldwb WHERE id=?"), {o.id});
    EXPECT_EQ(r->text("dwbh"), "GZ000002");
    EXPECT_EQ(r->text("dwmc"), "农夫山泉");
    EXPECT_EQ(r->text("dwdz"), "杭州");
    EXPECT_FALSE(r->isNull("email")); // an empty box is stored as empty text
    EXPECT_EQ(r->integer("tybz"), 1);
    EXPECT_EQ(r->integer("dwlx"), 1);
    EXPECT_EQ(r->text("lbkey"), "key00010002");
    // PartnerValues was given no balances, so a new partner starts with both at zero rather than
    // null or some entry.
    EXPECT_EQ(r->number("qkje"), 0.0);
    EXPECT_EQ(r->number("flje"), 0.0);
}

TEST_F(PartnerStoreTest, ACodeIsTakenOnlyByAnotherPartnerOfTheSameKind)
{
    smallTrees();
    // Any supplier category: PJ000001 is 青岛啤酒厂's.
    EXPECT_EQ(insertPartner(supplierKind(), values("pj000001", "新", "key0002")).kind, SaveOutcome::CodeTaken);
    // A supplier's code is free for a customer.
    EXPECT_EQ(insertPartner(customerKind(), values("PJ000001", "新", "key0002")).kind, SaveOutcome::Saved);
    // A partner keeps its own code; it cannot take another's.
    EXPECT_EQ(updatePartner(supplierKind(), yanjing, values("PJ000002", "燕京", "key00010001")).kind,
              SaveOutcome::Saved);
    // PJ000001 belongs to another supplier, so the code a partner may keep is its own and no
    // other.
    EXPECT_EQ(updatePartner(supplierKind(), yanjing, values("PJ000001", "燕京", "key00010001")).kind,
              SaveOutcome::CodeTaken);
    // Read back to show that the refused update left the code of the successful one in place.
    EXPECT_EQ(value("SELECT dwbh FROM wldwb WHERE id=?", {yanjing}).toString(), "PJ000002");
}

TEST_F(PartnerStoreTest, UpdateRefusesAGonePartnerTheShippedCustomerAndAForeignCategory)
{
    smallTrees();
    EXPECT_EQ(updatePartner(supplierKind(), 999, values("X", "X", "key0002")).kind, SaveOutcome::Gone);
    // A customer is not a supplier.
    EXPECT_EQ(updatePartner(supplierKind(), hualian, values("X", "X", "key0002")).kind, SaveOutcome::Gone);
    // A supplier whose category row was deleted counts as gone too.
    testenv::exec("DELETE FROM wldwb_lb WHERE dwlx=1 AND nkey='key00010002'");
    // The target key0002 does exist, so the refusal comes from the category the supplier is filed
    // under now, which was just deleted.
    EXPECT_EQ(updatePartner(supplierKind(), huiyuan, values("GZ000001", "汇源", "key0002")).kind, SaveOutcome::Gone);
    EXPECT_EQ(updatePartner(customerKind(), lskh, values("lskh", "散客", "key0001")).kind, SaveOutcome::Protected);
    // The update carried another name, and the old one is still stored: the shipped customer is
    // refused before anything is written.
    EXPECT_EQ(value("SELECT dwmc FROM wldwb WHERE id=?", {lskh}).toString(), "零散客户");
    // Filing into a category of the other kind, or none, is refused.
    EXPECT_EQ(updatePartner(supplierKind(), qingdao, values("PJ000001", "青岛", "key0009")).kind,
              SaveOutcome::NoCategory);
    // This key exists, but among the suppliers. Looking it up without the kind would let the
    // customer in.
    EXPECT_EQ(insertPartner(customerKind(), values("K1", "K", "key00010001")).kind, SaveOutcome::NoCategory);
}

TEST_F(PartnerStoreTest, AnEditMovesThePartnerAndKeepsItsBalances)
{
    smallTrees();
    ASSERT_EQ(updatePartner(supplierKind(), qingdao, values("PJ000001", "青岛", "key0002")).kind, SaveOutcome::Saved);
    EXPECT_EQ(value("SELECT lbkey FROM wldwb WHERE id=?", {qingdao}).toString(), "key0002");
    // The values passed in hold no balance. An update that wrote every column would lose the
    // 1234.5 here.
    EXPECT_EQ(value("SELECT qkje FROM wldwb WHERE id=?", {qingdao}).toDouble(), 1234.5);
    EXPECT_EQ(value("SELECT dwlx FROM wldwb WHERE id=?", {qingdao}).toInt(), 1);
}

TEST_F(PartnerStoreTest, DeletePlanAsksTheShippedRecordThenTheKindsDocumentsThenEveryOtherTable)
{
    // Lists the tables in the order they are checked. The order matters, because the first hit
    // supplies the message the user sees.
    auto tables = [](const listframe::DeletePlan &p) {
        QStringList out;
        for (const auto &c : p.checks)
            out << c.table;
        return out;
    };
    const auto s = deletePlan(supplierKind());
    EXPECT_EQ(s.table, "wldwb");
    // qtb appears once although two of its columns, qkdwid and skdwid, can name a partner, so that
    // one check covers both.
    EXPECT_EQ(tables(s), (QStringList{"cgb", "jrjcb", "fkb", "qckb", "xsshckb", "xsb", "skb", "hsb", "flb", "djb",
                                      "fltxb", "qtb"}));
    EXPECT_EQ(s.checks.front().message, "采购信息中含有该供应商记录，无法删除！");
    const auto c = deletePlan(customerKind());
    // The customers' plan begins with wldwb itself, the check for the shipped record, and asks
    // sales documents before purchases; for suppliers purchases come first.
    EXPECT_EQ(tables(c), (QStringList{"wldwb", "xsshckb", "xsb", "jrjcb", "skb", "qckb", "cgb", "fkb", "hsb", "flb",
                                      "djb", "fltxb", "qtb"}));
    EXPECT_EQ(c.checks.front().message, "此为系统定义客户，无法删除！");
    // Index 2 is xsb, after wldwb at 0 and xsshckb at 1.
    EXPECT_EQ(c.checks[2].message, "销售信息中含有该客户记录，无法删除！");
}

TEST_F(PartnerStoreTest, DeleteIsRefusedByEveryTableThatNamesThePartner)
{
    smallTrees();
    // One case per table and column that names a partner, for both kinds.
    struct Case {
        const char *table, *column, *label;
    } cases[] = {
        {"cgb", "dwid", "采购"},     {"xsshckb", "dwid", "送货"}, {"xsb", "dwid", "销售"},
        {"jrjcb", "dwid", "借货"},   {"fkb", "dwid", "付款"},     {"skb", "dwid", "收款"},
        {"qckb", "dwid", "期初"},    {"hsb", "dwid", "回收"},     {"flb", "dwid", "返利"},
        {"djb", "dwid", "定金"},     {"fltxb", "dwid", "返利提现"}, {"qtb", "qkdwid", "欠条"},
        {"qtb", "skdwid", "欠条"},
    };
    struct Kind {
        int dwlx;
        PartnerKind kind;
        const char *word;
    } kinds[] = {{kSupplier, supplierKind(), "供应商"}, {kCustomer, customerKind(), "客户"}};
    for (const Kind &k : kinds)
        for (const Case &c : cases) {
            // A new partner per case, inserted directly by the fixture, so the repeated code T
            // does not meet the check for taken codes.
            const qint64 id = partner(k.dwlx, "key0002", "T", "T");
            // Table and column names cannot be bound as parameters and are put into the text; the
            // id is bound.
            testenv::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.table, c.column), {id});
            const auto out = listframe::deleteRecord(deletePlan(k.kind), id);
            EXPECT_EQ(out.kind, listframe::DeleteOutcome::Refused) << c.table << "." << c.column << " " << k.word;
            // For cgb and a supplier the parts give 采购信息中含有该供应商记录，无法删除！
            EXPECT_EQ(out.message, QStringLiteral("%1信息中含有该%2记录，无法删除！")
                                       .arg(QString::fromUtf8(c.label), QString::fromUtf8(k.word)))
                << c.table << "." << c.column;
            EXPECT_EQ(count("wldwb WHERE id=?", {id}), 1);
            // Emptied so that the next case finds a reference in its own table alone. qtb needs
            // this too, being used twice in a row with different columns.
            testenv::exec(QStringLiteral("DELETE FROM %1").arg(c.table));
        }
    // The first table that names it decides: purchase before payment.
    testenv::exec("INSERT INTO fkb (dwid) VALUES (?)", {huiyuan});
    // Inserted after the payment yet reported first, so the order of the checks decides and not
    // the order of the rows.
    testenv::exec("INSERT INTO cgb (dwid) VALUES (?)", {huiyuan});
    EXPECT_EQ(listframe::checkReferences(deletePlan(supplierKind()).checks, huiyuan).message,
              "采购信息中含有该供应商记录，无法删除！");
    EXPECT_TRUE(listframe::deleteRecord(deletePlan(supplierKind()), yanjing).ok());
    EXPECT_EQ(count("wldwb WHERE id=?", {yanjing}), 0);
    EXPECT_EQ(count("wldwb_lb WHERE dwlx=1 AND nkey='key00010001'"), 1); // the category stays
}

TEST_F(PartnerStoreTest, TheWalkInCustomerIsRefusedBeforeAnyReference)
{
    smallTrees();
    // This customer now meets two reasons for refusal, and the message shows which of them is
    // asked first.
    testenv::exec("INSERT INTO xsb (dwid) VALUES (?)", {lskh});
    auto out = listframe::deleteRecord(deletePlan(customerKind()), lskh);
    EXPECT_EQ(out.message, "此为系统定义客户，无法删除！");
    // A code that differs in letter case is an ordinary customer.
    const qint64 other = partner(kCustomer, "key0002", "LSKH", "别的");
    // With no document naming it, this one is deleted, so the shipped customer is recognised by
    // the exact code lskh.
    EXPECT_TRUE(listframe::deleteRecord(deletePlan(customerKind()), other).ok());
    testenv::exec("INSERT INTO xsb (dwid) VALUES (?)", {hualian});
    EXPECT_EQ(listframe::deleteRecord(deletePlan(customerKind()), hualian).message,
              "销售信息中含有该客户记录，无法删除！");
}
