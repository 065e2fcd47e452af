/*
 * Puts two search frames, suppliers and customers, on the tabs of one modal window, where a choice
 * on either tab closes it. Form_Load loads and fills both at opening, so changing tabs only moves
 * the focus. The frame that emits chosen is the one passed to handOverPartner, whichever tab that
 * is. pick then takes a non-empty PickedPartnerName as the sign of a choice.
 */
#include "pickers/frmxz_wldw.h"

#include "pickers/PartnerPicker.h"
#include "shared/LoginState.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pickers {

// Both frames live in one window, so their controls need different object names, or a lookup by
// name could find the wrong tab's control. The keyword box becomes txtgjzgys for suppliers and
// txtgjzkh for customers; trees, grids, group boxes and exit buttons are told apart by number
// instead.
static FrameSpec tabFrame(glmk::CategoryKind kind)
{
    const bool supplier = kind == glmk::CategoryKind::Supplier;
    const QString suffix = supplier ? QStringLiteral("gys") : QStringLiteral("kh");
    FrameSpec s = partnerFrame(kind, true);
    FrameNames &n = s.names;
    n.condition = QStringLiteral("cmbcxtj") + suffix;
    n.keyword = QStringLiteral("txtgjz") + suffix;
    n.query = QStringLiteral("cmdcx") + suffix;
    n.showAll = QStringLiteral("cmdxs") + suffix;
    n.choose = QStringLiteral("cmdxz") + suffix;
    n.exit = supplier ? QStringLiteral("cmdtc") : QStringLiteral("cmdtc2");
    n.tree = supplier ? QStringLiteral("TreeView1") : QStringLiteral("TreeView2");
    n.grid = supplier ? QStringLiteral("VSFlexGrid1") : QStringLiteral("VSFlexGrid2");
    n.treeFrame = supplier ? QStringLiteral("Frame1") : QStringLiteral("Frame3");
    n.gridFrame = supplier ? QStringLiteral("Frame2") : QStringLiteral("Frame4");
    return s;
}

frmxz_wldw::frmxz_wldw(QWidget *parent)
    : PickerDialog(parent, QStringLiteral("选择往来单位"), QSize(800, 570)), SSTab1(new QTabWidget(this)),
      gys(new SearchPickerFrame(tabFrame(glmk::CategoryKind::Supplier))),
      kh(new SearchPickerFrame(tabFrame(glmk::CategoryKind::Customer)))
{
    setObjectName(QStringLiteral("frmxz_wldw"));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // The frames were made without a parent; addTab gives them one, and from then on they are
    // deleted along with the window.
    SSTab1->addTab(gys, QStringLiteral(" 供 应 商 "));
    SSTab1->addTab(kh, QStringLiteral(" 客   户 "));
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(SSTab1);

    // Shortcuts to widgets that belong to the frames; nothing here owns or deletes them.
    cmbcxtjgys = gys->cmbcxtj, cmbcxtjkh = kh->cmbcxtj;
    txtgjzgys = gys->txtgjz, txtgjzkh = kh->txtgjz;
    cmdcxgys = gys->cmdcx, cmdcxkh = kh->cmdcx;
    cmdxsgys = gys->cmdxs, cmdxskh = kh->cmdxs;
    cmdxzgys = gys->cmdxz, cmdxzkh = kh->cmdxz;
    cmdtc = gys->cmdtc, cmdtc2 = kh->cmdtc;
    TreeView1 = gys->TreeView, TreeView2 = kh->TreeView;
    VSFlexGrid1 = gys->VSFlexGrid, VSFlexGrid2 = kh->VSFlexGrid;

    // The choice is taken from the tab whose button or grid was used.
    for (SearchPickerFrame *tab : {gys, kh}) {
        connect(tab, &SearchPickerFrame::chosen, this, [this, tab] {
            // The partner is written before accept ends the modal run, because the caller reads
            // the login state right after it.
            handOverPartner(*tab);
            accept();
        });
        connect(tab, &SearchPickerFrame::leave, this, &QDialog::reject);
    }
    // Connected only after the tabs are added and the pointers set: adding the first tab already
    // changes the current index, and activationFocus reads those pointers.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this] {
        if (QWidget *w = activationFocus())
            w->setFocus();
    });
}

void frmxz_wldw::Form_Load()
{
    SSTab1->setCurrentIndex(0);
    loginState().PickedPartnerName.clear(); // the id is written only by a choice
    for (SearchPickerFrame *tab : {gys, kh}) {
        tab->load();
        tab->fillAll();
    }
}

bool frmxz_wldw::pick(QWidget *parent)
{
    runPicker<frmxz_wldw>(parent);
    return !loginState().PickedPartnerName.isEmpty();
}

void frmxz_wldw::zcx_wgfz_gys(const QString &sql, const QVariantList &params)
{
    gys->fill({sql, params});
}

void frmxz_wldw::zcx_wgfz_kh(const QString &sql, const QVariantList &params)
{
    kh->fill({sql, params});
}

void frmxz_wldw::wldwlb_Treefz_gys()
{
    gys->buildTree();
}

void frmxz_wldw::wldwlb_Treefz_kh()
{
    kh->buildTree();
}

QWidget *frmxz_wldw::activationFocus() const
{
    // An index other than 1 gives the supplier box, also when no tab is current (-1).
    return SSTab1->currentIndex() == 1 ? txtgjzkh : txtgjzgys;
}

} // namespace pickers
