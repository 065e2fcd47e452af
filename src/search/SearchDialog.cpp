/*
 * Builds the shared frame of both search dialogs and turns clicks and typing into statements for
 * the calling list. A search finds the source of SourceForm, reads the list's period if the source
 * needs one, lets SearchStatements produce an Outcome, and passes that to a single place that
 * either shows a message or runs the list's fill function. The source and the binding are looked
 * up again for every search, so the dialog itself holds only the form, the grid name and a guarded
 * pointer to the list.
 */
#include "search/SearchDialog.h"
#include "platform/ui/TabOrder.h"

#include "platform/ui/Dialogs.h"
#include "search/ListBindings.h"
#include "search/SearchStatements.h"
#include "shared/input/InputHelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace search
{

namespace
{
// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool isEnterPress(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

SearchDialog::SearchDialog(const QString &objectName, bool documents, QWidget *parent)
    : QDialog(parent), documents_(documents)
{
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    Frame1 = new QGroupBox(QStringLiteral("选择查询条件"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cmbcxtj = new QComboBox(Frame1);
    cmbcxtj->setObjectName(QStringLiteral("cmbcxtj"));
    cmbcxtj->setEditable(false);
    cmbcxtj->setMinimumWidth(120);
    txtgjz = new QLineEdit(Frame1);
    txtgjz->setObjectName(QStringLiteral("txtgjz"));
    txtgjz->setMaxLength(50);
    txtgjz->setMinimumWidth(180);
    auto *row = new QHBoxLayout(Frame1);
    row->addWidget(cmbcxtj);
    row->addWidget(txtgjz, 1);

    cmdcx = new QPushButton(QStringLiteral("查询(&Q)"), this);
    cmdcx->setObjectName(QStringLiteral("cmdcx"));
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdcx);
    buttons->addWidget(cmdtc);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(Frame1);
    lay->addLayout(buttons);
    // The layout keeps the dialog at its size hint, so the user cannot resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    ui::setTabChain({txtgjz, cmdcx, cmdtc, cmbcxtj});
    txtgjz->setFocus();

    glmk::InputBehaviour::attach(txtgjz);
    txtgjz->installEventFilter(this); // after the behaviour, so Enter reaches us first
    cmbcxtj->installEventFilter(this);
    connect(cmdcx, &QPushButton::clicked, this, &SearchDialog::cmdcx_Click);
    connect(cmdtc, &QPushButton::clicked, this, &SearchDialog::cmdtc_Click);
    // textChanged also fires when code alters the text, so clearing the box in Form_Load counts as
    // a change.
    connect(txtgjz, &QLineEdit::textChanged, this, &SearchDialog::txtgjz_Change);
}

const Source *SearchDialog::source() const
{
    return documents_ ? documentSource(SourceForm) : masterSource(SourceForm);
}

void SearchDialog::Form_Load()
{
    cmbcxtj->clear();
    // Without a source the drop-down holds just the kAllColumns item.
    if (const Source *s = source())
        cmbcxtj->addItems(SearchStatements(*s, SourceGrid).conditionItems());
    cmbcxtj->addItem(kAllColumns);
    // kAllColumns is added last and preselected: with four offered columns the count is 5 and the
    // index 4.
    cmbcxtj->setCurrentIndex(cmbcxtj->count() - 1);
    txtgjz->clear();
    txtgjz->setFocus();
}

void SearchDialog::hand(const Outcome &outcome)
{
    if (outcome.kind == Outcome::Refused) {
        ui::info(this, outcome.message);
        return;
    }
    const ListBinding *binding = boundList(SourceForm);
    // list_ is a QPointer and turns null when the list is destroyed, so a late result is dropped
    // instead of reaching a dead widget.
    if (outcome.kind != Outcome::Run || !binding || !list_)
        return;
    binding->fill(list_, outcome.statement.sql, outcome.statement.params);
}

void SearchDialog::cmdcx_Click()
{
    const Source *s = source();
    if (!s)
        return;
    // Sources without a period pass this default value on to keyword unchanged.
    Period period;
    if (s->period) {
        const ListBinding *binding = boundList(SourceForm);
        // A missing binding, a destroyed list and unreadable controls all end in the same message,
        // and no statement is built.
        const std::optional<Period> shown = binding && list_ ? binding->period(list_) : std::nullopt;
        if (!shown) {
            ui::info(this, QStringLiteral("无法读取列表显示的期间，查询没有进行！"));
            return;
        }
        period = *shown;
    }
    hand(SearchStatements(*s, SourceGrid).keyword(cmbcxtj->currentText(), txtgjz->text(), period));
}

void SearchDialog::txtgjz_Change()
{
    // Only the master-data lists narrow while the user types.
    const Source *s = source();
    if (documents_ || !s)
        return;
    hand(SearchStatements(*s, SourceGrid).pinyin(cmbcxtj->currentText(), txtgjz->text()));
}

void SearchDialog::cmdtc_Click()
{
    reject();
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes the key, so neither the input behaviour's filter nor the dialog's
    // default-button handling acts on it and the search runs once.
    if (watched == txtgjz && isEnterPress(event)) {
        cmdcx_Click();
        return true;
    }
    if (watched == cmbcxtj && isEnterPress(event)) {
        glmk::EnterToTab(13, cmbcxtj);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace search

// The flag picks the source table and, being false, also turns on searching while typing.
frmjbxx_search::frmjbxx_search(QWidget *parent) : SearchDialog(QStringLiteral("frmjbxx_search"), false, parent) {}

frmjxcgl_search::frmjxcgl_search(QWidget *parent) : SearchDialog(QStringLiteral("frmjxcgl_search"), true, parent) {}
