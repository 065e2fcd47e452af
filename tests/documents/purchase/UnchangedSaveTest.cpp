// A stored receipt or return opened in its entry window and saved without a
// change moves no balance, the average purchase price included, also where
// taking the document back alone would have met the price guard.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/Posting.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"
#include "shared/Glmk.h"

#include <QPushButton>

namespace
{

class UnchangedSaveTest : public DocumentFixture
{
protected:
    // One document of `kind` with one beer line, through the posting module.
    qint64 post(posting::KindId kind, double sl, double dj)
    {
        const posting::DocumentKind &k = posting::kind(kind);
        posting::Draft d;
        d.djh = d.autodjh = QStringLiteral("new");
        d.ywrq = QDate(2024, 3, 15);
        d.dwid = k.side == posting::Side::Sales ? customer : supplierA;
        d.ckid = warehouse;
        d.jbrid = employee;
        d.yhzhid = bank;
        d.zdr = QStringLiteral("管理员");
        d.lines = {{beer, sl, dj, {}}};
        d.yhhje = sl * dj;
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    template <class Window> void saveUnchanged(qint64 id)
    {
        Window w;
        w.Editbz = QStringLiteral("Edit");
        w.cgbid = id;
        w.show();
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }

    QString price() const
    {
        return QString::number(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {beer}), 'f', 4);
    }
    double stock() const { return number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}); }
};

struct Step {
    posting::KindId kind;
    double sl, dj;
};

struct Case {
    const char *name;
    std::vector<Step> history;
    int resaved;   // the step whose document is saved again
    const char *price; // before and after
    double stock;
};

TEST_F(UnchangedSaveTest, AnUnchangedSaveMovesNoAveragePrice)
{
    using K = posting::KindId;
    const Case cases[] = {
        {"a dearer receipt after most stock sold", {{K::PurchaseReceipt, 100, 1}, {K::PurchaseReceipt, 10, 50}, {K::SalesIssue, 95, 2}}, 1, "5.4545", 15},
        {"a receipt whose reversal alone empties the stock", {{K::PurchaseReceipt, 10, 5}, {K::PurchaseReceipt, 10, 9}, {K::SalesIssue, 15, 12}}, 1, "7.0000", 5},
        {"a return that left the stock below zero", {{K::PurchaseReceipt, 10, 5}, {K::SalesIssue, 9, 7}, {K::PurchaseReturn, 4, 8}}, 2, "5.0000", -3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testenv::exec(QStringLiteral("DELETE FROM fkb_mx"));
        testenv::exec(QStringLiteral("DELETE FROM fkb"));
        testenv::exec(QStringLiteral("DELETE FROM skb_mx"));
        testenv::exec(QStringLiteral("DELETE FROM skb"));
        testenv::exec(QStringLiteral("DELETE FROM cgb_mx"));
        testenv::exec(QStringLiteral("DELETE FROM cgb"));
        testenv::exec(QStringLiteral("DELETE FROM xsb_mx"));
        testenv::exec(QStringLiteral("DELETE FROM xsb"));
        testenv::exec(QStringLiteral("DELETE FROM ckglb_mx"));
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 0, pjjj = 0"));
        std::vector<qint64> ids;
        for (const Step &s : c.history)
            ids.push_back(post(s.kind, s.sl, s.dj));
        ASSERT_EQ(price(), QString::fromUtf8(c.price));
        ASSERT_DOUBLE_EQ(stock(), c.stock);
        if (c.history[size_t(c.resaved)].kind == K::PurchaseReturn)
            saveUnchanged<purchase::frmjxcgl_cgthd>(ids[size_t(c.resaved)]);
        else
            saveUnchanged<purchase::frmjxcgl_cgrkd>(ids[size_t(c.resaved)]);
        EXPECT_EQ(price(), QString::fromUtf8(c.price));
        EXPECT_DOUBLE_EQ(stock(), c.stock);
    }
}

// A changed save moves the price as one movement of the difference would:
// 10 more at 9 on 5 in stock at 7.
TEST_F(UnchangedSaveTest, AChangedSaveMovesThePriceByTheDifferenceOnce)
{
    using K = posting::KindId;
    post(K::PurchaseReceipt, 10, 5);
    const qint64 dearer = post(K::PurchaseReceipt, 10, 9);
    post(K::SalesIssue, 15, 12);
    posting::Draft d;
    auto conn = glmk::OpenData();
    const std::optional<posting::Snapshot> s = posting::loadSnapshot(*conn, QStringLiteral("cgb"), dearer);
    ASSERT_TRUE(s);
    d.djh = s->header.djh;
    d.ywrq = s->header.ywrq;
    d.dwid = supplierA;
    d.ckid = warehouse;
    d.jbrid = employee;
    d.yhzhid = bank;
    d.lines = {{beer, 20, 9, {}}};
    d.yhhje = 180;
    ASSERT_TRUE(posting::save(*conn, posting::kind(K::PurchaseReceipt), d, dearer, posting::Session::fromLogin()).ok());
    EXPECT_EQ(price(), QStringLiteral("8.3333")); // (5 × 7 + 10 × 9) / 15
    EXPECT_DOUBLE_EQ(stock(), 15);
}

} // namespace
