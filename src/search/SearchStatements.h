#pragma once
// What the search dialogs ask of the database, without any widget: the
// conditions a list offers, and the narrowed statement for a keyword in one
// column or in all searchable ones ("全部"), for pinyin initials while the
// user types, and within a document list's period.
//
// Nothing typed reaches the statement's text: the keyword, the period and
// the dates are parameters, the keyword's % and _ are escaped, and a
// layout's field expression is taken only when it names a column of the
// source's own tables, and then written from their names.

#include "search/SearchSources.h"
#include "shared/grid/LayoutSearch.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace search
{

inline const QString kAllColumns = QStringLiteral("全部");

// The period a document list shows.
struct Period {
    enum Kind { AllDates, Month, Range } kind = AllDates;
    int year = 0; // Month: the year of the business date
    int month = 0;
    QDate from, to; // Range: both inclusive
};

struct Statement {
    QString sql;
    QVariantList params;
};

// What a search comes to: a statement for the list, nothing at all (the
// list stays as it is), or a refusal the dialog shows instead of running a
// statement that could not work.
struct Outcome {
    enum Kind { Run, Nothing, Refused } kind = Nothing;
    Statement statement;
    QString message;
};

class SearchStatements
{
public:
    SearchStatements(const Source &source, const QString &grid);

    // The captions offered, in column order, without "全部".
    QStringList conditionItems() const;
    // 查询: the keyword anywhere in the chosen column, or in any searchable
    // one for "全部"; within `period` when the source has one.
    Outcome keyword(const QString &condition, const QString &keyword, const Period &period = {}) const;
    // Typing: the initials beginning with the keyword, only while the
    // condition is the caption of the list's pinyin column.
    Outcome pinyin(const QString &condition, const QString &keyword) const;

private:
    std::optional<std::vector<glmk::LayoutRow>> shownRows() const;
    Statement finish(const QString &condition, QVariantList params, const Period &period) const;

    const Source &source_;
    QString grid_;
    glmk::FieldGuard guard_;
};

} // namespace search
