// The goods editor's typing behaviour: focus colour and selection, number
// boxes, Enter and Tab through the three pages, the arrow keys, the
// initials that follow the name, the category button and the unit list.

#include "masterdata/goods/frmjbxx_spgl_editsp.h"
#include "masterdata/misc/NameCombo.h"
#include "pickers/frmxz_lb.h"
#include "shared/LoginState.h"
#include "shared/Pinyin.h"
#include "shared/input/ArrowKeys.h"
#include "shared/input/InputHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void frmjbxx_spgl_editsp::setUpInput()
{
    for (QLineEdit *box : textFields_)
        glmk::InputBehaviour::attach(box);
    for (QLineEdit *box : amountFields_)
        glmk::InputBehaviour::attachAmount(box);
    for (QLineEdit *box : quantityFields_)
        glmk::InputBehaviour::attachQuantity(box);
    connect(txtspmc, &QLineEdit::textChanged, this,
            [this](const QString &name) { glmk::SetStoredText(txtpysz, glmk::PinyinInitials(name)); });

    tabChain_ = {txtspmc, cmdxz,       cmbspdw, txtpysz, txtggxh, txttm,   txtsb,      txtbz,   Text1,
                 Text2,   Text3,       Text4,   txtyssj, txtpfsj, txthysj, txtfljg_kh, txtysjj, txtpfjj,
                 txthyjj, txtfljg_gys, txtsxbj, txtxxbj, cmdqd,   cmdtc,   chkty};
    for (int i = 0; i + 1 < tabChain_.size(); ++i)
        QWidget::setTabOrder(tabChain_[i], tabChain_[i + 1]);
    // Installed after the input behaviour, so these filters see Enter first.
    for (QWidget *w : tabChain_)
        w->installEventFilter(this);
    txtspbh->installEventFilter(this);
}

void frmjbxx_spgl_editsp::setUpArrows()
{
    auto *keys = new glmk::ArrowKeys(this);
    auto row = [keys](QLineEdit *left, QLineEdit *right, QWidget *upL, QWidget *upR, QWidget *downL, QWidget *downR) {
        keys->set(left, {upL, downL, right, right});
        keys->set(right, {upR, downR, left, left});
    };
    // Down from the code and the name leads into the page shown.
    keys->set(txtspbh, {nullptr, nullptr, txtspmc, txtspmc, [this]() -> QWidget * {
                            const int tab = SSTab1->currentIndex();
                            return tab == 0 ? txtpysz : tab == 1 ? txtyssj : nullptr;
                        }});
    keys->set(txtspmc, {nullptr, nullptr, txtspbh, txtspbh, [this]() -> QWidget * {
                            const int tab = SSTab1->currentIndex();
                            return tab == 0 ? txtggxh : tab == 1 ? txtysjj : nullptr;
                        }});
    row(txtpysz, txtggxh, txtspbh, txtspmc, txttm, txtsb);
    row(txttm, txtsb, txtpysz, txtggxh, txtbz, txtbz);
    keys->set(txtbz, {txttm, Text1});
    row(Text1, Text2, txtbz, txtbz, Text3, Text4);
    row(Text3, Text4, Text1, Text2, txtspbh, txtspmc);
    // The top row of the price page keeps the focus on Up.
    row(txtyssj, txtysjj, nullptr, nullptr, txtpfsj, txtpfjj);
    row(txtpfsj, txtpfjj, txtyssj, txtysjj, txthysj, txthyjj);
    row(txthysj, txthyjj, txtpfsj, txtpfjj, txtfljg_kh, txtfljg_gys);
    row(txtfljg_kh, txtfljg_gys, txthysj, txthyjj, txtyssj, txtysjj);
    row(txtsxbj, txtxxbj, nullptr, nullptr, nullptr, nullptr);
}

void frmjbxx_spgl_editsp::focusField(QWidget *w)
{
    for (int i = 0; i < SSTab1->count(); ++i) {
        if (SSTab1->widget(i)->isAncestorOf(w)) {
            SSTab1->setCurrentIndex(i);
            break;
        }
    }
    if (w->isEnabled())
        w->setFocus(Qt::TabFocusReason);
}

void frmjbxx_spgl_editsp::moveInTabOrder(QWidget *from, bool forward)
{
    int i = int(tabChain_.indexOf(from));
    if (i < 0)
        i = forward ? -1 : 0; // the code box: Tab goes on from the top
    const int n = int(tabChain_.size());
    for (int step = 1; step <= n; ++step) {
        QWidget *w = tabChain_[((i + (forward ? step : -step)) % n + n) % n];
        if (w->isEnabled()) {
            focusField(w);
            return;
        }
    }
}

bool frmjbxx_spgl_editsp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *w = qobject_cast<QWidget *>(watched);
    const auto *ke = static_cast<QKeyEvent *>(event);
    const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
    // Enter moves on from the boxes (not from the unit list, nor a button);
    // Tab follows the window's order into pages not shown.
    if (enter && qobject_cast<QLineEdit *>(w)) {
        moveInTabOrder(w, true);
        return true;
    }
    if (ke->key() == Qt::Key_Tab && !(ke->modifiers() & Qt::ShiftModifier)) {
        moveInTabOrder(w, true);
        return true;
    }
    if (ke->key() == Qt::Key_Backtab || (ke->key() == Qt::Key_Tab && (ke->modifiers() & Qt::ShiftModifier))) {
        moveInTabOrder(w, false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmjbxx_spgl_editsp::keyPressEvent(QKeyEvent *event)
{
    // Escape does not close the window: only 退 出 does.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void frmjbxx_spgl_editsp::cmdxz_Click()
{
    if (!pickers::frmxz_lb::pick(this, QStringLiteral("sp")))
        return;
    txtlb->setText(loginState().PickedCategoryText);
    txtlbTag = loginState().PickedCategoryKey;
    NextGoodsCode();
}

void frmjbxx_spgl_editsp::fillUnits()
{
    masterdata::misc::refillNameCombo(cmbspdw, masterdata::misc::NameTable::Units, kAddUnitItem);
    cmbspdw->setEditText(QString());
}

void frmjbxx_spgl_editsp::cmbspdw_Click(int index)
{
    // The last item adds units in the unit editor; the list is read again
    // and the user chooses, whatever was added.
    if (cmbspdw->itemText(index) == kAddUnitItem)
        masterdata::misc::handleNameAddItem(cmbspdw, masterdata::misc::NameTable::Units, kAddUnitItem, this);
}
