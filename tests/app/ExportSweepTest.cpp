// Every list's and report's 导出 on a generated history whose names, specs
// and memos read as numbers, dates or escapes, after the amount and quantity
// decimals were lowered (and at every other setting), read back with the
// workbook reader and compared cell by cell with the grid it exports: each
// text as the grid shows it, merged on the screen or not; a number only
// where the grid keeps a figure, that figure, shown at the grid's decimals
// and with no more digits than it stands for, in the sheet's own text too;
// each day a date column shows a date cell of that day in the grid's form;
// every row, total rows included, and a report's total the exact sum of the
// figures above it.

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
#include <QSet>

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

// The day a cell shows, as stored ("2026-12-01") or in the system's short
// form the tests run under ("2026/12/1").
std::optional<QDate> dayShown(const QString &text)
{
    for (const QString &form : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/M/d")})
        if (const QDate d = QDate::fromString(text, form); d.isValid())
            return d;
    return std::nullopt;
}

// A column of dates, as the statements name theirs (ywrq, kdrq...).
bool isDateColumn(const QString &key)
{
    return key.endsWith(QLatin1String("rq"), Qt::CaseInsensitive);
}

// The number format that shows a figure as its text shows it: grouped
// where the text is, or could be (a point within its first four places).
QString formatShowing(const QString &text)
{
    const QString t = text.trimmed();
    const int d = shownDecimals(t);
    const bool grouped = t.contains(QLatin1Char(',')) || (d >= 0 && t.indexOf(QLatin1Char('.')) <= (t.startsWith(u'-') ? 4 : 3));
    const QString whole = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (d < 0)
        return grouped ? whole : QString();
    return whole + (d == 0 ? QStringLiteral("\".\"") : QStringLiteral(".") + QString(d, QLatin1Char('0')));
}

// Texts that read as numbers, dates or escapes, or that hold what a sheet
// writes apart: each must come back as it stands.
const QStringList &awkwardTexts()
{
    static const QStringList texts = {QStringLiteral("1,2,3"),
                                      QStringLiteral("+5"),
                                      QStringLiteral(" 12 "),
                                      QStringLiteral("0.50"),
                                      QStringLiteral("-0"),
                                      QStringLiteral("lit _x005F_ x"),
                                      QStringLiteral("_x0041_"),
                                      QStringLiteral("a\x01" "b\x1f_x000D_c"),
                                      QString::fromUtf8("\xf0\xa0\x80\x80啤酒\xf0\x9f\x8d\xba"),
                                      QStringLiteral("2026-12-01"),
                                      QStringLiteral("2026/12/1"),
                                      QStringLiteral("000123"),
                                      QStringLiteral("1e5"),
                                      QStringLiteral("12."),
                                      QString(32767, QLatin1Char('x'))};
    return texts;
}

// Names, addresses, 规格型号 and memos of the history made awkward:
// each text on a record of its own.
void putAwkwardTexts()
{
    const struct {
        const char *table, *column;
        bool unique;
    } columns[] = {{"wldwb", "dwmc", false}, {"wldwb", "dwdz", false}, {"wldwb", "bz", false},
                   {"spxxb", "spmc", false}, {"spxxb", "ggxh", false}, {"spxxb", "bz", false},
                   {"ygxxb", "ygmc", true},  {"ckglb", "ckmc", true},  {"hswpb", "wpmc", true},
                   {"xsb", "bz", false},     {"cgb", "bz", false},     {"fkb", "bz", false},
                   {"skb", "bz", false},     {"xsb_mx", "bz", false},  {"cgb_mx", "bz", false}};
    const QStringList &texts = awkwardTexts();
    for (const auto &col : columns)
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // A name no other record has where names are kept apart.
            const QString text = col.unique ? texts[i] + QString::number(i) : texts[i];
            testenv::exec(
                QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = (SELECT id FROM %1 ORDER BY id LIMIT 1 OFFSET ?)")
                    .arg(QLatin1String(col.table), QLatin1String(col.column)),
                {text, i});
        }
}

// What differs between the grid and the workbook its export wrote.
class Comparison
{
public:
    Comparison(const QString &where, const ui::FlexGrid &grid, const xlsx::Sheet &sheet,
               const QMap<QString, QString> &formats)
        : where_(where), grid_(grid), sheet_(sheet), formats_(formats)
    {
        for (int c = 0; c < grid.cols(); ++c)
            if (grid.colShown(c))
                shown_.append(c);
        text_ = glmk::ExportedTextColumns(grid);
    }

    int dates() const { return dates_; }
    const QSet<QString> &awkward() const { return awkward_; }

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
        const QString format = formats_.value(xlsx::cellRef(r, k));
        if (r > 0 && awkwardTexts().contains(text))
            awkward_.insert(text);
        // A date column's day is a date cell holding that day, shown as the
        // grid shows it.
        if (const std::optional<QDate> day = r > 0 && isDateColumn(grid_.colKey(c)) ? dayShown(text) : std::nullopt) {
            const QString form =
                text.contains(QLatin1Char('-')) ? QStringLiteral("yyyy-mm-dd") : QStringLiteral("yyyy/m/d");
            if (got.typeId() != QMetaType::Double || got.toDouble() != double(QDate(1899, 12, 30).daysTo(*day)) ||
                format != form)
                note(QStringLiteral("%1 shows the day \"%2\", the sheet holds \"%3\" as %4")
                         .arg(at, text, got.toString(), format));
            ++dates_;
            return;
        }
        const std::optional<double> kept =
            r == 0 || text_[k] || text.trimmed().isEmpty() ? std::nullopt : glmk::KeptCellFigure(&grid_, r, c);
        if (got.typeId() != QMetaType::Double) {
            if (got.toString() != text)
                note(QStringLiteral("%1 holds \"%2\", the grid \"%3\"").arg(at, got.toString().left(40), text.left(40)));
            if (kept || (r > 0 && c == 0 && text == QString::number(r)))
                note(QStringLiteral("%1 holds the text \"%2\" for a figure of the grid").arg(at, text));
            return;
        }
        const double value = got.toDouble();
        if (r == 0 || text_[k]) {
            note(QStringLiteral("%1 holds the number %2 for the text \"%3\"").arg(at).arg(value, 0, 'g', 17).arg(text));
            return;
        }
        // A number only where the grid keeps a figure, or the row's number.
        if (!kept && !(c == 0 && text == QString::number(r))) {
            note(QStringLiteral("%1 holds the number %2 for \"%3\", no figure of the grid")
                     .arg(at)
                     .arg(value, 0, 'g', 17)
                     .arg(text));
            return;
        }
        if (shownLike(value, text) != withoutSeparators(text))
            note(QStringLiteral("%1 holds %2, shown as \"%3\" by the grid").arg(at).arg(value, 0, 'g', 17).arg(text));
        if (format != formatShowing(text))
            note(QStringLiteral("%1 shows \"%2\" as %3").arg(at, text, format));
        // The figure the grid keeps, as the decimal of its 15 digits.
        const double expected = QString::number(kept.value_or(double(r)), 'g', 15).toDouble();
        if (value != expected)
            note(QStringLiteral("%1 holds %2, the grid keeps %3")
                     .arg(at)
                     .arg(value, 0, 'g', 17)
                     .arg(expected, 0, 'g', 17));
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
    QMap<QString, QString> formats_;
    QStringList problems_;
    int totalRows_ = 0, dates_ = 0;
    QSet<QString> awkward_;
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

    // What an export wrote: its cells, and the number format of each by its
    // reference.
    struct Exported {
        xlsx::Sheet cells;
        QMap<QString, QString> formats;
    };
    // The rows of every sheet as one, in their places in the grid, the
    // header row of the first.
    static Exported joined(const QString &file, const std::vector<xlsx::Sheet> &sheets)
    {
        Exported all;
        const int perSheet = xlsx::sheetRows() - 1;
        for (size_t s = 0; s < sheets.size(); ++s) {
            const QMap<QString, QString> formats = testxlsx::numberFormats(file, int(s) + 1);
            for (int r = s == 0 ? 0 : 1; r < sheets[s].rowCount(); ++r)
                for (int k = 0; k < 256; ++k) {
                    const int row = int(s) * perSheet + r;
                    if (sheets[s].cell(r, k).isValid())
                        all.cells.add(row, k, sheets[s].cell(r, k));
                    if (const auto f = formats.find(xlsx::cellRef(r, k)); f != formats.end())
                        all.formats.insert(xlsx::cellRef(row, k), *f);
                }
        }
        all.cells.finish();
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
            const QString file =
                folder() + QStringLiteral("/%1-%2-%3.xlsx").arg(name, b->objectName()).arg(decimals_);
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
            const Exported written = limits_ ? joined(file, sheets) : Exported{sheets[0], testxlsx::numberFormats(file)};
            const QString where = QStringLiteral("%1 at %2 decimals").arg(name).arg(decimals_);
            Comparison comparison(where, *grid, written.cells, written.formats);
            QStringList differences = comparison.differences();
            // The text longer than a cell holds is left out, as the
            // question says.
            if (limits_)
                differences.removeIf([&](const QString &d) {
                    return d.startsWith(where + QStringLiteral(": row %1 ").arg(planted.longer)) &&
                           d.contains(QStringLiteral(" holds \"\", the grid "));
                });
            problems_ << differences;
            totals_ += comparison.totalRows();
            dates_ += comparison.dates();
            awkward_ += comparison.awkward();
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
    int withRows_ = 0, totals_ = 0, dates_ = 0, decimals_ = 0;
    QSet<QString> awkward_;
    // Whether the exports meet the limits, and how many held them.
    bool limits_ = false;
    int heldLimits_ = 0;
};

TEST_F(ExportSweepTest, EveryExportHoldsWhatItsGridShowsAfterTheDecimalsWereLowered)
{
    setDecimals(kStored);
    ASSERT_NO_FATAL_FAILURE(makeHistory(108, 400));
    putAwkwardTexts();
    // At every decimals setting: "23." at none, as many as the history's
    // figures have and more.
    for (const int shown : {kShown, 0, 2, 3, 4}) {
        setDecimals(shown);
        decimals_ = shown;
        openEvery([this](QWidget *w, const QString &name) { exportEach(w, name); });
    }
    // Every list and report, and most with rows of the history.
    EXPECT_GE(exported_.size(), 60) << exported_.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(withRows_, 50);
    EXPECT_GE(totals_, 10); // reports whose total was added up again
    EXPECT_GE(numbers_, rows_); // number cells read as the file spells them
    EXPECT_GE(dates_, rows_ / 2); // most rows show a day
    for (const QString &text : awkwardTexts())
        EXPECT_TRUE(awkward_.contains(text)) << "no export shows \"" << text.left(40).toStdString() << "\"";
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
    putAwkwardTexts();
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
