#include "platform/ui/DesignPlaces.h"

#include <QWidget>

#include <utility>

namespace ui
{

DesignPlaces::DesignPlaces(QWidget *owner, QLayout *design) : QLayout(owner), design_(design)
{
    // Read while this is the owner's layout: the style's margins for it.
    design_->setContentsMargins(contentsMargins());
    setContentsMargins(0, 0, 0, 0);
    setSizeConstraint(QLayout::SetNoConstraint);
    addChildLayout(design_);
}

DesignPlaces::~DesignPlaces()
{
    delete std::exchange(design_, nullptr);
}

void DesignPlaces::follow(QWidget *control, int follows)
{
    placed_.push_back({.control = control, .row = nullptr, .follows = follows, .designed = {}});
}

void DesignPlaces::follow(QLayout *row, int follows)
{
    placed_.push_back({.control = nullptr, .row = row, .follows = follows, .designed = {}});
}

QRect DesignPlaces::current(const Placed &p) const
{
    return p.control ? p.control->geometry() : p.row->geometry();
}

namespace
{
// What a layout keeps of its rows' sizes, dropped down to its last row and
// into the frames it holds: a control that needs more than it did (a
// drop-down fitted to its entries as the window loads) tells only the
// layout it stands in, which sends its rows' new needs up when its window
// lays out next, after this design.
void forgetSizes(QLayoutItem *item)
{
    item->invalidate();
    if (QLayout *layout = item->layout())
        for (int i = 0; QLayoutItem *row = layout->itemAt(i); ++i)
            forgetSizes(row);
    if (QWidget *control = item->widget())
        if (QLayout *own = control->layout())
            forgetSizes(own);
}
} // namespace

void DesignPlaces::takeDesign()
{
    QWidget *owner = parentWidget();
    if (!owner || !design_)
        return;
    forgetSizes(design_);
    // A window opens no smaller than its design needs; it may be made
    // smaller from then on.
    if (owner->isWindow())
        owner->resize(owner->size().expandedTo(totalMinimumSize()));
    const QRect now = owner->contentsRect();
    designRect_ = QRect(now.topLeft(), now.size().expandedTo(design_->minimumSize()));
    design_->setGeometry(designRect_);
    for (Placed &p : placed_)
        p.designed = current(p);
    taken_ = true;
    for (Placed &p : placed_)
        if (p.control)
            if (auto *inner = dynamic_cast<DesignPlaces *>(p.control->layout()); inner && !inner->designTaken())
                inner->takeDesign();
    setGeometry(now);
}

void DesignPlaces::addItem(QLayoutItem *)
{
    // Everything it places comes through its design.
}

int DesignPlaces::count() const
{
    return design_ ? 1 : 0;
}

QLayoutItem *DesignPlaces::itemAt(int index) const
{
    return index == 0 ? design_ : nullptr;
}

QLayoutItem *DesignPlaces::takeAt(int index)
{
    return index == 0 ? std::exchange(design_, nullptr) : nullptr;
}

QSize DesignPlaces::sizeHint() const
{
    return design_ ? design_->sizeHint() : QSize();
}

QSize DesignPlaces::minimumSize() const
{
    return design_ ? design_->minimumSize() : QSize();
}

Qt::Orientations DesignPlaces::expandingDirections() const
{
    return Qt::Horizontal | Qt::Vertical;
}

void DesignPlaces::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    if (!design_)
        return;
    if (!taken_) {
        design_->setGeometry(rect);
        return;
    }
    const int wider = rect.width() - designRect_.width();
    const int higher = rect.height() - designRect_.height();
    const QPoint moved = rect.topLeft() - designRect_.topLeft();
    for (const Placed &p : placed_) {
        const QRect was = current(p);
        QRect place = p.designed;
        if (p.follows & Right)
            place.moveLeft(place.left() + wider);
        if (p.follows & Bottom)
            place.moveTop(place.top() + higher);
        place.translate(moved);
        if (p.follows & Width) {
            const int width = p.designed.width() + wider;
            place.setWidth(width >= 0 ? width : was.width());
        }
        if (p.follows & Height) {
            const int height = p.designed.height() + higher;
            place.setHeight(height >= 0 ? height : was.height());
        }
        if (p.control)
            p.control->setGeometry(place);
        else
            p.row->setGeometry(place);
    }
}

} // namespace ui
