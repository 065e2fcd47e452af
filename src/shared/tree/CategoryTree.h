#pragma once
// Filling a category tree view, the one way every category tree of the
// program is filled: root node "key", one node per category row under its
// parent, stored expanded state, the path to the last category expanded, the
// root selected.

#include "shared/tree/CategoryRows.h"

#include <QIcon>
#include <QString>
#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace glmk {

// The six pictures of the category trees, 1-based as the image lists number
// them: 1 red cart, 2 blue cart, 3 magnifier over a disk, 4 the same in
// grey, 5 house with a red roof, 6 the same in grey.
QIcon categoryPicture(int number);
// A node's picture: picture `normal`, and `selected` while it is selected.
QIcon categoryNodePicture(int normal, int selected);

// Makes `tree` draw as a category tree draws: uniform nodes of a picture
// and a line of text, the texts kept shaped, its column painted once as the
// tree is shown. FillCategoryTree does it too; a tree shown before its first
// fill has it done before it is shown.
void prepareCategoryTree(QTreeWidget *tree);

// Rebuilds `tree` from `rows` under a root node with the given text. A row
// whose parent has no node, or whose key is already in the tree, is left
// out. With nullopt (the rows could not be read) the tree holds the root
// alone. `after`, a node not in a tree, is put after the root (a list's
// search node). Returns the root node.
QTreeWidgetItem *FillCategoryTree(QTreeWidget *tree, const QString &rootText,
                                  const std::optional<std::vector<CategoryRow>> &rows,
                                  QTreeWidgetItem *after = nullptr);
// The same with the root text and the rows of a kind (the `Treefz` of every
// window with a category tree).
QTreeWidgetItem *FillCategoryTree(QTreeWidget *tree, CategoryKind kind, QTreeWidgetItem *after = nullptr);

// The category key a node carries ("key" for the root); "" for no node.
QString categoryNodeKey(const QTreeWidgetItem *node);
// The node of a key, or nullptr.
QTreeWidgetItem *findCategoryNode(QTreeWidget *tree, const QString &key);

// A category moved under `target` as the database took it: the node with
// everything below it becomes the target's last child, the node takes
// `newKey` and each node below it that key in place of the old one's prefix;
// the moved node is selected. The tree is not filled again.
void moveCategoryNode(QTreeWidget *tree, QTreeWidgetItem *node, QTreeWidgetItem *target, const QString &newKey);

} // namespace glmk
