// A report window's 查询 as the user waits for it: from the click on the
// button until the grid is filled and painted, beside the report's bare
// statement on a kept connection opened as the program opens its own, and
// the bare paint of the screen it fills (Painted.h). Runs alternate; the
// first (cold, each side in processes of its own: Figures.h) and the median
// repeated times (Figures.h) are printed with their ratios to the bare statement and
// paint together, and the program exits non-zero
// when the first or the repeated ratio is above its target of 1.30. A report
// whose sums add the amounts as the documents stored them has a second bare
// side in the same runs, the least work giving its rows (a statement of its
// own written from the rows the window gives, least/LeastWork.h, read on a
// connection of its own): its ratios, first and repeated, are printed and
// held to 1.30 too, and its rows are compared with the window statement's
// value for value once.
//
// bench_report_window --data DIR [--from DATE] [--to DATE] [--file KIND]
// [form...|--every-least]: DIR is a program folder (as jxc-gen makes) or its
// data folder, queried over every day its sales span (or from/to the dates
// given), at its last day; --every-least measures every report that has a
// least work. KIND is the file measured: new (DIR as it is), upgraded (DIR
// taken back to version 3, its document headers without the amount
// decimals, and upgraded by the login) or both (the default with several
// processes: the new file, then the upgraded one, then both side by side).
// Each process is the program as it starts (ProgramStart.h), on a copy of DIR:
// system logged in through the login window at that day, the windows opened
// inside the main window. The peak memory of the process (what it held at
// its most since it started) is printed after each window; over at most a
// year it is held to 200 MB (a one-year sales summary).
//
// With --peaks [form...] nothing is timed: every report (or those named)
// is opened in a fresh process of its own, its 查询 clicked once and its
// rows painted, and the process's peak memory printed, the largest first,
// against 200 MB over at most a year (员工销售汇总表, 482,998 rows over the
// last year of `jxc-gen --scale 4`, is the largest); on both files (new,
// then upgraded) unless --file names one.
//
// A report that fills as it opens and has no 查询 (商品库存明细) is timed
// from its opening (as its menu item opens it, made anew each run) until its
// rows are painted, beside the same bare statement and paint, bound with the
// choices it opens on.
//
// "Until painted": the events the click left run, and with them the paint
// of every region it made dirty (the grid must be among them). The last
// column is the repeated click's ratio to the bare statement alone, for
// comparison.
//
// With --preview the window's 打印 follows its 查询: the time from the click
// until the preview shows its first page, the pages, and the peak memory the
// preview added beside their targets (1 s, 300 MB); with --pdf [--runs N]
// the preview's 输出PDF is clicked N times (5), its file dialog answered, and
// timed from 保存 until "已输出到…" stands, each run beside a bare QPdfWriter
// drawing the same texts and lines (pdfOnce, barePdfMs); the medians' ratio is
// held to 1.30, the memory the writing added to 300 MB, the window's events
// to waits of 500 ms, and a run cancelled at 40 % of the pages must give up
// within 500 ms and leave no file. 销售明细表 (frmbbcx_xsbb_xsmxb) over the
// three years of `jxc-gen --scale 4` makes over 10,000 pages.
#include "BareReport.h"
#include "../DialogAnswers.h"
#include "../Figures.h"
#include "../Painted.h"
#include "../PeakMemory.h"
#include "../ProgramStart.h"
#include "platform/report/PageView.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPreview.h"
#include "platform/core/Clock.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Desktop.h"
#include "reports/Register.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "reports/ReportWindow.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shell/InstanceLock.h"
#include "shell/WindowRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The preview's 输出PDF as the user waits for it: from 保存 in the file
// dialog until "已输出到…" stands (or, cancelled, until the notice says so),
// with the longest the window's events waited meanwhile.
struct PdfRun {
    double ms = -1;          // 保存 until the message
    double addedMb = 0;      // peak over what the process held at 保存
    double longestGapMs = 0; // the longest wait of the window's events
    double cancelMs = -1;    // 取消 until the writing gave up
    bool noticeShown = false;
    bool fileLeft = false;
};

PdfRun pdfOnce(report::ReportPreview *p, const QString &file, bool cancel)
{
    PdfRun run;
    Clock::time_point tCancel{};
    EventWaits waits;
    SaveClick click;
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        waits.look(click.saved && run.ms < 0 && run.cancelMs < 0);
        run.longestGapMs = waits.longestMs;
        QWidget *modal = QApplication::activeModalWidget();
        if (click.answer(modal, file, waits))
            return;
        if (auto *d = qobject_cast<QProgressDialog *>(modal); d && d->isVisible()) {
            run.noticeShown = true;
            if (cancel && !cancelled && d->value() >= d->maximum() * 2 / 5) {
                cancelled = true;
                tCancel = Clock::now();
                clickButton(d, QStringLiteral("取消"));
            }
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
            if (cancelled && run.cancelMs < 0)
                run.cancelMs = msSince(tCancel);
            else if (!cancelled && run.ms < 0)
                run.ms = msSince(click.at);
            run.addedMb = statusMb("VmHWM") - click.baseMb;
            for (QAbstractButton *b : box->buttons())
                b->click();
        }
    });
    poll.start();
    p->tool(QStringLiteral("输出PDF"))->trigger();
    poll.stop();
    run.fileLeft = QFile::exists(file);
    return run;
}

// The bare side: a QPdfWriter of the program's resolution drawing the same
// texts in the same boxes with the same fonts and flags, and the same lines,
// page after page, as the report layer lays each page out (that laying out,
// which reads the rows' texts, is not timed); no clip, no progress.
double barePdfMs(const report::BandReport &r, const QPageLayout &layout, const QString &path)
{
    const report::Pagination pagination = report::paginate(r, report::pageArea(layout));
    report::PagePainter pages(r, pagination);
    Clock::duration drawing{};
    auto t0 = Clock::now();
    QPdfWriter writer(path);
    writer.setResolution(report::kPdfResolution);
    writer.setCreator(QStringLiteral("禾穗进销存管理系统"));
    writer.setPageLayout(layout);
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double s = pages.scaleFor(writer.logicalDpiY());
    painter.scale(s, s);
    drawing += Clock::now() - t0;
    for (int i = 0; i < pagination.pageCount(); ++i) {
        const std::vector<report::Drawn> items = pages.layOut(i);
        t0 = Clock::now();
        if (i > 0)
            writer.newPage();
        for (const report::Drawn &d : items) {
            if (d.isLine) {
                painter.setPen(d.pen);
                painter.drawLine(d.line);
                continue;
            }
            painter.setPen(Qt::black);
            painter.setFont(d.font);
            painter.drawText(d.box, d.flags, d.text);
        }
        drawing += Clock::now() - t0;
    }
    t0 = Clock::now();
    painter.end();
    drawing += Clock::now() - t0;
    return std::chrono::duration<double, std::milli>(drawing).count();
}

// Clicks the window's 打印 and measures the modal preview it opens, and
// with `pdf` its 输出PDF beside the bare writer, `runs` times each, runs
// alternating, and once cancelled; returns true when a target was missed.
bool previewOf(reports::ReportWindow *w, bool pdf, int runs)
{
    resetPeak();
    const double base = statusMb("VmRSS");
    double firstMs = -1, openPeak = 0;
    int pages = 0;
    bool pdfMissed = false;
    QTemporaryDir dir;
    const auto t0 = Clock::now();
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *p = qobject_cast<report::ReportPreview *>(QApplication::activeModalWidget());
        if (!p || !p->isVisible())
            return;
        poll.stop();
        p->findChild<report::PageView *>()->viewport()->grab(); // its first page painted
        firstMs = msSince(t0);
        pages = p->pageCount();
        openPeak = statusMb("VmHWM") - base;
        if (pdf) {
            const QString file = dir.filePath(QStringLiteral("r.pdf")), bare = dir.filePath(QStringLiteral("bare.pdf"));
            std::vector<double> program, bareMs, added, gaps;
            qint64 size = 0, bareSize = 0;
            bool noticeShown = true;
            for (int i = 0; i < runs; ++i) {
                QFile::remove(file);
                const PdfRun run = pdfOnce(p, file, false);
                program.push_back(run.ms);
                added.push_back(run.addedMb);
                gaps.push_back(run.longestGapMs);
                noticeShown = noticeShown && run.noticeShown;
                size = QFileInfo(file).size();
                QFile::remove(bare);
                bareMs.push_back(barePdfMs(p->currentReport(), p->pageLayout(), bare));
                bareSize = QFileInfo(bare).size();
                std::printf("  PDF run %d: %.2f s, bare %.2f s (%.0f / %.0f MB)\n", i + 1, program.back() / 1000.0,
                            bareMs.back() / 1000.0, double(size) / 1e6, double(bareSize) / 1e6);
                std::fflush(stdout);
            }
            QFile::remove(file);
            const PdfRun stop = pdfOnce(p, file, true);
            const double ms = figures::median(program), b = figures::median(bareMs);
            const double ratio = ms / std::max(1.0, b), peak = *std::max_element(added.begin(), added.end());
            const double gap = *std::max_element(gaps.begin(), gaps.end());
            const bool slow = ratio > 1.30, big = peak > 300, late = stop.cancelMs < 0 || stop.cancelMs > 500;
            const bool stalled = gap > 500 || !noticeShown;
            std::printf("  PDF: %d pages, median of %d: %.1f s (%.1f ms a page), bare QPdfWriter %.1f s, ratio %.2f "
                        "(target 1.30)%s; memory added %.0f MB (target <= 300)%s; events waited at most %.0f ms "
                        "(notice %s)%s; 取消 at %d%% took %.0f ms (target 500)%s, %s\n",
                        pages, runs, ms / 1000.0, ms / std::max(1, pages), b / 1000.0, ratio, slow ? "  missed" : "",
                        peak, big ? "  missed" : "", gap, noticeShown ? "shown" : "not shown", stalled ? "  missed" : "",
                        40, stop.cancelMs, late ? "  missed" : "", stop.fileLeft ? "a file was left  missed" : "no file left");
            pdfMissed = slow || big || late || stalled || stop.fileLeft;
        }
        p->reject();
    });
    poll.start();
    w->cmddy->click();
    const bool slow = firstMs < 0 || firstMs > 1000, big = openPeak > 300;
    std::printf("  preview: %d pages%s; first page %.0f ms (target < 1000)%s; memory added %.0f MB (target <= 300)%s\n",
                pages, pages < 10000 ? " (fewer than the 10,000 the long preview is measured on)" : "", firstMs,
                slow ? "  missed" : "", openPeak, openPeak > 300 ? "  missed" : "");
    return slow || big || pdfMissed;
}

// Which widgets painted while one lives (a window opened has none to watch
// before it is made).
class PaintedWidgets : public QObject
{
public:
    PaintedWidgets() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintedWidgets() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool painted(QWidget *w) const { return std::find(painted_.begin(), painted_.end(), w) != painted_.end(); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            painted_.push_back(static_cast<QWidget *>(o));
        return false;
    }

private:
    std::vector<QWidget *> painted_;
};

// The data file at `path` taken back to version 3, as a file of that
// version stands: its document headers without the column of the amount
// decimals their lines were rounded at. The program's login upgrades it.
bool takeBackToVersion3(const QString &path, QString *why)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const std::pair<const char *, const char *> kept[] = {{"cgb", "jexs"},   {"xsb", "jexs"}, {"hsb", "jexs"},
                                                          {"flb", "jexs"},   {"jrjcb", "jexs"}, {"czb", "jexs"},
                                                          {"czb", "czhjexs"}};
    for (const auto &[table, column] : kept) {
        const QByteArray has =
            QByteArray("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = '" + column + "'";
        sqlite3_stmt *st = nullptr;
        bool present = false;
        if (ok && sqlite3_prepare_v2(db, has.constData(), -1, &st, nullptr) == SQLITE_OK)
            present = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
        if (ok && present)
            ok = sqlite3_exec(db, (QByteArray("ALTER TABLE ") + table + " DROP COLUMN " + column).constData(),
                              nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (ok)
        ok = sqlite3_exec(db, "PRAGMA user_version=3; PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) ==
             SQLITE_OK;
    if (!ok && why)
        *why = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    return ok;
}

// The two files' figures side by side, each window's repeated and first
// click with their ratios to the least work (to its own statement where it
// has none).
void printBothFiles(const std::vector<WindowFigures> &fresh, const std::vector<WindowFigures> &upgraded)
{
    std::printf("\nthe new file and the same file upgraded from version 3: the click (ms) and its ratio to the least "
                "work and paint (l.r.; r.: to the window's own statement where it has no least work), repeated and "
                "first\n");
    std::printf("%s %9s %6s %9s %6s   %9s %6s %9s %6s\n", figures::padded(QStringLiteral("window"), 28).constData(),
                "new rep", "l.r.", "1st", "l.r.", "upg. rep", "l.r.", "1st", "l.r.");
    const auto ratios = [](const WindowFigures &f) {
        const bool plain = f.plain >= 0;
        std::printf(" %9.1f %5.2f%s %9.1f %5.2f%s", f.click, plain ? figures::plainRatio(f) : figures::ratio(f),
                    plain ? " " : "r", f.click0, plain ? figures::firstPlainRatio(f) : figures::firstRatio(f),
                    plain ? " " : "r");
    };
    for (const WindowFigures &f : fresh) {
        std::printf("%s", figures::padded(f.what, 28).constData());
        ratios(f);
        std::printf("  ");
        const auto u = std::find_if(upgraded.begin(), upgraded.end(), [&](const WindowFigures &g) { return g.what == f.what; });
        if (u != upgraded.end())
            ratios(*u);
        std::printf("\n");
    }
    std::fflush(stdout);
}

// The days the folder's sales span, read before the program opens it.
reports::FilterValues salesSpan(const QString &programFolder)
{
    reports::FilterValues all;
    const auto conn = openBare(QDir(programFolder).filePath(QStringLiteral("data/zv_main.mdb")));
    all.from = QDate::fromString(conn->scalar(QStringLiteral("SELECT min(ywrq) FROM xsb")).toString().left(10),
                                 Qt::ISODate);
    all.to = QDate::fromString(conn->scalar(QStringLiteral("SELECT max(ywrq) FROM xsb")).toString().left(10),
                               Qt::ISODate);
    return all;
}

// The peak memory of this process, in MB, as the kernel counts it: what
// it held at its most since it started.
double processPeakMb()
{
    struct rusage use = {};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_maxrss) / 1024.0;
}

// A fresh process's one look at a report: the window opened as its menu
// opens it, its dates set, 查询 clicked and its rows painted; prints the
// rows and the process's peak memory for the parent ("PEAK").
int peakOnce(const QString &form, const reports::FilterValues &over)
{
    const reports::ReportDef *def = reports::findReport(form);
    if (!def) {
        std::fprintf(stderr, "%s: no such report window\n", qPrintable(form));
        return 2;
    }
    auto *w = qobject_cast<reports::ReportWindow *>(shell::WindowRegistry::instance().open(form));
    if (!w) {
        std::fprintf(stderr, "%s: no such report window\n", qPrintable(form));
        return 2;
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (def->hasButton("cmdcx") && w->cmdcx) {
        if (w->dtpqsrq)
            w->dtpqsrq->setDate(over.from);
        if (w->dtpjzrq)
            w->dtpjzrq->setDate(over.to);
        QCoreApplication::processEvents();
        PaintCounter gridPaints(w->shownGrid()->findChild<QAbstractItemView *>()->viewport());
        w->cmdcx->click();
        paintedAfterClick(w->shownGrid(), gridPaints);
    }
    std::printf("PEAK\t%s\t%s\t%d\t%.1f\n", qPrintable(form), qPrintable(w->windowTitle()), w->shownGrid()->rows(),
                processPeakMb());
    std::fflush(stdout);
    shell::WindowRegistry::instance().close(form);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::releaseInstanceLock();
    return 0;
}

// Every report's (or those of `forms`) peak memory, each from a fresh
// process (peakOnce) on `folder`, a copy of `data` as the file `kind`:
// printed largest first, held to 200 MB when the span is at most a year.
// The reports that missed it, or -1 when a process failed.
int peaksOfEveryReport(const QString &folder, const QString &data, const QString &kind, QDate from, QDate to,
                       const std::vector<QByteArray> &forms)
{
    reports::FilterValues span = salesSpan(data);
    if (from.isValid())
        span.from = from;
    if (to.isValid())
        span.to = to;
    const bool oneYear = span.from.daysTo(span.to) < 366;
    std::vector<QString> names;
    for (const QByteArray &f : forms)
        names.push_back(QString::fromLatin1(f));
    // A window the catalog lists twice (for the two statements it switches
    // between) is measured once: the process opens it as its menu does.
    if (names.empty())
        for (const reports::ReportDef *def : reports::allReports())
            if (std::find(names.begin(), names.end(), def->formName) == names.end())
                names.push_back(def->formName);
    struct Peak {
        QString form, title;
        int rows;
        double mb;
    };
    std::vector<Peak> peaks;
    for (const QString &form : names) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral("/proc/self/exe"),
                    {QStringLiteral("--data"), folder, QStringLiteral("--copy-of"), data, QStringLiteral("--file"), kind,
                     QStringLiteral("--from"), span.from.toString(Qt::ISODate), QStringLiteral("--to"),
                     span.to.toString(Qt::ISODate), QStringLiteral("--peak-of"), form});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::fprintf(stderr, "%s: the process failed\n", qPrintable(form));
            return -1;
        }
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> v = line.split('\t');
            if (v.size() == 5 && v[0] == "PEAK")
                peaks.push_back({QString::fromUtf8(v[1]), QString::fromUtf8(v[2]), v[3].toInt(), v[4].toDouble()});
        }
    }
    std::sort(peaks.begin(), peaks.end(), [](const Peak &a, const Peak &b) { return a.mb > b.mb; });
    std::printf("\n%s, %s to %s: the peak memory of a fresh process opening one report and clicking 查询 once%s\n",
                kind == QLatin1String("new") ? "the new file" : "the file taken back to version 3 and upgraded by the login",
                qPrintable(span.from.toString(Qt::ISODate)), qPrintable(span.to.toString(Qt::ISODate)),
                oneYear ? " (target 200 MB)" : "");
    int missed = 0;
    for (const Peak &p : peaks) {
        const bool big = oneYear && p.mb > 200;
        missed += big ? 1 : 0;
        std::printf("%s %s %8d rows %7.1f MB%s\n", figures::padded(p.form, 28).constData(),
                    figures::padded(p.title, 16).constData(), p.rows, p.mb,
                    !oneYear ? "" : big ? "  missed (target 200 MB)" : "  met (target 200 MB)");
    }
    std::fflush(stdout);
    return missed;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As main() makes the program's application; app::start sets it up.
    ui::useChineseSystemLocale();
    hideOffscreenNotes();
    // The copy of the folder outlives the program's hold on it: the lock of
    // its one running copy is let go before the copy is removed.
    std::optional<QTemporaryDir> copy;
    QApplication app(argc, argv);
    QString data;
    QDate from, to;
    std::vector<QByteArray> forms;
    bool preview = false, pdf = false, forParent = false, coldBare = false;
    // --peaks: every report's peak memory, each in a fresh process of its
    // own (--peak-of FORM) that opens it and clicks 查询 once.
    bool peaks = false;
    QString peakOf;
    QString copyOf; // the folder `data` is a copy of
    // The file measured: new (as DIR stands), upgraded (DIR taken back to
    // version 3 and upgraded by the login) or both, one after the other.
    QString fileKind = QStringLiteral("both");
    int processes = 20, runs = 5; // each first figure a median of ten
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        args << QString::fromLocal8Bit(argv[i]);
        if (std::strcmp(argv[i], "--every-least") == 0)
            forms.emplace_back(argv[i]);
        else if (std::strcmp(argv[i], "--peaks") == 0)
            peaks = true;
        else if (std::strcmp(argv[i], "--peak-of") == 0 && i + 1 < argc)
            peakOf = args.emplaceBack(QString::fromLatin1(argv[++i]));
        else if (std::strcmp(argv[i], "--preview") == 0)
            preview = true;
        else if (std::strcmp(argv[i], "--pdf") == 0)
            preview = pdf = true;
        else if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc)
            data = args.emplaceBack(QString::fromLocal8Bit(argv[++i]));
        else if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc)
            from = QDate::fromString(args.emplaceBack(QString::fromLatin1(argv[++i])), Qt::ISODate);
        else if (std::strcmp(argv[i], "--to") == 0 && i + 1 < argc)
            to = QDate::fromString(args.emplaceBack(QString::fromLatin1(argv[++i])), Qt::ISODate);
        else if (std::strcmp(argv[i], "--processes") == 0 && i + 1 < argc)
            processes = std::max(1, args.emplaceBack(QString::fromLatin1(argv[++i])).toInt());
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, args.emplaceBack(QString::fromLatin1(argv[++i])).toInt());
        else if (std::strcmp(argv[i], "--child") == 0)
            forParent = true;
        else if (std::strcmp(argv[i], "--cold-bare") == 0)
            coldBare = true;
        else if (std::strcmp(argv[i], "--copy-of") == 0 && i + 1 < argc)
            copyOf = args.emplaceBack(QString::fromLocal8Bit(argv[++i]));
        else if (std::strcmp(argv[i], "--file") == 0 && i + 1 < argc)
            fileKind = args.emplaceBack(QString::fromLatin1(argv[++i]));
        else
            forms.emplace_back(argv[i]);
    }
    if (data.isEmpty()) {
        std::fprintf(stderr, "usage: bench_report_window --data DIR [--from DATE] [--to DATE] [--processes P] "
                             "[--file new|upgraded|both] [--preview|--pdf [--runs N]] [--peaks] [form...|--every-least]\n");
        return 2;
    }
    if (fileKind != QLatin1String("new") && fileKind != QLatin1String("upgraded") && fileKind != QLatin1String("both")) {
        std::fprintf(stderr, "--file takes new, upgraded or both\n");
        return 2;
    }
    // One process (the preview's) measures one file: the new one unless told.
    if ((preview || processes <= 1) && fileKind == QLatin1String("both"))
        fileKind = QStringLiteral("new");
    // DIR is the program folder or its data folder. The processes log in
    // as the program's users do, which writes to the folder: they run on a
    // copy of it, made once for each file measured.
    const bool dataFolder = QFileInfo::exists(QDir(data).filePath(QStringLiteral("zv_main.mdb")));
    if (copyOf.isEmpty() && !QFileInfo::exists(QDir(data).filePath(QStringLiteral("data/zv_main.mdb"))) &&
        !dataFolder) {
        std::fprintf(stderr, "%s is no program folder with a data file (data/zv_main.mdb)\n",
                     qPrintable(QDir::toNativeSeparators(data)));
        return 2;
    }
    // A copy of DIR as the file `kind` it is measured on: the new file as it
    // stands, or taken back to version 3 (its login upgrades it).
    const auto copyAs = [&](std::optional<QTemporaryDir> &into, const QString &kind) {
        into.emplace();
        const QString folder = dataFolder ? QDir(into->path()).filePath(QStringLiteral("data")) : into->path();
        if (!copyFolder(data, folder)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(data));
            return false;
        }
        QString why;
        if (kind == QLatin1String("upgraded") &&
            !takeBackToVersion3(QDir(into->path()).filePath(QStringLiteral("data/zv_main.mdb")), &why)) {
            std::fprintf(stderr, "%s: cannot take the copy back to version 3: %s\n", qPrintable(data), qPrintable(why));
            return false;
        }
        return true;
    };
    const QStringList kinds = fileKind == QLatin1String("both") ? QStringList{QStringLiteral("new"), QStringLiteral("upgraded")}
                                                                 : QStringList{fileKind};
    if (peaks && peakOf.isEmpty()) {
        int missedAll = 0;
        for (const QString &kind : kinds) {
            std::optional<QTemporaryDir> of;
            if (!copyAs(of, kind))
                return 2;
            const int missed = peaksOfEveryReport(of->path(), data, kind, from, to, forms);
            if (missed < 0)
                return 2;
            missedAll += missed;
        }
        return missedAll > 0 ? 1 : 0;
    }
    // The preview is measured once, in this process.
    if (!forParent && processes > 1 && !preview) {
        int missedAll = 0;
        std::vector<std::vector<WindowFigures>> tables;
        for (const QString &kind : kinds) {
            std::optional<QTemporaryDir> of;
            if (!copyAs(of, kind))
                return 2;
            QStringList childArgs = args;
            childArgs[int(childArgs.indexOf(data))] = of->path();
            childArgs << QStringLiteral("--copy-of") << data << QStringLiteral("--file") << kind;
            std::printf("\n%s\n", kind == QLatin1String("new") ? "on the new file"
                                                               : "on the same file taken back to version 3 and upgraded by "
                                                                 "the login");
            std::fflush(stdout);
            tables.emplace_back();
            const int missed = figures::fromChildren(processes, childArgs, "window", true, &tables.back());
            if (missed < 0)
                return 2;
            missedAll += missed;
        }
        if (kinds.size() == 2)
            printBothFiles(tables[0], tables[1]);
        return missedAll > 0 ? 1 : 0;
    }
    if (copyOf.isEmpty()) {
        const QString kind = kinds.front();
        if (!copyAs(copy, kind))
            return 2;
        copyOf = std::exchange(data, copy->path());
        fileKind = kind;
    }
    if (forms.size() == 1 && forms.front() == "--every-least")
        forms = everyLeastWorkForm();
    if (forms.empty())
        forms = {"frmbbcx_xsbb_khxshzb", "frmbbcx_xsbb_khxsmxb"};
    reports::FilterValues all;
    try {
        all = salesSpan(data);
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(data), e.what());
        return 2;
    }
    if (from.isValid())
        all.from = from;
    if (to.isValid())
        all.to = to;
    // The login window proposes the clock's day: the folder's last.
    jxc::clock::setNow(QDateTime(all.to, QTime(9, 0)));
    installation::setProgramFolder(data);
    MDIfrmmain *mainWindow = startAndLogIn(app, QStringLiteral("system"));
    if (!mainWindow) {
        std::fprintf(stderr, "%s: the main window did not show after the login\n", qPrintable(data));
        return 2;
    }
    std::printf("%s: %s to %s, %s\n", qPrintable(copyOf), qPrintable(all.from.toString(Qt::ISODate)),
                qPrintable(all.to.toString(Qt::ISODate)),
                fileKind == QLatin1String("upgraded") ? "taken back to version 3 and upgraded by the login" : "the new file");
    if (!peakOf.isEmpty())
        return peakOnce(peakOf, all);
    const auto kept = openBare(glmk::DataConnString());
    // The least work's connection has none of the program's functions, and a
    // page cache of its own: its first run is as cold as the statement's.
    const auto keptPlain = openBare(glmk::DataConnString());

    const bool oneYear = all.from.daysTo(all.to) < 366;
    const double heldBefore = ownMb();
    if (!forParent)
        figures::printHeader("window", true, true);
    int missed = 0;
    for (const QByteArray &form : forms) {
        const QString name = QString::fromLatin1(form);
        const reports::ReportDef *def = reports::findReport(name);
        if (!def) {
            std::fprintf(stderr, "%s: no such report window\n", form.constData());
            return 2;
        }
        // A window without 查询 fills as it opens: its opening is timed,
        // made anew each run.
        const bool fillsOnOpen = !def->hasButton("cmdcx");
        reports::ReportWindow *w = nullptr;
        if (!fillsOnOpen) {
            w = qobject_cast<reports::ReportWindow *>(shell::WindowRegistry::instance().open(name));
            if (!w) {
                std::fprintf(stderr, "%s: no such report window\n", form.constData());
                return 2;
            }
            // Inside the main window, maximized, as its menu opens it.
            QCoreApplication::processEvents();
            if (w->dtpqsrq)
                w->dtpqsrq->setDate(all.from);
            if (w->dtpjzrq)
                w->dtpjzrq->setDate(all.to);
            QCoreApplication::processEvents(); // the dates' own repaint is not the click's
        }
        // The bare side binds what the window binds: its own choices as it
        // opened (its first document kind, say) over the dates set. A window
        // that fills as it opens binds its choices as it opens, which are
        // the values' own defaults (checked below once it opened).
        reports::FilterValues chosen = w ? w->filterValues() : reports::FilterValues{};
        // Opened as the menu opens it; the events the opening left run, with
        // them the paint of the whole new window, its grid among them.
        const auto open = [&](bool gridPaintsEaten) {
            PaintedWidgets watch;
            w = qobject_cast<reports::ReportWindow *>(shell::WindowRegistry::instance().open(name));
            if (!w)
                return;
            QCoreApplication::processEvents();
            QCoreApplication::processEvents(); // what the first pass posted (the frame maximized, then painted)
            QWidget *grid = w->shownGrid()->findChild<QAbstractItemView *>()->viewport();
            if (!gridPaintsEaten && !watch.painted(grid)) {
                std::fprintf(stderr, "  the grid was not painted after the opening: painted now\n");
                grid->repaint();
            }
        };
        const auto closeWindow = [&] {
            shell::WindowRegistry::instance().close(name);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            w = nullptr;
        };
        size_t rows = 0;
        double c0 = 0, b0 = 0, screen0 = 0, p0 = -1;
        std::vector<double> clicks, bares, screens, plains;
        const least::Stated plain = leastWorkOf(*def);
        const QString &plainSql = plain.sql;
        long long plainRows = -1;
        const auto leastWork = [&] {
            if (plainSql.isEmpty())
                return -1.0;
            auto t0 = std::chrono::steady_clock::now();
            plainRows = (long long)bareLeastWork(keptPlain->handle(), plainSql, chosen);
            return msSince(t0);
        };
        for (int i = 0; i <= figures::kRepeats; ++i) {
            if (fillsOnOpen && w)
                closeWindow();
            if (i == 0 && coldBare) { // the bare side's first figures, cold (Figures.h)
                auto t0 = std::chrono::steady_clock::now();
                rows = bareReport(kept->handle(), *def, chosen);
                b0 = msSince(t0);
                p0 = leastWork();
                {
                    GridPaintEater cellsLeft;
                    if (fillsOnOpen) {
                        open(true);
                    } else {
                        w->cmdcx->click();
                        QCoreApplication::processEvents();
                        QCoreApplication::processEvents();
                    }
                }
                if (!w) {
                    std::fprintf(stderr, "%s: no such report window\n", form.constData());
                    return 2;
                }
                screen0 = screenPaintMs(w->shownGrid(), true);
                c0 = -1;
                continue;
            }
            double tc = 0;
            if (fillsOnOpen) {
                auto t0 = std::chrono::steady_clock::now();
                open(false);
                tc = msSince(t0);
                if (!w) {
                    std::fprintf(stderr, "%s: no such report window\n", form.constData());
                    return 2;
                }
            } else {
                PaintCounter gridPaints(w->shownGrid()->findChild<QAbstractItemView *>()->viewport());
                auto t0 = std::chrono::steady_clock::now();
                w->cmdcx->click(); // as the user's click: the button's own signal
                paintedAfterClick(w->shownGrid(), gridPaints);
                tc = msSince(t0);
            }
            if (i == 0) // the first paint of these rows
                screen0 = screenPaintMs(w->shownGrid(), true);
            else
                screens.push_back(screenPaintMs(w->shownGrid()));
            auto t0 = std::chrono::steady_clock::now();
            rows = bareReport(kept->handle(), *def, chosen);
            const double tb = msSince(t0);
            const double tp = leastWork();
            if (i == 0) {
                c0 = tc;
                b0 = tb;
                p0 = tp;
            } else {
                clicks.push_back(tc);
                bares.push_back(tb);
                plains.push_back(tp);
            }
        }
        if (fillsOnOpen && reports::bindValues(w->filterValues()) != reports::bindValues(chosen)) {
            std::fprintf(stderr, "%s: the window opened on other choices than the bare statement binds\n",
                         form.constData());
            return 2;
        }
        const double c = figures::median(clicks), b = figures::median(bares), screen = figures::median(screens);
        const double peakMb = processPeakMb();
        WindowFigures f{QString::fromLatin1(form), rows, w->table().statementRows(), c, b, screen, c0, b0, screen0,
                        peakMb, oneYear ? 200.0 : 0.0};
        if (!plainSql.isEmpty()) {
            f.plain = figures::median(plains);
            f.plain0 = p0;
            f.plainRows = plainRows;
            // Once, untimed: the least work gives the window's rows, value
            // for value.
            const QStringList differs =
                leastWorkDiffers(kept->handle(), def->sql, keptPlain->handle(), plain, reports::bindValues(chosen));
            f.leastDiffers = differs.isEmpty() ? 0 : 1;
            if (!differs.isEmpty())
                std::printf("%s: the least work's rows are not the window's: %s\n", form.constData(),
                            qPrintable(differs.join(QStringLiteral("; "))));
        }
        if (forParent)
            figures::printForParent(f);
        else
            missed += figures::printLine(f, true, true);
        if (preview && w->cmddy)
            missed += previewOf(w, pdf, runs) ? 1 : 0;
        shell::WindowRegistry::instance().close(name);
        // Gone before the next window opens, as the program's event loop
        // deletes a closed window once the click that closed it returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCoreApplication::processEvents(); // what runs once the last window is gone
    const double heldAfter = ownMb();
    if (forParent)
        figures::printKeptForParent(heldBefore, heldAfter);
    else
        missed += figures::printKept(heldBefore, heldAfter);
    shell::releaseInstanceLock();
    return missed > 0 ? 1 : 0;
}
