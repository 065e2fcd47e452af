// Workbooks made to harm, generated here as they are written (none is
// shipped): each is read in a process of its own, whose peak memory is
// measured and whose asks whether to go on are counted, whether the reading
// ends in a refusal or reads to the limits, and read again with 取消 pressed
// a tenth of the way in, which it heeds at the very ask. What is counted
// does not depend on the machine's speed; the times a user waits are
// measured by bench_export --read.

#include "XlsBuilder.h"
#include "platform/xlsx/Workbook.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <csignal>
#include <cstring>
#include <strings.h>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The roots of a workbook's parts in the spreadsheet's namespace, as every
// program writes them: a part of no namespace is no spreadsheet's.
#define SPREADSHEETML "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
#define WORKBOOK "<workbook xmlns=\"" SPREADSHEETML "\">"
#define WORKSHEET "<worksheet xmlns=\"" SPREADSHEETML "\">"
#define SST "<sst xmlns=\"" SPREADSHEETML "\">"

extern char **environ;

namespace
{

// The peak memory the README states for reading any workbook.
constexpr qint64 kPeakBytes = 512LL << 20;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's shadow memory and the red zones around each block come
// on top; its quarantine is kept small for the child.
constexpr qint64 kAllowedPeak = kPeakBytes * 2 + (128LL << 20);
#else
constexpr qint64 kAllowedPeak = kPeakBytes;
#endif
// The most work a reading may do between two asks whether to go on: the
// largest piece it takes in one step (4 MB of an .xls file) and the 16 kB
// after which it looks again.
constexpr qint64 kMostWorkBetweenAsks = (4LL << 20) + (64LL << 10);
// Only a reading that hangs runs this long.
constexpr qint64 kReadingHangMs = 10 * 60 * 1000;

// A part's bytes: head, `count` times unit, tail; made while libzip reads
// them, so a part of hundreds of megabytes costs the test no memory.
struct Part {
    const char *name;
    QByteArray head;
    QByteArray unit;
    qint64 count = 0;
    QByteArray tail;

    qint64 size() const { return head.size() + unit.size() * count + tail.size(); }
};

struct PartSource {
    Part part;
    qint64 at = 0;

    char byteAt(qint64 i) const
    {
        if (i < part.head.size())
            return part.head[i];
        i -= part.head.size();
        if (i < part.unit.size() * part.count)
            return part.unit[i % part.unit.size()];
        return part.tail[i - part.unit.size() * part.count];
    }
    zip_int64_t read(char *out, zip_uint64_t len)
    {
        const qint64 n = std::min<qint64>(qint64(len), part.size() - at);
        qint64 i = 0;
        // Whole units at a time where the unit is long enough to be worth it.
        while (i < n) {
            const qint64 pos = at + i;
            const qint64 inUnits = pos - part.head.size();
            if (inUnits >= 0 && inUnits < part.unit.size() * part.count && part.unit.size() > 1) {
                const qint64 off = inUnits % part.unit.size();
                const qint64 step =
                    std::min<qint64>({n - i, part.unit.size() - off, part.unit.size() * part.count - inUnits});
                std::memcpy(out + i, part.unit.constData() + off, size_t(step));
                i += step;
            } else {
                out[i++] = byteAt(pos);
            }
        }
        at += n;
        return n;
    }
};

zip_int64_t partCallback(void *user, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto *src = static_cast<PartSource *>(user);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        src->at = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return src->read(static_cast<char *>(data), len);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(src->part.size());
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        int *e = static_cast<int *>(data);
        e[0] = e[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_FREE:
        delete src;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

const QByteArray kOneSheet = WORKBOOK "<sheets><sheet name=\"S\"/></sheets></workbook>";

// An .xlsx of the given parts; a workbook with one sheet, empty unless it
// is given, when no workbook is.
void writeXlsx(const QString &path, std::vector<Part> parts)
{
    bool haveWorkbook = false, haveSheet = false;
    for (const Part &p : parts) {
        haveWorkbook = haveWorkbook || strcasecmp(p.name, "xl/workbook.xml") == 0;
        haveSheet = haveSheet || strcasecmp(p.name, "xl/worksheets/sheet1.xml") == 0;
    }
    if (!haveWorkbook) {
        parts.push_back({"xl/workbook.xml", kOneSheet, {}, 0, {}});
        if (!haveSheet)
            parts.push_back({"xl/worksheets/sheet1.xml", WORKSHEET "<sheetData/></worksheet>", {}, 0, {}});
    }
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const Part &p : parts) {
        zip_source_t *src = zip_source_function(z, partCallback, new PartSource{p});
        ASSERT_NE(src, nullptr);
        const zip_int64_t i = zip_file_add(z, p.name, src, ZIP_FL_OVERWRITE);
        ASSERT_GE(i, 0);
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    }
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

struct Reading {
    QString said;    // "read <sheets> <cells>" or the message
    qint64 peak = 0; // bytes, the child's largest resident set
    qint64 ms = 0;   // processor time, shown beside the counts
    qint64 asks = 0;
    qint64 mostWork = 0;        // between two asks
    qint64 asksAfterCancel = 0; // -1: the reading ended before 取消
    bool ended = false;
};

// Reads `path` in a child process, killed only when it hangs; with
// `pressAt`, 取消 is pressed at that ask.
Reading readInChild(const QString &path, const QString &outFile, qint64 pressAt = -1)
{
    Reading r;
    const QByteArray file = QFile::encodeName(path), out = QFile::encodeName(outFile);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            env.emplace_back(*e);
    const char *asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : std::string()) +
                  "quarantine_size_mb=8:thread_local_quarantine_size_kb=64");
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    QByteArray press = QByteArray::number(pressAt);
    char *argv[] = {const_cast<char *>(JXC_READ_PROBE), const_cast<char *>(file.constData()),
                    pressAt >= 0 ? press.data() : nullptr, nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, JXC_READ_PROBE, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        r.said = QStringLiteral("<not started>");
        return r;
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            break;
        if (clock.elapsed() > kReadingHangMs)
            kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    r.ms = (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
           (qint64(usage.ru_utime.tv_usec) + usage.ru_stime.tv_usec) / 1000;

    r.ended = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
    QFile said(outFile);
    if (said.open(QIODevice::ReadOnly)) {
        QStringList lines = QString::fromUtf8(said.readAll()).trimmed().split(u'\n');
        for (qsizetype i = lines.size() - 1; i > 0; --i) {
            if (lines[i].startsWith(QStringLiteral("VmHWM:")))
                r.peak = lines[i].mid(6).trimmed().section(u' ', 0, 0).toLongLong() * 1024;
            else if (lines[i].startsWith(QStringLiteral("cancel ")))
                r.asksAfterCancel = lines[i] == QStringLiteral("cancel -") ? -1 : lines[i].mid(7).toLongLong();
            else if (lines[i].startsWith(QStringLiteral("asks "))) {
                r.asks = lines[i].section(u' ', 1, 1).toLongLong();
                r.mostWork = lines[i].section(u' ', 2, 2).toLongLong();
            } else
                continue;
            lines.removeAt(i);
        }
        r.said = lines.join(u'\n');
    }
    return r;
}

// The reading of `path` with 取消 pressed at its ask `pressAt` (of a
// reading that asked `asks` times): it ends cancelled at that very ask, or
// by what ends it whole when it asked too seldom to get there.
void expectCancelHeededAt(const QString &path, const QString &out, qint64 asks, qint64 pressAt)
{
    const Reading cancelled = readInChild(path, out, pressAt);
    EXPECT_TRUE(cancelled.ended) << cancelled.said.toStdString();
    if (pressAt > asks) {
        EXPECT_EQ(cancelled.asksAfterCancel, -1) << "pressed at ask " << pressAt;
        return;
    }
    EXPECT_EQ(cancelled.said, QStringLiteral("已取消")) << "pressed at ask " << pressAt;
    EXPECT_EQ(cancelled.asksAfterCancel, 0) << "pressed at ask " << pressAt;
}

// With JXC_KEEP_WORKBOOKS=DIR, a copy of the workbook made for `what` is
// kept there, for bench_export --read to time.
void keepForBench(const QString &path, const char *what)
{
    const QString dir = qEnvironmentVariable("JXC_KEEP_WORKBOOKS");
    if (dir.isEmpty())
        return;
    const QString name =
        QString::fromUtf8(what).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    const QString kept = QDir(dir).filePath(name + QLatin1Char('.') + QFileInfo(path).suffix());
    QFile::remove(kept);
    QFile::copy(path, kept);
}

struct Case {
    const char *what;
    std::vector<Part> parts;
    const char *expected;                            // a part of the message, or "read"
    std::function<void(const QString &)> alter = {}; // done to the file once written
};

void expectBounded(const std::vector<Case> &cases)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("hostile.xlsx"));
        writeXlsx(path, c.parts);
        if (c.alter)
            c.alter(path);
        keepForBench(path, c.what);
        const QString out = dir.filePath(QStringLiteral("said.txt"));
        const Reading r = readInChild(path, out);
        std::printf("%-60s %6lld ms %5lld MB  %6lld asks, at most %7lld bytes apart  %s\n", c.what, r.ms,
                    r.peak >> 20, r.asks, r.mostWork, r.said.toUtf8().constData());
        EXPECT_TRUE(r.ended) << r.said.toStdString();
        EXPECT_TRUE(r.said.contains(QString::fromUtf8(c.expected))) << r.said.toStdString();
        EXPECT_GT(r.peak, 0);
        EXPECT_LT(r.peak, kAllowedPeak);
        EXPECT_LE(r.mostWork, kMostWorkBetweenAsks);
        expectCancelHeededAt(path, out, r.asks, std::max<qint64>(1, r.asks / 10));
        QFile::remove(path);
    }
}

// Little-endian numbers as the archive keeps them.
QByteArray le(quint64 v, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((v >> (8 * i)) & 0xff);
    return out;
}

quint64 fromLe(const QByteArray &b, qsizetype at, int bytes)
{
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | uchar(b[at + i]);
    return v;
}

// Adds `count` entries to the archive's directory, each naming the data of
// its first entry under a name of its own, and ends the directory as Zip64
// does for more entries than its first record can count.
void addDirectoryEntries(const QString &path, qint64 count)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    const qsizetype end = bytes.size() - 22;
    ASSERT_EQ(bytes.mid(end, 4), QByteArray("PK\x05\x06"));
    const quint64 entries = fromLe(bytes, end + 10, 2) + quint64(count);
    const qsizetype size = qsizetype(fromLe(bytes, end + 12, 4)), offset = qsizetype(fromLe(bytes, end + 16, 4));
    QByteArray header = bytes.mid(offset, 46);
    header.replace(28, 6, le(9, 2) + le(0, 2) + le(0, 2)); // a name of 9 bytes, no extra fields, no comment
    QByteArray out = bytes.left(offset + size);
    out.reserve(out.size() + count * 55 + 98);
    for (qint64 i = 0; i < count; ++i)
        out += header + "p/" + QByteArray::number(i).rightJustified(7, '0');
    const quint64 directorySize = quint64(out.size() - offset), end64 = quint64(out.size());
    out += "PK\x06\x06" + le(44, 8) + le(45, 2) + le(45, 2) + le(0, 4) + le(0, 4) + le(entries, 8) + le(entries, 8) +
           le(directorySize, 8) + le(quint64(offset), 8);
    out += "PK\x06\x07" + le(0, 4) + le(end64, 8) + le(1, 4);
    out += "PK\x05\x06" + le(0, 4) + le(0xFFFF, 2) + le(0xFFFF, 2) + le(0xFFFFFFFF, 4) + le(0xFFFFFFFF, 4) + le(0, 2);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(out), out.size());
}

QByteArray utf16(const QByteArray &ascii)
{
    const QString s = QString::fromLatin1(ascii);
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2); // little-endian here
}

const QByteArray kSheetHead = WORKSHEET "<sheetData>";
const QByteArray kSheetTail = "</sheetData></worksheet>";
// An element of about a kilobyte, nothing a sheet reads.
const QByteArray kLongElement = "<x a=\"" + QByteArray(1000, 'a') + "\"/>";

} // namespace

TEST(HostileXlsx, RefusedInBoundedMemoryAndTime)
{
    const QByteArray entity =
        "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e \"" + QByteArray(4000, 'A') + "\">]>";
    const QByteArray cellOpen = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>";
    const QByteArray cellClose = "</t></is></c></row>";
    std::vector<Case> cases = {
        {"an entity of 4,000 characters used 2,000,000 times",
         {{"xl/worksheets/sheet1.xml", entity + kSheetHead + cellOpen, "&e;", 2000000, cellClose + kSheetTail}},
         "声明"},
        {"1,000,000 empty sheets",
         {{"xl/workbook.xml", WORKBOOK "<sheets>", "<sheet name=\"S\"/>", 1000000, "</sheets></workbook>"}},
         "工作表太多"},
        {"2,000,000 unclosed elements", {{"xl/worksheets/sheet1.xml", WORKSHEET, "<a>", 2000000, {}}}, "嵌套太深"},
        {"1,000,000 unclosed fallbacks, each in an AlternateContent",
         {{"xl/worksheets/sheet1.xml",
           "<worksheet xmlns=\"" SPREADSHEETML "\" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/"
           "2006\"><sheetData>",
           "<mc:AlternateContent><mc:Fallback>", 1000000, {}}},
         "嵌套太深"},
        {"a worksheet of 300 MB unpacked",
         {{"xl/worksheets/sheet1.xml", kSheetHead, "<x/>", 75000000, kSheetTail}},
         "太大"},
        {"two worksheets of 150 MB unpacked",
         {{"xl/workbook.xml",
           WORKBOOK "<sheets><sheet name=\"A\"/><sheet name=\"B\"/></sheets></workbook>",
           {},
           0,
           {}},
          {"xl/worksheets/sheet1.xml", kSheetHead, kLongElement, 150000, kSheetTail},
          {"xl/worksheets/sheet2.xml", kSheetHead, kLongElement, 150000, kSheetTail}},
         "太大"},
        {"1,000,000 relationships",
         {{"xl/_rels/workbook.xml.rels", "<Relationships>",
           "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>", 1000000, "</Relationships>"}},
         "关系项太多"},
        {"an inline string of 50 MB",
         {{"xl/worksheets/sheet1.xml", kSheetHead + cellOpen, "x", 50000000, cellClose + kSheetTail}},
         "过长"},
        {"an inline string of 50 MB in small pieces",
         {{"xl/worksheets/sheet1.xml", kSheetHead + cellOpen, "<![CDATA[xxxxxxxxxxxxxxxx]]>", 3000000,
           cellClose + kSheetTail}},
         "32767"},
        {"a sheet name of 50 MB",
         {{"xl/workbook.xml", WORKBOOK "<sheets><sheet name=\"", "x", 50000000, "\"/></sheets></workbook>"}},
         "过长"},
        // Read and held to the limit before the refusal: the largest peak.
        {"2,000,001 inline text cells",
         {{"xl/worksheets/sheet1.xml", kSheetHead + "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>",
           "<row><c t=\"inlineStr\"><is><t>" + QByteArray(24, 'x') + "</t></is></c><c t=\"inlineStr\"><is><t>" +
               QByteArray(24, 'y') + "</t></is></c></row>",
           1000000, kSheetTail}},
         "单元格太多"},
    };
    // A workbook naming what it does not hold: a cell naming a shared string
    // of a number it lacks (it holds one, number 0) or in a form no number
    // is written in, the strings' relation naming the sheet or nothing.
    const struct {
        const char *what;
        const char *index;
    } missingStrings[] = {
        {"a cell naming shared string 10^30", "1000000000000000000000000000000"},
        {"a cell naming shared string 1.5", "1.5"},
        {"a cell naming shared string \"\"", ""},
        {"a cell naming shared string \" 0\"", " 0"},
        {"a cell naming shared string 0x0", "0x0"},
        {"a cell naming shared string 2^32", "4294967296"},
        {"a cell naming shared string 1 of one", "1"},
        {"a cell naming shared string 2^31-1", "2147483647"},
        {"a cell naming shared string -1", "-1"},
    };
    for (const auto &m : missingStrings)
        cases.push_back({m.what,
                         {{"xl/sharedStrings.xml", SST "<si><t>青岛啤酒</t></si></sst>", {}, 0, {}},
                          {"xl/worksheets/sheet1.xml",
                           kSheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + m.index + "</v></c></row>", {}, 0,
                           kSheetTail}},
                         "损坏"});
    const QByteArray sheetRelation = "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                                     "officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    const QByteArray stringsType = "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\"";
    const QByteArray stringCells = kSheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>" + kSheetTail;
    const QByteArray relatedSheet =
        WORKBOOK "<sheets><sheet name=\"S\" r:id=\"rId1\" xmlns:r=\"http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships\"/></sheets></workbook>";
    cases.push_back({"the shared strings' relation naming the sheet itself",
                     {{"xl/workbook.xml", relatedSheet, {}, 0, {}},
                      {"xl/_rels/workbook.xml.rels",
                       "<Relationships>" + sheetRelation + "<Relationship Id=\"rId2\" " + stringsType +
                           " Target=\"worksheets/sheet1.xml\"/></Relationships>",
                       {}, 0, {}},
                      {"xl/worksheets/sheet1.xml", stringCells, {}, 0, {}}},
                     "损坏"});
    cases.push_back({"the shared strings' relation naming a part the archive lacks",
                     {{"xl/workbook.xml", relatedSheet, {}, 0, {}},
                      {"xl/_rels/workbook.xml.rels",
                       "<Relationships>" + sheetRelation + "<Relationship Id=\"rId2\" " + stringsType +
                           " Target=\"strings.xml\"/></Relationships>",
                       {}, 0, {}},
                      {"xl/sharedStrings.xml", SST "<si><t>青岛啤酒</t></si></sst>", {}, 0, {}},
                      {"xl/worksheets/sheet1.xml", stringCells, {}, 0, {}}},
                     "损坏"});
    // A part the workbook names and the package does not hold, where its
    // target leads: the sheet or strings Excel would write in its place are
    // not read instead.
    const QByteArray sheetType = "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"";
    const struct {
        const char *what;
        QByteArray relations;
    } unresolved[] = {
        {"a sheet's relation naming a part the archive lacks",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"worksheets/sheet2.xml\"/>"},
        {"a sheet's relation climbing above the package's root",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"../../worksheets/sheet1.xml\"/>"},
        {"a sheet's relation naming a file outside the package",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"worksheets/sheet1.xml\" TargetMode=\"External\"/>"},
        {"the shared strings' relation climbing above the package's root",
         sheetRelation + "<Relationship Id=\"rId2\" " + stringsType + " Target=\"../../sharedStrings.xml\"/>"},
        // Read as sheets, these parts held no cell: "导入完成！" with nothing imported.
        {"a sheet's relation naming the workbook itself", "<Relationship Id=\"rId1\" " + sheetType + " Target=\"workbook.xml\"/>"},
        {"a sheet's relation naming the workbook itself from the root",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"/xl/workbook.xml\"/>"},
        {"a sheet's relation naming the package's list of types",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"../[Content_Types].xml\"/>"},
        {"a sheet's relation naming the workbook's relationships",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"_rels/workbook.xml.rels\"/>"},
        {"a sheet's relation naming the shared strings",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"sharedStrings.xml\"/>"},
        {"a sheet's relation naming the styles", "<Relationship Id=\"rId1\" " + sheetType + " Target=\"styles.xml\"/>"},
        {"a sheet's relation naming the package's properties",
         "<Relationship Id=\"rId1\" " + sheetType + " Target=\"/docProps/core.xml\"/>"},
    };
    for (const auto &u : unresolved)
        cases.push_back({u.what,
                         {{"xl/workbook.xml", relatedSheet, {}, 0, {}},
                          {"xl/_rels/workbook.xml.rels", "<Relationships>" + u.relations + "</Relationships>", {}, 0, {}},
                          {"worksheets/sheet1.xml", stringCells, {}, 0, {}},
                          {"sharedStrings.xml", SST "<si><t>青岛啤酒</t></si></sst>", {}, 0, {}},
                          {"xl/sharedStrings.xml", SST "<si><t>青岛啤酒</t></si></sst>", {}, 0, {}},
                          {"xl/worksheets/sheet1.xml", stringCells, {}, 0, {}},
                          {"[Content_Types].xml", "<Types/>", {}, 0, {}},
                          {"xl/styles.xml", "<styleSheet/>", {}, 0, {}},
                          {"docProps/core.xml", "<coreProperties/>", {}, 0, {}}},
                         "损坏"});
    cases.push_back({"a sheet without a relation whose part is missing",
                     {{"xl/workbook.xml", kOneSheet, {}, 0, {}}},
                     "工作表“S”已损坏"});
    cases.push_back({"the package's document relation naming a part the archive lacks",
                     {{"_rels/.rels",
                       "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                       "officeDocument/2006/relationships/officeDocument\" Target=\"xl/book.xml\"/></Relationships>",
                       {}, 0, {}},
                      {"xl/worksheets/sheet1.xml", stringCells, {}, 0, {}}},
                     "损坏"});
    expectBounded(cases);
}

// Parts are found where their relationships lead, as the package format
// resolves a target: from the folder of the part it belongs to, ".."
// taken out, from the root when it begins with "/", part names compared
// without regard to letter case and to how a character beyond ASCII is
// written. Each sheet holds three cells, two of them shared strings.
TEST(HostileXlsx, PartsAreReadWhereverTheirRelationshipsLead)
{
    const QByteArray ns = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const auto relations = [&ns](const QByteArray &sheet, const QByteArray &strings) {
        return "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns + "/worksheet\" Target=\"" + sheet +
               "\"/><Relationship Id=\"rId2\" Type=\"" + ns + "/sharedStrings\" Target=\"" + strings +
               "\"/></Relationships>";
    };
    const QByteArray workbook =
        "<workbook xmlns=\"" SPREADSHEETML "\" xmlns:r=\"" + ns +
        "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    // Where Excel would write them, two sheets of other cells: not read.
    const QByteArray otherWorkbook = WORKBOOK "<sheets><sheet name=\"A\"/><sheet name=\"B\"/></sheets></workbook>";
    const QByteArray cells = kSheetHead + "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\">"
                                          "<v>1</v></c><c r=\"C1\"><v>12.5</v></c></row>" + kSheetTail;
    const QByteArray strings = SST "<si><t>青岛啤酒</t></si><si><t>瓶</t></si></sst>";
    const auto excelsPlaces = [&](const char *rels, const QByteArray &sheet, const QByteArray &sst,
                                  const char *sheetPart = "xl/worksheets/sheet1.xml",
                                  const char *stringsPart = "xl/sharedStrings.xml") {
        return std::vector<Part>{{"xl/workbook.xml", workbook, {}, 0, {}},
                                 {rels, relations(sheet, sst), {}, 0, {}},
                                 {sheetPart, cells, {}, 0, {}},
                                 {stringsPart, strings, {}, 0, {}}};
    };
    const std::vector<Case> cases = {
        {"targets climbing out of the workbook's folder and back",
         excelsPlaces("xl/_rels/workbook.xml.rels", "../xl/worksheets/sheet1.xml", "./../xl/sharedStrings.xml"),
         "read 1 3"},
        {"targets from the package's root",
         excelsPlaces("xl/_rels/workbook.xml.rels", "/xl/worksheets/sheet1.xml", "/xl/sharedStrings.xml"), "read 1 3"},
        {"targets in another letter case than their parts",
         excelsPlaces("xl/_rels/workbook.xml.rels", "worksheets/Sheet1.xml", "SharedStrings.XML"), "read 1 3"},
        {"parts in another letter case than the names they are found by",
         excelsPlaces("XL/_rels/Workbook.xml.rels", "worksheets/sheet1.xml", "sharedStrings.xml",
                      "xl/Worksheets/SHEET1.xml", "Xl/sharedstrings.xml"),
         "read 1 3"},
        {"targets written in %HH naming parts of Chinese names",
         excelsPlaces("xl/_rels/workbook.xml.rels", "worksheets/%E5%95%86%E5%93%81.xml", "%e6%96%87%e5%ad%97.xml",
                      "xl/worksheets/商品.xml", "xl/文字.xml"),
         "read 1 3"},
        {"a workbook in a folder of its own, named by the package",
         {{"_rels/.rels",
           "<Relationships><Relationship Id=\"rId1\" Type=\"" + ns + "/officeDocument\" Target=\"/book/main.xml\"/>"
           "</Relationships>", {}, 0, {}},
          {"book/main.xml", workbook, {}, 0, {}},
          {"book/_rels/main.xml.rels", relations("sheets/../data/goods.xml", "../book/strings.xml"), {}, 0, {}},
          {"book/data/goods.xml", cells, {}, 0, {}},
          {"book/strings.xml", strings, {}, 0, {}},
          {"xl/workbook.xml", otherWorkbook, {}, 0, {}},
          {"xl/worksheets/sheet1.xml", kSheetHead + "<row><c><v>1</v></c></row>" + kSheetTail, {}, 0, {}},
          {"xl/worksheets/sheet2.xml", kSheetHead + "<row><c><v>2</v></c></row>" + kSheetTail, {}, 0, {}}},
         "read 1 3"},
    };
    expectBounded(cases);
}

// A sheet whose root is not the spreadsheet's (another namespace, by default
// or by a prefix) holds no cell the sheet's elements could be, and read as
// an empty sheet: "导入完成！" with nothing imported. A root of either
// spreadsheet namespace is read; one of none, which LibreOffice shows as an
// empty sheet and Excel finds damaged, is damaged.
TEST(HostileXlsx, ASheetRootInAnotherNamespaceIsADamagedSheetNotAnEmptyOne)
{
    const QByteArray body = "<sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData>";
    const QByteArray prefixedBody = "<x:sheetData><x:row r=\"1\"><x:c r=\"A1\"><x:v>7</x:v></x:c></x:row></x:sheetData>";
    const QByteArray transitional = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const auto sheet = [](const char *what, const QByteArray &xml, const char *expected) {
        return Case{what, {{"xl/worksheets/sheet1.xml", xml, {}, 0, {}}}, expected};
    };
    const std::vector<Case> cases = {
        sheet("a worksheet root in another namespace",
              "<worksheet xmlns=\"urn:other\">" + body + "</worksheet>", "工作表“S”已损坏"),
        sheet("a prefixed worksheet root bound to another namespace",
              "<x:worksheet xmlns:x=\"urn:other\" xmlns=\"" + transitional + "\">" + body + "</x:worksheet>",
              "工作表“S”已损坏"),
        sheet("a chartsheet root in another namespace", "<chartsheet xmlns=\"urn:other\"/>", "工作表“S”已损坏"),
        sheet("a worksheet root in the transitional namespace",
              "<worksheet xmlns=\"" + transitional + "\">" + body + "</worksheet>", "read 1 1"),
        sheet("a worksheet root in the strict namespace", "<worksheet xmlns=\"" + strict + "\">" + body + "</worksheet>",
              "read 1 1"),
        sheet("a prefixed worksheet root bound to the transitional namespace",
              "<x:worksheet xmlns:x=\"" + transitional + "\">" + prefixedBody + "</x:worksheet>", "read 1 1"),
        sheet("a worksheet root of no namespace", "<worksheet>" + body + "</worksheet>", "工作表“S”已损坏"),
    };
    expectBounded(cases);
}

// Elements and attributes of another namespace than the spreadsheet's, or
// out of their place, are no cells, rows, strings or sheets: a row put in an
// extension, a cell placed by an attribute of another vocabulary, a string
// list with a foreign entry in between imported goods, or other names, that
// a spreadsheet program shows nowhere. What each case expects is what
// LibreOffice shows of the same workbook (with the package's list of types
// and relationships added, which it needs to open one); where it shows an
// empty sheet because the sheet's rows stand in another namespace, the sheet
// is damaged, as Excel finds it. Markup compatibility's alternatives and
// the namespaces a part says may be ignored are read as a spreadsheet program
// reads them; a part that is not well-formed XML is damaged.
TEST(HostileXlsx, ElementsOutsideTheSpreadsheetsNamespaceAreNoCells)
{
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray strict = "http://purl.oclc.org/ooxml/spreadsheetml/main";
    const QByteArray relationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray root = "<worksheet xmlns=\"" + main + "\" xmlns:o=\"urn:other\">";
    const QByteArray row = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                           "<c r=\"C1\"><v>12.5</v></c>";
    const QByteArray hidden = "<o:row r=\"9\"><o:c r=\"H9\" t=\"inlineStr\"><o:is><o:t>H9 隐藏的商品</o:t></o:is>"
                              "</o:c></o:row>";
    const QByteArray ownHidden = "<row r=\"9\"><c r=\"H9\" t=\"inlineStr\"><is><t>H9 隐藏的商品</t></is></c></row>";
    const QByteArray strings = "<sst xmlns=\"" + main + "\"><si><t>青岛啤酒</t></si><si><t>瓶</t></si></sst>";
    const QByteArray workbook = "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships +
                                "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    const QByteArray workbookRelationships =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"" + relationships + "/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"" + relationships + "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    const QByteArray otherSheet = "<worksheet xmlns=\"" + main + "\"><sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c>"
                                  "</row></sheetData></worksheet>";
    struct Book {
        QByteArray sheet, sst, book, rels;
    };
    const auto parts = [&](const Book &b) {
        return std::vector<Part>{{"xl/workbook.xml", b.book.isEmpty() ? workbook : b.book, {}, 0, {}},
                                 {"xl/_rels/workbook.xml.rels", b.rels.isEmpty() ? workbookRelationships : b.rels, {}, 0, {}},
                                 {"xl/sharedStrings.xml", b.sst.isEmpty() ? strings : b.sst, {}, 0, {}},
                                 {"xl/worksheets/sheet1.xml",
                                  b.sheet.isEmpty() ? root + "<sheetData>" + row + "</row></sheetData></worksheet>" : b.sheet,
                                  {}, 0, {}},
                                 {"xl/worksheets/sheet2.xml", otherSheet, {}, 0, {}}};
    };
    const auto sheet = [&](const QByteArray &body) { return Book{root + body + "</worksheet>", {}, {}, {}}; };
    const auto inRow = [&](const QByteArray &more) { return sheet("<sheetData>" + row + more + "</row></sheetData>"); };
    const char *const shown = "read 1 3 | S: A1=青岛啤酒 B1=瓶 C1=12.5";
    const char *const damaged = "工作表“S”已损坏";
    const QByteArray mc = "http://schemas.openxmlformats.org/markup-compatibility/2006";
    const QByteArray x14 = "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
    // What Excel 2010 writes for itself, and for the programs that read less.
    const auto alternate = [&](const QByteArray &choice, const QByteArray &fallback) {
        return "<mc:AlternateContent xmlns:mc=\"" + mc + "\"><mc:Choice Requires=\"x14\" xmlns:x14=\"" + x14 + "\">" +
               choice + "</mc:Choice><mc:Fallback>" + fallback + "</mc:Fallback></mc:AlternateContent>";
    };
    const QByteArray row2 = "<row r=\"2\"><c r=\"A2\"><v>5</v></c></row>";
    const char *const withRow2 = "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 A2=5";
    const char *const withHidden = "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 H9=H9 隐藏的商品";
    const char *const withBoth = "read 1 5 | S: A1=青岛啤酒 B1=瓶 C1=12.5 A2=5 H9=H9 隐藏的商品";
    const auto choice = [](const QByteArray &needs, const QByteArray &content) {
        return "<mc:Choice Requires=\"" + needs + "\">" + content + "</mc:Choice>";
    };
    const auto fallback = [](const QByteArray &content) { return "<mc:Fallback>" + content + "</mc:Fallback>"; };
    // Alternatives after the first row, the AlternateContent declaring `more`.
    const auto choices = [&](const QByteArray &more, const QByteArray &inner) {
        return sheet("<sheetData>" + row + "</row><mc:AlternateContent xmlns:mc=\"" + mc + "\"" + more + ">" + inner +
                     "</mc:AlternateContent></sheetData>");
    };
    const struct {
        const char *what;
        Book book;
        const char *expected;
    } books[] = {
        {"a sheet of the spreadsheet's namespace", {}, shown},
        {"a row of another namespace in an extension", sheet("<sheetData>" + row + "</row></sheetData><extLst>"
                                                             "<ext uri=\"{X}\">" + hidden + "</ext></extLst>"), shown},
        {"a row of the sheet's namespace in an extension",
         sheet("<sheetData>" + row + "</row></sheetData><extLst><ext uri=\"{X}\">" + ownHidden + "</ext></extLst>"), shown},
        {"the rows of the sheet in an extension's sheetData",
         sheet("<sheetData>" + row + "</row></sheetData><extLst><ext uri=\"{X}\"><sheetData>" + ownHidden +
               "</sheetData></ext></extLst>"), shown},
        {"rows of another namespace", sheet("<sheetData>" + hidden + "</sheetData>"), damaged},
        {"rows of another namespace holding the sheet's cells",
         sheet("<sheetData><o:row r=\"9\"><c r=\"H9\"><v>9</v></c></o:row></sheetData>"), damaged},
        {"rows of no namespace", sheet("<sheetData><row xmlns=\"\" r=\"9\"><c r=\"H9\"><v>9</v></c></row></sheetData>"),
         damaged},
        {"the rows in a sheetData of another namespace", sheet("<o:sheetData>" + ownHidden + "</o:sheetData>"), damaged},
        {"a cell of another namespace in a row", inRow("<o:c r=\"D1\"><o:v>9</o:v></o:c>"), damaged},
        {"a value of another namespace in a cell", inRow("<c r=\"D1\"><o:v>9</o:v></c>"), shown},
        {"a value of another namespace beside the cell's", inRow("<c r=\"D1\"><v>8</v><o:v>9</o:v></c>"),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1=8"},
        {"an inline text of another namespace", inRow("<c r=\"D1\" t=\"inlineStr\"><is><o:t>隐藏</o:t></is></c>"),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1="}, // a text, empty as LibreOffice shows it
        {"an inline string of another namespace", inRow("<c r=\"D1\" t=\"inlineStr\"><o:is><t>隐藏</t></o:is></c>"),
         shown},
        {"a cell's place in an attribute of another namespace first", inRow("<c o:r=\"H9\" r=\"D1\"><v>9</v></c>"),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1=9"},
        {"a cell's place in an attribute of another namespace alone", inRow("<c o:r=\"H9\"><v>9</v></c>"),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1=9"},
        {"a cell's type in an attribute of another namespace", inRow("<c r=\"D1\" o:t=\"s\"><v>1</v></c>"),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1=1"},
        {"a row's number in an attribute of another namespace",
         sheet("<sheetData><row o:r=\"9\" r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c><c><v>12.5</v></c>"
               "</row></sheetData>"), shown},
        {"a strict root with transitional rows",
         {"<worksheet xmlns=\"" + strict + "\" xmlns:x=\"" + main + "\"><sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\">"
          "<x:v>0</x:v></x:c><x:c r=\"B1\" t=\"s\"><x:v>1</x:v></x:c><x:c r=\"C1\"><x:v>12.5</x:v></x:c></x:row>"
          "</sheetData></worksheet>", {}, {}, {}},
         shown},
        {"a string of another namespace between the shared strings",
         {{}, "<sst xmlns=\"" + main + "\" xmlns:o=\"urn:other\"><si><t>青岛啤酒</t></si><o:si><o:t>隐藏</o:t></o:si>"
          "<si><t>瓶</t></si></sst>", {}, {}},
         shown},
        {"a string of no namespace between the shared strings",
         {{}, "<sst xmlns=\"" + main + "\"><si xmlns=\"\"><t>隐藏</t></si><si><t>青岛啤酒</t></si><si><t>瓶</t></si></sst>",
          {}, {}},
         shown},
        {"texts of another namespace in shared strings and their runs",
         {{}, "<sst xmlns=\"" + main + "\" xmlns:o=\"urn:other\"><si><t>青岛啤酒</t><o:t>隐藏</o:t></si>"
          "<si><r><t>瓶</t></r><r><o:t>隐藏</o:t></r><o:r><t>隐藏</t></o:r></si></sst>", {}, {}},
         shown},
        {"shared strings of another namespace", {{}, "<sst xmlns=\"urn:other\"><si><t>青岛啤酒</t></si></sst>", {}, {}},
         damaged}, // LibreOffice leaves A1 and B1 empty
        {"shared strings of no namespace", {{}, "<sst><si><t>青岛啤酒</t></si><si><t>瓶</t></si></sst>", {}, {}},
         damaged}, // LibreOffice leaves A1 and B1 empty
        {"a sheet of another namespace in the workbook",
         {{}, {}, "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships + "\" xmlns:o=\"urn:other\"><sheets>"
          "<o:sheet name=\"隐藏\" r:id=\"rId2\"/><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>", {}},
         shown},
        {"a sheet's relationship in an attribute of another namespace",
         {{}, {}, "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships + "\" xmlns:o=\"urn:other\"><sheets>"
          "<sheet name=\"S\" o:id=\"rId2\" r:id=\"rId1\"/></sheets></workbook>", {}},
         shown},
        {"the workbook's view in another namespace",
         {{}, {}, "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships + "\" xmlns:o=\"urn:other\">"
          "<o:bookViews><o:workbookView activeTab=\"1\"/></o:bookViews><sheets><sheet name=\"S\" r:id=\"rId1\"/>"
          "<sheet name=\"T\" r:id=\"rId2\"/></sheets></workbook>", {}},
         "read 2 4 | *S: A1=青岛啤酒 B1=瓶 C1=12.5 | T: A1=2"},
        {"a workbook of another namespace",
         {{}, {}, "<workbook xmlns=\"urn:other\" xmlns:r=\"" + relationships + "\"><sheets><sheet name=\"S\" "
          "r:id=\"rId1\"/></sheets></workbook>", {}},
         "损坏"}, // LibreOffice shows one empty sheet
        {"a workbook of no namespace",
         {{}, {}, "<workbook xmlns:r=\"" + relationships + "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets>"
          "</workbook>", {}},
         "损坏"}, // LibreOffice shows one empty sheet
        {"a relationship of another namespace",
         {{}, {}, {}, "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\" "
          "xmlns:o=\"urn:other\"><o:Relationship Id=\"rId1\" Type=\"" + relationships + "/worksheet\" "
          "Target=\"worksheets/sheet2.xml\"/><Relationship Id=\"rId1\" Type=\"" + relationships + "/worksheet\" "
          "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\"" + relationships + "/sharedStrings\" "
          "Target=\"sharedStrings.xml\"/></Relationships>"},
         shown},
        // Markup compatibility: of an AlternateContent, the first Choice whose
        // Requires names only the sheet's own namespace, else its Fallback, else
        // nothing; one for Excel 2010 (x14) is passed over, as LibreOffice
        // passes it over and shows the Fallback.
        {"rows in a choice for Excel 2010 and in its fallback",
         sheet("<sheetData>" + row + "</row>" + alternate(ownHidden, row2) + "</sheetData>"), withRow2},
        {"rows in a choice naming an undeclared x14 and in its fallback",
         sheet("<sheetData>" + row + "</row><mc:AlternateContent xmlns:mc=\"" + mc + "\"><mc:Choice Requires=\"x14\">" +
               ownHidden + "</mc:Choice><mc:Fallback>" + row2 + "</mc:Fallback></mc:AlternateContent></sheetData>"),
         withRow2},
        {"a cell in a choice for Excel 2010 and in its fallback",
         inRow(alternate("<c r=\"H1\"><v>9</v></c>", "<c r=\"D1\"><v>8</v></c>")),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1=8"},
        {"the sheetData in a choice for Excel 2010 and in its fallback",
         sheet(alternate("<sheetData>" + ownHidden + "</sheetData>", "<sheetData>" + row + "</row>" + row2 + "</sheetData>")),
         withRow2},
        {"rows in a fallback alone",
         sheet("<sheetData>" + row + "</row><mc:AlternateContent xmlns:mc=\"" + mc + "\"><mc:Fallback>" + row2 +
               "</mc:Fallback></mc:AlternateContent></sheetData>"),
         withRow2},
        {"rows in a choice for Excel 2010 alone",
         sheet("<sheetData>" + row + "</row><mc:AlternateContent xmlns:mc=\"" + mc + "\"><mc:Choice Requires=\"x14\" "
               "xmlns:x14=\"" + x14 + "\">" + ownHidden + "</mc:Choice></mc:AlternateContent></sheetData>"),
         shown},
        {"rows in a fallback nested in a fallback",
         sheet("<sheetData>" + alternate(ownHidden, row + "</row>" + alternate(ownHidden, row2)) + "</sheetData>"), withRow2},
        // LibreOffice takes a Choice by its Requires as written, whatever the
        // prefixes stand for: one requiring exactly "p14", "p15", "x12ac" or
        // "v"; any other (the sheet's own namespace, two prefixes, x14 bound
        // to the sheet's namespace) is passed over.
        {"a choice requiring the sheet's namespace after one for Excel 2010",
         sheet("<sheetData>" + row + "</row><mc:AlternateContent xmlns:mc=\"" + mc + "\" xmlns:s=\"" + main + "\" "
               "xmlns:x14=\"" + x14 + "\"><mc:Choice Requires=\"x14\">" + ownHidden + "</mc:Choice><mc:Choice "
               "Requires=\"s\">" + row2 + "</mc:Choice><mc:Choice Requires=\"s\">" + ownHidden + "</mc:Choice>"
               "<mc:Fallback>" + ownHidden + "</mc:Fallback></mc:AlternateContent></sheetData>"),
         withHidden},
        {"a choice requiring the sheet's namespace alone", choices(" xmlns:s=\"" + main + "\"", choice("s", row2)), shown},
        {"a choice requiring x14 bound to the sheet's namespace",
         choices(" xmlns:x14=\"" + main + "\"", choice("x14", row2) + fallback(ownHidden)), withHidden},
        {"a choice for PowerPoint 2010", choices({}, choice("p14", row2) + fallback(ownHidden)), withRow2},
        {"a choice for PowerPoint 2013", choices({}, choice("p15", row2) + fallback(ownHidden)), withRow2},
        {"a choice for VML", choices({}, choice("v", row2) + fallback(ownHidden)), withRow2},
        {"a choice for Excel 2013's lists, its prefix bound to another namespace",
         choices(" xmlns:x12ac=\"urn:other\"", choice("x12ac", row2) + fallback(ownHidden)), withRow2},
        {"a choice for Excel 2013's lists by another prefix",
         choices(" xmlns:q=\"http://schemas.microsoft.com/office/spreadsheetml/2011/1/ac\"",
                 choice("q", row2) + fallback(ownHidden)),
         withHidden},
        {"a choice requiring two prefixes LibreOffice reads each of",
         choices({}, choice("p14 p15", row2) + fallback(ownHidden)), withHidden},
        {"a choice requiring x12ac written with spaces around",
         choices({}, choice(" x12ac ", row2) + fallback(ownHidden)), withHidden},
        {"two choices taken in turn", choices({}, choice("p14", row2) + choice("p15", ownHidden)), withRow2},
        {"a fallback after a choice taken", choices({}, choice("p14", row2) + fallback(ownHidden)), withRow2},
        // The Fallback is read wherever it stands while no Choice has been
        // taken, and rows standing in the AlternateContent itself are read.
        {"two fallbacks", choices({}, fallback(row2) + fallback(ownHidden)), withBoth},
        {"a choice taken after the fallback", choices({}, fallback(row2) + choice("p14", ownHidden)), withBoth},
        {"rows beside a choice taken", choices({}, choice("p14", row2) + ownHidden), withBoth},
        {"rows before a choice passed over", choices({}, ownHidden + choice("x14", row2)), withHidden},
        {"a cell in a choice for PowerPoint 2010",
         inRow("<mc:AlternateContent xmlns:mc=\"" + mc + "\">" + choice("p14", "<c r=\"D1\"><v>8</v></c>") +
               fallback("<c r=\"E1\"><v>7</v></c>") + "</mc:AlternateContent>"),
         "read 1 4 | S: A1=青岛啤酒 B1=瓶 C1=12.5 D1=8"},
        {"shared strings in a choice for PowerPoint 2010",
         {{}, "<sst xmlns=\"" + main + "\"><mc:AlternateContent xmlns:mc=\"" + mc + "\">" +
          choice("p14", "<si><t>青岛啤酒</t></si>") + fallback("<si><t>隐藏</t></si>") +
          "</mc:AlternateContent><si><t>瓶</t></si></sst>", {}, {}},
         shown},
        {"a sheet's root in a choice for PowerPoint 2010",
         {"<mc:AlternateContent xmlns:mc=\"" + mc + "\">" + choice("p14", "<worksheet xmlns=\"" + main + "\"><sheetData>" +
          row + "</row></sheetData></worksheet>") + "</mc:AlternateContent>", {}, {}, {}},
         shown},
        {"a sheet's root in a fallback",
         {"<mc:AlternateContent xmlns:mc=\"" + mc + "\">" + fallback("<worksheet xmlns=\"" + main + "\"><sheetData>" +
          row + "</row></sheetData></worksheet>") + "</mc:AlternateContent>", {}, {}, {}},
         shown},
        // LibreOffice shows an empty sheet where no root is left to read, and
        // the cells before a Choice or a Fallback out of an AlternateContent
        // (an element of another namespace among the rows): neither is a
        // sheet to import from.
        {"a sheet's root in a choice for Excel 2010 alone",
         {"<mc:AlternateContent xmlns:mc=\"" + mc + "\">" + choice("x14", "<worksheet xmlns=\"" + main + "\"><sheetData>" +
          row + "</row></sheetData></worksheet>") + "</mc:AlternateContent>", {}, {}, {}},
         damaged},
        {"a choice out of an AlternateContent",
         sheet("<sheetData>" + row + "</row><mc:Choice xmlns:mc=\"" + mc + "\" Requires=\"p14\">" + row2 +
               "</mc:Choice></sheetData>"),
         damaged},
        {"a choice requiring the sheet's namespace and Excel 2010's",
         sheet("<sheetData>" + row + "</row><mc:AlternateContent xmlns:mc=\"" + mc + "\" xmlns:s=\"" + main + "\" "
               "xmlns:x14=\"" + x14 + "\"><mc:Choice Requires=\"s x14\">" + ownHidden + "</mc:Choice><mc:Fallback>" +
               row2 + "</mc:Fallback></mc:AlternateContent></sheetData>"),
         withRow2},
        {"shared strings in a choice for Excel 2010 and in its fallback",
         {{}, "<sst xmlns=\"" + main + "\">" + alternate("<si><t>隐藏</t></si>", "<si><t>青岛啤酒</t></si>") +
          "<si><t>瓶</t></si></sst>", {}, {}},
         shown},
        {"rows of a namespace the sheet says may be ignored",
         {"<worksheet xmlns=\"" + main + "\" xmlns:o=\"urn:other\" xmlns:mc=\"" + mc + "\" mc:Ignorable=\"o\">"
          "<sheetData>" + row + "</row>" + hidden + "<o:rows>" + ownHidden + "</o:rows></sheetData></worksheet>",
          {}, {}, {}},
         shown},
        // Not well-formed XML: a part declaring a prefix, or the default
        // namespace, twice in one element, or giving an element one attribute
        // twice. LibreOffice stops reading such a part at the fault and shows
        // what it read before: the sheet whose root declares xmlns or a prefix
        // twice empty, the cells before a cell's place written twice, all of
        // a sheet whose extension comes after its rows, A1 and B1 empty where
        // the shared strings are faulty, an empty sheet where the workbook's
        // relationships are, and no workbook where the workbook is; with an
        // attribute written twice through two prefixes it shows the cell
        // (D1=9). A part read only in part is no sheet to import from: each
        // is damaged.
        {"a sheet's root declaring its namespace twice",
         {"<worksheet xmlns=\"" + main + "\" xmlns=\"" + main + "\"><sheetData>" + row + "</row></sheetData></worksheet>",
          {}, {}, {}},
         damaged},
        {"a sheet's root declaring a prefix twice",
         {"<worksheet xmlns=\"" + main + "\" xmlns:o=\"urn:other\" xmlns:o=\"urn:other\"><sheetData>" + row +
          "</row></sheetData></worksheet>", {}, {}, {}},
         damaged},
        {"an extension declaring a prefix twice",
         sheet("<sheetData>" + row + "</row></sheetData><extLst><ext uri=\"{X}\" xmlns:q=\"urn:q\" xmlns:q=\"urn:r\"/>"
               "</extLst>"),
         damaged},
        {"a cell's place written twice", inRow("<c r=\"D1\" r=\"E1\"><v>9</v></c>"), damaged},
        {"an attribute written twice through two prefixes of one namespace",
         inRow("<c r=\"D1\" o:x=\"1\" p:x=\"2\" xmlns:p=\"urn:other\"><v>9</v></c>"), damaged},
        {"the shared strings declaring their namespace twice",
         {{}, "<sst xmlns=\"" + main + "\" xmlns=\"" + main + "\"><si><t>青岛啤酒</t></si><si><t>瓶</t></si></sst>", {}, {}},
         "已经损坏"},
        {"the workbook declaring a prefix twice",
         {{}, {}, "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relationships + "\" xmlns:r=\"" + relationships +
          "\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>", {}},
         "已经损坏"},
        {"the workbook's relationships declaring their namespace twice",
         {{}, {}, {}, "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\" "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\"" +
          relationships + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         "已经损坏"},
    };
    std::vector<Case> cases;
    for (const auto &b : books)
        cases.push_back({b.what, parts(b.book), b.expected});
    expectBounded(cases);
}

TEST(HostileXlsx, WorkbooksAtTheLimitsReadInBoundedMemoryAndTime)
{
    std::vector<Case> cases = {
        {"1,000,000 shared strings of 40 characters and as many cells",
         {{"xl/sharedStrings.xml", SST, "<si><t>" + QByteArray(40, 's') + "</t></si>", 1000000, "</sst>"},
          {"xl/worksheets/sheet1.xml", kSheetHead, "<row><c t=\"s\"><v>7</v></c></row>", 1000000, kSheetTail}},
         "read 1 1000000"},
        {"2,000,000 numbers",
         {{"xl/worksheets/sheet1.xml", kSheetHead, "<row><c><v>1234567.891</v></c><c><v>-2.5E-3</v></c></row>", 1000000,
           kSheetTail}},
         "read 1 2000000"},
    };
    expectBounded(cases);
}

// 取消 is heeded at the ask that says it, in every kind of part, and the
// reading asks no more after it.
TEST(HostileXlsx, CancelEndsTheReadingAtTheAskThatSaysIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xlsx"));
    const QByteArray text = "<row><c t=\"inlineStr\"><is><t>" + QByteArray(20, 'x') + "</t></is></c></row>";
    const Case cases[] = {
        {"a worksheet of 100 MB", {{"xl/worksheets/sheet1.xml", kSheetHead, "<x/>", 25000000, kSheetTail}}, ""},
        {"many shared strings",
         {{"xl/sharedStrings.xml", SST, "<si><t>s</t><t>s</t></si>", 1900000, "</sst>"}},
         ""},
        {"many text cells", {{"xl/worksheets/sheet1.xml", kSheetHead, text, 1000000, kSheetTail}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeXlsx(path, c.parts);
        xlsx::testing::CountedReadings counted;
        // 取消 pressed some way into the reading: at its 100th ask.
        constexpr qint64 kPressAt = 100;
        qint64 asked = 0;
        const auto keepGoing = [&] { return ++asked < kPressAt; };
        EXPECT_THROW(xlsx::readWorkbook(path, keepGoing), xlsx::Cancelled);
        EXPECT_EQ(asked, kPressAt);
        EXPECT_EQ(counted.counts.asks, kPressAt);
        EXPECT_LE(counted.counts.mostWorkBetweenAsks, kMostWorkBetweenAsks);
    }
}

TEST(HostileXlsx, OneTokenDoesNotHoldOffCancel)
{
    QByteArray attributes = "<row r=\"1\"";
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    attributes += "/>";
    const std::vector<Case> cases = {
        {"a tag of 100,000 attributes",
         {{"xl/worksheets/sheet1.xml", kSheetHead + attributes, {}, 0, kSheetTail}},
         "属性太多"},
        {"a UTF-16 DTD expanding a parameter entity 200,000 times",
         {{"xl/worksheets/sheet1.xml",
           "\xFF\xFE" + utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                              "<!DOCTYPE worksheet [<!ENTITY % e \"<!ENTITY f '" +
                              QByteArray(1000, 'x') + "'>\">"),
           utf16("%e;<!---->"), 200000, utf16("]><worksheet xmlns=\"" SPREADSHEETML "\"/>")}},
         "声明"},
    };
    expectBounded(cases);
}

TEST(HostileXlsx, TheArchiveDirectoryIsCountedBeforeItIsRead)
{
    const std::vector<Case> cases = {
        {"300,000 parts", {}, "部件太多", [](const QString &path) { addDirectoryEntries(path, 300000); }},
        {"65,535 parts", {}, "read 1 0", [](const QString &path) { addDirectoryEntries(path, 65533); }},
    };
    expectBounded(cases);
}

TEST(HostileXlsx, NamespaceDeclarationsOfOpenElementsKeepBoundedMemory)
{
    const QByteArray megabyte(1040000, 'u'); // a tag just within what one may hold
    const std::vector<Case> cases = {
        {"255 nested elements declaring a namespace of 1 MB",
         {{"xl/worksheets/sheet1.xml", WORKSHEET, "<a xmlns:p=\"" + megabyte + "\">", 255,
           QByteArray("</a>").repeated(255) + "</worksheet>"}},
         "命名空间声明太多"},
        {"65 nested elements declaring a namespace each",
         {{"xl/worksheets/sheet1.xml", WORKSHEET, "<a xmlns:p=\"" + QByteArray(60, 'u') + "\">", 65,
           QByteArray("</a>").repeated(65) + "</worksheet>"}},
         "命名空间声明太多"},
    };
    expectBounded(cases);
}

namespace
{

struct XlsShape {
    const char *what;
    std::function<testxls::XlsBook()> make;
    const char *expected; // a part of the message, or what the reading says
};

testxls::XlsBook manySheets(int count)
{
    testxls::XlsBook b;
    for (int i = 0; i < count; ++i)
        b.number(b.addSheet(QStringLiteral("S%1").arg(i)), 0, 0, i);
    return b;
}

} // namespace

// Reads `path` whole, then again with 取消 pressed at asks spread over that
// reading (`percents` of its asks): wherever it comes, the reading ends at
// that ask, asking no more.
void expectCancelHeededThroughout(const QString &path, const char *what, const char *expected,
                                  std::initializer_list<int> percents)
{
    const QString out = path + QStringLiteral(".said");
    const Reading whole = readInChild(path, out);
    EXPECT_TRUE(whole.ended) << whole.said.toStdString();
    EXPECT_TRUE(whole.said.contains(QString::fromUtf8(expected))) << whole.said.toStdString();
    EXPECT_LT(whole.peak, kAllowedPeak);
    EXPECT_LE(whole.mostWork, kMostWorkBetweenAsks);
    std::printf("%-50s %6lld ms %5lld MB  %6lld asks, at most %7lld bytes apart\n", what, whole.ms, whole.peak >> 20,
                whole.asks, whole.mostWork);
    for (const int percent : percents)
        expectCancelHeededAt(path, out, whole.asks, std::max<qint64>(1, whole.asks * percent / 100));
}

TEST(HostileXls, CancelEndsTheReadingAtTheAskThatSaysItWhereverItIsPressed)
{
    const XlsShape shapes[] = {
        {"1,900,544 shared-string cells row by row",
         [] { return testxls::oneStringSheet(65536, 29, testxls::CellOrder::Rows); }, "read 1 1900544"},
        {"1,900,544 shared-string cells column by column",
         [] { return testxls::oneStringSheet(65536, 29, testxls::CellOrder::Columns); }, "read 1 1900544"},
        {"1,900,544 shared-string cells all at A1",
         [] { return testxls::oneStringSheet(65536, 29, testxls::CellOrder::OnePlace); }, "read 1 1"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hostile.xls"));
    for (const XlsShape &shape : shapes) {
        SCOPED_TRACE(shape.what);
        ASSERT_TRUE(testxls::writeFile(path, testxls::xlsFile(shape.make(), 12)));
        keepForBench(path, shape.what);
        expectCancelHeededThroughout(path, shape.what, shape.expected, {10, 40, 70, 95});
    }
}

// How the reading of `path` asked whether to go on, from its start to its
// end.
xlsx::testing::ReadCounts readingCounts(const QString &path)
{
    xlsx::testing::CountedReadings counted;
    EXPECT_NO_THROW(xlsx::readWorkbook(path, [] { return true; }));
    return counted.counts;
}

// Cells put in order after the sheet is read (an .xls or .xlsx writes them
// in any order): the reading asks whether to go on meanwhile as it does
// while it reads them. Each file is read beside one of the same records
// whose cells come in order already: the one to be put in order asks at
// least once more for every 16,384 cells, and never goes longer between
// two asks than a reading does.
TEST(HostileXlsx, TheReadingAsksWhileItPutsTheCellsInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto xlsFile = [&](const char *name, testxls::CellOrder order) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(testxls::writeFile(path, testxls::xlsFile(testxls::oneStringSheet(65536, 29, order), 12)));
        return path;
    };
    // The same bytes but for where the cells are: without a place, each
    // comes after the one before.
    const auto xlsxFile = [&](const char *name, const QByteArray &row) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeXlsx(path, {{"xl/sharedStrings.xml", SST "<si><t>青岛啤酒</t></si></sst>", {}, 0, {}},
                         {"xl/worksheets/sheet1.xml", kSheetHead, row, 1000000, kSheetTail}});
        return path;
    };
    const struct Pair {
        QString unordered, ordered;
        qint64 cells;
    } pairs[] = {
        {xlsFile("columns.xls", testxls::CellOrder::Columns), xlsFile("rows.xls", testxls::CellOrder::Rows),
         65536 * 29},
        {xlsxFile("a1.xlsx", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"),
         xlsxFile("rows.xlsx", "<row x=\"1\"><c x=\"A1\" t=\"s\"><v>0</v></c></row>"), 1000000},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.unordered.toStdString());
        keepForBench(p.unordered, qPrintable(QFileInfo(p.unordered).completeBaseName() + QStringLiteral(" unordered")));
        const xlsx::testing::ReadCounts unordered = readingCounts(p.unordered), ordered = readingCounts(p.ordered);
        std::printf("%s: %lld asks, at most %lld bytes apart; in order: %lld asks\n",
                    qPrintable(QFileInfo(p.unordered).fileName()), unordered.asks, unordered.mostWorkBetweenAsks,
                    ordered.asks);
        EXPECT_GE(unordered.asks - ordered.asks, p.cells / 16384);
        EXPECT_LE(unordered.mostWorkBetweenAsks, kMostWorkBetweenAsks);
        EXPECT_LE(ordered.mostWorkBetweenAsks, kMostWorkBetweenAsks);
    }
}

TEST(HostileXls, MoreSheetsThanAWorkbookMayNameAreRefusedAsInXlsx)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("sheets.xls"));
    const XlsShape shapes[] = {
        {"4,096 sheets", [] { return manySheets(4096); }, "read 4096 4096"},
        {"4,097 sheets", [] { return manySheets(4097); }, "工作簿的工作表太多，无法导入"},
    };
    for (const XlsShape &shape : shapes) {
        SCOPED_TRACE(shape.what);
        ASSERT_TRUE(testxls::writeFile(path, testxls::xlsFile(shape.make(), 12)));
        const Reading r = readInChild(path, dir.filePath(QStringLiteral("said.txt")));
        EXPECT_TRUE(r.ended);
        EXPECT_EQ(r.said, QString::fromUtf8(shape.expected));
    }
}
