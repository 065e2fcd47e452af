#include "shared/print/ReportPage.h"

#include "platform/report/PaperDialog.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "shared/print/LayoutStore.h"
#include "shared/print/PaperForms.h"

namespace print
{

QPageLayout storedPageLayout(const QString &designer)
{
    return report::pageLayout(readPageSetup(designer).value_or(report::PageSetup{}), availablePapers());
}

void addPaperTool(report::ReportPreview &preview, const QString &designer, const QString &caption)
{
    preview.addTool(caption, caption, [&preview, designer] {
        const auto papers = availablePapers();
        const auto chosen = report::PaperDialog::choose(&preview, preview.pageLayout(), papers);
        if (!chosen)
            return false;
        // A closed year's copy cannot keep it: the change holds for this
        // preview. So it does when the write fails, which is said.
        QString error;
        if (!storePageSetup(designer, report::setupOf(*chosen, papers), &error) && !error.isEmpty())
            ui::warn(&preview, QStringLiteral("打印设置保存失败：") + error);
        preview.setPageLayout(*chosen);
        return true;
    });
}

} // namespace print
