#include "platform/ui/ItemPaint.h"

#include "platform/ui/KeptIconsStyle.h"

#include <QApplication>
#include <QCache>
#include <QGlyphRun>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QAbstractItemView>
#include <QCoreApplication>

#include <memory>
#include <utility>

namespace ui
{

namespace
{

QStyle *styleOf(const QStyleOptionViewItem &opt)
{
    return opt.widget ? opt.widget->style() : QApplication::style();
}

// An item's text laid out (shaped, and elided when too wide) for one font,
// width and alignment. Shaping is most of an item's paint, and a view
// paints the same texts again on every refill, scroll and click, so the
// layouts are kept, the most recently drawn first.
struct LaidOutText {
    QTextLayout layout;
    QList<QGlyphRun> runs; // the line's glyphs, once taken
    bool runsTaken = false;
    int drawn = 0;
    QSizeF whole; // the text not elided
};

struct LaidOutKey {
    QString text;
    QFont font;
    int width;
    int alignment;
    int direction;
    int elideMode;
    bool operator==(const LaidOutKey &o) const
    {
        return width == o.width && alignment == o.alignment && direction == o.direction && elideMode == o.elideMode &&
               text == o.text && font == o.font;
    }
    friend size_t qHash(const LaidOutKey &k, size_t seed = 0)
    {
        return qHashMulti(seed, k.text, k.width, k.alignment, k.font.bold(), k.font.pointSizeF());
    }
};

QTextLine oneLine(QTextLayout &layout, int width)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return line;
}

// Painting happens on the GUI thread only. More layouts than any screenful
// of items, so a paint never pushes out its own texts.
QCache<LaidOutKey, LaidOutText> &keptLayouts()
{
    static QCache<LaidOutKey, LaidOutText> kept(3000);
    return kept;
}

LaidOutText &laidOut(const QStyleOptionViewItem &opt, int width)
{
    QCache<LaidOutKey, LaidOutText> &kept = keptLayouts();
    const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    LaidOutKey key{opt.text, opt.font, width, int(alignment), int(opt.direction), int(opt.textElideMode)};
    if (LaidOutText *found = kept.object(key))
        return *found;
    auto *made = new LaidOutText;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(opt.direction);
    option.setAlignment(alignment);
    made->layout.setText(opt.text);
    made->layout.setFont(opt.font);
    made->layout.setTextOption(option);
    made->layout.setCacheEnabled(true); // else drawing shapes the text again
    // Laid out once; a text too wide is elided and laid out again.
    QTextLine line = oneLine(made->layout, width);
    made->whole = QSizeF(line.naturalTextWidth(), line.height());
    if (line.naturalTextWidth() > width) {
        made->layout.setText(opt.fontMetrics.elidedText(opt.text, opt.textElideMode, width));
        line = oneLine(made->layout, width);
    }
    kept.insert(std::move(key), made);
    return *made;
}

} // namespace

bool isFusionStyle(const QStyle *style)
{
    // The program's style draws as the style it wraps; a style sheet or
    // another style draws its own panel.
    if (const auto *kept = qobject_cast<const KeptIconsStyle *>(style))
        style = kept->baseStyle();
    return qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

bool paintItemPanel(QPainter *painter, const QStyleOptionViewItem &opt)
{
    // The common style's panel, which Fusion draws after working out
    // colours the panel does not use.
    if (!isFusionStyle(styleOf(opt)))
        return false;
    const bool selected = opt.state & QStyle::State_Selected;
    if (selected && !opt.showDecorationSelected)
        return false;
    if (selected) {
        QPalette::ColorGroup group =
            (opt.widget ? opt.widget->isEnabled() : bool(opt.state & QStyle::State_Enabled)) ? QPalette::Normal
                                                                                             : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(opt.rect.topLeft());
        painter->fillRect(opt.rect, opt.backgroundBrush);
        painter->setBrushOrigin(origin);
    }
    return true;
}

void drawItemText(QPainter *painter, const QStyleOptionViewItem &opt, const QRect &textRect)
{
    if (opt.text.isEmpty())
        return;
    QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(
        opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    const int margin = styleOf(opt)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
    const QRect box = textRect.adjusted(margin, 0, -margin, 0);
    LaidOutText &text = laidOut(opt, box.width());
    // Placed as the style places it: across by the line's own alignment,
    // down by the item's, as high as the whole text (an ellipsis alone may
    // be lower than the Chinese it stands for).
    const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment & Qt::AlignVertical_Mask,
                                         QSizeF(box.width(), text.whole.height()).toSize(), box);
    const QPointF origin(box.x(), at.top());
    // A text drawn again is drawn from its glyphs, without the layout's
    // walk through its lines and items; one drawn once (a scroll's new
    // rows) is not worth taking its glyphs out.
    if (!text.runsTaken && ++text.drawn > 1) {
        text.runs = text.layout.glyphRuns();
        text.runsTaken = true;
    }
    if (text.runsTaken) {
        for (const QGlyphRun &run : text.runs)
            painter->drawGlyphRun(origin, run);
    } else {
        text.layout.draw(painter, origin);
    }
}

void forgetLaidOutTexts()
{
    keptLayouts().clear();
}

ItemClip::ItemClip(QPainter *painter, const QRect &rect)
    : painter_(painter), wasClipped_(painter->hasClipping()), pen_(painter->pen())
{
    if (wasClipped_)
        painter_->save();
    painter_->setClipRect(rect);
}

ItemClip::~ItemClip()
{
    if (wasClipped_) {
        painter_->restore();
    } else {
        painter_->setClipping(false);
        painter_->setPen(pen_);
    }
}

void PictureTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = styleOf(opt);
    const bool plain = isFusionStyle(style) && opt.direction == Qt::LeftToRight &&
                       opt.decorationPosition == QStyleOptionViewItem::Left &&
                       (opt.features & QStyleOptionViewItem::HasDisplay) &&
                       (opt.features & QStyleOptionViewItem::HasDecoration) &&
                       !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText)) &&
                       opt.showDecorationSelected &&
                       !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) && !opt.text.isEmpty() &&
                       !opt.text.contains(QLatin1Char('\n'));
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        return;
    }
    // Where the style puts the picture and the text does not depend on the
    // text when the selection covers the whole item: the rectangles are
    // asked of the style without the text, which it would shape to measure.
    QStyleOptionViewItem bare = opt;
    bare.text.clear();
    bare.features &= ~QStyleOptionViewItem::HasDisplay;
    const QRect pictureRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &bare, opt.widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &bare, opt.widget);
    const ItemClip clip(painter, opt.rect);
    paintItemPanel(painter, opt);
    const QIcon::Mode mode = !(opt.state & QStyle::State_Enabled) ? QIcon::Disabled
                             : (opt.state & QStyle::State_Selected) ? QIcon::Selected
                                                                     : QIcon::Normal;
    const QIcon::State state = (opt.state & QStyle::State_Open) ? QIcon::On : QIcon::Off;
    opt.icon.paint(painter, pictureRect, opt.decorationAlignment, mode, state);
    drawItemText(painter, opt, textRect);
}

void paintResizedSectionsAtOnce(QAbstractItemView *view, QHeaderView *header, Sections which,
                                std::function<bool()> byUser)
{
    const bool columns = which == Sections::Columns;
    // The views make this connection by name.
    if (!(columns ? QObject::disconnect(header, SIGNAL(sectionResized(int, int, int)), view,
                                        SLOT(columnResized(int, int, int)))
                  : QObject::disconnect(header, SIGNAL(sectionResized(int, int, int)), view,
                                        SLOT(rowResized(int, int, int)))))
        return;
    auto queued = std::make_shared<bool>(false);
    QObject::connect(header, &QHeaderView::sectionResized, view,
                     [view, columns, byUser = std::move(byUser), queued](int section, int oldSize, int newSize) {
                         if (byUser && byUser()) {
                             QMetaObject::invokeMethod(view, columns ? "columnResized" : "rowResized",
                                                       Qt::DirectConnection, Q_ARG(int, section),
                                                       Q_ARG(int, oldSize), Q_ARG(int, newSize));
                             return;
                         }
                         if (std::exchange(*queued, true))
                             return;
                         QMetaObject::invokeMethod(
                             view,
                             [view, queued] {
                                 *queued = false;
                                 QMetaObject::invokeMethod(view, "updateGeometries");
                                 // A scroll bar shown or hidden for the new range is a
                                 // call queued behind the paint: made now.
                                 QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
                                 view->viewport()->update();
                             },
                             Qt::QueuedConnection);
                     });
}

} // namespace ui
