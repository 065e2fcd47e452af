/*
 * Edits one article line and writes it into the document's grid when confirmed. The name box has
 * two states, told apart by codeShown_: it holds either the article's name or a code still to be
 * looked up. Taking the focus puts the code in; leaving the box, Enter or the confirm runs
 * FindArticleByCode, which puts the name back and may propose a price. The picker fills the same
 * boxes and members directly. The article's id and code live in txtwpmcTag and ChosenArticleCode,
 * not in the boxes, and have to be kept in step with them.
 */
#include "documents/recycling/ArticleLineEditor.h"

#include "documents/frames/Controls.h"
#include "documents/frames/LineEditorFrame.h"
#include "pickers/frmxz_wp.h"
#include "platform/ui/TabOrder.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Colors.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shared/LoginState.h"
#include "shared/input/ArrowKeys.h"
#include "shared/input/InputHelpers.h"
#include "shared/listframe/EditorSteps.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace recycling
{

namespace
{
QLineEdit *box(QWidget *parent, const char *name, int maxLength)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    b->setMaxLength(maxLength);
    return b;
}

// A quantity or price as the confirm takes it: a lone "-" or "." is none.
bool holdsFigure(const QLineEdit *box)
{
    return glmk::FigureIfAny(box).has_value();
}
} // namespace

// Sets only the price side; the other rules keep the defaults of ArticleLineRules, so a code can
// be typed and the picker button comes last in the tab order.
ArticleLineEditor::ArticleLineEditor(ui::FlexGrid *documentGrid, ArticlePrice price, QWidget *parent)
    : ArticleLineEditor(documentGrid, ArticleLineRules{.price = price}, parent)
{
}

ArticleLineEditor::ArticleLineEditor(ui::FlexGrid *documentGrid, ArticleLineRules rules, QWidget *parent)
    : LineDialog(parent), grid_(documentGrid), rules_(std::move(rules))
{
    txtwpmc = box(this, "txtwpmc", 50);
    cmdwpmc = frames::makeButton(this, "cmdwpmc", QStringLiteral(">"));
    txtdj = box(this, "txtdj", 50);
    txtsl = box(this, "txtsl", 20);
    txthj = box(this, "txthj", 50);
    glmk::MakeDisplayBox(txthj);
    glmk::FitAmounts(txthj);
    txtbz = box(this, "txtbz", 150);
    for (QLineEdit *b : {txtsl, txtdj, txthj})
        b->setAlignment(Qt::AlignRight);
    cmdedit = frames::makeButton(this, "cmdedit", QStringLiteral("确定(&O)"));
    cmdtc = frames::makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));

    auto star = [this] { return frames::makeRequiredMark(this); };
    auto *form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("物品名称："), this), 0, 0);
    form->addLayout(frames::makePickerRow(txtwpmc, cmdwpmc, this), 0, 1);
    form->addWidget(new QLabel(QStringLiteral("单 价："), this), 0, 2);
    form->addWidget(txtdj, 0, 3);
    form->addWidget(star(), 0, 4);
    form->addWidget(new QLabel(QStringLiteral("数    量："), this), 1, 0);
    auto *quantity = new QHBoxLayout;
    quantity->setSpacing(0);
    quantity->addWidget(txtsl);
    quantity->addWidget(star());
    form->addLayout(quantity, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("合 计："), this), 1, 2);
    form->addWidget(txthj, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("备    注："), this), 2, 0);
    form->addWidget(txtbz, 2, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdedit);
    buttons->addWidget(cmdtc);
    auto *all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    resize(ui::twipsToPixels(6285), ui::twipsToPixels(2505));

    if (rules_.pickerAfterName)
        ui::setTabChain({txtwpmc, cmdwpmc, txtdj, txtsl, txtbz, cmdedit, cmdtc});
    else
        ui::setTabChain({txtwpmc, txtdj, txtsl, txtbz, cmdedit, cmdtc, cmdwpmc});

    glmk::InputBehaviour *articleBox = glmk::InputBehaviour::attach(txtwpmc);
    glmk::InputBehaviour::attachQuantity(txtsl);
    glmk::InputBehaviour::attachAmount(txtdj);
    glmk::InputBehaviour::attach(txtbz);
    auto *arrows = new glmk::ArrowKeys(this);
    // Up and Down run in a ring of name, quantity, price and remark, while Left and Right switch
    // between quantity and price. The Tab order differs: it reaches the price before the quantity.
    arrows->set(txtwpmc, {.up = txtbz, .down = txtsl});
    arrows->set(txtsl, {.up = txtwpmc, .down = txtdj, .left = txtdj, .right = txtdj});
    arrows->set(txtdj, {.up = txtsl, .down = txtbz, .left = txtsl, .right = txtsl});
    arrows->set(txtbz, {.up = txtdj, .down = txtwpmc});
    // Installed after the input behaviour, so it sees the events first.
    if (rules_.typedCode) {
        // The box shows the article's code while it has the focus, unselected.
        articleBox->selectNothingOnFocus();
        txtwpmc->installEventFilter(this);
        txtdj->installEventFilter(this);
    } else {
        glmk::MakeDisplayBox(txtwpmc);
    }

    // textEdited comes only from the user's typing, not from setText, so a name filled in by code
    // is not taken for a code to look up.
    connect(txtwpmc, &QLineEdit::textEdited, this, [this] { codeShown_ = true; });
    frames::followLineAmount(this, txtsl, txtdj, [this] { RecalcAmount(); });
    connect(cmdwpmc, &QPushButton::clicked, this, &ArticleLineEditor::cmdwpmc_Click);
    connect(cmdedit, &QPushButton::clicked, this, &ArticleLineEditor::cmdedit_Click);
    connect(cmdtc, &QPushButton::clicked, this, &ArticleLineEditor::cmdtc_Click);
}

// The line is loaded on showing rather than in the constructor, so the opener can still set Editbz
// after building the dialog. A dialog can be shown more than once; loaded_ keeps a later show from
// loading over typed values.
void ArticleLineEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    listframe::loadOnFirstShow(loaded_, [this] { Form_Load(); });
}

// Serves the name and price boxes, and is installed on them only when rules_.typedCode is set.
// Focus events are passed on after the work here, so the boxes still handle them; the Enter keys
// are consumed.
bool ArticleLineEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtwpmc) {
        if (event->type() == QEvent::FocusIn) {
            // The user edits the article's code; its name shows elsewhere.
            txtwpmc->setText(ChosenArticleCode);
            codeShown_ = true;
        } else if (event->type() == QEvent::FocusOut) {
            // A code that names no article puts the focus back while the box
            // is being left; the box's own leaving, which comes after this,
            // takes its colour, so it is given again once that is over.
            if (codeShown_ && frames::focusGoesToAnotherControl(txtwpmc) && !FindArticleByCode())
                QTimer::singleShot(0, txtwpmc, [box = txtwpmc] {
                    // By the time this runs the focus may have moved on, so it is tested again.
                    // The box is also the timer's context object: if it is destroyed first, the
                    // call is dropped.
                    if (box->hasFocus())
                        glmk::HighlightOn(box);
                });
        } else if (event->type() == QEvent::KeyPress &&
                   (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                    static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
            // Enter goes on to the quantity, past the price, unless the code
            // named no article: then the box wants a code again.
            if (!codeShown_ || FindArticleByCode())
                txtsl->setFocus();
            // Consumed even when the look-up failed, because an Enter passed on could reach the
            // dialog and press its default button.
            return true;
        }
    } else if (watched == txtdj && event->type() == QEvent::KeyPress &&
               (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter)) {
        // Enter goes on to the remark, where Tab would go to the quantity.
        txtbz->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// In "Edit" the boxes take the grid's current line; otherwise they stay empty. Lines start at row
// 1, so a lower row means there is none to load.
void ArticleLineEditor::Form_Load()
{
    ChosenArticleCode.clear();
    const int row = grid_->row();
    if (Editbz == QLatin1String("Edit") && row >= 1) {
        txtwpmcTag = grid_->text(row, QStringLiteral("wpid"));
        ChosenArticleCode = grid_->text(row, QStringLiteral("wpbh"));
        glmk::SetStoredText(txtwpmc, grid_->text(row, QStringLiteral("wpmc")));
        // The line's figures, not the texts they show.
        glmk::ShowQuantity(txtsl, glmk::CellFigure(grid_, row, QStringLiteral("sl")));
        glmk::ShowAmount(txtdj, glmk::CellFigure(grid_, row, QStringLiteral("dj")));
        glmk::ShowAmount(txthj, glmk::CellFigure(grid_, row, QStringLiteral("je")));
        glmk::SetStoredText(txtbz, grid_->text(row, QStringLiteral("bz")));
    }
    // Has to come before the focus call: FocusIn puts the code in the box and sets the flag again.
    // Reset afterwards, the flag would let that code pass for a name, and it could be stored as
    // one.
    codeShown_ = false;
    if (rules_.typedCode)
        txtwpmc->setFocus();
    else
        cmdwpmc->setFocus();
}

// Fills the amount box for display only; writeLine works the stored amount out afresh.
void ArticleLineEditor::RecalcAmount()
{
    frames::recalcLineAmount(this, txtsl, txtdj, txthj);
}

// Turns the code in the name box into an article. The flag is dropped first, as the box ends up
// holding a name or nothing on each path.
bool ArticleLineEditor::FindArticleByCode()
{
    codeShown_ = false;
    const QString code = txtwpmc->text().trimmed();
    // An empty box is no error, so the focus may move on. The id stays in txtwpmcTag, but the
    // confirm refuses an empty name box.
    if (code.isEmpty()) {
        ChosenArticleCode.clear();
        return true;
    }
    // The column name is one of two fixed literals and can go into the text; the typed code is
    // bound as a parameter. Only the first row is read, so if articles 12 and 40 shared a code, 12
    // would be taken.
    const QString priceColumn = rules_.price == ArticlePrice::Supplier ? QStringLiteral("hsjg_gys") : QStringLiteral("hsjg_kh");
    auto r = glmk::ExecSql(QStringLiteral("SELECT id, wpmc, %1 AS price FROM hswpb WHERE wpbh=? ORDER BY id").arg(priceColumn),
                           {code});
    if (!r.ok() || r->eof()) {
        ui::info(this, QStringLiteral("不存在该物品编号，请重新输入！"));
        clearBoxes();
        // Cleared before the focus goes back, since FocusIn fills the box from this member and
        // would otherwise bring the previous article's code back.
        ChosenArticleCode.clear();
        txtwpmc->setFocus();
        return false;
    }
    ChosenArticleCode = code;
    glmk::SetStoredText(txtwpmc, r->text(QStringLiteral("wpmc")));
    const QString id = QString::number(r->integer(QStringLiteral("id")));
    // FocusIn and leaving look the code up even when nothing was changed. A line holding article
    // 12 at 5.00 finds id 12 again and keeps 5.00, even if the article's own price is now 6.00. A
    // null or zero price leaves the price box as it is.
    if (txtwpmcTag != id) {
        txtwpmcTag = id;
        // A new article proposes its recycling price; the same one keeps the typed price.
        const double p = r->number(QStringLiteral("price"));
        if (!r->isNull(QStringLiteral("price")) && p != 0)
            glmk::ShowAmount(txtdj, fmt::roundAmount(p));
    }
    return true;
}

// The picker hands its choice over through the login state. An empty picked name counts as no
// choice and leaves the line untouched.
void ArticleLineEditor::cmdwpmc_Click()
{
    pickers::frmxz_wp::pick(this);
    const LoginState &s = loginState();
    if (s.PickedArticleName.isEmpty())
        return;
    // The box now receives a name; with the flag still set, the confirm would look that name up as
    // a code.
    codeShown_ = false;
    ChosenArticleCode = s.PickedArticleCode;
    txtwpmcTag = QString::number(s.PickedArticleId);
    glmk::SetStoredText(txtwpmc, s.PickedArticleName);
    // Unlike the look-up by code, a pick sets the price each time, even for the same article or a
    // price of zero.
    glmk::ShowAmount(txtdj, rules_.price == ArticlePrice::Supplier ? s.PickedArticleSupplierPrice
                                                                  : s.PickedArticleCustomerPrice);
    txtsl->setFocus();
}

// Expects the name box to hold the name, not a code, because its text goes into wpmc;
// cmdedit_Click looks up a pending code first. Id and code come from the members.
void ArticleLineEditor::writeLine(int row)
{
    const double sl = glmk::Figure(txtsl);
    const double dj = glmk::Figure(txtdj);
    grid_->setText(row, QStringLiteral("wpid"), txtwpmcTag);
    grid_->setText(row, QStringLiteral("wpbh"), ChosenArticleCode);
    grid_->setText(row, QStringLiteral("wpmc"), txtwpmc->text().trimmed());
    glmk::ShowCellQuantity(grid_, row, QStringLiteral("sl"), sl);
    glmk::ShowCellAmount(grid_, row, QStringLiteral("dj"), dj);
    // The amount of what the line stores, so the total, the posting and a
    // later reversal all see the same figure.
    glmk::ShowCellAmount(grid_, row, QStringLiteral("je"), frames::boxesLineAmount(txtsl, sl, txtdj, dj));
    grid_->setText(row, QStringLiteral("bz"), txtbz->text().trimmed());
}

// Empties the texts only. The id and code members are left to the caller, and clear() does not
// emit textEdited, so codeShown_ stays as it was.
void ArticleLineEditor::clearBoxes()
{
    for (QLineEdit *b : {txtwpmc, txtsl, txtdj, txthj, txtbz})
        b->clear();
}

// Checks article, quantity and price in turn, stopping at the first one missing with the focus on
// its control, and then writes by Editbz. The look-up's result needs no test: a failure empties
// the name box, which the article check catches.
void ArticleLineEditor::cmdedit_Click()
{
    // A code still being typed is looked up first, as leaving the box would.
    if (codeShown_)
        FindArticleByCode();
    bool chosen = false;
    // The flag tells whether the id text is a number: "" gives false, "17" gives true. A name
    // without an id is therefore refused too.
    txtwpmcTag.toLongLong(&chosen);
    if (txtwpmc->text().trimmed().isEmpty() || !chosen) {
        ui::info(this, rules_.noArticle);
        if (rules_.typedCode)
            txtwpmc->setFocus();
        else
            cmdwpmc->setFocus();
        return;
    }
    if (!holdsFigure(txtsl)) {
        ui::info(this, QStringLiteral("请正确填写数量！"));
        txtsl->setFocus();
        return;
    }
    if (!holdsFigure(txtdj)) {
        ui::info(this, QStringLiteral("请正确填写单价！"));
        txtdj->setFocus();
        return;
    }
    if (Editbz == QLatin1String("Edit")) {
        if (grid_->row() >= 1)
            writeLine(grid_->row());
        accept();
        return;
    }
    // With neither "Edit" nor "Add" the dialog closes as accepted and the grid is left alone.
    if (Editbz != QLatin1String("Add")) {
        accept();
        return;
    }
    if (!rules_.repeated.isEmpty() && standsOnALine()) {
        ui::info(this, rules_.repeated);
        clearBoxes();
        // The id goes together with the boxes, so the refused article cannot be confirmed again
        // without a new choice.
        txtwpmcTag.clear();
        ChosenArticleCode.clear();
        cmdedit->setFocus();
        return;
    }
    // True means another line is wanted: the dialog stays open with empty boxes. Otherwise it
    // closes as accepted.
    if (frames::appendLineAndAsk(this, grid_, [this](int row) { writeLine(row); }, rules_.added)) {
        clearBoxes();
        ChosenArticleCode.clear();
        txtwpmc->setFocus();
        return;
    }
    accept();
}

bool ArticleLineEditor::standsOnALine() const
{
    // Ids are compared as numbers, so blanks around a cell's text do not matter. An empty cell
    // reads as 0 and matches no positive id.
    const qint64 id = txtwpmcTag.toLongLong();
    for (int row = 1; row < grid_->rows(); ++row)
        if (grid_->text(row, QStringLiteral("wpid")).trimmed().toLongLong() == id)
            return true;
    return false;
}

void ArticleLineEditor::cmdtc_Click()
{
    reject();
}

} // namespace recycling
