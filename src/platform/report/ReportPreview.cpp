#include "platform/report/ReportPreview.h"
#include "platform/core/UserFiles.h"

#include "platform/report/PageView.h"

#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fit.h"
#include "platform/ui/Progress.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace report
{
namespace
{
// A printout that could not be written to the file the user chose.
void tellUnwritable(QWidget *window, const QString &path)
{
    ui::warn(window, QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path));
}
} // namespace

ReportPreview::ReportPreview(QWidget *parent)
    : QDialog(parent),
      layout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25.4, 25.4, 25.4, 25.4),
              QPageLayout::Millimeter),
      noPrinterMessage_(QStringLiteral("您还没有安装打印机！！")), documentName_(QStringLiteral("报表"))
{
    setWindowTitle(QStringLiteral("打印预览"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    resize(1000, 760);

    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    view_ = new PageView(this);
    view_->setObjectName(QStringLiteral("pages"));
    connect(view_, &PageView::currentPageChanged, this, &ReportPreview::updatePageLabel);
    connect(view_, &PageView::currentPageChanged, this, &ReportPreview::notePageShown);

    addAction(QStringLiteral("打印..."), QStringLiteral("打印报表"), [this] { printOnPaper(); });
    addAction(QStringLiteral("输出PDF"), QStringLiteral("输出为PDF文件"), [this] { exportPdf(); });
    toolBar_->addSeparator();
    addAction(QStringLiteral("拷贝"), QStringLiteral("拷贝"), [this] { copyPage(); });
    toolBar_->addSeparator();
    addAction(QStringLiteral("单页"), QStringLiteral("单页"),
              [this] { view_->setMode(PageView::Mode::Single); });
    addAction(QStringLiteral("多页"), QStringLiteral("多页"),
              [this] { view_->setMode(PageView::Mode::All); });
    toolBar_->addSeparator();
    addAction(QStringLiteral("缩小"), QStringLiteral("预览缩小"), [this] { view_->zoomOut(); });
    addAction(QStringLiteral("放大"), QStringLiteral("预览放大"), [this] { view_->zoomIn(); });
    toolBar_->addSeparator();
    addAction(QStringLiteral("上一页"), QStringLiteral("上一页"), [this] { setCurrentPage(currentPage() - 1); });
    addAction(QStringLiteral("下一页"), QStringLiteral("下一页"), [this] { setCurrentPage(currentPage() + 1); });
    addAction(QStringLiteral("后退"), QStringLiteral("后退"), [this] { stepThroughShown(-1); });
    addAction(QStringLiteral("前进"), QStringLiteral("前进"), [this] { stepThroughShown(1); });
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lblPage"));
    pageLabel_->setContentsMargins(8, 0, 8, 0);
    toolBar_->addWidget(pageLabel_);
    toolBar_->addSeparator();

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(toolBar_);
    box->addWidget(view_, 1);
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::setVisible(bool visible)
{
    // 1000 × 760 with its frame is more than a 1024 × 768 screen holds.
    if (visible && !placed_) {
        placed_ = true;
        ui::maximizeUnlessItFits(this);
    }
    QDialog::setVisible(visible);
}

QAction *ReportPreview::addAction(const QString &caption, const QString &tip, std::function<void()> slot)
{
    QAction *a = toolBar_->addAction(caption);
    // A tool button shows the icon text, which Qt makes from the text
    // without a trailing "...": "打印..." would read "打印".
    a->setIconText(caption);
    a->setToolTip(tip);
    a->setObjectName(caption);
    connect(a, &QAction::triggered, this, [slot = std::move(slot)] { slot(); });
    return a;
}

QAction *ReportPreview::addTool(const QString &caption, const QString &tip, std::function<bool()> action)
{
    return addAction(caption, tip, [this, action = std::move(action)] {
        if (action())
            rebuild();
    });
}

QAction *ReportPreview::tool(const QString &caption) const
{
    for (QAction *a : toolBar_->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

void ReportPreview::setBuilder(std::function<BandReport()> builder)
{
    builder_ = std::move(builder);
    rebuild();
}

void ReportPreview::setPageLayout(const QPageLayout &layout)
{
    layout_ = layout;
    showPages();
}

void ReportPreview::rebuild()
{
    report_ = builder_ ? builder_() : BandReport{};
    showPages();
}

void ReportPreview::showPages()
{
    pagination_ = paginate(report_, pageArea(layout_));
    view_->setPages(&report_, &pagination_, layout_);
    updatePageLabel();
    // Built again, its pages are new: only the one in sight was shown.
    shown_.assign(1, currentPage());
    shownAt_ = 0;
}

void ReportPreview::notePageShown()
{
    const int page = currentPage();
    if (stepping_ || (!shown_.empty() && shown_[shownAt_] == page))
        return;
    // A page turned to after stepping back drops the pages ahead.
    if (!shown_.empty())
        shown_.resize(shownAt_ + 1);
    shown_.push_back(page);
    shownAt_ = shown_.size() - 1;
}

void ReportPreview::stepThroughShown(int by)
{
    const qsizetype to = qsizetype(shownAt_) + by;
    if (to < 0 || to >= qsizetype(shown_.size()))
        return;
    shownAt_ = size_t(to);
    stepping_ = true;
    setCurrentPage(shown_[shownAt_]);
    stepping_ = false;
}

int ReportPreview::pageCount() const
{
    return pagination_.pageCount();
}

int ReportPreview::currentPage() const
{
    return qMax(1, view_->currentPage());
}

void ReportPreview::setCurrentPage(int page)
{
    view_->setCurrentPage(qBound(1, page, pageCount()));
    updatePageLabel();
}

void ReportPreview::updatePageLabel()
{
    pageLabel_->setText(QStringLiteral("第 %1 / %2 页").arg(currentPage()).arg(pageCount()));
}

void ReportPreview::printOnPaper()
{
    // Only paper needs a printer: the preview and the PDF file do without.
    if (!printerInstalled()) {
        ui::info(this, noPrinterMessage_);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout_);
    printer.setDocName(documentName_);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount());
    if (ui::execModal(&dialog) != QDialog::Accepted)
        return;
    // A printer that writes to a file opens it in place, which root may do
    // over a file read-only by its mode: such a file is left as 输出PDF
    // leaves it.
    if (const QString file = printer.outputFileName();
        !file.isEmpty() && jxc::files::refusalToReplace(file) != 0) {
        tellUnwritable(this, file);
        return;
    }
    // What the dialog and its properties chose (paper, orientation, range)
    // holds for this printout.
    printPages(report_, printer);
}

bool ReportPreview::exportPdf()
{
    QString path = ui::getSaveFileName(this, QStringLiteral("输出PDF"),
                                       QDir::home().filePath(documentName_ + QStringLiteral(".pdf")),
                                       QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Thousands of pages take a while: the notice shows how far the writing
    // is, keeps the windows painted and takes 取消 after any page.
    bool stopped = false;
    int written = 0;
    {
        ui::ProgressNotice notice(this, QStringLiteral("正在输出PDF，已写入 %1 / %2 页"), pageCount());
        written = writePdf(
            report_, layout_, path,
            [&](int pages) {
                stopped = !notice.keepGoing(pages);
                return !stopped;
            },
            &pagination_);
    }
    if (stopped) {
        ui::info(this, QStringLiteral("输出PDF已取消，没有写入文件。"));
        return false;
    }
    if (written == 0) {
        tellUnwritable(this, path);
        return false;
    }
    ui::info(this, QStringLiteral("已输出到：") + QDir::toNativeSeparators(path));
    return true;
}

void ReportPreview::copyPage()
{
    // The page as a picture at screen resolution, for pasting elsewhere.
    const QRectF full = layout_.fullRect(QPageLayout::Point);
    const QRectF paint = layout_.paintRect(QPageLayout::Point);
    const double dpi = 96.0;
    QImage image(QSize(int(full.width() / 72.0 * dpi), int(full.height() / 72.0 * dpi)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.translate(paint.left() / 72.0 * dpi, paint.top() / 72.0 * dpi);
        paintPage(p, dpi, report_, pagination_, qMin(currentPage(), pagination_.pageCount()) - 1);
    }
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace report
