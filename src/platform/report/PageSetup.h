#pragma once
// Page setup as the layout tables store it: margins in twips, a paper code of
// the old printer drivers (9 = A4) and an orientation code (1 portrait,
// 2 landscape). An unset value keeps the engine's own: an A4 page with margins
// of 1440.

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>
#include <vector>

namespace report
{

struct PageSetup {
    std::optional<double> topMargin, leftMargin, bottomMargin, rightMargin; // twips
    std::optional<int> paperSize;
    std::optional<int> orientation;
    bool operator==(const PageSetup &) const = default;
};

// Paper codes from here up name stored custom papers (the first is 257).
constexpr int kFirstCustomPaperCode = 257;

// A paper the user can choose: standard sizes by their driver code, custom
// ones with their own name and size.
struct Paper {
    int code = 0;
    QString name;
    QPageSize size;
};

// The standard papers offered when no printer says which it takes, A4 first.
std::vector<Paper> standardPapers();

// The papers a printer takes, in its order: each standard size with its driver
// code, sizes no code names are left out.
std::vector<Paper> papersOf(const QList<QPageSize> &sizes);

// The page size of a code among `papers` (standard ones included by the
// caller), else of any driver code; an invalid size when the code is unknown.
QPageSize paperSize(int code, const std::vector<Paper> &papers);

// The layout of `setup` over the engine's default page; values that cannot be
// applied (an unknown paper code) are left at the default.
QPageLayout pageLayout(const PageSetup &setup, const std::vector<Paper> &papers);

// The setup that describes a layout, every value set (what "纸张选择" stores).
PageSetup setupOf(const QPageLayout &layout, const std::vector<Paper> &papers);

} // namespace report
