#include "masterdata/misc/NameLists.h"
#include "platform/ui/TabOrder.h"

#include "masterdata/misc/NameEditor.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "shared/Glmk.h"
#include "shared/print/PrintButton.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace masterdata::misc
{

namespace
{
listframe::ListFrameConfig nameListConfig(const NameKind &k, NameList::Placement placement)
{
    const bool page = placement == NameList::Placement::CombinedPage;
    // A tab is laid out from the combined window's rows of its own grid.
    return {page ? QString::fromLatin1(kCombinedForm) : k.standaloneForm,
            page ? k.noun + QStringLiteral("管理") : k.noun,
            QStringLiteral("路径：基本信息\\") + k.noun,
            QStringLiteral("新增") + k.shortNoun + QStringLiteral("(&A)"),
            QStringLiteral("修改") + k.shortNoun + QStringLiteral("(&E)"),
            QStringLiteral("删除") + k.shortNoun + QStringLiteral("(&D)"),
            kEditRight,
            k.listSql(),
            k.noun + QStringLiteral("查询"),
            3,
            page ? k.layoutGrid : QStringLiteral("VSFlexGrid1")};
}
} // namespace

NameList::NameList(const NameKind &kind, Placement placement, QWidget *parent)
    : ListFrame(nameListConfig(kind, placement), parent), kind_(kind),
      onPage_(placement == Placement::CombinedPage)
{
    if (onPage_)
        setObjectName(QStringLiteral("SSTab1_") + kind.column);
}

void NameList::resizeEvent(QResizeEvent *event)
{
    ListFrame::resizeEvent(event);
    liftGrid();
}

void NameList::showEvent(QShowEvent *event)
{
    ListFrame::showEvent(event);
    liftGrid();
}

void NameList::liftGrid()
{
    // On a tab the banner and the path line stand above the tabs, and the
    // page has nothing over its grid: the grid starts at the page's top
    // margin rather than under the room a list keeps for them.
    if (!onPage_)
        return;
    QRect g = VSFlexGrid1->geometry();
    const int top = ui::twipsToPixels(100);
    if (g.top() > top && g.height() > 0) {
        g.setTop(top);
        VSFlexGrid1->setGeometry(g);
    }
}

void NameList::openEditor(listframe::EditorMode mode, qint64 id)
{
    std::unique_ptr<NameEditor> editor(newNameEditor(kind_, this));
    showFromList(*editor, this, mode, id);
}

listframe::DeleteRules NameList::deleteRules() const
{
    // Names are copied as text wherever they are used: nothing holds one.
    return {QStringLiteral("确认删除该") + kind_.noun + QStringLiteral("吗？"), {}, {kind_.table, {}, {}}};
}

} // namespace masterdata::misc

using masterdata::misc::NameList;

frmjbxx_qtgl_fjfy::frmjbxx_qtgl_fjfy(QWidget *parent)
    : NameList(masterdata::misc::feeTypes(), Placement::OwnWindow, parent)
{
    // The fee list carries no banner.
    leaveOutBanner();
}

frmjbxx_qtgl_spdw::frmjbxx_qtgl_spdw(QWidget *parent)
    : NameList(masterdata::misc::units(), Placement::OwnWindow, parent)
{
}

frmjbxx_qtgl_qtgl::frmjbxx_qtgl_qtgl(QWidget *parent) : QWidget(parent)
{
    using masterdata::misc::feeTypes;
    using masterdata::misc::units;
    setObjectName(QString::fromLatin1(masterdata::misc::kCombinedForm));
    setWindowTitle(feeTypes().noun + QStringLiteral("管理"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    fees_ = new NameList(feeTypes(), NameList::Placement::CombinedPage);
    units_ = new NameList(units(), NameList::Placement::CombinedPage);
    SSTab1->addTab(fees_, feeTypes().noun);
    SSTab1->addTab(units_, units().noun);
    VSFlexGrid1 = fees_->VSFlexGrid1;
    VSFlexGrid2 = units_->VSFlexGrid1;
    adoptPage(fees_);
    adoptPage(units_);
    cmdxzfy = fees_->cmdxz, cmdxgfy = fees_->cmdxg, cmdscfy = fees_->cmdsc, cmdsxfy = fees_->cmdsx;
    cmddcfy = fees_->cmddc, cmddyfy = fees_->cmddy, cmdtcfy = fees_->cmdtc;
    cmdxzdw = units_->cmdxz, cmdxgdw = units_->cmdxg, cmdscdw = units_->cmdsc, cmdsxdw = units_->cmdsx;
    cmddcdw = units_->cmddc, cmddydw = units_->cmddy, cmdtcdw = units_->cmdtc;

    // The banner and the path line stand above the tabs: the fee page's
    // serve the window, whose path line follows the tab shown.
    Imgjbxx_in = fees_->Imgjbxx_in;
    Imgjbxx_in->setParent(this);
    Imgjbxx_in->show();
    lblpath = fees_->lblpath;
    lblpath->setParent(this);
    lblpath->show();
    units_->Imgjbxx_in->hide();
    units_->lblpath->hide();

    connect(SSTab1, &QTabWidget::currentChanged, this, &frmjbxx_qtgl_qtgl::SSTab1_Click);
    ui::startInCurrentPage(SSTab1);
    resize(ui::twipsToPixels(11400), ui::twipsToPixels(7200));
}

void frmjbxx_qtgl_qtgl::adoptPage(NameList *page)
{
    const QString suffix = page == fees_ ? QStringLiteral("fy") : QStringLiteral("dw");
    for (QPushButton *b : {page->cmdxz, page->cmdxg, page->cmdsc, page->cmdsx, page->cmddc, page->cmddy, page->cmdtc})
        b->setObjectName(b->objectName() + suffix);
    page->cmdcz->hide();
    page->cmdgrid->hide();
    // Exit closes the window, not the page; print names the page in the title.
    page->setExitHandler([this] { close(); });
    page->setPrintHandler([this, page] { printPage(page); });
}

void frmjbxx_qtgl_qtgl::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    // A page loads when it is first shown: show the units page once, so
    // both lists are filled when the window opens, which starts on fees.
    SSTab1->setCurrentIndex(1);
    SSTab1->setCurrentIndex(0);
}

void frmjbxx_qtgl_qtgl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Outer size in twips, with borders and caption bar, as in every list.
    const int W = ui::pixelsToTwips(width()) + 120;
    const int H = ui::pixelsToTwips(height()) + 435;
    // The banner and the path line above the tabs, taken from the fee page,
    // where this window puts them (a list of its own puts its banner lower).
    Imgjbxx_in->move(ui::twipsToPixels(100), ui::twipsToPixels(20));
    lblpath->move(ui::twipsToPixels(200), ui::twipsToPixels(440));
    if (W - 300 > 0 && H - 1300 > 0)
        SSTab1->setGeometry(ui::twipsToPixels(100), ui::twipsToPixels(800), ui::twipsToPixels(W - 300),
                            ui::twipsToPixels(H - 1300));
}

void frmjbxx_qtgl_qtgl::SSTab1_Click(int page)
{
    const masterdata::misc::NameKind &k = page == 1 ? masterdata::misc::units() : masterdata::misc::feeTypes();
    lblpath->setText(QStringLiteral("路径：基本信息\\") + k.noun);
    lblpath->adjustSize();
    setWindowTitle(k.noun + QStringLiteral("管理"));
}

void frmjbxx_qtgl_qtgl::printPage(NameList *page)
{
    if (page->VSFlexGrid1->rows() <= 1)
        return;
    // Both pages print with one layout, each under its own title; the
    // stored title names the page printed last (a closed year's copy
    // prints it without storing it).
    glmk::PrintGrid(this, QString::fromLatin1(masterdata::misc::kCombinedForm), page->VSFlexGrid1,
                    page->kind().layoutGrid, std::nullopt, {{QStringLiteral("PageHeader_bt"), page->kind().noun}});
}
