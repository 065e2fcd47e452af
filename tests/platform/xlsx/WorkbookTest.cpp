/*
 * Checks the workbook library from outside: files are written with its two writers, with
 * libxlsxwriter or entry by entry with libzip, then read back through readWorkbook or compared as
 * the text of their parts. Tests that write files do so in a QTemporaryDir of their own, so
 * listing that folder afterwards shows whatever a save left behind. Damaged archives are made in
 * two steps: makeXlsx or makeXlsxOf packs a well-formed one, and rewrite32 then falsifies its
 * headers, since libzip would put the true numbers there. Rows and columns are counted from zero
 * in the calls and rows from one in the XML, so A1 is cell (0, 0) and XFD4000 is cell (3999,
 * 16383).
 */
#include "platform/xlsx/Workbook.h"
#include "Refusal.h"
#include "XlsxParts.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

// The roots of a workbook's parts in the spreadsheet's namespace, as every
// program writes them: a part of no namespace is no spreadsheet's.
#define SPREADSHEETML "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
// These three macros are string literals holding just the opening tag, so they join with the
// literal that follows them, and that text has to close the element. This root declares no prefix
// for relations; a test whose sheets carry an r:id spells out its own root.
#define WORKBOOK "<workbook xmlns=\"" SPREADSHEETML "\">"
#define WORKSHEET "<worksheet xmlns=\"" SPREADSHEETML "\">"
#define SST "<sst xmlns=\"" SPREADSHEETML "\">"

namespace
{
// The folder comes in as a macro that has to be a string literal, because it is joined with the
// slash at compile time. The name goes through Latin-1, so a fixture's file name has to stay
// within it.
QString fixture(const char *name)
{
    return QStringLiteral(JXC_XLSX_TEST_DATA "/") + QString::fromLatin1(name);
}
} // namespace

// Letters are digits of base 26 that start at A = 1, and the result is moved down by one: AA is 1
// * 26 + 1 = 27, so column 26, and ab is 1 * 26 + 2 = 28, so column 27. Rows are written from 1,
// which is why A0 is refused. Small letters count as capitals, and something left after the
// digits, as in A1B, refuses the whole.
TEST(CellRef, Table)
{
    struct Case {
        const char *ref;
        bool ok;
        int row, col;
    } cases[] = {{"A1", true, 0, 0},   {"B2", true, 1, 1}, {"Z10", true, 9, 25}, {"AA1", true, 0, 26},
                 {"ab3", true, 2, 27}, {"A", false, 0, 0}, {"1", false, 0, 0},   {"A0", false, 0, 0},
                 {"A1B", false, 0, 0}, {"", false, 0, 0}};
    for (const Case &c : cases) {
        // Neither value is a valid index, so a parse that reports success without setting both
        // fails the comparisons below.
        int r = -1, col = -1;
        EXPECT_EQ(xlsx::parseCellRef(QString::fromLatin1(c.ref), &r, &col), c.ok) << c.ref;
        if (c.ok) {
            EXPECT_EQ(r, c.row) << c.ref;
            EXPECT_EQ(col, c.col) << c.ref;
        }
    }
}

// writeValue takes a string and decides for itself whether the cell becomes a number or a text;
// writeText and writeNumber leave no such choice. The cases sit on both sides of that decision,
// and the reading shows which way each went.
TEST(Workbook, WrittenWorkbookReadsBackWithTextsAndNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    // Formats and sheets are passed by value and by index: addSheet hands back the index that the
    // later writes name, and a sheet added without a name is read back as "Sheet1".
    xlsx::WorkbookWriter wb;
    const int s = wb.addSheet();
    xlsx::CellFormat shrink;
    shrink.shrinkToFit = true;
    wb.writeText(s, 0, 0, QStringLiteral("商品名称"), shrink);
    wb.writeText(s, 0, 1, QStringLiteral("金额"), shrink);
    wb.writeValue(s, 1, 0, QStringLiteral("青岛啤酒"), shrink);
    // The grouping comma does not keep this from being a number: it is stored as 1234.5, and its
    // two decimals are a matter of display.
    wb.writeValue(s, 1, 1, QStringLiteral("1,234.50"), shrink);
    wb.writeValue(s, 2, 0, QStringLiteral("000123")); // a code keeps its zeros
    wb.writeValue(s, 2, 1, QStringLiteral("-4"));
    // Sixteen digits, one more than the fifteen a spreadsheet program keeps of a number; as a
    // number the last digit would be lost there.
    wb.writeValue(s, 3, 0, QStringLiteral("6901234567890123")); // bar code: text
    wb.writeValue(s, 3, 1, QStringLiteral("0.5"));
    wb.writeValue(s, 3, 3, QStringLiteral("2009-03-05"));
    wb.writeText(s, 4, 0, QString()); // writes nothing
    const int s2 = wb.addSheet(QStringLiteral("其它"));
    wb.writeNumber(s2, 2, 2, 7);
    QString err;
    // Fatal on failure, because the reading below would throw without a file and hide the reason
    // held in err.
    ASSERT_TRUE(wb.save(path, &err)) << err.toStdString();

    const auto sheets = xlsx::readWorkbook(path);
    ASSERT_EQ(sheets.size(), 2u);
    const xlsx::Sheet &a = sheets[0];
    EXPECT_EQ(a.name, QStringLiteral("Sheet1"));
    EXPECT_EQ(a.cell(0, 0).toString(), QStringLiteral("商品名称"));
    // The type is checked apart from the value, since QVariant would also turn a text "1234.5"
    // into the same double.
    EXPECT_EQ(a.cell(1, 1).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(a.cell(1, 1).toDouble(), 1234.5);
    // Had the code become a number, it would come back as a double and print as 123.
    EXPECT_EQ(a.cell(2, 0).typeId(), QMetaType::QString);
    EXPECT_EQ(a.cell(2, 0).toString(), QStringLiteral("000123"));
    EXPECT_DOUBLE_EQ(a.cell(2, 1).toDouble(), -4);
    EXPECT_EQ(a.cell(3, 0).toString(), QStringLiteral("6901234567890123"));
    EXPECT_DOUBLE_EQ(a.cell(3, 1).toDouble(), 0.5);
    // A cell that was not written, between two that were, reads as an invalid QVariant rather than
    // as an empty text. The empty text given to A5 ends the same way.
    EXPECT_FALSE(a.cell(3, 2).isValid());
    EXPECT_EQ(a.cell(3, 3).toString(), QStringLiteral("2009-03-05"));
    EXPECT_FALSE(a.cell(4, 0).isValid());
    EXPECT_EQ(sheets[1].name, QStringLiteral("其它"));
    EXPECT_DOUBLE_EQ(sheets[1].cell(2, 2).toDouble(), 7);
}

namespace
{
// A workbook's part names in its directory's order.
QStringList partNames(const QString &file)
{
    // An archive that does not open gives an empty list instead of a failure, so a caller has to
    // check that the list holds something before looping over it.
    QStringList names;
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // Closes the archive without writing anything back; nothing was changed in it.
    zip_discard(z);
    return names;
}
} // namespace

// The sheets are written by the program itself, each packed as its cells
// come; everything else of the workbook is libxlsxwriter's: the same parts
// in the same order, and sheets whose text is what it writes of the same
// cells (figures it spells alike), texts that need escaping and a cell
// written twice included.
TEST(Workbook, AWorkbookIsWhatLibxlsxwriterWritesOfTheSameCells)
{
    // One table drives both writers, so the two files can differ only by how they were written.
    // Its rows have to be in ascending order, because libxlsxwriter lets a row go once a later one
    // begins; within a row the columns may come in any order, and C1 before B1 tries that.
    struct Cell {
        int row, col;
        bool number;
        double value;
        const char *text;
        bool bold;
    };
    const Cell cells[] = {
        {0, 0, false, 0, " 前有空格", false},
        {0, 2, false, 0, "名称 & <规格>", true},
        {0, 1, false, 0, "后有空格\t", true},
        {1, 0, true, 1234.5, nullptr, false},
        {1, 3, false, 0, "行\n一\r二\x01三\x1f", false},
        {1, 1, true, -4, nullptr, true},
        {1, 1, true, 7, nullptr, true}, // written again: the later stays
        {2, 0, false, 0, "\r前有回车", false}, // an escape at either end: nothing to keep
        {2, 1, false, 0, "后有回车\r", true},
        {4, 27, true, 0.5, nullptr, false},
        {4, 700, false, 0, "\"引号\" 'x'", false},
    };
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.xlsx"));
    // Neither is the default format: plain still asks for shrinking to fit. Both therefore need an
    // entry of their own in the styles part, which is compared too.
    xlsx::CellFormat plain, bold;
    plain.shrinkToFit = true;
    bold.bold = true;
    bold.numberFormat = QStringLiteral("#,##0.00");
    xlsx::WorkbookWriter book;
    const int sheet = book.addSheet();
    for (const Cell &c : cells) {
        if (c.number)
            book.writeNumber(sheet, c.row, c.col, c.value, c.bold ? bold : plain);
        else
            book.writeText(sheet, c.row, c.col, QString::fromUtf8(c.text), c.bold ? bold : plain);
    }
    // A sheet without cells, for the parts a workbook writes when there is nothing to put in them.
    // The library's copy below gets one of the same name.
    book.addSheet(QStringLiteral("空的"));
    QString why;
    ASSERT_TRUE(book.save(ours, &why)) << why.toStdString();

    lxw_workbook_options options = {};
    // In this mode libxlsxwriter writes texts inline in the sheet and not to a shared strings
    // part, which is the shape the program's own sheets have. Without it the lists of parts and
    // the cells' XML would differ.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(theirs).constData(), &options);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    workbook_add_worksheet(wb, "空的");
    lxw_format *plainFormat = workbook_add_format(wb);
    format_set_shrink(plainFormat);
    lxw_format *boldFormat = workbook_add_format(wb);
    format_set_bold(boldFormat);
    format_set_num_format(boldFormat, "#,##0.00");
    for (const Cell &c : cells) {
        lxw_format *f = c.bold ? boldFormat : plainFormat;
        if (c.number)
            worksheet_write_number(ws, lxw_row_t(c.row), lxw_col_t(c.col), c.value, f);
        else
            worksheet_write_string(ws, lxw_row_t(c.row), lxw_col_t(c.col), c.text, f);
    }
    // The library writes the file here and frees the workbook with its sheets and formats, so wb,
    // ws and the formats must not be used after this.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const QStringList names = partNames(theirs);
    // Asserted before the comparison: if the library's file could not be opened, the list would be
    // empty and the loop below would compare nothing and pass.
    ASSERT_TRUE(names.contains(QStringLiteral("xl/worksheets/sheet2.xml"))) << names.join(u' ').toStdString();
    EXPECT_EQ(partNames(ours), names);
    for (const QString &name : names) {
        const QByteArray n = name.toUtf8();
        QByteArray mine = testxlsx::part(ours, n.constData());
        QByteArray library = testxlsx::part(theirs, n.constData());
        // Sheets are the one kind of part allowed to differ in spelling, in two places: blanks
        // after the range, and an empty sheetData written as a pair of tags. Both are brought to
        // the library's spelling here, and then the bytes have to match exactly.
        if (name.startsWith(QStringLiteral("xl/worksheets/"))) {
            // The range's place is kept wide until the sheet is whole.
            const qsizetype at = mine.indexOf("<dimension ");
            // The 2 steps over the "/>" itself, so the blanks are counted from just behind the
            // element and the element stays when they are removed.
            const qsizetype after = mine.indexOf("/>", at) + 2;
            qsizetype spaces = after;
            while (spaces < mine.size() && mine[spaces] == ' ')
                ++spaces;
            EXPECT_GT(spaces, after - 2) << n.constData();
            mine.remove(after, spaces - after);
            mine.replace("<sheetData></sheetData>", "<sheetData/>");
        }
        EXPECT_EQ(mine.toStdString(), library.toStdString()) << n.constData();
    }
    // The range runs from A1 to the last row and column used. Row index 4 is row 5, and column
    // index 700 is the 701st: 701 = 26 * 26 + 25, which is Z then Y.
    EXPECT_TRUE(testxlsx::part(ours, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:ZY5\"/>"));
}

// A cell the sheet cannot hold fails the workbook with libxlsxwriter's own
// words, and leaves no file (an export leaves such a text out before it
// comes here). A text's length is counted in UTF-16 units, as spreadsheet
// programs count it: a character of four bytes is two.
TEST(Workbook, ACellNoSheetCanHoldFailsTheWorkbook)
{
    // Each case lies one step past a limit. A sheet has 2^20 = 1048576 rows and 2^14 = 16384
    // columns, so these numbers are the first indexes outside it. The last text is 16384
    // characters of two UTF-16 units each, 32768 in all; counted as characters it would seem to
    // fit easily.
    const struct {
        int row, col;
        QString text;
        const char *why;
    } cases[] = {
        {1048576, 0, QStringLiteral("x"), "out of range"},
        {0, 16384, QStringLiteral("x"), "out of range"},
        {-1, 0, QStringLiteral("x"), "out of range"},
        {0, 0, QString(32768, u'字'), "32,767"},
        {0, 0, QString::fromUtf8("\xf0\xa0\x80\x80").repeated(16384), "32,767"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        xlsx::WorkbookWriter book;
        const int sheet = book.addSheet();
        // A good cell goes in first, so the workbook already has content when the bad one comes.
        // The write itself reports nothing here: the failure is kept and comes out of save, with
        // its reason.
        book.writeText(sheet, 0, 1, QStringLiteral("前"));
        book.writeText(sheet, c.row, c.col, c.text);
        QString why;
        EXPECT_FALSE(book.save(dir.filePath(QStringLiteral("x.xlsx")), &why)) << c.row << ' ' << c.col;
        EXPECT_TRUE(why.contains(QLatin1String(c.why))) << why.toStdString();
        // Hidden files are listed as well, so a temporary file under a dotted name would also
        // count as left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
    // The other side of the limit: both texts have exactly 32767 units, the second as 16383 * 2 +
    // 1. They have to be accepted, and the mixed one has to come back unchanged, with no pair of
    // units cut in two.
    QTemporaryDir dir;
    xlsx::WorkbookWriter book;
    const int sheet = book.addSheet();
    book.writeText(sheet, 0, 0, QString(32767, u'字'));
    const QString fourBytes = QString::fromUtf8("\xf0\xa0\x80\x80").repeated(16383) + QChar(u'字');
    book.writeText(sheet, 1, 0, fourBytes);
    ASSERT_TRUE(book.save(dir.filePath(QStringLiteral("x.xlsx"))));
    EXPECT_EQ(xlsx::readWorkbook(dir.filePath(QStringLiteral("x.xlsx"))).at(0).cell(1, 0).toString(), fourBytes);
}

// The same writer is saved twice, so saving does not use it up: first over an existing file, then
// into a folder that does not exist.
TEST(Workbook, SaveReplacesAnExistingFileAndFailsCleanlyWhereItCannotWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("same.xlsx"));
    {
        // The inner scope closes the file, and so flushes it, before the save replaces it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    xlsx::WorkbookWriter wb;
    wb.writeText(wb.addSheet(), 0, 0, QStringLiteral("新"));
    ASSERT_TRUE(wb.save(path));
    EXPECT_EQ(xlsx::readWorkbook(path)[0].cell(0, 0).toString(), QStringLiteral("新"));
    // One entry, hidden ones included, means the new workbook took the old file's name and the
    // file it was prepared in, if there was one, is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1); // no leftovers

    QString err;
    EXPECT_FALSE(wb.save(dir.filePath(QStringLiteral("missing/x.xlsx")), &err));
    EXPECT_FALSE(err.isEmpty());
}

// The same call reads the older binary format, and its cells come out in the same form as those of
// an .xlsx: doubles for numbers, texts as QString, invalid for a cell without content.
TEST(Workbook, ReadsXlsSheetsWithTextsAndNumbers)
{
    const auto sheets = xlsx::readWorkbook(fixture("goods.xls"));
    ASSERT_EQ(sheets.size(), 2u);
    const xlsx::Sheet &s = sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("商品"));
    EXPECT_EQ(s.cell(0, 1).toString(), QStringLiteral("商品名称"));
    EXPECT_EQ(s.cell(1, 0).toString(), QStringLiteral("SP000001"));
    EXPECT_DOUBLE_EQ(s.cell(1, 2).toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(s.cell(2, 2).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(s.cell(2, 3).toDouble(), -4);
    // The row goes on around its gap: the price is absent while the name beside it is still read.
    EXPECT_FALSE(s.cell(3, 2).isValid());
    EXPECT_EQ(s.cell(3, 1).toString(), QStringLiteral("空编号"));
    EXPECT_EQ(sheets[1].cell(0, 0).toString(), QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(sheets[1].cell(2, 1).toDouble(), 7);
}

// The first file has an .xls name but holds plain tab-separated text, so the name alone must not
// get it read. A path with no file behind it ends in the same type of exception, which lets a
// caller handle both in one place.
TEST(Workbook, RefusesFilesThatAreNoWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fake.xls"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("名称\t金额\r\n");
    // Closed before the reading, as the bytes may still sit in QFile's buffer until then.
    f.close();
    EXPECT_THROW(xlsx::readWorkbook(path), xlsx::Error);
    EXPECT_THROW(xlsx::readWorkbook(dir.filePath(QStringLiteral("none.xlsx"))), xlsx::Error);
}

namespace
{
using Entries = std::vector<std::pair<const char *, QByteArray>>;

// An .xlsx of these entries.
QString makeXlsxOf(const QTemporaryDir &dir, const QString &name, const Entries &entries)
{
    const QString path = dir.filePath(name);
    int err = 0;
    // Truncating lets a test use one name for case after case: what an earlier case wrote is
    // dropped, not added to.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    for (const auto &[entry, bytes] : entries) {
        // libzip reads the buffer at zip_close; keep a copy alive until then.
        auto *copy = new QByteArray(bytes);
        // The last argument tells libzip not to free the buffer, which stays with the QByteArray.
        // For an added buffer libzip reads it at close and not here.
        zip_source_t *src = zip_source_buffer(z, copy->constData(), zip_uint64_t(copy->size()), 0);
        zip_file_add(z, entry, src, ZIP_FL_OVERWRITE);
        // Static, so the copies outlive the call. When the vector grows it moves the pointers and
        // not the arrays they point to, so the addresses already given to libzip stay valid.
        static std::vector<std::unique_ptr<QByteArray>> keep;
        keep.emplace_back(copy);
    }
    // Packs and writes the file, with true sizes and checksums, and frees z. Whatever is to be
    // falsified in the archive has to be changed after this.
    zip_close(z);
    return path;
}

// A minimal .xlsx made here, entry by entry, so each test shows the one
// thing about it that is hostile.
QString makeXlsx(const QTemporaryDir &dir, const QString &name, const QByteArray &sheetXml,
                 const QByteArray &workbookXml = WORKBOOK "<sheets><sheet name=\"S\"/></sheets></workbook>",
                 const QByteArray &sheet2Xml = WORKSHEET "<sheetData/></worksheet>")
{
    // There is no relations part, so the sheets are found by their usual places: the first name in
    // the workbook goes with sheet1.xml, the second with sheet2.xml. With the default workbook,
    // which names one sheet, the second part is present but unnamed.
    return makeXlsxOf(dir, name,
                      {{"xl/workbook.xml", workbookXml},
                       {"xl/worksheets/sheet1.xml", sheetXml},
                       {"xl/worksheets/sheet2.xml", sheet2Xml}});
}

// Rewrites a number the archive keeps about `entry` twice, in its local
// header and in the central directory, at the offsets each keeps it at.
void rewrite32(const QString &path, const QByteArray &entry, int localAt, int centralAt, quint32 value)
{
    // The two records begin with different signatures and have different lengths before the name:
    // 30 bytes in the local header, 46 in the central directory. The name is compared at that
    // place, so other entries stay untouched. Changing one of the two copies alone would make a
    // file whose headers contradict each other, which is a different kind of damage.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Zip numbers are little-endian: 1000, or 0x3E8, is stored as E8 03 00 00. Four bytes replace
    // four, so the offsets of the rest of the archive still hold.
    auto put32 = [&bytes](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((v >> (8 * i)) & 0xff);
    };
    for (qsizetype at = 0; (at = bytes.indexOf("PK\x03\x04", at)) >= 0; at += 4)
        if (bytes.mid(at + 30, entry.size()) == entry)
            put32(at + localAt, value);
    for (qsizetype at = 0; (at = bytes.indexOf("PK\x01\x02", at)) >= 0; at += 4)
        if (bytes.mid(at + 46, entry.size()) == entry)
            put32(at + centralAt, value);
    // readAll left the position at the end; without going back, the changed bytes would be
    // appended to the old ones.
    f.seek(0);
    f.write(bytes);
}

void declareSize(const QString &path, const QByteArray &entry, quint32 size)
{
    // The size before packing. The size of the packed data is a field of its own and keeps its
    // true value, so the archive still opens and its entries are still found.
    rewrite32(path, entry, 22, 24, size);
}

void declareChecksum(const QString &path, const QByteArray &entry, quint32 crc)
{
    // The checksum is that of the unpacked bytes, so a wrong one can show only once the entry has
    // been unpacked.
    rewrite32(path, entry, 14, 16, crc);
}

using testxls::readError;
} // namespace

TEST(Workbook, HostileXlsxFilesEndInAClearMessageInBoundedTime)
{
    QTemporaryDir dir;
    // One MiB of blanks packs into very little, so the file is small while its entry unpacks to
    // far more than the 1000 bytes declared for it below.
    const QByteArray blanks(1 << 20, ' ');
    // Each case names a word its message must hold, so being refused for another reason fails too.
    // Two thousand million still fits a 32-bit int, so it takes a check of the row's range and not
    // a failed conversion to refuse it. XFE is 24 * 676 + 6 * 26 + 5 = 16385, one more than the
    // 16384 columns there are. 0xFFFFFFF0 is 16 bytes short of 4 GiB.
    struct Case {
        const char *what;
        QByteArray sheet;
        quint32 declared; // 0: as written
        const char *message;
    } cases[] = {
        {"a row number of two thousand million",
         WORKSHEET "<sheetData><row r=\"2000000000\"><c><v>1</v></c></row></sheetData></worksheet>", 0, "行号"},
        {"a column beyond XFD", WORKSHEET "<sheetData><row r=\"1\"><c r=\"XFE1\"><v>1</v></c>"
                                "<c><v>2</v></c></row></sheetData></worksheet>", 0, "超出范围"},
        {"an entry declaring 4 GiB", WORKSHEET "<sheetData/></worksheet>", 0xFFFFFFF0u, "太大"},
        {"an entry holding more than it declares", WORKSHEET + blanks + "<sheetData/></worksheet>", 1000,
         "损坏"},
        {"broken XML", WORKSHEET "<sheetData><row><c><v>1</v></row>", 0, "损坏"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = makeXlsx(dir, QStringLiteral("hostile.xlsx"), c.sheet);
        // Zero stands for leaving the archive as packed, so no case can declare a size of zero.
        if (c.declared)
            declareSize(path, "xl/worksheets/sheet1.xml", c.declared);
        // Four MiB of work are enough for the largest sheet here, about one MiB, and far below the
        // declared 4 GiB or a row for each of two thousand million numbers. The bound is in bytes
        // and not in seconds, so a slow machine does not fail it.
        testxls::expectRefusedSoon(path, c.message, 4LL << 20);
    }
}

// The shared strings are read from the part the workbook's relation names,
// or from Excel's own place for them when it names none.
TEST(Workbook, SharedStringsAreReadFromThePartTheWorkbookNames)
{
    QTemporaryDir dir;
    // Spelled out because the sheet's r:id needs the relations prefix declared on the root.
    const QByteArray workbook = "<workbook xmlns=\"" SPREADSHEETML "\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                "relationships\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    // The cells hold positions in the shared strings and name them in reverse: A1 takes 1, the
    // second string, and B1 takes 0. Strings handed out in the order of the cells would come out
    // swapped.
    const QByteArray sheet = WORKSHEET "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c>"
                             "<c r=\"B1\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>";
    const QByteArray strings = SST "<si><t>青岛啤酒</t></si><si><t>雪花</t></si></sst>";
    // Stands at the usual place in the first workbook, whose relation names another part. If this
    // one were read, the cells would show its words.
    const QByteArray others = SST "<si><t>别的</t></si><si><t>文字</t></si></sst>";
    // The two targets are written in the two ways allowed: the sheet's is relative to the
    // workbook's folder, xl/, and the strings' begins with a slash and counts from the archive's
    // root.
    const QByteArray relations =
        "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"/xl/text/strings.xml\"/></Relationships>";
    const Entries named = {{"xl/workbook.xml", workbook},
                           {"xl/_rels/workbook.xml.rels", relations},
                           {"xl/worksheets/sheet1.xml", sheet},
                           {"xl/text/strings.xml", strings},
                           {"xl/sharedStrings.xml", others}};
    // Without a relations part the sheet's rId1 leads nowhere either, and the sheet still has to
    // be found at its usual place.
    const Entries unnamed = {{"xl/workbook.xml", workbook},
                             {"xl/worksheets/sheet1.xml", sheet},
                             {"xl/sharedStrings.xml", strings}};
    for (const Entries &entries : {named, unnamed}) {
        const auto sheets = xlsx::readWorkbook(makeXlsxOf(dir, QStringLiteral("strings.xlsx"), entries));
        ASSERT_EQ(sheets.size(), 1u);
        EXPECT_EQ(sheets[0].cell(0, 0).toString(), QStringLiteral("雪花"));
        EXPECT_EQ(sheets[0].cell(0, 1).toString(), QStringLiteral("青岛啤酒"));
    }
}

TEST(Workbook, TheSheetActiveWhenSavedIsTheOneChosen)
{
    QTemporaryDir dir;
    const QByteArray first = WORKSHEET "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>one</t></is>"
                             "</c></row></sheetData></worksheet>";
    const QByteArray second = WORKSHEET "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>two</t>"
                              "</is></c></row></sheetData></worksheet>";
    // activeTab counts from zero, so 1 is the second sheet. With no attribute or no view at all
    // the first one is taken, and so it is for 7, which points past the two sheets there are.
    struct Case {
        const char *views;
        const char *chosen;
    } cases[] = {
        {"<bookViews><workbookView activeTab=\"1\"/></bookViews>", "two"},
        {"<bookViews><workbookView/></bookViews>", "one"},
        {"", "one"},
        {"<bookViews><workbookView activeTab=\"7\"/></bookViews>", "one"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.views);
        // The views are put in front of the sheets, so the active number is met before it is known
        // how many sheets there are.
        const QByteArray workbook = QByteArray(WORKBOOK) + c.views +
                                    "<sheets><sheet name=\"A\"/><sheet name=\"B\"/></sheets></workbook>";
        const auto sheets = xlsx::readWorkbook(makeXlsx(dir, QStringLiteral("tabs.xlsx"), first, workbook, second));
        ASSERT_EQ(sheets.size(), 2u);
        EXPECT_EQ(xlsx::activeSheet(sheets).cell(0, 0).toString(), QString::fromLatin1(c.chosen));
    }
}

TEST(Workbook, FarAwayCellsAreKeptSparse)
{
    // 4,000 rows of one cell each in the last column: a few cells, not a
    // grid of sixty million.
    QTemporaryDir dir;
    // A grid up to the last column would need 4000 * 16384, about 65.5 million places, for 4000
    // values. The row added at the end stretches the sheet to its last possible row as well.
    QByteArray xml = WORKSHEET "<sheetData>";
    for (int r = 1; r <= 4000; ++r)
        xml += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>" +
               QByteArray::number(r) + "</v></c></row>";
    xml += "<row r=\"1048576\"><c r=\"A1048576\" t=\"inlineStr\"><is><t>last</t></is></c></row>";
    xml += "</sheetData></worksheet>";
    const auto sheets = xlsx::readWorkbook(makeXlsx(dir, QStringLiteral("far.xlsx"), xml));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cellCount(), 4001);
    // The row count is the last used row's index plus one, not the number of rows that hold
    // something: 1048575 + 1, though there are 4001 rows with a cell.
    EXPECT_EQ(sheets[0].rowCount(), 1048576);
    EXPECT_DOUBLE_EQ(sheets[0].cell(3999, 16383).toDouble(), 4000);
    EXPECT_EQ(sheets[0].cell(1048575, 0).toString(), QStringLiteral("last"));
    // Inside the sheet's extent but not written: asking for it gives an invalid value.
    EXPECT_FALSE(sheets[0].cell(5, 5).isValid());
}

TEST(Workbook, ReadingStopsWhenTheCallerCancels)
{
    QTemporaryDir dir;
    QByteArray xml = WORKSHEET "<sheetData>";
    // Neither rows nor cells say where they are, so they are placed by order: each row follows the
    // one before, and its first cell is in column A. The last one is therefore found at (19999, 0)
    // below.
    for (int r = 1; r <= 20000; ++r)
        xml += "<row><c><v>1</v></c></row>";
    xml += "</sheetData></worksheet>";
    const QString path = makeXlsx(dir, QStringLiteral("many.xlsx"), xml);
    // Asked at the first step, and then by the time gone: a no stops it.
    int asked = 0;
    // The first ask makes asked 1, and 1 < 1 is false, so the answer is no at once. That asked is
    // still 1 afterwards shows that no further question came after the no.
    EXPECT_THROW(xlsx::readWorkbook(path, [&asked] { return ++asked < 1; }), xlsx::Cancelled);
    EXPECT_EQ(asked, 1);
    asked = 0;
    // Here the answer stays yes, and the same file is read to its last row: the refusal before
    // came from the answer and not from the file.
    EXPECT_EQ(xlsx::readWorkbook(path, [&asked] { return ++asked > 0; }).at(0).cell(19999, 0).toDouble(), 1);
    // Just a lower bound, because how often the later asks come depends on the time the reading
    // takes.
    EXPECT_GE(asked, 1);
}

TEST(Workbook, XlsWhoseHeaderIsImpossibleIsRefused)
{
    QFile good(fixture("goods.xls"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray original = good.readAll();
    // Takes the bytes by value, so each case damages a fresh copy of the good file. As many bytes
    // are replaced as are put in, which keeps what follows at its offset.
    auto put = [](QByteArray b, int at, QByteArray value) { return b.replace(at, value.size(), value); };
    // The fields are little-endian. At 30 stands the sector size as a power of two: 0f00 is 15, so
    // 32768 bytes. At 48 stands the directory's first sector, ffffff00 being number 16777215; at
    // 76 the first sector of the sector table, 00000100 being number 65536; at 44 how many such
    // sectors there are, ffff0000 being 65535. A reader that followed these numbers would leave
    // the file or allocate for sectors it does not have.
    struct Case {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"cut to its header", original.left(600)},
        {"a sector size that does not exist", put(original, 30, QByteArray::fromHex("0f00"))},
        {"no byte-order mark", put(original, 28, QByteArray::fromHex("0000"))},
        {"a directory beyond the file", put(original, 48, QByteArray::fromHex("ffffff00"))},
        {"a sector table beyond the file", put(original, 76, QByteArray::fromHex("00000100"))},
        {"more sector tables than sectors", put(original, 44, QByteArray::fromHex("ffff0000"))},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("crafted.xls"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        // The second reading, for the message, takes place only when the check fails, as the
        // streamed part of an EXPECT is evaluated just then.
        EXPECT_TRUE(readError(path).contains(QStringLiteral("损坏"))) << readError(path).toStdString();
    }
}

TEST(Workbook, APartWhoseChecksumIsWrongIsRefusedAsDamaged)
{
    QTemporaryDir dir;
    const QByteArray sheet = WORKSHEET "<sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>";
    const struct {
        const char *what;
        QByteArray entry;
    } cases[] = {{"the sheet", "xl/worksheets/sheet1.xml"}, {"the workbook", "xl/workbook.xml"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = makeXlsx(dir, QStringLiteral("crc.xlsx"), sheet);
        // Read once before the damage: the same archive gives 7, so the refusal that follows can
        // come only from the checksum. The sizes and the packed data are left alone.
        ASSERT_EQ(xlsx::readWorkbook(path).at(0).cell(0, 0).toDouble(), 7);
        declareChecksum(path, c.entry, 0x12345678);
        // The value would still unpack correctly, and yet no sheet may come back: the checksum has
        // to be compared, for the workbook's own part as well as for a sheet.
        EXPECT_TRUE(readError(path).contains(QStringLiteral("损坏"))) << readError(path).toStdString();
    }
}

TEST(Workbook, PartsAreReadInTheEncodingTheyDeclare)
{
    QTemporaryDir dir;
    // The root element as a recent Excel writes it, with all it declares.
    const auto sheet = [](const QString &declaration, const QString &text) {
        // Builds the text in UTF-16 as a QString, so the same sheet can be put into each encoding
        // afterwards. The declaration is passed in and not derived from the encoding, which lets a
        // case declare one thing and be encoded as another.
        return declaration +
               QStringLiteral(
                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                   "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                   "mc:Ignorable=\"x14ac xr xr2 xr3\" "
                   "xmlns:x14ac=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac\" "
                   "xmlns:xr=\"http://schemas.microsoft.com/office/spreadsheetml/2014/revision\" "
                   "xmlns:xr2=\"http://schemas.microsoft.com/office/spreadsheetml/2015/revision2\" "
                   "xmlns:xr3=\"http://schemas.microsoft.com/office/spreadsheetml/2016/revision3\" "
                   "xr:uid=\"{00000000-0001-0000-0000-000000000000}\"><sheetData>"
                   "<row r=\"1\" spans=\"1:1\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"inlineStr\"><is><t>") +
               text + QStringLiteral("</t></is></c></row></sheetData></worksheet>");
    };
    const auto declaring = [](const char *encoding) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(QLatin1String(encoding));
    };
    // The declaration inside the text is not touched by this, so a case has to name the encoding
    // twice: once to declare it and once to use it.
    const auto encoded = [](const char *encoding, const QString &text, bool bom = false) {
        QStringEncoder encoder(encoding, bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder(text));
    };
    const QString beer = QStringLiteral("青岛啤酒");
    const QString cafe = QStringLiteral("café");
    // "UTF-16" in a declaration leaves the byte order open, so with no mark it has to be told from
    // the bytes, which begin 3C 00 3F 00 for "<?". In Latin-1 the é is the single byte E9, which
    // is not valid UTF-8 there, so a part read as UTF-8 regardless would fail. The unknown
    // encoding is in truth UTF-8: the name alone gets it refused. In UTF-16 the DTD has a zero
    // byte after each of its letters, so a search of the raw bytes for <!DOCTYPE would miss it.
    const struct {
        const char *what;
        QByteArray sheet;
        QString text;         // what A1 reads as
        const char *refused;  // a part of the message, when it is refused
    } cases[] = {
        {"UTF-8 with a byte order mark", encoded("UTF-8", sheet(declaring("UTF-8"), beer), true), beer, nullptr},
        {"UTF-16LE with a byte order mark", encoded("UTF-16LE", sheet(declaring("UTF-16"), beer), true), beer,
         nullptr},
        {"UTF-16BE with a byte order mark", encoded("UTF-16BE", sheet(declaring("UTF-16"), beer), true), beer,
         nullptr},
        {"UTF-16LE without one", encoded("UTF-16LE", sheet(declaring("UTF-16"), beer)), beer, nullptr},
        {"UTF-32LE", encoded("UTF-32LE", sheet(declaring("UTF-32"), beer), true), beer, nullptr},
        {"Latin-1", encoded("ISO-8859-1", sheet(declaring("ISO-8859-1"), cafe)), cafe, nullptr},
        {"GBK", encoded("GBK", sheet(declaring("GBK"), beer)), beer, nullptr},
        {"an encoding nobody knows", sheet(declaring("x-nonesuch"), cafe).toUtf8(), {}, "损坏"},
        {"a DTD in UTF-16",
         encoded("UTF-16LE",
                 sheet(declaring("UTF-16") + QStringLiteral("<!DOCTYPE worksheet [<!ENTITY % e \"<!ENTITY f 'x'>\"> %e;]>"),
                       cafe),
                 true),
         {}, "声明"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = makeXlsx(dir, QStringLiteral("encoding.xlsx"), c.sheet);
        if (!c.refused)
            EXPECT_EQ(xlsx::readWorkbook(path).at(0).cell(0, 0).toString(), c.text);
        else
            EXPECT_TRUE(readError(path).contains(QString::fromUtf8(c.refused))) << readError(path).toStdString();
    }
}

// Another export to the same folder takes away only the parts no export
// holds: one being written, and packed at its end, is still put in place
// whole.
TEST(Workbook, AnExportToTheSameFolderLeavesTheOneBeingWritten)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.xlsx"));
    int others = 0;
    // Each export begun looks for what others left.
    const auto another = [&] {
        // The second export is begun and then dropped unfinished when the lambda returns. It must
        // leave neither second.xlsx nor a temporary file, which the listing at the end checks.
        ++others;
        xlsx::WorkbookStream other(dir.filePath(QStringLiteral("second.xlsx")));
        return other.started();
    };
    // Declared before the others and finished after them, so its unfinished files lie in the
    // folder the whole time the others are looking for leftovers.
    xlsx::WorkbookStream writing(first);
    ASSERT_TRUE(writing.started());
    for (int row = 0; row < 100000; ++row) {
        writing.writeNumber(row, 0, row);
        // Closes the row once its cells are written, and is given a callback of the keep-going
        // kind, which here says yes each time.
        writing.rowDone([] { return true; });
        // True for rows 0, 10000 and so on up to 90000, so ten other exports begin while rows are
        // still being written.
        if (row % 10000 == 0) {
            ASSERT_TRUE(another());
        }
    }
    QString why;
    // The lambda serves as the keep-going callback here, so an ask made while the sheet is being
    // packed starts yet another export in the middle of it. It returns true when that export could
    // begin, which lets the packing go on.
    ASSERT_EQ(writing.finish(another, &why), xlsx::WorkbookStream::Outcome::Written) << why.toStdString();
    EXPECT_GE(others, 10);
    // All the rows are there, so nothing of the sheet was taken away while the others came and
    // went.
    EXPECT_EQ(xlsx::readWorkbook(first).at(0).rowCount(), 100000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{QStringLiteral("first.xlsx")});
}

// A figure stands in the sheet's text with no more digits than it has: the
// shortest decimal that reads back as the double written, whichever way
// the workbook is written.
TEST(Workbook, NumbersAreSpelledWithoutBinaryNoise)
{
    // 0.3 shows what is meant: printed with 17 digits, which is enough for any double, it reads
    // 0.29999999999999999, while "0.3" already leads back to the same double. The small figure
    // uses an exponent of two digits, as C++ prints it.
    const struct {
        double figure;
        const char *spelled;
    } cases[] = {{8534.06, "8534.06"}, {95.15, "95.15"}, {9222.05, "9222.05"},
                 {0.3, "0.3"},         {1e-7, "1e-07"},  {123456789012345, "123456789012345"},
                 {-0.5, "-0.5"},       {0, "0"}};
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.xlsx"));
    const QString streamed = dir.filePath(QStringLiteral("streamed.xlsx"));
    xlsx::WorkbookWriter book;
    const int sheet = book.addSheet();
    book.writeText(sheet, 0, 0, QStringLiteral("金额"));
    // The stream holds one sheet and takes its rows in order, with rowDone after each; the writer
    // keeps its cells until save. Both get the same cells in the same order, so one loop can check
    // the two files.
    xlsx::WorkbookStream stream(streamed);
    ASSERT_TRUE(stream.started());
    stream.writeText(0, 0, u"金额");
    stream.rowDone({});
    int row = 1;
    // Row 0 has the heading, so figure i stands in row i + 1; the reading below counts the same
    // way.
    for (const auto &c : cases) {
        book.writeNumber(sheet, row, 0, c.figure);
        book.writeText(sheet, row, 1, QStringLiteral("文字"));
        stream.writeNumber(row, 0, c.figure);
        stream.writeText(row, 1, u"文字");
        stream.rowDone({});
        ++row;
    }
    QString why;
    ASSERT_TRUE(book.save(kept, &why)) << why.toStdString();
    ASSERT_EQ(stream.finish({}, &why), xlsx::WorkbookStream::Outcome::Written) << why.toStdString();

    for (const QString &path : {kept, streamed}) {
        const QByteArray sheetXml = testxlsx::part(path, "xl/worksheets/sheet1.xml");
        ASSERT_FALSE(sheetXml.isEmpty()) << path.toStdString();
        const QStringList numbers = testxlsx::numberValues(path);
        // Fatal, since the loop indexes the list by case: a figure missing or written as a text
        // would shift the rest or run past the end.
        ASSERT_EQ(numbers.size(), qsizetype(std::size(cases))) << sheetXml.toStdString();
        for (size_t i = 0; i < std::size(cases); ++i) {
            const std::string spelled = numbers[qsizetype(i)].toStdString();
            EXPECT_EQ(spelled, cases[i].spelled) << path.toStdString();
            // from_chars leaves the value alone when it cannot parse, and -1 is none of the
            // figures, so a failed conversion shows as a mismatch. It does not depend on the
            // locale's decimal sign.
            double back = -1;
            std::from_chars(spelled.data(), spelled.data() + spelled.size(), back);
            // Compared exactly and not within a tolerance: the short spelling must lead back to
            // the very same bits.
            EXPECT_EQ(back, cases[i].figure) << spelled;
        }
        // The texts are as written, in their cells.
        EXPECT_EQ(sheetXml.count("<t>文字</t>"), qsizetype(std::size(cases)));
        const xlsx::Sheet read = xlsx::readWorkbook(path).at(0);
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(read.cell(int(i) + 1, 0).toDouble(), cases[i].figure) << cases[i].spelled;
            EXPECT_EQ(read.cell(int(i) + 1, 1).toString(), QStringLiteral("文字"));
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("kept.xlsx"), QStringLiteral("streamed.xlsx")}));
}

// A string's escapes read as the characters they stand for, in shared and
// inline strings alike and within each run on its own; what only looks
// like one stays as it is. A text written with such a look reads back as
// it stands.
TEST(Workbook, EscapesReadAsTheCharactersTheyStandFor)
{
    QTemporaryDir dir;
    const QByteArray workbook = "<workbook xmlns=\"" SPREADSHEETML "\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                "relationships\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    // In B1, _x005F_ is an underscore, and the "x0041_" behind it must not be joined to it and
    // read again, so the result is the literal _x0041_. 004a and 004A are both J, so the hex
    // digits may be of either case. C1 holds such a look only when its two runs are joined. D1 has
    // too few digits, digits that are not hex, no closing underscore and no opening one.
    const QByteArray sheet =
        WORKSHEET "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                  "<c r=\"B1\" t=\"inlineStr\"><is><t>_x005F_x0041_ _x004a__x004A_</t></is></c>"
                  "<c r=\"C1\" t=\"inlineStr\"><is><r><t>lit _</t></r><r><t>x0041_</t></r></is></c>"
                  "<c r=\"D1\" t=\"inlineStr\"><is><t>_x12_ _xZZZZ_ _x0041 x0041_</t></is></c>"
                  "</row></sheetData></worksheet>";
    // The same rules through the other route: a shared string with a carriage return in its middle
    // and a control character at its end.
    const QByteArray strings = SST "<si><t>a_x000D_b_x0001_</t></si></sst>";
    const auto sheets = xlsx::readWorkbook(makeXlsxOf(dir, QStringLiteral("escapes.xlsx"),
                                                      {{"xl/workbook.xml", workbook},
                                                       {"xl/worksheets/sheet1.xml", sheet},
                                                       {"xl/sharedStrings.xml", strings}}));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].cell(0, 0).toString(), QStringLiteral("a\rb\x01"));
    EXPECT_EQ(sheets[0].cell(0, 1).toString(), QStringLiteral("_x0041_ JJ"));
    EXPECT_EQ(sheets[0].cell(0, 2).toString(), QStringLiteral("lit _x0041_"));
    EXPECT_EQ(sheets[0].cell(0, 3).toString(), QStringLiteral("_x12_ _xZZZZ_ _x0041 x0041_"));

    // Written as runs split after the underscore that begins each look of
    // an escape, so that no run holds one whole: a reader that reads no
    // escapes (openpyxl) shows the same text as one that does.
    const struct {
        // In "_x0041__x0042_" the middle run is "x0041__": the closing underscore of the first
        // look and the opening one of the second, after which the text is split again. For
        // "_x1234" followed by the control character 1, the character's escape _x0001_ supplies
        // the underscore that would complete _x1234_, so the split has to be judged on the escaped
        // text. The last text holds no complete look and stays in one piece.
        QString text;
        const char *written;
    } texts[] = {
        {QStringLiteral("lit _x005F_ x"), "<is><r><t>lit _</t></r><r><t>x005F_ x</t></r></is>"},
        {QStringLiteral("_x0041__x0042_"), "<is><r><t>_</t></r><r><t>x0041__</t></r><r><t>x0042_</t></r></is>"},
        {QStringLiteral("a\x01_x0001_"), "<is><r><t>a_x0001__</t></r><r><t>x0001_</t></r></is>"},
        {QStringLiteral("__x0041_"), "<is><r><t>__</t></r><r><t>x0041_</t></r></is>"},
        // A control character's escape ends the look of one before it.
        {QStringLiteral("_x1234\x01"), "<is><r><t>_</t></r><r><t>x1234_x0001_</t></r></is>"},
        {QStringLiteral("_x12 _x0041"), "<is><t>_x12 _x0041</t></is>"},
    };
    xlsx::WorkbookWriter book;
    const int s = book.addSheet();
    for (size_t i = 0; i < std::size(texts); ++i)
        book.writeText(s, int(i), 0, texts[i].text);
    const QString file = dir.filePath(QStringLiteral("written.xlsx"));
    ASSERT_TRUE(book.save(file));
    const QByteArray xml = testxlsx::part(file, "xl/worksheets/sheet1.xml");
    const auto back = xlsx::readWorkbook(file);
    for (size_t i = 0; i < std::size(texts); ++i) {
        // The bytes and the value read back are checked apart: a text written unsplit and decoded
        // wrongly, or split at another place, would get past one of the two.
        EXPECT_TRUE(xml.contains(texts[i].written)) << texts[i].written << '\n' << xml.toStdString();
        EXPECT_EQ(back.at(0).cell(int(i), 0).toString(), texts[i].text) << i;
    }
}

// A day's number as spreadsheets count them, and the number format that
// shows it as a locale's date format writes it.
TEST(Workbook, DaysAndTheirFormats)
{
    // Day 1 is 1900-01-01. Spreadsheets count a 29 February 1900 that did not exist, as day 60, so
    // 28 February is 31 + 28 = 59 and 1 March is 61. Days before the first and an invalid date
    // have no number, which is different from having the number 0.
    const struct {
        QDate day;
        std::optional<double> serial;
    } days[] = {{QDate(1900, 1, 1), 1},          {QDate(1900, 2, 28), 59},    {QDate(1900, 3, 1), 61},
                {QDate(2026, 12, 1), 46357},     {QDate(9999, 12, 31), 2958465}, {QDate(1899, 12, 31), std::nullopt},
                {QDate(), std::nullopt}};
    for (const auto &d : days)
        EXPECT_EQ(xlsx::serialDay(d.day), d.serial) << d.day.toString(Qt::ISODate).toStdString();

    // Month letters become small, and text that is not a separator goes into double quotes; two
    // single quotes stand for one. An empty result means no fixed format can show the form: names
    // such as MMMM or ddd would come out in the program's own language, and a time has no place in
    // a day.
    const struct {
        const char *locale, *format;
    } formats[] = {{"yyyy/M/d", "yyyy/m/d"},
                   {"yyyy-MM-dd", "yyyy-mm-dd"},
                   {"dd.MM.yy", "dd.mm.yy"},
                   {"M/d/yy", "m/d/yy"},
                   {"yyyy年M月d日", "yyyy\"年\"m\"月\"d\"日\""},
                   {"d 'de' MMMM", ""},
                   {"dd/MM/yyyy 'r.'", "dd/mm/yyyy \"r.\""},
                   {"ddd, d MMM yyyy", ""},
                   {"yyyy/M/d h:mm", ""},
                   {"yyyy''M", "yyyy\"'\"m"}};
    for (const auto &f : formats)
        EXPECT_EQ(xlsx::dateNumberFormat(QString::fromUtf8(f.locale)), QString::fromUtf8(f.format)) << f.locale;
}

// A form with day or month names has a number format for each day, its
// names written in quotes as the locale gives them: a spreadsheet program
// shows the locale's names, not its own language's, and still takes the cell
// for a date; one in digits of the locale's own names them. The text the
// format shows is the day in the form.
TEST(Workbook, ADaysFormShowsTheLocalesNamesAndDigits)
{
    // The format is made for one day, so a name can be put in as text: MMM becomes "Dec" in
    // quotes, while d and yyyy stay live and keep the cell a date. Literal text next to a name
    // shares its quotes, as in the Chinese form, where 日 and 星期四 make one piece.
    const struct {
        const char *locale, *form;
        QDate day;
        const char *format, *shown;
    } cases[] = {
        {"en_US", "d MMM yyyy", QDate(2026, 12, 15), "d \"Dec\" yyyy", "15 Dec 2026"},
        {"en_US", "dddd, MMMM d, yyyy", QDate(2026, 12, 15), "\"Tuesday\", \"December\" d, yyyy",
         "Tuesday, December 15, 2026"},
        {"de_DE", "d. MMMM yyyy", QDate(2026, 3, 5), "d. \"März\" yyyy", "5. März 2026"},
        {"ru_RU", "d MMMM yyyy 'г.'", QDate(2026, 12, 1), "d \"декабря\" yyyy \"г.\"", "1 декабря 2026 г."},
        {"zh_CN", "yyyy年M月d日dddd", QDate(2026, 3, 5), "yyyy\"年\"m\"月\"d\"日星期四\"", "2026年3月5日星期四"},
        {"zh_CN", "yy/MM/dd", QDate(2026, 3, 5), "yy/mm/dd", "26/03/05"},
        // A time's parts still have no place in a day's cell.
        {"en_US", "d MMM yyyy h:mm", QDate(2026, 12, 15), "", ""},
        // Digits of the locale's own are named, and the separators stand
        // as they are (a language's tag would have "/" its own).
        {"ar_EG", "d\u200f/M\u200f/yyyy", QDate(2026, 12, 15), "[$-2000401]d\"\u200f\"\\/m\"\u200f\"\\/yyyy",
         "١٥\u200f/١٢\u200f/٢٠٢٦"},
        {"fa_IR", "yyyy/M/d", QDate(2026, 3, 5), "[$-3000429]yyyy\\/m\\/d", "۲۰۲۶/۳/۵"},
        {"bn_BD", "d/M/yy", QDate(2026, 12, 15), "[$-5000445]d\\/m\\/yy", "১৫/১২/২৬"},
        // Digits no spreadsheet program names: none.
        {"ccp_BD", "d/M/yy", QDate(2026, 12, 15), "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const QLocale locale(QString::fromLatin1(c.locale));
        const QString form = QString::fromUtf8(c.form);
        // Filled beforehand, so that a refused form is seen to clear it: those cases expect an
        // empty text, not the old one.
        QString shown = QStringLiteral("left over");
        // The callback is asked for the locale's text for a group of letters, so the function
        // itself needs no QLocale. The zero digit tells it which digits the locale writes. In
        // ccp_BD a digit takes two UTF-16 units, so what at(0) passes is the first half of a pair.
        const QString format = xlsx::dayNumberFormat(
            form, c.day, [&](QStringView letters) { return locale.toString(c.day, letters.toString()); }, &shown,
            locale.zeroDigit().at(0));
        EXPECT_EQ(format, QString::fromUtf8(c.format));
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
        // Where there is a format, the text must also equal what Qt makes of the whole form, so
        // the pieces put together one by one agree with the form written at once. A refused form
        // has no such text to compare.
        if (!format.isEmpty()) {
            EXPECT_EQ(shown, locale.toString(c.day, form));
        }
    }
    // A name holding a double quote has no place in one.
    EXPECT_EQ(xlsx::dayNumberFormat(u"d MMM", QDate(2026, 1, 1), [](QStringView) { return QStringLiteral("a\"b"); }),
              QString());
}
