/*
 * Turns a window's grid into a printout: it looks up the window's definition, fills its text
 * templates from the live controls, stores the texts and hands them with the grid to the report. A
 * window without a definition still prints, but no texts are set or stored for it.
 */
#include "shared/print/PrintButton.h"

#include "platform/grid/FlexGrid.h"
#include "shared/LoginState.h"
#include "shared/print/GridTable.h"
#include "shared/print/LayoutStore.h"
#include "shared/print/PrintTexts.h"
#include "shared/print/rpt_jbxx.h"

namespace glmk
{

void PrintGrid(QWidget *window, const QString &formName, ui::FlexGrid *grid, const QString &gridName,
               std::optional<qint64> partnerId, const QHash<QString, QString> &ownTexts)
{
    if (!grid || grid->rows() <= 1)
        return;
    const print::PrintWindow *def = print::findPrintWindow(formName);
    if (def && def->needsPartner && !partnerId)
        return;

    print::TemplateValues values;
    values.operatorName = loginState().SessionOperatorName;
    values.user = loginState().SessionUser;
    // partnerId holds a value here, because the check above has already returned for a document
    // without one.
    if (def && def->needsPartner)
        values.partner = print::partnerDetails(*partnerId, def->partnerAddressLabel);

    print::rpt_jbxx report;
    report.FormName = formName;
    report.GridName = gridName;
    if (def) {
        QHash<QString, QString> texts = print::printTexts(*def, window, values);
        // Merged last, so a text the window words itself replaces the template's text for the same
        // element.
        texts.insert(ownTexts);
        // Stored for the next print as before; the report takes them directly,
        // so a closed year's read-only copy prints them too.
        print::storeTexts(formName, texts);
        report.setTexts(texts);
        report.setNoPrinterMessage(def->noPrinterMessage);
    }
    report.setGrid(print::tableFromGrid(*grid));
    report.show(window);
}

} // namespace glmk
