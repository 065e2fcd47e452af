#include "platform/report/PageSetup.h"

#include <QMarginsF>

namespace report
{
namespace
{
struct Standard {
    int code;
    const char *name;
    QPageSize::PageSizeId id;
};

// Codes of the printer drivers the layouts were written for.
const Standard kStandard[] = {
    {9, "A4", QPageSize::A4},
    {8, "A3", QPageSize::A3},
    {11, "A5", QPageSize::A5},
    {70, "A6", QPageSize::A6},
    {12, "B4 (JIS)", QPageSize::JisB4},
    {13, "B5 (JIS)", QPageSize::JisB5},
    {1, "Letter", QPageSize::Letter},
    {5, "Legal", QPageSize::Legal},
    {7, "Executive", QPageSize::Executive},
    {3, "Tabloid", QPageSize::Tabloid},
    {14, "Folio", QPageSize::Folio},
    {20, "Envelope #10", QPageSize::Comm10E},
    {27, "Envelope DL", QPageSize::DLE},
    {28, "Envelope C5", QPageSize::C5E},
};

constexpr double kDefaultMargin = 1440.0;

double marginPoints(const std::optional<double> &twips)
{
    return (twips ? *twips : kDefaultMargin) / 20.0;
}
} // namespace

std::vector<Paper> standardPapers()
{
    std::vector<Paper> out;
    for (const Standard &s : kStandard)
        out.push_back({s.code, QString::fromLatin1(s.name), QPageSize(s.id)});
    return out;
}

QPageSize paperSize(int code, const std::vector<Paper> &papers)
{
    for (const Paper &p : papers)
        if (p.code == code)
            return p.size;
    // Small variants of the same sheet.
    if (code == 2)
        return QPageSize(QPageSize::Letter);
    if (code == 10)
        return QPageSize(QPageSize::A4);
    return {};
}

QPageLayout pageLayout(const PageSetup &setup, const std::vector<Paper> &papers)
{
    QPageSize size(QPageSize::Letter);
    if (setup.paperSize) {
        QPageSize chosen = paperSize(*setup.paperSize, papers);
        if (chosen.isValid())
            size = chosen;
    }
    const auto orientation =
        setup.orientation && *setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QMarginsF margins(marginPoints(setup.leftMargin), marginPoints(setup.topMargin),
                            marginPoints(setup.rightMargin), marginPoints(setup.bottomMargin));
    return QPageLayout(size, orientation, margins, QPageLayout::Point);
}

PageSetup setupOf(const QPageLayout &layout, const std::vector<Paper> &papers)
{
    PageSetup s;
    const QMarginsF m = layout.margins(QPageLayout::Point);
    s.topMargin = m.top() * 20.0;
    s.leftMargin = m.left() * 20.0;
    s.bottomMargin = m.bottom() * 20.0;
    s.rightMargin = m.right() * 20.0;
    s.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    int code = 0;
    for (const Paper &p : papers)
        if (p.size.isEquivalentTo(layout.pageSize())) {
            code = p.code;
            break;
        }
    if (code == 0 && layout.pageSize().id() == QPageSize::Letter)
        code = 1;
    s.paperSize = code == 0 ? 256 : code; // 256: a size no code names
    return s;
}

} // namespace report
