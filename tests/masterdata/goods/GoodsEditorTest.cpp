// The goods editor: what each mode loads, the code proposal, the stock per
// warehouse, and the save with its checks and its eight prices.

#include "GoodsFixture.h"
#include "support/OnScreen.h"
#include "masterdata/goods/GoodsRecord.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "pickers/frmxz_lb.h"
#include "shared/tree/CategoryTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using ui::Answer;
using ui::testing::queueAnswer;

// Opens the goods editor on prepared rows, changes its boxes, clicks the save button and compares
// the stored goods and price rows with what was entered. openNew() and openEdit() set the mode and
// its key before show(), which loads the goods or proposes a code, and fillRequired() adds what
// the save still asks for. Other rows are often changed by direct SQL between opening and saving,
// to stand for another user or an import. Two tests call the record functions in namespace goods
// without a window. A save that ends in a question needs its answer queued before the click.
class GoodsEditorTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
        category(QStringLiteral("key0002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
        insert(QStringLiteral("INSERT INTO fz_dwb (dwmc) VALUES ('瓶'), ('箱')"));
    }

    // A new-goods editor in "NewAdd" for a category (no list involved).
    static void openNew(frmjbxx_spgl_editsp &e, const QString &key, const QString &text)
    {
        // The order matters: show() works with these three values, so setting them later would
        // leave the code box without its proposal.
        e.Editbz = QStringLiteral("NewAdd");
        e.newAddCategoryKey = key;
        e.newAddCategoryText = text;
        e.show();
    }

    static void openEdit(frmjbxx_spgl_editsp &e, qint64 id)
    {
        e.Editbz = QStringLiteral("Edit");
        e.spid = id;
        e.show();
    }

    static void fillRequired(frmjbxx_spgl_editsp &e, const QString &name)
    {
        // Setting the name also fills the initials, and the code and the category come from
        // opening the editor, so name and unit complete the five required entries.
        e.txtspmc->setText(name);
        e.cmbspdw->setEditText(QStringLiteral("瓶"));
    }
};

TEST_F(GoodsEditorTest, ANewGoodsGetsTheFirstFreeCodeOfItsCategory)
{
    // The lowest free number wins: with 1, 2 and 4 taken the gap 3 is proposed, not 5. A
    // lower-case pj000001 takes number 1 as well, and a code that does not fit the pattern, such
    // as 手写编号, takes none.
    struct Case {
        std::vector<const char *> codes; // goods of 啤酒
        const char *expected;
    } cases[] = {{{}, "PJ000001"},
                 {{"PJ000001", "PJ000002", "PJ000003"}, "PJ000004"},
                 {{"PJ000001", "PJ000002", "PJ000004"}, "PJ000003"},
                 {{"pj000001", "手写编号"}, "PJ000002"}};
    for (const Case &c : cases) {
        // The goods of the pass before would otherwise still occupy their numbers.
        testenv::exec(QStringLiteral("DELETE FROM spxxb"));
        for (const char *code : c.codes)
            goods(QStringLiteral("key0001"), QString::fromUtf8(code), QString::fromUtf8(code));
        // A goods of another category with the same letters must not count, not even for the first
        // case, where 啤酒 has no goods at all.
        goods(QStringLiteral("key0002"), QStringLiteral("PJ000005"), QStringLiteral("别类"));
        frmjbxx_spgl_editsp e;
        openNew(e, QStringLiteral("key0001"), QStringLiteral("啤酒"));
        EXPECT_EQ(e.txtspbh->text(), QString::fromUtf8(c.expected));
    }
    // A category without initials gives a code of the six digits alone.
    testenv::exec(QStringLiteral("UPDATE spxxb_lb SET pysz=NULL WHERE nkey='key0002'"));
    testenv::exec(QStringLiteral("DELETE FROM spxxb"));
    frmjbxx_spgl_editsp bare;
    openNew(bare, QStringLiteral("key0002"), QStringLiteral("白酒"));
    EXPECT_EQ(bare.txtspbh->text(), QStringLiteral("000001"));
    frmjbxx_spgl_editsp gone;
    // No category row has this key, so nothing can be proposed and the box stays empty.
    openNew(gone, QStringLiteral("key0009"), QStringLiteral("没了"));
    EXPECT_TRUE(gone.txtspbh->text().isEmpty());
}

TEST_F(GoodsEditorTest, ANewGoodsStartsEmptyOnTheFirstPageWithLabelsFromTheListLayout)
{
    // The heading set for the list column spmc becomes the label of the field, with a full-width
    // colon added.
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColName='品名' WHERE FormName='frmjbxx_spgl' AND ColsSign='spmc'"));
    // The heading of dqsl is changed too, to show that the total's label and the stock grid's
    // heading do not follow it.
    testenv::exec(
        QStringLiteral("UPDATE GridSet SET ColName='库存' WHERE FormName='frmjbxx_spgl' AND ColsSign='dqsl'"));
    frmjbxx_spgl_editsp e;
    openNew(e, QStringLiteral("key0001"), QStringLiteral("啤酒"));
    EXPECT_EQ(e.SSTab1->currentIndex(), 0);
    EXPECT_EQ(e.label(QStringLiteral("lblspmc"))->text(), QStringLiteral("品名："));
    EXPECT_EQ(e.label(QStringLiteral("lblzsl"))->text(), QStringLiteral("总数量："));
    EXPECT_EQ(e.label(QStringLiteral("lbldw"))->text(), QStringLiteral("商品单位："));
    EXPECT_EQ(e.txtlb->text(), QStringLiteral("啤酒"));
    EXPECT_TRUE(e.txtzsl->text().isEmpty());
    // Only the heading row, as a new goods has no stock.
    EXPECT_EQ(e.VSFlexGrid1->rows(), 1);
    EXPECT_EQ(e.VSFlexGrid1->textMatrix(0, 3), QStringLiteral("库存数量"));
    // The two units from fz_dwb and the adding item, which comes last.
    EXPECT_EQ(e.cmbspdw->count(), 3);
    EXPECT_EQ(e.cmbspdw->itemText(2), QStringLiteral("添加新单位..."));
    EXPECT_TRUE(e.cmbspdw->currentText().isEmpty());
    EXPECT_FALSE(e.chkty->isChecked());
    EXPECT_TRUE(e.cmdqd->isEnabled());
    // The category box only shows the category: in the tool-tip colour.
    EXPECT_EQ(e.txtlb->palette().color(QPalette::Disabled, QPalette::Base),
              QGuiApplication::palette().color(QPalette::ToolTipBase));
    // The disabled box stands at the right of the last row of attributes.
    e.show();
    // Pending layout work has to run first, or the positions read below would not be final.
    QCoreApplication::processEvents();
    const QRect text4 = e.Text4->geometry(), disabled = e.chkty->geometry();
    EXPECT_GE(disabled.left(), text4.right());
    // The two boxes overlap vertically, which is how being on the same row is checked without
    // fixed pixel positions.
    EXPECT_LT(disabled.top(), text4.bottom());
    EXPECT_GT(disabled.bottom(), text4.top());
}

TEST_F(GoodsEditorTest, AStoredGoodsLoadsWithItsPricesAndStock)
{
    // Has to be set before the editor opens, as the boxes are formatted on loading: 12.5 then
    // shows as 12.50 instead of 12.5000.
    loginState().AmountDecimals = 2;
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛啤酒"), 7);
    // The unit 听 is deliberately not one of the two in fz_dwb.
    testenv::exec(QStringLiteral("UPDATE spxxb SET pysz='QD', spdw='听', sxbj=100, tybz=1, fljg_kh=0.5, fjsx2='出口' "
                                 "WHERE id=?"),
                  {id});
    // Only hyjj is Null by intent. Prices not named here take the column's default, which is why
    // pfsj shows 0.00 below while hyjj stays empty.
    insert(QStringLiteral("INSERT INTO spxxb_jg (spid, yssj, zjjj, hyjj) VALUES (?, 12.5, 3.25, NULL)"), {id});
    const qint64 a = warehouse(QStringLiteral("CK0001"), QStringLiteral("总仓"));
    const qint64 b = warehouse(QStringLiteral("CK0002"), QStringLiteral("门店"));
    stock(a, id, 10);
    // A negative stock is listed with its sign; 10 and -3 agree with the total of 7 in the goods
    // row.
    stock(b, id, -3);
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    EXPECT_EQ(e.txtspmc->text(), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(e.txtpysz->text(), QStringLiteral("QD")); // stored, not the initials of the name
    EXPECT_EQ(e.txtlb->text(), QStringLiteral("啤酒"));
    EXPECT_EQ(e.txtlbTag, QStringLiteral("key0001"));
    EXPECT_EQ(e.cmbspdw->currentText(), QStringLiteral("听")); // not in the unit list
    EXPECT_EQ(e.txtzsl->text(), QStringLiteral("7.00"));
    EXPECT_EQ(e.txtsxbj->text(), QStringLiteral("100.00"));
    EXPECT_EQ(e.txtxxbj->text(), QStringLiteral("0.00"));
    EXPECT_EQ(e.txtfljg_kh->text(), QStringLiteral("0.50"));
    EXPECT_EQ(e.Text2->text(), QStringLiteral("出口"));
    EXPECT_TRUE(e.chkty->isChecked());
    EXPECT_EQ(e.txtyssj->text(), QStringLiteral("12.50"));
    EXPECT_EQ(e.txtzjjj->text(), QStringLiteral("3.25"));
    EXPECT_EQ(e.txtpfsj->text(), QStringLiteral("0.00"));
    EXPECT_TRUE(e.txthyjj->text().isEmpty()); // a Null price stays empty
    // The heading and one row for each of the two warehouses.
    ASSERT_EQ(e.VSFlexGrid1->rows(), 3);
    EXPECT_EQ(e.VSFlexGrid1->textMatrix(1, 1), QStringLiteral("CK0001"));
    EXPECT_EQ(e.VSFlexGrid1->textMatrix(2, 2), QStringLiteral("门店"));
    EXPECT_EQ(e.VSFlexGrid1->textMatrix(2, 3), QStringLiteral("-3.00"));
    // Column 0 carries the id of the warehouse, columns 1 to 3 its code, name and quantity.
    EXPECT_EQ(e.VSFlexGrid1->textMatrix(2, 0), QString::number(b));
    EXPECT_EQ(e.VSFlexGrid1->row(), 1);
}

TEST_F(GoodsEditorTest, AGoodsWithoutPricesOrInitialsOpensWithWhatItHas)
{
    // goods() leaves the initials unset and adds no price row, which makes this a goods with gaps
    // in its data.
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("雪花啤酒"));
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    // Missing initials are worked out from the name on loading: 雪花啤酒 gives XHPJ.
    EXPECT_EQ(e.txtpysz->text(), QStringLiteral("XHPJ"));
    EXPECT_TRUE(e.txtyssj->text().isEmpty());
    EXPECT_EQ(e.VSFlexGrid1->rows(), 1);
    fillRequired(e, QStringLiteral("雪花啤酒"));
    e.cmdqd->click();
    // Saving adds the missing price row, and boxes left empty are stored as 0.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT count(*) FROM spxxb_jg WHERE spid=? AND yssj=0 AND zjjj=0"), {id})
                  .toInt(),
              1);
}

TEST_F(GoodsEditorTest, AGoodsThatCannotBeLoadedCannotBeSaved)
{
    // Its category key0009 has no row, and that counts the same as the goods 999 that does not
    // exist: both get the same message and a disabled save.
    const qint64 orphan = goods(QStringLiteral("key0009"), QStringLiteral("X1"), QStringLiteral("无类别"));
    for (qint64 id : {orphan, qint64(999)}) {
        ui::testing::messages().clear();
        frmjbxx_spgl_editsp e;
        openEdit(e, id);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品已被网络上其他用户删除！"));
        EXPECT_FALSE(e.cmdqd->isEnabled());
        EXPECT_TRUE(e.txtspmc->text().isEmpty());
    }
}

TEST_F(GoodsEditorTest, AClosedYearShowsTheGoodsWithoutSaving)
{
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    // Set before opening, since the save button is already disabled when the editor appears. The
    // goods itself is still loaded.
    loginState().PeriodWritable = 0;
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    EXPECT_EQ(e.txtspbh->text(), QStringLiteral("PJ000001"));
    EXPECT_FALSE(e.cmdqd->isEnabled());
}

TEST_F(GoodsEditorTest, RequiredEntriesAreCheckedInOrder)
{
    // Every row spoils a single entry and fills the others, so its message can only come from that
    // entry. Blanks alone count as empty, as the name "  " and the unit " " show. A null focus
    // means that the message leaves the focus where it was.
    struct Case {
        const char *name, *code, *pinyin, *unit;
        bool category;
        const char *message;
        const char *focus;
    } cases[] = {{"  ", "PJ1", "X", "瓶", true, "请填写商品名称！", "txtspmc"},
                 {"青岛", " ", "X", "瓶", true, "请填写商品编号！", "txtspbh"},
                 {"青岛", "PJ1", "", "瓶", true, "请填写拼音首字！", "txtpysz"},
                 {"青岛", "PJ1", "QD", "瓶", false, "请选择商品类别！", nullptr},
                 {"青岛", "PJ1", "QD", " ", true, "请选择商品单位！", nullptr}};
    for (const Case &c : cases) {
        frmjbxx_spgl_editsp e;
        // Without a category the editor opens with an empty key and text, so the code has to come
        // from the case.
        openNew(e, c.category ? QStringLiteral("key0001") : QString(), c.category ? QStringLiteral("啤酒") : QString());
        QApplication::setActiveWindow(&e);
        // The name goes in before the initials, because setting the name rewrites them and would
        // overwrite the value of the case.
        e.txtspmc->setText(QString::fromUtf8(c.name));
        e.txtspbh->setText(QString::fromUtf8(c.code));
        e.txtpysz->setText(QString::fromUtf8(c.pinyin));
        e.cmbspdw->setEditText(QString::fromUtf8(c.unit));
        // The focus starts in a field that no check points to, so a move made by the check can be
        // told from no move.
        e.txtggxh->setFocus();
        e.cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), QString::fromUtf8(c.message));
        if (c.focus)
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.message;
        else
            EXPECT_EQ(QApplication::focusWidget(), e.txtggxh) << c.message;
        EXPECT_TRUE(e.isVisible());
    }
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
}

TEST_F(GoodsEditorTest, TheSaveStoresTheGoodsAndItsEightPrices)
{
    frmjbxx_spgl_editsp e;
    openNew(e, QStringLiteral("key0001"), QStringLiteral("啤酒"));
    // Blanks around the name and the code are cut on saving, and the initials come out as QDPJ
    // without any for them.
    e.txtspmc->setText(QStringLiteral(" 青岛啤酒 "));
    e.txtspbh->setText(QStringLiteral(" PJ000009 "));
    e.cmbspdw->setEditText(QStringLiteral("瓶"));
    e.txtggxh->setText(QStringLiteral("500ml"));
    e.Text4->setText(QStringLiteral(" 四 "));
    // The thousands comma is what the box itself shows on leaving, so it has to be read back as
    // part of the number: 1234.5.
    e.txtyssj->setText(QStringLiteral("1,234.5000"));
    e.txtpfsj->setText(QStringLiteral("abc"));
    e.txtysjj->setText(QStringLiteral("2.5"));
    e.txtsxbj->setText(QStringLiteral("50"));
    e.chkty->setChecked(true);
    // A price box holding no number takes 0, shown in the box, and the
    // goods is saved with it; nothing else is said.
    queueAnswer(Answer::No);
    e.cmdqd->click();
    // The only message is the question whether to go on adding.
    EXPECT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(e.txtpfsj->text(), QStringLiteral("0"));
    // A box left empty is treated like the one holding "abc": it takes 0 and shows it.
    EXPECT_EQ(e.txtzjsj->text(), QStringLiteral("0"));
    ASSERT_EQ(count(QStringLiteral("spxxb")), 1);
    auto g = glmk::ExecSql(QStringLiteral("SELECT * FROM spxxb"));
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g->text(QStringLiteral("spbh")), QStringLiteral("PJ000009"));
    EXPECT_EQ(g->text(QStringLiteral("pysz")), QStringLiteral("QDPJ"));
    EXPECT_EQ(g->text(QStringLiteral("lbkey")), QStringLiteral("key0001"));
    EXPECT_EQ(g->text(QStringLiteral("fjsx4")), QStringLiteral("四"));
    EXPECT_EQ(g->number(QStringLiteral("sxbj")), 50);
    EXPECT_EQ(g->integer(QStringLiteral("tybz")), 1);
    EXPECT_EQ(g->number(QStringLiteral("fljg_kh")), 0); // empty: the column's default
    // After the insert the editor holds the id of the new row, and the price row is linked by the
    // same id.
    EXPECT_EQ(e.spid, g->integer(QStringLiteral("id")));
    auto p = glmk::ExecSql(QStringLiteral("SELECT * FROM spxxb_jg"));
    EXPECT_EQ(p->integer(QStringLiteral("spid")), e.spid);
    EXPECT_EQ(p->number(QStringLiteral("yssj")), 1234.5);
    EXPECT_EQ(p->number(QStringLiteral("pfsj")), 0);
    EXPECT_EQ(p->number(QStringLiteral("ysjj")), 2.5);
    // Answering No closes the window.
    EXPECT_FALSE(e.isVisible());
}

TEST_F(GoodsEditorTest, CodesAreUniqueOverAllGoodsWithoutRegardToCase)
{
    // This code belongs to another category: the proposal passes it over, since it reads one
    // category only, while the check on saving covers all goods. So an untouched proposal can be
    // refused.
    const qint64 other = goods(QStringLiteral("key0002"), QStringLiteral("PJ000001"), QStringLiteral("别类"));
    const qint64 own = goods(QStringLiteral("key0001"), QStringLiteral("PJ000002"), QStringLiteral("青岛"));
    frmjbxx_spgl_editsp add;
    openNew(add, QStringLiteral("key0001"), QStringLiteral("啤酒"));
    EXPECT_EQ(add.txtspbh->text(), QStringLiteral("PJ000001")); // the other category does not count
    fillRequired(add, QStringLiteral("雪花"));
    add.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("商品编号重复，请重新输入！！"));
    // Still the two goods from the start; the refused one was not inserted.
    EXPECT_EQ(count(QStringLiteral("spxxb")), 2);

    frmjbxx_spgl_editsp edit;
    openEdit(edit, own);
    // The code stays as it was, so the goods must not be found as a duplicate of itself.
    fillRequired(edit, QStringLiteral("青岛纯生"));
    edit.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    frmjbxx_spgl_editsp clash;
    openEdit(clash, own);
    fillRequired(clash, QStringLiteral("青岛纯生"));
    // Differs from the other goods' code only in case, and still clashes.
    clash.txtspbh->setText(QStringLiteral("pj000001"));
    clash.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("商品编号重复，请重新输入！！"));
    Q_UNUSED(other);
}

TEST_F(GoodsEditorTest, ACategoryOrGoodsGoneMeanwhileIsNotWritten)
{
    frmjbxx_spgl_editsp add;
    openNew(add, QStringLiteral("key0002"), QStringLiteral("白酒"));
    // The category goes while the editor is open, so the save has to look it up again and cannot
    // rely on what was loaded.
    testenv::exec(QStringLiteral("DELETE FROM spxxb_lb WHERE nkey='key0002'"));
    fillRequired(add, QStringLiteral("二锅头"));
    add.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品类别已被删除，无法添加！"));
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);

    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"));
    frmjbxx_spgl_editsp edit;
    openEdit(edit, id);
    testenv::exec(QStringLiteral("DELETE FROM spxxb"));
    fillRequired(edit, QStringLiteral("青岛"));
    edit.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("该商品已被删除，无法修改！"));
    // The price row must not be written either, as it would belong to a goods that no longer
    // exists.
    EXPECT_EQ(count(QStringLiteral("spxxb_jg")), 0);
}

TEST_F(GoodsEditorTest, AChangeKeepsTheBalancesAndAStoredRebatePriceLeftEmpty)
{
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"), 8);
    // pjjj and dqsl have values of their own here, so a save that reset either of them would show.
    // The unit is needed to pass the required entries.
    testenv::exec(QStringLiteral("UPDATE spxxb SET pjjj=2.5, fljg_gys=0.75, spdw='瓶' WHERE id=?"), {id});
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    // For a goods already stored an empty rebate price means leave it alone: 0.75 stays. For a new
    // goods an empty box gives the column's default of 0.
    e.txtfljg_gys->clear();
    e.txtspmc->setText(QStringLiteral("青岛纯生"));
    e.cmdqd->click();
    auto g = glmk::ExecSql(QStringLiteral("SELECT * FROM spxxb WHERE id=?"), {id});
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("青岛纯生"));
    EXPECT_EQ(g->number(QStringLiteral("dqsl")), 8);
    EXPECT_EQ(g->number(QStringLiteral("pjjj")), 2.5);
    EXPECT_EQ(g->number(QStringLiteral("fljg_gys")), 0.75);
}

TEST_F(GoodsEditorTest, TheGoodsAndItsPricesAreSavedTogetherOrNotAtAll)
{
    // The price row fails: neither a new goods nor a changed one is kept.
    testenv::exec(QStringLiteral("CREATE TRIGGER refuse_price BEFORE INSERT ON spxxb_jg "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The values are handed straight to the record functions, so neither the checks nor the
    // messages of the window take part.
    goods::GoodsValues v;
    v.texts[QStringLiteral("spmc")] = QStringLiteral("青岛");
    v.texts[QStringLiteral("spbh")] = QStringLiteral("PJ000009");
    v.texts[QStringLiteral("lbkey")] = QStringLiteral("key0001");
    v.prices[QStringLiteral("yssj")] = 3;
    const goods::GoodsSave refused = goods::insertGoods(v);
    // The goods row is written before its price row is refused, so the count of 0 below shows that
    // the first insert was taken back.
    EXPECT_EQ(refused.kind, goods::GoodsSave::Failed);
    EXPECT_TRUE(testenv::shortFailureLogged(refused.message, QStringLiteral("写入数据库失败"), QStringLiteral("refused")));
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);

    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"), 0);
    // The same values with another name, so a change that was kept would be seen as 崂山.
    v.texts[QStringLiteral("spmc")] = QStringLiteral("崂山");
    EXPECT_EQ(goods::updateGoods(id, v).kind, goods::GoodsSave::Failed); // no price row yet: inserted, refused
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spmc FROM spxxb WHERE id=?"), {id}).toString(),
              QStringLiteral("青岛"));
}

TEST_F(GoodsEditorTest, PricesLeftAsShownKeepTheirStoredDigits)
{
    // pysz is left unset; the editor fills it in on loading, so only the unit has to be set for
    // the save to pass its checks.
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"), 8);
    testenv::exec(QStringLiteral("UPDATE spxxb SET spdw='瓶' WHERE id=?"), {id});
    testenv::exec(QStringLiteral("INSERT INTO spxxb_jg (spid, zjjj, zjsj, yssj) VALUES (?, 3.14159, 5.123456, 2)"),
                  {id});
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    // The box shows four decimals. Writing the shown text back would turn 3.14159 into 3.1416, so
    // the save has to tell a box that was left alone from one that was changed.
    EXPECT_EQ(e.txtzjjj->text(), QStringLiteral("3.1416"));
    e.txtyssj->setText(QStringLiteral("2.5"));
    e.cmdqd->click();
    auto p = glmk::ExecSql(QStringLiteral("SELECT * FROM spxxb_jg WHERE spid=?"), {id});
    // These two boxes were not touched and keep every stored digit.
    EXPECT_DOUBLE_EQ(p->number(QStringLiteral("zjjj")), 3.14159);
    EXPECT_DOUBLE_EQ(p->number(QStringLiteral("zjsj")), 5.123456);
    EXPECT_DOUBLE_EQ(p->number(QStringLiteral("yssj")), 2.5); // changed: written
}

TEST_F(GoodsEditorTest, SavingAGoodsNoLongerRoundsTheAlarmsAndRebatePricesItLeftAlone)
{
    // An import stores every decimal; the boxes show only the decimals set.
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛"), 8);
    // Each value has more decimals than its box shows: four for the rebate prices, two for the
    // alarms. Writing the boxes back would lose digits in all four.
    testenv::exec(QStringLiteral("UPDATE spxxb SET spdw='瓶', fljg_kh=1.234567, fljg_gys=0.123456, sxbj=2.345, "
                                 "xxbj=1.005 WHERE id=?"),
                  {id});
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    EXPECT_EQ(e.txtfljg_kh->text(), QStringLiteral("1.2346"));
    // One alarm is changed and the other three values are left, so both ways are covered by a
    // single save.
    e.txtxxbj->setText(QStringLiteral("1.5"));
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    auto g = glmk::ExecSql(QStringLiteral("SELECT * FROM spxxb WHERE id=?"), {id});
    EXPECT_DOUBLE_EQ(g->number(QStringLiteral("fljg_kh")), 1.234567);
    EXPECT_DOUBLE_EQ(g->number(QStringLiteral("fljg_gys")), 0.123456);
    EXPECT_DOUBLE_EQ(g->number(QStringLiteral("sxbj")), 2.345);
    EXPECT_DOUBLE_EQ(g->number(QStringLiteral("xxbj")), 1.5); // changed: written
}

TEST_F(GoodsEditorTest, ALongerStoredNameIsShownWholeAndSavedAsTheBoxHoldsIt)
{
    const QString longName = QString(60, QChar(0x9152)); // 60 × 酒, as an import may store
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), longName, 0);
    // With initials already stored, loading does not work out any; those checked at the end come
    // from the changed name.
    testenv::exec(QStringLiteral("UPDATE spxxb SET spdw='瓶', pysz='J' WHERE id=?"), {id});
    {
        frmjbxx_spgl_editsp e;
        openEdit(e, id);
        EXPECT_EQ(e.txtspmc->text(), longName);
        // Only another field is changed, so the long name has to pass through the save as it was
        // loaded.
        e.txtggxh->setText(QStringLiteral("500ml"));
        e.cmdqd->click();
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spmc FROM spxxb WHERE id=?"), {id}).toString(), longName);
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT ggxh FROM spxxb WHERE id=?"), {id}).toString(),
                  QStringLiteral("500ml"));
    }
    // A second editor loads the goods anew after the first has been closed, so the change starts
    // from what was stored.
    frmjbxx_spgl_editsp e;
    openEdit(e, id);
    // 59 characters and one more make 60 again, this time as an edited value and not one left as
    // loaded.
    e.txtspmc->setText(longName.left(59) + QStringLiteral("新")); // changed, still longer than the box
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spmc FROM spxxb WHERE id=?"), {id}).toString(),
              longName.left(59) + QStringLiteral("新"));
    // The initials of the whole name, never cut to their box.
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT pysz FROM spxxb WHERE id=?"), {id}).toString(),
              QString(59, u'J') + QStringLiteral("X"));
}

TEST_F(GoodsEditorTest, TheUnitBoxTakesWhatTheUnitEditorTakesAndShowsALongerStoredUnitWhole)
{
    frmjbxx_spgl_editsp e;
    openNew(e, QStringLiteral("key0001"), QStringLiteral("啤酒"));
    // Key presses and the focus need an active window.
    QApplication::setActiveWindow(&e);
    // Pastes through the keyboard, so the text takes the way of a user's input and meets the
    // length limit. The old text is selected first, so the paste replaces it; settle() comes last,
    // before the box and the messages are read.
    auto paste = [&e](const QString &text) {
        e.cmbspdw->setFocus();
        e.cmbspdw->lineEdit()->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(e.cmbspdw, Qt::Key_V, Qt::ControlModifier);
        onscreen::settle();
    };
    // The counts of messages below start from here.
    ui::testing::messages().clear();
    paste(QString(21, QChar(0x74f6))); // 21 × 瓶
    // A text of 21 is refused whole and not cut to 20, so the box stays empty.
    EXPECT_TRUE(e.cmbspdw->currentText().isEmpty());
    ASSERT_EQ(ui::testing::messages().size(), 1u);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("文字太长，没有输入：此处最多20个字。"));
    paste(QString(20, QChar(0x74f6)));
    EXPECT_EQ(e.cmbspdw->currentText(), QString(20, QChar(0x74f6)));
    // The text of exactly 20 went in without a further message: 20 is the last length allowed.
    EXPECT_EQ(ui::testing::messages().size(), 1u);

    const QString longUnit = QString(30, QChar(0x7bb1)); // 30 × 箱, as an import may store
    const qint64 id = goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("青岛啤酒"), 0);
    // The initials are set as well, so that name, initials and unit are all there when the save
    // checks them.
    testenv::exec(QStringLiteral("UPDATE spxxb SET spdw=?, pysz='Q' WHERE id=?"), {longUnit, id});
    {
        frmjbxx_spgl_editsp stored;
        openEdit(stored, id);
        // The limit of 20 is for what is typed or pasted; a stored unit of 30 is shown in full and
        // saved unchanged.
        EXPECT_EQ(stored.cmbspdw->currentText(), longUnit);
        stored.cmdqd->click();
        EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spdw FROM spxxb WHERE id=?"), {id}).toString(), longUnit);
    }
    frmjbxx_spgl_editsp changed;
    openEdit(changed, id);
    // 29 characters and one more, 30 in all, set by code and therefore not stopped by the paste
    // limit; the save takes it uncut.
    changed.cmbspdw->setEditText(longUnit.left(29) + QStringLiteral("瓶")); // changed, still longer than the box
    changed.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spdw FROM spxxb WHERE id=?"), {id}).toString(),
              longUnit.left(29) + QStringLiteral("瓶"));
}

TEST_F(GoodsEditorTest, GoingOnAddingClearsTheEntriesAndKeepsTheCategory)
{
    frmjbxx_spgl_editsp e;
    openNew(e, QStringLiteral("key0001"), QStringLiteral("啤酒"));
    QApplication::setActiveWindow(&e);
    fillRequired(e, QStringLiteral("青岛"));
    e.txtyssj->setText(QStringLiteral("3"));
    e.Text1->setText(QStringLiteral("一"));
    e.chkty->setChecked(true);
    // Yes keeps the window open for the next goods, where No would close it.
    queueAnswer(Answer::Yes);
    e.cmdqd->click();
    EXPECT_TRUE(e.isVisible());
    // The id of the goods just saved; it stays in the editor although the boxes are cleared.
    const qint64 first = e.spid;
    EXPECT_GT(first, 0);
    for (QLineEdit *box : {e.txtspmc, e.txtpysz, e.txtyssj, e.Text1, e.txtzjsj})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    EXPECT_TRUE(e.cmbspdw->currentText().isEmpty());
    EXPECT_EQ(e.txtlb->text(), QStringLiteral("啤酒"));
    // The disabled mark is carried over to the next goods, unlike the texts and prices.
    EXPECT_TRUE(e.chkty->isChecked());
    // The first goods now holds PJ000001, so the proposal moves on to the next free number.
    EXPECT_EQ(e.txtspbh->text(), QStringLiteral("PJ000002"));
    EXPECT_EQ(QApplication::focusWidget(), e.txtspmc);
    // The mode does not change, so the next save inserts another goods and does not change the
    // first.
    EXPECT_EQ(e.Editbz, QStringLiteral("NewAdd"));
}

TEST_F(GoodsEditorTest, AGoodsOfAnotherCategoryLeavesTheListAsItIs)
{
    category(QStringLiteral("key0003"), QStringLiteral("红酒"), QStringLiteral("HJ"));
    // Declared before the editor, which keeps a pointer to it, so the list is destroyed after the
    // editor.
    frmjbxx_spgl list;
    list.show();
    // The tree's current category is where the editor takes its own from in the mode "Add"; no key
    // or text is passed here.
    list.TreeView1->setCurrentItem(node(list.TreeView1, QStringLiteral("啤酒")));
    list.cmdsx->click();
    frmjbxx_spgl_editsp e;
    e.list = &list;
    e.Editbz = QStringLiteral("Add");
    e.show();
    EXPECT_EQ(e.txtlb->text(), QStringLiteral("啤酒"));
    // Registered before the click, as the picker is modal and the click returns only when it has
    // closed.
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *picker) {
        EXPECT_EQ(picker->windowTitle(), QStringLiteral("商品类别选择"));
        picker->TreeView1->setCurrentItem(glmk::findCategoryNode(picker->TreeView1, QStringLiteral("key0003")));
        picker->cmdxz->click();
    });
    e.cmdxz->click();
    EXPECT_EQ(e.txtlb->text(), QStringLiteral("红酒"));
    // The new category brings its own letters and starts at 1, as it has no goods yet.
    EXPECT_EQ(e.txtspbh->text(), QStringLiteral("HJ000001"));
    fillRequired(e, QStringLiteral("长城干红"));
    queueAnswer(Answer::No);
    e.cmdqd->click();
    EXPECT_EQ(count(QStringLiteral("spxxb"), QStringLiteral("lbkey='key0003'")), 1);
    // The goods was stored, but the list shows 啤酒 and keeps only its heading.
    EXPECT_EQ(list.VSFlexGrid1->rows(), 1);
}

TEST_F(GoodsEditorTest, AnUnknownModeDoesNothingAfterTheChecks)
{
    frmjbxx_spgl_editsp e;
    // The mode is compared with regard to case, so "add" is neither "Add" nor one of the other
    // modes.
    e.Editbz = QStringLiteral("add");
    e.show();
    // Nothing is loaded in this mode, so category and code are put in by hand to get past the
    // required entries.
    e.txtlb->setText(QStringLiteral("啤酒"));
    e.txtlbTag = QStringLiteral("key0001");
    e.txtspbh->setText(QStringLiteral("PJ1"));
    fillRequired(e, QStringLiteral("青岛"));
    e.cmdqd->click();
    EXPECT_TRUE(ui::testing::messages().empty());
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
    // No message, no row and no closing: the save ends without effect.
    EXPECT_TRUE(e.isVisible());
}

TEST_F(GoodsEditorTest, TheCodeProposalReadsOnlyTheCategorysGoods)
{
    goods(QStringLiteral("key0001"), QStringLiteral("PJ000001"), QStringLiteral("一"));
    // Number 2 is left free between 1 and 3, so the proposal has to fill the gap.
    goods(QStringLiteral("key0001"), QStringLiteral("PJ000003"), QStringLiteral("三"));
    EXPECT_EQ(goods::nextGoodsCode(QStringLiteral("key0001")), QStringLiteral("PJ000002"));
    // No value, and not an empty code, tells the caller that the category does not exist; an empty
    // key gives the same.
    EXPECT_EQ(goods::nextGoodsCode(QStringLiteral("key0009")), std::nullopt);
    EXPECT_EQ(goods::nextGoodsCode(QString()), std::nullopt);
}
