#pragma once
// The page a report designer prints on, from its Report row, and the
// "纸张选择" tool that changes it.

#include <QPageLayout>
#include <QString>

namespace report
{
class ReportPreview;
}

namespace print
{

// The stored page setup of `designer` ("rpt_jbxx") over the engine's default.
QPageLayout storedPageLayout(const QString &designer);

// Adds the paper tool to a preview ("纸张选择"; the assembly document calls
// its own "页面设置"): the chosen paper, orientation and margins apply to the
// preview at once and are stored into the designer's row when it exists and
// the period can be written.
void addPaperTool(report::ReportPreview &preview, const QString &designer,
                  const QString &caption = QStringLiteral("纸张选择"));

} // namespace print
