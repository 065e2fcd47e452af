// The type-ahead lists as the user waits for them: from the key typed into
// the box until the list under it is filled and painted, beside the bare
// statement the box runs for that text (TypeAhead::listingFor, as the box
// itself makes it) on a kept connection opened with the program's flags,
// and the bare paint of the screenful it shows (Painted.h). Cold (the
// first key of a process) and repeated (the box emptied, the same key
// again: the median of five or more), with their ratios, held to 1.30 or
// one frame (Figures.h). Timed, on a program folder (as jxc-gen makes) at
// its own business date:
//   采购入库单's goods box (in its line editor, opened by 新增), 借入单's
//   partner box and 采购入库单's supplier box: Down in the empty box (every
//   row listed) and a first key that matches most rows;
//   then, in each box, the keys of a word typed 30 ms apart, as a fast
//   typist does: how long each key waited before the box took it (target:
//   none more than one frame, 16 ms).
//
// bench_typeahead --data DIR [--runs N] [--processes P]
#include "../BareRead.h"
#include "../Figures.h"
#include "../MeasureClicks.h"
#include "../Painted.h"
#include "../WindowBenchApp.h"
#include "app/Wiring.h"
#include "documents/frames/TypeAhead.h"
#include "platform/grid/DropDownGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shell/WindowRegistry.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace
{

bool forParent = false;
bool coldBare = false;

struct Box {
    QString what;           // "借入单 partner"
    QLineEdit *box = nullptr;
    ui::DropDownGrid *list = nullptr;
    frames::TypeAhead *typeAhead = nullptr;
};

int report(const QString &what, const WindowFigures &f)
{
    return figures::report(what, f, forParent);
}

// The box empty and focused, its list closed: where a user starts typing.
void emptied(const Box &b)
{
    b.box->clear();
    b.list->closeUp();
    b.box->window()->activateWindow();
    b.box->setFocus();
    QCoreApplication::processEvents();
}

// `key` typed into the box (Down: Qt::Key_Down with no text), timed until
// the list is painted, beside its bare statement.
int timeKey(const Box &b, const QString &label, int runs, BareConnection &kept, const QString &typed)
{
    const auto listing = [&] {
        return typed.isEmpty() ? b.typeAhead->listingOfAll() : b.typeAhead->listingFor(typed);
    };
    const WindowFigures f = measureClicks(
        runs, coldBare,
        [&] {
            PaintCounter paints(b.list->view()->viewport());
            if (typed.isEmpty())
                QTest::keyClick(b.box, Qt::Key_Down);
            else
                QTest::keyClicks(b.box, typed);
            paintedAfterClick(b.list, paints);
        },
        [&] {
            const auto l = listing();
            return bareStatement(kept.handle(), l.sql, l.params);
        },
        [&] { return static_cast<ui::FlexGrid *>(b.list); }, [&] { emptied(b); }, true);
    return report(b.what + QLatin1Char(' ') + label, f);
}

double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The keys of `word` typed 30 ms apart into the empty box: each is taken
// when the one before it and the paint it left are done, or at its time.
// Prints the wait of each key; 1 when one waited longer than a frame.
int typeFast(const Box &b, const QString &word)
{
    constexpr int kApartMs = 30;
    emptied(b);
    std::vector<double> waits, handled;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < word.size(); ++i) {
        const auto due = t0 + std::chrono::milliseconds(kApartMs * i);
        while (std::chrono::steady_clock::now() < due) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const auto taken = std::chrono::steady_clock::now();
        waits.push_back(msBetween(due, taken));
        QTest::keyClicks(b.box, word.mid(i, 1));
        QCoreApplication::processEvents(); // the paint it left, as the screen paints it
        QCoreApplication::processEvents();
        handled.push_back(msBetween(taken, std::chrono::steady_clock::now()));
    }
    const double worst = *std::max_element(waits.begin(), waits.end());
    const bool missed = worst > figures::kFrameMs;
    if (!forParent || !coldBare) {
        std::printf("%s: \"%s\" typed %d ms apart, %lld rows at the end; each key's wait (and its handling) ms:",
                    b.what.toUtf8().constData(), word.toUtf8().constData(), kApartMs, (long long)(b.list->rows() - 1));
        for (size_t i = 0; i < waits.size(); ++i)
            std::printf(" %.1f (%.1f)", waits[i], handled[i]);
        std::printf("; longest wait %.1f ms: %s\n", worst, missed ? "missed (target 16 ms)" : "met (target 16 ms)");
        std::fflush(stdout);
    }
    return missed ? 1 : 0;
}

int timeBox(const Box &b, int runs, BareConnection &kept, const QString &firstKey, const QString &word)
{
    if (!b.box || !b.list || !b.typeAhead) {
        std::fprintf(stderr, "%s: no type-ahead box\n", b.what.toUtf8().constData());
        std::_Exit(2);
    }
    int missed = timeKey(b, QStringLiteral("Down (all)"), runs, kept, {});
    missed += timeKey(b, QStringLiteral("key \"") + firstKey + QLatin1Char('"'), runs, kept, firstKey);
    missed += typeFast(b, word);
    emptied(b);
    return missed;
}

Box partnerBox(QWidget *window, const QString &what)
{
    return {what, window->findChild<QLineEdit *>(QStringLiteral("txtdwmc")),
            window->findChild<ui::DropDownGrid *>(QStringLiteral("VSFlexGrid2")),
            window->findChild<frames::TypeAhead *>()};
}

// A window of the registry opened, shown and laid out; exits when there is
// no such window.
QWidget *openWindow(shell::WindowRegistry &registry, const QString &form)
{
    QWidget *w = registry.open(form);
    if (!w) {
        std::fprintf(stderr, "%s: no such window\n", qPrintable(form));
        std::_Exit(2);
    }
    w->resize(1024, 700);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    WindowBenchApp app(argc, argv);
    const WindowBenchArgs given = windowBenchArgs(argc, argv, 10);
    const int runs = given.runs;
    forParent = given.forParent;
    coldBare = given.coldBare;
    const QString goodsKey = QStringLiteral("S"), goodsWord = QStringLiteral("SP00012");
    const QString partnerKey = QStringLiteral("0"), partnerWord = QStringLiteral("GYS0001");
    if (given.data.isEmpty()) {
        std::fprintf(stderr, "usage: bench_typeahead --data DIR [--runs N] [--processes P]\n");
        return 2;
    }
    if (!forParent && given.processes > 1) {
        const int missed = figures::fromChildren(given.processes, given.args, "type-ahead (ms)", false);
        return missed < 0 ? 2 : missed > 0 ? 1 : 0;
    }
    if (!logInAtBusinessDate(given.data))
        return 2;
    const auto kept = openBare(glmk::DataConnString());
    if (!forParent)
        std::printf("%s at %s, %d runs; goods %s, partners %s\n", qPrintable(given.data),
                    qPrintable(loginState().BusinessDate.toString(Qt::ISODate)), runs,
                    qPrintable(kept->scalar(QStringLiteral("SELECT count(*) FROM spxxb")).toString()),
                    qPrintable(kept->scalar(QStringLiteral("SELECT count(*) FROM wldwb")).toString()));
    ui::testing::install();
    shell::WindowRegistry &registry = shell::WindowRegistry::instance();
    app::registerAllWindows(registry);
    if (!forParent)
        figures::printHeader("type-ahead (ms)", false);
    int missed = 0;

    // 采购入库单: its goods box in the line editor 新增 opens, then its
    // supplier box.
    const QString receipt = QStringLiteral("frmjxcgl_cgrkd");
    QWidget *w = openWindow(registry, receipt);
    bool editorShown = false;
    ui::testing::queueModal([&](QDialog *editor) {
        editorShown = true;
        editor->show();
        QCoreApplication::processEvents();
        const Box goods{QStringLiteral("采购入库单 goods"), editor->findChild<QLineEdit *>(QStringLiteral("txtspmc")),
                        editor->findChild<ui::DropDownGrid *>(QStringLiteral("VSFlexGrid1")),
                        editor->findChild<frames::TypeAhead *>()};
        missed += timeBox(goods, runs, *kept, goodsKey, goodsWord);
        return int(QDialog::Rejected);
    });
    if (auto *add = w->findChild<QPushButton *>(QStringLiteral("cmdxz")))
        add->click();
    if (!editorShown) {
        std::fprintf(stderr, "%s: 新增 opened no line editor\n", qPrintable(receipt));
        return 2;
    }
    ui::testing::reset();
    ui::testing::install();
    QCoreApplication::processEvents();
    missed += timeBox(partnerBox(w, QStringLiteral("采购入库单 supplier")), runs, *kept, partnerKey, partnerWord);
    registry.close(receipt);
    QCoreApplication::processEvents();

    const QString borrowing = QStringLiteral("frmjxcgl_jrjcd");
    w = openWindow(registry, borrowing);
    missed += timeBox(partnerBox(w, QStringLiteral("借入单 partner")), runs, *kept, partnerKey, partnerWord);
    registry.close(borrowing);
    std::fflush(stdout);
    return missed > 0 ? 1 : 0;
}
