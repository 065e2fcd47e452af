#include "shared/tree/CategoryTree.h"

#include "platform/ui/ItemPaint.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <vector>

namespace glmk {

namespace {

constexpr int kKeyRole = Qt::UserRole;

QPixmap cartPixmap(const QColor &colour)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1.5));
    p.setBrush(colour);
    QPainterPath basket;
    basket.moveTo(2, 4);
    basket.lineTo(5, 4);
    basket.lineTo(7, 13);
    basket.lineTo(16, 13);
    basket.lineTo(18, 6);
    basket.lineTo(6, 6);
    p.drawPath(basket);
    p.drawEllipse(QPointF(8, 16.5), 1.8, 1.8);
    p.drawEllipse(QPointF(15, 16.5), 1.8, 1.8);
    return pm;
}

QPixmap housePixmap(const QColor &roof, const QColor &wall)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(wall.darker(160), 1));
    p.setBrush(wall);
    p.drawRect(QRectF(4.5, 9.5, 11, 8));
    p.setBrush(roof);
    p.drawPolygon(QPolygonF({QPointF(1.5, 10), QPointF(10, 2.5), QPointF(18.5, 10)}));
    p.setBrush(roof.darker(130));
    p.drawRect(QRectF(8.5, 12.5, 3, 5));
    return pm;
}

QPixmap searchPixmap(const QColor &colour)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(colour.lighter(130));
    p.drawEllipse(QRectF(2, 11, 12, 6)); // the disk
    p.setPen(QPen(colour.darker(180), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 2, 7, 7)); // the glass
    p.drawLine(QPointF(14, 8), QPointF(18, 12));
    return pm;
}

} // namespace

namespace
{
QIcon drawnPicture(int number)
{
    const QColor grey(150, 150, 150);
    switch (number) {
    case 1:
        return QIcon(cartPixmap(QColor(210, 40, 40)));
    case 2:
        return QIcon(cartPixmap(QColor(40, 90, 210)));
    case 3:
        return QIcon(searchPixmap(QColor(70, 130, 180)));
    case 4:
        return QIcon(searchPixmap(grey));
    case 5:
        return QIcon(housePixmap(QColor(200, 40, 30), QColor(240, 225, 190)));
    case 6:
        return QIcon(housePixmap(grey, QColor(215, 215, 215)));
    default:
        return {};
    }
}
} // namespace

QIcon categoryPicture(int number)
{
    // Drawn once: every tree built shows the same few. Kept to the end, not
    // destroyed after the application that drew them.
    static auto *drawn = new QHash<int, QIcon>;
    auto it = drawn->find(number);
    if (it == drawn->end())
        it = drawn->insert(number, drawnPicture(number));
    return *it;
}

QIcon categoryNodePicture(int normal, int selected)
{
    static auto *made = new QHash<int, QIcon>;
    const int key = normal * 100 + selected;
    auto it = made->find(key);
    if (it == made->end()) {
        QIcon icon = categoryPicture(normal);
        icon.addPixmap(categoryPicture(selected).pixmap(20, 20), QIcon::Selected);
        it = made->insert(key, icon);
    }
    return *it;
}

void prepareCategoryTree(QTreeWidget *tree)
{
    if (dynamic_cast<ui::PictureTextDelegate *>(tree->itemDelegate()))
        return;
    // Every node is one picture and one line of text: the tree measures one
    // node for all, not each node whenever it scrolls or a node is chosen,
    // and draws the texts from their kept glyphs.
    tree->setUniformRowHeights(true);
    tree->setItemDelegate(new ui::PictureTextDelegate(tree));
    ui::paintResizedSectionsAtOnce(tree, tree->header(), ui::Sections::Columns);
}

static QTreeWidgetItem *detachedNode(const QString &text, const QString &key, const QIcon &icon)
{
    auto *node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, kKeyRole, key);
    node->setIcon(0, icon);
    return node;
}

QTreeWidgetItem *FillCategoryTree(QTreeWidget *tree, const QString &rootText,
                                  const std::optional<std::vector<CategoryRow>> &rows, QTreeWidgetItem *after)
{
    tree->clear();
    prepareCategoryTree(tree);
    // The nodes are built apart from the tree and given to it at once: a
    // node added to the tree, or changed there, is told to the view one by
    // one.
    QTreeWidgetItem *root = detachedNode(rootText, kRootCategoryKey, categoryNodePicture(5, 6));
    QHash<QString, QTreeWidgetItem *> nodes; // keys compare without case, as the tables do
    nodes.reserve(rows ? qsizetype(rows->size()) + 1 : 1);
    nodes.insert(kRootCategoryKey.toLower(), root);
    QTreeWidgetItem *last = root;
    std::vector<QTreeWidgetItem *> expanded;
    const QIcon categoryIcon = categoryNodePicture(2, 1);
    if (rows) {
        for (const CategoryRow &row : *rows) {
            const QString key = row.key.toLower();
            QTreeWidgetItem *parent = nodes.value(parentCategoryKey(key));
            if (!parent || key.isEmpty() || nodes.contains(key))
                continue;
            QTreeWidgetItem *node = detachedNode(row.text, row.key, categoryIcon);
            parent->addChild(node);
            nodes.insert(key, node);
            if (row.expanded)
                expanded.push_back(node);
            last = node;
        }
    }
    QList<QTreeWidgetItem *> topLevel{root};
    if (after)
        topLevel << after;
    tree->addTopLevelItems(topLevel);
    // States are set once the children are in the tree, so an expanded node
    // shows them.
    for (QTreeWidgetItem *node : expanded)
        node->setExpanded(true);
    for (QTreeWidgetItem *up = last->parent(); up; up = up->parent())
        up->setExpanded(true);
    // The root made current scrolls the tree to the top (at once when it is
    // shown, else as it is shown), and lays the nodes out only then.
    tree->setCurrentItem(root);
    return root;
}

QTreeWidgetItem *FillCategoryTree(QTreeWidget *tree, CategoryKind kind, QTreeWidgetItem *after)
{
    return FillCategoryTree(tree, categoryRootText(kind), readCategoryRows(kind), after);
}

QString categoryNodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QTreeWidgetItem *findCategoryNode(QTreeWidget *tree, const QString &key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (categoryNodeKey(*it).compare(key, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

void moveCategoryNode(QTreeWidget *tree, QTreeWidgetItem *node, QTreeWidgetItem *target, const QString &newKey)
{
    const QString oldKey = categoryNodeKey(node);
    const QSignalBlocker quiet(tree);
    if (QTreeWidgetItem *from = node->parent())
        from->takeChild(from->indexOfChild(node));
    target->addChild(node);
    std::vector<QTreeWidgetItem *> todo{node};
    while (!todo.empty()) {
        QTreeWidgetItem *n = todo.back();
        todo.pop_back();
        n->setData(0, kKeyRole, newKey + categoryNodeKey(n).mid(oldKey.size()));
        for (int i = 0; i < n->childCount(); ++i)
            todo.push_back(n->child(i));
    }
    target->setExpanded(true);
    tree->setCurrentItem(node);
}

} // namespace glmk
