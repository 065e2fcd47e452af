// Every list's and report's 导出 on a generated history, after the amount
// and quantity decimals were lowered, read back with the workbook reader and
// compared cell by cell with the grid it exports: each cell's text, merged on
// the screen or not; each number the figure the grid keeps (or, without one,
// the one its text shows), shown at the grid's decimals and with no more
// digits than it stands for, in the sheet's own text too; every row, total rows included, and a report's
// total the exact sum of the figures above it.

#include "AppFixture.h"
#include "PropertyRun.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"
#include "reports/ReportWindow.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridExport.h"
#include "shared/input/StoredFigure.h"
#include "shared/print/GridTable.h"
#include "shell/WindowRegistry.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"
#include "XlsxParts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>

#include <algorithm>

namespace
{

// The decimals the history is stored at, and those it is read at.
constexpr int kStored = 2;
constexpr int kShown = 1;

void setDecimals(int decimals)
{
    testenv::exec(QStringLiteral("UPDATE xtglb SET jews = ?, xsws = ?"), {decimals, decimals});
    loginState().AmountDecimals = qint16(decimals);
    loginState().QuantityDecimals = qint16(decimals);
}

// The decimals a number's text shows; -1 without a point.
int shownDecimals(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? -1 : int(text.size() - point - 1);
}

QString withoutSeparators(QString text)
{
    text.remove(QLatin1Char(','));
    return text.trimmed();
}

// The number as a text of the same look shows it, without separators.
QString shownLike(double value, const QString &text)
{
    const int d = shownDecimals(text.trimmed());
    QString s = fmt::number(value, std::max(d, 0));
    if (d < 0 && s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return withoutSeparators(s);
}

// What differs between the grid and the workbook its export wrote.
class Comparison
{
public:
    Comparison(const QString &where, const ui::FlexGrid &grid, const xlsx::Sheet &sheet)
        : where_(where), grid_(grid), sheet_(sheet)
    {
        for (int c = 0; c < grid.cols(); ++c)
            if (grid.colShown(c))
                shown_.append(c);
        text_ = glmk::ExportedTextColumns(grid);
    }

    int totalRows() const { return totalRows_; }
    QStringList differences()
    {
        if (sheet_.rowCount() != grid_.rows())
            note(QStringLiteral("%1 rows written of %2").arg(sheet_.rowCount()).arg(grid_.rows()));
        for (int r = 0; r < grid_.rows() && r < sheet_.rowCount(); ++r)
            for (int k = 0; k < shown_.size(); ++k)
                cell(r, k);
        totals();
        return problems_;
    }

private:
    bool marked(int r) const
    {
        return grid_.cellData(r, 0).toString() == QLatin1String(print::kTotalRowMark);
    }

    void note(const QString &what)
    {
        if (problems_.size() < 8)
            problems_ << where_ + QStringLiteral(": ") + what;
    }

    void cell(int r, int k)
    {
        const int c = shown_[k];
        const QString text = grid_.passingText(r, c);
        const QVariant got = sheet_.cell(r, k);
        const QString at = QStringLiteral("row %1 %2").arg(r).arg(grid_.textMatrix(0, c));
        if (got.typeId() != QMetaType::Double) {
            if (got.toString() != text)
                note(QStringLiteral("%1 holds \"%2\", the grid \"%3\"").arg(at, got.toString(), text));
            return;
        }
        const double value = got.toDouble();
        if (r == 0 || text_[k]) {
            note(QStringLiteral("%1 holds the number %2 for the text \"%3\"").arg(at).arg(value, 0, 'g', 17).arg(text));
            return;
        }
        if (shownLike(value, text) != withoutSeparators(text))
            note(QStringLiteral("%1 holds %2, shown as \"%3\" by the grid").arg(at).arg(value, 0, 'g', 17).arg(text));
        // The figure the grid keeps, as the decimal of its 15 digits.
        const std::optional<double> kept = glmk::KeptCellFigure(&grid_, r, c);
        double expected = 0;
        if (kept)
            expected = QString::number(*kept, 'g', 15).toDouble();
        else if (!xlsx::readNumber(text, &expected))
            note(QStringLiteral("%1 holds %2 for the text \"%3\"").arg(at).arg(value, 0, 'g', 17).arg(text));
        if (value != expected)
            note(QStringLiteral("%1 holds %2, the grid keeps %3")
                     .arg(at)
                     .arg(value, 0, 'g', 17)
                     .arg(kept.value_or(expected), 0, 'g', 17));
        // A report's average is worked out for the view: it stands for the
        // decimals it shows, no more.
        if (qobject_cast<const reports::ReportWindow *>(grid_.window()) &&
            grid_.textMatrix(0, c) == QStringLiteral("平均单价") &&
            fmt::decimalsOf(value) > std::max(0, shownDecimals(text)))
            note(QStringLiteral("%1 holds %2 for the \"%3\" it shows").arg(at).arg(value, 0, 'g', 17).arg(text));
    }

    // A report's closing total: the stored figures of the rows above added.
    void totals()
    {
        const auto *report = qobject_cast<const reports::ReportWindow *>(grid_.window());
        if (!report || &grid_ != report->findChild<ui::FlexGrid *>(QStringLiteral("VSFlexGrid1")))
            return;
        const reports::TotalsSpec &t = report->def().totals;
        if (!t.totalSums.isEmpty() || !t.groupField.isEmpty())
            return;
        // The total row: the marked row naming itself by the total's label.
        int last = std::min(grid_.rows(), sheet_.rowCount()) - 1;
        const auto labelled = [&](int r) {
            for (int k = 0; k < shown_.size(); ++k)
                if (grid_.passingText(r, shown_[k]).trimmed() == t.totalLabel.trimmed())
                    return true;
            return false;
        };
        while (last >= 1 && !(marked(last) && labelled(last)))
            --last;
        if (last < 1)
            return;
        ++totalRows_;
        for (const QString &key : t.totalSumKeys.isEmpty() ? t.sumKeys : t.totalSumKeys) {
            const int k = int(shown_.indexOf(grid_.colIndex(key)));
            if (k < 0 || std::any_of(t.copies.begin(), t.copies.end(), [&](const auto &p) { return p.second == key; }))
                continue;
            fmt::Sum sum = fmt::Sum::atFigures(kStored);
            for (int r = 1; r < last; ++r)
                if (!marked(r) && sheet_.cell(r, k).typeId() == QMetaType::Double)
                    sum.add(sheet_.cell(r, k).toDouble());
            if (sheet_.cell(last, k).toDouble() != sum.value())
                note(QStringLiteral("the total of %1 is %2, its rows add up to %3")
                         .arg(key)
                         .arg(sheet_.cell(last, k).toDouble(), 0, 'g', 17)
                         .arg(sum.value(), 0, 'g', 17));
        }
    }

    QString where_;
    const ui::FlexGrid &grid_;
    const xlsx::Sheet &sheet_;
    QList<int> shown_;
    QList<bool> text_;
    QStringList problems_;
    int totalRows_ = 0;
};

// The grid an export button writes: the one shown beside it.
ui::FlexGrid *gridOf(QPushButton *button)
{
    for (QWidget *w = button->parentWidget(); w; w = w->parentWidget())
        for (ui::FlexGrid *g : w->findChildren<ui::FlexGrid *>())
            if (g->isVisible() && g->objectName().startsWith(QLatin1String("VSFlexGrid")))
                return g;
    return nullptr;
}

class ExportSweepTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        loginAs();
    }

    // Shows every row the window can: all months of a list, the whole
    // history of a report.
    static void showAll(QWidget *w)
    {
        if (auto *months = w->findChild<QComboBox *>(QStringLiteral("cmbmonth")); months && months->isEnabled()) {
            months->setCurrentIndex(months->count() - 1);
            emit months->activated(months->count() - 1);
        }
        if (auto *report = qobject_cast<reports::ReportWindow *>(w)) {
            if (report->dtpqsrq)
                report->dtpqsrq->setDate(loginState().BusinessDate.addYears(-1));
            if (report->dtpjzrq)
                report->dtpjzrq->setDate(loginState().BusinessDate);
            if (report->cmdcx && report->cmdcx->isEnabled())
                onscreen::click(report->cmdcx);
        }
    }

    // A generated history of `steps` operations.
    static void makeHistory(quint64 seed, int steps)
    {
        auto conn = glmk::OpenData();
        property::Options o;
        o.seed = seed;
        o.steps = steps;
        o.checkEveryStep = false;
        const property::Report r = property::run(*conn, o, posting::Session::fromLogin());
        ASSERT_TRUE(r.ok()) << r.failure.toStdString();
    }

    // Every list and report window opened, showing all it can, and handed
    // to `each`; the debt query as its list opens it.
    void openEvery(const std::function<void(QWidget *, const QString &)> &each)
    {
        shell::WindowRegistry &registry = shell::WindowRegistry::instance();
        for (const QString &name : registry.names()) {
            const std::optional<shell::WindowKind> kind = registry.kind(name);
            if (name == QLatin1String("frmjbxx_qkcx")) {
                // The debt query of the partner owing most, as its list opens it.
                const qint64 partner =
                    testenv::scalar(QStringLiteral("SELECT id FROM wldwb ORDER BY abs(qkje) DESC LIMIT 1")).toLongLong();
                ui::testing::queueModal([&](QDialog *d) {
                    each(d, name);
                    return int(QDialog::Rejected);
                });
                registry.openModal(name, [partner](QWidget *d) { d->setProperty("dwid", partner); });
                continue;
            }
            if (kind != shell::WindowKind::Child && kind != shell::WindowKind::TopLevel)
                continue;
            QWidget *w = registry.open(name);
            if (!w)
                continue;
            onscreen::show(w);
            showAll(w);
            each(w, name);
            registry.close(name);
            ui::testing::messages().clear();
        }
    }

    // The cells that meet a workbook's limits, put into a grid's first shown
    // column below its rows: a text of the most a cell holds, one a
    // character longer, and a last row. With a sheet lowered to the header
    // and one row, every row stands in a sheet of its own.
    struct Planted {
        int most = -1, longer = -1, last = -1;
        QString mostText, longerText;
    };
    static Planted plant(ui::FlexGrid &grid)
    {
        Planted p;
        int column = -1;
        for (int k = 0; k < grid.cols(); ++k)
            if (grid.colShown(k)) {
                column = k;
                break;
            }
        if (column < 0)
            return p;
        p.most = grid.rows();
        p.longer = p.most + 1;
        p.last = p.most + 2;
        grid.setRows(grid.rows() + 3);
        p.mostText = QString(xlsx::kMaxCellText, QChar(u'长'));
        p.longerText = p.mostText + QStringLiteral("文");
        grid.setTextMatrix(p.most, column, p.mostText);
        grid.setTextMatrix(p.longer, column, p.longerText);
        grid.setTextMatrix(p.last, column, QStringLiteral("末行"));
        return p;
    }

    // The rows of every sheet as one, in their places in the grid, the
    // header row of the first.
    static xlsx::Sheet joined(const std::vector<xlsx::Sheet> &sheets)
    {
        xlsx::Sheet all;
        const int perSheet = xlsx::sheetRows() - 1;
        for (size_t s = 0; s < sheets.size(); ++s)
            for (int r = s == 0 ? 0 : 1; r < sheets[s].rowCount(); ++r)
                for (int k = 0; k < 256; ++k)
                    if (sheets[s].cell(r, k).isValid())
                        all.add(int(s) * perSheet + r, k, sheets[s].cell(r, k));
        all.finish();
        return all;
    }

    // Each export button of the window pressed, its workbook compared.
    void exportEach(QWidget *w, const QString &name)
    {
        onscreen::settle();
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (!b->objectName().startsWith(QLatin1String("cmddc")) || !b->isVisible() || !b->isEnabled())
                continue;
            ui::FlexGrid *grid = gridOf(b);
            if (!grid) {
                problems_ << name + QStringLiteral(": no grid beside ") + b->objectName();
                continue;
            }
            const Planted planted = limits_ ? plant(*grid) : Planted{};
            const QString file = folder() + QStringLiteral("/%1-%2.xlsx").arg(name, b->objectName());
            ui::testing::queueFileName(file);
            ui::testing::queueAnswer(ui::Answer::No);
            onscreen::click(b);
            const std::vector<xlsx::Sheet> sheets = xlsx::readWorkbook(file);
            if (sheets.empty()) {
                problems_ << name + QStringLiteral(": nothing exported by ") + b->objectName();
                continue;
            }
            if (limits_ && !limitsHeld(name, *grid, sheets, planted))
                continue;
            const xlsx::Sheet all = limits_ ? joined(sheets) : xlsx::Sheet{};
            Comparison comparison(name, *grid, limits_ ? all : sheets[0]);
            QStringList differences = comparison.differences();
            // The text longer than a cell holds is left out, as the
            // question says.
            if (limits_)
                differences.removeIf([&](const QString &d) {
                    return d.startsWith(name + QStringLiteral(": row %1 ").arg(planted.longer)) &&
                           d.contains(QStringLiteral(" holds \"\", the grid "));
                });
            problems_ << differences;
            totals_ += comparison.totalRows();
            if (!testxlsx::mergedRanges(file).isEmpty())
                problems_ << name + QStringLiteral(": merges ") + testxlsx::mergedRanges(file).join(QLatin1Char(' '));
            // The sheet's own text: a number spelled with more digits than
            // a figure has shows its binary noise to any reader of it.
            const QStringList numbers = testxlsx::numberValues(file);
            for (const QString &spelled : numbers)
                if (testxlsx::significantDigits(spelled) > 15) {
                    problems_ << name + QStringLiteral(": spells a number ") + spelled;
                    break;
                }
            numbers_ += numbers.size();
            exported_ << name;
            rows_ += grid->rows() - 1;
            withRows_ += grid->rows() > 1 ? 1 : 0;
        }
    }

    // Every sheet begins with the header row, each row of the grid in a
    // sheet of its own; the text a character too long is left out and
    // named by the question, the one of the most a cell holds kept whole.
    bool limitsHeld(const QString &name, const ui::FlexGrid &grid, const std::vector<xlsx::Sheet> &sheets,
                    const Planted &p)
    {
        const auto problem = [&](const QString &what) {
            problems_ << name + QStringLiteral(": ") + what;
            return false;
        };
        if (p.most < 0)
            return problem(QStringLiteral("no column shown"));
        if (int(sheets.size()) != grid.rows() - 1)
            return problem(QStringLiteral("%1 sheets for %2 rows").arg(sheets.size()).arg(grid.rows()));
        const QStringList header = glmk::ExportedRow(grid, 0);
        for (size_t s = 0; s < sheets.size(); ++s)
            for (int k = 0; k < header.size(); ++k)
                if (!header[k].isEmpty() && sheets[s].cell(0, k).toString() != header[k])
                    return problem(QStringLiteral("sheet %1 begins \"%2\", not \"%3\"")
                                       .arg(s + 1)
                                       .arg(sheets[s].cell(0, k).toString(), header[k]));
        if (sheets[size_t(p.most - 1)].cell(1, 0).toString() != p.mostText)
            return problem(QStringLiteral("the text of the most a cell holds is not whole"));
        if (sheets[size_t(p.longer - 1)].cell(1, 0).isValid())
            return problem(QStringLiteral("the text too long for a cell is written"));
        const QString question = ui::testing::lastMessage();
        const QString place = QStringLiteral("工作表 Sheet%1 的 A2").arg(p.longer);
        if (!question.contains(QStringLiteral("已分写在 %1 个工作表中").arg(sheets.size())) ||
            !question.contains(QStringLiteral("1 个单元格的文字超过 32,767 个字符")) || !question.contains(place))
            return problem(QStringLiteral("the question says \"%1\"").arg(question.left(300)));
        ++heldLimits_;
        return true;
    }

    QStringList problems_, exported_;
    qint64 rows_ = 0, numbers_ = 0;
    int withRows_ = 0, totals_ = 0;
    // Whether the exports meet the limits, and how many held them.
    bool limits_ = false;
    int heldLimits_ = 0;
};

TEST_F(ExportSweepTest, EveryExportHoldsWhatItsGridShowsAfterTheDecimalsWereLowered)
{
    setDecimals(kStored);
    ASSERT_NO_FATAL_FAILURE(makeHistory(108, 400));
    setDecimals(kShown);
    openEvery([this](QWidget *w, const QString &name) { exportEach(w, name); });
    // Every list and report, and most with rows of the history.
    EXPECT_GE(exported_.size(), 60) << exported_.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(withRows_, 50);
    EXPECT_GE(totals_, 10); // reports whose total was added up again
    EXPECT_GE(numbers_, rows_); // number cells read as the file spells them
    EXPECT_TRUE(exported_.contains(QStringLiteral("frmjbxx_qkcx")));
    EXPECT_TRUE(exported_.contains(QStringLiteral("frmxtgl_czygl")));
    EXPECT_TRUE(problems_.isEmpty()) << problems_.size() << " differences in " << rows_ << " rows of "
                                     << exported_.size() << " exports:\n"
                                     << problems_.join(QLatin1Char('\n')).toStdString();
}

// Every export again with cells at a workbook's limits put into its grid
// (on a short history: the limits are what is looked at): a sheet lowered
// to the header and one row, so every row goes on in a sheet of its own
// under the header row; a text of the most a cell holds, and one a
// character longer, which is left out, the question naming it, and the rest
// written. Every other cell holds what the grid shows, as above.
TEST_F(ExportSweepTest, EveryExportMeetsTheWorkbooksLimitsLosingNoRowAndNamingTheCellLeftOut)
{
    ASSERT_NO_FATAL_FAILURE(makeHistory(114, 40));
    limits_ = true;
    const xlsx::testing::SheetRows lowered(2);
    openEvery([this](QWidget *w, const QString &name) { exportEach(w, name); });
    EXPECT_GE(heldLimits_, 60) << exported_.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(exported_.contains(QStringLiteral("frmjbxx_qkcx")));
    EXPECT_TRUE(exported_.contains(QStringLiteral("frmxtgl_czygl")));
    EXPECT_TRUE(problems_.isEmpty()) << problems_.size() << " differences in " << exported_.size() << " exports:\n"
                                     << problems_.join(QLatin1Char('\n')).toStdString();
}

} // namespace
