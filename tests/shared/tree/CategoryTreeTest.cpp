// The one category-tree fill and the category rows behind it.

#include "shared/tree/CategoryTree.h"
#include "shared/tree/CategoryRows.h"
#include "support/OnScreen.h"
#include "support/TestEnv.h"
#include "support/Hang.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace glmk;

namespace {

// The category rows come from the database, so the fixture's own set-up runs before the login, and
// each test starts logged in.
class CategoryTreeTest : public testenv::DataFixture {
protected:
    void SetUp() override
    {
        testenv::DataFixture::SetUp();
        loginAs();
    }
    // "key(text)" for every node under `node`, depth first.
    static QStringList outline(QTreeWidgetItem *node)
    {
        // A node is written right before its own descendants, so the flat list shows the order of
        // the siblings as well. Depth is not written out; it is read from the length of the key.
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i) {
            QTreeWidgetItem *child = node->child(i);
            out << categoryNodeKey(child) + "(" + child->text(0) + ")";
            out << outline(child);
        }
        return out;
    }
};

// A key grows by four characters a level: key is the root, key0001 a category, key00010002 a
// category inside it. The root has nothing left once four characters are taken off, so its parent
// is the empty string.
TEST(CategoryKeys, ParentIsTheKeyWithoutItsLastFourCharacters)
{
    EXPECT_EQ(parentCategoryKey("key00010002"), "key0001");
    EXPECT_EQ(parentCategoryKey("key0001"), "key");
    EXPECT_EQ(parentCategoryKey("key"), "");
    // The twelve characters lose 0002, which leaves key0001 and a space; trimming then makes it a
    // key that can be looked up.
    EXPECT_EQ(parentCategoryKey("key0001 0002"), "key0001"); // trimmed
    EXPECT_EQ(categoryRootText(CategoryKind::Goods), "商品类别");
    EXPECT_EQ(categoryRootText(CategoryKind::Supplier), "供应商类别");
    EXPECT_EQ(categoryRootText(CategoryKind::Customer), "客户类别");
    EXPECT_EQ(categoryKindOfMode("gys"), CategoryKind::Supplier);
    // The mode text is matched with its case, unlike the search for a node in a tree, which finds
    // KEY0002 for key0002.
    EXPECT_EQ(categoryKindOfMode("GYS"), std::nullopt);
}

// Rows that cannot be placed are skipped one by one and do not end the fill. The last row is a
// good one after the bad ones, to show that.
TEST_F(CategoryTreeTest, RowsArePlacedUnderTheirParentsAndUnplaceableRowsLeftOut)
{
    QTreeWidget tree;
    const std::vector<CategoryRow> rows{
        {"key", "根的重复", false}, // the root's key: already in the tree
        {"key0001", "饮料", true},      {"key00010001", "碳酸饮料", false},
        {"key00010001", "重复", false}, // a key already in the tree
        {"key0002", "酒类", false},     {"key00020001", "白酒", false},
        {"key00050001", "无主", false}, // parent key0005 has no row
        {"key00020002", "啤酒", false}, // rows after the bad ones still come
    };
    QTreeWidgetItem *root = FillCategoryTree(&tree, "商品类别", rows);
    tree.show();
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), "商品类别");
    EXPECT_EQ(categoryNodeKey(root), "key");
    // Eight rows give five nodes: the row with the root's key, the second key00010001 and the
    // parentless key00050001 are left out. For a key given twice the first row wins, so the text
    // is 碳酸饮料 and not 重复.
    EXPECT_EQ(outline(root), (QStringList{"key0001(饮料)", "key00010001(碳酸饮料)", "key0002(酒类)",
                                          "key00020001(白酒)", "key00020002(啤酒)"}));
    EXPECT_EQ(tree.currentItem(), root);
    // Stored states, and the path to the last category opened.
    EXPECT_TRUE(findCategoryNode(&tree, "key0001")->isExpanded());
    // Its stored state is closed. It is open because key00020002, the last row placed, lies inside
    // it.
    EXPECT_TRUE(findCategoryNode(&tree, "KEY0002")->isExpanded());
    EXPECT_TRUE(root->isExpanded());
    // Neither its stored state nor the path to key00020002 opens this one.
    EXPECT_FALSE(findCategoryNode(&tree, "key00010001")->isExpanded());
    // A missing parent is not made up to hold its child: key00050001 is dropped and no key0005
    // appears.
    EXPECT_EQ(findCategoryNode(&tree, "key0005"), nullptr);
}

// Rows passed as nullopt stand for a failed read. The caller still gets a root it can use, made
// current, with nothing under it.
TEST_F(CategoryTreeTest, UnreadableRowsLeaveTheRootAlone)
{
    QTreeWidget tree;
    // This node belongs to the tree from the start, so a count of one after the fill proves that
    // old nodes are cleared even when there are no rows to show.
    new QTreeWidgetItem(&tree, QStringList{"旧节点"});
    QTreeWidgetItem *root = FillCategoryTree(&tree, "客户类别", std::nullopt);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(root->childCount(), 0);
    EXPECT_EQ(tree.currentItem(), root);
}

TEST_F(CategoryTreeTest, EachKindReadsItsOwnRows)
{
    // key0002 goes in before key0001 on purpose: the outline expected below has key0001 first, so
    // the order comes from the read and not from the inserts.
    testenv::exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES ('key0002','白酒','BJ',0),"
                  "('key0001','啤酒','PJ',1), ('key00010001','国产','GC',0)");
    // Suppliers and customers share this table and are told apart by dwlx, 1 for suppliers and 2
    // for customers. Both have a key0001 here, so a read that ignored dwlx would mix them.
    testenv::exec("INSERT INTO wldwb_lb (dwlx, nkey, ntext, pysz) VALUES (1,'key0001','酒厂','JC'),"
                  "(1,'key00010001','北方酒厂','BF'), (2,'key0002','超市','CS')");
    QTreeWidget tree;
    FillCategoryTree(&tree, CategoryKind::Goods);
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"key0001(啤酒)", "key00010001(国产)", "key0002(白酒)"}));
    EXPECT_TRUE(findCategoryNode(&tree, "key0001")->isExpanded());
    // The same tree is filled again for another kind. The earlier root is gone by then, so
    // topLevelItem(0) has to be fetched anew after each fill.
    FillCategoryTree(&tree, CategoryKind::Supplier);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "供应商类别");
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"key0001(酒厂)", "key00010001(北方酒厂)"}));
    FillCategoryTree(&tree, CategoryKind::Customer); // the shipped walk-in category comes first
    EXPECT_EQ(outline(tree.topLevelItem(0)), (QStringList{"key0001(零散客户)", "key0002(超市)"}));

    // inner says whether some category lies below the key. The last two keys hold the SQL
    // wildcards _ and %, which must count as plain characters: taken as a pattern, key000_ would
    // match key0001 and find key00010001 below it.
    struct Case {
        CategoryKind kind;
        const char *key;
        bool inner;
    } cases[] = {
        {CategoryKind::Goods, "key", true},          {CategoryKind::Goods, "key0001", true},
        {CategoryKind::Goods, "key00010001", false}, {CategoryKind::Goods, "key0002", false},
        {CategoryKind::Supplier, "key0001", true},   {CategoryKind::Supplier, "key0002", false},
        {CategoryKind::Customer, "key0001", false}, // the supplier sub-category does not count
        {CategoryKind::Customer, "key", true},       {CategoryKind::Goods, "key000_", false},
        {CategoryKind::Goods, "key%", false},
    };
    // The answer is compared with a filled optional, so a failed read, which gives nullopt, does
    // not pass for false.
    for (const Case &c : cases)
        EXPECT_EQ(hasSubCategories(c.kind, c.key), std::optional<bool>(c.inner)) << c.key;
}

// With the table gone, both reads return nullopt and not an empty list or false. A caller can so
// tell a kind without categories from one that could not be read, while the tree shows a bare root
// in both cases.
TEST_F(CategoryTreeTest, FailedReadsAreToldApart)
{
    testenv::exec("DROP TABLE spxxb_lb");
    EXPECT_EQ(readCategoryRows(CategoryKind::Goods), std::nullopt);
    EXPECT_EQ(hasSubCategories(CategoryKind::Goods, "key0001"), std::nullopt);
    QTreeWidget tree;
    FillCategoryTree(&tree, CategoryKind::Goods);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}

// Three levels, stored states, a long name, rows left out, the last
// category deep in the tree.
std::vector<CategoryRow> manyRows()
{
    std::vector<CategoryRow> rows;
    for (int a = 1; a <= 12; ++a) {
        // The number is padded with zeros to four digits, as the keys need: 1 gives key0001 and 12
        // gives key0012.
        const QString top = QStringLiteral("key%1").arg(a, 4, 10, QLatin1Char('0'));
        // Top categories 3, 6, 9 and 12 are stored as open, the others as closed.
        rows.push_back({top, QStringLiteral("饮料类别%1").arg(a), a % 3 == 0});
        // The number of children runs 2, 3, 4, 1 and starts again, so twelve top categories have
        // 30 children. Each child gets one leaf, which makes 72 nodes below the root.
        for (int b = 1; b <= (a % 4) + 1; ++b) {
            const QString mid = top + QStringLiteral("%1").arg(b, 4, 10, QLatin1Char('0'));
            // Every second child has a name too long for a narrow tree, for instance key00020002,
            // which the drawing test picks for its elided text.
            rows.push_back({mid, b == 2 ? QStringLiteral("农夫山泉矿泉水550ml整箱二十四瓶装 特价") : QStringLiteral("子类%1").arg(b),
                            b == 1});
            rows.push_back({mid + QStringLiteral("0001"), QStringLiteral("末级 %1-%2").arg(a).arg(b), false});
        }
    }
    // None of these three rows gets a node. key0003 is already there, key0099 has no row, and
    // key0012 has the single child key00120001, so key00120003 is missing as a parent. The last
    // row placed is therefore key001200010001, three levels down.
    rows.push_back({QStringLiteral("key0003"), QStringLiteral("重复"), false});
    rows.push_back({QStringLiteral("key00990001"), QStringLiteral("无主"), true});
    rows.push_back({QStringLiteral("key001200030001"), QStringLiteral("最后"), false});
    return rows;
}

// What a node shows and holds, and where it stands, for comparing trees.
QStringList described(QTreeWidget *tree)
{
    QStringList out;
    // The iterator goes through the whole tree depth first, top-level nodes included, so a search
    // node beside the root is described too.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        int depth = 0;
        for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
            ++depth;
        // The icon is drawn at 20 by 20 and its pixels are hashed, so two icons built in different
        // ways compare equal when they look the same.
        const auto picture = [&](QIcon::Mode mode) {
            const QImage image = node->icon(0).pixmap(20, 20, mode).toImage();
            return QString::number(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
        };
        // One line per node, so a failed comparison of two trees points at the node that differs.
        // A root just filled starts with 0, its key and text, then open and selected, and ends
        // with current.
        out << QStringLiteral("%1 %2(%3) %4 %5 %6/%7%8")
                   .arg(depth)
                   .arg(categoryNodeKey(node), node->text(0))
                   .arg(node->isExpanded() ? "open" : "closed")
                   .arg(node->isSelected() ? "selected" : "")
                   .arg(picture(QIcon::Normal), picture(QIcon::Selected))
                   .arg(node == tree->currentItem() ? " current" : "");
    }
    return out;
}

// The tree filled node by node into the view, as it was filled before it
// was built apart and added at once: the fill must give the same tree.
void fillNodeByNode(QTreeWidget *tree, const QString &rootText, const std::vector<CategoryRow> &rows)
{
    tree->clear();
    tree->setUniformRowHeights(true);
    auto *root = new QTreeWidgetItem(tree, QStringList{rootText});
    root->setData(0, Qt::UserRole, kRootCategoryKey);
    QIcon rootIcon = categoryPicture(5);
    // The icon carries a second picture for the selected state, which Qt takes by itself when the
    // node is selected. Pictures 5 and 6 serve the root, 2 and 1 the categories.
    rootIcon.addPixmap(categoryPicture(6).pixmap(20, 20), QIcon::Selected);
    root->setIcon(0, rootIcon);
    QIcon icon = categoryPicture(2);
    icon.addPixmap(categoryPicture(1).pixmap(20, 20), QIcon::Selected);
    // Nodes are found by lower-case key. The root is entered first, so top categories find it as
    // their parent and a row with the key of the root counts as a duplicate.
    QHash<QString, QTreeWidgetItem *> nodes{{QStringLiteral("key"), root}};
    QTreeWidgetItem *last = root;
    std::vector<QTreeWidgetItem *> expanded;
    for (const CategoryRow &row : rows) {
        const QString key = row.key.toLower();
        // An unknown key gives a null pointer. Parents have to come before their children in the
        // rows, since a child met first finds no parent here and is dropped.
        QTreeWidgetItem *parent = nodes.value(parentCategoryKey(row.key).toLower());
        if (!parent || nodes.contains(key))
            continue;
        auto *node = new QTreeWidgetItem(parent, QStringList{row.text});
        node->setData(0, Qt::UserRole, row.key);
        node->setIcon(0, icon);
        nodes.insert(key, node);
        if (row.expanded)
            expanded.push_back(node);
        last = node;
    }
    // Stored states are applied once all nodes exist.
    for (QTreeWidgetItem *node : expanded)
        node->setExpanded(true);
    // This opens the ancestors of the last node placed but not that node itself. When no row was
    // placed, last is still the root, which has no parent, and the loop does nothing.
    for (QTreeWidgetItem *up = last->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(last);
    tree->setCurrentItem(root);
}

// A list's search node, put after the root.
QTreeWidgetItem *searchNode()
{
    // The node is made without a tree. Whoever receives it has to put it into one, which then owns
    // and deletes it; a new one is needed for each tree.
    auto *search = new QTreeWidgetItem(QStringList{"查找商品"});
    search->setData(0, Qt::UserRole, "keycz");
    search->setIcon(0, categoryNodePicture(4, 3));
    return search;
}

// The fill under test is held against fillNodeByNode on the same rows, first by content, then by
// scroll bars and pixels. Two orders of showing, with and without a search node, in three sizes
// make twelve rounds.
TEST_F(CategoryTreeTest, FillGivesTheTreeANodeByNodeFillGave)
{
    const std::vector<CategoryRow> rows = manyRows();
    // Filled before the tree is shown and while shown (as a list fills it),
    // with and without a search node, then shown in sizes that scroll and
    // one that does not.
    for (const bool shownFirst : {false, true}) {
        for (const bool withSearch : {false, true}) {
            for (const QSize size : {QSize(180, 200), QSize(180, 420), QSize(260, 1400)}) {
                SCOPED_TRACE(QStringLiteral("shown first %1, search node %2, %3x%4")
                                 .arg(shownFirst)
                                 .arg(withSearch)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .toStdString());
                QTreeWidget ours, before;
                // Both trees go through the same steps, so any difference comes from the fill.
                // Handling the pending events at the end lets Qt finish its delayed layout before
                // scroll bars and pixels are read.
                const auto filled = [&](QTreeWidget &tree, const std::function<void()> &fill) {
                    tree.setHeaderHidden(true);
                    if (shownFirst) {
                        tree.resize(size);
                        tree.show();
                        fill();
                    } else {
                        fill();
                        tree.resize(size);
                        tree.show();
                    }
                    QCoreApplication::processEvents();
                };
                filled(ours, [&] { FillCategoryTree(&ours, "商品类别", rows, withSearch ? searchNode() : nullptr); });
                // The reference tree gets its search node by hand after the fill, and the root is
                // made current again.
                filled(before, [&] {
                    fillNodeByNode(&before, "商品类别", rows);
                    if (withSearch) {
                        before.addTopLevelItem(searchNode());
                        before.setCurrentItem(before.topLevelItem(0));
                    }
                });
                // Content is compared before pixels, because this failure names the node and the
                // pixel comparison does not.
                EXPECT_EQ(described(&ours), described(&before));
                const auto sameOnScreen = [&] {
                    // Position, range and visibility of both bars are checked apart from the
                    // pixels, as the picture of the viewport does not include the bars.
                    for (const auto bar : {&QTreeWidget::verticalScrollBar, &QTreeWidget::horizontalScrollBar}) {
                        EXPECT_EQ((ours.*bar)()->value(), (before.*bar)()->value());
                        EXPECT_EQ((ours.*bar)()->maximum(), (before.*bar)()->maximum());
                        EXPECT_EQ((ours.*bar)()->isVisible(), (before.*bar)()->isVisible());
                    }
                    EXPECT_EQ(ours.viewport()->grab().toImage(), before.viewport()->grab().toImage());
                };
                sameOnScreen();
                // Resized while shown: the column follows, the nodes are drawn again.
                for (QTreeWidget *tree : {&ours, &before}) {
                    // The size goes from 180 by 200 to 120 by 100, for instance. Both trees are
                    // resized before the second comparison.
                    tree->resize(size.width() - 60, size.height() / 2);
                    QCoreApplication::processEvents();
                }
                sameOnScreen();
            }
        }
    }
}

struct PaintCount : QObject {
    int paints = 0;
    // Counts paint events and returns false, so the watched widget still gets them and paints as
    // usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        paints += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Qt repaints a column whose width changed from a timer that runs after the
// paint showing it: a tree whose column settled to its width as its window
// was shown was painted twice.
TEST_F(CategoryTreeTest, ATreeShownAsItsColumnSettlesIsPaintedOnce)
{
    for (const bool filledFirst : {true, false}) {
        SCOPED_TRACE(filledFirst ? "filled, then shown" : "shown, then filled as it shows");
        QWidget window;
        auto *tree = new QTreeWidget(&window);
        tree->setHeaderHidden(true);
        // Done before the window is shown in both rounds, so the column is set up even when the
        // rows come later.
        prepareCategoryTree(tree);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        window.resize(220, 300);
        PaintCount count;
        // An item view paints on its viewport, so the filter goes there and not on the tree.
        tree->viewport()->installEventFilter(&count);
        if (filledFirst)
            FillCategoryTree(tree, "商品类别", manyRows());
        // show() returns before the events of the new window are handled, so a fill right after it
        // still comes ahead of the first paint.
        window.show();
        if (!filledFirst)
            FillCategoryTree(tree, "商品类别", manyRows());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testenv::kHangMs));
        onscreen::settle(); // a second paint would have come by now
        EXPECT_EQ(count.paints, 1);
        // The one column has to fill the viewport exactly, both now and after the window is made
        // narrower.
        EXPECT_EQ(tree->header()->sectionSize(0), tree->viewport()->width());
        // A later change of width paints the tree again, at once.
        window.resize(180, 300);
        QCoreApplication::processEvents();
        EXPECT_EQ(tree->header()->sectionSize(0), tree->viewport()->width());
        // The count runs on from the first paint: one for showing and one for the new width make
        // two.
        EXPECT_EQ(count.paints, 2);
    }
}

// Pixels of the tree's viewport that differ from what Qt's own delegate
// draws in their place, in the first paint and in the one after it (a text
// drawn again is drawn from its kept glyphs).
int pixelsUnlikeTheStyle(QTreeWidget *tree)
{
    // Pending layout and focus changes are handled first, so the three pictures show the same
    // state and differ by delegate alone.
    QCoreApplication::processEvents();
    const QImage first = tree->viewport()->grab().toImage();
    const QImage ours = tree->viewport()->grab().toImage();
    QAbstractItemDelegate *own = tree->itemDelegate();
    QStyledItemDelegate styled;
    // The tree does not take ownership of a delegate set this way. Its own one survives the swap
    // and is put back before the local one goes out of scope.
    tree->setItemDelegate(&styled);
    const QImage theirs = tree->viewport()->grab().toImage();
    tree->setItemDelegate(own);
    return onscreen::pixelsUnlike(first, ours, theirs, "tree");
}

// The tree draws its nodes from texts shaped once and kept: every node must
// look as the style draws it, in every state a user meets.
TEST_F(CategoryTreeTest, NodesLookAsTheStyleDrawsThemInEveryState)
{
    // set brings a newly filled and shown tree into the state named by what. The states do not
    // build on each other, since the loop makes a new tree for each case.
    struct Case {
        const char *what;
        std::function<void(QTreeWidget &)> set;
    };
    const auto node = [](QTreeWidget &tree, const char *key) { return findCategoryNode(&tree, key); };
    // Held outside the cases, because the second window must still exist when the pixels are
    // compared, after set has returned.
    std::unique_ptr<QWidget> other;
    const Case cases[] = {
        {"as filled: the root selected, the tree not focused", [](QTreeWidget &) {}},
        {"nothing selected", [](QTreeWidget &tree) { tree.clearSelection(); }},
        {"a category selected, the tree focused",
         [&](QTreeWidget &tree) {
             tree.setCurrentItem(node(tree, "key00030001"));
             tree.setFocus();
         }},
        {"a category selected, the focus elsewhere",
         [&](QTreeWidget &tree) {
             tree.setCurrentItem(node(tree, "key0006"));
             tree.clearFocus();
         }},
        {"nodes collapsed and expanded",
         [&](QTreeWidget &tree) {
             // key0003 is stored as open and key0001 as closed, so these calls turn both round.
             node(tree, "key0003")->setExpanded(false);
             node(tree, "key0001")->setExpanded(true);
             node(tree, "key00010001")->setExpanded(true);
         }},
        {"a long name elided in a narrow tree",
         [&](QTreeWidget &tree) {
             tree.resize(120, 300);
             tree.scrollToItem(node(tree, "key00020002"));
         }},
        {"the long name selected",
         [&](QTreeWidget &tree) { tree.setCurrentItem(node(tree, "key00020002")); }},
        {"scrolled to the top", [](QTreeWidget &tree) { tree.scrollToTop(); }},
        {"scrolled by a pixel at a time",
         [](QTreeWidget &tree) {
             // The mode has to be set before the value: 37 then means pixels, where in the other
             // mode it would count rows.
             tree.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
             tree.verticalScrollBar()->setValue(37);
         }},
        {"disabled", [](QTreeWidget &tree) { tree.setEnabled(false); }},
        {"another window active, a category selected",
         [&](QTreeWidget &tree) {
             tree.setCurrentItem(node(tree, "key0004"));
             other = std::make_unique<QWidget>();
             other->show();
             QApplication::setActiveWindow(other.get());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTreeWidget tree;
        tree.setHeaderHidden(true);
        FillCategoryTree(&tree, "商品类别", manyRows());
        tree.resize(200, 300);
        tree.show();
        // Focus and the active window mean something only for a window on the screen, so the state
        // is set after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree, testenv::kHangMs));
        c.set(tree);
        EXPECT_EQ(pixelsUnlikeTheStyle(&tree), 0);
    }
}

TEST(CategoryPictures, SixPictures)
{
    for (int i = 1; i <= 6; ++i)
        EXPECT_FALSE(categoryPicture(i).isNull()) << i;
    // A number past the last picture gives a null icon and not an error.
    EXPECT_TRUE(categoryPicture(7).isNull());
}

} // namespace
