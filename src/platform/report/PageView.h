#pragma once
// The pages of a laid-out report on screen: one column of pages, or as many
// side by side as the width allows, zoomed and scrolled. Only the pages that
// are in sight are painted, so a report of thousands of pages opens as fast
// as one of a single page and holds no picture of any page.

#include "platform/report/BandReport.h"

#include <QAbstractScrollArea>
#include <QPageLayout>

namespace report
{

class PageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Mode { Single, All };

    explicit PageView(QWidget *parent = nullptr);

    // The report and its pages; both must outlive their use here (the
    // preview owns them and calls this again after every rebuild).
    void setPages(const BandReport *report, const Pagination *pagination, const QPageLayout &layout);

    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    void zoomIn();
    void zoomOut();
    double zoom() const { return zoom_; }

    int pageCount() const;
    // The page last turned to, or the one at the top of the view after the
    // user scrolled (1-based).
    int currentPage() const;
    void setCurrentPage(int page);

    // Pages painted by the last paint (for tests of what is drawn).
    int lastPaintedPages() const { return lastPainted_; }

signals:
    void currentPageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSizeF pageSizePx() const; // at the current zoom
    int columns() const;
    QRectF pageRect(int index) const; // in content coordinates
    void updateScrollBars();
    void fitWidth();

    const BandReport *report_ = nullptr;
    const Pagination *pagination_ = nullptr;
    QPageLayout layout_;
    Mode mode_ = Mode::Single;
    double zoom_ = 1.0;
    bool zoomed_ = false; // the user zoomed: the width is no longer fitted
    int current_ = 1;        // 1-based
    bool scrolling_ = false; // setCurrentPage is moving the view
    int lastPainted_ = 0;
};

} // namespace report
