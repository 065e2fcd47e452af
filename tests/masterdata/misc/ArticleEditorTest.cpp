// The returnable-article editor: first free codes, the continue-adding loop
// into the list, prices in the amount format, the disabled flag, checks in
// their order, loading a stored article, labels, keys.

#include "masterdata/MasterdataFixture.h"
#include "masterdata/misc/Articles.h"
#include "shared/Format.h"
#include "support/OnScreen.h"

#include <QApplication>
#include <QTest>
#include <memory>

using ui::Answer;
using ui::testing::queueAnswer;

namespace
{

// Drives the article editor, alone or from the article list, and reads table hswpb back to see
// what was saved. Editbz and wpid are set before show(), since showing the editor is what gives a
// new article its code or loads a stored one. A click on cmdqd runs the checks and saves; its
// messages are recorded and its questions take the queued answers.
class ArticleEditorTest : public MasterdataTest
{
protected:
    // The column is put into the SQL text, as a column name can't be bound; the name is bound. The
    // row is found by name, so the names within a test must differ.
    static QVariant stored(const QString &column, const QString &name)
    {
        return testenv::scalar(QStringLiteral("SELECT %1 FROM hswpb WHERE wpmc=?").arg(column), {name});
    }
    static int articles() { return testenv::scalar(QStringLiteral("SELECT count(*) FROM hswpb")).toInt(); }
};

TEST_F(ArticleEditorTest, FirstFreeCodeFillsGapsFirst)
{
    struct Case {
        const char *setup, *expected;
    } cases[] = {
        {"", "WP0001"},
        {"INSERT INTO hswpb (wpbh, wpmc) VALUES ('WP0001', 'a'), ('WP0003', 'b')", "WP0002"},
        {"INSERT INTO hswpb (wpbh, wpmc) VALUES ('wp0002', 'c')", "WP0004"},
    };
    // The rows pile up from case to case. The second leaves a gap between WP0001 and WP0003; the
    // third fills it with wp0002, which counts as taken despite its small letters, so WP0004 is
    // next.
    for (const Case &c : cases) {
        if (*c.setup)
            testenv::exec(QString::fromUtf8(c.setup));
        frmjbxx_hswpgl_edit e;
        e.Editbz = QStringLiteral("NewAdd");
        e.show();
        EXPECT_EQ(e.txtwpbh->text(), QLatin1String(c.expected));
        // The code is already given, so typing starts at the name.
        EXPECT_EQ(e.focusWidget(), e.txtwpmc);
    }
}

TEST_F(ArticleEditorTest, ContinueAddingFromTheList)
{
    // With four decimals a formatted price such as 0.5000 can't be mistaken for the typed 0.5.
    loginState().AmountDecimals = 4;
    frmjbxx_hswpgl list;
    list.show();
    // Runs inside the click on cmdxz below. The list is captured so that its rows can be checked
    // while the editor is still open.
    onModal<frmjbxx_hswpgl_edit>([&](frmjbxx_hswpgl_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("回收物品－新增"));
        EXPECT_EQ(e->txtwpbh->text(), QStringLiteral("WP0001"));
        // The first article starts with empty prices.
        EXPECT_TRUE(e->txthsjg_kh->text().isEmpty());
        EXPECT_TRUE(e->txthsjg_gys->text().isEmpty());
        e->txtwpmc->setText(QStringLiteral("啤酒瓶"));
        // Setting the name alone fills in the initials.
        EXPECT_EQ(e->txtpysz->text(), QStringLiteral("PJP"));
        e->txthsjg_kh->setText(QStringLiteral("0.5"));
        e->chkty->setChecked(true);
        // Yes keeps the editor open and clears it for another article; the No further down closes
        // it.
        queueAnswer(Answer::Yes);
        e->cmdqd->click();
        // The heading and the first article: the row is added at each save, not when the editor
        // closes.
        EXPECT_EQ(list.VSFlexGrid1->rows(), 2);
        // Ready for the next one: next code, prices at 0, not disabled.
        EXPECT_EQ(e->txtwpbh->text(), QStringLiteral("WP0002"));
        EXPECT_TRUE(e->txtwpmc->text().isEmpty());
        EXPECT_TRUE(e->txtpysz->text().isEmpty());
        EXPECT_TRUE(e->txtbz->text().isEmpty());
        EXPECT_EQ(e->txthsjg_kh->text(), QStringLiteral("0.0000"));
        EXPECT_EQ(e->txthsjg_gys->text(), QStringLiteral("0.0000"));
        EXPECT_FALSE(e->chkty->isChecked());
        EXPECT_EQ(e->focusWidget(), e->txtwpmc);
        e->txtwpmc->setText(QStringLiteral("周转箱"));
        // Typed after the name, which had already filled in its own initials, so ZZ replaces them
        // and is what gets stored.
        e->txtpysz->setText(QStringLiteral("ZZ"));
        // The blanks around the remark are trimmed by the save.
        e->txtbz->setText(QStringLiteral(" 塑料 "));
        queueAnswer(Answer::No);
        e->cmdqd->click();
        EXPECT_FALSE(e->isVisible());
    });
    list.cmdxz->click();
    EXPECT_EQ(messageTexts(), QStringList(2, QStringLiteral("添加成功，是否继续添加？")));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("hsjg_kh"), QStringLiteral("啤酒瓶")).toDouble(), 0.5);
    // The supplier price was left empty and is stored as 0.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("hsjg_gys"), QStringLiteral("啤酒瓶")).toDouble(), 0);
    EXPECT_EQ(stored(QStringLiteral("tybz"), QStringLiteral("啤酒瓶")).toInt(), 1);
    // The tick set for the first article must not carry over to the second.
    EXPECT_EQ(stored(QStringLiteral("tybz"), QStringLiteral("周转箱")).toInt(), 0);
    EXPECT_EQ(stored(QStringLiteral("pysz"), QStringLiteral("周转箱")).toString(), QStringLiteral("ZZ"));
    EXPECT_EQ(stored(QStringLiteral("bz"), QStringLiteral("周转箱")).toString(), QStringLiteral("塑料"));
    EXPECT_EQ(stored(QStringLiteral("wpbh"), QStringLiteral("周转箱")).toString(), QStringLiteral("WP0002"));

    ui::FlexGrid *g = list.VSFlexGrid1;
    EXPECT_EQ(column(g, QStringLiteral("wpmc")), (QStringList{QStringLiteral("啤酒瓶"), QStringLiteral("周转箱")}));
    EXPECT_EQ(column(g, QStringLiteral("hsjg_kh")), (QStringList{QStringLiteral("0.5000"), QStringLiteral("0.0000")}));
    EXPECT_EQ(column(g, QStringLiteral("tybz")), (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    // The new row carries the id the database gave it, which the list needs to open that article
    // for a change.
    EXPECT_EQ(column(g, QStringLiteral("id")).last(),
              stored(QStringLiteral("id"), QStringLiteral("周转箱")).toString());
    EXPECT_EQ(rowNumbers(g), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Row 0 is the heading, so the article added last is the current row.
    EXPECT_EQ(g->row(), 2);
    // Their stock shows once the list is filled again.
    EXPECT_EQ(column(g, QStringLiteral("kcsl")), (QStringList{QString(), QString()}));
    onscreen::click(list.cmdsx);
    EXPECT_EQ(column(g, QStringLiteral("kcsl")), (QStringList{fmt::quantity(0), fmt::quantity(0)}));
}

TEST_F(ArticleEditorTest, ChecksRunInTheirOrderWithTrimmedCaseBlindComparison)
{
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP0001', 'Keg'), (2, 'WP0002', '周转箱')"));
    // The first case has both boxes blank and the third has both values taken; each time the code
    // is reported, so it is checked before the name. " wp0001 " and " keg " match stored values
    // only once trimmed and compared without case. In the last case article 2 meets its own code
    // and name, which is no duplicate.
    struct Case {
        const char *mode;
        qint64 id;
        const char *code, *name, *message;
    } cases[] = {
        {"Add", 0, "  ", "", "物品编号不允许为空！"},
        {"Add", 0, "WP0009", " ", "物品名称不允许为空！"},
        {"Add", 0, " wp0001 ", "KEG", "物品编号已存在，请重新输入！"},
        {"Add", 0, "WP0009", " keg ", "物品名称已存在，请重新输入！"},
        {"Edit", 2, "WP0001", "周转箱", "物品编号已存在，请重新输入！"},
        {"Edit", 2, "WP0002", "keg", "物品名称已存在，请重新输入！"},
        {"Edit", 2, " WP0002 ", " 周转箱 ", "修改成功！"},
    };
    for (const Case &c : cases) {
        // front() below must be the first message of this case, not one left by the case before.
        ui::testing::messages().clear();
        frmjbxx_hswpgl_edit e;
        e.Editbz = QString::fromLatin1(c.mode);
        e.wpid = c.id;
        e.show();
        e.txtwpbh->setText(QString::fromUtf8(c.code));
        e.txtwpmc->setText(QString::fromUtf8(c.name));
        queueAnswer(Answer::No);
        e.cmdqd->click();
        EXPECT_EQ(ui::testing::messages().front().text, QString::fromUtf8(c.message)) << c.mode << c.code << c.name;
        const QString msg = QString::fromUtf8(c.message);
        // A failed check puts the focus into the box it complains about. The success message has
        // neither beginning, so no focus is expected for it.
        if (msg.startsWith(QStringLiteral("物品编号"))) {
            EXPECT_EQ(e.focusWidget(), e.txtwpbh) << c.message;
        } else if (msg.startsWith(QStringLiteral("物品名称"))) {
            EXPECT_EQ(e.focusWidget(), e.txtwpmc) << c.message;
        }
    }
    // None of the refused additions left a row behind.
    EXPECT_EQ(articles(), 2);
}

TEST_F(ArticleEditorTest, StoredArticleLoadsWithItsOwnInitialsAndFormattedPrices)
{
    loginState().AmountDecimals = 2;
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, pysz, bz, hsjg_kh, hsjg_gys, tybz, kcsl, pjdj) VALUES "
                          "(1, 'WP0001', '啤酒瓶', 'PJ', '绿色', 1234.5, 0.125, 1, 40, 0.3),"
                          "(2, 'WP0002', '周转箱', NULL, NULL, 0, 0, 0, 5, 2)"));
    frmjbxx_hswpgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.wpid = 1;
    e.show();
    EXPECT_EQ(e.txtwpbh->text(), QStringLiteral("WP0001"));
    // The name would give PJP; loading it must not overwrite the stored PJ.
    EXPECT_EQ(e.txtpysz->text(), QStringLiteral("PJ"));
    EXPECT_EQ(e.txtbz->text(), QStringLiteral("绿色"));
    EXPECT_EQ(e.txthsjg_kh->text(), QStringLiteral("1,234.50"));
    // 0.125 is exact in binary, so this is a true half at two decimals and it is rounded away from
    // zero; rounding to even would give 0.12.
    EXPECT_EQ(e.txthsjg_gys->text(), QStringLiteral("0.13"));
    EXPECT_TRUE(e.chkty->isChecked());
    e.chkty->setChecked(false);
    e.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(stored(QStringLiteral("tybz"), QStringLiteral("啤酒瓶")).toInt(), 0);
    // The box showed 1,234.50 at the save, and the thousands comma must not change the value.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("hsjg_kh"), QStringLiteral("啤酒瓶")).toDouble(), 1234.5);
    // Stock and average price belong to the documents.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("kcsl"), QStringLiteral("啤酒瓶")).toDouble(), 40);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("pjdj"), QStringLiteral("啤酒瓶")).toDouble(), 0.3);

    frmjbxx_hswpgl_edit second;
    second.Editbz = QStringLiteral("Edit");
    second.wpid = 2;
    second.show();
    EXPECT_EQ(second.txtpysz->text(), QStringLiteral("ZZX")); // no stored initials: the name's
}

TEST_F(ArticleEditorTest, ALoneMinusInAPriceBoxKeepsTheStoredPrice)
{
    loginState().AmountDecimals = 2;
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, hsjg_kh, hsjg_gys) VALUES (1, 'WP0001', '啤酒瓶', 1.5, 2.5)"));
    frmjbxx_hswpgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.wpid = 1;
    onscreen::show(&e);
    // The minus typed next therefore replaces 2.50 instead of being added to it.
    onscreen::click(e.txthsjg_gys); // entering selects the whole price
    onscreen::type(QStringLiteral("-"));
    onscreen::press(Qt::Key_Return);
    onscreen::settle();
    // A minus alone is no number, so leaving the box neither formats nor clears it.
    EXPECT_EQ(e.txthsjg_gys->text(), QStringLiteral("-"));
    onscreen::click(e.cmdqd);
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("修改成功！"));
    // The save goes through and keeps the old 2.5 rather than writing 0; the other price is
    // unchanged as well.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("hsjg_gys"), QStringLiteral("啤酒瓶")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("hsjg_kh"), QStringLiteral("啤酒瓶")).toDouble(), 1.5);
}

TEST_F(ArticleEditorTest, ModifyRewritesTheListRowButNotItsStock)
{
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, pysz, bz, kcsl) VALUES "
                          "(1, 'WP0001', '啤酒瓶', 'PJP', '旧', 7), (2, 'WP0002', '周转箱', 'ZZX', NULL, 3)"));
    frmjbxx_hswpgl list;
    list.show();
    // Row 2 holds the article with id 2, which the editor must receive as its wpid.
    list.VSFlexGrid1->select(2, 0);
    onModal<frmjbxx_hswpgl_edit>([](frmjbxx_hswpgl_edit *e) {
        EXPECT_EQ(e->windowTitle(), QStringLiteral("回收物品－修改"));
        EXPECT_EQ(e->wpid, 2);
        e->txtwpmc->setText(QStringLiteral("大周转箱"));
        e->txthsjg_gys->setText(QStringLiteral("2.5"));
        e->chkty->setChecked(true);
        e->cmdqd->click();
    });
    // Runs the handler above and returns once the editor has closed, so the grid can be read
    // straight after.
    list.cmdxg->click();
    ui::FlexGrid *g = list.VSFlexGrid1;
    EXPECT_EQ(g->text(2, QStringLiteral("wpmc")), QStringLiteral("大周转箱"));
    // A changed name brings new initials, even over the stored ZZX.
    EXPECT_EQ(g->text(2, QStringLiteral("pysz")), QStringLiteral("DZZX"));
    // Compared through the formatter, as this test sets no number of decimals of its own.
    EXPECT_EQ(g->text(2, QStringLiteral("hsjg_gys")), fmt::amount(2.5));
    EXPECT_EQ(g->text(2, QStringLiteral("tybz")), QStringLiteral("是"));
    // The editor has no stock to hand back, so the cell must keep its 3 rather than turn empty or
    // 0.
    EXPECT_EQ(g->text(2, QStringLiteral("kcsl")), fmt::quantity(3));
    EXPECT_EQ(g->text(1, QStringLiteral("wpmc")), QStringLiteral("啤酒瓶"));
}

TEST_F(ArticleEditorTest, ModifyLeavesTheStockShownWhenADocumentMovedItMeanwhile)
{
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc, kcsl) VALUES (1, 'WP0001', '啤酒瓶', 7)"));
    frmjbxx_hswpgl list;
    list.show();
    // Changes the stock behind the list, which has already read 7.
    testenv::exec(QStringLiteral("UPDATE hswpb SET kcsl=9 WHERE id=1"));
    onModal<frmjbxx_hswpgl_edit>([](frmjbxx_hswpgl_edit *e) {
        e->txtbz->setText(QStringLiteral("新"));
        onscreen::click(e->cmdqd);
    });
    onscreen::click(list.cmdxg);
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("bz")), QStringLiteral("新"));
    // Still 7 although the table says 9: the save rewrites the row without reading the stock
    // again.
    EXPECT_EQ(list.VSFlexGrid1->text(1, QStringLiteral("kcsl")), fmt::quantity(7));
}

TEST_F(ArticleEditorTest, ArticleGoneMeanwhileIsSaidAndNothingWritten)
{
    {
        frmjbxx_hswpgl_edit e;
        e.Editbz = QStringLiteral("Edit");
        // The table is empty, so no article has this id and the loss is noticed on opening.
        e.wpid = 99;
        e.show();
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("该物品已被网络上其他用户删除！")});
        EXPECT_TRUE(e.txtwpbh->text().isEmpty());
        // With no article loaded there is nothing a save could write to.
        EXPECT_FALSE(e.cmdqd->isEnabled());
    }
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP0001', '啤酒瓶')"));
    // messageTexts() is compared as a whole below, so the message from the first half has to go.
    ui::testing::messages().clear();
    frmjbxx_hswpgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.wpid = 1;
    e.show();
    // Deleted after loading, so this time only the save can notice it.
    testenv::exec(QStringLiteral("DELETE FROM hswpb"));
    e.txtwpmc->setText(QStringLiteral("空瓶"));
    e.cmdqd->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("该物品已被其他用户删除！")});
    // The editor stays open with what was typed, and the save must not insert the article anew.
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(articles(), 0);
}

TEST_F(ArticleEditorTest, LabelsComeFromTheListsCaptions)
{
    // Three states of a caption: changed for wpmc, NULL for bz, no row at all for pysz. Only the
    // first is taken over; the other two fall back to the editor's own wording, and wpbh is left
    // as it was for comparison.
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColName='瓶箱名称' WHERE FormName='frmjbxx_hswpgl' "
                                 "AND ColsSign='wpmc'"));
    testenv::exec(QStringLiteral("UPDATE GridSet SET ColName=NULL WHERE FormName='frmjbxx_hswpgl' AND ColsSign='bz'"));
    testenv::exec(QStringLiteral("DELETE FROM GridSet WHERE FormName='frmjbxx_hswpgl' AND ColsSign='pysz'"));
    frmjbxx_hswpgl_edit e;
    e.Editbz = QStringLiteral("NewAdd");
    e.show();
    // The stored caption has no colon; the editor adds it.
    EXPECT_EQ(e.label(QStringLiteral("wpmc"))->text(), QStringLiteral("瓶箱名称："));
    EXPECT_EQ(e.label(QStringLiteral("wpbh"))->text(), QStringLiteral("物品编号："));
    EXPECT_EQ(e.label(QStringLiteral("bz"))->text(), QStringLiteral("备   注："));
    EXPECT_EQ(e.label(QStringLiteral("pysz"))->text(), QStringLiteral("拼音首字："));
    EXPECT_EQ(e.chkty->text(), QStringLiteral("停 用"));
}

TEST_F(ArticleEditorTest, ClosedPeriodShowsTheArticleWithoutSaving)
{
    insert(QStringLiteral("INSERT INTO hswpb (id, wpbh, wpmc) VALUES (1, 'WP0001', '啤酒瓶')"));
    // Set before show(), since the editor decides on opening whether saving is allowed. The
    // article is still loaded for reading.
    loginState().PeriodWritable = 0;
    frmjbxx_hswpgl_edit e;
    e.Editbz = QStringLiteral("Edit");
    e.wpid = 1;
    e.show();
    EXPECT_EQ(e.txtwpmc->text(), QStringLiteral("啤酒瓶"));
    EXPECT_FALSE(e.cmdqd->isEnabled());
}

// Keeps an editor for a new article open and active during each test, for checks of typing, arrows
// and tab order.
class ArticleEditorKeysTest : public ArticleEditorTest
{
protected:
    void SetUp() override
    {
        ArticleEditorTest::SetUp();
        // The price boxes take the decimals of the login when the editor opens.
        loginState().AmountDecimals = 2;
        editor = std::make_unique<frmjbxx_hswpgl_edit>();
        editor->Editbz = QStringLiteral("NewAdd");
        editor->show();
        // In a window that isn't active, Qt's setFocus() only notes the widget and sends no focus
        // events, which the tests of moving between boxes depend on.
        QApplication::setActiveWindow(editor.get());
    }
    void TearDown() override
    {
        // The editor goes before the base teardown, while the surroundings it was opened in still
        // exist.
        editor.reset();
        ArticleEditorTest::TearDown();
    }
    std::unique_ptr<frmjbxx_hswpgl_edit> editor;
};

TEST_F(ArticleEditorKeysTest, PriceBoxesTakeOnlyANumberAndShowItInTheAmountFormat)
{
    frmjbxx_hswpgl_edit &e = *editor;
    e.txthsjg_kh->setFocus();
    // The second minus, the letter and the second point are dropped as they are typed, which
    // leaves -3.456.
    QTest::keyClicks(e.txthsjg_kh, QStringLiteral("-3-.4a5.6"));
    EXPECT_EQ(e.txthsjg_kh->text(), QStringLiteral("-3.456"));
    QTest::keyClick(e.txthsjg_kh, Qt::Key_Return); // on to the supplier price
    QCoreApplication::processEvents();
    EXPECT_EQ(e.focusWidget(), e.txthsjg_gys);
    // Rounded to two decimals on leaving the box; while typing, all three were kept.
    EXPECT_EQ(e.txthsjg_kh->text(), QStringLiteral("-3.46"));
    e.txtwpmc->setText(QStringLiteral("押金瓶"));
    queueAnswer(Answer::No);
    e.cmdqd->click();
    // What is stored is the rounded price the box shows, not the -3.456 typed; a negative price is
    // allowed.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("hsjg_kh"), QStringLiteral("押金瓶")).toDouble(), -3.46);
}

TEST_F(ArticleEditorKeysTest, ArrowsMoveByThePlacesInTheFrame)
{
    frmjbxx_hswpgl_edit &e = *editor;
    // Up from the code and Down from the remark wrap round to each other. Left from the supplier
    // price has nowhere to go, so the focus stays.
    struct Case {
        QLineEdit *from;
        Qt::Key key;
        QLineEdit *to;
    } cases[] = {
        {e.txtwpbh, Qt::Key_Up, e.txtbz},
        {e.txtwpbh, Qt::Key_Down, e.txthsjg_kh},
        {e.txtwpmc, Qt::Key_Down, e.txtpysz},
        {e.txtpysz, Qt::Key_Left, e.txthsjg_kh},
        {e.txthsjg_kh, Qt::Key_Right, e.txtpysz},
        {e.txthsjg_gys, Qt::Key_Down, e.txtbz},
        {e.txthsjg_gys, Qt::Key_Left, e.txthsjg_gys},
        {e.txtbz, Qt::Key_Down, e.txtwpbh},
    };
    for (const Case &c : cases) {
        c.from->setFocus();
        // Left moves from the start of the text, Right from its end.
        c.from->setCursorPosition(c.key == Qt::Key_Right ? int(c.from->text().size()) : 0);
        // Entering a box may select its text, and an arrow key in a line edit would then only drop
        // the selection instead of moving on.
        c.from->deselect();
        QTest::keyClick(c.from, c.key);
        EXPECT_EQ(e.focusWidget(), c.to) << c.from->objectName().toStdString() << " " << int(c.key);
    }
}

TEST_F(ArticleEditorKeysTest, TabOrderStartsAtTheNameAndEndsAtTheFlag)
{
    frmjbxx_hswpgl_edit &e = *editor;
    // The code and the flag come after the buttons, so filling in a new article from the name
    // onwards doesn't stop at them.
    const QList<QWidget *> order{e.txtwpmc, e.txthsjg_kh, e.txthsjg_gys, e.txtpysz, e.txtbz,
                                 e.cmdqd,   e.cmdtc,      e.txtwpbh,     e.chkty};
    // The chain as Tab and Enter walk it, past what takes no focus.
    QWidget *w = e.txtwpmc;
    // Starts at 1 because w already stands on order[0]. The focus chain is a ring, so the inner
    // loop always comes to an end, at the latest back at a box that takes Tab.
    for (int i = 1; i < order.size(); ++i) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        EXPECT_EQ(w, order[i]) << i;
    }
    // Return follows the same order as Tab: after the initials comes the remark.
    e.txtpysz->setFocus();
    QTest::keyClick(e.txtpysz, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(e.focusWidget(), e.txtbz);
}

} // namespace
