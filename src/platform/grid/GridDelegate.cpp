#include "platform/grid/GridDelegate.h"

#include "platform/grid/FlexGridModel.h"
#include "platform/ui/ItemPaint.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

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
        const ItemClip clip(painter, opt.rect);
        if (!paintItemPanel(painter, opt)) {
            painter->save();
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
            painter->restore();
        }
        drawItemText(painter, opt, opt.rect);
        return true;
    }

    FlexGridModel *model_;
};

} // namespace

QAbstractItemDelegate *createGridDelegate(FlexGridModel *model, QObject *parent)
{
    return new GridDelegate(model, parent);
}

} // namespace ui
