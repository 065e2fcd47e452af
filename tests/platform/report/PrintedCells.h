#pragma once
// The cells a printout draws, measured against the edges of their columns:
// every text drawn in a cell (a field or a caption that keeps to its box)
// must stand at least the cell margin inside its column, as on the screen,
// so a right-aligned figure never runs into the next column's text.

#include "platform/report/BandReport.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace printedcells
{

// The columns of the report's cells, wherever they are drawn: one span of
// x per element that keeps to its box.
inline std::vector<std::pair<double, double>> columns(const report::BandReport &r)
{
    std::vector<std::pair<double, double>> out;
    auto add = [&out](const report::Section &s) {
        for (const report::Element &e : s.elements)
            if (e.kind != report::ElementKind::Line &&
                (e.clip || (!e.dataField.isEmpty() && e.summary == report::Summary::None)))
                out.emplace_back(e.left, e.left + e.width);
    };
    add(r.pageHeader);
    add(r.detail);
    add(r.pageFooter);
    for (const report::Section &b : r.bands)
        add(b);
    return out;
}

// One line for each text of the report's pages drawn closer to an edge of
// its column than `margin` twips (or past it): the text, its column and
// where its text stands. Empty when every cell keeps its margin. `cells`
// counts the cells looked at.
inline QStringList cellsNearTheirEdges(const report::BandReport &r, const report::Pagination &p, double margin,
                                       int *cells = nullptr)
{
    const std::vector<std::pair<double, double>> spans = columns(r);
    QStringList faults;
    report::PagePainter painter(r, p);
    for (int page = 0; page < p.pageCount(); ++page)
        for (const report::Drawn &d : painter.layOut(page)) {
            if (d.isLine || (d.flags & Qt::TextDontClip)) // a line, or a label that may run on
                continue;
            // The narrowest column the drawn box stands in is its own.
            const std::pair<double, double> *column = nullptr;
            for (const auto &s : spans)
                if (s.first <= d.box.left() + 0.01 && s.second >= d.box.right() - 0.01 &&
                    (!column || s.second - s.first < column->second - column->first))
                    column = &s;
            const QRectF text = QFontMetricsF(d.font).boundingRect(d.box, d.flags, d.text);
            if (cells)
                ++*cells;
            if (!column) {
                faults << QStringLiteral("%1: in no column").arg(d.text);
                continue;
            }
            const double before = text.left() - column->first, after = column->second - text.right();
            if (before < margin - 0.5 || after < margin - 0.5)
                faults << QStringLiteral("%1: %2 twips after its column's left edge, %3 before its right")
                              .arg(d.text)
                              .arg(before, 0, 'f', 1)
                              .arg(after, 0, 'f', 1);
        }
    return faults;
}

} // namespace printedcells
