#pragma once
// The sources of the two search dialogs: one row per list that can be
// searched, saying what it searches (the base statement up to its WHERE and
// the fixed tests inside it), the order of the result, which column keys of
// the list's layout are never offered as conditions and which "全部" leaves
// out, the pinyin column of the live filter (master-data lists) and whether
// the list's period narrows the search (document and money lists).
//
// A row only describes the search. The list that takes the result is bound
// separately (ListBindings.h), so the rows of lists not built yet stay here
// ready: joining one is binding its fill method.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace search
{

struct Source {
    QString form;           // the list's form name (SourceForm)
    QString select;         // "SELECT … FROM …", our own text
    QString fixed;          // the fixed tests ("cgb.djlx=0"), or empty
    QStringList notOffered; // keys never offered as conditions
    // Keys "全部" leaves out; unset: the same as notOffered.
    std::optional<QStringList> notInAll;
    QString order;  // the ORDER BY list, or empty
    QString pinyin; // column the live filter narrows by its initials, or empty
    bool period = false;

    const QStringList &leftOutOfAll() const { return notInAll ? *notInAll : notOffered; }
};

// Suppliers, customers, goods, warehouses, returnable articles, employees,
// accounts, fee types and units.
const std::vector<Source> &masterSources();
// The document and money lists.
const std::vector<Source> &documentSources();

const Source *masterSource(const QString &form);
const Source *documentSource(const QString &form);

} // namespace search
