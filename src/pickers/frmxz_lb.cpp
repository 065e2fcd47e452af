/*
 * Shows one category tree in a modal window and writes the key and text of the chosen node into
 * the login state. The mode string bz selects the title, the tree and the refusal message, so it
 * has to be set before Form_Load runs. The button, a double-click and Enter in the tree all end in
 * cmdxz_Click, which turns down a category that still has children. pick tells a choice from an
 * exit by PickedCategoryKey alone.
 */
#include "pickers/frmxz_lb.h"

#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"
#include "shared/tree/CategoryTree.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pickers {

namespace {
struct Mode {
    const char *bz;
    const char *title;
    const char *refusal;
};
// A mode added here also needs a kind in glmk::categoryKindOfMode, whose result cmdxz_Click
// dereferences, and a branch in Form_Load to fill the tree.
const Mode kModes[] = {
    {"sp", "商品类别选择", "此类别下面还有子类别，请选择子类别后，再添加商品信息！"},
    {"gys", "供应商类别选择", "此类别下面还有子类别，请选择子类别后，再添加供应商信息！"},
    {"kh", "客户类别选择", "此类别下面还有子类别，请选择子类别后，再添加客户信息！"},
};
// Null for a string outside the table; pick then keeps the constructor's title and cmdxz_Click
// skips the leaf test.
const Mode *modeOf(const QString &bz)
{
    for (const Mode &m : kModes)
        if (bz == QLatin1String(m.bz))
            return &m;
    return nullptr;
}
} // namespace

frmxz_lb::frmxz_lb(QWidget *parent)
    : PickerDialog(parent, QStringLiteral("类别选择"), QSize(320, 440)), Frame1(new QGroupBox(this)),
      TreeView1(new QTreeWidget(Frame1)), cmdxz(new QPushButton(QStringLiteral("选择(&C)"), this)),
      cmdtc(new QPushButton(QStringLiteral("退出(&X)"), this))
{
    setObjectName(QStringLiteral("frmxz_lb"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    cmdxz->setObjectName(QStringLiteral("cmdxz"));
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    cmdxz->setDefault(true);

    auto *frameLay = new QVBoxLayout(Frame1);
    frameLay->addWidget(TreeView1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdxz);
    buttons->addWidget(cmdtc);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Frame1, 1);
    lay->addLayout(buttons);

    TreeView1->installEventFilter(this);
    connect(cmdxz, &QPushButton::clicked, this, &frmxz_lb::cmdxz_Click);
    connect(cmdtc, &QPushButton::clicked, this, &QDialog::reject);
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, &frmxz_lb::cmdxz_Click);
}

bool frmxz_lb::pick(QWidget *parent, const QString &bz)
{
    frmxz_lb w(parent);
    w.bz = bz;
    if (const Mode *m = modeOf(bz))
        w.setWindowTitle(QString::fromUtf8(m->title));
    // Emptied before the window opens, so that a key left by an earlier choice is not taken for a
    // new one when the user exits.
    loginState().PickedCategoryKey.clear();
    ui::execModal(&w);
    return !loginState().PickedCategoryKey.isEmpty();
}

void frmxz_lb::Form_Load()
{
    // The key and the name are written only by a choice; the caller empties
    // the key it tests (pick).
    if (bz == QLatin1String("sp"))
        splb_Treefz();
    else if (bz == QLatin1String("gys"))
        gyslb_Treefz();
    else if (bz == QLatin1String("kh"))
        khlb_Treefz();
    cmdxz->setFocus();
}

void frmxz_lb::splb_Treefz()
{
    glmk::FillCategoryTree(TreeView1, glmk::CategoryKind::Goods);
}

void frmxz_lb::gyslb_Treefz()
{
    glmk::FillCategoryTree(TreeView1, glmk::CategoryKind::Supplier);
}

void frmxz_lb::khlb_Treefz()
{
    glmk::FillCategoryTree(TreeView1, glmk::CategoryKind::Customer);
}

void frmxz_lb::cmdxz_Click()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    // Without a current node the button acts like 退出 and the key stays empty.
    if (!node) {
        reject();
        return;
    }
    const QString key = glmk::categoryNodeKey(node);
    if (const Mode *m = modeOf(bz)) {
        // Records go into leaf categories only; an unreadable test refuses as well.
        const std::optional<bool> inner = glmk::hasSubCategories(*glmk::categoryKindOfMode(bz), key);
        if (!inner || *inner) {
            // The window stays open after a refusal with the login state untouched, so the user
            // can go on to a subcategory.
            ui::info(this, QString::fromUtf8(m->refusal));
            return;
        }
    }
    loginState().PickedCategoryKey = key;
    loginState().PickedCategoryText = node->text(0);
    accept();
}

bool frmxz_lb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TreeView1 && isEnterPress(event)) {
        cmdxz_Click();
        // Ends the key press here; passed on, it could reach the dialog and click the default
        // button, running the choice twice.
        return true;
    }
    return PickerDialog::eventFilter(watched, event);
}

} // namespace pickers
