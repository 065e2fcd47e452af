#include "shared/listframe/CategoryListFrame.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/tree/CategoryTree.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

namespace listframe
{

namespace
{
const QString kWaitText = QStringLiteral("数据载入中，请稍后");
constexpr int kPanelTwips = 2865;
// The outer size counts the borders and the caption bar, as the places
// below were measured with them.
constexpr int kOuterWidthTwips = 120;
constexpr int kOuterHeightTwips = 435;
// The bottom row's buttons all take the first one's design size.
constexpr int kRowButtonHeightTwips = 420;
constexpr int kRowGapTwips = 40;
constexpr int kHandleWidthTwips = 105;

using ui::px;

QLabel *handle(QWidget *parent, const char *name, QStyle::StandardPixmap arrow, const QString &tip)
{
    auto *image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    // The style draws its icon anew at every call; every list opened shows the same two.
    const QString key = QStringLiteral("jxc-panel-handle-%1").arg(int(arrow));
    QPixmap picture;
    const int width = px(kHandleWidthTwips);
    if (!QPixmapCache::find(key, &picture)) {
        picture = parent->style()->standardIcon(arrow).pixmap(width, width);
        QPixmapCache::insert(key, picture);
    }
    // A narrow bar with its arrow in the middle.
    image->setPixmap(picture);
    image->setAlignment(Qt::AlignCenter);
    image->setAutoFillBackground(true);
    image->setBackgroundRole(QPalette::Mid);
    image->resize(width, image->height());
    image->setToolTip(tip);
    image->setCursor(Qt::PointingHandCursor);
    image->installEventFilter(parent);
    return image;
}
// The list opens on the root's records: they are read while the window is
// built.
ListFrameConfig readingRoot(ListFrameConfig list, const CategoryListConfig &categories)
{
    // The banner spans the top of the window, its picture stretched.
    list.bannerTwips = QSize(12750, 750);
    const SubtreeStatement s = categories.subtree(glmk::kRootCategoryKey);
    list.firstFillSql = s.sql;
    list.firstFillParams = s.params;
    return list;
}
} // namespace

CategoryListFrame::CategoryListFrame(ListFrameConfig list, CategoryListConfig categories, QWidget *parent)
    : ListFrame(readingRoot(std::move(list), categories), parent), categories_(std::move(categories))
{
    // Add checks the tree's node first and only the administrator lays the
    // grid out. Delete is the list's own: its rules ask only after the checks.
    disconnect(cmdxz, &QPushButton::clicked, this, &ListFrame::cmdxz_Click);
    disconnect(cmdgrid, &QPushButton::clicked, this, &ListFrame::cmdgrid_Click);
    connect(cmdxz, &QPushButton::clicked, this, &CategoryListFrame::addInLeafCategory);
    connect(cmdgrid, &QPushButton::clicked, this, &CategoryListFrame::gridSettings);

    buildCategoryPanel();
    Frame2 = new QGroupBox(categories_.gridPanelCaption, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    setGridPanel(Frame2);
    cmddr = new QPushButton(QStringLiteral("导入(&T)"), this);
    cmddr->setObjectName(QStringLiteral("cmddr"));
    addButton(cmddr, ButtonPlace::BottomRight);
    // Search joins add, modify and delete on the left; on the right, from
    // the edge: exit, print, refresh, export, import.
    setButtonOrder({cmdxz, cmdxg, cmdsc, cmdcz}, {cmdtc, cmddy, cmdsx, cmddc, cmddr});
    connect(cmddr, &QPushButton::clicked, this, &CategoryListFrame::cmddr_Click);

    chkhblb = new QCheckBox(QStringLiteral("合并类别"), this);
    chkhblb->setObjectName(QStringLiteral("chkhblb"));
    connect(chkhblb, &QCheckBox::clicked, this, &CategoryListFrame::chkhblb_Click);
    Image1 = handle(this, "Image1", QStyle::SP_ArrowRight, QStringLiteral("显示类别"));
    Image2 = handle(this, "Image2", QStyle::SP_ArrowLeft, QStringLiteral("隐藏类别"));
    Image1->hide();

    framewait = new QFrame(this);
    framewait->setObjectName(QStringLiteral("framewait"));
    framewait->setFrameShape(QFrame::Box);
    framewait->setAutoFillBackground(true);
    framewait->resize(240, 50);
    lblwait = new QLabel(kWaitText + QStringLiteral("..."), framewait);
    lblwait->setObjectName(QStringLiteral("lblwait"));
    lblwait->setGeometry(10, 10, 220, 30);
    framewait->hide();
    timerwait = new QTimer(this);
    timerwait->setObjectName(QStringLiteral("timerwait"));
    timerwait->setInterval(300);
    connect(timerwait, &QTimer::timeout, this, &CategoryListFrame::timerwait_Timer);

    setMinimumSize(px(12000) - px(120), px(8000) - px(435));
}

void CategoryListFrame::buildCategoryPanel()
{
    Frame1 = new QGroupBox(categories_.panelCaption, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    TreeView1 = new QTreeWidget(Frame1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    glmk::prepareCategoryTree(TreeView1); // filled once shown
    cmdxglb = new QPushButton(categories_.editCategoriesCaption, Frame1);
    cmdxglb->setObjectName(QStringLiteral("cmdxglb"));
    cmdyclb = new QPushButton(QStringLiteral("隐藏类别(&H)"), Frame1);
    cmdyclb->setObjectName(QStringLiteral("cmdyclb"));
    // The tree and its two buttons are placed with the window (placeOwnControls).
    setSidePanel(Frame1, kPanelTwips);
    startLeftButtonsUnderGrid();

    connect(cmdxglb, &QPushButton::clicked, this, &CategoryListFrame::cmdxglb_Click);
    connect(cmdyclb, &QPushButton::clicked, this, &CategoryListFrame::cmdyclb_Click);
    connect(TreeView1, &QTreeWidget::itemClicked, this, &CategoryListFrame::TreeView1_NodeClick);
    // Moving through the tree with the keys chooses as a click does; building
    // the tree is kept quiet by a signal blocker.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            TreeView1_NodeClick(node);
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    auto store = [this](QTreeWidgetItem *node, bool expanded) {
        // A closed year's copy keeps its stored states.
        if (loginState().isWritable())
            storeExpanded(glmk::categoryNodeKey(node), expanded);
    };
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [store](QTreeWidgetItem *n) { store(n, true); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [store](QTreeWidgetItem *n) { store(n, false); });
}

void CategoryListFrame::showEvent(QShowEvent *event)
{
    const bool first = !treeBuilt_;
    if (first)
        buildTree(); // before the first fill, which reads the selected node
    ListFrame::showEvent(event);
    if (first) {
        // An import adds records: it needs the right to add them, and a
        // closed year's copy takes none.
        const LoginState &login = loginState();
        cmddr->setEnabled(login.hasRight(categories_.addRight) && login.isWritable());
    }
    placeOwnControls();
}

void CategoryListFrame::buildTree()
{
    const QSignalBlocker quiet(TreeView1); // the expanding done here is not the user's
    auto *search = new QTreeWidgetItem(QStringList{categories_.searchNodeText});
    // The key is kept where every category tree keeps its node keys.
    search->setData(0, Qt::UserRole, kSearchNodeKey);
    search->setIcon(0, glmk::categoryNodePicture(4, 3));
    glmk::FillCategoryTree(TreeView1, categories_.tree, search);
    treeBuilt_ = true;
}

QString CategoryListFrame::selectedKey() const
{
    return glmk::categoryNodeKey(TreeView1->currentItem());
}

QString CategoryListFrame::selectedText() const
{
    const QTreeWidgetItem *node = TreeView1->currentItem();
    return node ? node->text(0) : QString();
}

void CategoryListFrame::fillWaiting(const QString &sql, const QVariantList &params)
{
    // A fill that answers at once shows no notice. One that shows it shows
    // the grid as the fill cut it back, its header row alone, not the last
    // rows the screen still holds.
    const bool cut = VSFlexGrid1->cutToHeaderRow(); // as the fill does, before the notice may show
    ui::BusyNotice busy(
        framewait,
        [this, cut] {
            if (cut)
                VSFlexGrid1->paintAsItStands();
            timerwait->start();
        },
        [this] { timerwait->stop(); });
    fill(sql, params);
}

void CategoryListFrame::timerwait_Timer()
{
    const QString five = kWaitText + QStringLiteral(".....");
    lblwait->setText(lblwait->text() == five ? kWaitText : lblwait->text() + QLatin1Char('.'));
}

void CategoryListFrame::refresh()
{
    const QString key = selectedKey();
    if (key.isEmpty()) {
        fillWaiting(config().defaultQuery);
        return;
    }
    const SubtreeStatement s = categories_.subtree(key);
    fillWaiting(s.sql, s.params);
}

void CategoryListFrame::afterLayout()
{
    glmk::MergeGridColumn(config().formName, VSFlexGrid1, config().gridName, categories_.mergeKey);
}

void CategoryListFrame::TreeView1_NodeClick(QTreeWidgetItem *node)
{
    if (node)
        refresh();
}

void CategoryListFrame::TreeView1_DblClick()
{
    if (selectedKey() == kSearchNodeKey)
        cmdcz_Click();
}

void CategoryListFrame::addInLeafCategory()
{
    const QString key = selectedKey();
    if (key.isEmpty() || key == glmk::kRootCategoryKey) {
        ui::info(this, categories_.rootRefusal);
        return;
    }
    if (key == kSearchNodeKey) {
        ui::info(this, categories_.searchNodeRefusal);
        return;
    }
    // Records live in leaf categories; a test that cannot be made refuses too.
    const std::optional<bool> inner = glmk::hasSubCategories(categories_.tree, key);
    if (!inner || *inner) {
        ui::info(this, categories_.innerRefusal);
        return;
    }
    ListFrame::cmdxz_Click();
}

void CategoryListFrame::gridSettings()
{
    if (!loginState().isAdministrator()) {
        ui::info(this, QStringLiteral("只有系统管理员才具有此功能！"));
        return;
    }
    // Lays the grid out again and lists every record, whichever node is selected.
    ListFrame::cmdgrid_Click();
}

void CategoryListFrame::cmdxglb_Click()
{
    openCategoryManager();
    buildTree();
}

void CategoryListFrame::cmddr_Click()
{
    if (cmddr->isEnabled())
        openImport();
}

void CategoryListFrame::chkhblb_Click()
{
    VSFlexGrid1->setMergeCells(chkhblb->isChecked() ? ui::MergeMode::Free : ui::MergeMode::FixedOnly);
}

void CategoryListFrame::cmdyclb_Click()
{
    showCategoryPanel(false);
}

void CategoryListFrame::Image1_Click()
{
    showCategoryPanel(true);
}

void CategoryListFrame::showCategoryPanel(bool shown)
{
    Image1->setVisible(!shown);
    Image2->setVisible(shown);
    Frame1->setVisible(shown);
    // Without the panel the grid takes its place.
    setSidePanel(Frame1, shown ? kPanelTwips : 0);
    placeOwnControls();
}

void CategoryListFrame::resizeEvent(QResizeEvent *event)
{
    ListFrame::resizeEvent(event);
    placeOwnControls();
}

void CategoryListFrame::placeOwnControls()
{
    // In twips, W and H the outer size; each place reads those set before it.
    const int W = ui::pixelsToTwips(width()) + kOuterWidthTwips;
    const int H = ui::pixelsToTwips(height()) + kOuterHeightTwips;
    auto twips = [](int pixels) { return ui::pixelsToTwips(pixels); };
    // A place that would need a negative size (a tiny window) is skipped.
    auto place = [](QWidget *w, int left, int top, int width, int height) {
        if (width > 0 && height > 0)
            w->setGeometry(px(left), px(top), px(width), px(height));
    };
    // Under a frame's caption, however tall the font draws it.
    auto belowCaption = [&twips](QGroupBox *frame) { return std::max(210, twips(frame->contentsRect().top()) + 30); };

    // The bottom row: every button the size of the first (wider where a
    // caption needs it), 40 between buttons.
    const std::vector<QPushButton *> left = leftButtons(), right = rightButtons();
    int bw = categories_.rowButtonTwips, bh = kRowButtonHeightTwips;
    for (const auto *group : {&left, &right})
        for (QPushButton *b : *group) {
            bw = std::max(bw, twips(b->sizeHint().width()));
            bh = std::max(bh, twips(b->sizeHint().height()));
        }
    const int count = int(left.size() + right.size());
    const int row = count * bw + (count - 1) * kRowGapTwips;
    const bool panelShown = !Image1->isVisibleTo(this);
    // No button may lie over another: where the row has no room from under
    // the records' frame, it starts further left, as far as 100, and the
    // category panel then ends with the records' frame above it; the window
    // keeps the width the row needs from there.
    setMinimumWidth(std::max(minimumWidth(), px(100 + row + 240 - kOuterWidthTwips)));
    const int rowFrom = W - 240 - row;
    const bool rowUnderFrame = rowFrom >= (panelShown ? 90 + kPanelTwips + 100 : 90) + 120;

    if (Imgjbxx_in->parentWidget() == this)
        Imgjbxx_in->move(px(100), px(20));
    place(Frame1, 90, 800, kPanelTwips, H - 800 - 600 - (rowUnderFrame ? 0 : 660));
    const int f1w = twips(Frame1->width()), f1h = twips(Frame1->height());
    const int treeTop = belowCaption(Frame1);
    place(TreeView1, 120, treeTop, f1w - 240, f1h - treeTop - 700);
    const int panelButtonWidth = (f1w - 450) / 2;
    place(cmdxglb, 200, twips(TreeView1->geometry().bottom() + 1) + 140, panelButtonWidth, 420);
    place(cmdyclb, twips(cmdxglb->geometry().right() + 1) + 50, twips(cmdxglb->y()), panelButtonWidth, 420);

    const int f1left = twips(Frame1->x());
    const int f2h0 = H - 800 - 600 - 660;
    if (panelShown)
        place(Frame2, f1left + f1w + 100, twips(Frame1->y()), W - (f1left + f1w + 200) - 100, f2h0);
    else
        place(Frame2, f1left, twips(Frame1->y()), W - f1left - 100, f2h0);
    const QRect f2 = Frame2->geometry();
    const int f2left = twips(f2.x()), f2top = twips(f2.y()), f2w = twips(f2.width()), f2h = twips(f2.height());
    const int gridTop = belowCaption(Frame2);
    place(VSFlexGrid1, 90, gridTop, f2w - 2 * 90, f2h - gridTop - 100);

    place(Image1, 0, f2top + f2h / 5, kHandleWidthTwips, f2h / 5 * 3);
    place(Image2, f2left - kHandleWidthTwips, f2top + f2h / 5, kHandleWidthTwips, f2h / 5 * 3);
    for (QLabel *image : {Image1, Image2})
        image->raise();

    // The left group from under the records' frame, the right group ending
    // 240 inside the right edge.
    int x = std::max(100, std::min(f2left + 120, rowFrom));
    const int top = f2top + f2h + 120;
    for (QPushButton *b : left) {
        place(b, x, top, bw, bh);
        x += bw + kRowGapTwips;
    }
    x = W - 240;
    for (QPushButton *b : right) {
        x -= bw;
        place(b, x, top, bw, bh);
        x -= kRowGapTwips;
    }

    if (cmdgrid->parentWidget() == this) {
        const int gw = std::max(categories_.rowButtonTwips, twips(cmdgrid->sizeHint().width()));
        const int gh = std::max(kRowButtonHeightTwips, twips(cmdgrid->sizeHint().height()));
        place(cmdgrid, W - gw - 300, 200, gw, gh);
    }
    const QSize box = chkhblb->sizeHint();
    place(chkhblb, twips(cmdgrid->x()) - 40 - twips(box.width()), twips(cmdgrid->y()) + 80, twips(box.width()),
          twips(box.height()));
    if (lblpath->parentWidget() == this)
        lblpath->move(px(f1left + 50), px(300));

    const QRect grid = gridArea();
    framewait->move(grid.x() + (grid.width() - framewait->width()) / 2,
                    grid.y() + (grid.height() - framewait->height()) / 2);
}

bool CategoryListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Image1 || watched == Image2) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Image1)
            Image1_Click();
        else
            cmdyclb_Click();
        return true;
    }
    return ListFrame::eventFilter(watched, event);
}

} // namespace listframe
