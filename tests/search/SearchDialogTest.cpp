// The two search dialogs as a user meets them: opened from a list's 查找
// button or its tree's search node, each search refilling the list while
// the dialog stays open, typing narrowing by pinyin, refusals shown instead
// of broken statements, and a document list (a stand-in here, bound with
// the one line a real list adds) searched within the period it shows.

#include "SearchFixture.h"

#include "masterdata/Accounts.h"
#include "masterdata/Employees.h"
#include "masterdata/Register.h"
#include "masterdata/Warehouses.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/misc/Articles.h"
#include "masterdata/misc/NameLists.h"
#include "masterdata/partners/PartnerList.h"
#include "search/ListBindings.h"
#include "search/Register.h"
#include "search/SearchDialog.h"
#include "shared/listframe/SearchHook.h"
#include "shell/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTest>

using search::SearchDialog;

namespace
{

// A document list as the document-list frame builds one: the period
// controls under their names and a fill method taking the statement.
class StandInList : public QWidget
{
public:
    StandInList()
    {
        optmonth = new QRadioButton(this);
        optmonth->setObjectName("optmonth");
        optqz = new QRadioButton(this);
        optqz->setObjectName("optqz");
        cmbmonth = new QComboBox(this);
        cmbmonth->setObjectName("cmbmonth");
        cmbmonth->addItems({"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月",
                            "十二月", "全部"});
        dtpqsrq = new QDateEdit(this);
        dtpqsrq->setObjectName("dtpqsrq");
        dtpjzrq = new QDateEdit(this);
        dtpjzrq->setObjectName("dtpjzrq");
        showMonth(3);
    }
    void showMonth(int month)
    {
        optmonth->setChecked(true);
        cmbmonth->setCurrentIndex(month == 0 ? 12 : month - 1);
        cmbmonth->setProperty("Tag", QString::number(month));
    }
    void showRange(QDate from, QDate to)
    {
        optqz->setChecked(true);
        dtpqsrq->setDate(from);
        dtpjzrq->setDate(to);
    }
    void cgbsql_wgfz(const QString &sql, const QVariantList &params)
    {
        ++fills;
        shown = SearchTest::found({sql, params}, "djh");
    }

    QRadioButton *optmonth, *optqz;
    QComboBox *cmbmonth;
    QDateEdit *dtpqsrq, *dtpjzrq;
    QStringList shown;
    int fills = 0;
};

class SearchDialogTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        masterdata::registerWindows(shell::WindowRegistry::instance());
        search::registerWindows(shell::WindowRegistry::instance());
    }
    void TearDown() override
    {
        search::bindList("frmjxcgl_cgrkgl", {});
        listframe::setSearchHook({});
        shell::WindowRegistry::instance().clear();
        testenv::closeTopLevelWindows();
        SearchTest::TearDown();
    }

    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    static void choose(SearchDialog *d, const QString &condition)
    {
        d->cmbcxtj->setCurrentIndex(d->cmbcxtj->findText(condition));
    }
    static void search(SearchDialog *d, const QString &condition, const QString &keyword)
    {
        choose(d, condition);
        d->txtgjz->setText(keyword);
        d->cmdcx->click();
    }
    void threeWarehouses()
    {
        warehouse("CK0001", "一号库", "YHK");
        warehouse("CK0002", "二号库", "EHK", "满50%减");
        warehouse("CK0003", "原料库", "YLK");
    }
};

TEST_F(SearchDialogTest, WarehouseSearchRefillsTheListWhileOpenAndTheListKeepsTheLastResult)
{
    threeWarehouses();
    frmjbxx_ckgl list;
    list.show();
    ASSERT_TRUE(list.cmdcz->isEnabled());
    bool ran = false;
    onModal<frmjbxx_search>([&](frmjbxx_search *d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "仓库查询");
        EXPECT_EQ(d->SourceForm, "frmjbxx_ckgl");
        EXPECT_EQ(d->sourceList(), &list);
        // The default-warehouse flag is never offered.
        EXPECT_EQ(items(d->cmbcxtj), (QStringList{"仓库编号", "仓库名称", "拼音首字", "备注", "全部"}));
        EXPECT_EQ(d->cmbcxtj->currentText(), "全部");
        EXPECT_TRUE(d->txtgjz->text().isEmpty());
        EXPECT_EQ(d->txtgjz->maxLength(), 50);

        search(d, "备注", "50%");
        EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), QStringList{"CK0002"});
        // Enter in the keyword box searches too, from the whole list again.
        choose(d, "全部");
        d->txtgjz->setText(" 号库 ");
        QTest::keyClick(d->txtgjz, Qt::Key_Return);
        EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), (QStringList{"CK0001", "CK0002"}));
        // In the pinyin column every keystroke narrows by the initials.
        choose(d, "拼音首字");
        d->txtgjz->clear();
        QTest::keyClicks(d->txtgjz, "y");
        EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), (QStringList{"CK0001", "CK0003"}));
        QTest::keyClicks(d->txtgjz, "l");
        EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), QStringList{"CK0003"});
        // Choosing another condition does not search; typing there does not either.
        choose(d, "仓库名称");
        EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), QStringList{"CK0003"});
        QTest::keyClicks(d->txtgjz, "x");
        EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), QStringList{"CK0003"});
        d->cmdtc->click();
    });
    list.cmdcz->click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(column(list.VSFlexGrid1, "ckbh"), QStringList{"CK0003"});
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(SearchDialogTest, AnUnusableColumnIsRefusedWithAMessageAndTheListStaysAsItWas)
{
    threeWarehouses();
    testenv::exec("UPDATE GridSet SET FieldName='ckmc; DELETE FROM ckglb' WHERE FormName='frmjbxx_ckgl' "
                  "AND ColsSign='ckmc'");
    frmjbxx_ckgl list;
    list.show();
    onModal<frmjbxx_search>([&](frmjbxx_search *d) {
        search(d, "仓库名称", "号");
        EXPECT_EQ(ui::testing::lastMessage(), "“仓库名称”列不能用于查询！");
        EXPECT_EQ(list.VSFlexGrid1->rows(), 4);
    });
    list.cmdcz->click();
    EXPECT_EQ(testenv::scalar("SELECT count(*) FROM ckglb").toInt(), 3);
}

TEST_F(SearchDialogTest, TheAccountSearchDoesNotNarrowWhileTyping)
{
    insert("INSERT INTO yhzhb (yhbh, yhmc) VALUES ('YH0002', '工商银行')");
    frmjbxx_qtgl_yhzhgl list;
    list.show();
    onModal<frmjbxx_search>([&](frmjbxx_search *d) {
        EXPECT_EQ(d->windowTitle(), "银行账户查询");
        EXPECT_FALSE(items(d->cmbcxtj).contains("银行余额"));
        d->txtgjz->setText("工商");
        EXPECT_EQ(list.VSFlexGrid1->rows(), 3);
        d->cmdcx->click();
        EXPECT_EQ(column(list.VSFlexGrid1, "yhmc"), QStringList{"工商银行"});
    });
    list.cmdcz->click();
}

TEST_F(SearchDialogTest, TheSupplierTreesSearchNodeOpensTheDialogThatFindsOnlySuppliers)
{
    smallTrees();
    frmjbxx_gysgl list;
    list.show();
    EXPECT_TRUE(list.cmdczdw->isEnabled());
    bool ran = false;
    onModal<frmjbxx_search>([&](frmjbxx_search *d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "供应商查询");
        search(d, "全部", "");
        EXPECT_EQ(column(list.VSFlexGrid1, "dwmc"), (QStringList{"青岛啤酒厂", "燕京", "汇源"}));
        search(d, "供应商名称", "燕");
        EXPECT_EQ(column(list.VSFlexGrid1, "dwmc"), QStringList{"燕京"});
    });
    list.TreeView1->setCurrentItem(list.TreeView1->topLevelItem(1));
    emit list.TreeView1->itemDoubleClicked(list.TreeView1->currentItem(), 0);
    EXPECT_TRUE(ran);
}

TEST_F(SearchDialogTest, EveryMasterDataListOffersItsSearchAndNamesItsDialog)
{
    struct Case {
        listframe::ListFrame *list;
        const char *caption;
    };
    frmjbxx_ckgl warehouses;
    frmjbxx_yggl employees;
    frmjbxx_qtgl_yhzhgl accounts;
    frmjbxx_hswpgl articles;
    frmjbxx_spgl goods;
    frmjbxx_gysgl suppliers;
    frmjbxx_khgl customers;
    frmjbxx_qtgl_fjfy fees;
    frmjbxx_qtgl_spdw units;
    const Case cases[] = {{&warehouses, "仓库查询"}, {&employees, "员工查询"},     {&accounts, "银行账户查询"},
                          {&articles, "回收物品查询"}, {&goods, "商品查询"},       {&suppliers, "供应商查询"},
                          {&customers, "客户查询"},   {&fees, "附加费用查询"}, {&units, "商品单位查询"}};
    for (const Case &c : cases) {
        c.list->show();
        EXPECT_TRUE(c.list->cmdcz->isEnabled()) << c.caption;
        QString title;
        onModal<SearchDialog>([&](SearchDialog *d) { title = d->windowTitle(); });
        c.list->cmdcz->click();
        EXPECT_EQ(title, QString::fromUtf8(c.caption));
        c.list->close();
    }
}

TEST_F(SearchDialogTest, FeeTypesAreSearchedByTheirName)
{
    for (const char *name : {"运费", "装卸费", "运输保险"})
        insert("INSERT INTO fz_fyb (fymc) VALUES (?)", {QString::fromUtf8(name)});
    frmjbxx_qtgl_fjfy list;
    list.show();
    onModal<frmjbxx_search>([&](frmjbxx_search *d) {
        EXPECT_EQ(items(d->cmbcxtj), (QStringList{"费用名称", "全部"}));
        search(d, "费用名称", "运");
        EXPECT_EQ(column(list.VSFlexGrid1, "fymc"), (QStringList{"运费", "运输保险"}));
    });
    list.cmdcz->click();
}

TEST_F(SearchDialogTest, ADocumentListJoinsWithOneBindingAndIsSearchedWithinItsPeriod)
{
    purchases();
    StandInList list;
    search::bindList("frmjxcgl_cgrkgl", search::fillWith(&StandInList::cgbsql_wgfz));
    ASSERT_TRUE(listframe::searchOffered("frmjxcgl_cgrkgl"));
    EXPECT_FALSE(listframe::searchOffered("frmjxcgl_nosuchlist")); // no row, no binding

    bool ran = false;
    onModal<frmjxcgl_search>([&](frmjxcgl_search *d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "采购入库查询");
        EXPECT_EQ(items(d->cmbcxtj), (QStringList{"单据编号", "供应商", "仓库", "经办人", "备注", "全部"}));
        // Enter at once: "全部" with an empty keyword, March of the business year.
        QTest::keyClick(d->txtgjz, Qt::Key_Return);
        EXPECT_EQ(list.shown, (QStringList{"CG3", "CG5", "CG2", "CG1"}));
        // Typing never searches a document list.
        d->txtgjz->setText("青岛");
        EXPECT_EQ(list.fills, 1);
        search(d, "供应商", "青岛");
        EXPECT_EQ(list.shown, (QStringList{"CG3", "CG5", "CG1"}));
        // The period is read as the list shows it at each search.
        list.showMonth(0);
        search(d, "供应商", "汇源");
        EXPECT_EQ(list.shown, (QStringList{"CG2", "CG4"}));
        list.showRange(QDate(2009, 3, 5), QDate(2009, 3, 31));
        search(d, "备注", "'; DROP");
        EXPECT_EQ(list.shown, QStringList{});
        search(d, "备注", "O'Brien;");
        EXPECT_EQ(list.shown, QStringList{"CG2"});
        search(d, "全部", "a_b");
        EXPECT_EQ(list.shown, QStringList{"CG3"});
        EXPECT_TRUE(ui::testing::messages().empty());
    });
    listframe::openSearch({&list, "frmjxcgl_cgrkgl", "VSFlexGrid1", "采购入库查询"});
    EXPECT_TRUE(ran);
    EXPECT_EQ(list.shown, QStringList{"CG3"});
    EXPECT_EQ(testenv::scalar("SELECT count(*) FROM cgb").toInt(), 6);
}

// A column the list names by itself (the IOU list's parties) has no
// expression in the list's statement: searching it finds no document and
// empties the list, without a word.
TEST_F(SearchDialogTest, AColumnWithoutAnExpressionFindsNothingAndEmptiesTheList)
{
    purchases();
    testenv::exec("UPDATE GridSet SET FieldName=NULL WHERE FormName='frmjxcgl_cgrkgl' AND ColName='备注'");
    StandInList list;
    list.showMonth(0);
    search::bindList("frmjxcgl_cgrkgl", search::fillWith(&StandInList::cgbsql_wgfz));
    onModal<frmjxcgl_search>([&](frmjxcgl_search *d) {
        QTest::keyClick(d->txtgjz, Qt::Key_Return);
        ASSERT_FALSE(list.shown.isEmpty());
        search(d, "备注", "O'Brien");
        EXPECT_EQ(list.fills, 2);
        EXPECT_EQ(list.shown, QStringList{});
        EXPECT_TRUE(ui::testing::messages().empty());
    });
    listframe::openSearch({&list, "frmjxcgl_cgrkgl", "VSFlexGrid1", "采购入库查询"});
}

TEST_F(SearchDialogTest, ADocumentListWhosePeriodCannotBeReadIsNotSearched)
{
    purchases();
    StandInList list;
    search::bindList("frmjxcgl_cgrkgl", search::fillWith(&StandInList::cgbsql_wgfz));
    delete list.optmonth;
    onModal<frmjxcgl_search>([&](frmjxcgl_search *d) {
        d->cmdcx->click();
        EXPECT_EQ(ui::testing::lastMessage(), "无法读取列表显示的期间，查询没有进行！");
        EXPECT_EQ(list.fills, 0);
    });
    listframe::openSearch({&list, "frmjxcgl_cgrkgl", "VSFlexGrid1", "采购入库查询"});
}

} // namespace
