// The document lists and the goods list as the user waits for them: from
// the click until the grid is filled and painted, beside the list's bare
// statement on a kept connection opened as the program opens its own, and
// the bare paint of the screen it fills (Painted.h). Runs alternate; the
// first (cold, each side in processes of its own: Figures.h) and the median
// repeated times (Figures.h) are printed with their ratios to the bare statement and
// paint together, and the program exits non-zero
// when either ratio is above its target of 1.30. The last column is the
// repeated click's ratio to the bare statement alone (stmt), for comparison.
//
// bench_list_window --data DIR [--runs N] [form...]: DIR is a program folder
// (as jxc-gen makes), at its own business date (the day of its last sale).
// Timed, in this order:
//   every document list of the menus 进销存管理 and 其它管理 (or the lists
//   named): the business month chosen again in the month box, then "全部";
//   goods list (unless only document lists are named): opened from the menu
//   of the main window, shown maximized with its navigation screen as after
//   a login (the list made anew each time, maximized in the main window as
//   the menu opens it), then 刷新.
// A list's first 全部 is its first long fill; only the first list timed
// fills into memory the process has never touched: name one list to time
// that alone.
// The bare side of an opening is every statement the window ran on that
// opening (its layout rows, its category tree, the goods, its banner),
// recorded as SQLite ran them, values in place, and run again bare on
// connections kept to the same files. A list counts as painted once
// the events the opening or the click left have run, with them the paint
// of what they made dirty (Painted.h).
#include "../BareRead.h"
#include "../Figures.h"
#include "../MeasureClicks.h"
#include "../WindowBenchApp.h"
#include "../Painted.h"
#include "app/Wiring.h"
#include "documents/frames/DocumentListFrame.h"
#include "masterdata/goods/GoodsCatalog.h"
#include "masterdata/goods/frmjbxx_spgl.h"
#include "platform/grid/FlexGrid.h"
#include "shared/Glmk.h"
#include "shared/Installation.h"
#include "shared/LoginState.h"
#include "shell/MDIfrmmain.h"
#include "shell/MainMenu.h"
#include "shell/WindowRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QComboBox>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace
{

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double timed(const std::function<void()> &f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return msSince(t0);
}

// The window painted as the screen would paint it after the click.
void painted(QWidget *w)
{
    QCoreApplication::processEvents();
    w->repaint();
}

// The statements the program's own connections start while a recorder
// lives, with the file each ran on.
class StatementRecorder
{
public:
    struct Ran {
        QString path;
        QByteArray sql;
    };
    explicit StatementRecorder(std::vector<db::ConnectionPtr> conns) : conns_(std::move(conns))
    {
        for (const db::ConnectionPtr &c : conns_)
            sqlite3_trace_v2(c->handle(), SQLITE_TRACE_STMT, &StatementRecorder::traced, this);
    }
    ~StatementRecorder()
    {
        for (const db::ConnectionPtr &c : conns_)
            sqlite3_trace_v2(c->handle(), 0, nullptr, nullptr);
    }
    std::vector<Ran> take() { return std::exchange(ran_, {}); }

private:
    static int traced(unsigned, void *self, void *stmt, void *text)
    {
        // A trigger's own steps come as comments: their statement is already
        // counted. The schema version a connection reads before it takes a
        // kept query is its own bookkeeping, not one of the window's.
        if (std::strncmp(static_cast<const char *>(text), "--", 2) == 0 ||
            std::strcmp(static_cast<const char *>(text), "PRAGMA schema_version") == 0)
            return 0;
        auto *r = static_cast<StatementRecorder *>(self);
        auto *st = static_cast<sqlite3_stmt *>(stmt);
        char *expanded = sqlite3_expanded_sql(st);
        r->ran_.push_back({QString::fromUtf8(sqlite3_db_filename(sqlite3_db_handle(st), "main")),
                           QByteArray(expanded ? expanded : static_cast<const char *>(text))});
        sqlite3_free(expanded);
        return 0;
    }
    std::vector<db::ConnectionPtr> conns_;
    std::vector<Ran> ran_;
};

bool forParent = false; // a child of the benchmark's first process
bool coldBare = false;  // a child timing the bare side's first figures (Figures.h)

WindowFigures measure(int runs, const std::function<void()> &click, const std::function<size_t()> &bare,
                      const std::function<ui::FlexGrid *()> &grid, const std::function<void()> &before = {},
                      bool bareKnown = false)
{
    return measureClicks(runs, coldBare, click, bare, grid, before, bareKnown);
}

int report(const QString &what, const WindowFigures &f)
{
    return figures::report(what, f, forParent);
}

// The document lists the menus 进销存管理 and 其它管理 open.
QStringList documentLists(shell::WindowRegistry &registry)
{
    QStringList forms;
    for (const shell::MenuItemDef &item : shell::menuItems()) {
        const QString parent = QString::fromLatin1(item.parent);
        if (item.action != shell::MenuAction::Open || !item.window ||
            (parent != QLatin1String("jxcgl") && parent != QLatin1String("qtgl")))
            continue;
        const QString form = QString::fromLatin1(item.window);
        if (registry.kind(form) == shell::WindowKind::Child && !forms.contains(form))
            forms << form;
    }
    return forms;
}

// A document list's period chosen in its month box (by the box's own
// signal, as the user's choice), until filled and painted, beside the bare
// list statement; returns 1 when a target is missed.
int timeDocumentList(frames::DocumentListFrame *w, int index, int runs, BareConnection &kept)
{
    const WindowFigures f = measure(
        runs,
        [&] {
            PaintCounter gridPaints(w->VSFlexGrid1->findChild<QAbstractItemView *>()->viewport());
            w->cmbmonth->setCurrentIndex(index);
            emit w->cmbmonth->activated(index);
            paintedAfterClick(w->VSFlexGrid1, gridPaints);
        },
        [&] {
            // The statement of the period chosen, as the month box's choice
            // makes it, whether or not the click has run yet.
            const QString shown = std::exchange(w->cmbmonthTag, QString::number(index < 12 ? index + 1 : 0));
            const auto st = w->listStatement();
            w->cmbmonthTag = shown;
            return bareStatement(kept.handle(), st.sql, st.params);
        },
        [&] { return w->VSFlexGrid1; }, {}, true);
    return report(w->windowTitle() + QLatin1Char(' ') + w->cmbmonth->itemText(index), f);
}

} // namespace

int main(int argc, char **argv)
{
    WindowBenchApp app(argc, argv);
    const WindowBenchArgs given = windowBenchArgs(argc, argv, 20); // each first figure a median of ten
    const QString &data = given.data;
    const int runs = given.runs;
    const QStringList &named = given.rest;
    forParent = given.forParent;
    coldBare = given.coldBare;
    if (data.isEmpty()) {
        std::fprintf(stderr, "usage: bench_list_window --data DIR [--runs N] [--processes P] [form...]\n");
        return 2;
    }
    if (!forParent && given.processes > 1) {
        const int missed = figures::fromChildren(given.processes, given.args, "what (ms)", false);
        return missed < 0 ? 2 : missed > 0 ? 1 : 0;
    }
    if (!logInAtBusinessDate(data))
        return 2;
    LoginState &s = loginState();
    std::printf("%s at %s, %d runs\n", qPrintable(data), qPrintable(s.BusinessDate.toString(Qt::ISODate)), runs);
    shell::WindowRegistry &registry = shell::WindowRegistry::instance();
    app::registerAllWindows(registry);
    const auto kept = openBare(glmk::DataConnString());

    if (!forParent)
        figures::printHeader("what (ms)", false);
    int missed = 0;
    // The goods list, timed below, is named by its form name too.
    const QString goodsName = QStringLiteral("frmjbxx_spgl");
    const QStringList lists = named.isEmpty() ? documentLists(registry) : named;
    for (const QString &form : lists) {
        if (form == goodsName)
            continue;
        auto *w = qobject_cast<frames::DocumentListFrame *>(registry.open(form));
        if (!w) {
            std::fprintf(stderr, "%s: no such document list\n", qPrintable(form));
            registry.close(form);
            return 2;
        }
        w->resize(1024, 700);
        painted(w);
        // The window opened on the business month: chosen again, then 全部.
        missed += timeDocumentList(w, w->cmbmonth->currentIndex(), runs, *kept);
        missed += timeDocumentList(w, w->cmbmonth->findText(QStringLiteral("全部")), runs, *kept);
        registry.close(form);
        QCoreApplication::processEvents();
    }
    if (!named.isEmpty() && !named.contains(goodsName))
        return missed > 0 ? 1 : 0;

    const QString goodsForm = QStringLiteral("frmjbxx_spgl");
    // The goods list opens from the menu of the main window, shown with its
    // navigation screen as after a login.
    auto *mainWindow = new MDIfrmmain;
    mainWindow->showMaximized();
    mainWindow->showNavigation(true);
    painted(mainWindow);
    const auto goodsBare = [&] { return bareStatement(kept->handle(), goods::goodsBaseSql(), {}); };
    frmjbxx_spgl *goodsList = nullptr;
    // The window's files are open before the first opening, as the bare
    // side's are.
    StatementRecorder recorder({glmk::OpenData(), glmk::OpenAccount(), glmk::OpenAdvert()});
    QHash<QString, std::shared_ptr<BareConnection>> bareFiles;
    size_t statementsRun = 0;
    const WindowFigures opened = measure(
        runs,
        [&] {
            mainWindow->menuClick(QStringLiteral("jbxx_spgl"));
            goodsList = qobject_cast<frmjbxx_spgl *>(registry.find(goodsForm));
            // A new window: its first paint is the whole window.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        },
        [&] {
            size_t goodsRows = 0;
            const auto ran = recorder.take();
            statementsRun = ran.size();
            bool firstFillRan = false;
            const QString firstFill = goodsList->config().firstFillSql;
            const QString firstFillHead = firstFill.left(firstFill.indexOf(QLatin1String(" WHERE ")));
            for (const StatementRecorder::Ran &r : ran) {
                auto &conn = bareFiles[r.path];
                if (!conn)
                    conn = openBare(r.path);
                const QString sql = QString::fromUtf8(r.sql);
                firstFillRan = firstFillRan || sql.startsWith(firstFillHead);
                goodsRows = std::max(goodsRows, bareStatement(conn->handle(), sql, {}));
            }
            // The rows the window read on a thread of its own, unless it
            // had to read them again itself.
            if (!firstFillRan) {
                goodsRows = std::max(goodsRows,
                                     bareStatement(kept->handle(), firstFill, goodsList->config().firstFillParams));
                ++statementsRun;
            }
            return goodsRows;
        },
        [&] { return goodsList->VSFlexGrid1; },
        [&] {
            registry.close(goodsForm); // the next opening makes the window anew
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            recorder.take(); // what closing ran is not the opening's
        });
    missed += report("goods list opened", opened);
    std::printf("goods list opened: its bare side is the %zu statements the window ran, the one read ahead included\n",
                statementsRun);
    if (!goodsList) {
        std::fprintf(stderr, "frmjbxx_spgl: no goods list\n");
        return 2;
    }
    const WindowFigures refreshed = measure(
        runs,
        [&] {
            PaintCounter gridPaints(goodsList->VSFlexGrid1->findChild<QAbstractItemView *>()->viewport());
            goodsList->cmdsx->click();
            paintedAfterClick(goodsList->VSFlexGrid1, gridPaints);
        },
        [&] {
            const QString key = goodsList->selectedKey();
            if (key.isEmpty())
                return goodsBare();
            const auto st = goods::goodsInCategory(key);
            return bareStatement(kept->handle(), st.sql, st.params);
        },
        [&] { return goodsList->VSFlexGrid1; });
    missed += report("goods list 刷新", refreshed);
    registry.close(goodsForm);
    return missed > 0 ? 1 : 0;
}
