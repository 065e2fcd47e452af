/*
 * Builds the report definitions once, on first use, and lends out plain pointers into that one
 * list. The list owns them until the program ends, so a caller may keep a pointer but must not
 * delete it. The other functions make or fill a definition, or compose its statement.
 */
#include "reports/ReportCatalog.h"

namespace reports
{
namespace
{
const ReportList &catalog()
{
    // The add functions run inside this initialiser, so none may call findReport or allReports:
    // re-entering it is undefined.
    static const ReportList list = [] {
        ReportList l;
        addStockReports(l);
        addTradeReports(l);
        addMoneyReports(l);
        addRecyclingReports(l);
        addStockMovementReports(l);
        return l;
    }();
    return list;
}
} // namespace

const ReportDef *findReport(const QString &formName)
{
    for (const auto &d : catalog())
        if (d->formName.compare(formName, Qt::CaseInsensitive) == 0)
            return d.get();
    return nullptr;
}

std::unique_ptr<ReportDef> newReport(const char *form, const char *caption, int cols, unsigned filters)
{
    auto d = std::make_unique<ReportDef>();
    d->formName = QString::fromLatin1(form);
    d->caption = QString::fromUtf8(caption);
    d->gridCols = cols;
    d->filters = filters;
    return d;
}

void mergeEqual(ReportDef &d, std::initializer_list<const char *> keys)
{
    for (const char *k : keys)
        d.merges.push_back({QString::fromLatin1(k), {}});
}

void documentLinesWithTotal(ReportDef &d, const QString &amount, const QString &docTotal)
{
    // Assigned, where mergeEqual appends: merges set earlier are lost, so extra ones must come
    // after this call.
    d.merges = {{QStringLiteral("djh"), {}}, {QStringLiteral("ywrq"), {}}, {docTotal, {}}};
    d.boldKeys = {docTotal};
    d.totals.labelKey = QStringLiteral("ywrq");
    d.totals.totalLabel = QStringLiteral("总合计：");
    d.totals.blankBeforeTotal = false;
    d.totals.sumKeys = {amount};
    d.totals.copies = {{amount, docTotal}};
}

std::unique_ptr<ReportDef> shortBusinessDate(std::unique_ptr<ReportDef> d)
{
    d->shortDateKeys = {QStringLiteral("ywrq")};
    return d;
}

QString linesByGroup(const QString &columns, const QString &read, const QString &listed, const QString &group,
                     const QString &order)
{
    // Ordering by %4 after %5 keeps each group in one run: if groups 3 and 7 shared an order
    // value, their lines could otherwise mix by date as 3, 7, 3 and close three sub-totals instead
    // of two.
    return QStringLiteral("SELECT %1, %4 AS _grp, CASE WHEN %3 THEN NULL ELSE 'unlisted' END AS _row "
                          "FROM %2 WHERE {FILTER} ORDER BY %5, %4, h.ywrq, h.djh, m.id")
        .arg(columns, read, listed, group, order);
}

std::vector<const ReportDef *> allReports()
{
    std::vector<const ReportDef *> v;
    for (const auto &d : catalog())
        v.push_back(d.get());
    return v;
}

} // namespace reports
