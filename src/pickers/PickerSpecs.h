#pragma once
// The searches and grid fills of the supplier, customer, partner, goods and
// returnable-article pickers, as data for the one picker frame.

#include "pickers/PickerSearch.h"
#include "shared/tree/CategoryRows.h"

#include <QString>
#include <vector>

namespace pickers {

// How a grid column with a given key is filled from the query's record.
struct ColumnFill {
    enum Format { Plain, Amount, Quantity };
    QString key;
    QString field;
    Format format = Plain;
};

struct GridSpec {
    QString formName; // GridSet rows of the grid's layout
    QString gridName = QStringLiteral("VSFlexGrid1");
    int cols = 10;
    std::vector<ColumnFill> fills;
};

// Suppliers (Supplier) or customers (Customer). The supplier and customer
// pickers and the partner picker's two tabs search slightly differently;
// `partnerPicker` selects the partner picker's rules.
SearchSpec partnerSearch(glmk::CategoryKind kind, bool partnerPicker);
GridSpec partnerGrid(glmk::CategoryKind kind);
// GridSet form of a kind's layout: "frmxz_gys" or "frmxz_kh".
QString partnerLayoutForm(glmk::CategoryKind kind);

SearchSpec goodsSearch();
GridSpec goodsGrid();

SearchSpec articleSearch();
GridSpec articleGrid();

} // namespace pickers
