/*
 * Prints a grid by combining its window's stored layout with the texts and grid data handed in
 * beforehand. show() opens the preview and gives it run() as its builder, so each build reads the
 * layout and print columns afresh and picks up settings saved meanwhile in the frmymsz dialog.
 * run() also leaves the report title in title_, which the builder then uses as the document name.
 */
#include "shared/print/rpt_jbxx.h"

#include "platform/report/ReportPreview.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/MoneyUpper.h"
#include "shared/print/LayoutStore.h"
#include "shared/print/ReportPage.h"
#include "shared/print/frmymsz.h"

namespace print
{

report::BandReport rpt_jbxx::run(QWidget *messageParent)
{
    LayoutRead layout = readLayout(FormName);
    switch (layout.status) {
    case LayoutRead::NoRows:
        ui::info(messageParent, QStringLiteral("尚未添加此报表的打印信息，请添加！"));
        return {};
    case LayoutRead::ReadError:
        ui::warn(messageParent, glmk::QueryFailureMessage(FormName, layout.error));
        return {};
    case LayoutRead::Unusable:
        return {};
    case LayoutRead::Ok:
        break;
    }
    // Must come before the title search, so that title_ is taken from the text this printout
    // shows.
    applyTexts(layout.rows, texts_);
    for (const report::LayoutRow &r : layout.rows)
        if (r.obj == QLatin1String("PageHeader_bt")) {
            title_ = r.obj_Name.trimmed();
            break;
        }

    report::GridReportInput in;
    // The rows are moved away here, so the title has to be read from them before this point.
    in.layout = std::move(layout.rows);
    in.table = grid_;
    in.printColumns = readPrintColumns(FormName, GridName);
    in.company = readCompanyLines();
    const int decimals = loginState().AmountDecimals;
    // The sums add the figures as the grid keeps them, exactly, and are
    // rounded once, as they are shown: the capitals say the subtotal shown.
    in.formatAmount = [decimals](double v) { return fmt::number(v, decimals); };
    // Rounds before spelling out: with two decimals, 10.126 becomes the words for 10.13.
    in.capitals = [decimals](double v) { return glmk::MoneyToChineseUpper(fmt::roundTo(v, decimals)); };
    in.addUp = [decimals](std::span<const double> figures) {
        fmt::Sum sum = fmt::Sum::atFigures(decimals);
        for (double f : figures)
            sum.add(f);
        return sum.value();
    };
    return builder_.build(in);
}

void rpt_jbxx::show(QWidget *parent)
{
    report::ReportPreview preview(parent);
    preview.setNoPrinterMessage(noPrinterMessage_);
    preview.setDocumentName(FormName);
    // The paper is stored under the designer's name, not FormName, so all windows printed through
    // this class share one page setup.
    preview.setPageLayout(storedPageLayout(QString::fromLatin1(kDesigner)));
    preview.addTool(QStringLiteral("页面设置"), QStringLiteral("页面设置"), [this, &preview] {
        frmymsz dialog(&preview);
        dialog.FormName = FormName;
        dialog.GridName = GridName;
        ui::execModal(&dialog);
        // True when the dialog saved, false when it was cancelled.
        return dialog.bz != 0;
    });
    addPaperTool(preview, QString::fromLatin1(kDesigner));
    // The callbacks hold references to this object and the local preview; both outlive them
    // because the modal call below returns before preview is destroyed.
    preview.setBuilder([this, &preview] {
        report::BandReport r = run(&preview);
        if (!title_.isEmpty())
            preview.setDocumentName(title_);
        return r;
    });
    ui::execModal(&preview);
}

} // namespace print
