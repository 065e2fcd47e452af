#include "platform/grid/FlexGrid.h"

#include "platform/grid/FlexGridModel.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridSort.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ItemPaint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

namespace ui
{

namespace
{

bool sectionPicturesKept = true;

// Fusion paints a scroll bar's groove and handle with gradients that the
// raster engine spreads over Qt's thread pool, and a grid's bars are
// repainted after every refill though they mostly look as before. So a bar
// keeps its last picture and paints it again while nothing it shows has
// changed. While the mouse is on it or a button is down, the style's hover
// and pressed looks apply: then it paints as usual.
class KeptScrollBar : public QScrollBar
{
public:
    explicit KeptScrollBar(Qt::Orientation o) : QScrollBar(o) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton) {
            kept_ = QPixmap();
            QScrollBar::paintEvent(event);
            return;
        }
        // As QScrollBar paints itself with no part hovered or pressed.
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        opt.activeSubControls = QStyle::SC_None;
        const qreal ratio = devicePixelRatioF();
        const bool same = !kept_.isNull() && keptRatio_ == ratio && look_.rect == opt.rect &&
                          look_.state == opt.state && look_.direction == opt.direction &&
                          look_.minimum == opt.minimum && look_.maximum == opt.maximum &&
                          look_.sliderPosition == opt.sliderPosition && look_.pageStep == opt.pageStep &&
                          look_.upsideDown == opt.upsideDown && look_.orientation == opt.orientation &&
                          look_.palette.cacheKey() == opt.palette.cacheKey() && keptStyle_ == style();
        if (!same) {
            QPixmap picture(size() * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter onPicture(&picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &onPicture, this);
            onPicture.end();
            kept_ = picture;
            keptRatio_ = ratio;
            keptStyle_ = style();
            look_ = opt;
        }
        QPainter painter(this);
        painter.drawPixmap(0, 0, kept_);
    }

private:
    QPixmap kept_;
    QStyleOptionSlider look_;
    qreal keptRatio_ = 0;
    const QStyle *keptStyle_ = nullptr;
};

// The colour the style gives the table's cell lines.
QColor gridLineColor(const QTableView *view)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    return QColor::fromRgba(QRgb(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, view)));
}

// The right edge of the row-number column, in the colour of the cells'
// lines: the style draws the corner above the numbers with no line on its
// right and the numbers' edge in a colour of its own, so with the cells
// scrolled sideways the column did not read as one.
void drawRowNumberEdge(QPainter *painter, const QRect &rect, const QTableView *view)
{
    painter->save();
    painter->setPen(gridLineColor(view));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->restore();
}

// The table tells its headers of every move of the current cell, and a
// header repaints the sections of the old and the new current cell for it,
// to show them highlighted; the grid's headers highlight nothing, so each
// refill and each arrow key repainted a caption and a row number that look
// the same; so for a new selection. Sections are repainted for them only
// when they are highlighted.
//
// A section looks the same from paint to paint, and the style lays its
// text out anew at every drawing: most of a header's paint. So each look
// (text, size, state, colours, font, side) is drawn once into a picture,
// on a ground of the same format as a window's, and that picture is
// painted again, by every grid of the program. Only a section the style
// covers entirely is kept, drawn one pixel for one; a section given its
// own colours, font or icon, or another painter, is drawn by the style
// each time.
class GridHeader : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

    static void forgetKeptPictures()
    {
        keptSections().pictures.clear();
        keptSections().bytes = 0;
    }

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &old) override
    {
        if (highlightSections())
            QHeaderView::currentChanged(current, old);
    }
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override
    {
        if (highlightSections())
            QHeaderView::selectionChanged(selected, deselected);
    }

    // Paints the section from its kept picture; false when it is not kept.
    bool paintKeptSection(QPainter *painter, const QRect &rect, int logicalIndex) const
    {
        if (!sectionPicturesKept || rect.isEmpty() || testAttribute(Qt::WA_StyleSheet) || !painter->paintEngine() ||
            painter->paintEngine()->type() != QPaintEngine::Raster || !painter->device() ||
            painter->device()->devicePixelRatio() != 1.0 || painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        const QTransform t = painter->deviceTransform();
        if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()))
            return false;
        const QAbstractItemModel *m = model();
        for (int role : {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole, Qt::DecorationRole})
            if (m->headerData(logicalIndex, orientation(), role).isValid())
                return false;
        QStyleOptionHeaderV2 opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        if (!opt.icon.isNull())
            return false;
        SectionLook look{opt.text,
                         rect.size(),
                         {int(opt.state), int(opt.position), int(opt.selectedPosition), int(opt.sortIndicator),
                          int(opt.textAlignment), int(opt.textElideMode), int(painter->renderHints()),
                          int(orientation())},
                         opt.palette.cacheKey(),
                         painter->font()};
        Kept &kept = keptSections();
        if (kept.style != style()) {
            kept.pictures.clear();
            kept.bytes = 0;
            kept.style = style();
        }
        auto it = kept.pictures.constFind(look);
        if (it == kept.pictures.constEnd()) {
            // A ground no style draws a header in: any of it left shows
            // that the section does not cover its rectangle.
            const QRgb ground = qRgb(255, 0, 255);
            QImage picture(rect.size(), QImage::Format_RGB32);
            picture.fill(ground);
            {
                QPainter onPicture(&picture);
                onPicture.setFont(painter->font());
                onPicture.setRenderHints(painter->renderHints());
                QHeaderView::paintSection(&onPicture, QRect(QPoint(0, 0), rect.size()), logicalIndex);
            }
            for (int y = 0; y < picture.height() && !picture.isNull(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                if (std::find(line, line + picture.width(), ground) != line + picture.width())
                    picture = QImage(); // kept as drawn by the style each time
            }
            if (kept.bytes + picture.sizeInBytes() > keptBytes) {
                kept.pictures.clear();
                kept.bytes = 0;
            }
            kept.bytes += picture.sizeInBytes();
            it = kept.pictures.insert(std::move(look), picture);
        }
        if (it->isNull())
            return false;
        painter->drawImage(rect.topLeft(), *it);
        return true;
    }

private:
    struct SectionLook {
        QString text;
        QSize size;
        std::array<int, 8> states;
        qint64 palette;
        QFont font;
        bool operator==(const SectionLook &o) const
        {
            return size == o.size && states == o.states && palette == o.palette && text == o.text && font == o.font;
        }
        friend size_t qHash(const SectionLook &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.size.width(), k.size.height(), k.states[0], k.states[7], k.palette);
        }
    };
    // For one style at a time: a style made where a deleted one was is a
    // new style. A few screens of sections of every grid in each state.
    static constexpr qsizetype keptBytes = 16 << 20;
    struct Kept {
        QPointer<QStyle> style;
        QHash<SectionLook, QImage> pictures;
        qsizetype bytes = 0;
    };
    static Kept &keptSections()
    {
        static Kept kept;
        return kept;
    }
};

class RowNumberHeader : public GridHeader
{
public:
    RowNumberHeader() : GridHeader(Qt::Vertical) { setSectionsClickable(true); }

    // The grid gives the column its width from the row count's digits; the
    // view asks for a size after every fill, and the header would measure
    // the texts of up to two hundred rows only to be held to that width.
    // The width is known before it is set: a view that asks while the
    // header grows to it (its minimum set, its maximum not yet) gets it too.
    QSize sizeHint() const override
    {
        if (rowNumberWidth_ >= 0)
            return {rowNumberWidth_, length()};
        if (minimumWidth() == maximumWidth())
            return {minimumWidth(), length()};
        return QHeaderView::sizeHint();
    }
    void setRowNumberWidth(int width)
    {
        rowNumberWidth_ = width;
        setFixedWidth(width);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!paintKeptSection(painter, rect, logicalIndex)) {
            painter->save(); // the section's drawing leaves the painter clipped to nothing
            QHeaderView::paintSection(painter, rect, logicalIndex);
            painter->restore();
        }
        drawRowNumberEdge(painter, rect, static_cast<const QTableView *>(parentWidget()));
    }

private:
    int rowNumberWidth_ = -1;
};

// The captions' header. The view asks it for a size after every change of
// its geometry, and the header then measures the text of up to two hundred
// sections, shaping each anew. A caption's size depends only on what is
// measured here, so one measurement serves every grid of the program: its
// text, its font (bold, as Qt measures captions) at its resolution, the
// sort indicator, the header's style, direction and state. A caption with
// an icon, a size of its own or a style sheet is measured by Qt each time.
class CaptionHeader : public GridHeader
{
public:
    CaptionHeader() : GridHeader(Qt::Horizontal) {}

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!paintKeptSection(painter, rect, logicalIndex))
            QHeaderView::paintSection(painter, rect, logicalIndex);
    }
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        ensurePolished();
        const QAbstractItemModel *m = model();
        if (!m || testAttribute(Qt::WA_StyleSheet) || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
            !m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isNull())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        const QVariant fontData = m->headerData(logicalIndex, orientation(), Qt::FontRole);
        Key key;
        key.font = fontData.isValid() && fontData.canConvert<QFont>() ? qvariant_cast<QFont>(fontData) : font();
        key.font.setBold(true);
        key.dpi = QFontMetricsF(key.font).fontDpi();
        key.text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        key.flags = (isSortIndicatorShown() ? 1 : 0) | (sortIndicatorSection() == logicalIndex ? 2 : 0) |
                    (isEnabled() ? 4 : 0) | (isRightToLeft() ? 8 : 0) | (orientation() == Qt::Vertical ? 16 : 0) |
                    (sortIndicatorOrder() == Qt::DescendingOrder ? 32 : 0) |
                    (key.text.isNull() ? 64 : 0); // Qt leaves a margin out for no text, not for an empty one
        Kept &kept = keptSizes();
        if (kept.style != style()) {
            kept.sizes.clear();
            kept.style = style();
        }
        auto it = kept.sizes.constFind(key);
        if (it != kept.sizes.constEnd())
            return *it;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (kept.sizes.size() >= 4096)
            kept.sizes.clear();
        kept.sizes.insert(key, size);
        return size;
    }

private:
    struct Key {
        QFont font;
        qreal dpi = 0;
        QString text;
        int flags = 0;
        bool operator==(const Key &o) const
        {
            return flags == o.flags && dpi == o.dpi && text == o.text && font == o.font;
        }
        friend size_t qHash(const Key &k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.dpi, k.flags); }
    };
    // For one style at a time: a style made where a deleted one was is a
    // new style.
    struct Kept {
        QPointer<QStyle> style;
        QHash<Key, QSize> sizes;
    };
    static Kept &keptSizes()
    {
        static Kept kept;
        return kept;
    }
};

// The table's grid lines, filled as one-pixel rectangles. The table draws
// them as lines, which the raster engine strokes pixel by pixel, and where
// merged runs (spans) are shown it clips them to the viewport less the
// runs, a region of many rectangles that every line is then cut against:
// most of a merged report's paint. Here the runs are cut out of the lines
// and each piece is a plain fill of the same pixels. The
// table's own lines are kept off by its grid style; give the view a style
// and it draws them itself. It does where a header is hidden (the table
// then draws lines at the top or left edge by rules of its own) and from
// right to left.
class GridView : public QTableView
{
public:
    explicit GridView(QWidget *parent) : QTableView(parent) { setGridStyle(Qt::NoPen); }

    // Set while the grid itself changes sizes (a layout, a column or row
    // shown or hidden, the font's scale, the row height), not the user.
    bool settingSizes = false;

    // After a header was shown or hidden.
    void followHeaders()
    {
        const bool own = !horizontalHeader()->isHidden() && !verticalHeader()->isHidden();
        setGridStyle(own ? Qt::NoPen : Qt::SolidLine);
    }

protected:
    // A merged cell is one on the screen only, where the screen cuts its
    // block: Up and Down go through its rows one by one, as in any column.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        const QModelIndex current = currentIndex();
        if ((action != MoveUp && action != MoveDown) || !current.isValid() ||
            rowSpan(current.row(), current.column()) < 2)
            return QTableView::moveCursor(action, modifiers);
        const QHeaderView *vh = verticalHeader();
        const int step = action == MoveDown ? 1 : -1;
        for (int v = vh->visualIndex(current.row()) + step; v >= 0 && v < vh->count(); v += step) {
            const int r = vh->logicalIndex(v);
            if (!isRowHidden(r))
                return model()->index(r, current.column(), rootIndex());
        }
        return current;
    }

    void paintEvent(QPaintEvent *event) override
    {
        QTableView::paintEvent(event);
        if (!showGrid() || gridStyle() != Qt::NoPen || isRightToLeft() || horizontalHeader()->isHidden() ||
            verticalHeader()->isHidden())
            return;
        const QHeaderView *hh = horizontalHeader(), *vh = verticalHeader();
        if (hh->count() == 0 || vh->count() == 0 || !itemDelegate())
            return;
        const int right = std::min(viewport()->width() - 1, hh->length() - hh->offset() - 1);
        const int bottom = std::min(viewport()->height() - 1, vh->length() - vh->offset() - 1);
        if (right < 0 || bottom < 0)
            return;
        int firstRow = vh->visualIndexAt(0), lastRow = vh->visualIndexAt(bottom);
        int firstCol = hh->visualIndexAt(0), lastCol = hh->visualIndexAt(right);
        if (firstRow < 0 || firstCol < 0)
            return;
        if (lastRow < 0)
            lastRow = vh->count() - 1;
        if (lastCol < 0)
            lastCol = hh->count() - 1;

        // The runs shown, each once: any of its cells gives its rectangle.
        std::vector<QRect> runs;
        for (int v = firstRow; v <= lastRow; ++v) {
            const int r = vh->logicalIndex(v);
            for (int h = firstCol; h <= lastCol; ++h) {
                const int c = hh->logicalIndex(h);
                if (rowSpan(r, c) == 1 && columnSpan(r, c) == 1)
                    continue;
                QRect run = visualRect(model()->index(r, c));
                // As the table leaves it out of its clip: a run from the
                // first row keeps its first pixel row and column (it
                // asks both headers of the run's row).
                const int top = rowAt(run.top());
                if (hh->visualIndex(top) == 0)
                    run.setTop(run.top() + 1);
                if (vh->visualIndex(top) == 0)
                    run.setLeft(run.left() + 1);
                if (std::find(runs.begin(), runs.end(), run) == runs.end())
                    runs.push_back(run);
            }
        }
        lines_.clear();
        // A line along `at` from `from` to `to`, less the runs it crosses.
        const auto addCut = [this, &runs](bool across, int at, int from, int to) {
            cuts_.clear();
            for (const QRect &run : runs) {
                if (across ? (run.top() <= at && at <= run.bottom()) : (run.left() <= at && at <= run.right()))
                    cuts_.emplace_back(across ? run.left() : run.top(), across ? run.right() : run.bottom());
            }
            std::sort(cuts_.begin(), cuts_.end());
            int start = from;
            for (const auto &[a, b] : cuts_) {
                if (a > start)
                    lines_.push_back(across ? QRect(QPoint(start, at), QPoint(std::min(a - 1, to), at))
                                            : QRect(QPoint(at, start), QPoint(at, std::min(a - 1, to))));
                start = std::max(start, b + 1);
                if (start > to)
                    return;
            }
            lines_.push_back(across ? QRect(QPoint(start, at), QPoint(to, at)) : QRect(QPoint(at, start), QPoint(at, to)));
        };
        for (int v = firstRow; v <= lastRow; ++v) {
            const int r = vh->logicalIndex(v);
            if (!vh->isSectionHidden(r))
                addCut(true, rowViewportPosition(r) + rowHeight(r) - 1, 0, right);
        }
        for (int h = firstCol; h <= lastCol; ++h) {
            const int c = hh->logicalIndex(h);
            if (!hh->isSectionHidden(c))
                addCut(false, columnViewportPosition(c) + columnWidth(c) - 1, 0, bottom);
        }

        const QColor color = gridLineColor(this);
        QPainter painter(viewport());
        for (const QRect &line : lines_)
            painter.fillRect(line, color);
    }
private:
    std::vector<QRect> lines_;
    std::vector<std::pair<int, int>> cuts_;
};

// What a figure is written with: digits, separators, sign, blanks.
constexpr char kFigureCharacters[] = "0123456789,.-+ ";

int figureCharacter(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return int(ch - u'0');
    switch (ch) {
    case u',':
        return 10;
    case u'.':
        return 11;
    case u'-':
        return 12;
    case u'+':
        return 13;
    case u' ':
        return 14;
    default:
        return -1;
    }
}

// Sizes set by the grid, not dragged by the user, for the span of a scope.
class OwnSizes
{
public:
    explicit OwnSizes(QTableView *view) : view_(static_cast<GridView *>(view)), was_(view_->settingSizes)
    {
        view_->settingSizes = true;
    }
    ~OwnSizes() { view_->settingSizes = was_; }
    OwnSizes(const OwnSizes &) = delete;
    OwnSizes &operator=(const OwnSizes &) = delete;

private:
    GridView *view_;
    bool was_;
};

} // namespace

struct FlexGrid::Private {
    FlexGridModel *model = nullptr;
    QTableView *view = nullptr;
    bool sortOnClick = true;
    int sortCol = -1;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    MergeMode merge = MergeMode::Never;
    bool spansDirty = false;
    bool spansQueued = false;
    struct Span {
        int row, col, rows;
        bool operator==(const Span &) const = default;
    };
    std::vector<Span> spans;      // as the view has them
    int spanFrom = 1, spanTo = 0; // the screen's rows when they were set
    int colOverride = -1;         // column 0 made current: the view cannot show it
    bool settingCurrent = false;
    int hiddenRows = 0;
    int mouseRow = -1;
    int mouseCol = -1;
    QAbstractButton *corner = nullptr;
    double scale = 1.0; // ui::columnScale of the view's font
    QFont digitFont;    // the row numbers' font when digitPx was measured
    int digitPx = 0;
    int fittedDigits = 0; // the digits the row-number column was made wide for

    // The advances, plain and bold, of the characters a figure is made of
    // (kFigureCharacters) in the view's font, and the pixels a cell takes
    // beside its text (the style's margins and the grid line): a figure's
    // width is told from them without laying it out, and only a figure
    // wider than any before it in its column is measured whole.
    std::array<std::array<qreal, 15>, 2> figureAdvance{};
    int cellExtraPx = -1; // -1: to be measured
    bool figuresPending = false; // a column's figures want it wider than shown
    // The screen's cells fitShownFigures went through last, and whether
    // the rows or columns have changed since.
    int figuresFrom = 1, figuresTo = 0, figuresLeft = 0, figuresRight = -1;
    bool figuresStale = true;

    void measureFigureCharacters()
    {
        for (int bold = 0; bold < 2; ++bold) {
            QFont font = view->font();
            font.setBold(bold != 0);
            const QFontMetricsF metrics(font);
            for (size_t i = 0; i < figureAdvance[size_t(bold)].size(); ++i)
                figureAdvance[size_t(bold)][i] = metrics.horizontalAdvance(QLatin1Char(kFigureCharacters[i]));
        }
        cellExtraPx = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) +
                      (view->showGrid() ? 1 : 0);
    }

    // First and last grid row on the screen.
    std::pair<int, int> shownRows() const
    {
        const int last = int(model->rows.size()) - 1;
        const int top = view->rowAt(0);
        const int bottom = view->rowAt(view->viewport()->height() - 1);
        return {std::max(top, 0) + 1, bottom < 0 ? last : bottom + 1};
    }

    // The row-number column is as wide as set, but never narrower than the
    // last row's number needs: its digits, each as wide as the widest one
    // in bold (a totals row's number is bold), within the header's margins
    // and beside its line. Only the count's digits are measured, never a
    // row's text, so a fill of any length pays the same few calls.
    int rowNumberWidth(int setPx)
    {
        QHeaderView *vh = view->verticalHeader();
        if (digitPx == 0 || vh->font() != digitFont) {
            digitFont = vh->font();
            QFont bold = digitFont;
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            digitPx = 0;
            for (char digit = '0'; digit <= '9'; ++digit)
                digitPx = std::max(digitPx, metrics.horizontalAdvance(QLatin1Char(digit)));
        }
        fittedDigits = rowDigits();
        QStyleOptionHeader opt;
        opt.initFrom(vh);
        opt.orientation = Qt::Vertical;
        opt.rect = QRect(0, 0, 1000, 100);
        const int margins = opt.rect.width() - vh->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, vh).width();
        return std::max(setPx, fittedDigits * digitPx + margins + 1);
    }

    // Digits of the last row's number.
    int rowDigits() const
    {
        int digits = 1;
        for (int last = int(model->rows.size()) - 1; last >= 10; last /= 10)
            ++digits;
        return digits;
    }

    bool validCell(int r, int c) const
    {
        return r >= 0 && c >= 0 && r < int(model->rows.size()) && c < int(model->cols.size());
    }

    // Neighbours join when their texts are equal and not empty and their
    // cell data, where a window sets it, is equal: the data keeps equal
    // texts of different groups (documents, partners) apart. The rows'
    // source tells it from its values where it can, so finding a block
    // makes no text. Texts it has to compare are not kept: a kept text
    // would leave its row to be compared by texts too, and the next, down
    // every row of a block that starts on the screen.
    bool joins(int a, int b, int c) const
    {
        if (const std::optional<bool> j = model->sourceJoins(a, b, c))
            return *j;
        const QString t = model->passingText(a, c);
        return !t.isEmpty() && model->passingText(b, c) == t && model->cellData(a, c) == model->cellData(b, c);
    }
};

void FlexGrid::setSectionPicturesKept(bool kept)
{
    sectionPicturesKept = kept;
}

void FlexGrid::forgetKeptSectionPictures()
{
    GridHeader::forgetKeptPictures();
}

FlexGrid::FlexGrid(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->model = new FlexGridModel(this);
    d->view = new GridView(this);
    // The headers are the grid's own before the model comes, so each takes
    // the model once.
    d->view->setHorizontalHeader(new CaptionHeader);
    d->view->setVerticalHeader(new RowNumberHeader);
    d->view->setModel(d->model);
    d->view->setItemDelegate(createGridDelegate(d->model, d->view));
    d->view->setSelectionBehavior(QAbstractItemView::SelectRows);
    d->view->setSelectionMode(QAbstractItemView::SingleSelection);
    d->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves a grid that takes no typing for the next control, as the
    // grids the windows were drawn for do; only an editable grid walks its
    // cells with it.
    d->view->setTabKeyNavigation(false);
    d->view->setWordWrap(false);
    d->view->setCornerButtonEnabled(false);
    d->view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    d->view->setVerticalScrollBar(new KeptScrollBar(Qt::Vertical));
    d->view->setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal));
    // Sizes the grid sets itself, in bursts as a window lays it out, are
    // painted with the paint already due; a width the user drags is the
    // table's own business.
    {
        auto *view = static_cast<GridView *>(d->view);
        const auto byUser = [view] { return !view->settingSizes; };
        ui::paintResizedSectionsAtOnce(view, view->horizontalHeader(), ui::Sections::Columns, byUser);
        ui::paintResizedSectionsAtOnce(view, view->verticalHeader(), ui::Sections::Rows, byUser);
    }

    QHeaderView *hh = d->view->horizontalHeader();
    hh->setMinimumSectionSize(1);
    hh->setSectionsClickable(true);
    hh->setHighlightSections(false);
    hh->setStretchLastSection(false);
    hh->setSortIndicatorShown(true);
    hh->setSortIndicator(-1, Qt::AscendingOrder);
    QHeaderView *vh = d->view->verticalHeader();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setMinimumSectionSize(1);
    vh->setDefaultSectionSize(twipsToPixels(280));
    vh->setHighlightSections(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    setFocusProxy(d->view);
    d->view->installEventFilter(this);
    d->view->viewport()->installEventFilter(this);
    hh->viewport()->installEventFilter(this);
    vh->viewport()->installEventFilter(this);
    applyFontScale();
    // The corner shows the caption of the row-number column (cell 0, 0).
    d->corner = d->view->findChild<QAbstractButton *>();
    if (d->corner)
        d->corner->installEventFilter(this);

    connect(hh, &QHeaderView::sectionClicked, this, [this](int section) {
        if (!d->sortOnClick)
            return;
        const int c = section + 1;
        const Qt::SortOrder order =
            (d->sortCol == c && d->sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
        sort(c, order);
    });
    connect(hh, &QHeaderView::sectionResized, this, [this](int section, int, int newSize) {
        if (!static_cast<GridView *>(d->view)->settingSizes && newSize > 0) {
            GridColumn &col = d->model->cols[section + 1];
            col.widthTwips = pixelsToTwips(newSize);
            col.widthStored = true;
            // The user's width stands until a wider figure comes.
            col.givenPx = col.shownPx = newSize;
            col.figurePx = std::min(col.figurePx, newSize);
        }
    });
    connect(d->view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followSpans(); });
    connect(vh, &QHeaderView::sectionClicked, this, [this](int section) {
        d->mouseRow = section + 1;
        d->mouseCol = 0;
        select(section + 1, 0);
        emit clicked();
    });
    connect(vh, &QHeaderView::sectionDoubleClicked, this, [this](int) { emit doubleClicked(); });
    // A column's header is a part of the grid as its rows are: its double
    // click is the grid's (its first click has sorted when sorting is on).
    connect(hh, &QHeaderView::sectionDoubleClicked, this, [this](int) { emit doubleClicked(); });
    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex &) { emit clicked(); });
    connect(d->view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) { emit doubleClicked(); });
    connect(d->view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!d->settingCurrent)
            d->colOverride = -1;
        emit currentCellChanged(row(), col());
    });
}

FlexGrid::~FlexGrid() = default;

QTableView *FlexGrid::view() const
{
    return d->view;
}

int FlexGrid::rows() const
{
    return int(d->model->rows.size());
}
int FlexGrid::cols() const
{
    return int(d->model->cols.size());
}

void FlexGrid::setRows(int n)
{
    d->model->resizeRows(n);
    if (rows() == 1)
        forgetFigures();
    d->figuresStale = true;
    fitRowNumbers();
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

void FlexGrid::setCols(int n)
{
    const int old = cols();
    d->model->resizeCols(n);
    for (int c = old; c < cols(); ++c)
        applyColumn(c);
    d->figuresStale = true;
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

QString FlexGrid::textMatrix(int r, int c) const
{
    return d->validCell(r, c) ? d->model->cellText(r, c) : QString();
}

QString FlexGrid::passingText(int r, int c) const
{
    return d->validCell(r, c) ? d->model->passingText(r, c) : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString &text)
{
    if (!d->validCell(r, c))
        return;
    if (!d->model->setCellText(r, c, text))
        return;
    if (d->model->redraw)
        applyFigureWidths();
    d->model->cellChanged(r, c);
    if (r == 0 && c == 0 && d->corner)
        d->corner->update();
    if (d->merge == MergeMode::Free && d->model->cols[c].merge)
        scheduleSpans();
}

QString FlexGrid::text(int r, const QString &key) const
{
    return textMatrix(r, colIndex(key));
}

void FlexGrid::setText(int r, const QString &key, const QString &text)
{
    setTextMatrix(r, colIndex(key), text);
}

QVariant FlexGrid::cellData(int r, int c) const
{
    if (!d->validCell(r, c))
        return {};
    return d->model->cellData(r, c);
}

std::optional<double> FlexGrid::sourceFigure(int r, int c) const
{
    return d->validCell(r, c) ? d->model->sourceFigure(r, c) : std::nullopt;
}

std::optional<QDate> FlexGrid::sourceDate(int r, int c) const
{
    return d->validCell(r, c) ? d->model->sourceDate(r, c) : std::nullopt;
}

void FlexGrid::setCellData(int r, int c, const QVariant &value)
{
    if (d->validCell(r, c))
        d->model->rows[r].ensureExtra(cols()).data[c] = value;
}

QString FlexGrid::colKey(int c) const
{
    return d->validCell(0, c) ? d->model->cols[c].key : QString();
}

void FlexGrid::setColKey(int c, const QString &key)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].key = key;
    d->model->keysChanged();
}

int FlexGrid::colIndex(const QString &key) const
{
    return key.isEmpty() ? -1 : d->model->colIndex(key);
}

int FlexGrid::colWidth(int c) const
{
    return d->validCell(0, c) ? d->model->cols[c].widthTwips : 0;
}

void FlexGrid::setColWidth(int c, int twips)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].widthTwips = std::max(twips, 0);
    d->model->cols[c].widthStored = false;
    applyColumn(c);
}

void FlexGrid::setStoredColWidth(int c, int screenTwips)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].widthTwips = std::max(screenTwips, 0);
    d->model->cols[c].widthStored = true;
    applyColumn(c);
}

double FlexGrid::widthScale() const
{
    return d->scale;
}

void FlexGrid::applyFontScale()
{
    d->scale = columnScale(d->view->font());
    // The header sets every section to a new default size: the columns'
    // own widths follow.
    {
        const OwnSizes own(d->view);
        d->view->horizontalHeader()->setDefaultSectionSize(columnTwipsToPixels(600, d->scale));
        d->view->verticalHeader()->setFixedWidth(columnTwipsToPixels(600, d->scale));
    }
    for (int c = 0; c < cols(); ++c)
        applyColumn(c);
}

bool FlexGrid::colHidden(int c) const
{
    return d->validCell(0, c) && d->model->cols[c].hidden;
}

void FlexGrid::setColHidden(int c, bool hidden)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].hidden = hidden;
    applyColumn(c);
    if (d->merge == MergeMode::Free && d->model->cols[c].merge)
        scheduleSpans();
}

void FlexGrid::applyColumn(int c)
{
    GridColumn &col = d->model->cols[c];
    const bool shown = !col.hidden && col.widthTwips > 0;
    const int px =
        std::max(1, col.widthStored ? twipsToPixels(col.widthTwips) : columnTwipsToPixels(col.widthTwips, d->scale));
    const OwnSizes own(d->view);
    if (c == 0) {
        d->view->verticalHeader()->setVisible(shown);
        static_cast<GridView *>(d->view)->followHeaders();
        static_cast<RowNumberHeader *>(d->view->verticalHeader())->setRowNumberWidth(d->rowNumberWidth(px));
    } else {
        col.givenPx = px;
        d->view->setColumnHidden(c - 1, !shown);
        if (shown) {
            col.shownPx = std::max(px, col.figurePx);
            d->view->horizontalHeader()->resizeSection(c - 1, col.shownPx);
        }
        d->figuresStale = true;
    }
}

void FlexGrid::noteFigure(int r, int c, const QString &text)
{
    if (r < 1 || c < 1 || text.isEmpty() || text.size() > 64 || figureCharacter(text.front().unicode()) < 0)
        return;
    GridColumn &col = d->model->cols[size_t(c)];
    if (col.checkBox)
        return;
    if (d->cellExtraPx < 0)
        d->measureFigureCharacters();
    qreal sum[2] = {0, 0};
    bool digit = false;
    for (const QChar ch : text) {
        const int i = figureCharacter(ch.unicode());
        if (i < 0)
            return;
        sum[0] += d->figureAdvance[0][size_t(i)];
        sum[1] += d->figureAdvance[1][size_t(i)];
        digit = digit || i < 10;
    }
    if (!digit)
        return;
    const int bold = d->model->cellBold(r, c) ? 1 : 0;
    if (sum[bold] <= col.figureSum[bold])
        return;
    bool number = false;
    parseGridNumber(text, &number);
    if (!number)
        return;
    col.figureSum[bold] = sum[bold];
    QFont font = d->view->font();
    font.setBold(bold != 0);
    const int need = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + d->cellExtraPx;
    if (need <= col.figurePx)
        return;
    col.figurePx = need;
    if (need > col.shownPx)
        d->figuresPending = true;
}

void FlexGrid::applyFigureWidths()
{
    if (!d->figuresPending)
        return;
    d->figuresPending = false;
    for (int c = 1; c < cols(); ++c)
        if (d->model->cols[size_t(c)].figurePx > d->model->cols[size_t(c)].shownPx && colShown(c))
            applyColumn(c);
}

// Only a source's rows have texts not made yet: every other text was noted
// as it was written. A merged column's texts are read without being kept,
// as the spans read them.
void FlexGrid::fitShownFigures()
{
    if (!d->model->redraw)
        return;
    if (rows() >= 2 && cols() >= 2) {
        const auto [from, to] = d->shownRows();
        int left = d->view->columnAt(0) + 1, right = d->view->columnAt(d->view->viewport()->width() - 1) + 1;
        if (left < 1)
            left = 1;
        if (right < 1)
            right = cols() - 1;
        if (d->figuresStale || from != d->figuresFrom || to != d->figuresTo || left != d->figuresLeft ||
            right != d->figuresRight) {
            d->figuresStale = false;
            d->figuresFrom = from;
            d->figuresTo = to;
            d->figuresLeft = left;
            d->figuresRight = right;
            for (int r = from; r <= to; ++r) {
                const GridRow &row = d->model->rows[size_t(r)];
                if (!row.source || row.hidden)
                    continue;
                for (int c = left; c <= right; ++c) {
                    const GridColumn &col = d->model->cols[size_t(c)];
                    if (col.hidden || col.checkBox || !row.source->provides(c))
                        continue;
                    if (d->merge == MergeMode::Free && col.merge)
                        noteFigure(r, c, d->model->passingText(r, c));
                    else
                        d->model->cellText(r, c);
                }
            }
        }
    }
    applyFigureWidths();
}

void FlexGrid::forgetFigures()
{
    d->figuresPending = false;
    d->figuresStale = true;
    for (int c = 1; c < cols(); ++c) {
        GridColumn &col = d->model->cols[size_t(c)];
        const bool wider = col.figurePx > col.givenPx;
        col.figurePx = 0;
        col.figureSum[0] = col.figureSum[1] = 0;
        if (wider && colShown(c))
            applyColumn(c);
    }
}

void FlexGrid::measureFiguresAgain()
{
    d->cellExtraPx = -1;
    for (int c = 1; c < cols(); ++c) {
        GridColumn &col = d->model->cols[size_t(c)];
        col.figurePx = 0;
        col.figureSum[0] = col.figureSum[1] = 0;
    }
    for (int r = 1; r < rows(); ++r) {
        GridRow &row = d->model->rows[size_t(r)];
        for (int c = 1; c < int(row.text.size()); ++c)
            if (!row.text[size_t(c)].isNull())
                noteFigure(r, c, row.text[size_t(c)]);
    }
    d->figuresPending = false;
    d->figuresStale = true;
}

// The row numbers' column follows the row count when its digits change;
// while the grid is filling it waits, so a refill that empties and refills
// changes it at most once.
void FlexGrid::fitRowNumbers()
{
    if (d->model->redraw && d->rowDigits() != d->fittedDigits)
        applyColumn(0);
}

Align FlexGrid::colAlignment(int c) const
{
    return d->validCell(0, c) ? d->model->cols[c].align : Align::General;
}

void FlexGrid::setColAlignment(int c, Align a)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].align = a;
    d->model->rangeChanged(1, c, rows() - 1, c);
}

Align FlexGrid::fixedAlignment(int c) const
{
    return d->validCell(0, c) ? d->model->cols[c].fixedAlign : Align::Center;
}

void FlexGrid::setFixedAlignment(int c, Align a)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].fixedAlign = a;
    d->model->cellChanged(0, c);
}

bool FlexGrid::isEditable() const
{
    return d->model->editable;
}

void FlexGrid::setEditable(bool on)
{
    d->model->editable = on;
    d->view->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                      QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    d->view->setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    d->view->setTabKeyNavigation(on);
}

void FlexGrid::setColEditable(int c, bool on)
{
    if (d->validCell(0, c))
        d->model->cols[c].editable = on;
}

void FlexGrid::setColCheckBox(int c, bool on)
{
    if (!d->validCell(0, c))
        return;
    d->model->cols[c].checkBox = on;
    d->model->rangeChanged(1, c, rows() - 1, c);
}

bool FlexGrid::isColCheckBox(int c) const
{
    return d->validCell(0, c) && d->model->cols[c].checkBox;
}

bool FlexGrid::cellChecked(int r, int c) const
{
    return textIsTicked(textMatrix(r, c));
}

void FlexGrid::setCellChecked(int r, int c, bool on)
{
    setTextMatrix(r, c, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void FlexGrid::setColComboList(int c, const QStringList &items)
{
    if (d->validCell(0, c))
        d->model->cols[c].combo = items;
}

QStringList FlexGrid::colComboList(int c) const
{
    return d->validCell(0, c) ? d->model->cols[c].combo : QStringList();
}

int FlexGrid::row() const
{
    const QModelIndex i = d->view->currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int FlexGrid::col() const
{
    if (d->colOverride >= 0)
        return d->colOverride;
    const QModelIndex i = d->view->currentIndex();
    if (i.isValid())
        return i.column() + 1;
    return cols() > 1 ? 1 : 0;
}

void FlexGrid::setRow(int r)
{
    select(r, col());
}

void FlexGrid::setCol(int c)
{
    select(row() > 0 ? row() : (rows() > 1 ? 1 : 0), c);
}

void FlexGrid::select(int r, int c)
{
    if (r < 1 || r >= rows()) {
        d->settingCurrent = true;
        d->view->selectionModel()->clearCurrentIndex();
        d->view->clearSelection();
        d->settingCurrent = false;
        d->colOverride = c >= 0 && c < cols() ? c : -1;
        return;
    }
    int viewCol = c - 1;
    if (c < 1 || c >= cols() || !colShown(c)) {
        viewCol = -1;
        for (int k = 1; k < cols(); ++k)
            if (colShown(k)) {
                viewCol = k - 1;
                break;
            }
        if (viewCol < 0)
            viewCol = 0;
    }
    d->settingCurrent = true;
    d->colOverride = (c >= 0 && c < cols() && viewCol != c - 1) ? c : -1;
    const QModelIndex idx = d->model->index(r - 1, viewCol);
    d->view->selectionModel()->setCurrentIndex(
        idx, QItemSelectionModel::ClearAndSelect |
                 (d->model->editable ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
    d->settingCurrent = false;
}

void FlexGrid::showCell(int r, int c)
{
    if (r >= 1 && r < rows())
        d->view->scrollTo(d->model->index(r - 1, std::max(c, 1) - 1));
}

int FlexGrid::mouseRow() const
{
    return d->mouseRow;
}
int FlexGrid::mouseCol() const
{
    return d->mouseCol;
}

template <typename F> static void forRange(FlexGridModel *m, int r1, int c1, int r2, int c2, F f)
{
    const int rows = int(m->rows.size()), cols = int(m->cols.size());
    r1 = std::max(r1, 0);
    c1 = std::max(c1, 0);
    r2 = std::min(r2, rows - 1);
    c2 = std::min(c2, cols - 1);
    for (int r = r1; r <= r2; ++r) {
        GridRow::Extra &e = m->rows[r].ensureExtra(cols);
        for (int c = c1; c <= c2; ++c)
            f(e.style[c]);
    }
    if (r2 >= r1 && c2 >= c1)
        m->rangeChanged(r1, c1, r2, c2);
}

void FlexGrid::setCellBold(int r1, int c1, int r2, int c2, bool bold)
{
    forRange(d->model, r1, c1, r2, c2, [&](CellStyle &s) { s.bold = bold; });
    // A bold figure is wider: the texts written already are taken again.
    if (!bold)
        return;
    for (int r = std::max(r1, 1); r <= std::min(r2, rows() - 1); ++r) {
        GridRow &row = d->model->rows[size_t(r)];
        for (int c = std::max(c1, 1); c <= std::min(c2, int(row.text.size()) - 1); ++c)
            if (!row.text[size_t(c)].isNull())
                noteFigure(r, c, row.text[size_t(c)]);
    }
    if (d->model->redraw)
        applyFigureWidths();
}

void FlexGrid::setCellForeColor(int r1, int c1, int r2, int c2, const QColor &color)
{
    forRange(d->model, r1, c1, r2, c2, [&](CellStyle &s) { s.fore = color; });
}

void FlexGrid::setCellBackColor(int r1, int c1, int r2, int c2, const QColor &color)
{
    forRange(d->model, r1, c1, r2, c2, [&](CellStyle &s) { s.back = color; });
}

bool FlexGrid::cellBold(int r, int c) const
{
    return d->validCell(r, c) && d->model->cellBold(r, c);
}

QColor FlexGrid::cellForeColor(int r, int c) const
{
    const CellStyle *s = d->validCell(r, c) ? d->model->rows[r].style(c) : nullptr;
    return s ? s->fore : QColor();
}

QColor FlexGrid::cellBackColor(int r, int c) const
{
    const CellStyle *s = d->validCell(r, c) ? d->model->rows[r].style(c) : nullptr;
    return s ? s->back : QColor();
}

void FlexGrid::setAlternateRowColor(const QColor &color)
{
    d->view->setAlternatingRowColors(color.isValid());
    if (color.isValid()) {
        QPalette pal = d->view->palette();
        pal.setColor(QPalette::AlternateBase, color);
        d->view->setPalette(pal);
    }
}

void FlexGrid::setRowHeightTwips(int twips)
{
    const OwnSizes own(d->view);
    d->view->verticalHeader()->setDefaultSectionSize(twipsToPixels(twips));
}

void FlexGrid::setRowHidden(int r, bool hidden)
{
    if (r < 1 || r >= rows() || d->model->rows[r].hidden == hidden)
        return;
    d->model->rows[r].hidden = hidden;
    d->hiddenRows += hidden ? 1 : -1;
    const OwnSizes own(d->view);
    d->view->setRowHidden(r - 1, hidden);
}

bool FlexGrid::rowHidden(int r) const
{
    return r >= 1 && r < rows() && d->model->rows[r].hidden;
}

MergeMode FlexGrid::mergeCells() const
{
    return d->merge;
}

void FlexGrid::setMergeCells(MergeMode mode)
{
    if (d->merge == mode)
        return;
    d->merge = mode;
    d->spansDirty = true;
    if (d->model->redraw)
        applySpans();
}

bool FlexGrid::mergeCol(int c) const
{
    return d->validCell(0, c) && d->model->cols[c].merge;
}

void FlexGrid::setMergeCol(int c, bool on)
{
    if (!d->validCell(0, c) || d->model->cols[c].merge == on)
        return;
    d->model->cols[c].merge = on;
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

std::pair<int, int> FlexGrid::mergedRows(int r, int c) const
{
    if (d->merge != MergeMode::Free || !d->validCell(r, c) || r < 1 || !d->model->cols[c].merge)
        return {r, r};
    int first = r, last = r;
    while (first > 1 && d->joins(first, first - 1, c))
        --first;
    while (last + 1 < rows() && d->joins(last, last + 1, c))
        ++last;
    return {first, last};
}

void FlexGrid::scheduleSpans()
{
    d->spansDirty = true;
    if (!d->model->redraw || d->spansQueued)
        return;
    d->spansQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            d->spansQueued = false;
            if (d->spansDirty && d->model->redraw)
                applySpans();
        },
        Qt::QueuedConnection);
}

// The view spans the part of each block that is on the screen, never more:
// a block's text is drawn in the middle of its span, so a span reaching far
// beyond the screen would put it out of sight (a column of one kind over a
// year showed empty), and finding whole blocks would walk thousands of rows
// for a screenful. The spans follow every scroll and resize instead; a
// screenful takes one comparison a row and merged column.
void FlexGrid::applySpans(bool scrolled)
{
    d->spansDirty = false;
    std::vector<Private::Span> spans;
    d->spanFrom = 1;
    d->spanTo = 0;
    if (d->merge == MergeMode::Free && rows() >= 2) {
        std::tie(d->spanFrom, d->spanTo) = d->shownRows();
        for (int c = 1; c < cols(); ++c) {
            if (!d->model->cols[c].merge)
                continue;
            for (int first = d->spanFrom; first <= d->spanTo;) {
                int last = first;
                while (last < d->spanTo && d->joins(last, last + 1, c))
                    ++last;
                if (last > first)
                    spans.push_back({first, c, last - first + 1});
                first = last + 1;
            }
        }
    }
    // Setting spans repaints the whole view: a scroll that leaves them as
    // they were (no block across the screen's edges) repaints what it moved
    // in only. After any other change the view's spans may have moved with
    // its rows, so they are set anew.
    if (scrolled && spans == d->spans)
        return;
    if (!d->spans.empty())
        d->view->clearSpans();
    for (const Private::Span &s : spans)
        d->view->setSpan(s.row - 1, s.col - 1, s.rows, 1);
    d->spans = std::move(spans);
}

void FlexGrid::followSpans()
{
    if (d->merge != MergeMode::Free || !d->model->redraw || d->spansDirty || rows() < 2)
        return;
    if (d->shownRows() != std::make_pair(d->spanFrom, d->spanTo))
        applySpans(true);
}

bool FlexGrid::sortOnHeaderClick() const
{
    return d->sortOnClick;
}

void FlexGrid::setSortOnHeaderClick(bool on)
{
    d->sortOnClick = on;
    d->view->horizontalHeader()->setSortIndicatorShown(on);
}

void FlexGrid::sort(int c, Qt::SortOrder order)
{
    if (c < 0 || c >= cols())
        return;
    if (rows() > 2) {
        d->model->reorder(sortedRowOrder(*d->model, c, order));
        if (d->hiddenRows > 0) {
            const OwnSizes own(d->view);
            for (int r = 1; r < rows(); ++r)
                d->view->setRowHidden(r - 1, d->model->rows[r].hidden);
        }
    }
    d->figuresStale = true;
    d->sortCol = c;
    d->sortOrder = order;
    if (c > 0)
        d->view->horizontalHeader()->setSortIndicator(c - 1, order);
    if (d->merge == MergeMode::Free && d->model->redraw)
        applySpans();
    emit afterSort(c, order);
}

void FlexGrid::appendRows(std::shared_ptr<const CellSource> source)
{
    if (!source || source->rowCount() <= 0)
        return;
    d->model->appendSourceRows(std::move(source));
    d->figuresStale = true;
    fitRowNumbers();
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

void FlexGrid::addItem(const QString &tabbedTexts, int at)
{
    GridRow row;
    row.text.resize(cols());
    const QStringList parts = tabbedTexts.split(QLatin1Char('\t'));
    for (int c = 0; c < cols() && c < parts.size(); ++c)
        row.text[c] = parts[c];
    const int r = at < 1 ? rows() : std::min(at, rows());
    d->model->insertGridRow(r, std::move(row));
    for (int c = 1; c < cols() && c < parts.size(); ++c)
        noteFigure(r, c, parts[c]);
    if (d->model->redraw)
        applyFigureWidths();
    d->figuresStale = true;
    fitRowNumbers();
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

void FlexGrid::removeItem(int r)
{
    if (r < 1 || r >= rows())
        return;
    if (d->model->rows[r].hidden)
        --d->hiddenRows;
    d->model->removeGridRow(r);
    d->figuresStale = true;
    fitRowNumbers();
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

void FlexGrid::clear()
{
    for (size_t r = 1; r < d->model->rows.size(); ++r) {
        GridRow &row = d->model->rows[r];
        for (QString &t : row.text)
            t.clear();
        row.extra.reset();
    }
    d->model->dropSources();
    forgetFigures();
    if (rows() > 1)
        d->model->rangeChanged(1, 0, rows() - 1, cols() - 1);
    if (d->merge == MergeMode::Free)
        scheduleSpans();
}

int FlexGrid::findRow(const QString &text, int c, int startRow) const
{
    if (!d->validCell(0, c))
        return -1;
    for (int r = std::max(startRow, 1); r < rows(); ++r)
        if (d->model->cellText(r, c) == text)
            return r;
    return -1;
}

bool FlexGrid::redraw() const
{
    return d->model->redraw;
}

void FlexGrid::setRedraw(bool on)
{
    if (d->model->redraw == on)
        return;
    d->model->redraw = on;
    // The cells alone wait: a refill that leaves the columns and the scroll
    // range as they were then repaints neither the header nor the scroll
    // bars, which update themselves when they do change.
    d->view->viewport()->setUpdatesEnabled(on);
    if (!on)
        return;
    if (d->model->changedWhileOff)
        d->model->sendHeldChanges();
    if (d->spansDirty)
        applySpans();
    applyFigureWidths();
    fitRowNumbers();
}

void FlexGrid::paintAsItStands()
{
    const bool held = !d->model->redraw;
    if (held)
        setRedraw(true);
    // The rows' geometry and the scroll bars follow the rows at once, not
    // at the layout Qt would make later (no event runs before the work ends).
    d->view->doItemsLayout();
    repaint();
    if (held)
        setRedraw(false);
}

bool FlexGrid::cutToHeaderRow()
{
    const bool cut = rows() > 1;
    setRedraw(false);
    setRows(1);
    return cut;
}

GridSnapshot FlexGrid::snapshot() const
{
    GridSnapshot s;
    std::vector<int> shown;
    for (int c = 0; c < cols(); ++c) {
        if (!colShown(c))
            continue;
        shown.push_back(c);
        GridSnapshot::Column col;
        col.index = c;
        col.key = colKey(c);
        col.caption = textMatrix(0, c);
        col.widthTwips = colWidth(c);
        col.alignment = colAlignment(c);
        col.headerData = cellData(0, c);
        s.columns.push_back(col);
    }
    s.rows.reserve(rows() - 1);
    s.rowBold.reserve(rows() - 1);
    for (int r = 1; r < rows(); ++r) {
        QStringList texts;
        texts.reserve(int(shown.size()));
        bool bold = false;
        for (int c : shown) {
            texts.append(d->model->cellText(r, c));
            bold = bold || d->model->cellBold(r, c);
        }
        s.rows.push_back(texts);
        s.rowBold.push_back(bold);
    }
    return s;
}

bool FlexGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->corner && event->type() == QEvent::Paint) {
        QPainter painter(d->corner);
        QStyleOptionHeader opt;
        // Drawn as the header draws its sections: the corner itself is
        // disabled (it takes no clicks) and would grey the caption.
        opt.initFrom(d->view->horizontalHeader());
        opt.rect = d->corner->rect();
        opt.text = textMatrix(0, 0);
        opt.textAlignment = toQtAlignment(fixedAlignment(0), false);
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.orientation = Qt::Horizontal;
        painter.save(); // the style leaves the painter clipped to nothing
        d->corner->style()->drawControl(QStyle::CE_Header, &opt, &painter, d->corner);
        painter.restore();
        drawRowNumberEdge(&painter, opt.rect, d->view);
        return true;
    }
    // Widths follow the font the cells are drawn in, and so do the widths
    // its figures need.
    if (watched == d->view && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) &&
        d->cellExtraPx >= 0) {
        measureFiguresAgain();
        if (columnScale(d->view->font()) == d->scale)
            for (int c = 1; c < cols(); ++c)
                if (colShown(c) &&
                    d->model->cols[size_t(c)].shownPx !=
                        std::max(d->model->cols[size_t(c)].givenPx, d->model->cols[size_t(c)].figurePx))
                    applyColumn(c);
    }
    if (watched == d->view && event->type() == QEvent::FontChange && columnScale(d->view->font()) != d->scale)
        applyFontScale();
    if (watched == d->view && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        GridKey key;
        key.key = ke->key();
        key.modifiers = ke->modifiers();
        key.text = ke->text();
        emit keyDown(&key);
        return key.handled;
    }
    // The screen's rows change with a scroll or a resize, and also when
    // rows are hidden or change height, the view settling its offset later:
    // whatever moved them, the cells are painted next, so the spans are
    // checked before.
    if (watched == d->view->viewport() && event->type() == QEvent::Paint)
        fitShownFigures();
    if (watched == d->view->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Paint))
        followSpans();
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    const bool twice = event->type() == QEvent::MouseButtonDblClick;
    if (watched == d->view->viewport() && press) {
        // The row and column under the pointer, also inside a merged cell,
        // whose index would be the top left one of its span.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const int row = d->view->rowAt(at.y()), col = d->view->columnAt(at.x());
        const bool on = row >= 0 && col >= 0;
        d->mouseRow = on ? row + 1 : -1;
        d->mouseCol = on ? col + 1 : -1;
        // Below the last row or beside the last column the view reports no
        // double click: the grid's is wherever it falls.
        if (twice && !on)
            emit doubleClicked();
    }
    QHeaderView *hh = d->view->horizontalHeader();
    QHeaderView *vh = d->view->verticalHeader();
    if ((watched == hh->viewport() || watched == vh->viewport()) && press) {
        auto *header = watched == hh->viewport() ? hh : vh;
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        const int section = header->logicalIndexAt(header->orientation() == Qt::Horizontal ? at.x() : at.y());
        // The header tells its double click itself, beside its sections too.
        if (header == hh) {
            d->mouseRow = 0;
            d->mouseCol = section >= 0 ? section + 1 : -1;
        } else if (section < 0) {
            d->mouseRow = d->mouseCol = -1;
        }
    }
    // The corner (cell 0, 0) is disabled, taking no clicks of its own.
    if (watched == d->corner && press) {
        d->mouseRow = d->mouseCol = 0;
        if (twice)
            emit doubleClicked();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
