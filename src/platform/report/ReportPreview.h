#pragma once
// The modal preview of a report: its pages with a Chinese toolbar to print,
// copy a page, switch between one and all pages, zoom, turn pages and write a
// PDF file. A report adds its own tools (page settings, paper); a tool that
// returns true rebuilds the report and shows it again.

#include "platform/report/BandReport.h"

#include <QDialog>
#include <QPageLayout>

#include <vector>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolBar;

namespace report
{

class PageView;

class ReportPreview : public QDialog
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Makes the report; called now and at every rebuild.
    void setBuilder(std::function<BandReport()> builder);
    void setPageLayout(const QPageLayout &layout);
    QPageLayout pageLayout() const { return layout_; }
    // What "打印..." says when there is no printer to print on.
    void setNoPrinterMessage(const QString &text) { noPrinterMessage_ = text; }
    // A file name offered by "输出PDF".
    void setDocumentName(const QString &name) { documentName_ = name; }

    QAction *addTool(const QString &caption, const QString &tip, std::function<bool()> action);
    // The tool with this caption, or nullptr.
    QAction *tool(const QString &caption) const;
    QToolBar *toolBar() const { return toolBar_; }

    // Builds the report again and repaints the pages.
    void rebuild();
    const BandReport &currentReport() const { return report_; }
    int pageCount() const;
    int currentPage() const; // 1-based
    void setCurrentPage(int page);

    // The tools' own actions, callable from tests as from the toolbar.
    void printOnPaper();
    bool exportPdf(); // true when a file was written
    void copyPage();

    void setVisible(bool visible) override;

private:
    QAction *addAction(const QString &caption, const QString &tip, std::function<void()> slot);
    void updatePageLabel();
    void showPages();
    // 后退 and 前进 go through the pages in the order they were shown.
    void notePageShown();
    void stepThroughShown(int by);

    QToolBar *toolBar_ = nullptr;
    QLabel *pageLabel_ = nullptr;
    PageView *view_ = nullptr;
    std::function<BandReport()> builder_;
    BandReport report_;
    // Which records go on which page and their sums, worked out when the
    // report is built without reading any other text; a page's texts are
    // read when it comes into sight, and no page is kept.
    Pagination pagination_;
    QPageLayout layout_;
    QString noPrinterMessage_;
    QString documentName_;
    bool placed_ = false;
    std::vector<int> shown_;
    size_t shownAt_ = 0;
    bool stepping_ = false;
};

} // namespace report
