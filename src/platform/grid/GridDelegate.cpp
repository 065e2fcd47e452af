#include "platform/grid/GridDelegate.h"

#include "platform/grid/FlexGridModel.h"
#include "platform/ui/KeptIconsStyle.h"

#include <QApplication>
#include <QCache>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QGlyphRun>
#include <QTextLayout>
#include <cmath>

namespace ui
{

namespace
{

// Edits list columns with a drop-down of their texts, others as plain text.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(FlexGridModel *model, QObject *parent) : QStyledItemDelegate(parent), model_(model) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const GridColumn &col = model_->cols[index.column() + 1];
        if (col.combo.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->addItems(col.combo);
        // Choosing an item ends the edit, as a drop-down list cell does.
        connect(box, &QComboBox::activated, this, [this, box] {
            auto *self = const_cast<GridDelegate *>(this);
            emit self->commitData(box);
            emit self->closeEditor(box);
        });
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // Check boxes stand in the middle of their cells; a click anywhere in
    // the cell, or Space, ticks or unticks.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        if (!model_->cols[index.column() + 1].checkBox) {
            if (plainOption(&opt, index) && paintPlainText(painter, opt))
                return;
            opt = option;
            initStyleOption(&opt, index);
            QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
            return;
        }
        initStyleOption(&opt, index);
        const bool ticked = opt.checkState == Qt::Checked;
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem box = opt;
        const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget);
        const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget);
        box.rect = QRect(opt.rect.center().x() - w / 2, opt.rect.center().y() - h / 2, w, h);
        box.state =
            (box.state & ~(QStyle::State_On | QStyle::State_Off)) | (ticked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
    }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (!model_->cols[index.column() + 1].checkBox)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        if (!(model->flags(index) & Qt::ItemIsUserCheckable))
            return false;
        bool toggle = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            auto *me = static_cast<QMouseEvent *>(event);
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
            break;
        }
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            toggle = key == Qt::Key_Space || key == Qt::Key_Select;
            break;
        }
        default:
            return false;
        }
        if (!toggle)
            return false;
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            if (box->currentIndex() >= 0)
                model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // The option of a text cell (not a check box), as initStyleOption
    // makes it, read from the grid's rows at once instead of one model
    // call per role. False when the cell is not one paintPlainText draws;
    // the option is then unfinished.
    bool plainOption(QStyleOptionViewItem *opt, const QModelIndex &index) const
    {
        if ((opt->features & QStyleOptionViewItem::WrapText) ||
            (opt->state & (QStyle::State_HasFocus | QStyle::State_Editing)))
            return false;
        const int r = index.row() + 1, c = index.column() + 1;
        const QString &text = model_->cellText(r, c);
        if (text.contains(QLatin1Char('\n')))
            return false;
        opt->index = index;
        if (model_->cellBold(r, c)) {
            opt->font = qvariant_cast<QFont>(model_->data(index, Qt::FontRole)).resolve(opt->font);
            opt->fontMetrics = QFontMetrics(opt->font);
        }
        opt->displayAlignment = model_->cellAlignment(r, c);
        const CellStyle *st = model_->rows[size_t(r)].style(c);
        if (st && st->fore.isValid())
            opt->palette.setBrush(QPalette::Text, QBrush(st->fore));
        if (!text.isNull()) {
            opt->features |= QStyleOptionViewItem::HasDisplay;
            opt->text = displayText(text, opt->locale);
        }
        opt->backgroundBrush = st && st->back.isValid() ? QBrush(st->back) : QBrush();
        opt->styleObject = nullptr;
        return true;
    }

    // The item's panel as Fusion draws it (the common style's panel, after
    // Fusion has worked out colours the panel does not use), for the
    // looks a grid cell has: the selection's colour over the whole cell,
    // its own background, or nothing. False leaves it to the style.
    static bool paintPanel(QPainter *painter, const QStyleOptionViewItem &opt, const QStyle *style)
    {
        if (!isFusion(style))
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

    static bool isFusion(const QStyle *style)
    {
        // The program's style draws as the style it wraps; a style sheet or
        // another style draws its own panel.
        if (const auto *kept = qobject_cast<const KeptIconsStyle *>(style))
            style = kept->baseStyle();
        return qstrcmp(style->metaObject()->className(), "QFusionStyle") == 0;
    }

    // A cell of one line of text, neither focused nor edited, the most a
    // grid paints: drawn as the style draws an item (its panel, then the
    // text within the style's margins, elided at the right), but with the
    // text laid out once instead of once for each rectangle the style
    // measures. False leaves the cell to the style.
    static bool paintPlainText(QPainter *painter, const QStyleOptionViewItem &opt)
    {
        const bool plain = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator |
                                             QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::WrapText)) &&
                           !(opt.state & (QStyle::State_HasFocus | QStyle::State_Editing)) &&
                           !opt.text.contains(QLatin1Char('\n'));
        if (!plain)
            return false;
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        // The cell is clipped to itself as the style clips it. Unless the
        // painter was clipped before, the clip is simply switched off again
        // and the pen put back, cheaper than saving the painter's whole state
        // for every cell.
        const bool wasClipped = painter->hasClipping();
        const QPen pen = painter->pen();
        if (wasClipped)
            painter->save();
        painter->setClipRect(opt.rect);
        if (!paintPanel(painter, opt, style)) {
            painter->save();
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
            painter->restore();
        }
        if (!opt.text.isEmpty()) {
            QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
                group = QPalette::Inactive;
            painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                          : QPalette::Text));
            const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
            const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
            LaidOutText &text = laidOut(opt, box.width());
            // Placed as the style places it: across by the line's own
            // alignment, down by the item's.
            const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment & Qt::AlignVertical_Mask,
                                                 QSizeF(box.width(), text.height).toSize(), box);
            const QPointF origin(box.x(), at.top());
            // A text drawn again is drawn from its glyphs, without the
            // layout's walk through its lines and items; one drawn once
            // (a scroll's new rows) is not worth taking its glyphs out.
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
        if (wasClipped) {
            painter->restore();
        } else {
            painter->setClipping(false);
            painter->setPen(pen);
        }
        return true;
    }

    // A cell's text laid out (shaped, and elided when too wide) for one
    // font, width and alignment. Shaping is most of a cell's paint, and a
    // grid paints the same texts again on every refill, scroll and click,
    // so the layouts are kept, the most recently drawn first.
    struct LaidOutText {
        QTextLayout layout;
        QList<QGlyphRun> runs; // the line's glyphs, once taken
        bool runsTaken = false;
        int drawn = 0;
        qreal height = 0;
    };
    struct TextKey {
        QString text;
        QFont font;
        int width;
        int alignment;
        int direction;
        int elideMode;
        bool operator==(const TextKey &o) const
        {
            return width == o.width && alignment == o.alignment && direction == o.direction &&
                   elideMode == o.elideMode && text == o.text && font == o.font;
        }
        friend size_t qHash(const TextKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.width, k.alignment, k.font.bold(), k.font.pointSizeF());
        }
    };

    static LaidOutText &laidOut(const QStyleOptionViewItem &opt, int width)
    {
        // Painting happens on the GUI thread only. More layouts than any
        // screenful of cells, so a paint never pushes out its own texts.
        static QCache<TextKey, LaidOutText> kept(3000);
        const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        TextKey key{opt.text, opt.font, width, int(alignment), int(opt.direction), int(opt.textElideMode)};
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
        if (line.naturalTextWidth() > width) {
            made->layout.setText(opt.fontMetrics.elidedText(opt.text, opt.textElideMode, width));
            line = oneLine(made->layout, width);
        }
        made->height = line.height();
        kept.insert(std::move(key), made);
        return *made;
    }

    static QTextLine oneLine(QTextLayout &layout, int width)
    {
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        return line;
    }

    FlexGridModel *model_;
};

} // namespace

QAbstractItemDelegate *createGridDelegate(FlexGridModel *model, QObject *parent)
{
    return new GridDelegate(model, parent);
}

} // namespace ui
