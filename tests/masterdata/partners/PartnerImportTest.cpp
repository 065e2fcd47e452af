// Partners from a workbook: column letters, the start row, cell texts and
// balances, one transaction; and the import window driven as a user does.

#include "masterdata/partners/PartnerImport.h"
#include "PartnerFixture.h"
#include "masterdata/partners/PartnerImportDialog.h"
#include "masterdata/partners/PartnerList.h"
#include "pickers/frmxz_lb.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Progress.h"
#include "platform/xlsx/Workbook.h"
#include "XlsBuilder.h"
#include "shared/tree/CategoryTree.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using namespace partners;

// Checks the import of partners at two levels: importPartners called directly on small workbooks
// written for the purpose, and the import window worked by clicks and keys. A direct call takes a
// kind, a file, a start row counted from 1, a category key and an ImportColumns that says which
// sheet column feeds which field. The ImportOutcome it returns is read first, then the table
// wldwb. Most direct supplier imports go into 食品, which smallTrees leaves empty, so whatever
// imported() finds there came from the workbook. The window tests reuse the workbook of SetUp and
// look at messages, focus and the refreshed list.
class PartnerImportTest : public PartnerTest
{
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        smallTrees();
        // Row 1 headings; row 2 a supplier; row 3 blank; row 4 a repeat of
        // row 2's code with a word for its debt.
        path_ = folder() + QStringLiteral("/gys.xlsx");
        // The writer counts rows and columns from 0, while start rows and refusal messages count
        // from 1. Cell (1, 0) here is A2 to the user.
        xlsx::WorkbookWriter wb;
        const int s = wb.addSheet();
        const char *head[] = {"编号", "名称", "电话", "欠款"};
        for (int c = 0; c < 4; ++c)
            wb.writeText(s, 0, c, QString::fromUtf8(head[c]));
        wb.writeText(s, 1, 0, "GY01");
        wb.writeText(s, 1, 1, "甲厂");
        // The phone number is stored as a number on purpose: it has to arrive as the digits
        // 13800138000, without exponent or decimals.
        wb.writeNumber(s, 1, 2, 13800138000.0);
        wb.writeNumber(s, 1, 3, 12.34567);
        wb.writeText(s, 3, 0, "GY01");
        wb.writeText(s, 3, 1, " 乙厂 ");
        wb.writeText(s, 3, 3, "abc");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its workbook.
        ASSERT_TRUE(wb.save(path_));
    }
    // The rows imported into 食品 (key0002), in the order stored.
    static QStringList imported(const QString &columns)
    {
        // The argument may be any SQL expression, not just a column, since it is read back under
        // the alias v. Null becomes "<null>" so that a field not written can be told from one
        // written empty.
        QStringList out;
        auto r = glmk::ExecSql(
            QStringLiteral("SELECT %1 AS v FROM wldwb WHERE dwlx=1 AND lbkey='key0002' ORDER BY id").arg(columns));
        for (r->moveFirst(); !r->eof(); r->moveNext())
            out << (r->isNull("v") ? QStringLiteral("<null>") : r->text("v"));
        return out;
    }
    // Shows what the window's letter boxes may lead to: either case, one column feeding two
    // fields, and an entry that is no column and gives -1. The balance has its own member because
    // it is read as a number and not as text.
    ImportColumns mapping() const
    {
        ImportColumns m;
        m.text[QStringLiteral("dwbh")] = columnOfLetter("A");
        m.text[QStringLiteral("dwmc")] = columnOfLetter("b");
        m.text[QStringLiteral("dh")] = columnOfLetter("C");
        m.text[QStringLiteral("lxrsj")] = columnOfLetter("c"); // two boxes, one column
        m.text[QStringLiteral("pysz")] = columnOfLetter("1");  // not a column
        m.balance = columnOfLetter("D");
        return m;
    }
    QString path_;
};

TEST_F(PartnerImportTest, ColumnLettersAndStartRows)
{
    // One letter from A to Z gives 0 to 25 in either case. Everything else, AB included, gives -1,
    // so columns beyond Z cannot be named.
    struct Letter {
        const char *box;
        int column;
    } letters[] = {{"A", 0}, {"a", 0}, {"Z", 25}, {"z", 25}, {"", -1}, {" ", -1}, {"1", -1}, {"-", -1}, {"AB", -1}};
    for (const Letter &l : letters)
        EXPECT_EQ(columnOfLetter(QString::fromUtf8(l.box)), l.column) << l.box;
    // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Numbers below 1 become 1,
    // and a text that is no number gives no row at all, which differs from row 1.
    struct Start {
        const char *text;
        std::optional<int> row;
    } starts[] = {{"2", 2},           {"2.5", 2}, {"3.5", 4},         {" 7 ", 7},
                  {"0", 1},           {"-3", 1},  {"", std::nullopt}, {"abc", std::nullopt},
                  {"-", std::nullopt}};
    for (const Start &s : starts)
        EXPECT_EQ(startRowOf(QString::fromUtf8(s.text)), s.row) << s.text;
}

TEST_F(PartnerImportTest, EveryRowFromTheStartRowBecomesAPartnerOfTheCategory)
{
    // Start row 2 passes over the headings; rows 3 and 4 are reached without being named, as the
    // import runs to the end of the sheet.
    const ImportOutcome o = importPartners(supplierKind(), path_, 2, "key0002", mapping());
    ASSERT_EQ(o.kind, ImportOutcome::Done) << o.error.toStdString();
    EXPECT_EQ(o.added, 2);
    // The blank row is left out; the repeated code is imported like any other.
    EXPECT_EQ(imported("dwbh"), (QStringList{"GY01", "GY01"}));
    // The sheet holds " 乙厂 ", so blanks around a text are dropped on the way in.
    EXPECT_EQ(imported("dwmc"), (QStringList{"甲厂", "乙厂"}));
    // Row 4 has no phone. A mapped column with an empty cell stores an empty text, in contrast to
    // pysz below, which has no column and stays Null.
    EXPECT_EQ(imported("dh"), (QStringList{"13800138000", ""}));
    EXPECT_EQ(imported("lxrsj"), (QStringList{"13800138000", ""}));
    // Unmapped columns are not written; nothing is derived from the name.
    EXPECT_EQ(imported("pysz"), (QStringList{"<null>", "<null>"}));
    // Joined, 1, 0 and 0.0 read "100.0": kind supplier, not stopped, rebate zero. These values do
    // not come from the sheet.
    EXPECT_EQ(imported("dwlx || tybz || flje"), (QStringList{"100.0", "100.0"}));
}

// 12.34567 is stored with all its decimals although amounts are set to two. The word abc in row 4
// gives a debt of 0 and does not refuse the import.
TEST_F(PartnerImportTest, BalancesAreWrittenOnlyFromNumbersAsRead)
{
    loginState().AmountDecimals = 2;
    ASSERT_EQ(importPartners(supplierKind(), path_, 2, "key0002", mapping()).kind, ImportOutcome::Done);
    EXPECT_EQ(imported("qkje"), (QStringList{"12.34567", "0"}));
}

TEST_F(PartnerImportTest, ABalanceAnAmountBoxWouldRefuseRefusesTheImportNamingItsRow)
{
    loginState().AmountDecimals = 2;
    // The first three are far too large. The last has 14 digits before the point and needs two
    // decimals, 16 in all against the 15 allowed, while 9999999999999.99 in the first row has 13
    // and 2 and just fits.
    for (const double balance : {1e308, -1e308, 1.23456789012346e19, 12345678901234.0}) {
        SCOPED_TRACE(balance);
        xlsx::WorkbookWriter wb;
        const int s = wb.addSheet();
        wb.writeText(s, 0, 0, "GY01");
        wb.writeText(s, 0, 1, "甲厂");
        wb.writeNumber(s, 0, 3, 9999999999999.99); // held whole at two decimals
        // Row index 2 and column index 3 are what the message must call row 3 and column D. Row
        // index 1 stays blank, so the number has to be the sheet's own row and not a count of
        // partners.
        wb.writeText(s, 2, 0, "GY02");
        wb.writeText(s, 2, 1, "乙厂");
        wb.writeNumber(s, 2, 3, balance);
        const QString path = folder() + QStringLiteral("/big.xlsx");
        ASSERT_TRUE(wb.save(path));
        const ImportOutcome o = importPartners(supplierKind(), path, 1, "key0002", mapping());
        EXPECT_EQ(o.kind, ImportOutcome::Refused);
        EXPECT_EQ(o.error, QStringLiteral("第3行D列的数值太大或位数太多：最多15位有效数字（含小数位），请改正后再导入。"));
        // The first row is valid, yet it is not stored either: one refused balance holds back the
        // whole workbook.
        EXPECT_TRUE(imported("dwmc").isEmpty());
    }
}

// A text is taken as long as the partner editor's box for its field takes
// it; one longer refuses the import, naming its cell.
TEST_F(PartnerImportTest, ATextLongerThanItsBoxTakesRefusesTheImportNamingItsCell)
{
    struct Case {
        const char *column;
        int length;
        const char *refusal; // nullptr: imported
        // Of characters beyond the first plane, each one as a reader counts them.
        bool beyond = false;
    } cases[] = {
        {"dwmc", 50, nullptr},
        {"dwmc", 51, "第2行B列的文字太长：最多50个字，请改正后再导入。"},
        {"dwdz", 250, nullptr},
        {"dwdz", 251, "第2行B列的文字太长：最多250个字，请改正后再导入。"},
        {"bz", 150, nullptr},
        {"bz", 151, "第2行B列的文字太长：最多150个字，请改正后再导入。"},
        {"dwmc", 50, nullptr, true},
        {"dwmc", 51, "第2行B列的文字太长：最多50个字，请改正后再导入。", true},
    };
    // The lengths come in pairs at the limit and one above it, for boxes of 50, 250 and 150
    // characters.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.length) + (c.beyond ? " beyond" : ""));
        // U+20000 takes two UTF-16 units, so 50 of them make a QString of size 100. They must pass
        // a limit of 50, which fails if size() is compared with it.
        const QString text = c.beyond ? QString::fromUcs4(U"\U00020000").repeated(c.length) : QString(c.length, u'字');
        xlsx::WorkbookWriter wb;
        const int s = wb.addSheet();
        wb.writeText(s, 0, 0, "GY01");
        wb.writeText(s, 0, 1, "甲厂");
        wb.writeText(s, 1, 0, "GY02");
        wb.writeText(s, 1, 1, text);
        const QString path = folder() + QStringLiteral("/long.xlsx");
        ASSERT_TRUE(wb.save(path));
        // Just the code and the field under test are mapped. The good first row holds 甲厂 in the
        // same column, so a refusal has to name row 2.
        ImportColumns columns;
        columns.text[QStringLiteral("dwbh")] = 0;
        columns.text[QString::fromLatin1(c.column)] = 1;
        const ImportOutcome o = importPartners(supplierKind(), path, 1, "key0002", columns);
        if (c.refusal) {
            EXPECT_EQ(o.kind, ImportOutcome::Refused);
            EXPECT_EQ(o.error, QString::fromUtf8(c.refusal));
            EXPECT_TRUE(imported("dwbh").isEmpty());
        } else {
            EXPECT_EQ(o.kind, ImportOutcome::Done) << o.error.toStdString();
            // Index 1 is the second row stored, the one with the long text.
            EXPECT_EQ(imported(QString::fromLatin1(c.column)).value(1), text);
            // Empties 食品 again, so that the next round finds only its own rows there.
            testenv::exec(QStringLiteral("DELETE FROM wldwb WHERE lbkey='key0002'"));
        }
    }
}

TEST_F(PartnerImportTest, AStartRowAfterTheLastRowImportsNothing)
{
    // The sheet ends at row 4. Starting at 5 is not an error but adds 0 partners; starting at 4
    // still takes the last row.
    EXPECT_EQ(importPartners(supplierKind(), path_, 5, "key0002", mapping()).added, 0);
    EXPECT_EQ(importPartners(supplierKind(), path_, 4, "key0002", mapping()).added, 1);
    EXPECT_EQ(imported("dwmc"), (QStringList{"乙厂"}));
}

TEST_F(PartnerImportTest, AnUnreadableWorkbookOrAForeignCategoryStoresNothing)
{
    // The name ends in .xls but the content is plain text, so the refusal has to come from reading
    // the file and not from its name.
    const QString bad = folder() + QStringLiteral("/bad.xls");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    f.close();
    const ImportOutcome unreadable = importPartners(supplierKind(), bad, 2, "key0002", mapping());
    EXPECT_EQ(unreadable.kind, ImportOutcome::Unreadable);
    EXPECT_EQ(unreadable.error, "文件不是能读取的Excel工作簿（.xls或.xlsx），或者已经损坏。");
    // key00010001 is 啤酒 among the suppliers; no customer category has that key. A key counts only
    // together with its kind.
    EXPECT_EQ(importPartners(customerKind(), path_, 2, "key00010001", mapping()).kind, ImportOutcome::NoCategory);
    // Four partners from smallTrees and the shipped lskh: neither attempt added one.
    EXPECT_EQ(count("wldwb"), 5);
}

TEST_F(PartnerImportTest, ARowTheDatabaseRefusesStoresNoneOfTheWorkbook)
{
    // A trigger stands in for a database that refuses the third row.
    testenv::exec("CREATE TRIGGER refuse BEFORE INSERT ON wldwb WHEN NEW.dwmc='乙厂' "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // 甲厂 stands before the refused 乙厂 and is inserted first. It must be gone afterwards, which
    // takes one transaction around all rows.
    const ImportOutcome o = importPartners(supplierKind(), path_, 2, "key0002", mapping());
    EXPECT_EQ(o.kind, ImportOutcome::Failed);
    // The helper gets the short sentence meant for the user and, apart from it, the word the
    // trigger raised.
    EXPECT_TRUE(testenv::shortFailureLogged(o.error, "写入数据库失败，数据未能保存。", "refused"));
    EXPECT_TRUE(imported("dwmc").isEmpty());
}

TEST_F(PartnerImportTest, AnXlsWorkbookIsReadToo)
{
    ImportColumns m;
    m.text[QStringLiteral("dwbh")] = 0;
    m.text[QStringLiteral("dwmc")] = 1;
    m.balance = 2;
    const ImportOutcome o = importPartners(customerKind(), QStringLiteral(JXC_XLS_FIXTURE), 2, "key0002", m);
    ASSERT_EQ(o.kind, ImportOutcome::Done) << o.error.toStdString();
    EXPECT_EQ(count("wldwb WHERE dwlx=2 AND lbkey='key0002'"), 4); // 华联 and three rows
    EXPECT_EQ(value("SELECT qkje FROM wldwb WHERE dwmc='可口可乐'").toDouble(), 1234.5);
    // A row without a code is still imported, and its code is stored as an empty text.
    EXPECT_EQ(value("SELECT dwbh FROM wldwb WHERE dwmc='空编号'").toString(), "");
}

TEST_F(PartnerImportTest, AnXlsImportReadsTheActiveSheetAndWhatItsFormulasShowed)
{
    testxls::XlsBook b;
    const int notes = b.addSheet(QStringLiteral("说明"));
    const int list = b.addSheet(QStringLiteral("客户"));
    // The sheet to read is the second one, so taking the first sheet by position would fail here.
    b.setActive(list);
    // This sits in the same cell, B2, as the name on the active sheet. Reading the wrong sheet
    // would import it as a customer, which the last check looks for.
    b.text(notes, 1, 1, QStringLiteral("示例客户"));
    b.text(list, 0, 1, QStringLiteral("名称"));
    b.text(list, 1, 0, QStringLiteral("KH01"));
    // For a formula the workbook also keeps the result last shown; that result is what the import
    // has to take, as text here and as a number for the balance below.
    b.formulaText(list, 1, 1, QStringLiteral("联华超市"));
    b.formula(list, 1, 2, 1234.56789);
    ImportColumns m;
    m.text[QStringLiteral("dwbh")] = 0;
    m.text[QStringLiteral("dwmc")] = 1;
    m.balance = 2;
    const QString file = folder() + QStringLiteral("/kh.xls");
    ASSERT_TRUE(testxls::writeFile(file, testxls::xlsFile(b)));
    const ImportOutcome o = importPartners(customerKind(), file, 2, "key0002", m);
    ASSERT_EQ(o.kind, ImportOutcome::Done) << o.error.toStdString();
    EXPECT_EQ(o.added, 1);
    EXPECT_EQ(value("SELECT dwbh FROM wldwb WHERE dwmc='联华超市' AND dwlx=2").toString(), "KH01");
    EXPECT_EQ(value("SELECT qkje FROM wldwb WHERE dwmc='联华超市' AND dwlx=2").toDouble(), 1234.56789);
    EXPECT_EQ(count("wldwb WHERE dwmc='示例客户'"), 0);
}

TEST_F(PartnerImportTest, TheWindowChecksImportsRefreshesTheListAndCloses)
{
    frmjbxx_gysgl list;
    list.show();
    // The list is put on the category the import will fill, so its refresh can show the new rows.
    // One row means headings only.
    clickNode(list.TreeView1, glmk::findCategoryNode(list.TreeView1, "key0002"));
    ASSERT_EQ(list.VSFlexGrid1->rows(), 1);

    frmjbxx_gysgl_dr w;
    w.list = &list;
    w.show();
    EXPECT_EQ(w.windowTitle(), "供应商数据导入");
    EXPECT_EQ(w.txtqsh->text(), "2");
    EXPECT_FALSE(w.txtlb->isEnabled());
    // The checks run in the order file, start row, category. Each step below cures one of them and
    // clicks again, so the next message appears.
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "请正确选择导入的Excel文件！");

    // Only workbooks are taken, their ending in lower case; a cancelled
    // choice keeps the one before.
    for (const char *refused : {"/list.txt", "/LIST.XLS"}) {
        // The file name is queued before the click, as the button asks for it at once. /LIST.XLS
        // is refused for its capitals alone.
        ui::testing::queueFileName(folder() + refused);
        w.cmdxzwj->click();
        EXPECT_EQ(ui::testing::lastMessage(), "选择了非法文件，请重新选择！") << refused;
        EXPECT_EQ(w.txtwj->text(), "") << refused;
    }
    ui::testing::queueFileName(path_);
    w.cmdxzwj->click();
    ui::testing::queueFileName(QString());
    w.cmdxzwj->click();
    EXPECT_EQ(w.txtwj->text(), path_);

    w.txtqsh->clear();
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "请正确输入数据起始行！");
    w.txtqsh->setFocus();
    // The box drops what cannot be part of a number as it is typed: the letters, the second point
    // and the minus. What remains is 2.5, which startRowOf reads as row 2.
    QTest::keyClicks(w.txtqsh, "a2x.5.-");
    EXPECT_EQ(w.txtqsh->text(), "2.5");
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "请选择供应商类别！");

    // The picker runs inside cmdlb's click, so its handler has to be registered first.
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *p) {
        EXPECT_EQ(p->windowTitle(), "供应商类别选择");
        p->TreeView1->setCurrentItem(glmk::findCategoryNode(p->TreeView1, "key0002"));
        p->cmdxz->click();
    });
    w.cmdlb->click();
    EXPECT_EQ(w.txtlb->text(), "食品");
    w.columnBox("txtdwbh")->setText("a");
    w.columnBox("txtdwmc")->setText("B");
    w.columnBox("txtqkje")->setText("D");
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), "导入完成！");
    // Storing the rows cannot be stopped: the notice says so, its 取消 grey.
    ASSERT_FALSE(ui::testing::progressTexts().isEmpty());
    EXPECT_TRUE(ui::testing::progressTexts().back().endsWith(QStringLiteral("\n") + ui::uncancellableNote()));
    EXPECT_FALSE(w.isVisible());
    // The list shows both partners without another click on its tree: the window had it load them
    // before closing.
    EXPECT_EQ(column(list.VSFlexGrid1, "dwmc"), (QStringList{"甲厂", "乙厂"}));
}

TEST_F(PartnerImportTest, TabReadsTheColumnBoxesAsTheyStandThenGoesBackThroughTheButtonsAndBoxesAbove)
{
    frmjbxx_khgl list;
    list.show();
    // The window opens from the list at the start of the order.
    QStringList seen;
    // cmddr opens the window as a modal one, so the walk takes place in this handler while the
    // click below is still waiting. The names are collected outside, where they can be compared
    // afterwards.
    onModal<PartnerImportDialog>([&seen](PartnerImportDialog *w) {
        // QApplication::focusWidget() is null unless a window of the program is active, and the
        // next line reads through it.
        QApplication::setActiveWindow(w);
        seen << QApplication::focusWidget()->objectName();
        // The window has 25 stops, so 25 Tabs after the first name give 26 names, the last equal
        // to the first. A stop added to the window needs this count raised too.
        for (int i = 0; i < 25; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
    });
    list.cmddr->click();
    // The file box, filled by its button only, is the last stop before the
    // code box again.
    EXPECT_EQ(seen.join(' ').toStdString(), "txtdwbh txtdwmc txtdh txtpysz txtcz txtdz txtjhdz txtlxr txtlxrsj txtbz "
                                            "txtyb txtsh txtyx txtwz txtkhyh txtyhzh Text1 Text2 txtqkje "
                                            "cmdtc cmdqd cmdlb txtqsh cmdxzwj txtwj txtdwbh");
}

TEST_F(PartnerImportTest, TheFileBoxTakesTheFocusButNoTyping)
{
    for (const bool customers : {true, false}) {
        std::unique_ptr<PartnerImportDialog> w;
        if (customers)
            w = std::make_unique<frmjbxx_khgl_dr>();
        else
            w = std::make_unique<frmjbxx_gysgl_dr>();
        w->show();
        QApplication::setActiveWindow(w.get());
        // The box needs a path in it before the keys are tried, or Backspace and Delete would have
        // nothing to remove.
        ui::testing::queueFileName(path_);
        w->cmdxzwj->click();
        w->cmdxzwj->setFocus();
        QTest::keyClick(w->cmdxzwj, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->txtwj) << customers;
        QTest::keyClicks(w->txtwj, "x");
        QTest::keyClick(w->txtwj, Qt::Key_Backspace);
        QTest::keyClick(w->txtwj, Qt::Key_Delete);
        // The box stays enabled so that it can take the focus, while txtlb is disabled. Its active
        // background therefore has to match the disabled one of txtlb for the two to look alike.
        EXPECT_EQ(w->txtwj->text(), path_) << customers;
        // It keeps the look of the boxes the window fills.
        EXPECT_EQ(w->txtwj->palette().color(QPalette::Active, QPalette::Base),
                  w->txtlb->palette().color(QPalette::Disabled, QPalette::Base))
            << customers;
    }
}

TEST_F(PartnerImportTest, ImportingTakesTheRightToAddPartners)
{
    // The second position decides for suppliers and the fourth for customers: 1011 greys the
    // suppliers' import alone, 1110 the customers'.
    struct Case {
        const char *rights; // positions 1-4
        bool supplierImport, customerImport;
    } cases[] = {{"1111", true, true}, {"1011", false, true}, {"1110", true, false}};
    for (const Case &c : cases) {
        // Four characters are replaced by four, so the rights further along keep their positions.
        // The lists are made after the change, in each round anew.
        loginState().SessionRights.replace(0, 4, QString::fromLatin1(c.rights));
        frmjbxx_gysgl s;
        s.show();
        frmjbxx_khgl k;
        k.show();
        EXPECT_EQ(s.cmddr->isEnabled(), c.supplierImport) << c.rights;
        EXPECT_EQ(k.cmddr->isEnabled(), c.customerImport) << c.rights;
    }
    // A closed year's copy takes no import.
    loginState().SessionRights.replace(0, 4, "1111");
    // All four rights are granted again first, so that the year is the one thing left that can
    // disable the button.
    loginState().PeriodWritable = 0;
    frmjbxx_khgl closed;
    closed.show();
    EXPECT_FALSE(closed.cmddr->isEnabled());
}

TEST_F(PartnerImportTest, ControlCharactersInTheSheetAreNotStored)
{
    testxls::XlsBook b;
    const int list = b.addSheet(QStringLiteral("客户"));
    // A zero character inside the code and an escape and a line break in the name: the characters
    // have to go from the middle of a text as well as from its end.
    b.text(list, 1, 0, QStringLiteral("KH") + QChar(0) + QStringLiteral("01"));
    b.label(list, 1, 1, QStringLiteral("联华") + QChar(0x1B) + QStringLiteral("超市\n"));
    ImportColumns m;
    m.text[QStringLiteral("dwbh")] = 0;
    m.text[QStringLiteral("dwmc")] = 1;
    const QString file = folder() + QStringLiteral("/kh.xls");
    ASSERT_TRUE(testxls::writeFile(file, testxls::xlsFile(b)));
    const ImportOutcome o = importPartners(customerKind(), file, 2, "key0002", m);
    ASSERT_EQ(o.kind, ImportOutcome::Done) << o.error.toStdString();
    // Finding the row by 联华超市 shows the name came through without the two characters. The length 4
    // does the same for the code, where a leftover zero character might not be visible in the
    // text.
    EXPECT_EQ(value("SELECT dwbh || '|' || length(dwbh) FROM wldwb WHERE dwmc='联华超市' AND dwlx=2").toString(),
              "KH01|4");
}
