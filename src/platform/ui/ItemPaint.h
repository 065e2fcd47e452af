#pragma once
// Drawing an item of a view (a grid cell, a tree node) as the style draws
// it, with less work: the panel straight from the option, and the one line
// of text from a layout shaped once and kept (drawn again from its glyphs)
// instead of shaped anew on every paint. Every function gives the style's
// own pixels or declines (returns false) where it cannot.

#include <QPen>
#include <QStyledItemDelegate>

#include <functional>

class QPainter;
class QStyle;
class QStyleOptionViewItem;
class QAbstractItemView;
class QHeaderView;

namespace ui
{

// Fusion, whose item panel is the common style's; a style sheet or another
// style draws its own.
bool isFusionStyle(const QStyle *style);

// The item's panel as Fusion draws it: the selection's colour over the whole
// item, its own background, or nothing. False (nothing drawn) when the
// style must draw it: another style, or a selection over the text alone.
bool paintItemPanel(QPainter *painter, const QStyleOptionViewItem &opt);

// The item's one line of text (no line break in it, not wrapped) in
// `textRect` as the style draws it there: its colour (selected or not),
// within the style's margins, elided when too wide.
void drawItemText(QPainter *painter, const QStyleOptionViewItem &opt, const QRect &textRect);

// Forgets the texts drawItemText keeps laid out, so that the next paint
// lays out every text anew, as the first paint of new rows does (the
// benchmarks time such a paint).
void forgetLaidOutTexts();

// Clips the painter to an item while it lives, as the style clips it for
// the item's drawing. Unless the painter was clipped before, the clip is
// simply switched off again and the pen put back, cheaper than saving the
// painter's whole state for every item.
class ItemClip
{
public:
    ItemClip(QPainter *painter, const QRect &rect);
    ~ItemClip();
    ItemClip(const ItemClip &) = delete;
    ItemClip &operator=(const ItemClip &) = delete;

private:
    QPainter *painter_;
    bool wasClipped_;
    QPen pen_;
};

// A delegate for items of a picture at the left and one line of text (the
// category trees): an item neither focused nor edited, selected only where
// the selection covers the whole item, is drawn with the panel, picture and
// kept text above; every other one by the style.
class PictureTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// Qt repaints a view's columns (or rows) after their size changed from a
// zero timer, which runs after the paint that showed the new size already:
// a view whose sizes settle as its window opens (every tree, a grid laid
// out from its layout rows) is painted twice. Here a size the program sets
// is settled by a queued call instead, once for a burst, which runs before
// that paint: the scroll bars follow the new sizes (one shown or hidden for
// them at once) and the view is marked to be painted. A size `byUser` says
// the user set (a dragged width) goes the view's own way. Done once the
// view has its headers, before it is first shown.
enum class Sections { Columns, Rows };
void paintResizedSectionsAtOnce(QAbstractItemView *view, QHeaderView *header, Sections which,
                                std::function<bool()> byUser = {});

} // namespace ui
