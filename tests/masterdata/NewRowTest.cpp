// The row a list's editor appends for a new supplier, customer or goods: it
// carries no row number (nor the supplier's or customer's rebate balance)
// while the editor is still open, and takes its number once the editor has
// closed and the list renumbers.

#include "MasterdataFixture.h"

#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerList.h"
#include "shared/listframe/CategoryListFrame.h"
#include "shared/tree/CategoryTree.h"

#include <QComboBox>
#include <QTreeWidget>
#include <memory>

class NewRowTest : public MasterdataTest
{
protected:
    void SetUp() override
    {
        MasterdataTest::SetUp();
        insert(QStringLiteral("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1, 'key0002', '食品', 'SP'), "
                              "(2, 'key0002', '超市', 'CS')"));
        insert(QStringLiteral("INSERT INTO wldwb (dwlx, lbkey, dwbh, dwmc) VALUES (1, 'key0002', 'SP000001', '甲厂'), "
                              "(2, 'key0002', 'CS000001', '华联')"));
        insert(QStringLiteral("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0001', '啤酒', 'PJ', 0)"));
        insert(QStringLiteral("INSERT INTO spxxb (lbkey, spbh, spmc) VALUES ('key0001', 'PJ000001', '青岛啤酒')"));
    }
};

TEST_F(NewRowTest, ANewRecordsRowShowsNoRowNumberUntilItsEditorHasClosed)
{
    struct Case {
        const char *list;
        std::function<std::unique_ptr<listframe::CategoryListFrame>()> make;
        const char *categoryKey;
        // Opens the editor of a new record, fills it and saves it; `whileAsked`
        // runs while the editor asks whether to add another.
        std::function<void(listframe::CategoryListFrame *, std::function<void()> whileAsked)> add;
        bool rebateColumn; // the list shows the rebate balance flje
    };
    const auto partner = [](listframe::CategoryListFrame *l, std::function<void()> whileAsked) {
        onModal<partners::PartnerEditor>([whileAsked](partners::PartnerEditor *e) {
            e->txtdwmc->setText(QStringLiteral("新伙伴"));
            ui::testing::queueAnswer(ui::Answer::No, whileAsked);
            e->cmdqd->click();
        });
        static_cast<partners::PartnerList *>(l)->cmdxzdw->click();
    };
    const Case cases[] = {
        {"供应商管理", [] { return std::make_unique<frmjbxx_gysgl>(); }, "key0002", partner, true},
        {"客户管理", [] { return std::make_unique<frmjbxx_khgl>(); }, "key0002", partner, true},
        {"商品管理", [] { return std::make_unique<frmjbxx_spgl>(); }, "key0001",
         [](listframe::CategoryListFrame *l, std::function<void()> whileAsked) {
             onModal<frmjbxx_spgl_editsp>([whileAsked](frmjbxx_spgl_editsp *e) {
                 e->txtspmc->insert(QStringLiteral("雪花啤酒"));
                 e->cmbspdw->setEditText(QStringLiteral("瓶"));
                 ui::testing::queueAnswer(ui::Answer::No, whileAsked);
                 e->cmdqd->click();
             });
             static_cast<frmjbxx_spgl *>(l)->cmdxzsp->click();
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        const std::unique_ptr<listframe::CategoryListFrame> list = c.make();
        list->show();
        QTreeWidgetItem *node = glmk::findCategoryNode(list->TreeView1, QString::fromLatin1(c.categoryKey));
        ASSERT_NE(node, nullptr);
        list->TreeView1->setCurrentItem(node);
        ui::FlexGrid *g = list->VSFlexGrid1;
        ASSERT_EQ(rowNumbers(g), QStringList{QStringLiteral("1")});
        bool asked = false;
        c.add(list.get(), [&] {
            asked = true;
            ASSERT_EQ(g->rows(), 3);
            EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QString()}));
            if (c.rebateColumn) {
                EXPECT_EQ(g->text(2, QStringLiteral("flje")), QString());
            }
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(g->row(), 2);
    }
}
