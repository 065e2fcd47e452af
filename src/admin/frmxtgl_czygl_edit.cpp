/*
 * Builds and runs the dialog that adds or changes one operator. The opener sets Editbz, czyid and
 * list first; Form_Load then fills the boxes for "Edit", and cmdqd_Click hands their text to
 * addOperator or updateOperator. What comes back is either the field that was refused, which
 * focusBox turns into a focus move, or the stored row, which goes straight into the open list's
 * grid so that the list need not be refilled.
 */
#include "admin/frmxtgl_czygl_edit.h"

#include "admin/AdminUi.h"
#include "admin/Operators.h"
#include "admin/frmxtgl_czygl.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/input/InputHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace admin;

frmxtgl_czygl_edit::frmxtgl_czygl_edit(QWidget *parent) : AdminDialog(parent, "frmxtgl_czygl_edit", QString())
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Frame1);
    // Each row carries the address of a member pointer, so the loop can create a widget and store
    // it in its member in one step. The table has to name all four labels and boxes: the members
    // have no value before the loop, and the tab order below already uses them.
    struct Row {
        QLabel **label;
        const char *labelName;
        const char *caption;
        QLineEdit **box;
        const char *boxName;
        int maxLength;
        bool star;
    } rows[] = {
        // Name and password as the password change takes them; the full name
        // as every document's maker box holds it.
        {&lblczy, "lblczy", "操 作 员：", &txtczy, "txtczy", 20, true},
        {&lblkl, "lblkl", "口    令：", &txtkl, "txtkl", 20, true},
        {&lblxm, "lblxm", "管理员姓名：", &txtxm, "txtxm", 25, true},
        {&lblbz, "lblbz", "备    注：", &txtbz, "txtbz", 250, false},
    };
    int r = 0;
    // row.box == &txtkl compares the addresses of the members, not the boxes, so it is true for
    // the password row alone and works before any box exists.
    for (const Row &row : rows) {
        *row.label = new QLabel(QString::fromUtf8(row.caption), Frame1);
        (*row.label)->setObjectName(QLatin1String(row.labelName));
        *row.box = makeBox(Frame1, row.boxName, row.maxLength, row.box == &txtkl);
        grid->addWidget(*row.label, r, 0);
        grid->addWidget(*row.box, r, 1);
        if (row.star) {
            auto *star = new QLabel(QStringLiteral("*"), Frame1);
            star->setForegroundRole(QPalette::Highlight);
            grid->addWidget(star, r, 2);
        }
        ++r;
    }
    cmdqd = makeButton(this, "cmdqd", QStringLiteral("确定(&O)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    arrange(Frame1, {cmdqd, cmdtc});
    // setTabOrder links two widgets at a time, so the pairs must run from first to last, each
    // starting where the one before ended.
    setTabOrder(txtczy, txtkl);
    setTabOrder(txtkl, txtxm);
    setTabOrder(txtxm, txtbz);
    setTabOrder(txtbz, cmdqd);
    setTabOrder(cmdqd, cmdtc);
    ArrowRing::attach({txtczy, txtkl, txtxm, txtbz}, false);
    connect(cmdqd, &QPushButton::clicked, this, &frmxtgl_czygl_edit::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_czygl_edit::cmdtc_Click);
}

// The labels follow the captions the operator list's columns carry.
void frmxtgl_czygl_edit::applyLabelCaptions()
{
    // Looks up the list window's form and grid name, not this dialog's own. If the query fails,
    // the captions given in the constructor stay.
    auto r =
        glmk::ExecSql(QStringLiteral("SELECT ColsSign, ColName FROM GridSet WHERE FormName=? AND GridName=?"),
                      {QString::fromLatin1(frmxtgl_czygl::kFormName), QString::fromLatin1(frmxtgl_czygl::kGridName)});
    if (!r.ok())
        return;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const QString caption = r->text(QStringLiteral("ColName"));
        if (caption.isEmpty())
            continue;
        const QString key = r->text(QStringLiteral("ColsSign"));
        // Keys of columns that have no box here give null and are skipped. A row with key "xm" and
        // ColName "姓名" turns lblxm into "姓名：".
        QLabel *label = key == QLatin1String("user")       ? lblczy
                        : key == QLatin1String("password") ? lblkl
                        : key == QLatin1String("xm")       ? lblxm
                        : key == QLatin1String("bz")       ? lblbz
                                                           : nullptr;
        if (label)
            label->setText(caption + QStringLiteral("："));
    }
}

void frmxtgl_czygl_edit::Form_Load()
{
    applyLabelCaptions();
    // Both ways of adding skip this block and start with the boxes as the constructor left them.
    if (Editbz == QLatin1String("Edit")) {
        std::optional<OperatorRow> op;
        // A read that throws leaves op empty, so it ends in the same message as an id for which no
        // operator is found.
        try {
            op = findOperator(czyid);
        } catch (const db::Error &) {
        }
        if (!op) {
            ui::info(this, QStringLiteral("操作有误，请关闭后重新操作！"));
            return;
        }
        // Shown whole, should an older row be longer than the boxes take.
        glmk::SetStoredText(txtczy, op->user);
        glmk::SetStoredText(txtxm, op->xm);
        glmk::SetStoredText(txtbz, op->bz);
        // the stored password never comes into the window
        txtkl->clear();
        // The operator named kAdministrator keeps that login name. A disabled box cannot take the
        // focus, which is why the last line then chooses the password box.
        if (op->user == QLatin1String(kAdministrator))
            txtczy->setEnabled(false);
    }
    (txtczy->isEnabled() ? txtczy : txtkl)->setFocus();
}

// Takes the number of an OperatorField. A refused name falls through to the password box when the
// name box is locked; fields other than these two leave the focus where it is.
void frmxtgl_czygl_edit::focusBox(int field)
{
    switch (OperatorField(field)) {
    case OperatorField::User:
        if (txtczy->isEnabled()) {
            txtczy->setFocus();
            break;
        }
        [[fallthrough]];
    case OperatorField::Password:
        txtkl->setFocus();
        break;
    default:
        break;
    }
}

// Readies the dialog for the next new operator. It is reached only after adding, where Form_Load
// has not locked txtczy, so the focus can go there.
void frmxtgl_czygl_edit::clearBoxes()
{
    for (QLineEdit *box : {txtczy, txtkl, txtxm, txtbz})
        box->clear();
    txtczy->setFocus();
}

void frmxtgl_czygl_edit::cmdqd_Click()
{
    const bool adding = Editbz == QLatin1String("Add") || Editbz == QLatin1String("NewAdd");
    const bool editing = Editbz == QLatin1String("Edit");
    // Trimming serves this test only: a name of blanks is refused here, while the entry below
    // carries the text exactly as typed.
    if (txtczy->text().trimmed().isEmpty()) {
        ui::info(this, QStringLiteral("操作员不能为空！"));
        txtczy->setFocus();
        return;
    }
    // An Editbz that is none of the three modes ends here; otherwise it would be taken for an
    // update of czyid below.
    if (!adding && !editing)
        return;
    // A change stores the password as typed: an empty box is the empty
    // password.
    const OperatorEntry entry{txtczy->text(), txtkl->text(), txtxm->text(), txtbz->text()};
    const OperatorOutcome o = adding ? addOperator(entry) : updateOperator(czyid, entry);
    if (!o.outcome.ok()) {
        showOutcome(this, o.outcome);
        focusBox(int(o.field));
        return;
    }
    // The success message doubles as the question whether to go on. Yes keeps the dialog open with
    // Editbz unchanged, so in "Add" each further operator appends its own row to the list;
    // "NewAdd" never touches the list.
    if (adding) {
        if (Editbz == QLatin1String("Add") && list)
            list->appendRow(o.stored);
        if (ui::msgBox(this, o.outcome.message, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            clearBoxes();
        else
            accept();
        return;
    }
    // The row is found by the grid's current position, not by czyid, so the list must still stand
    // on the operator being edited. The QPointer is null once the list window is destroyed, and
    // the save then just goes unshown.
    if (list && list->VSFlexGrid1->row() > 0)
        list->writeRow(list->VSFlexGrid1->row(), o.stored);
    showOutcome(this, o.outcome);
    accept();
}

void frmxtgl_czygl_edit::cmdtc_Click()
{
    reject();
}
