// Goods from a workbook: column designations, the first data row, what each
// cell becomes, and the import window's checks and outcome.

#include "shared/input/InputHelpers.h"
#include "masterdata/goods/GoodsImport.h"
#include "platform/ui/Progress.h"
#include "GoodsFixture.h"
#include "support/OnScreen.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "masterdata/goods/frmjbxx_spgl_dr.h"
#include "pickers/frmxz_lb.h"
#include "platform/xlsx/Workbook.h"
#include "XlsBuilder.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <xlsxwriter.h>

// Tests take one of two routes. Some build a request and call goods::importGoods directly, which
// allows designations and callbacks of their choosing; others drive frmjbxx_spgl_dr, where file
// names, the category choice and a cancel are queued before the click that uses them. Both routes
// end by counting rows in spxxb, and often spxxb_jg, because a refused, failed or cancelled import
// has to leave the tables as they were.
class GoodsImportTest : public GoodsTest
{
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        // This is the key that request() puts into each import and the 啤酒 node that several window
        // tests pick, so both routes rely on it being here.
        category(QStringLiteral("key0001"), QStringLiteral("啤酒"), QStringLiteral("PJ"));
    }

    // A workbook whose first sheet holds `rows` from A1; a cell is a number
    // when it is a double, text otherwise, empty when invalid.
    QString workbook(const std::vector<std::vector<QVariant>> &rows, const QString &name = QStringLiteral("goods.xlsx"))
    {
        xlsx::WorkbookWriter w;
        const int sheet = w.addSheet();
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[r].size()); ++c) {
                // The variant's own type picks the kind of cell: 1001.0 becomes a number cell,
                // while an int or a text such as "12" becomes a text cell. An invalid variant
                // writes nothing, so a row given as {} leaves a gap in the sheet.
                const QVariant &v = rows[r][c];
                if (v.typeId() == QMetaType::Double)
                    w.writeNumber(sheet, r, c, v.toDouble());
                else if (v.isValid())
                    w.writeText(sheet, r, c, v.toString());
            }
        const QString path = folder() + QLatin1Char('/') + name;
        // EXPECT is used because gtest's ASSERT macros return without a value, which a function
        // returning QString does not allow.
        EXPECT_TRUE(w.save(path));
        return path;
    }

    // The same, as a spreadsheet program keeps it in memory and saves it:
    // each text once among the shared strings, however many cells name it.
    QString sharedTextsWorkbook(const std::vector<std::vector<QString>> &rows)
    {
        // The name is fixed, so a second call within one test would overwrite the first workbook.
        const QString path = folder() + QStringLiteral("/shared.xlsx");
        // libxlsxwriter takes plain char strings: the path goes in the file system's encoding, the
        // cell texts below in UTF-8.
        lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
        // The file is written only when the workbook is closed, and closing also frees wb and ws,
        // so neither may be used afterwards.
        EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
        return path;
    }

    // Rows count from 1, so the default of 2 skips one heading row. The keepGoing and noCancel
    // callbacks are not set here; tests of cancelling add them to the returned request.
    static goods::ImportRequest request(const QString &file, std::map<QString, QString> designations, int first = 2)
    {
        goods::ImportRequest r;
        r.file = file;
        r.firstRow = first;
        r.categoryKey = QStringLiteral("key0001");
        r.designations = std::move(designations);
        return r;
    }

    // Refused with `refusal` and nothing stored; imported without one.
    static void expectRefusedWith(const goods::ImportOutcome &out, const char *refusal)
    {
        // The count of 0 is over the whole table, not just this import's rows, so a caller has to
        // start with spxxb empty.
        if (refusal) {
            EXPECT_FALSE(out.ok);
            EXPECT_EQ(out.error, QString::fromUtf8(refusal));
            EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
        } else {
            EXPECT_TRUE(out.ok) << out.error.toStdString();
        }
    }
};

TEST_F(GoodsImportTest, ColumnDesignationsAreRunsOfLetters)
{
    // The letters must follow one another in the alphabet: AB and xyz pass, AC does not. AB is
    // 1*26+2 = 28, so index 27 counted from 0. Being a designation does not mean that the column
    // exists: xyz would be 24*676+25*26+26 = 16900, past the 16384 columns of a sheet, and gives
    // -1.
    struct Case {
        const char *typed;
        bool designation;
        int index;
    } cases[] = {{"A", true, 0},    {"b", true, 1},    {"AB", true, 27},  {"xyz", true, -1}, {"AC", false, -1},
                 {"A1", false, -1}, {" A", false, -1}, {"A ", false, -1}, {"", false, -1},   {"  ", false, -1}};
    for (const Case &c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(goods::isColumnDesignation(typed), c.designation) << "'" << c.typed << "'";
        // The index of the other cases is not looked at; their -1 only fills the field.
        if (c.designation) {
            EXPECT_EQ(goods::columnIndex(typed.trimmed()), c.index) << c.typed;
        }
    }
    // XFD is 24*676+6*26+4 = 16384, index 16383. Its letters do not follow one another, so
    // columnIndex does not itself apply the rule tested above.
    EXPECT_EQ(goods::columnIndex(QStringLiteral("XFD")), 16383); // the last column of a sheet
    EXPECT_EQ(goods::columnIndex(QStringLiteral("XFE")), -1);
}

TEST_F(GoodsImportTest, TheFirstDataRowRoundsHalfToEven)
{
    // 2.5 giving 2 rules out rounding halves up, and 3.5 giving 4 rules out cutting the fraction
    // off. Spaces around the number are allowed, and 1 is the lowest row taken; 0 and below count
    // as no row, just like words.
    struct Case {
        const char *typed;
        std::optional<int> row;
    } cases[] = {{"2", 2},
                 {" 3 ", 3},
                 {"2.5", 2},
                 {"3.5", 4},
                 {"1", 1},
                 {"", std::nullopt},
                 {"abc", std::nullopt},
                 {"0", std::nullopt},
                 {"-2", std::nullopt}};
    for (const Case &c : cases)
        EXPECT_EQ(goods::firstDataRow(QString::fromLatin1(c.typed)), c.row) << "'" << c.typed << "'";
}

TEST_F(GoodsImportTest, EachRowBecomesAGoodsWithItsPriceRow)
{
    // Sheet row 2 has a usable value in each column, row 3 is empty, and row 4 has blanks and
    // words where numbers belong. The code is the number 1001.0, which must be stored as the text
    // 1001 with no decimals.
    const QString file = workbook({
        {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("售价"),
         QStringLiteral("上限")},
        {1001.0, QStringLiteral(" 青岛啤酒 "), QStringLiteral("瓶"), 3.25, QStringLiteral(" 12.5 ")},
        {},
        {QVariant(), QStringLiteral("青岛啤酒"), QVariant(), QStringLiteral("贵"), QStringLiteral("多")},
    });
    // Upper and lower case letters name the same column, and column B feeds both spmc and bz. A1
    // and the empty designation leave their fields unread without failing the import.
    const goods::ImportOutcome out = goods::importGoods(request(file, {{QStringLiteral("spbh"), QStringLiteral("A")},
                                                                       {QStringLiteral("spmc"), QStringLiteral("b")},
                                                                       {QStringLiteral("bz"), QStringLiteral("B")},
                                                                       {QStringLiteral("spdw"), QStringLiteral("C")},
                                                                       {QStringLiteral("yssj"), QStringLiteral("D")},
                                                                       {QStringLiteral("sxbj"), QStringLiteral("E")},
                                                                       {QStringLiteral("pysz"), QStringLiteral("A1")},
                                                                       {QStringLiteral("ggxh"), QString()}}));
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.rows, 2); // the empty row left out
    // The inner join drops a goods without a price row, so finding two records also shows that
    // each goods got its row in spxxb_jg.
    auto g = glmk::ExecSql(QStringLiteral("SELECT spxxb.*, spxxb_jg.yssj, spxxb_jg.pfsj, spxxb_jg.spid FROM spxxb "
                                          "JOIN spxxb_jg ON spxxb_jg.spid = spxxb.id ORDER BY spxxb.id"));
    ASSERT_EQ(g->recordCount(), 2);
    g->moveFirst();
    EXPECT_EQ(g->text(QStringLiteral("spbh")), QStringLiteral("1001"));
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g->text(QStringLiteral("bz")), QStringLiteral("青岛啤酒")); // two fields, one column
    EXPECT_EQ(g->text(QStringLiteral("lbkey")), QStringLiteral("key0001"));
    EXPECT_EQ(g->number(QStringLiteral("yssj")), 3.25);
    EXPECT_EQ(g->number(QStringLiteral("sxbj")), 12.5);
    EXPECT_TRUE(g->isNull(QStringLiteral("pysz"))); // "A1" is no designation
    EXPECT_TRUE(g->isNull(QStringLiteral("ggxh")));
    g->moveNext(); // words in number columns leave the defaults; an empty cell, an empty text
    EXPECT_EQ(g->text(QStringLiteral("lbkey")), QStringLiteral("key0001"));
    // A designated field with a blank cell is stored as an empty text, whereas ggxh above, which
    // has no column, stays NULL. The null check is what tells the two apart.
    EXPECT_FALSE(g->isNull(QStringLiteral("spbh")));
    EXPECT_EQ(g->text(QStringLiteral("spbh")), QString());
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g->number(QStringLiteral("yssj")), 0);
    EXPECT_EQ(g->number(QStringLiteral("pfsj")), 0);
    EXPECT_EQ(g->number(QStringLiteral("sxbj")), 0);
}

TEST_F(GoodsImportTest, AnXlsImportReadsTheActiveSheetAndWhatItsFormulasShowed)
{
    // Instructions on the first sheet, the goods on the second, which was
    // the sheet shown when the workbook was saved.
    testxls::XlsBook b;
    const int notes = b.addSheet(QStringLiteral("说明"));
    const int list = b.addSheet(QStringLiteral("商品"));
    b.setActive(list);
    b.text(notes, 0, 0, QStringLiteral("请在第二页填写商品"));
    // This text lies in row 2, column B, where a name would be read. If the import took the first
    // sheet, it would show up as a goods.
    b.text(notes, 1, 1, QStringLiteral("示例商品"));
    b.text(list, 0, 0, QStringLiteral("编号"));
    b.text(list, 0, 1, QStringLiteral("名称"));
    b.text(list, 0, 2, QStringLiteral("售价"));
    b.rk(list, 1, 0, testxls::rkInteger(1001));
    b.text(list, 1, 1, QStringLiteral("青岛啤酒"));
    // The value given here is the result kept in the file beside the formula; the import has to
    // take that result as the cell's content.
    b.formula(list, 1, 2, 3.25);
    b.formulaText(list, 2, 0, QStringLiteral("SP0002"));
    b.formulaText(list, 2, 1, QStringLiteral("可口可乐"));
    // A number may be kept as a whole count of hundredths: 250 has to be read as 2.5, the price
    // expected for the second goods.
    b.mulRk(list, 2, 2, {testxls::rkHundredths(250)});
    const QString file = folder() + QStringLiteral("/goods.xls");
    ASSERT_TRUE(testxls::writeFile(file, testxls::xlsFile(b)));

    const goods::ImportOutcome out = goods::importGoods(request(file, {{QStringLiteral("spbh"), QStringLiteral("A")},
                                                                       {QStringLiteral("spmc"), QStringLiteral("B")},
                                                                       {QStringLiteral("yssj"), QStringLiteral("C")}}));
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.rows, 2);
    auto g = glmk::ExecSql(QStringLiteral("SELECT spbh, spmc, yssj FROM spxxb JOIN spxxb_jg ON spxxb_jg.spid = spxxb.id "
                                          "ORDER BY spxxb.id"));
    ASSERT_EQ(g->recordCount(), 2);
    g->moveFirst();
    EXPECT_EQ(g->text(QStringLiteral("spbh")), QStringLiteral("1001"));
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g->number(QStringLiteral("yssj")), 3.25);
    g->moveNext();
    EXPECT_EQ(g->text(QStringLiteral("spbh")), QStringLiteral("SP0002"));
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("可口可乐"));
    EXPECT_EQ(g->number(QStringLiteral("yssj")), 2.5);
}

TEST_F(GoodsImportTest, AFirstRowOfOneImportsTheHeadingsAndAnEmptySheetNothing)
{
    const QString file = workbook({{QStringLiteral("编号"), QStringLiteral("名称")}});
    // The sheet has a single row, so starting at row 2 finds no data. That is a result of 0 rows,
    // and it leaves the table empty for the import that follows, whose one row is then read
    // without a condition.
    EXPECT_EQ(goods::importGoods(request(file, {{QStringLiteral("spmc"), QStringLiteral("B")}}, 2)).rows, 0);
    EXPECT_EQ(goods::importGoods(request(file, {{QStringLiteral("spmc"), QStringLiteral("B")}}, 1)).rows, 1);
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT spmc FROM spxxb")).toString(), QStringLiteral("名称"));
    EXPECT_EQ(count(QStringLiteral("spxxb_jg")), 1);
}

TEST_F(GoodsImportTest, AFailedImportStoresNoRowAtAll)
{
    const QString file = workbook({{QStringLiteral("h")}, {QStringLiteral("一")}, {QStringLiteral("二")}});
    // The trigger lets 一 in and stops at 二, so the failure comes when one row has already been
    // inserted. The counts of 0 below therefore show that the earlier insert was rolled back too.
    testenv::exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON spxxb WHEN NEW.spmc='二' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    goods::ImportOutcome out = goods::importGoods(request(file, {{QStringLiteral("spmc"), QStringLiteral("A")}}));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(testenv::shortFailureLogged(out.error, QStringLiteral("写入数据库失败，数据未能保存。"),
                                            QStringLiteral("refused")));
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
    EXPECT_EQ(count(QStringLiteral("spxxb_jg")), 0);

    out = goods::importGoods(request(folder() + QStringLiteral("/none.xlsx"), {}));
    EXPECT_FALSE(out.ok);
    // A1 is passed over in another test, but ABCD has letters in sequence and names a column
    // beyond the last one, XFD. Such a designation fails the whole import.
    out = goods::importGoods(request(file, {{QStringLiteral("spmc"), QStringLiteral("ABCD")}}));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
}

TEST_F(GoodsImportTest, ACodeWithoutANameIsImportedWithAnEmptyNameAndAnEmptyRowIsLeftOut)
{
    const QString file = workbook({
        {QStringLiteral("编号"), QStringLiteral("名称")},
        {QStringLiteral("1001"), QStringLiteral("青岛啤酒")},
        {},
        {QStringLiteral("1002"), QVariant()},
    });
    const goods::ImportOutcome out = goods::importGoods(
        request(file, {{QStringLiteral("spbh"), QStringLiteral("A")}, {QStringLiteral("spmc"), QStringLiteral("B")}}));
    EXPECT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.rows, 2);
    // In SQLite, joining a text with NULL gives NULL, and group_concat skips NULLs. Without ifnull
    // a nameless goods stored with NULL would vanish from the result instead of showing as
    // "1002=".
    EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT group_concat(spbh || '=' || spmc, ';') FROM "
                                             "(SELECT spbh, ifnull(spmc, '') AS spmc FROM spxxb ORDER BY id)")),
              QVariant(QStringLiteral("1001=青岛啤酒;1002=")));
}

TEST_F(GoodsImportTest, ANumberABoxWouldRefuseRefusesTheImportNamingItsRowAndColumn)
{
    // The accepted price has 11 digits before the point and 4 after, 15 in all, and just fits. The
    // text "1e308" is read as a number and refused for its size, unlike a word, which leaves the
    // default. A column typed as c is named C in the message.
    struct Case {
        QVariant price;
        const char *column; // the column the price is read from
        const char *refusal;
    } cases[] = {
        {1e308, "C", "第3行C列的数值太大或位数太多：最多15位有效数字（含小数位），请改正后再导入。"},
        {-1e308, "C", "第3行C列的数值太大或位数太多：最多15位有效数字（含小数位），请改正后再导入。"},
        {1.23456789012346e19, "c", "第3行C列的数值太大或位数太多：最多15位有效数字（含小数位），请改正后再导入。"},
        {QStringLiteral("1e308"), "C", "第3行C列的数值太大或位数太多：最多15位有效数字（含小数位），请改正后再导入。"},
        {99999999999.9999, "C", nullptr}, // held whole at four decimals
    };
    // The table is not emptied between cases, so the one that imports has to stay last: after it,
    // the count of 0 expected for a refusal would find two rows.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.price.toString().toStdString());
        // The bad price is in sheet row 3, behind a valid row 2. A refusal must therefore keep out
        // the valid row as well.
        const QString file = workbook({
            {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("售价")},
            {QStringLiteral("1001"), QStringLiteral("青岛啤酒"), 12.5},
            {QStringLiteral("1002"), QStringLiteral("燕京啤酒"), c.price},
        });
        const goods::ImportOutcome out = goods::importGoods(request(
            file, {{QStringLiteral("spbh"), QStringLiteral("A")},
                   {QStringLiteral("spmc"), QStringLiteral("B")},
                   {QStringLiteral("yssj"), QString::fromLatin1(c.column)}}));
        expectRefusedWith(out, c.refusal);
        if (!c.refusal) {
            EXPECT_EQ(count(QStringLiteral("spxxb")), 2);
        }
    }
}

// A text is taken as long as the goods editor's box for its field takes
// it, counted as stored (trimmed); one longer refuses the import, naming
// its cell, and nothing is stored.
TEST_F(GoodsImportTest, ATextLongerThanItsBoxTakesRefusesTheImportNamingItsRowAndColumn)
{
    // Each limit is tried at its full length and one character beyond: 50, 20 and 250. The spbh
    // case is 54 characters long in the cell but 50 once trimmed, so it passes. The text under
    // test lies in column B of row 3, hence the same place in each refusal.
    struct Case {
        const char *column;
        QString text;
        const char *refusal; // nullptr: imported
    } cases[] = {
        {"spmc", QString(50, u'名'), nullptr},
        {"spmc", QString(51, u'名'), "第3行B列的文字太长：最多50个字，请改正后再导入。"},
        {"spbh", QStringLiteral("  ") + QString(50, u'1') + QStringLiteral("  "), nullptr},
        {"fjsx4", QString(51, u'x'), "第3行B列的文字太长：最多50个字，请改正后再导入。"},
        {"bz", QString(250, u'注'), nullptr},
        {"bz", QString(251, u'注'), "第3行B列的文字太长：最多250个字，请改正后再导入。"},
        {"spdw", QString(20, u'瓶'), nullptr},
        {"spdw", QString(21, u'瓶'), "第3行B列的文字太长：最多20个字，请改正后再导入。"},
        // Characters beyond the first plane are one each, as a reader counts
        // them: 50 of them were refused, and one after 49 others.
        {"spmc", QString::fromUcs4(U"\U00020000").repeated(50), nullptr},
        {"spmc", QString(49, u'名') + QString::fromUcs4(U"\U00020000"), nullptr},
        {"spmc", QString::fromUcs4(U"\U00020000").repeated(51), "第3行B列的文字太长：最多50个字，请改正后再导入。"},
    };
    for (const Case &c : cases) {
        // size() counts UTF-16 units, so 50 characters beyond the first plane appear as 100 in the
        // trace. The limit goes by characters: 49 plus one such character is 51 units and still
        // fits.
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.text.size()));
        // A case that imports leaves two goods behind, and the next refusal expects to find none.
        testenv::exec(QStringLiteral("DELETE FROM spxxb"));
        const QString file = workbook({
            {QStringLiteral("名称"), QStringLiteral("字段")},
            {QStringLiteral("青岛啤酒"), QStringLiteral("12")},
            {QStringLiteral("燕京啤酒"), c.text},
        });
        std::map<QString, QString> designations{{QString::fromLatin1(c.column), QStringLiteral("b")}};
        // When spmc itself is under test it must keep column B; for other fields the name comes
        // from column A.
        if (qstrcmp(c.column, "spmc") != 0)
            designations[QStringLiteral("spmc")] = QStringLiteral("A");
        expectRefusedWith(goods::importGoods(request(file, designations)), c.refusal);
        if (!c.refusal) {
            // Goods are stored in sheet order, so the highest id belongs to row 3, the row with
            // the text under test. The field name is put in with arg because SQL cannot bind a
            // column name.
            EXPECT_EQ(testenv::scalar(QStringLiteral("SELECT %1 FROM spxxb ORDER BY id DESC LIMIT 1")
                                          .arg(QString::fromLatin1(c.column)))
                          .toString(),
                      c.text.trimmed());
        }
    }
}

// One text of as many characters as a cell holds, named by every cell of a
// long column: the workbook is small, and storing it would write the text
// again for every row. The import refuses it at its first cell.
TEST_F(GoodsImportTest, ALongTextInEveryRowIsRefusedAtItsFirstCellAndNothingIsStored)
{
    // Stored for each of the 2000 rows, this text would come to about 65 million characters.
    // Refusing it at the first cell avoids that work.
    const QString longest(32767, u'长');
    std::vector<std::vector<QString>> rows{{QStringLiteral("名称"), QStringLiteral("备注")}};
    for (int i = 0; i < 2000; ++i)
        rows.push_back({QStringLiteral("商品%1").arg(i), longest});
    const QString file = sharedTextsWorkbook(rows);
    frmjbxx_spgl_dr w;
    onscreen::show(&w);
    onscreen::click(w.columnBox(QStringLiteral("txtspmc")));
    // No target is passed to type, so the click before it has to put the focus into the right
    // column box.
    onscreen::type(QStringLiteral("A"));
    onscreen::click(w.columnBox(QStringLiteral("txtbz")));
    onscreen::type(QStringLiteral("B"));
    ui::testing::queueFileName(file);
    onscreen::click(w.cmdxzwj);
    // The handler has to be in place before cmdlb is clicked, since the picker is modal and must
    // be answered while that click is still being handled.
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *picker) {
        picker->TreeView1->setCurrentItem(node(picker->TreeView1, QStringLiteral("啤酒")));
        picker->cmdxz->click();
    });
    onscreen::click(w.cmdlb);
    onscreen::click(w.cmdqd);
    // Row 1 holds the headings, so row 2 is the first cell of column B that is imported and
    // measured.
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("导入失败：第2行B列的文字太长：最多250个字，请改正后再导入。"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
    EXPECT_EQ(count(QStringLiteral("spxxb_jg")), 0);
}

TEST_F(GoodsImportTest, TheWindowChecksItsEntriesInOrder)
{
    frmjbxx_spgl_dr w;
    w.show();
    EXPECT_EQ(w.txtqsh->text(), QStringLiteral("2"));
    // The box takes one character, so it reaches A to Z at most. Longer designations are tested by
    // calling importGoods directly.
    EXPECT_EQ(w.columnBox(QStringLiteral("txtspbh"))->maxLength(), 1);
    // The checks run in the order file, first row, category, and each stops at its own message.
    // The test settles one entry at a time, so each click on cmdqd gets exactly one check further.
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确选择导入的Excel文件！"));
    // No file of this name is created: the ending alone is enough for the refusal.
    ui::testing::queueFileName(folder() + QStringLiteral("/list.txt"));
    w.cmdxzwj->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("选择了非法文件，请重新选择！"));
    EXPECT_TRUE(w.txtwj->text().isEmpty());
    // The ending is compared with its case.
    for (const char *capitals : {"BOOK.XLS", "BOOK.XLSX"}) {
        // This is a real workbook, so nothing but the capitals in its ending can be the reason for
        // the refusal.
        ui::testing::queueFileName(workbook({{QStringLiteral("h")}}, QString::fromLatin1(capitals)));
        onscreen::click(w.cmdxzwj);
        EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("选择了非法文件，请重新选择！")) << capitals;
        EXPECT_TRUE(w.txtwj->text().isEmpty()) << capitals;
    }
    const QString file = workbook({{QStringLiteral("h")}}, QStringLiteral("book.xlsx"));
    ui::testing::queueFileName(file);
    w.cmdxzwj->click();
    EXPECT_EQ(w.txtwj->text(), file);
    ui::testing::queueFileName(QString()); // cancelled: the name stays
    w.cmdxzwj->click();
    EXPECT_EQ(w.txtwj->text(), file);
    // The file is settled by now, so the click gets as far as the row check; "x" is not a number
    // and yields no first row.
    w.txtqsh->setText(QStringLiteral("x"));
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请正确输入数据起始行！"));
    w.txtqsh->setText(QStringLiteral("2"));
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("请选择商品类别！"));
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
}

TEST_F(GoodsImportTest, TheWindowOpensAtTheFileBoxBeforeItsButtonWhichTakesNoTyping)
{
    frmjbxx_spgl_dr w;
    w.show();
    // Qt reports a focus widget only for the active window, so without this the focus checks below
    // would have nothing to look at.
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(QApplication::focusWidget(), w.txtwj); // the window opens at the box
    const QString file = workbook({{QStringLiteral("h")}}, QStringLiteral("book.xlsx"));
    ui::testing::queueFileName(file);
    w.cmdxzwj->click();
    w.txtqsh->setFocus();
    QStringList seen;
    // Each key goes to whichever widget has the focus. From txtqsh the path runs back to the
    // button, back to the file box, forward to the button and back again, which leaves the focus
    // on txtwj as the next steps require.
    for (const Qt::Key key : {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_Backtab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        seen << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(seen.join(' '), QStringLiteral("cmdxzwj txtwj cmdxzwj txtwj"));
    ASSERT_EQ(QApplication::focusWidget(), w.txtwj);
    QTest::keyClicks(w.txtwj, "x");
    QTest::keyClick(w.txtwj, Qt::Key_Backspace);
    EXPECT_EQ(w.txtwj->text(), file);
    // It keeps the look of the category box, which the window fills too.
    EXPECT_EQ(w.txtwj->palette().color(QPalette::Active, QPalette::Base),
              w.txtlb->palette().color(QPalette::Disabled, QPalette::Base));
}

TEST_F(GoodsImportTest, AnImportFillsTheChosenCategoryRefreshesTheListAndCloses)
{
    // A second category shows that the goods go where the picker pointed and not simply into the
    // one that SetUp made.
    category(QStringLiteral("key0002"), QStringLiteral("白酒"), QStringLiteral("BJ"));
    frmjbxx_spgl list;
    // The list is shown while there are no goods, so the names found in its grid at the end can
    // only come from a refresh after the import.
    list.show();
    const QString file =
        workbook({{QStringLiteral("名称")}, {QStringLiteral("二锅头")}, {}, {QStringLiteral("汾酒")}});
    frmjbxx_spgl_dr w;
    // The import window reaches the list through this pointer, so list is declared first and
    // outlives w.
    w.list = &list;
    w.show();
    ui::testing::queueFileName(file);
    w.cmdxzwj->click();
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *picker) {
        picker->TreeView1->setCurrentItem(node(picker->TreeView1, QStringLiteral("白酒")));
        picker->cmdxz->click();
    });
    w.cmdlb->click();
    EXPECT_EQ(w.txtlb->text(), QStringLiteral("白酒"));
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *) {}); // cancelled: the choice stays
    w.cmdlb->click();
    // The box shows the category's name while the tag holds its key, and the key is what ends up
    // in lbkey.
    EXPECT_EQ(w.txtlbTag, QStringLiteral("key0002"));
    w.columnBox(QStringLiteral("txtspmc"))->setText(QStringLiteral("A"));
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("导入完成！"));
    // The import ran behind a progress dialog that could have cancelled it.
    EXPECT_EQ(ui::testing::progressLabels(), QStringList{QStringLiteral("正在导入商品，请稍候...")});
    // Storing the rows cannot be stopped: the notice says so, its 取消 grey.
    EXPECT_EQ(ui::testing::progressTexts(),
              QStringList{QStringLiteral("正在导入商品，请稍候...\n") + ui::uncancellableNote()});
    EXPECT_FALSE(w.isVisible());
    // The empty row inside the sheet is no goods.
    EXPECT_EQ(count(QStringLiteral("spxxb"), QStringLiteral("lbkey='key0002'")), 2);
    EXPECT_EQ(count(QStringLiteral("spxxb_jg")), 2);
    EXPECT_EQ(column(list.VSFlexGrid1, QStringLiteral("spmc")),
              (QStringList{QStringLiteral("二锅头"), QStringLiteral("汾酒")}));
}

TEST_F(GoodsImportTest, AnUnreadableWorkbookIsReportedAndTheWindowStays)
{
    // The .xls ending passes the window's check of the name, so the failure has to come from
    // reading the contents.
    const QString file = folder() + QStringLiteral("/broken.xls");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a workbook");
    // Closing flushes the text to disk before the import opens the file.
    f.close();
    frmjbxx_spgl_dr w;
    w.show();
    ui::testing::queueFileName(file);
    w.cmdxzwj->click();
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *picker) {
        picker->TreeView1->setCurrentItem(node(picker->TreeView1, QStringLiteral("啤酒")));
        picker->cmdxz->click();
    });
    w.cmdlb->click();
    // No column has been designated, and still the click gets past the window's own checks as far
    // as reading the workbook.
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(),
              QStringLiteral("导入失败：文件不是能读取的Excel工作簿（.xls或.xlsx），或者已经损坏。"));
    EXPECT_TRUE(w.isVisible());
    // After a failure both buttons must respond, so that the user can try another file or leave.
    EXPECT_TRUE(w.cmdqd->isEnabled());
    EXPECT_TRUE(w.cmdtc->isEnabled());
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
}

TEST_F(GoodsImportTest, ACancelledImportStoresNothingAndTheWindowStays)
{
    std::vector<std::vector<QVariant>> rows{{QStringLiteral("名称")}};
    for (int i = 0; i < 3000; ++i)
        rows.push_back({QStringLiteral("商品%1").arg(i)});
    const QString file = workbook(rows);
    frmjbxx_spgl_dr w;
    w.show();
    ui::testing::queueFileName(file);
    w.cmdxzwj->click();
    onModal<pickers::frmxz_lb>([](pickers::frmxz_lb *picker) {
        picker->TreeView1->setCurrentItem(node(picker->TreeView1, QStringLiteral("啤酒")));
        picker->cmdxz->click();
    });
    w.cmdlb->click();
    w.columnBox(QStringLiteral("txtspmc"))->setText(QStringLiteral("A"));
    // Queued before the click, because the progress dialog exists only while cmdqd's click is
    // being handled.
    ui::testing::queueCancelProgress();
    w.cmdqd->click();
    EXPECT_EQ(ui::testing::lastMessage(), QStringLiteral("导入已取消，没有导入任何商品。"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdqd->isEnabled());
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);

    // Cancelled half-way through the rows being stored: the transaction
    // goes back too. Counted, the reading asks by the work done, as often
    // each time; the rows are looked over and then stored, each pass
    // asking every 256 rows.
    const xlsx::testing::CountedReadings counted;
    // A plain reading whose callback always agrees, done only to learn how many asks the reading
    // part takes.
    xlsx::readWorkbook(file, [] { return true; });
    // Whole-number division gives 3000 / 256 = 11 asks for each pass and 11 / 2 = 5 for half of
    // one. The press thus comes 16 asks after the reading: 11 for looking the rows over and 5 into
    // storing, when about 1280 rows have been written.
    const qint64 reading = counted.counts.asks, eachPass = 3000 / 256;
    const qint64 pressAt = reading + eachPass + eachPass / 2;
    qint64 asked = 0;
    goods::ImportRequest r = request(file, {{QStringLiteral("spmc"), QStringLiteral("A")}});
    // The callback says no from ask number pressAt onwards. Finding asked equal to pressAt
    // afterwards shows that the import got that far and did not ask again once refused.
    r.keepGoing = [&asked, pressAt] { return ++asked < pressAt; };
    const goods::ImportOutcome out = goods::importGoods(r);
    EXPECT_TRUE(out.cancelled);
    EXPECT_EQ(asked, pressAt);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);

    // Cancelled once all rows are written, just before they are stored.
    r.keepGoing = {};
    // The count is raised before it is compared, so the comparison with 0 is false at each call:
    // the callback counts and refuses at once. Returning false here cancels the import, and a
    // final count of 1 shows that it is asked once.
    int storing = 0;
    r.noCancel = [&storing] { return ++storing == 0; };
    EXPECT_TRUE(goods::importGoods(r).cancelled);
    EXPECT_EQ(storing, 1);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
}

TEST_F(GoodsImportTest, ControlCharactersInTheSheetAreNotStored)
{
    testxls::XlsBook b;
    const int list = b.addSheet(QStringLiteral("商品"));
    b.text(list, 0, 0, QStringLiteral("名称"));
    // SQLite's length() stops at the first NUL character. Had the one in the middle been stored, n
    // would be 2 instead of 4.
    b.text(list, 1, 0, QStringLiteral("青岛") + QChar(0) + QStringLiteral("啤酒") + QChar(7));
    // The tab sits between the two words and must vanish without leaving a space; the line break
    // and the escape character at the end go too.
    b.label(list, 2, 0, QStringLiteral("可口\t可乐\r\n") + QChar(0x1B));
    const QString file = folder() + QStringLiteral("/control.xls");
    ASSERT_TRUE(testxls::writeFile(file, testxls::xlsFile(b)));
    const goods::ImportOutcome out = goods::importGoods(request(file, {{QStringLiteral("spmc"), QStringLiteral("A")}}));
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    auto g = glmk::ExecSql(QStringLiteral("SELECT spmc, length(spmc) AS n FROM spxxb ORDER BY id"));
    ASSERT_EQ(g->recordCount(), 2);
    g->moveFirst();
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("青岛啤酒"));
    EXPECT_EQ(g->number(QStringLiteral("n")), 4);
    g->moveNext();
    EXPECT_EQ(g->text(QStringLiteral("spmc")), QStringLiteral("可口可乐"));
}

TEST_F(GoodsImportTest, ACancelAfterTheLastRowStillStoresNothing)
{
    const QString file = workbook({{QStringLiteral("名称")}, {QStringLiteral("青岛啤酒")}, {QStringLiteral("燕京啤酒")}});
    // The reading of so small a workbook asks once (counted, it asks by the
    // work done, not by the time gone); 取消 comes after it, at the ask once
    // the rows are stored.
    const xlsx::testing::CountedReadings counted;
    int asked = 0;
    goods::ImportRequest r = request(file, {{QStringLiteral("spmc"), QStringLiteral("A")}});
    // The first ask gets a yes, the second a no. Two rows are too few to reach an ask at 256 rows,
    // so that second ask is the one after the last row.
    r.keepGoing = [&asked] { return ++asked < 2; };
    const goods::ImportOutcome out = goods::importGoods(r);
    // This guards the premise of the test: if the reading asked twice, the no would fall inside
    // the reading and the end of storing would not be tested.
    EXPECT_EQ(counted.counts.asks, 1);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(out.cancelled);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
}

// 取消 pressed at asks spread over the import of a long sheet (while its
// cells are read, put in order, or stored): the import ends at that very
// ask, whenever it comes, asking no more and with nothing stored. The asks
// are counted, so they come at the same points however fast the machine
// is; how soon a 取消 is seen is measured by bench_export --read.
TEST_F(GoodsImportTest, CancelEndsTheImportOfALongSheetAtTheAskThatSaysItWheneverItComes)
{
    const QString file = folder() + QStringLiteral("/long.xls");
    // 65536 is the full number of rows in an .xls sheet, and with 29 columns it makes 1900544
    // cells. They are written column by column, so the reader also has to put them into row order.
    ASSERT_TRUE(testxls::writeFile(
        file, testxls::xlsFile(testxls::oneStringSheet(65536, 29, testxls::CellOrder::Columns), 12)));
    xlsx::testing::ReadCounts reading;
    {
        // The block ends this counting before the loop starts counters of its own; the counts are
        // copied out first because they are needed after it.
        xlsx::testing::CountedReadings counted;
        ASSERT_EQ(xlsx::readWorkbook(file, [] { return true; }).at(0).cellCount(), 65536 * 29);
        reading = counted.counts;
    }
    // More than 10 asks are needed for asks / 10 to be at least 1. With a pressAt of 0 the
    // callback would refuse at the first ask, and asked would be 1 and not match.
    ASSERT_GT(reading.asks, 10);
    // Within the reading, and past it into the storing of the rows.
    const qint64 pressAts[] = {reading.asks / 10, reading.asks * 35 / 100, reading.asks * 60 / 100,
                               reading.asks * 90 / 100, reading.asks + 1, reading.asks + 3};
    // If the reading took 200 asks, the presses would come at 20, 70, 120 and 180 within it, then
    // at 201 and 203, the first and third asks after it.
    for (const qint64 pressAt : pressAts) {
        SCOPED_TRACE(pressAt);
        // Each import needs a counter alive while it runs: with it the asks depend on the work
        // done, so pressAt means the same point as in the reading measured above.
        const xlsx::testing::CountedReadings counted;
        qint64 asked = 0;
        goods::ImportRequest r = request(file, {{QStringLiteral("spmc"), QStringLiteral("A")}});
        r.keepGoing = [&asked, pressAt] { return ++asked < pressAt; };
        const goods::ImportOutcome out = goods::importGoods(r);
        EXPECT_TRUE(out.cancelled);
        // A lower count would mean that the import ended for some other reason, a higher one that
        // it went on asking after the no.
        EXPECT_EQ(asked, pressAt);
        EXPECT_EQ(count(QStringLiteral("spxxb")), 0);
    }
}
