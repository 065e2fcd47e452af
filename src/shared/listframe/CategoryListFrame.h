#pragma once
// A list frame with a category tree beside its grid (goods, suppliers,
// customers): the panel "Frame1" with the tree and the buttons that edit
// and hide the categories, the handles that hide and show the panel, the
// merge box for the category column, the busy label of long fills, and the
// commands that all such lists share: a node lists its subtree, the search
// node opens the search, add only into a leaf category, delete asking only
// after the checks (rules without a first question), grid settings for the
// administrator only.
//
// A window gives the configuration and what is its own:
//
//     class frmjbxx_spgl : public listframe::CategoryListFrame {
//     protected:
//         void storeExpanded(const QString &key, bool expanded) override;
//         void openCategoryManager() override;
//         void openImport() override;
//         ... and ListFrame's cellFormat, openEditor, deleteRules
//     };
//

#include "shared/listframe/ListFrame.h"
#include "shared/tree/CategoryRows.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace listframe
{

// The tree's last top-level node, which opens the search.
inline const QString kSearchNodeKey = QStringLiteral("keycz");

struct SubtreeStatement {
    QString sql;
    QVariantList params;
};

struct CategoryListConfig {
    glmk::CategoryKind tree = glmk::CategoryKind::Goods;
    QString panelCaption;          // "商品类别"
    QString gridPanelCaption;      // "商品信息", the frame around the grid
    QString editCategoriesCaption; // "编辑类别(&E)"
    QString searchNodeText;        // "查找商品"
    QString rootRefusal;           // adding at the root
    QString searchNodeRefusal;     // adding at the search node
    QString innerRefusal = QStringLiteral("此类别下已有类别，无法添加！");
    QString mergeKey = QStringLiteral("sslb"); // the column "合并类别" merges
    int addRight = 0;                          // also needed to import
    // The design width of the bottom row's buttons, which all take it (a
    // caption that needs more widens them all).
    int rowButtonTwips = 1365;
    // The records of the subtree of the node `key`. The window opens on the
    // root's, read while the window is built.
    std::function<SubtreeStatement(const QString &key)> subtree;
};

class CategoryListFrame : public ListFrame
{
    Q_OBJECT
public:
    CategoryListFrame(ListFrameConfig list, CategoryListConfig categories, QWidget *parent);

    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QTreeWidget *TreeView1;
    QPushButton *cmdxglb, *cmdyclb;
    QPushButton *cmddr;
    QCheckBox *chkhblb;
    QLabel *Image1, *Image2;
    QFrame *framewait;
    QLabel *lblwait;
    QTimer *timerwait;

    const CategoryListConfig &categories() const { return categories_; }
    // Key and text of the tree's selected node ("key" the root, "keycz" the
    // search node); empty when none is selected.
    QString selectedKey() const;
    QString selectedText() const;

    // Rebuilds the tree (root selected) with the search node last.
    void buildTree();
    // Replaces the rows, showing the busy label meanwhile.
    void fillWaiting(const QString &sql, const QVariantList &params = {});

    void addInLeafCategory();
    void gridSettings();
    void cmdxglb_Click();
    void cmddr_Click();
    void cmdyclb_Click();
    void Image1_Click();
    void chkhblb_Click();
    void timerwait_Timer();
    void TreeView1_NodeClick(QTreeWidgetItem *node);
    void TreeView1_DblClick();

protected:
    virtual void storeExpanded(const QString &key, bool expanded) = 0;
    virtual void openCategoryManager() = 0;
    virtual void openImport() = 0;

    void refresh() override;
    void afterLayout() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCategoryPanel();
    void showCategoryPanel(bool shown);
    void placeOwnControls();

    CategoryListConfig categories_;
    bool treeBuilt_ = false;
};

} // namespace listframe
