/*
 * Lays pages out in a grid in content coordinates, in pixels at the current zoom, and paints the
 * rows that the exposed area touches. pageSizePx, columns and pageRect derive the geometry afresh
 * from zoom, mode and viewport width, so nothing cached can go stale. Changes to zoom or mode
 * follow one order: note the page, change the state, update the scroll ranges, then scroll back to
 * the page. Scrolling works the other way and derives the current page from the bar's position,
 * unless setCurrentPage itself is moving the bar.
 */
#include "platform/report/PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace report
{

namespace
{
constexpr double kGap = 12;       // pixels between pages and around them
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 8.0;
} // namespace

PageView::PageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageView::setPages(const BandReport *report, const Pagination *pagination, const QPageLayout &layout)
{
    report_ = report;
    pagination_ = pagination;
    layout_ = layout;
    // The new report may have fewer pages than the old one. The inner max keeps the upper bound at
    // 1 without pages, as std::clamp needs a range that is not reversed.
    current_ = std::clamp(current_, 1, std::max(1, pageCount()));
    if (!zoomed_)
        fitWidth();
    updateScrollBars();
    viewport()->update();
    emit currentPageChanged();
}

void PageView::setMode(Mode mode)
{
    // Read before anything changes: new scroll ranges can move the bar, and scrollContentsBy would
    // then overwrite current_.
    const int page = currentPage();
    mode_ = mode;
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void PageView::zoomIn()
{
    const int page = currentPage();
    zoom_ = std::min(kMaxZoom, zoom_ * kZoomStep);
    // From here on setPages and resizeEvent leave the zoom alone; no method sets the flag back.
    zoomed_ = true;
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void PageView::zoomOut()
{
    const int page = currentPage();
    zoom_ = std::max(kMinZoom, zoom_ / kZoomStep);
    zoomed_ = true;
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

int PageView::pageCount() const
{
    return pagination_ ? pagination_->pageCount() : 0;
}

QSizeF PageView::pageSizePx() const
{
    const QRectF full = layout_.fullRect(QPageLayout::Point);
    // A point is 1/72 inch, so at 96 dpi and zoom 1 the scale is 1.33 and an A4 width of 595
    // points becomes about 793 pixels.
    const double scale = zoom_ * logicalDpiX() / 72.0;
    return {full.width() * scale, full.height() * scale};
}

int PageView::columns() const
{
    if (mode_ == Mode::Single)
        return 1;
    const double w = pageSizePx().width() + kGap;
    // Each page brings one gap and the row needs one more. A viewport of 1000 with pages 300 wide
    // gives 988 / 312, so 3 columns; a page wider than the view still gets one.
    return std::max(1, int((viewport()->width() - kGap) / std::max(1.0, w)));
}

QRectF PageView::pageRect(int index) const
{
    const QSizeF size = pageSizePx();
    const int cols = columns();
    const int row = index / cols, col = index % cols;
    const double rowWidth = cols * (size.width() + kGap) + kGap;
    // A narrower row of pages stands in the middle of the view.
    const double left = std::max(0.0, (viewport()->width() - rowWidth) / 2);
    // With 3 columns of 300-pixel pages in a viewport of 1000, a row takes 948 pixels and starts
    // at 26; index 4 is row 1, column 1, so its left edge is 26 + 12 + 312 = 350.
    return {left + kGap + col * (size.width() + kGap), kGap + row * (size.height() + kGap), size.width(),
            size.height()};
}

void PageView::updateScrollBars()
{
    const QSizeF size = pageSizePx();
    const int cols = columns();
    // Rounds up so that a partly filled last row counts: 7 pages in 3 columns make 3 rows.
    const int rows = (pageCount() + cols - 1) / cols;
    const double contentW = cols * (size.width() + kGap) + kGap;
    const double contentH = rows * (size.height() + kGap) + kGap;
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentW)) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(contentH)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PageView::fitWidth()
{
    const QRectF full = layout_.fullRect(QPageLayout::Point);
    if (full.width() <= 0)
        return;
    // Room for the vertical bar is taken off whether or not it is showing. The floor of 50 keeps
    // the zoom positive in a very narrow view.
    const double available = std::max(50.0, viewport()->width() - 2 * kGap - verticalScrollBar()->sizeHint().width());
    zoom_ = std::clamp(available / (full.width() * logicalDpiX() / 72.0), kMinZoom, kMaxZoom);
}

int PageView::currentPage() const
{
    return std::clamp(current_, 1, std::max(1, pageCount()));
}

void PageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    current_ = std::clamp(page, 1, pageCount());
    const QRectF r = pageRect(current_ - 1);
    // setValue calls scrollContentsBy at once, which would set current_ to the first page of the
    // row: turning to page 2 of 3 columns would end on page 1. The flag prevents that.
    scrolling_ = true;
    verticalScrollBar()->setValue(int(r.top() - kGap));
    scrolling_ = false;
    emit currentPageChanged();
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Until the user zooms, a page is as wide as the view.
    if (!zoomed_ && pagination_) {
        fitWidth();
        updateScrollBars();
        // The pages have changed size, so the old bar value would now show a different place in
        // the report.
        setCurrentPage(current_);
    } else {
        updateScrollBars();
    }
}

void PageView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (scrolling_ || pageCount() == 0)
        return;
    // The user scrolled: the current page is the one covering the upper
    // part of the view.
    const double rowHeight = pageSizePx().height() + kGap;
    // The probe point lies a third of the way down the view, but at most half a row, so short
    // pages are not skipped. With rows of 1000 and a view of 600, a bar value of 750 gives page 1
    // and 850 gives page 2.
    const double y = verticalScrollBar()->value() + std::min(viewport()->height() / 3.0, rowHeight / 2);
    const int row = std::max(0, int((y - kGap / 2) / std::max(1.0, rowHeight)));
    current_ = std::clamp(row * columns() + 1, 1, pageCount());
    emit currentPageChanged();
}

void PageView::paintEvent(QPaintEvent *event)
{
    lastPainted_ = 0;
    if (!report_ || !pagination_ || pageCount() == 0)
        return;
    QPainter p(viewport());
    const QPointF offset(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // The exposed area in content coordinates, from which the first and last rows to paint follow
    // without walking through all the pages.
    const QRectF visible = QRectF(event->rect()).translated(-offset);
    const QSizeF size = pageSizePx();
    const int cols = columns();
    const double rowHeight = size.height() + kGap;
    const int firstRow = std::max(0, int((visible.top() - kGap) / rowHeight));
    const int lastRow = int((visible.bottom() - kGap) / rowHeight);
    const QRectF full = layout_.fullRect(QPageLayout::Point);
    const QRectF paint = layout_.paintRect(QPageLayout::Point);
    const double scale = size.width() / std::max(1.0, full.width()); // pixels per point
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int col = 0; col < cols; ++col) {
            const int index = row * cols + col;
            if (index >= pageCount())
                break;
            const QRectF r = pageRect(index).translated(offset);
            if (!r.intersects(event->rect()))
                continue;
            // The shadow is painted first, so the white sheet leaves just its right and bottom
            // edges showing; 3 pixels fit inside the gap.
            p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 80));
            p.fillRect(r, Qt::white);
            p.save();
            // The clip must be set before the translation, since r is in viewport coordinates; it
            // keeps content off the neighbouring pages.
            p.setClipRect(r);
            // Moves the origin to the corner of the area inside the margins; paintPage then gets
            // the on-screen dots per inch as its resolution.
            p.translate(r.left() + paint.left() * scale, r.top() + paint.top() * scale);
            paintPage(p, scale * 72.0, *report_, *pagination_, index);
            p.restore();
            ++lastPainted_;
        }
    }
}

} // namespace report
