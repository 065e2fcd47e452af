// The supplier and customer record editors driven as a user drives them.

#include "masterdata/partners/PartnerEditor.h"
#include "PartnerFixture.h"
#include "masterdata/partners/PartnerList.h"
#include "pickers/frmxz_lb.h"
#include "shared/tree/CategoryTree.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace partners;
using ui::Answer;
using ui::testing::queueAnswer;

// Drives the supplier and customer editors through their own widgets and checks three results:
// what the boxes show, what table wldwb holds afterwards, and which message was raised. SetUp
// files the same small trees for each test, so codes such as PJ000002 and ids such as qingdao are
// fixed starting points. A test gives the editor its mode and its category or record id, shows it,
// changes boxes and clicks cmdqd. Whatever the click will ask, a question or the category picker,
// has to be answered by a queued answer or an onModal handler set up beforehand. Where a list is
// attached through e.list, the same save is also checked against its grid.
class PartnerEditorTest : public PartnerTest
{
protected:
    // The base set-up has to run first: smallTrees inserts into the database it prepares and also
    // looks up the id of the shipped customer lskh there.
    void SetUp() override
    {
        PartnerTest::SetUp();
        smallTrees();
    }
    // Mode and category are in place before show(), so the first showing already has both to work
    // with. The mode is a parameter because "NewAdd" and, in the closed-year test, "Edit" go
    // through here as well.
    static void openAdd(PartnerEditor &e, const QString &key, const QString &text, const char *mode = "Add")
    {
        e.Editbz = QString::fromLatin1(mode);
        e.setCategory(key, text);
        e.show();
    }
    // No category is handed over: for an edit the editor finds it from the stored partner. The id
    // need not exist, which the test of vanished partners relies on.
    static void openEdit(PartnerEditor &e, qint64 id)
    {
        e.Editbz = "Edit";
        e.dwid = id;
        e.show();
    }
};

// The editor's labels are built from the captions of the matching list in GridSet, each with a
// full-width colon added. The cases are a renamed column, an empty caption, a Null one, a free
// field and columns left as shipped.
TEST_F(PartnerEditorTest, LabelsFollowTheListsColumnCaptions)
{
    // The captions are changed before the editor is shown. 厂家名称 should come out as "厂家名称：", while
    // the empty caption of dh leaves the bare colon.
    testenv::exec("UPDATE GridSet SET ColName='厂家名称' WHERE FormName='frmjbxx_gysgl' AND ColsSign='dwmc'");
    testenv::exec("UPDATE GridSet SET ColName='' WHERE FormName='frmjbxx_gysgl' AND ColsSign='dh'");
    testenv::exec("UPDATE GridSet SET ColName=NULL WHERE FormName='frmjbxx_gysgl' AND ColsSign='cz'");
    testenv::exec("UPDATE GridSet SET ColName='品牌' WHERE FormName='frmjbxx_gysgl' AND ColsSign='fjsx1'");
    frmjbxx_gysgl_editgys e;
    openAdd(e, "key0002", "食品");
    EXPECT_EQ(e.lbldwmc->text(), "厂家名称：");
    EXPECT_EQ(e.lbldwdh->text(), "：");
    EXPECT_EQ(e.lblcz->text(), "传  真："); // a Null caption keeps the design caption
    EXPECT_EQ(e.Label1->text(), "品牌：");
    EXPECT_EQ(e.lbllb->text(), "所属类别："); // the list's category column
    EXPECT_EQ(e.lbldwbh->text(), "供应商编号：");
    EXPECT_EQ(e.chkty->text(), "停 用");
    // The updates above touched rows of FormName frmjbxx_gysgl alone, so the customers' editor
    // still says 客户名称. The two kinds do not share captions.
    frmjbxx_khgl_editkh k;
    openAdd(k, "key0002", "超市");
    EXPECT_EQ(k.lbldwmc->text(), "客户名称：");
}

// A new supplier starts with empty boxes, the category it was opened for and a code that is still
// free.
TEST_F(PartnerEditorTest, AddingProposesTheCategorysNextCode)
{
    frmjbxx_gysgl_editgys e;
    QApplication::setActiveWindow(&e);
    openAdd(e, "key00010001", "啤酒");
    EXPECT_EQ(e.txtlb->text(), "啤酒");
    EXPECT_EQ(e.categoryKey(), "key00010001");
    // 啤酒 has the prefix PJ and already holds PJ000001 and PJ000002, so 3 is next. The prefix is
    // the category's own, not the YL of its parent 饮料.
    EXPECT_EQ(e.txtdwbh->text(), "PJ000003");
    EXPECT_EQ(e.txtdwmc->text(), "");
    EXPECT_FALSE(e.chkty->isChecked());
    EXPECT_EQ(e.SSTab1->currentIndex(), 0);
    EXPECT_EQ(e.SSTab1->tabText(1), "其它信息");
    // The category box is disabled, so its text cannot be typed over and drift from the key in
    // categoryKey(); a change goes through cmdlb and the picker.
    EXPECT_FALSE(e.txtlb->isEnabled());
    EXPECT_TRUE(e.cmdqd->isEnabled());
    // The import tests expect the same limits of 250, 150 and 50 characters for dwdz, bz and dwmc,
    // so a limit changed here has to change there too.
    EXPECT_EQ(e.txtdz->maxLength(), 250);
    EXPECT_EQ(e.txtbz->maxLength(), 150);
    EXPECT_EQ(e.txtdwmc->maxLength(), 50);
}

TEST_F(PartnerEditorTest, EditingShowsTheStoredPartner)
{
    testenv::exec("UPDATE wldwb SET dwdz='北京', jhdz='顺义', email='yj@example.com', fjsx2='二', pysz=NULL "
                  "WHERE id=?",
                  {yanjing});
    frmjbxx_gysgl_editgys e;
    openEdit(e, yanjing);
    EXPECT_EQ(e.txtdwbh->text(), "PJ000002");
    EXPECT_EQ(e.txtdwmc->text(), "燕京");
    EXPECT_EQ(e.txtpysz->text(), "YJ"); // none stored: the initials of the name
    EXPECT_EQ(e.txtdz->text(), "北京");
    EXPECT_EQ(e.txtjhdz->text(), "顺义");
    EXPECT_EQ(e.txtyx->text(), "yj@example.com");
    EXPECT_EQ(e.Text2->text(), "二");
    EXPECT_EQ(e.txtlb->text(), "啤酒");
    EXPECT_EQ(e.categoryKey(), "key00010001");
    // smallTrees files 燕京 with tybz 1, which is what ticks the box.
    EXPECT_TRUE(e.chkty->isChecked());
    // Stored initials win over the name's.
    testenv::exec("UPDATE wldwb SET pysz='YANJING' WHERE id=?", {yanjing});
    // The first editor filled its boxes before the update, so a second one is needed to see the
    // stored initials.
    frmjbxx_gysgl_editgys again;
    openEdit(again, yanjing);
    EXPECT_EQ(again.txtpysz->text(), "YANJING");
}

// A partner that cannot be loaded gives one message, empty boxes and a disabled save button, but
// the window itself still opens.
TEST_F(PartnerEditorTest, APartnerThatIsGoneCannotBeSaved)
{
    // Deleted, of the other kind, or filed in no category of its kind.
    const qint64 lost = partner(kSupplier, "key0009", "X", "无类别");
    // The three ids stand for the three cases in order: 999 has no row, hualian is a customer
    // opened in the suppliers' editor, and lost is a supplier whose key0009 names no category.
    for (qint64 id : {qint64(999), hualian, lost}) {
        // The whole message list is compared below, so a message left from the previous round
        // would fail the next one.
        ui::testing::messages().clear();
        frmjbxx_gysgl_editgys e;
        openEdit(e, id);
        EXPECT_EQ(messageTexts(), (QStringList{"该供应商已被网络上其他用户删除，无法修改！"})) << id;
        EXPECT_EQ(e.txtdwmc->text(), "");
        EXPECT_EQ(e.txtlb->text(), "");
        EXPECT_FALSE(e.cmdqd->isEnabled());
    }
}

// Unlike a vanished partner, the walk-in customer is loaded in full, code and category included;
// just the save button is held back.
TEST_F(PartnerEditorTest, TheWalkInCustomerIsShownNotSaved)
{
    frmjbxx_khgl_editkh e;
    openEdit(e, lskh);
    EXPECT_EQ(e.txtdwbh->text(), "lskh");
    EXPECT_EQ(e.txtlb->text(), "零散客户");
    EXPECT_FALSE(e.cmdqd->isEnabled());
    // Only the code to the letter is the walk-in customer.
    const qint64 other = partner(kCustomer, "key0002", "LSKH", "别的");
    frmjbxx_khgl_editkh o;
    openEdit(o, other);
    EXPECT_TRUE(o.cmdqd->isEnabled());
}

TEST_F(PartnerEditorTest, AClosedYearShowsButDoesNotSave)
{
    // The year's state is read from the shared login state, so it is set before an editor exists.
    loginState().PeriodWritable = 0;
    for (const char *mode : {"Add", "NewAdd", "Edit"}) {
        frmjbxx_gysgl_editgys e;
        // openAdd does not set dwid, yet the "Edit" round needs a record to show. It is therefore
        // given here for all three modes.
        e.dwid = qingdao;
        openAdd(e, "key00010001", "啤酒", mode);
        EXPECT_FALSE(e.cmdqd->isEnabled()) << mode;
        // Just saving is barred: the category button, the exit button and the name box stay
        // usable, so the record can still be looked through.
        EXPECT_TRUE(e.cmdlb->isEnabled() && e.cmdtc->isEnabled() && e.txtdwmc->isEnabled());
    }
}

// Each row of the table passes the checks before its own and fails the next one, which pins the
// order: name, code, initials, category, then a code already in use. A name or code of blanks
// counts as empty.
TEST_F(PartnerEditorTest, TheSaveChecksNameCodeInitialsAndCategoryInThisOrder)
{
    struct Case {
        const char *name, *code, *pysz, *category, *message;
    } cases[] = {
        {"   ", "", "", "", "客户名称不能为空！"},
        {"甲", " ", "", "", "客户编号不能为空！"},
        {"甲", "K1", "", "", "请填写拼音首字！"},
        {"甲", "K1", "J", "", "请选择客户类别！"},
        {"甲", "CS000001", "J", "超市", "存在该客户编号，请更换！"}, // 华联's
    };
    for (const Case &c : cases) {
        ui::testing::messages().clear();
        frmjbxx_khgl_editkh e;
        // The key stays key0002 even in the rows with no category text, so a missing text alone is
        // enough to have the category refused.
        openAdd(e, "key0002", QString::fromUtf8(c.category));
        e.txtdwmc->setText(QString::fromUtf8(c.name));
        e.txtdwbh->setText(QString::fromUtf8(c.code));
        // The initials are set last because a change of the name refills them. Set before the
        // name, the empty box of the third case would be filled again and its message would not
        // come.
        e.txtpysz->setText(QString::fromUtf8(c.pysz));
        e.cmdqd->click();
        // Comparing the full list also proves that the save stops at the first failed check: one
        // message, not one for every empty box.
        EXPECT_EQ(messageTexts(), (QStringList{QString::fromUtf8(c.message)})) << c.message;
        EXPECT_TRUE(e.isVisible());
    }
    // The two are lskh and 华联, so none of the five refused saves left a row behind.
    EXPECT_EQ(count("wldwb WHERE dwlx=2"), 2);
    // The suppliers' twin asks the same.
    frmjbxx_gysgl_editgys s;
    // The new supplier goes into 食品, but PJ000001 belongs to 青岛啤酒厂 in 啤酒. A code has to be unique
    // among all suppliers, not just within its category.
    openAdd(s, "key0002", "食品");
    s.txtdwmc->setText("甲");
    s.txtdwbh->setText("PJ000001");
    s.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "存在该供应商编号，请更换！");
}

TEST_F(PartnerEditorTest, AddingFromTheListShowsTheRowAndGoesOnInTheSameCategory)
{
    frmjbxx_gysgl list;
    list.show();
    // The list has to stand on the category being added to, or the new supplier would get no row
    // in its grid.
    list.TreeView1->setCurrentItem(glmk::findCategoryNode(list.TreeView1, "key00010001"));
    frmjbxx_gysgl_editgys e;
    // The editor keeps a plain pointer to the list. Declared after the list, the editor is
    // destroyed first and the pointer stays valid throughout.
    e.list = &list;
    QApplication::setActiveWindow(&e);
    openAdd(e, "key00010001", "啤酒");
    e.txtdwmc->setText(" 雪花 ");
    e.txtjhdz->setText("沈阳");
    e.Text1->setText("啤");
    e.chkty->setChecked(true);
    // The question comes up inside the click below, so its answer has to be waiting already.
    queueAnswer(Answer::Yes);
    e.cmdqd->click();
    const auto &asked = ui::testing::messages().back();
    EXPECT_EQ(asked.text, "供应商信息添加成功,是否继续添加？");
    EXPECT_EQ(asked.title, "系统提示");
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    ui::FlexGrid *g = list.VSFlexGrid1;
    // Row 0 holds the headings and 青岛啤酒厂 and 燕京 take rows 1 and 2, so the new supplier is row 3.
    // Its name has lost the blanks typed around it.
    EXPECT_EQ(column(g, "dwmc"), (QStringList{"青岛啤酒厂", "燕京", "雪花"}));
    EXPECT_EQ(g->text(3, "sslb"), "啤酒");
    EXPECT_EQ(g->text(3, "tybz"), "是");
    EXPECT_EQ(g->text(3, "qkje"), "0.0000");
    // The row has to carry the id the database gave the new supplier, since that id is how a grid
    // row is matched to its record.
    EXPECT_EQ(g->text(3, "id"), value("SELECT id FROM wldwb WHERE dwmc='雪花'").toString());
    // Ready for the next supplier of the category.
    EXPECT_TRUE(e.isVisible());
    // Going on clears some boxes and keeps others: the name, Text1 and the stopped mark are reset,
    // while the delivery address and the category stay for the next supplier.
    EXPECT_EQ(e.txtdwmc->text(), "");
    EXPECT_EQ(e.Text1->text(), "");
    EXPECT_EQ(e.txtjhdz->text(), "沈阳");
    EXPECT_EQ(e.txtlb->text(), "啤酒");
    EXPECT_FALSE(e.chkty->isChecked());
    // 雪花 took PJ000003, so the proposal has moved on by one.
    EXPECT_EQ(e.txtdwbh->text(), "PJ000004");
    EXPECT_EQ(e.focusWidget(), e.txtdwmc);

    e.txtdwmc->setText("哈啤");
    queueAnswer(Answer::No);
    e.cmdqd->click();
    EXPECT_FALSE(e.isVisible());
    // Heading, two suppliers from smallTrees and the two added here make five rows.
    EXPECT_EQ(g->rows(), 5);
    // 沈阳 was typed for 雪花 and not again, so finding it on 哈啤 shows that a kept box is also saved.
    // HP was filled from the name, as no initials were entered.
    EXPECT_EQ(value("SELECT dwbh || '|' || jhdz || '|' || pysz FROM wldwb WHERE dwmc='哈啤'").toString(),
              "PJ000004|沈阳|HP");
}

TEST_F(PartnerEditorTest, OnlyTheListsOwnCategoryGainsARow)
{
    frmjbxx_gysgl list;
    list.show(); // the root is selected
    frmjbxx_gysgl_editgys e;
    e.list = &list;
    openAdd(e, "key0002", "食品");
    e.txtdwmc->setText("康师傅");
    queueAnswer(Answer::No);
    e.cmdqd->click();
    // The root shows the suppliers of every category, here three under the heading. 康师傅 is filed
    // below that root and still gets no row, because its key0002 is not the category selected in
    // the list.
    EXPECT_EQ(list.VSFlexGrid1->rows(), 4);
    EXPECT_EQ(count("wldwb WHERE dwmc='康师傅' AND lbkey='key0002'"), 1);
    // From a picker no list is written either.
    frmjbxx_gysgl_editgys p;
    p.list = &list;
    openAdd(p, "key0002", "食品", "NewAdd");
    p.txtdwmc->setText("统一");
    queueAnswer(Answer::No);
    p.cmdqd->click();
    EXPECT_EQ(list.VSFlexGrid1->rows(), 4);
    // 食品 began without suppliers. 康师傅 took SP000001 above, so the second one added gets SP000002.
    EXPECT_EQ(value("SELECT dwbh FROM wldwb WHERE dwmc='统一'").toString(), "SP000002");
}

TEST_F(PartnerEditorTest, EditingSavesMovesAndSaysSo)
{
    frmjbxx_gysgl list;
    list.show();
    // Row 1 is the partner opened by id below, so the grid's selection and the editor's dwid name
    // the same record.
    list.VSFlexGrid1->select(1, 0); // 青岛啤酒厂
    frmjbxx_gysgl_editgys e;
    e.list = &list;
    openEdit(e, qingdao);
    // The picker is modal: cmdlb's click returns after it has closed, so the handler that makes
    // the choice is registered before the click. Its bz tells which kind of categories the picker
    // was opened for.
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *p) {
        EXPECT_EQ(p->bz, "gys");
        p->TreeView1->setCurrentItem(glmk::findCategoryNode(p->TreeView1, "key0002"));
        p->cmdxz->click();
    });
    e.cmdlb->click();
    EXPECT_EQ(e.txtlb->text(), "食品");
    EXPECT_EQ(e.txtdwbh->text(), "SP000001"); // a category choice proposes a code, in Edit too
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "供应商信息修改成功！");
    // An edit ends with a plain notice and closes the window; the question whether to go on
    // belongs to adding.
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(list.VSFlexGrid1->text(1, "sslb"), "食品");
    EXPECT_EQ(list.VSFlexGrid1->text(1, "lbkey"), "key0002");
    EXPECT_EQ(list.VSFlexGrid1->text(1, "dwbh"), "SP000001");
    EXPECT_EQ(list.VSFlexGrid1->text(1, "qkje"), "1,234.5000");
    // Key, code and debt are joined into one text: key0002, SP000001 and 1234.5. The move rewrote
    // the first two and left the debt alone.
    EXPECT_EQ(value("SELECT lbkey || dwbh || qkje FROM wldwb WHERE id=?", {qingdao}).toString(),
              "key0002SP0000011234.5");
}

// Saving an edit rewrites the row's texts but not its qkje and flje, so the grid goes on showing
// the balances it was filled with until it is loaded again.
TEST_F(PartnerEditorTest, AnEditedRowKeepsTheBalancesItShowed)
{
    for (const bool customer : {false, true}) {
        const qint64 id = customer ? hualian : qingdao;
        // The list is declared before the editor, so it is destroyed after it; the editor holds a
        // plain pointer to the list.
        std::unique_ptr<PartnerList> list;
        std::unique_ptr<PartnerEditor> e;
        if (customer) {
            list = std::make_unique<frmjbxx_khgl>();
            e = std::make_unique<frmjbxx_khgl_editkh>();
        } else {
            list = std::make_unique<frmjbxx_gysgl>();
            e = std::make_unique<frmjbxx_gysgl_editgys>();
        }
        list->show();
        int row = 1;
        // The row is searched by id instead of assumed, as the two lists differ in what stands
        // above it. The loop counts on the partner being shown, which holds because the list opens
        // on its root.
        while (list->VSFlexGrid1->text(row, "id") != QString::number(id))
            ++row;
        list->VSFlexGrid1->select(row, 0);
        // Both balances are kept as the texts on display, so the comparison includes their
        // formatting: for 青岛啤酒厂 the debt must still read 1,234.5000, not a form of 77.
        const QString debt = list->VSFlexGrid1->text(row, "qkje"), rebate = list->VSFlexGrid1->text(row, "flje");
        e->list = list.get();
        openEdit(*e, id);
        // A document posted meanwhile moves both balances.
        testenv::exec("UPDATE wldwb SET qkje=77, flje=88 WHERE id=?", {id});
        e->txtdwmc->setText("新名称");
        e->cmdqd->click();
        EXPECT_EQ(list->VSFlexGrid1->text(row, "dwmc"), "新名称") << customer;
        EXPECT_EQ(list->VSFlexGrid1->text(row, "qkje"), debt) << customer;
        EXPECT_EQ(list->VSFlexGrid1->text(row, "flje"), rebate) << customer;
    }
}

// The name box takes 50 characters, but a stored name may have more. Loading, an unchanged save
// and a changed save must each keep all 60, though a plain QLineEdit cuts setText at its maximum
// length.
TEST_F(PartnerEditorTest, ALongerStoredNameIsSavedAsTheBoxHoldsIt)
{
    const QString longName = QString(60, QChar(0x5382)); // 60 × 厂, as an import may store
    testenv::exec("UPDATE wldwb SET dwmc=? WHERE id=?", {longName, qingdao});
    {
        // The block ends the first editor before the second one loads the record, so the second
        // starts from what the first saved.
        frmjbxx_gysgl_editgys e;
        openEdit(e, qingdao);
        EXPECT_EQ(e.txtdwmc->text(), longName);
        e.cmdqd->click();
        EXPECT_EQ(ui::testing::lastMessage(), "供应商信息修改成功！");
        EXPECT_EQ(value("SELECT dwmc FROM wldwb WHERE id=?", {qingdao}).toString(), longName);
    }
    frmjbxx_gysgl_editgys e;
    openEdit(e, qingdao);
    e.txtdwmc->setText(longName.left(59) + "新"); // changed, still longer than the box
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "供应商信息修改成功！");
    EXPECT_EQ(value("SELECT dwmc FROM wldwb WHERE id=?", {qingdao}).toString(), longName.left(59) + "新");
    // The initials of the whole name, never cut to their box.
    EXPECT_EQ(value("SELECT pysz FROM wldwb WHERE id=?", {qingdao}).toString(), QString(59, u'C') + "X");
}

TEST_F(PartnerEditorTest, APartnerDeletedWhileOpenIsNotWrittenBack)
{
    frmjbxx_gysgl_editgys e;
    openEdit(e, huiyuan);
    // The row goes after the editor has loaded it, so its boxes are full and the loss can come to
    // light in the save alone.
    testenv::exec("DELETE FROM wldwb WHERE id=?", {huiyuan});
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "该供应商已被网络上其他用户删除，无法修改！");
    // The window closes, unlike after a failed check of the boxes: nothing typed here could make
    // the save succeed.
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(count("wldwb WHERE dwmc='汇源'"), 0);
}

TEST_F(PartnerEditorTest, ACodeAnotherCustomerHoldsIsRefusedBeforeTheCustomerIsReadAgain)
{
    const qint64 other = partner(kCustomer, "key0002", "CS000002", "物美");
    frmjbxx_khgl_editkh e;
    openEdit(e, other);
    // From here two things are wrong at once, a code held by 华联 and a record that is gone. The
    // message that comes first shows which is checked first.
    testenv::exec("DELETE FROM wldwb WHERE id=?", {other});
    e.txtdwbh->setText("CS000001"); // 华联's
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "存在该客户编号，请更换！");
    EXPECT_TRUE(e.isVisible());
    // CS000002 was this customer's own code and is free since the delete. The code check passes
    // now and the save gets as far as finding the record missing.
    e.txtdwbh->setText("CS000002");
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "该客户已被网络上其他用户删除，无法修改！");
    EXPECT_FALSE(e.isVisible());
}

TEST_F(PartnerEditorTest, LeavingThePickerWithoutAChoiceChangesNothing)
{
    frmjbxx_gysgl_editgys e;
    openAdd(e, "key00010001", "啤酒");
    // A code typed by hand differs from the proposed PJ000003, so a proposal made again after the
    // cancelled picker would show.
    e.txtdwbh->setText("GY-17");
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *p) { p->cmdtc->click(); });
    e.cmdlb->click();
    EXPECT_EQ(e.txtlb->text(), "啤酒");
    EXPECT_EQ(e.txtdwbh->text(), "GY-17");
    e.cmdtc->click();
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(ui::testing::messages().empty());
}

TEST_F(PartnerEditorTest, TheInitialsFollowTheName)
{
    frmjbxx_khgl_editkh e;
    QApplication::setActiveWindow(&e);
    openAdd(e, "key0002", "超市");
    e.txtdwmc->setFocus();
    // insert() changes the text without key presses, so the initials have to follow the change of
    // text and not the keyboard.
    e.txtdwmc->insert("华"); // typed through an input method
    EXPECT_EQ(e.txtpysz->text(), "H");
    e.txtdwmc->insert("润");
    EXPECT_EQ(e.txtpysz->text(), "HR");
    // Initials written by hand last until the name changes again. The A typed next rebuilds them
    // from the whole name 华润A, giving HRA and dropping WJ.
    e.txtpysz->setText("HRWJ");
    QTest::keyClicks(e.txtdwmc, "A");
    EXPECT_EQ(e.txtpysz->text(), "HRA");
    e.txtdwmc->clear();
    EXPECT_EQ(e.txtpysz->text(), "");
}

TEST_F(PartnerEditorTest, ArrowKeysWalkTheLayout)
{
    // Each case names the box left, the key, the page shown and the box reached. The page matters:
    // Down from txtdwbh leads to txtdh on page 0 but to txtyb on page 1.
    struct Case {
        bool customer;
        const char *from;
        Qt::Key key;
        int page;
        const char *to;
    } cases[] = {
        {false, "txtdwbh", Qt::Key_Down, 0, "txtdh"},    {false, "txtdwbh", Qt::Key_Down, 1, "txtyb"},
        {false, "txtdwmc", Qt::Key_Down, 1, "txtsh"},    {false, "txtpysz", Qt::Key_Up, 0, "txtdwmc"},
        {false, "txtdh", Qt::Key_Up, 0, "txtdwbh"},      {false, "txtlxrsj", Qt::Key_Up, 0, "txtjhdz"},
        {true, "txtlxrsj", Qt::Key_Up, 0, "txtdz"}, // the customers' twin skips the delivery address
        {false, "txtbz", Qt::Key_Down, 0, "txtdwbh"},    {false, "Text1", Qt::Key_Down, 1, "txtdwbh"},
        {false, "Text2", Qt::Key_Down, 1, "txtdwmc"},    {false, "txtyb", Qt::Key_Up, 1, "txtdwbh"},
        {false, "txtyhzh", Qt::Key_Right, 1, "txtkhyh"}, // empty: moves at once
        {false, "txtdz", Qt::Key_Left, 0, "txtdz"},      // no target: stays
    };
    for (const Case &c : cases) {
        std::unique_ptr<PartnerEditor> e;
        if (c.customer)
            e = std::make_unique<frmjbxx_khgl_editkh>();
        else
            e = std::make_unique<frmjbxx_gysgl_editgys>();
        openAdd(*e, "key0002", "食品");
        QApplication::setActiveWindow(e.get());
        e->SSTab1->setCurrentIndex(c.page);
        auto *from = e->findChild<QLineEdit *>(QString::fromLatin1(c.from));
        // In an empty box the caret is at both edges, so Left and Right are free to leave it.
        // Without this txtdwbh would still hold its proposed code.
        from->clear();
        from->setFocus();
        QTest::keyClick(from, c.key);
        // The next line reads through this pointer, so the test has to stop here if nothing has
        // the focus.
        ASSERT_TRUE(e->focusWidget()) << c.from;
        EXPECT_EQ(e->focusWidget()->objectName(), QString::fromLatin1(c.to)) << c.from << " " << c.key;
        EXPECT_EQ(e->SSTab1->currentIndex(), c.page) << c.from; // the keys never turn the page
    }
}

TEST_F(PartnerEditorTest, LeftAndRightMoveOnlyFromTheEdgesOfTheText)
{
    frmjbxx_gysgl_editgys e;
    openAdd(e, "key0002", "食品");
    QApplication::setActiveWindow(&e);
    // The trailing blank tells two ends apart: position 3 is the end of the text, position 2 the
    // end of what is left without blanks.
    e.txtlxr->setText("ab ");
    e.txtlxr->setFocus(); // the whole text comes up selected
    QTest::keyClick(e.txtlxr, Qt::Key_Right);
    EXPECT_EQ(e.focusWidget(), e.txtlxr); // the selection holds the blank too
    e.txtlxr->setCursorPosition(3);
    QTest::keyClick(e.txtlxr, Qt::Key_Right);
    EXPECT_EQ(e.focusWidget(), e.txtlxr);
    // Right leaves from position 2, behind the b, but not from position 3 behind the blank: the
    // edge is measured on the text without its trailing blank. Shift does not hold the move back.
    e.txtlxr->setCursorPosition(2);
    QTest::keyClick(e.txtlxr, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(e.focusWidget(), e.txtlxrsj);

    e.txtlxrsj->setText("13800");
    e.txtlxrsj->setFocus();
    e.txtlxrsj->selectAll();
    QTest::keyClick(e.txtlxrsj, Qt::Key_Left); // only clears the selection
    EXPECT_EQ(e.focusWidget(), e.txtlxrsj);
    // With nothing selected and the caret at 0, Left goes back to the box before.
    e.txtlxrsj->setCursorPosition(0);
    QTest::keyClick(e.txtlxrsj, Qt::Key_Left);
    EXPECT_EQ(e.focusWidget(), e.txtlxr);
}

TEST_F(PartnerEditorTest, TheFirstLeftInABoxJustEnteredPutsTheCaretAtTheStart)
{
    frmjbxx_khgl_editkh e;
    openAdd(e, "key0002", "超市");
    QApplication::setActiveWindow(&e);
    e.txtcz->setText("ab  ");
    e.txtdh->setFocus();
    // txtdh is empty, so a single Right is enough to leave it.
    QTest::keyClick(e.txtdh, Qt::Key_Right); // into the fax box, its whole text selected
    ASSERT_EQ(e.focusWidget(), e.txtcz);
    // Pending events are run first, so that the box has finished entering before its selection is
    // read.
    QApplication::processEvents();
    ASSERT_EQ(e.txtcz->selectedText(), "ab  ");
    QTest::keyClick(e.txtcz, Qt::Key_Left);
    EXPECT_EQ(e.focusWidget(), e.txtcz);
    EXPECT_FALSE(e.txtcz->hasSelectedText());
    EXPECT_EQ(e.txtcz->cursorPosition(), 0);
    QTest::keyClick(e.txtcz, Qt::Key_Left);
    EXPECT_EQ(e.focusWidget(), e.txtdh);
    // Shift+Left keeps its own effect on a selection.
    e.txtcz->setFocus();
    // The selection covers positions 1 to 3 with the caret at 3. Shift+Left draws it back to 2, so
    // the b stays selected and the focus stays put.
    e.txtcz->setSelection(1, 2);
    QTest::keyClick(e.txtcz, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(e.focusWidget(), e.txtcz);
    EXPECT_TRUE(e.txtcz->hasSelectedText());
}

TEST_F(PartnerEditorTest, EnterWalksTheTabOrderIntoTheOtherPage)
{
    frmjbxx_gysgl_editgys e;
    openAdd(e, "key0002", "食品");
    QApplication::setActiveWindow(&e);
    EXPECT_EQ(e.focusWidget(), e.txtdwmc);
    QTest::keyClick(e.txtdwmc, Qt::Key_Return);
    EXPECT_EQ(e.focusWidget(), e.cmdlb); // the code box is passed over
    // txtbz ends the first page. Enter turns to the next page and goes on in txtyb, whereas the
    // arrow keys stay on the page shown.
    e.txtbz->setFocus();
    QTest::keyClick(e.txtbz, Qt::Key_Return);
    EXPECT_EQ(e.SSTab1->currentIndex(), 1);
    EXPECT_EQ(e.focusWidget(), e.txtyb);
    e.Text2->setFocus();
    // This is the Enter of the number pad, a different key code in Qt from the Key_Return used
    // above; both have to work.
    QTest::keyClick(e.Text2, Qt::Key_Enter);
    EXPECT_EQ(e.focusWidget(), e.cmdqd);
    EXPECT_EQ(e.txtbz->text(), ""); // Enter types nothing
}

// Esc closed the editor at once, and the partner typed into it was gone; the
// editor has no cancel button, so only 退 出 or the close box leave it.
TEST_F(PartnerEditorTest, EscapeNoLongerClosesTheEditorAndLosesTheTypedPartner)
{
    for (const bool customer : {false, true}) {
        SCOPED_TRACE(customer ? "customer" : "supplier");
        // The two editors are sibling classes, so the conditional needs one side cast to their
        // common base to have a type.
        std::unique_ptr<PartnerEditor> e(customer ? static_cast<PartnerEditor *>(new frmjbxx_khgl_editkh)
                                                  : new frmjbxx_gysgl_editgys);
        // openAdd is not used because the window is shown by onscreen::show, ready for the clicks
        // and keys that follow. The category must suit the kind: key0002 is 超市 for customers but
        // 食品 for suppliers.
        e->Editbz = "NewAdd";
        e->setCategory(customer ? "key0002" : "key00010001", customer ? "超市" : "啤酒");
        onscreen::show(e.get());
        onscreen::click(e->txtdwmc);
        onscreen::type("Xinhua");
        onscreen::press(Qt::Key_Escape);
        ASSERT_TRUE(e->isVisible());
        EXPECT_EQ(e->txtdwmc->text(), "Xinhua");
        queueAnswer(Answer::No);
        onscreen::click(e->cmdqd);
        // The saved row proves that the name outlived Esc in the editor and not just in the look
        // of its box.
        EXPECT_EQ(count("wldwb WHERE dwmc='Xinhua' AND dwlx=?", {customer ? kCustomer : kSupplier}), 1);
    }
}
