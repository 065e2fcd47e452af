/*
 * Translates between stored page setups (twips and integer codes) and Qt's QPageLayout, in both
 * directions. pageLayout resolves the paper code through paperSize and falls back to defaults,
 * while setupOf converts margins back to twips and looks for a code that names the sheet. Both
 * take the caller's paper list, which is searched before Qt's own code table, so the same list
 * should serve both directions. The functions keep no state between calls.
 */
#include "platform/report/PageSetup.h"

#include <QList>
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
constexpr double kTwipsPerMm = 1440.0 / 25.4;

// Margins travel in millimetres: Qt rounds every margin it converts into
// points to a whole point, which would turn 10 mm into 9.88 mm.
double marginMm(const std::optional<double> &twips)
{
    // An unset margin becomes 1440 twips = 25.4 mm, whereas a stored 0 stays a real zero margin;
    // 567 twips give about 10 mm.
    return (twips ? *twips : kDefaultMargin) / kTwipsPerMm;
}

double twipsPerUnit(QPageLayout::Unit unit)
{
    switch (unit) {
    case QPageLayout::Millimeter:
        return kTwipsPerMm;
    case QPageLayout::Inch:
        return 1440.0;
    case QPageLayout::Pica:
        return 240.0;
    default:
        // 0 is a signal, not a factor: setupOf then reads the margins in points and uses 20 twips
        // per point.
        return 0; // others through points
    }
}
} // namespace

std::vector<Paper> standardPapers()
{
    std::vector<Paper> out;
    for (const Standard &s : kStandard)
        out.push_back({s.code, QString::fromLatin1(s.name), QPageSize(s.id)});
    return out;
}

std::vector<Paper> papersOf(const QList<QPageSize> &sizes)
{
    std::vector<Paper> out;
    for (const QPageSize &s : sizes) {
        const int code = s.windowsId();
        // Code 0 or less names no driver paper, and codes from 257 up are reserved for stored
        // custom papers, so neither may enter the list.
        if (code <= 0 || code >= kFirstCustomPaperCode)
            continue;
        // Two sizes can share a code; the first one reported wins, which keeps codes unique and
        // the printer's order intact.
        bool seen = false;
        for (const Paper &p : out)
            seen = seen || p.code == code;
        if (!seen)
            out.push_back({code, s.name(), QPageSize(s.id())});
    }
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
    // The caller's list had no match, so Qt's table is asked; an id of Custom means that it does
    // not know the code either.
    if (code > 0 && code < kFirstCustomPaperCode) {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    return {};
}

QPageLayout pageLayout(const PageSetup &setup, const std::vector<Paper> &papers)
{
    QPageSize size(QPageSize::A4);
    if (setup.paperSize) {
        QPageSize chosen = paperSize(*setup.paperSize, papers);
        if (chosen.isValid())
            size = chosen;
    }
    // Any code but 2, and an unset one, gives portrait.
    const auto orientation =
        setup.orientation && *setup.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QMarginsF margins(marginMm(setup.leftMargin), marginMm(setup.topMargin), marginMm(setup.rightMargin),
                            marginMm(setup.bottomMargin));
    return QPageLayout(size, orientation, margins, QPageLayout::Millimeter);
}

PageSetup setupOf(const QPageLayout &layout, const std::vector<Paper> &papers)
{
    PageSetup s;
    double factor = twipsPerUnit(layout.units());
    QMarginsF m = layout.margins();
    if (factor == 0) {
        m = layout.margins(QPageLayout::Point);
        factor = 20.0;
    }
    s.topMargin = m.top() * factor;
    s.leftMargin = m.left() * factor;
    s.bottomMargin = m.bottom() * factor;
    s.rightMargin = m.right() * factor;
    s.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    int code = 0;
    // The first paper of equal dimensions supplies the code, whatever its name, so a custom paper
    // in the list can be found here too.
    for (const Paper &p : papers)
        if (p.size.isEquivalentTo(layout.pageSize())) {
            code = p.code;
            break;
        }
    if (code == 0 && layout.pageSize().id() != QPageSize::Custom)
        code = layout.pageSize().windowsId();
    // 256 lies just below the custom paper codes, so it cannot be taken for one of them.
    s.paperSize = code == 0 ? 256 : code; // 256: a size no code names
    return s;
}

} // namespace report
