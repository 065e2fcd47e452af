#pragma once
// The printed goods assembly document (商品拆装单): the header with number,
// date and warehouse, the consumed lines under their captions and total, the
// produced lines under theirs, and the signature line. Its own layout, not
// the generic grid report; its page setup is the Report row of "rpt_spczd".

#include "platform/report/BandReport.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ui
{
class FlexGrid;
}
class QWidget;

namespace stock
{

// A line grid as printed: per column its width (twips), alignment and
// caption, and the text of every data row.
struct PrintedGrid {
    struct Column {
        int width = 0;
        std::optional<report::HAlign> align;
        QString caption;
    };
    std::vector<Column> columns;
    std::vector<QStringList> rows;
    static PrintedGrid of(const ui::FlexGrid *grid);
};

struct AssemblyTexts {
    QString djh, ywrq, ckmc, qhj, hhj, jbr, zdr;
};

// Everything is laid out against the width of the consumed grid.
report::BandReport assemblyReport(const PrintedGrid &consumed, const PrintedGrid &produced, const AssemblyTexts &texts);

// The preview with its paper tool; the page setup is read from and stored
// into the designer's Report row.
void showAssemblyReport(QWidget *parent, const PrintedGrid &consumed, const PrintedGrid &produced,
                        const AssemblyTexts &texts);

inline constexpr const char *kAssemblyDesigner = "rpt_spczd";

} // namespace stock
