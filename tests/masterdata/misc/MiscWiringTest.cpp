// How other windows reach these: the shell's registry, the article picker's
// add button, the fee-name and unit drop-downs with their add item, and the
// shipped column layouts that the editors and the picker read.

#include "masterdata/MasterdataFixture.h"
#include "masterdata/misc/Articles.h"
#include "masterdata/misc/NameCombo.h"
#include "masterdata/misc/NameEditor.h"
#include "masterdata/misc/NameLists.h"
#include "masterdata/misc/Register.h"
#include "pickers/NewRecordEditors.h"
#include "pickers/frmxz_wp.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QTabWidget>

using masterdata::misc::NameTable;
using ui::Answer;
using ui::testing::queueAnswer;

namespace
{

// Checks the points where other windows meet the fee, unit and article windows. registerWindows
// fills the shell's registry, the picker and the drop-downs open the editors in NewAdd mode, and
// the last test compares the stored layouts with the tables behind them. Handlers for modal
// editors are set with onModal before the call that opens the dialog, since that call returns only
// when the dialog has closed. The registry and the picker's article editor are shared by the whole
// process, so they are reset after each test.
class MiscWiringTest : public MasterdataTest
{
protected:
    // Both resets come before the base class takes down its own part. An editor left registered
    // for articles would otherwise still be there for the next test.
    void TearDown() override
    {
        shell::WindowRegistry::instance().clear();
        pickers::setNewRecordEditor(pickers::NewRecordKind::Article, {});
        MasterdataTest::TearDown();
    }
};

TEST_F(MiscWiringTest, WindowsOpenAsOneInstanceEachAndEditorsAsDialogs)
{
    auto &registry = shell::WindowRegistry::instance();
    masterdata::misc::registerWindows(registry);
    for (const char *name : {"frmjbxx_qtgl_qtgl", "frmjbxx_qtgl_fjfy", "frmjbxx_qtgl_spdw", "frmjbxx_hswpgl"}) {
        QWidget *w = registry.open(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // The registry name has to equal the class name Qt reports, so renaming a window class
        // means renaming its registry entry too.
        EXPECT_STREQ(w->metaObject()->className(), name);
        // The second open must hand back the same window, not build another one.
        EXPECT_EQ(registry.open(QString::fromLatin1(name)), w);
    }
    // Editors are only asked for their kind here; opening one would block in its dialog.
    for (const char *editor : {"frmjbxx_qtgl_fjfy_edit", "frmjbxx_qtgl_spdw_edit", "frmjbxx_hswpgl_edit"})
        EXPECT_EQ(registry.kind(QString::fromLatin1(editor)), shell::WindowKind::Modal) << editor;
    EXPECT_TRUE(ui::testing::messages().empty());

    // The menu item "商品单位" shows the units tab of the one window.
    QWidget *combined = registry.find(QStringLiteral("frmjbxx_qtgl_qtgl"));
    auto *tabs = combined->findChild<QTabWidget *>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    // Turning the page is all it takes to change the title, because the window follows its own tab
    // widget.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(combined->windowTitle(), QStringLiteral("商品单位管理"));
}

TEST_F(MiscWiringTest, PickerAddsArticlesInNewAddWithoutTouchingTheList)
{
    masterdata::misc::registerWindows(shell::WindowRegistry::instance());
    // An article list stands open beside the picker, to show that an editor opened by the picker
    // leaves it alone.
    frmjbxx_hswpgl list;
    list.show();
    pickers::frmxz_wp picker;
    picker.show();
    // One editor saves two articles: Yes after the first keeps it open for the next name, No after
    // the second closes it and lets the picker's click return.
    onModal<frmjbxx_hswpgl_edit>([](frmjbxx_hswpgl_edit *e) {
        EXPECT_EQ(e->Editbz, QStringLiteral("NewAdd"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("回收物品_新增"));
        e->txtwpmc->setText(QStringLiteral("啤酒瓶"));
        queueAnswer(Answer::Yes);
        e->cmdqd->click();
        e->txtwpmc->setText(QStringLiteral("旧箱"));
        e->chkty->setChecked(true);
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    picker.cmdtj->click();
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM hswpb")).toInt(), 2);
    // Only the header row is there although two articles were saved, because NewAdd appends to no
    // list.
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
    // The picker lists articles in use only.
    EXPECT_EQ(column(picker.VSFlexGrid1, QStringLiteral("wpmc")), QStringList{QStringLiteral("啤酒瓶")});
}

TEST_F(MiscWiringTest, AddItemOfADropDownAddsAndListsTheNamesSorted)
{
    // The empty and the NULL name are there to be skipped: four rows give two entries plus the add
    // item, hence the count of 3 below.
    insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('箱'), ('瓶'), (''), (NULL)"));
    frmjbxx_qtgl_qtgl combined;
    combined.show();
    const QString addItem = QStringLiteral("添加新单位...");
    QComboBox cmbspdw;
    EXPECT_TRUE(masterdata::misc::refillNameCombo(&cmbspdw, NameTable::Units, addItem));
    EXPECT_EQ(cmbspdw.count(), 3);
    EXPECT_EQ(cmbspdw.itemText(2), addItem);
    // Nothing is selected after a refill, so the add item can't be taken for the user's choice.
    EXPECT_EQ(cmbspdw.currentIndex(), -1);

    cmbspdw.setCurrentIndex(0);
    // An ordinary entry returns false and opens no dialog; the caller keeps the selection as it
    // is.
    EXPECT_FALSE(masterdata::misc::handleNameAddItem(&cmbspdw, NameTable::Units, addItem, nullptr));

    onModal<frmjbxx_qtgl_spdw_edit>([](frmjbxx_qtgl_spdw_edit *e) {
        EXPECT_EQ(e->Editbz, QStringLiteral("NewAdd"));
        EXPECT_EQ(e->windowTitle(), QStringLiteral("商品单位_编辑"));
        e->txtdwmc->setText(QStringLiteral("打"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    // Index 2 is the add item, behind the two names. The handler for the editor is already waiting
    // at this point.
    cmbspdw.setCurrentIndex(2);
    EXPECT_TRUE(masterdata::misc::handleNameAddItem(&cmbspdw, NameTable::Units, addItem, nullptr));
    QStringList items;
    for (int i = 0; i < cmbspdw.count(); ++i)
        items << cmbspdw.itemText(i);
    QStringList names{QStringLiteral("箱"), QStringLiteral("瓶"), QStringLiteral("打")};
    // The expected order is that of plain QString comparison by character code, not a dictionary
    // order: 打, 瓶, 箱. The add item is put behind the sorted names and takes no part in the
    // sorting.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(items, names << addItem);
    EXPECT_EQ(cmbspdw.currentIndex(), -1);
    // NewAdd writes into no grid.
    EXPECT_EQ(combined.VSFlexGrid2->rows(), 5);

    QComboBox cmbfymc;
    onModal<frmjbxx_qtgl_fjfy_edit>([](frmjbxx_qtgl_fjfy_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("附加费用_编辑"));
        e->txtfymc->setText(QStringLiteral("运费"));
        queueAnswer(Answer::No);
        e->cmdqd->click();
    });
    // Opens the editor without a drop-down. The caller refills its own box afterwards, which then
    // holds the one fee and the add item.
    masterdata::misc::addNewName(NameTable::FeeTypes, nullptr);
    masterdata::misc::refillNameCombo(&cmbfymc, NameTable::FeeTypes, QStringLiteral("新增费用..."));
    EXPECT_EQ(cmbfymc.itemText(0), QStringLiteral("运费"));
    EXPECT_EQ(cmbfymc.count(), 2);
}

TEST_F(MiscWiringTest, ShippedLayoutsNameTheColumnsTheirWindowsFill)
{
    // The keys are listed in column order, so a shipped layout with two columns exchanged fails as
    // well as one with a wrong key.
    struct Layout {
        const char *form, *grid;
        QStringList keys;
        const char *table;
    } layouts[] = {
        {"frmjbxx_qtgl_qtgl", "VSFlexGrid1", {"hh", "id", "fymc"}, "fz_fyb"},
        {"frmjbxx_qtgl_qtgl", "VSFlexGrid2", {"hh", "id", "dwmc"}, "fz_dwb"},
        {"frmjbxx_qtgl_fjfy", "VSFlexGrid1", {"hh", "id", "fymc"}, "fz_fyb"},
        {"frmjbxx_qtgl_spdw", "VSFlexGrid1", {"hh", "id", "dwmc"}, "fz_dwb"},
        {"frmjbxx_hswpgl",
         "VSFlexGrid1",
         {"hh", "id", "wpbh", "wpmc", "pysz", "bz", "kcsl", "hsjg_kh", "hsjg_gys", "tybz"},
         "hswpb"},
    };
    for (const Layout &l : layouts) {
        auto conn = db::Connection::open(glmk::DataConnString());
        db::Recordset rs =
            conn->query(QStringLiteral("SELECT * FROM GridSet WHERE FormName=? AND GridName=? ORDER BY Cols"),
                        {QString::fromLatin1(l.form), QString::fromLatin1(l.grid)});
        QStringList keys;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString key = rs.text(QStringLiteral("ColsSign"));
            keys << key;
            // Restoring the defaults gives the shipped layout back.
            EXPECT_EQ(rs.integer(QStringLiteral("cols_sys")), rs.integer(QStringLiteral("Cols")));
            EXPECT_EQ(rs.text(QStringLiteral("ColName_Sys")), rs.text(QStringLiteral("ColName")));
            EXPECT_EQ(rs.integer(QStringLiteral("Width_Sys")), rs.integer(QStringLiteral("ColWidth")));
            // Searches test the column of the list's own table.
            if (key != QLatin1String("hh")) {
                EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name=?"),
                                         {QString::fromLatin1(l.table), rs.text(QStringLiteral("FieldName"))})
                                .isValid())
                    << l.form << " " << key.toStdString();
            }
        }
        EXPECT_EQ(keys, l.keys) << l.form << " " << l.grid;
    }
}

} // namespace
