// A report's 导出 as the user waits for it: from 保存 in the file dialog
// until the question "导出成功，是否打开…？" stands over the window, beside
// the least work writing the same cells (LeastSheet.h: each cell the export
// writes, typed as it types them, numbers where the grid keeps a figure,
// date cells, texts, each cell of a run the grid shows merged with its own,
// read from the grid before its clock starts; a bare loop spelling the
// sheet's XML, deflated with zlib at the program's level on a thread of its
// own), in the same process, runs alternating; the two workbooks' cells are
// compared once, value for value and number format for number format. Printed
// with each side's peak memory added (the process's, over what it held when
// the writing began), the longest the window's thread went without running
// its events while exporting, and two runs cancelled with the progress
// notice's 取消, once while rows are written and once as soon as the notice
// says the file is packed (a packing over before the click reaches the
// notice has nothing to honour): the time from the click until the export
// gave up, and whether
// anything was left behind.
//
// bench_export --data DIR [--form FORM] [--merge] [--from DATE] [--to DATE] [--runs N]:
// DIR is a program folder (jxc-gen makes one), FORM a report window
// (frmbbcx_xsbb_xsmxb, 销售明细表, by default) queried from the first day of
// the year of the folder's last sale to that day (or over the dates given),
// or a list window as it opens (frmjbxx_spgl, 商品管理); --merge ticks its
// 合并类别 first:
// on `jxc-gen --scale 2` about 100,000 rows of 销售明细表. The exit code is 1 when a target is
// missed: the first run and the median within 1.30 of the least work's, at most 50 MB added,
// 取消 honoured within 500 ms, nothing left behind.
//
// The workbook exported is then read back as an import reads it, timed
// (target 20 s, which any workbook within the reading's limits meets), with
// the longest the reading went without asking whether to go on (target
// 250 ms) and 取消 pressed at moments spread over it (honoured within
// 500 ms). bench_export --read FILE... does the same for the workbooks
// given alone (the hostile ones the tests make, kept with
// JXC_KEEP_WORKBOOKS=DIR), without a program folder.
#include "BareReport.h"
#include "LeastSheet.h"
#include "../BareRead.h"
#include "../DialogAnswers.h"
#include "../PeakMemory.h"
#include "../WindowBenchApp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/xlsx/Workbook.h"
#include "app/Wiring.h"
#include "shared/listframe/CategoryListFrame.h"
#include "reports/ReportWindow.h"
#include "shared/Glmk.h"
#include "shared/grid/GridExport.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <map>
#include <string_view>
#include <vector>
#include <zip.h>

namespace
{
using Clock = std::chrono::steady_clock;

// The least work, timed: the cells read beforehand written as a workbook
// (LeastSheet.h); ms, and the peak memory it added.
double bareWrite(const least::SheetCells &cells, const QString &path, double *addedMb)
{
    resetPeak();
    const double base = statusMb("VmRSS");
    const auto t0 = Clock::now();
    const bool written = least::writeSheet(cells, path);
    const double ms = msSince(t0);
    *addedMb = statusMb("VmHWM") - base;
    if (!written)
        std::printf("the least work could not write %s\n", qPrintable(path));
    return ms;
}

// A part of a workbook (the first sheet's XML by default), unpacked; empty
// when it has none.
std::string partXml(const QString &path, const char *part = "xl/worksheets/sheet1.xml")
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    std::string xml;
    zip_stat_t st;
    if (zip_stat(z, part, 0, &st) == 0)
        if (zip_file_t *f = zip_fopen(z, part, 0)) {
            xml.resize(size_t(st.size));
            if (zip_fread(f, xml.data(), xml.size()) != zip_int64_t(xml.size()))
                xml.clear();
            zip_fclose(f);
        }
    zip_discard(z);
    return xml;
}

// The value of attribute `name` (with its `="`) in the tag `tag`, its
// entities read back; empty when the tag has none.
std::string attribute(std::string_view tag, std::string_view name)
{
    const size_t a = tag.find(name);
    if (a == std::string_view::npos)
        return {};
    const size_t from = a + name.size();
    const std::string_view raw = tag.substr(from, tag.find('"', from) - from);
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
        static const std::pair<std::string_view, char> entities[] = {
            {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&apos;", '\''}};
        bool entity = false;
        for (const auto &[spelled, c] : entities)
            if (raw.substr(i, spelled.size()) == spelled) {
                value += c;
                i += spelled.size() - 1;
                entity = true;
                break;
            }
        if (!entity)
            value += raw[i];
    }
    return value;
}

// The number format each cell style of a workbook shows its cells in, by
// the style's index ("General" for none): a date cell is a date by it, a
// figure shows its decimals by it.
std::vector<std::string> styleFormats(const QString &path)
{
    // The formats a spreadsheet knows by their number alone.
    static const std::map<std::string, std::string> builtIn = {
        {"0", "General"},     {"1", "0"},          {"2", "0.00"},     {"3", "#,##0"},    {"4", "#,##0.00"},
        {"9", "0%"},          {"10", "0.00%"},     {"11", "0.00E+00"}, {"12", "# ?/?"},  {"13", "# ?\?/?\?"},
        {"14", "mm-dd-yy"},   {"15", "d-mmm-yy"},  {"16", "d-mmm"},    {"17", "mmm-yy"}, {"22", "m/d/yy h:mm"},
        {"49", "@"}};
    const std::string xml = partXml(path, "xl/styles.xml");
    std::map<std::string, std::string> codes = builtIn;
    for (size_t at = xml.find("<numFmt "); at != std::string::npos; at = xml.find("<numFmt ", at + 1)) {
        const std::string_view tag = std::string_view(xml).substr(at, xml.find('>', at) - at);
        codes[attribute(tag, "numFmtId=\"")] = attribute(tag, "formatCode=\"");
    }
    std::vector<std::string> formats;
    const size_t begin = xml.find("<cellXfs"), end = xml.find("</cellXfs>");
    if (begin == std::string::npos || end == std::string::npos)
        return formats;
    for (size_t at = xml.find("<xf ", begin); at != std::string::npos && at < end; at = xml.find("<xf ", at + 1)) {
        const std::string_view tag = std::string_view(xml).substr(at, xml.find('>', at) - at);
        std::string id = attribute(tag, "numFmtId=\"");
        if (id.empty())
            id = "0";
        const auto code = codes.find(id);
        formats.push_back(code == codes.end() ? "number format " + id + " (undefined)" : code->second);
    }
    return formats;
}

// A cell of a sheet's XML: its reference, type and style attributes, and
// what it holds (its <v> or <is>) as written.
struct XmlCell {
    std::string_view ref, type, style, held;
};

// The cell of `xml` from `at` on, moving `at` past it; false after the last.
bool nextCell(std::string_view xml, size_t &at, XmlCell &cell)
{
    const size_t open = xml.find("<c r=\"", at);
    if (open == std::string_view::npos)
        return false;
    const size_t tagEnd = xml.find('>', open);
    const std::string_view tag = xml.substr(open, tagEnd - open);
    const auto attr = [&](std::string_view name) {
        const size_t a = tag.find(name);
        if (a == std::string_view::npos)
            return std::string_view();
        const size_t from = a + name.size();
        return tag.substr(from, tag.find('"', from) - from);
    };
    cell = {attr("r=\""), attr(" t=\""), attr(" s=\""), {}};
    if (tag.back() == '/') {
        at = tagEnd + 1;
        return true;
    }
    const size_t close = xml.find("</c>", tagEnd);
    cell.held = xml.substr(tagEnd + 1, close - tagEnd - 1);
    at = close + 4;
    return true;
}

// Whether the least work's workbook holds the export's cells: compared
// once, untimed, in the two sheets' XML, cell for cell: the same places,
// types (numbers, dates as their day numbers, texts) and values as
// written, and styles that stand for one another throughout (the same
// cells share a style in both) and show their cells in the same number
// format (a day's number is a date cell by it). The cells and formats that
// differ are printed.
bool sameCells(const QString &exported, const QString &bare)
{
    const std::string x = partXml(exported), y = partXml(bare);
    if (x.empty() || y.empty()) {
        std::printf("the cells could not be compared: a workbook without its sheet  missed\n");
        return false;
    }
    std::map<std::string_view, std::string_view> styleOf, styleFrom;
    qint64 cells = 0, numbers = 0, differ = 0;
    size_t i = 0, j = 0;
    XmlCell a, b;
    for (;;) {
        const bool more = nextCell(x, i, a), moreBare = nextCell(y, j, b);
        if (!more && !moreBare)
            break;
        ++cells;
        numbers += more && a.type.empty() ? 1 : 0;
        if (more && moreBare) {
            const auto [to, newTo] = styleOf.emplace(a.style, b.style);
            const auto [from, newFrom] = styleFrom.emplace(b.style, a.style);
            if (a.ref == b.ref && a.type == b.type && a.held == b.held && to->second == b.style &&
                from->second == a.style)
                continue;
        }
        if (!more)
            a = {"(none)", {}, {}, {}};
        if (!moreBare)
            b = {"(none)", {}, {}, {}};
        if (differ++ < 5)
            std::printf("  the export wrote <c r=\"%.*s\" s=\"%.*s\">%.*s, the least work <c r=\"%.*s\" s=\"%.*s\">%.*s\n",
                        int(a.ref.size()), a.ref.data(), int(a.style.size()), a.style.data(),
                        int(std::min<size_t>(a.held.size(), 60)), a.held.data(), int(b.ref.size()), b.ref.data(),
                        int(b.style.size()), b.style.data(), int(std::min<size_t>(b.held.size(), 60)), b.held.data());
        if (!more || !moreBare)
            break;
    }
    // The styles paired above, each side's number format.
    const std::vector<std::string> formatsX = styleFormats(exported), formatsY = styleFormats(bare);
    const auto formatOf = [](const std::vector<std::string> &formats, std::string_view style) {
        const size_t i = style.empty() ? 0 : size_t(std::atoi(std::string(style).c_str()));
        return i < formats.size() ? formats[i] : "style " + std::string(style) + " (undefined)";
    };
    qint64 formatsDiffer = 0;
    for (const auto &[styleX, styleY] : styleOf) {
        const std::string fx = formatOf(formatsX, styleX), fy = formatOf(formatsY, styleY);
        if (fx == fy)
            continue;
        ++formatsDiffer;
        std::printf("  the export shows its cells of style %.*s as \"%s\", the least work those of its style %.*s as "
                    "\"%s\"\n",
                    int(styleX.size()), styleX.data(), fx.c_str(), int(styleY.size()), styleY.data(), fy.c_str());
    }
    differ += formatsDiffer;
    std::printf("the least work's cells are the export's: %lld cells (%lld numbers and dates, %zu styles), "
                "%lld differ (%lld of them styles' number formats)%s\n",
                (long long)cells, (long long)numbers, styleOf.size(), (long long)differ, (long long)formatsDiffer,
                differ ? "  missed" : "");
    return differ == 0;
}

// Whatever an export left in its folder besides the files named `keep`.
QStringList leftIn(const QString &folder, const QStringList &keep = {})
{
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &k : keep)
        left.removeAll(k);
    return left;
}

struct ExportRun {
    double ms = -1;          // 保存 until the question stands
    double addedMb = 0;      // peak memory added meanwhile
    double longestGapMs = 0; // the longest the window's events waited
    double cancelMs = -1;    // 取消 until the export gave up
    bool noticeShown = false;
    qint64 rowsShown = 0;    // the most rows the notice said were done
    bool cancelled = false;  // 取消 was pressed
    double packingMs = -1;   // from the notice saying it packs until the question
};

enum class CancelAt { Never, Rows, Packing };

// Clicks the window's 导出 and answers its dialogs as a user: the file name
// typed into the save dialog and 保存, then 否 to the question (or 取消 in
// the progress notice).
ExportRun exportOnce(QPushButton *exportButton, const QString &file, CancelAt cancelAt)
{
    ExportRun run;
    Clock::time_point tCancel{}, packingSeen{};
    EventWaits waits;
    SaveClick click;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        waits.look(click.saved && run.ms < 0);
        run.longestGapMs = waits.longestMs;
        QWidget *modal = QApplication::activeModalWidget();
        if (click.answer(modal, file, waits))
            return;
        if (auto *p = qobject_cast<QProgressDialog *>(modal); p && p->isVisible()) {
            run.noticeShown = true;
            run.rowsShown = std::max<qint64>(run.rowsShown, p->value());
            // Packing: as soon as the notice says so.
            if (packingSeen == Clock::time_point{} && p->labelText().startsWith(QStringLiteral("正在保存")))
                packingSeen = Clock::now();
            const bool now = cancelAt == CancelAt::Rows ? p->value() >= p->maximum() * 2 / 5
                                                        : cancelAt == CancelAt::Packing && packingSeen != Clock::time_point{};
            if (now && !cancelled) {
                cancelled = true;
                tCancel = Clock::now();
                clickButton(p, QStringLiteral("取消"));
            }
            return;
        }
        // A cancelled export says so: the time until then is the cancel's.
        // The question whether to open the file means the workbook was whole
        // before 取消 reached the notice: nothing was left to honour.
        const auto asks = [](QMessageBox *box) {
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("否"))
                    return true;
            return false;
        };
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible() && cancelled && asks(box))
            cancelled = false;
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible() && cancelled) {
            if (run.cancelMs < 0)
                run.cancelMs = msSince(tCancel);
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("确定"))
                    b->click();
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible() && run.ms < 0) {
            run.ms = msSince(click.at);
            if (packingSeen != Clock::time_point{})
                run.packingMs = msSince(packingSeen);
            run.addedMb = statusMb("VmHWM") - click.baseMb;
            for (QAbstractButton *b : box->buttons())
                if (b->text() == QStringLiteral("否"))
                    b->click();
        }
    });
    poll.start();
    exportButton->click();
    poll.stop();
    run.cancelled = cancelled;
    if (cancelled) {
        if (run.cancelMs < 0)
            run.cancelMs = msSince(tCancel);
        run.addedMb = statusMb("VmHWM") - click.baseMb;
    }
    return run;
}
// Reads `path` as an import does: timed, with the longest silence between
// two asks whether to go on, then again with 取消 pressed at moments spread
// over that reading; prints the figures and gives the targets missed.
int measureReading(const QString &path)
{
    constexpr double kReadTargetMs = 20000, kSilenceTargetMs = 250, kCancelTargetMs = 500;
    QString said = QStringLiteral("read");
    double longest = 0;
    auto last = Clock::now();
    const auto t0 = last;
    try {
        xlsx::readWorkbook(path, [&] {
            longest = std::max(longest, msSince(last));
            last = Clock::now();
            return true;
        });
    } catch (const xlsx::Error &e) {
        said = e.message();
    }
    longest = std::max(longest, msSince(last));
    const double ms = msSince(t0);
    int missed = (ms > kReadTargetMs ? 1 : 0) + (longest > kSilenceTargetMs ? 1 : 0);
    std::printf("reading %s: %.0f ms (target 20000) %s, at most %.0f ms without asking (target 250) %s; %s\n",
                qPrintable(QFileInfo(path).fileName()), ms, ms > kReadTargetMs ? "missed" : "met", longest,
                longest > kSilenceTargetMs ? "missed" : "met", qPrintable(said));
    std::printf("  取消 at");
    double slowest = 0;
    for (const int percent : {10, 40, 70, 95}) {
        const double pressAt = ms * percent / 100;
        const auto start = Clock::now();
        double pressed = -1;
        try {
            xlsx::readWorkbook(path, [&] {
                if (msSince(start) < pressAt)
                    return true;
                if (pressed < 0)
                    pressed = msSince(start);
                return false;
            });
        } catch (const xlsx::Error &) {
        }
        const double late = pressed < 0 ? 0 : msSince(start) - pressAt;
        slowest = std::max(slowest, late);
        std::printf(" %.0f ms: %.0f ms;", pressAt, late);
    }
    missed += slowest > kCancelTargetMs ? 1 : 0;
    std::printf(" honoured within %.0f ms (target 500) %s\n", slowest, slowest > kCancelTargetMs ? "missed" : "met");
    std::fflush(stdout);
    return missed;
}
} // namespace

int main(int argc, char **argv)
{
    WindowBenchApp app(argc, argv);
    QString data, form = QStringLiteral("frmbbcx_xsbb_xsmxb");
    int runs = 5;
    QDate from, to;
    QStringList reads;
    bool merge = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--read") == 0) {
            while (i + 1 < argc && argv[i + 1][0] != '-')
                reads << QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--form") == 0 && i + 1 < argc)
            form = QString::fromLatin1(argv[++i]);
        else if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc)
            from = QDate::fromString(QString::fromLatin1(argv[++i]), Qt::ISODate);
        else if (std::strcmp(argv[i], "--to") == 0 && i + 1 < argc)
            to = QDate::fromString(QString::fromLatin1(argv[++i]), Qt::ISODate);
        else if (std::strcmp(argv[i], "--merge") == 0)
            merge = true;
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(5, std::atoi(argv[++i]));
    }
    if (!reads.isEmpty() && data.isEmpty()) {
        int missed = 0;
        for (const QString &file : reads)
            missed += measureReading(file);
        return missed > 0 ? 1 : 0;
    }
    if (data.isEmpty()) {
        std::fprintf(stderr, "usage: bench_export --data DIR [--form FORM] [--merge] [--from DATE] [--to DATE] [--runs N]\n"
                             "       bench_export --read FILE...\n");
        return 2;
    }
    if (!logInForBench(data))
        return 2;
    {
        auto conn = glmk::OpenData();
        if (!to.isValid())
            to = businessDateOf(*conn);
        if (!from.isValid())
            from = QDate(to.year(), 1, 1);
    }
    loginState().BusinessDate = to;
    loginState().SessionYear = to.year();
    app::registerAllWindows(shell::WindowRegistry::instance());
    QWidget *w = shell::WindowRegistry::instance().open(form);
    auto *report = qobject_cast<reports::ReportWindow *>(w);
    auto *list = qobject_cast<listframe::ListFrame *>(w);
    if (!(report && report->cmdcx && report->cmddc) && !(list && list->cmddc)) {
        std::fprintf(stderr, "%s: no report window with 查询 and 导出, nor a list with 导出\n", qPrintable(form));
        return 2;
    }
    w->resize(1024, 700);
    w->show();
    QCoreApplication::processEvents();
    // 合并类别 ticked as the user ticks it: the grid shows each run of a
    // category merged.
    QCheckBox *mergeBox = report ? report->chkhblb : nullptr;
    if (auto *categories = qobject_cast<listframe::CategoryListFrame *>(w))
        mergeBox = categories->chkhblb;
    if (merge && !mergeBox) {
        std::fprintf(stderr, "%s: no 合并类别 to tick\n", qPrintable(form));
        return 2;
    }
    if (merge && !mergeBox->isChecked())
        mergeBox->click();
    QPushButton *exportButton = report ? report->cmddc : list->cmddc;
    if (report) {
        if (report->dtpqsrq)
            report->dtpqsrq->setDate(from);
        if (report->dtpjzrq)
            report->dtpjzrq->setDate(to);
        report->cmdcx->click();
    }
    QCoreApplication::processEvents();
    ui::FlexGrid *grid = report ? report->shownGrid() : list->VSFlexGrid1;
    int merged = 0;
    for (int c = 0; c < grid->cols(); ++c)
        merged += grid->colShown(c) && grid->mergeCells() == ui::MergeMode::Free && grid->mergeCol(c) ? 1 : 0;
    std::printf("%s %s, %s to %s: %d rows, %d shown columns (%d merged); %d CPUs, load %s\n", qPrintable(form),
                qPrintable(w->windowTitle()), qPrintable(from.toString(Qt::ISODate)),
                qPrintable(to.toString(Qt::ISODate)), grid->rows(), int(glmk::ExportedTextColumns(*grid).size()),
                merged, QThread::idealThreadCount(), [] {
                    QFile f(QStringLiteral("/proc/loadavg"));
                    static QByteArray l;
                    l = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
                    return l.constData();
                }());

    QTemporaryDir dir;
    int missed = 0;
    least::SheetCells cells;
    bool cellsRead = false;
    double first = 0, firstBare = 0, added = 0, bareAdded = 0, gap = 0;
    std::vector<double> exports, bares;
    bool noticeShown = true;
    std::printf("%-6s %10s %10s %7s %11s %11s %9s\n", "run", "export ms", "bare ms", "ratio", "export +MB",
                "bare +MB", "gap ms");
    for (int i = 0; i < runs; ++i) {
        const QString file = dir.filePath(QStringLiteral("export%1.xlsx").arg(i));
        const ExportRun e = exportOnce(exportButton, file, CancelAt::Never);
        if (e.ms < 0 || !QFile::exists(file)) {
            std::printf("run %d: the export did not end with its question\n", i + 1);
            return 1;
        }
        // The least work's cells are read once and kept, after the first
        // export: memory it freed cannot come back to the later exports.
        if (!cellsRead) {
            cells = least::cellsOf(*grid);
            cellsRead = true;
        }
        double bareMb = 0;
        const double b = bareWrite(cells, dir.filePath(QStringLiteral("bare%1.xlsx").arg(i)), &bareMb);
        std::printf("%-6d %10.0f %10.0f %7.2f %11.1f %11.1f %9.0f\n", i + 1, e.ms, b, e.ms / b, e.addedMb, bareMb,
                    e.longestGapMs);
        std::fflush(stdout);
        if (i == 0) {
            first = e.ms;
            firstBare = b;
        }
        exports.push_back(e.ms);
        bares.push_back(b);
        added = std::max(added, e.addedMb);
        bareAdded = std::max(bareAdded, bareMb);
        gap = std::max(gap, e.longestGapMs);
        noticeShown = noticeShown && e.noticeShown;
    }
    std::sort(exports.begin(), exports.end());
    std::sort(bares.begin(), bares.end());
    const double best = exports[exports.size() / 2], bestBare = bares[bares.size() / 2]; // the medians
    const double ratio = best / bestBare, firstRatio = first / firstBare;
    const bool slow = ratio > 1.3 || firstRatio > 1.3, big = added > 50;
    std::printf("export %.0f ms (first %.0f), the least work %.0f ms (first %.0f): ratio repeated %.2f, first %.2f "
                "(target 1.30) %s\n",
                best, first, bestBare, firstBare, ratio, firstRatio, slow ? "missed" : "met");
    std::printf("memory added by the export %.1f MB (target 50; the least work %.1f MB) %s\n", added, bareAdded,
                big ? "missed" : "met");
    std::printf("file %.1f MB, the least work's %.1f MB\n",
                QFileInfo(dir.filePath(QStringLiteral("export0.xlsx"))).size() / 1e6,
                QFileInfo(dir.filePath(QStringLiteral("bare0.xlsx"))).size() / 1e6);
    const bool same = sameCells(dir.filePath(QStringLiteral("export0.xlsx")), dir.filePath(QStringLiteral("bare0.xlsx")));
    std::printf("longest wait of the window's events while exporting %.0f ms; progress notice %s\n", gap,
                noticeShown ? "shown" : "NOT shown");
    // A short export ends before its notice shows, as it should.
    missed += slow || big || (!noticeShown && first > 1000) || !same ? 1 : 0;

    for (const CancelAt at : {CancelAt::Rows, CancelAt::Packing}) {
        const QString folder = dir.filePath(at == CancelAt::Rows ? QStringLiteral("rows") : QStringLiteral("pack"));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/cancelled.xlsx");
        const ExportRun e = exportOnce(exportButton, file, at);
        const QStringList leftAtOnce = leftIn(folder);
        // A workbook already being packed is removed once its thread is done.
        const auto t0 = Clock::now();
        while (!leftIn(folder).isEmpty() && msSince(t0) < 30000)
            QThread::msleep(20);
        const QStringList left = leftIn(folder);
        if (at == CancelAt::Rows && !e.cancelled && !e.noticeShown) {
            // Nothing to press: the rows were written before the notice showed.
            std::printf("取消 while rows are written: the export ended before its notice showed (met)\n");
            QDir(folder).removeRecursively();
            continue;
        }
        if (at == CancelAt::Packing && !e.cancelled) {
            // Nothing to honour: the workbook was whole before a click could
            // reach the notice.
            if (e.packingMs < 0)
                std::printf("取消 while the file is packed: the export ended before the notice said it packs "
                            "(met)\n");
            else
                std::printf("取消 while the file is packed: the export ended %.0f ms after the notice said so, "
                            "before 取消 could be pressed (met)\n",
                            e.packingMs);
            QDir(folder).removeRecursively();
            continue;
        }
        const bool late = e.cancelMs < 0 || e.cancelMs > 500;
        std::printf("取消 while %s: honoured in %.0f ms (target 500) %s; left at once: %s; left after %.1f s: %s%s\n",
                    at == CancelAt::Rows ? "rows are written" : "the file is packed", e.cancelMs,
                    late ? "missed" : "met", leftAtOnce.isEmpty() ? "nothing" : qPrintable(leftAtOnce.join(u' ')),
                    msSince(t0) / 1000, left.isEmpty() ? "nothing" : qPrintable(left.join(u' ')),
                    left.isEmpty() ? "" : "  missed");
        missed += late || !left.isEmpty() ? 1 : 0;
    }

    missed += measureReading(dir.filePath(QStringLiteral("export0.xlsx")));
    for (const QString &file : reads)
        missed += measureReading(file);
    shell::WindowRegistry::instance().close(form);
    return missed > 0 ? 1 : 0;
}
