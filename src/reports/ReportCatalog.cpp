#include "reports/ReportCatalog.h"

namespace reports
{
namespace
{
const ReportList &catalog()
{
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

std::vector<const ReportDef *> allReports()
{
    std::vector<const ReportDef *> v;
    for (const auto &d : catalog())
        v.push_back(d.get());
    return v;
}

} // namespace reports
