// How other windows reach the partner windows: the shell's registry, the
// pickers' add buttons and the search dialog's opener.

#include "PartnerFixture.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerList.h"
#include "masterdata/partners/Register.h"
#include "pickers/NewRecordEditors.h"
#include "shared/tree/CategoryTree.h"
#include "shared/listframe/SearchHook.h"
#include "shell/WindowRegistry.h"

#include <QLineEdit>
#include <QPushButton>

using namespace partners;
using ui::Answer;
using ui::testing::queueAnswer;

// Checks three global hooks through which other windows reach the partner windows: names in the
// window registry, the pickers' add buttons and the search opener. The tests install what they
// need, drive real windows against the fixture's database and compare widgets, stored rows or
// recorded calls. A modal dialog runs inside the call that opens it, so its driver is queued
// first. TearDown empties the globals, which outlive a single test.
class PartnerWiringTest : public PartnerTest
{
protected:
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        pickers::setNewRecordEditor(pickers::NewRecordKind::Supplier, {});
        pickers::setNewRecordEditor(pickers::NewRecordKind::Customer, {});
        // The search test's hook holds a reference to a local list, so left installed it would
        // dangle in the next test.
        listframe::setSearchHook({});
        PartnerTest::TearDown();
    }
};

TEST_F(PartnerWiringTest, ListsOpenAsOneInstanceEachAndDialogsModally)
{
    auto &registry = shell::WindowRegistry::instance();
    registerWindows(registry);
    for (const char *name : {"frmjbxx_gysgl", "frmjbxx_khgl"}) {
        QWidget *w = registry.open(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_STREQ(w->metaObject()->className(), name);
        EXPECT_EQ(registry.open(QString::fromLatin1(name)), w);
    }
    // Only the registered kind is read; no dialog is opened.
    for (const char *dialog : {"frmjbxx_gysgl_editgys", "frmjbxx_khgl_editkh", "frmjbxx_gysgllb", "frmjbxx_khgllb",
                               "frmjbxx_gysgl_dr", "frmjbxx_khgl_dr"})
        EXPECT_EQ(registry.kind(QString::fromLatin1(dialog)), shell::WindowKind::Modal) << dialog;
}

TEST_F(PartnerWiringTest, APickersAddButtonAddsInItsCategoryWithoutTouchingAList)
{
    smallTrees();
    registerWindows(shell::WindowRegistry::instance());
    frmjbxx_khgl list;
    list.show();
    onModal<PartnerEditor>([](PartnerEditor *e) {
        EXPECT_STREQ(e->metaObject()->className(), "frmjbxx_khgl_editkh");
        EXPECT_EQ(e->Editbz, "NewAdd");
        EXPECT_EQ(e->windowTitle(), "客户_新增");
        EXPECT_EQ(e->txtlb->text(), "超市");
        EXPECT_EQ(e->txtdwbh->text(), "CS000002");
        e->txtdwmc->setText("物美");
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    EXPECT_TRUE(
        pickers::openNewRecordEditor(pickers::NewRecordKind::Customer, {nullptr, "客户_新增", "key0002", "超市"}));
    // Three columns run together: number CS000002, category key0002, then dwlx 2.
    EXPECT_EQ(value("SELECT dwbh || lbkey || dwlx FROM wldwb WHERE dwmc='物美'").toString(), "CS000002key00022");
    // The open list still counts its header and two rows, as the picker's save adds no line to it.
    EXPECT_EQ(list.VSFlexGrid1->rows(), 3);
    EXPECT_TRUE(pickers::openNewRecordEditor(pickers::NewRecordKind::Supplier, {nullptr, "供应商_新增", {}, {}}));
}

TEST_F(PartnerWiringTest, DoubleClickingTheSearchNodeOpensTheSearch)
{
    smallTrees();
    QStringList opened;
    // A pair: the first function says which form has a search, the second records each call.
    listframe::setSearchHook({[](const QString &form) { return form == "frmjbxx_gysgl"; },
                              [&opened](const listframe::SearchCaller &c) {
                                  opened << c.list->objectName() + "|" + c.form + "|" + c.caption;
                              }});
    frmjbxx_gysgl w;
    w.show();
    EXPECT_TRUE(w.cmdczdw->isEnabled());
    w.TreeView1->setCurrentItem(glmk::findCategoryNode(w.TreeView1, "key0002"));
    emit w.TreeView1->itemDoubleClicked(w.TreeView1->currentItem(), 0);
    // An ordinary category does not trigger the search.
    EXPECT_TRUE(opened.isEmpty());
    w.TreeView1->setCurrentItem(w.TreeView1->topLevelItem(1));
    // Selecting the search node leaves just the header row in the grid.
    EXPECT_EQ(w.VSFlexGrid1->rows(), 1);
    emit w.TreeView1->itemDoubleClicked(w.TreeView1->currentItem(), 0);
    EXPECT_EQ(opened, (QStringList{"frmjbxx_gysgl|frmjbxx_gysgl|供应商查询"}));
    w.cmdczdw->click();
    EXPECT_EQ(opened.size(), 2);
}
