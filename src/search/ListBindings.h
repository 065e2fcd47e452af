#pragma once
// The lists that take a search's result. Each list that exists binds its
// fill method here under its form name (its row in SearchSources.cpp says
// what is searched); a list without a binding offers no search.
//
//     bindList("frmjxcgl_cgrkgl", fillWith(&frmjxcgl_cgrkgl::cgbsql_wgfz));
//
// The fill method takes the statement and its parameters, empties the grid
// to its header row and fills it with the statement's records. A document
// list's period is read from its controls optmonth, cmbmonth, dtpqsrq and
// dtpjzrq unless the binding brings a reader of its own.

#include "search/SearchStatements.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;

namespace search
{

using FillEntry = std::function<void(QWidget *list, const QString &sql, const QVariantList &params)>;
using PeriodReader = std::function<std::optional<Period>(QWidget *list)>;

template <class List>
FillEntry fillWith(void (List::*fill)(const QString &, const QVariantList &))
{
    return [fill](QWidget *widget, const QString &sql, const QVariantList &params) {
        if (auto *list = dynamic_cast<List *>(widget))
            (list->*fill)(sql, params);
    };
}

// The period the list's controls show: optmonth set shows the month whose
// number cmbmonth's "Tag" property holds (or its item "一月".."十二月"; 0 or
// "全部" for every date) in the year of the business date; optmonth clear
// shows dtpqsrq to dtpjzrq. nullopt when the controls are missing.
std::optional<Period> periodFromControls(QWidget *list);

struct ListBinding {
    FillEntry fill;
    PeriodReader period = periodFromControls;
};

// Binding a form again replaces the earlier binding; an empty fill removes it.
void bindList(const QString &form, FillEntry fill, PeriodReader period = periodFromControls);
const ListBinding *boundList(const QString &form);

} // namespace search
