// A stored receipt or return opened in its entry window and saved without a
// change moves no balance, the average purchase price included, also where
// taking the document back alone would have met the price guard; an edit
// there posts movement by movement.

#include "documents/frames/DocumentFixture.h"

#include "documents/core/Posting.h"
#include "documents/frames/LineEditorFrame.h"
#include "documents/purchase/PurchaseReceipt.h"
#include "documents/purchase/PurchaseReturn.h"
#include "shared/Glmk.h"
#include "support/OnScreen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace
{

// Builds short purchase and sales histories through the posting module, then saves one stored
// document again through its entry window and compares price and stock with the goods row in the
// database. Both tests run a table of cases in one database, so each case starts by emptying it
// and then posts its steps in order, keeping the returned ids. The ids sit at the same positions
// as the steps, which is how a case names the document to reopen. The first test presses only the
// save button, while the second works the line editor or the warehouse box as a user would.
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
        // The document total has to agree with its single line: 10 at 5 gives 50.
        d.yhhje = sl * dj;
        auto conn = glmk::OpenData();
        const posting::Result r = posting::save(*conn, k, d, 0, posting::Session::fromLogin());
        // A failed save is recorded but does not stop the helper, because gtest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.id;
    }

    // Works for a window type that has Editbz, cgbid and cmdbc. The mode and the id are set before
    // show(), so the window opens on the stored document.
    template <class Window> void saveUnchanged(qint64 id)
    {
        Window w;
        w.Editbz = QStringLiteral("Edit");
        w.cgbid = id;
        w.show();
        w.cmdbc->click();
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
    }

    // No documents, no stock.
    static void clear()
    {
        // Detail tables are emptied before their head tables. The warehouses in ckglb stay, so a
        // warehouse added before the loop is still there in later cases.
        for (const char *table : {"fkb_mx", "fkb", "skb_mx", "skb", "cgb_mx", "cgb", "xsb_mx", "xsb", "ckglb_mx"})
            testenv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Total stock and average price are kept on the goods row itself, so deleting documents
        // does not reset them; left alone, they would carry over into the next case.
        testenv::exec(QStringLiteral("UPDATE spxxb SET dqsl = 0, pjjj = 0"));
    }

    QString price() const
    {
        // Four fixed decimals make the comparison exact text: 600 / 110 reads as "5.4545".
        return QString::number(number(QStringLiteral("SELECT pjjj FROM spxxb WHERE id=?"), {beer}), 'f', 4);
    }
    // This is the total over all warehouses, so moving goods between them leaves it unchanged.
    double stock() const { return number(QStringLiteral("SELECT dqsl FROM spxxb WHERE id=?"), {beer}); }
};

struct Step {
    posting::KindId kind;
    double sl, dj;
};

struct Case {
    const char *name;
    std::vector<Step> history;
    // Counts from 0 and indexes both history and the ids collected from it.
    int resaved;   // the step whose document is saved again
    const char *price; // before and after
    double stock;
};

TEST_F(UnchangedSaveTest, AnUnchangedSaveMovesNoAveragePrice)
{
    using K = posting::KindId;
    // First case: 100 at 1 and 10 at 50 average 600 / 110 = 5.4545, and selling 95 leaves 15 worth
    // about 82, less than the 500 that the second receipt brought in. Last case: 10 - 9 - 4 = -3,
    // with the price still 5.
    const Case cases[] = {
        {"a dearer receipt after most stock sold", {{K::PurchaseReceipt, 100, 1}, {K::PurchaseReceipt, 10, 50}, {K::SalesIssue, 95, 2}}, 1, "5.4545", 15},
        {"a receipt whose reversal alone empties the stock", {{K::PurchaseReceipt, 10, 5}, {K::PurchaseReceipt, 10, 9}, {K::SalesIssue, 15, 12}}, 1, "7.0000", 5},
        {"a return that left the stock below zero", {{K::PurchaseReceipt, 10, 5}, {K::SalesIssue, 9, 7}, {K::PurchaseReturn, 4, 8}}, 2, "5.0000", -3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        std::vector<qint64> ids;
        for (const Step &s : c.history)
            ids.push_back(post(s.kind, s.sl, s.dj));
        // The starting figures are asserted first, so the later comparison is known to start from
        // the intended state.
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

// A user's edit through the receipt window: the line opened in its editor,
// the price typed over, 保存 clicked. The stored receipt is taken back and
// the new one posted movement by movement; a receipt moved to another
// warehouse keeps the price.
TEST_F(UnchangedSaveTest, AnEditOnTheScreenTakesTheReceiptBackAndPostsItMovementByMovement)
{
    using K = posting::KindId;
    struct Edit {
        const char *name;
        std::vector<Step> history;
        int edited;
        const char *price; // typed over the line's price; nullptr: another warehouse
        const char *before, *after;
    };
    // In the third case 20 pieces average 7 and 10 are sold. Taking back the second receipt leaves
    // no stock, so posting it again at 11 makes the average 11, not a blend with the first
    // receipt's 5.
    const Edit cases[] = {
        {"10 → 12 with 1 of 10 left", {{K::PurchaseReceipt, 10, 10}, {K::SalesIssue, 9, 15}}, 0, "12", "10.0000", "12.0000"},
        {"10 → 5 with 1 of 10 left", {{K::PurchaseReceipt, 10, 10}, {K::SalesIssue, 9, 15}}, 0, "5", "10.0000", "5.0000"},
        {"the second receipt 9 → 11 with 10 of 20 left",
         {{K::PurchaseReceipt, 10, 5}, {K::PurchaseReceipt, 10, 9}, {K::SalesIssue, 10, 15}}, 1, "11", "7.0000", "11.0000"},
        {"moved to another warehouse",
         {{K::PurchaseReceipt, 10, 10}, {K::PurchaseReceipt, 10, 20}, {K::SalesIssue, 15, 30}}, 0, nullptr, "15.0000",
         "15.0000"},
    };
    // Added once, ahead of the loop, so that the warehouse box can offer it when the window opens.
    const qint64 second = insert(QStringLiteral("INSERT INTO ckglb (ckbh, ckmc) VALUES ('CK0002', '二号仓库')"));
    for (const Edit &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        std::vector<qint64> ids;
        for (const Step &s : c.history)
            ids.push_back(post(s.kind, s.sl, s.dj));
        ASSERT_EQ(price(), QString::fromUtf8(c.before));
        // The edits change a price or a warehouse but no quantity, so this total must hold after
        // the save.
        const double stockBefore = stock();

        purchase::frmjxcgl_cgrkd w;
        w.Editbz = QStringLiteral("Edit");
        w.cgbid = ids[size_t(c.edited)];
        onscreen::show(&w);
        if (c.price) {
            ui::FlexGrid *g = w.VSFlexGrid1;
            // Selects the receipt's only line, the one the edit button is to open.
            QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {},
                              g->view()->visualRect(g->view()->model()->index(0, 1)).center());
            bool edited = false;
            // Queued before the click on cmdxg, because the editor is modal and the handler must
            // run while that click is still in progress.
            ui::testing::queueModal([&](QDialog *d) {
                auto *ed = qobject_cast<frames::LineEditorFrame *>(d);
                if (!ed)
                    return int(QDialog::Rejected);
                onscreen::show(ed);
                onscreen::click(ed->txtdj);
                // Selects the old price so that the typed one replaces it instead of being added
                // to it.
                onscreen::press(Qt::Key_A, Qt::ControlModifier);
                onscreen::type(QString::fromUtf8(c.price));
                onscreen::click(ed->cmdedit);
                edited = true;
                return int(QDialog::Accepted);
            });
            onscreen::click(w.cmdxg);
            // Fails if no line editor appeared, since the save would otherwise run with the old
            // price.
            ASSERT_TRUE(edited);
        } else {
            choose(w.cbockmc, QStringLiteral("二号仓库"));
        }
        onscreen::click(w.cmdbc);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("保存成功!"));
        EXPECT_EQ(price(), QString::fromUtf8(c.after));
        EXPECT_DOUBLE_EQ(stock(), stockBefore);
        if (!c.price) {
            EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {second, beer}), 10);
            // This warehouse received 20 and sold 15; losing the moved 10 takes it to -5. With 10
            // in the second warehouse the total is still 5.
            EXPECT_DOUBLE_EQ(number(QStringLiteral("SELECT kcsl FROM ckglb_mx WHERE ckid=? AND spid=?"), {warehouse, beer}),
                             -5);
        }
    }
}

} // namespace
