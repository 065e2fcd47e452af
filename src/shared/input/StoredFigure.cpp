#include "shared/input/StoredFigure.h"

#include "platform/grid/FlexGrid.h"
#include "shared/Format.h"
#include "shared/OutsideText.h"
#include "shared/input/InputHelpers.h"

#include <QLineEdit>
#include <QLocale>
#include <QVariant>

namespace glmk {

namespace {

constexpr const char *kGivenFigure = "jxcStoredFigure";
constexpr const char *kWatchesTyping = "jxcFigureWatchesTyping";

QVariant kept(const QString &shown, double figure)
{
    return QVariantList{shown, figure};
}

// The figure kept with `shown`, when the text still is `shown`.
std::optional<double> keptFor(const QVariant &given, const QString &text)
{
    const QVariantList stored = given.toList();
    if (stored.size() != 2 || stored.at(0).toString() != text)
        return std::nullopt;
    return stored.at(1).toDouble();
}

// What a user typed, as a number: the one place a box's or cell's text is
// read as one.
std::optional<double> typed(const QString &text)
{
    const QString t = text.trimmed();
    if (!fmt::isNumeric(t))
        return std::nullopt;
    return fmt::numberInOutsideText(t);
}

std::optional<double> figureOf(const QVariant &given, const QString &text)
{
    if (const std::optional<double> figure = keptFor(given, text))
        return figure;
    return typed(text);
}

} // namespace

void ShowFigure(QLineEdit *box, double figure, const QString &shown)
{
    // Once the user types into the box, its figure is what was typed, even
    // a text equal to the one shown (a figure finer than the decimals shows
    // as the figure typed over it): the figure given is let go at the first
    // edit, before the box tells of its new text (textEdited comes before
    // textChanged). A window's own setText is no edit and keeps it.
    if (!box->property(kWatchesTyping).toBool()) {
        box->setProperty(kWatchesTyping, true);
        QObject::connect(box, &QLineEdit::textEdited, box, [box] { box->setProperty(kGivenFigure, QVariant()); });
    }
    // Kept before the text changes, so that a box following this one's text
    // (textChanged) reads the figure; then again as the box shows it, as a
    // number box may reformat what it is given.
    box->setProperty(kGivenFigure, kept(shown, figure));
    SetGivenText(box, shown);
    if (box->text() != shown)
        box->setProperty(kGivenFigure, kept(box->text(), figure));
}

void ShowFigureAsTyped(QLineEdit *box, double figure)
{
    ShowFigure(box, figure, QString::number(figure, 'f', QLocale::FloatingPointShortest));
}

void ShowAmount(QLineEdit *box, double figure)
{
    ShowFigure(box, figure, fmt::amount(figure));
}

void ShowQuantity(QLineEdit *box, double figure)
{
    ShowFigure(box, figure, fmt::quantity(figure));
}

std::optional<double> FigureIfAny(const QLineEdit *box)
{
    std::optional<double> figure = figureOf(box->property(kGivenFigure), box->text());
    // Typed past the decimals, a number box holds what it shows on leaving.
    if (figure && !ShowsGivenFigure(box))
        if (const auto *typing = box->findChild<const InputBehaviour *>(QString(), Qt::FindDirectChildrenOnly);
            typing && typing->isNumberBox())
            figure = fmt::roundTo(*figure, typing->decimals());
    return figure;
}

double Figure(const QLineEdit *box)
{
    return FigureIfAny(box).value_or(0.0);
}

bool ShowsGivenFigure(const QLineEdit *box)
{
    return keptFor(box->property(kGivenFigure), box->text()).has_value();
}

void ShowCellFigure(ui::FlexGrid *grid, int row, const QString &key, double figure, const QString &shown)
{
    grid->setText(row, key, shown);
    const int col = grid->colIndex(key);
    if (col >= 0)
        grid->setCellData(row, col, kept(grid->text(row, key), figure));
}

void ShowCellAmount(ui::FlexGrid *grid, int row, const QString &key, double figure)
{
    ShowCellFigure(grid, row, key, figure, fmt::amount(figure));
}

void ShowCellQuantity(ui::FlexGrid *grid, int row, const QString &key, double figure)
{
    ShowCellFigure(grid, row, key, figure, fmt::quantity(figure));
}

std::optional<double> KeptCellFigure(const ui::FlexGrid *grid, int row, int col)
{
    const QVariant given = grid->cellData(row, col);
    if (given.isValid())
        if (const std::optional<double> figure = keptFor(given, grid->passingText(row, col)))
            return figure;
    return grid->sourceFigure(row, col);
}

void ShowCellDate(ui::FlexGrid *grid, int row, const QString &key, const QDate &day, const QString &shown)
{
    grid->setText(row, key, shown);
    if (const int col = grid->colIndex(key); col >= 0)
        grid->setCellData(row, col, day);
}

std::optional<QDate> KeptCellDate(const ui::FlexGrid *grid, int row, int col)
{
    const QVariant data = grid->cellData(row, col);
    if (data.typeId() == QMetaType::QDate && data.toDate().isValid())
        return data.toDate();
    return grid->sourceDate(row, col);
}

std::optional<double> CellFigureAt(const ui::FlexGrid *grid, int row, int col)
{
    if (col < 0 || col >= grid->cols())
        return std::nullopt;
    if (const std::optional<double> kept = KeptCellFigure(grid, row, col))
        return kept;
    return typed(grid->passingText(row, col));
}

std::optional<double> CellFigureIfAny(const ui::FlexGrid *grid, int row, const QString &key)
{
    return CellFigureAt(grid, row, grid->colIndex(key));
}

double CellFigure(const ui::FlexGrid *grid, int row, const QString &key)
{
    return CellFigureIfAny(grid, row, key).value_or(0.0);
}

bool CellShowsGivenFigure(const ui::FlexGrid *grid, int row, const QString &key)
{
    const int col = grid->colIndex(key);
    return col >= 0 && keptFor(grid->cellData(row, col), grid->text(row, key)).has_value();
}

double SumCellFigures(const ui::FlexGrid *grid, const QString &key)
{
    fmt::Sum sum = fmt::Sum::atFigures(fmt::amountDecimals());
    for (int row = 1; row < grid->rows(); ++row)
        if (const std::optional<double> figure = CellFigureIfAny(grid, row, key))
            sum.add(*figure);
    return sum.value();
}

} // namespace glmk
