/*
 * Gives the registry a factory per main report grid, so a ReportWindow is built only when its
 * factory runs.
 */
#include "reports/Register.h"

#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "shell/WindowRegistry.h"

namespace reports
{

void registerWindows(shell::WindowRegistry &registry)
{
    for (const ReportDef *def : allReports()) {
        if (def->gridName.compare(QLatin1String("VSFlexGrid1"), Qt::CaseInsensitive) != 0)
            continue; // a second grid of a report window
        // The captured pointer stays valid because the catalog's static list owns the definition.
        registry.add(def->formName, shell::WindowKind::Child, [def] { return new ReportWindow(*def); });
    }
}

} // namespace reports
