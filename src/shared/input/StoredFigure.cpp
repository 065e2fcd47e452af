#include "shared/input/StoredFigure.h"

#include "platform/grid/FlexGrid.h"
#include "shared/Format.h"

#include <QLineEdit>
#include <QVariant>

namespace glmk {

namespace {

constexpr const char *kStoredFigure = "jxcStoredFigure";

// The stored figure kept with `shown`, when the text still is `shown`.
bool keptFor(const QVariant &kept, const QString &text, double *figure)
{
    const QVariantList stored = kept.toList();
    if (stored.size() != 2 || stored.at(0).toString() != text)
        return false;
    *figure = stored.at(1).toDouble();
    return true;
}

double readAs(const QString &text)
{
    bool ok = false;
    const double v = fmt::parse(text.trimmed(), &ok);
    return ok ? v : 0.0;
}

} // namespace

void ShowStoredFigure(QLineEdit *box, double figure, const QString &shown)
{
    box->setText(shown);
    // Kept as the box shows it: a number box may reformat what it is given.
    box->setProperty(kStoredFigure, QVariantList{box->text(), figure});
}

void ShowStoredAmount(QLineEdit *box, double figure)
{
    ShowStoredFigure(box, figure, fmt::amount(figure));
}

bool ShowsStoredFigure(const QLineEdit *box)
{
    double figure = 0;
    return keptFor(box->property(kStoredFigure), box->text(), &figure);
}

double StoredFigure(const QLineEdit *box)
{
    double figure = 0;
    if (keptFor(box->property(kStoredFigure), box->text(), &figure))
        return figure;
    return readAs(box->text());
}

void ShowStoredFigure(ui::FlexGrid *grid, int row, const QString &key, double figure, const QString &shown)
{
    grid->setText(row, key, shown);
    const int col = grid->colIndex(key);
    if (col >= 0)
        grid->setCellData(row, col, QVariantList{shown, figure});
}

double StoredFigure(const ui::FlexGrid *grid, int row, const QString &key)
{
    const QString text = grid->text(row, key);
    const int col = grid->colIndex(key);
    double figure = 0;
    if (col >= 0 && keptFor(grid->cellData(row, col), text, &figure))
        return figure;
    return fmt::parse(text);
}

} // namespace glmk
