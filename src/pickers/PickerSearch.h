#pragma once
// What a searchable picker asks of the database, without any widget: the
// column layout rows its searches read, the statements of its lists (all
// rows, one category and below, a keyword in one or all searchable columns,
// pinyin initials while typing), and the guard that lets only the picker's
// own columns into a statement. Typed text reaches SQL only as parameters.

#include "shared/grid/LayoutSearch.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

namespace pickers {

struct SqlQuery {
    QString sql;
    QVariantList params;
};

using glmk::FieldGuard;
using glmk::LayoutRow;

// The rows of a window's grid in Cols order; empty when none or unreadable.
std::vector<LayoutRow> readLayout(const QString &formName, const QString &gridName);

// Which layout rows a step of a search takes. `Visible` is always required.
struct RowFilter {
    enum Need { Shown = 1, Wide = 2, Placed = 4 }; // Vis true, ColWidth<>0, Cols>0
    int needs = Shown;
    QStringList excludedKeys;
    bool accepts(const LayoutRow &row) const;
};

// Everything in which the searchable pickers differ.
struct SearchSpec {
    QString layoutForm; // rows the searches read
    QString layoutGrid = QStringLiteral("VSFlexGrid1");
    RowFilter conditionItems;            // captions offered in the drop-down
    bool allFirst = true;                // "全部" before the captions, or after them
    RowFilter searchAll;                 // columns searched under "全部"
    int captionNeeds = RowFilter::Shown; // the row looked up for one caption
    std::optional<int> pinyinNeeds;      // the pinyin row's needs; none: typing never searches
    QString pinyinField;                 // e.g. "wldwb.pysz"
    QString base;                        // SELECT ... WHERE ... (restricted to enabled rows)
    QString orderBy;                     // "" for the database's order
    bool showAllOrdered = true;
    QString categoryField; // "" when the picker has no tree
    QStringList tables;    // for the field guard
};

inline const QString kAllColumns = QStringLiteral("全部");

// The column layout is read once, when the search is made (the picker
// opening), not at every search or keystroke.
class PickerSearch {
public:
    explicit PickerSearch(SearchSpec spec);
    const SearchSpec &spec() const { return spec_; }

    // The drop-down's items, "全部" included.
    QStringList conditionItems() const;
    // All enabled rows, ordered (the opening list).
    SqlQuery all() const;
    // 显示全部.
    SqlQuery showAll() const;
    // The rows of a category and of every category below it.
    SqlQuery category(const QString &key) const;
    // 查询: the keyword anywhere in the searched column(s); nullopt when the
    // condition is no shown caption of the layout (the list stays as it is).
    std::optional<SqlQuery> query(const QString &condition, const QString &keyword) const;
    // Typing: the pinyin initials beginning with the keyword, only while the
    // condition is the pinyin column's caption; nullopt otherwise.
    std::optional<SqlQuery> live(const QString &condition, const QString &keyword) const;

private:
    SqlQuery where(const QString &condition, const QVariantList &params, bool ordered = true) const;
    SearchSpec spec_;
    FieldGuard guard_;
    std::vector<LayoutRow> layout_;
};

} // namespace pickers
