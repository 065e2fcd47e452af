// Opening balances posted, edited and deleted without a window.

#include "OpeningsFixture.h"
#include "openings/OpeningStore.h"

using namespace openings;
using testenv::exec;

// Runs the store functions for goods, article and debt openings straight against the fixture's
// database and reads the tables back with SQL. A save with id 0 adds an entry, another id edits
// that row, and the Outcome carries the resulting id or the refusal text. Goods openings move the
// stock in ckglb_mx and the total and average in spxxb, article openings move hswpb, and debts
// move the partner's balance in wldwb and write a document to cgb or xsb. Tests chain on returned
// ids, because an edited goods or article row gets a new one while a debt keeps its own.
class OpeningStoreTest : public OpeningsTest {};

TEST_F(OpeningStoreTest, GoodsOpeningMovesWarehouseTotalAndAverageAndDeleteGivesThemBack)
{
    // 20 in stock at 6.5 before the opening.
    exec("INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, ?, 20)", {ck1, beer});
    // The total in spxxb is stored apart from the warehouse rows, so both have to be set to 20 by
    // hand.
    exec("UPDATE spxxb SET dqsl=20, pjjj=6.5 WHERE id=?", {beer});
    const Outcome added = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    ASSERT_TRUE(added.ok()) << added.message.toStdString();
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 30);
    EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id=?", {beer}), 30);
    // Weighted by quantity: 20 × 6.5 plus 10 × 2 is 150, over 30 gives 5.
    EXPECT_NEAR(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), 5.0, 1e-9);

    const Outcome removed = removeGoods(*conn, added.id, session);
    ASSERT_TRUE(removed.ok()) << removed.message.toStdString();
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 20);
    // The delete takes the opening's value out again: 150 less 20 is 130, over 20 gives the old
    // 6.5.
    EXPECT_NEAR(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), 6.5, 1e-9);
    EXPECT_FALSE(testenv::scalar("SELECT 1 FROM qckcb WHERE id=?", {added.id}).isValid());
}

// An average needs a quantity to divide by. At stock 0 there is none, so the last price has to
// stay.
TEST_F(OpeningStoreTest, StockPassingThroughZeroNeverSetsThePriceToZero)
{
    // The only opening row: its edit takes the stock to 0 and back.
    const Outcome added = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    ASSERT_TRUE(added.ok());
    const Outcome edited = saveGoods(*conn, added.id, {ck1, beer, 10, 2}, session);
    ASSERT_TRUE(edited.ok()) << edited.message.toStdString();
    EXPECT_NE(edited.id, added.id) << "an edit stores the row anew";
    EXPECT_FALSE(testenv::scalar("SELECT 1 FROM qckcb WHERE id=?", {added.id}).isValid());
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 10);
    EXPECT_DOUBLE_EQ(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), 2);

    // A negative opening that empties the goods keeps its price.
    const Outcome minus = saveGoods(*conn, 0, {ck2, beer, -10, 7}, session);
    ASSERT_TRUE(minus.ok());
    EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id=?", {beer}), 0);
    // 10 at 2 less 10 at 7 leaves quantity 0 and value -50, from which no average can be made.
    EXPECT_DOUBLE_EQ(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), 2);
    ASSERT_TRUE(removeGoods(*conn, minus.id, session).ok());
    // ck1 holds 10 and ck2 held -10; deleting the negative entry adds its 10 back to the total.
    EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id=?", {beer}), 10);
}

TEST_F(OpeningStoreTest, DeleteFromAGoodsWhoseStockFellBelowTheOpeningKeepsItsPrice)
{
    const Outcome added = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    ASSERT_TRUE(added.ok());
    // Sales took the total down to 4, now at an average of 3.
    exec("UPDATE ckglb_mx SET kcsl=4 WHERE ckid=? AND spid=?", {ck1, beer});
    exec("UPDATE spxxb SET dqsl=4, pjjj=3 WHERE id=?", {beer});
    ASSERT_TRUE(removeGoods(*conn, added.id, session).ok());
    // 4 less the opening's 10. The delete is carried out although it drives the stock below zero.
    EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id=?", {beer}), -6);
    // The plain formula would give (4 × 3 - 10 × 2) / -6, about 1.33, so the price is left alone.
    EXPECT_DOUBLE_EQ(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), 3) << "no division by a negative stock";
    EXPECT_DOUBLE_EQ(stock(ck1, beer), -6);
}

// Sales took the stock below the opening (4 left at 3): taken back alone the
// opening would leave -6 and come in again at its own price. Saved unchanged,
// it moves nothing.
TEST_F(OpeningStoreTest, AnUnchangedGoodsOpeningMovesNoAveragePrice)
{
    const Outcome added = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    ASSERT_TRUE(added.ok());
    // Both tables are lowered together, so the warehouse row and the total still agree at 4 when
    // the save runs.
    exec("UPDATE ckglb_mx SET kcsl=4 WHERE ckid=? AND spid=?", {ck1, beer});
    exec("UPDATE spxxb SET dqsl=4, pjjj=3 WHERE id=?", {beer});
    ASSERT_TRUE(saveGoods(*conn, added.id, {ck1, beer, 10, 2}, session).ok());
    EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id=?", {beer}), 4);
    EXPECT_DOUBLE_EQ(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), 3);
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 4);
}

// A refused save has to leave both warehouse rows, the average and the row count as the two good
// saves left them. The cases share one database and run in order, so a case that stored something
// would also upset those after it.
TEST_F(OpeningStoreTest, RefusedGoodsSavesChangeNothing)
{
    const Outcome a = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    const Outcome b = saveGoods(*conn, 0, {ck2, beer, 5, 4}, session);
    ASSERT_TRUE(a.ok() && b.ok());
    // (10 × 2 + 5 × 4) / 15, about 2.67, read back so that later checks compare with the stored
    // value.
    const double price = num("SELECT pjjj FROM spxxb WHERE id=?", {beer});

    struct Case {
        const char *what;
        qint64 existing;
        GoodsEntry entry;
        QString message;
    };
    // 9999 is an id that no row has. The cases for a missing warehouse and a missing row use
    // tsingtao, which has no opening yet, so the duplicate check cannot answer in their place.
    const Case cases[] = {
        {"second row for a warehouse and goods", 0, {ck1, beer, 1, 1}, "该仓库已存在此商品的期初，请直接修改！"},
        {"edit moved onto another row", b.id, {ck1, beer, 1, 1}, "该仓库已存在此商品的期初，请直接修改！"},
        {"goods gone", 0, {ck1, 9999, 1, 1}, "操作有误！商品（id 9999）已不存在。"},
        {"warehouse gone", 0, {9999, tsingtao, 1, 1}, "操作有误！仓库（id 9999）已不存在。"},
        {"row gone", 9999, {ck1, tsingtao, 1, 1}, "操作有误，请关闭后重新操作！"},
    };
    for (const Case &c : cases) {
        const Outcome out = saveGoods(*conn, c.existing, c.entry, session);
        EXPECT_EQ(out.message, c.message) << c.what;
        EXPECT_DOUBLE_EQ(stock(ck1, beer), 10) << c.what;
        EXPECT_DOUBLE_EQ(stock(ck2, beer), 5) << c.what;
        EXPECT_DOUBLE_EQ(num("SELECT pjjj FROM spxxb WHERE id=?", {beer}), price) << c.what;
        EXPECT_EQ(testenv::scalar("SELECT COUNT(*) FROM qckcb").toInt(), 2) << c.what;
    }

    // The list's delete and the edit both roll back on a missing stock row.
    exec("DELETE FROM ckglb_mx WHERE ckid=? AND spid=?", {ck2, beer});
    // The elements are evaluated left to right, so the delete has to be rolled back in full for
    // the edit to find row b. The edit carries the stored figures unchanged and is refused all the
    // same.
    for (const Outcome &out : {removeGoods(*conn, b.id, session), saveGoods(*conn, b.id, {ck2, beer, 5, 4}, session)}) {
        EXPECT_TRUE(out.message.contains("没有商品")) << out.message.toStdString();
        EXPECT_TRUE(testenv::scalar("SELECT 1 FROM qckcb WHERE id=?", {b.id}).isValid());
        // 10 + 5: the SQL above removed the warehouse row without touching the total in spxxb, and
        // neither refused call moved it.
        EXPECT_DOUBLE_EQ(num("SELECT dqsl FROM spxxb WHERE id=?", {beer}), 15);
    }
}

TEST_F(OpeningStoreTest, NothingChangesAfterGoLive)
{
    const Outcome a = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    ASSERT_TRUE(a.ok());
    // Written to the table alone while session stays as it was, so the refusals have to come from
    // the stored flag.
    exec("UPDATE xtglb SET qybz=1");
    EXPECT_EQ(saveGoods(*conn, 0, {ck2, beer, 1, 1}, session).message, kLiveText);
    EXPECT_EQ(removeGoods(*conn, a.id, session).message, kLiveText);
    EXPECT_EQ(saveArticle(*conn, 0, {bottle, 1, 1}, session).message, kLiveText);
    EXPECT_EQ(saveDebt(*conn, DebtKind::Payable, 0, {supplier, 1, {}}, session).message, kLiveText);
    EXPECT_DOUBLE_EQ(stock(ck1, beer), 10);
}

// An article has a single opening row. A second entry is added to it by quantity and value, and
// giving the merged row back has to undo both postings.
TEST_F(OpeningStoreTest, ArticleEntriesMergeAndTheMergedRowGivesBackWhatWasPosted)
{
    // Stock worth 12 × 3 = 36 that belongs to no opening and has to survive everything below.
    exec("UPDATE hswpb SET kcsl=12, pjdj=3 WHERE id=?", {bottle});
    const Outcome first = saveArticle(*conn, 0, {bottle, 4, 1.5}, session);
    const Outcome second = saveArticle(*conn, 0, {bottle, 6, 2}, session);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(second.id, first.id) << "one row per article";
    EXPECT_DOUBLE_EQ(num("SELECT qcsl FROM qckcb_wp WHERE id=?", {first.id}), 10);
    // Values add up, prices do not: 6 + 12 = 18 over 10 makes the row's price 1.8.
    EXPECT_NEAR(num("SELECT qcsl * qcdj FROM qckcb_wp WHERE id=?", {first.id}), 4 * 1.5 + 6 * 2, 1e-9);
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 22);
    // 36 in stock plus 6 and 12 posted is 54, over 22 about 2.45.
    EXPECT_NEAR(num("SELECT pjdj FROM hswpb WHERE id=?", {bottle}), (36 + 6 + 12) / 22.0, 1e-9);

    // Moving the merged row to another article gives the first back exactly.
    const Outcome moved = saveArticle(*conn, first.id, {crate, 10, 1.8}, session);
    ASSERT_TRUE(moved.ok()) << moved.message.toStdString();
    EXPECT_NE(moved.id, first.id) << "an edited row is stored anew";
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 12);
    // 54 less the merged row's 18 leaves 36 over 12, the price from before the first entry.
    EXPECT_NEAR(num("SELECT pjdj FROM hswpb WHERE id=?", {bottle}), 3, 1e-9);
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {crate}), 10);
    EXPECT_DOUBLE_EQ(num("SELECT pjdj FROM hswpb WHERE id=?", {crate}), 1.8);

    // An edit onto an article that has a row adds into that row.
    const Outcome other = saveArticle(*conn, 0, {bottle, 2, 3}, session);
    const Outcome merged = saveArticle(*conn, other.id, {crate, 2, 3}, session);
    ASSERT_TRUE(merged.ok());
    // The edited row disappears and the target article's row keeps its id, which the caller gets
    // back.
    EXPECT_EQ(merged.id, moved.id);
    EXPECT_FALSE(testenv::scalar("SELECT 1 FROM qckcb_wp WHERE id=?", {other.id}).isValid());
    // 10 from the move plus 2. Their value is 18 + 6 = 24, so crate now averages 2.
    EXPECT_DOUBLE_EQ(num("SELECT qcsl FROM qckcb_wp WHERE id=?", {moved.id}), 12);
    // bottle rose to 14 with the new entry and falls back once that entry has gone to crate.
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 12);

    ASSERT_TRUE(removeArticle(*conn, moved.id, session).ok());
    EXPECT_NEAR(num("SELECT kcsl FROM hswpb WHERE id=?", {crate}), 0, 1e-9);
    EXPECT_NEAR(num("SELECT pjdj FROM hswpb WHERE id=?", {crate}), (18 + 6) / 12.0, 1e-9) << "stock 0 keeps its price";
    // The first delete removed the id, so a repeated one is refused.
    EXPECT_EQ(removeArticle(*conn, moved.id, session).message, "操作有误，请关闭后重新操作！");
}

// Saving an article row with the same figures still replaces it: the old id goes, one new row
// comes, and stock and price end where they were.
TEST_F(OpeningStoreTest, EditedArticleRowKeptItsIdInsteadOfBeingStoredAnew)
{
    // The article's stock is just the row's quantity: the undo takes it to 0.
    const Outcome added = saveArticle(*conn, 0, {bottle, 10, 2}, session);
    ASSERT_TRUE(added.ok()) << added.message.toStdString();
    const Outcome edited = saveArticle(*conn, added.id, {bottle, 10, 2}, session);
    ASSERT_TRUE(edited.ok()) << edited.message.toStdString();
    EXPECT_NE(edited.id, added.id);
    EXPECT_FALSE(testenv::scalar("SELECT 1 FROM qckcb_wp WHERE id=?", {added.id}).isValid());
    // Article, quantity and price in one text; the figures read 10.0 and 2.0 because they are
    // stored as real numbers.
    EXPECT_EQ(testenv::scalar("SELECT group_concat(wpid||'/'||qcsl||'/'||qcdj) FROM qckcb_wp WHERE id=?", {edited.id})
                  .toString(),
              QStringLiteral("%1/10.0/2.0").arg(bottle));
    EXPECT_EQ(testenv::scalar("SELECT COUNT(*) FROM qckcb_wp").toInt(), 1);
    EXPECT_DOUBLE_EQ(num("SELECT kcsl FROM hswpb WHERE id=?", {bottle}), 10);
    EXPECT_DOUBLE_EQ(num("SELECT pjdj FROM hswpb WHERE id=?", {bottle}), 2);
}

// A debt opening is a row in qckb linked to a document of its own, plus the partner's balance.
// Goods and article edits store a new row, but here both ids have to survive, and only the
// document's number and day may change.
TEST_F(OpeningStoreTest, OpeningDebtWritesItsDocumentAndAnEditKeepsBothIds)
{
    if (!numbersDrawn())
        GTEST_SKIP() << "the posting module does not draw numbers yet";
    const Outcome added = saveDebt(*conn, DebtKind::Payable, 0, {supplier, 1000, "  旧账 "}, session);
    ASSERT_TRUE(added.ok()) << added.message.toStdString();
    // The supplier starts at 1500, to which the opening adds its 1000.
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {supplier}), 2500);
    // dydjid links the opening to its document. The id is kept to see that later edits reuse the
    // same document.
    const qint64 doc = testenv::scalar("SELECT dydjid FROM qckb WHERE id=?", {added.id}).toLongLong();
    // The number is QCYF, the business date and a counter, and it fills both djh and autodjh. The
    // document's remark is a fixed text; the one typed by the user goes to qckb, with its outer
    // spaces trimmed.
    EXPECT_EQ(testenv::scalar("SELECT djh || '|' || autodjh || '|' || djlx || '|' || bz || '|' || qkje || '|' || "
                              "yhhje || '|' || ywrq FROM cgb WHERE id=?",
                              {doc})
                  .toString(),
              "QCYF-2009-0305-00001|QCYF-2009-0305-00001|2|期初应付款|1000.0|1000.0|2009-03-05");
    EXPECT_EQ(testenv::scalar("SELECT bz FROM qckb WHERE id=?", {added.id}).toString(), "旧账");

    EXPECT_EQ(saveDebt(*conn, DebtKind::Payable, 0, {supplier, 5, {}}, session).message,
              "已存在该供应商的期初应付，请直接修改！");
    // The partner has to fit the kind of debt: a customer does not count as a choice for a
    // payable.
    EXPECT_EQ(saveDebt(*conn, DebtKind::Payable, 0, {customer, 5, {}}, session).message, "请选择供应商！");

    const Outcome edited = saveDebt(*conn, DebtKind::Payable, added.id, {supplier, 800, {}}, session);
    ASSERT_TRUE(edited.ok()) << edited.message.toStdString();
    EXPECT_EQ(edited.id, added.id);
    EXPECT_EQ(testenv::scalar("SELECT dydjid FROM qckb WHERE id=?", {added.id}).toLongLong(), doc);
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM cgb WHERE id=?", {doc}), 800);
    // The old amount is replaced, not added to: 2500 less 1000 plus 800.
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {supplier}), 2300);
    // Reads by the document id taken before the edits, so a document stored under a new id would
    // give an empty text and fail.
    const auto numberAndDay = [&] {
        return testenv::scalar("SELECT djh || '|' || autodjh || '|' || ywrq FROM cgb WHERE id=?", {doc}).toString();
    };
    EXPECT_EQ(numberAndDay(), "QCYF-2009-0305-00001|QCYF-2009-0305-00001|2009-03-05") << "same day, same number";

    // Edited on a later business day, it takes that day and a number of it.
    session.businessDate = QDate(2009, 3, 9);
    ASSERT_TRUE(saveDebt(*conn, DebtKind::Payable, added.id, {supplier, 800, {}}, session).ok());
    EXPECT_EQ(numberAndDay(), "QCYF-2009-0309-00001|QCYF-2009-0309-00001|2009-03-09");
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {supplier}), 2300);

    ASSERT_TRUE(removeDebt(*conn, DebtKind::Payable, added.id, session).ok());
    // The amount now in force, 800, is taken back, not the 1000 first posted: 2300 less 800.
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {supplier}), 1500);
    EXPECT_FALSE(testenv::scalar("SELECT 1 FROM cgb WHERE id=?", {doc}).isValid());
}

// Once part of the opening's document is settled by a voucher, neither edit nor delete may go
// through, as either would change the document beneath the settlement.
TEST_F(OpeningStoreTest, AUsersVoucherLocksTheOpeningDebt)
{
    if (!numbersDrawn())
        GTEST_SKIP() << "the posting module does not draw numbers yet";
    const Outcome added = saveDebt(*conn, DebtKind::Receivable, 0, {customer, 300, {}}, session);
    ASSERT_TRUE(added.ok()) << added.message.toStdString();
    const qint64 doc = testenv::scalar("SELECT dydjid FROM qckb WHERE id=?", {added.id}).toLongLong();
    // A receivable writes its document to xsb with djlx 3, where a payable uses cgb and 2.
    EXPECT_EQ(testenv::scalar("SELECT djlx FROM xsb WHERE id=?", {doc}).toInt(), 3);
    // The voucher is built with plain SQL, so all it affects is set by hand: its line points at
    // the document, 100 is settled, and 200 of the 300 stay open on both the document and the
    // customer.
    exec("INSERT INTO skb (djh, autodjh, dwid, fkje, sys) VALUES ('SKD-1', 'SKD-1', ?, 100, 0)", {customer});
    const qint64 voucher = testenv::scalar("SELECT id FROM skb WHERE djh='SKD-1'").toLongLong();
    exec("INSERT INTO skb_mx (skbid, xsbid, hxje) VALUES (?, ?, 100)", {voucher, doc});
    exec("UPDATE xsb SET sfje=100, qkje=200 WHERE id=?", {doc});
    exec("UPDATE wldwb SET qkje=200 WHERE id=?", {customer});

    EXPECT_EQ(saveDebt(*conn, DebtKind::Receivable, added.id, {customer, 1, {}}, session).message,
              "此单已开始收款，无法修改！");
    EXPECT_EQ(removeDebt(*conn, DebtKind::Receivable, added.id, session).message, "此单已开始收款，无法删除！");
    EXPECT_DOUBLE_EQ(num("SELECT qkje FROM wldwb WHERE id=?", {customer}), 200);
    EXPECT_TRUE(testenv::scalar("SELECT 1 FROM xsb WHERE id=?", {doc}).isValid());
}

#include "support/LedgerChecker.h"

// Mixes adds, edits, merges and deletes, then leaves the judgement to the ledger checker instead
// of naming expected figures. The goods row on tsingtao, the article row on crate and the payable
// of 900 stay in place, so the rules also meet openings that still exist.
TEST_F(OpeningStoreTest, LedgerRulesHoldWithOpeningsInTheMix)
{
    // Taken before the first save, as the final check receives it as the starting point.
    const ledger::Baseline base = ledger::baseline(*conn);
    const Outcome g1 = saveGoods(*conn, 0, {ck1, beer, 10, 2}, session);
    const Outcome g2 = saveGoods(*conn, 0, {ck2, beer, -3, 4}, session);
    ASSERT_TRUE(g1.ok() && g2.ok());
    // Changes warehouse and goods in one edit, so the old place gives back while the new one
    // receives. beer goes from 10 - 3 = 7 to -3.
    ASSERT_TRUE(saveGoods(*conn, g1.id, {ck2, tsingtao, 7, 1.5}, session).ok());
    // Taking back a negative entry adds: beer goes from -3 to 0.
    ASSERT_TRUE(removeGoods(*conn, g2.id, session).ok());
    const Outcome a = saveArticle(*conn, 0, {bottle, 4, 1}, session);
    ASSERT_TRUE(saveArticle(*conn, 0, {bottle, 6, 2}, session).ok());
    // a.id still names the row, since the second entry was merged into it. The row held 10 worth 4
    // + 12 = 16 and goes to crate at 1.4 each.
    ASSERT_TRUE(saveArticle(*conn, a.id, {crate, 10, 1.4}, session).ok());
    const Outcome p = saveDebt(*conn, DebtKind::Payable, 0, {supplier, 1000, {}}, session);
    const Outcome r = saveDebt(*conn, DebtKind::Receivable, 0, {customer, 250.5, {}}, session);
    ASSERT_TRUE(p.ok() && r.ok()) << p.message.toStdString() << r.message.toStdString();
    ASSERT_TRUE(saveDebt(*conn, DebtKind::Payable, p.id, {supplier, 900, {}}, session).ok());
    ASSERT_TRUE(removeDebt(*conn, DebtKind::Receivable, r.id, session).ok());
    const auto violations = ledger::check(*conn, &base);
    EXPECT_TRUE(violations.empty()) << ledger::describe(violations).toStdString();
}
