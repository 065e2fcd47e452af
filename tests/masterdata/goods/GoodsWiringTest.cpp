// How the shell and the goods picker reach the goods windows.

#include "GoodsFixture.h"
#include "masterdata/goods/Register.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "pickers/NewRecordEditors.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QPushButton>

using ui::Answer;
using ui::testing::queueAnswer;

class GoodsWiringTest : public GoodsTest
{
protected:
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        pickers::setNewRecordEditor(pickers::NewRecordKind::Goods, {});
        GoodsTest::TearDown();
    }
};

TEST_F(GoodsWiringTest, TheListOpensOnceAndTheDialogsAreModal)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    category(QStringLiteral("key0002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
    goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    goods(QStringLiteral("key0002"), QStringLiteral("BJ000001"), QStringLiteral("汾酒"));
    auto &registry = shell::WindowRegistry::instance();
    goods::registerWindows(registry);
    auto *w = qobject_cast<frmjbxx_spgl *>(registry.open(QStringLiteral("frmjbxx_spgl")));
    ASSERT_NE(w, nullptr);
    w->TreeView1->setCurrentItem(node(w->TreeView1, QStringLiteral("白酒")));
    EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
    // Opened again: the same window with its rows and its node.
    EXPECT_EQ(registry.open(QStringLiteral("frmjbxx_spgl")), w);
    EXPECT_EQ(w->VSFlexGrid1->rows(), 2);
    EXPECT_EQ(w->selectedText(), QStringLiteral("白酒"));
    for (const char *dialog : {"frmjbxx_spgl_editsp", "frmjbxx_spgllb", "frmjbxx_spgl_dr"})
        EXPECT_EQ(registry.kind(QString::fromLatin1(dialog)), shell::WindowKind::Modal) << dialog;
}

TEST_F(GoodsWiringTest, ThePickersAddButtonOpensTheGoodsEditorInItsCategory)
{
    category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    goods::registerWindows(shell::WindowRegistry::instance());
    frmjbxx_spgl list;
    list.show();
    onModal<frmjbxx_spgl_editsp>([](frmjbxx_spgl_editsp *e) {
        EXPECT_EQ(e->Editbz, QStringLiteral("NewAdd"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("商品_新增"));
        EXPECT_EQ(e->txtlb->text(), QStringLiteral("啤酒"));
        EXPECT_EQ(e->txtspbh->text(), QStringLiteral("PJ000001"));
        e->txtspmc->setText(QStringLiteral("青岛"));
        e->cmbspdw->setEditText(QStringLiteral("瓶"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    EXPECT_TRUE(pickers::openNewRecordEditor(
        pickers::NewRecordKind::Goods,
        {nullptr, QStringLiteral("商品_新增"), QStringLiteral("key0001"), QStringLiteral("啤酒")}));
    EXPECT_EQ(count(QStringLiteral("spxxb"), QStringLiteral("lbkey='key0001'")), 1);
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1); // no list is written from the picker
}
