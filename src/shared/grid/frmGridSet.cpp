/*
 * Lists one grid's offered columns from GridSet as editable rows and writes the edited list back.
 * Each showing reloads the list through Form_Load, which prepares the grid before fill puts the
 * rows in. Moving a column swaps row contents while the position numbers stay in place, and saving
 * pairs each key with the position of the row it ended up in. Widths are converted for the screen
 * on loading and converted back on saving, using the shipped widths that fill remembers. The
 * outcome travels in xg, which ShowGridSet copies from and to the login state.
 */
#include "shared/grid/frmGridSet.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

frmGridSet::frmGridSet(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGridSet"));
    setWindowTitle(QStringLiteral("表格设置"));
    VSFlexGrid1 = new ui::FlexGrid(this);
    cmdsy = new QPushButton(QStringLiteral("上移(&U)"), this);
    cmdxy = new QPushButton(QStringLiteral("下移(&Y)"), this);
    chkhfmr = new QCheckBox(QStringLiteral("恢复默认"), this);
    cmdqd = new QPushButton(QStringLiteral("保存(&S)"), this);
    cmdtc = new QPushButton(QStringLiteral("退出(&X)"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdsy);
    buttons->addWidget(cmdxy);
    buttons->addWidget(chkhfmr);
    buttons->addStretch(1);
    buttons->addWidget(cmdqd);
    buttons->addWidget(cmdtc);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(VSFlexGrid1, 1);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(cmdsy, &QPushButton::clicked, this, &frmGridSet::cmdsy_Click);
    connect(cmdxy, &QPushButton::clicked, this, &frmGridSet::cmdxy_Click);
    // The clicked signal comes from the user's click only, so the setChecked(false) in Form_Load
    // does not refill the list.
    connect(chkhfmr, &QCheckBox::clicked, this, &frmGridSet::chkhfmr_Click);
    connect(cmdqd, &QPushButton::clicked, this, &frmGridSet::cmdqd_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmGridSet::cmdtc_Click);
}

// Loading waits for the show event because FormName, GridName and order are set after
// construction. Spontaneous events, such as restoring a minimised window, are left out, as a
// reload would discard unsaved edits.
void frmGridSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Load();
}

void frmGridSet::Form_Load()
{
    chkhfmr->setChecked(false);
    // Layouts of a closed year are not changed.
    cmdqd->setEnabled(loginState().isWritable());
    const bool movable = order == glmk::ColumnOrder::Movable;
    cmdsy->setEnabled(movable);
    cmdxy->setEnabled(movable);

    ui::FlexGrid *g = VSFlexGrid1;
    // This has to come first: the common look makes the grid read-only and sorts on header clicks,
    // and the lines below reverse both. Sorting would part the row order from the column order the
    // list stands for.
    glmk::InitGrid(g, 1, 7);
    g->setEditable(true);
    g->setSortOnHeaderClick(false);
    g->setColComboList(ColAlign, {QStringLiteral("左对齐"), QStringLiteral("居中对齐"), QStringLiteral("右对齐")});
    g->setColCheckBox(ColShown, true);
    g->setColEditable(ColNo, false);
    g->setColEditable(ColKey, false);
    struct Spec {
        const char *caption;
        int width;
        ui::Align align;
    };
    // The index is the grid column, so the entries must follow the Column enum, with the row
    // number at 0. Position and key have width 0, yet saving reads both.
    const Spec specs[7] = {{"行号", 500, ui::Align::Center},    {"列号", 0, ui::Align::Center},
                           {"列名", 2000, ui::Align::Left},     {"列宽", 1500, ui::Align::Right},
                           {"对齐方式", 1200, ui::Align::Left}, {"是否显示", 1200, ui::Align::Center},
                           {"列标志", 0, ui::Align::Center}};
    for (int c = 0; c < 7; ++c) {
        g->setFixedAlignment(c, ui::Align::Center);
        g->setColAlignment(c, specs[c].align);
        g->setColWidth(c, specs[c].width);
        g->setTextMatrix(0, c, QString::fromUtf8(specs[c].caption));
    }
    FillColumnList();
    glmk::NumberGridRows(g);
}

void frmGridSet::FillColumnList()
{
    fill(false, true);
}

// With defaults the values come from the _Sys columns, otherwise from the user's. byPosition
// matters only for a movable order; a fixed one is sorted by cols_sys either way.
void frmGridSet::fill(bool defaults, bool byPosition)
{
    ui::FlexGrid *g = VSFlexGrid1;
    // The old rows go before the query runs, so a failed read leaves only the header, and saving
    // then does nothing.
    g->setRows(1);
    // The list in position order; restoring lists the stored order. A fixed
    // order lists the shipped positions, so saving puts them back.
    const bool fixed = order == glmk::ColumnOrder::Fixed;
    const char *position = fixed ? "cols_sys" : "Cols";
    const QString sql =
        QStringLiteral("SELECT * FROM GridSet WHERE Visible<>0 AND %1>0 AND FormName=? AND GridName=? ORDER BY ")
            .arg(QLatin1String(position)) +
        (fixed ? QStringLiteral("cols_sys, id") : byPosition ? QStringLiteral("Cols, id") : QStringLiteral("id"));
    glmk::SqlResult r = glmk::ExecSql(sql, {FormName, GridName});
    if (!r.ok())
        return;
    db::Recordset &rs = r.rs();
    // Null becomes an empty cell. For width, alignment and visibility this keeps "no value" apart
    // from 0.
    auto field = [&](const char *current, const char *fallback) {
        const QString name = QString::fromLatin1(defaults ? fallback : current);
        return rs.isNull(name) ? QString() : rs.text(name);
    };
    shipped_.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int row = g->rows();
        g->setRows(row + 1);
        g->setTextMatrix(row, ColNo, field(position, "cols_sys"));
        g->setTextMatrix(row, ColCaption, field("ColName", "ColName_Sys"));
        // Widths are listed as they show on screen, so a shipped width shows
        // as wide as our font draws it.
        const QVariant shipped = rs.value(QStringLiteral("Width_Sys"));
        // The key is lowered here and again in cmdqd_Click; both must agree or the shipped width
        // is not found on saving.
        shipped_.insert(rs.text(QStringLiteral("ColsSign")).toLower(), shipped);
        QString width = field("ColWidth", "Width_Sys");
        // With Width_Sys 1200, a ColWidth of 1200 is converted for the screen, while a ColWidth of
        // 1500 is listed as 1500. Defaults are converted without the test, since the width is then
        // Width_Sys itself.
        if (!width.isEmpty() && (defaults || !glmk::isStoredWidth(width.toLongLong(), shipped)))
            width = QString::number(glmk::shippedWidthOnScreen(width.toInt(), g->widthScale()));
        g->setTextMatrix(row, ColWidth, width);
        const QString align = field("Alignment", "Alignment_Sys");
        g->setTextMatrix(row, ColAlign, align.isEmpty() ? QString() : glmk::AlignmentText(align.toInt()));
        const QString vis = field("Vis", "Vis_Sys");
        g->setTextMatrix(row, ColShown,
                         vis.isEmpty() ? QString() : (vis.toDouble() != 0 ? QStringLiteral("1") : QStringLiteral("0")));
        g->setTextMatrix(row, ColKey, field("ColsSign", "ColsSign"));
    }
    if (g->rows() > 1)
        g->select(1, ColCaption);
}

// The loop starts at ColCaption, so ColNo stays with its row. If rows at positions 2 and 5 are
// swapped, the column that had 5 is saved at 2 and the other at 5.
void frmGridSet::swapRows(int a, int b)
{
    for (int c = ColCaption; c <= ColKey; ++c) {
        const QString t = VSFlexGrid1->textMatrix(a, c);
        VSFlexGrid1->setTextMatrix(a, c, VSFlexGrid1->textMatrix(b, c));
        VSFlexGrid1->setTextMatrix(b, c, t);
    }
}

void frmGridSet::cmdsy_Click()
{
    if (!cmdsy->isEnabled())
        return;
    const int r = VSFlexGrid1->row();
    if (VSFlexGrid1->rows() <= 1 || r <= 1)
        return;
    swapRows(r - 1, r);
    // The selection follows the moved column, so repeated clicks carry the same one further up.
    VSFlexGrid1->setRow(r - 1);
}

void frmGridSet::cmdxy_Click()
{
    if (!cmdxy->isEnabled())
        return;
    const int r = VSFlexGrid1->row();
    // The last data row is rows() - 1 and has no row below to swap with.
    if (VSFlexGrid1->rows() <= 1 || r < 1 || r >= VSFlexGrid1->rows() - 1)
        return;
    swapRows(r, r + 1);
    VSFlexGrid1->setRow(r + 1);
}

// Ticking and unticking both refill from the table, so unsaved edits are lost. Nothing is written
// until cmdqd_Click. The row numbers are set again because fill recreates the rows.
void frmGridSet::chkhfmr_Click()
{
    if (VSFlexGrid1->rows() <= 1)
        return;
    fill(chkhfmr->isChecked(), false);
    glmk::NumberGridRows(VSFlexGrid1);
}

// The updates share one transaction, committed after the last row. On a database error the dialog
// stays open with the list as edited and xg unchanged.
void frmGridSet::cmdqd_Click()
{
    ui::FlexGrid *g = VSFlexGrid1;
    if (g->rows() <= 1)
        return;
    if (!loginState().isWritable())
        return;
    g->setRow(1);
    try {
        auto conn = glmk::OpenData();
        db::Transaction tx(*conn);
        // A Null parameter makes coalesce keep the stored value; position and caption have no such
        // fallback and are written as listed.
        const QString sql =
            QStringLiteral("UPDATE GridSet SET Cols=?, ColName=?, ColWidth=coalesce(?, ColWidth), "
                           "Alignment=coalesce(?, Alignment), "
                           "Vis=coalesce(?, Vis) WHERE Visible<>0 AND FormName=? AND GridName=? AND ColsSign=?");
        for (int i = 1; i < g->rows(); ++i) {
            bool isNumber = false;
            const double width = ui::parseGridNumber(g->textMatrix(i, ColWidth), &isNumber);
            const QVariant shipped = shipped_.value(g->textMatrix(i, ColKey).toLower());
            // A width the column cannot take keeps the one stored; letters are 0.
            QVariant storedWidth = 0;
            // The bound keeps the rounded value within int: 2147483646.7 still passes and rounds
            // to 2147483647, the largest int.
            if (isNumber && std::abs(width) < 2147483647.0)
                storedWidth = glmk::storedWidthFor(int(std::lround(width)), shipped, g->widthScale());
            else if (isNumber)
                storedWidth = QVariant();
            const int align = glmk::AlignmentFromText(g->textMatrix(i, ColAlign));
            const QString shown = g->textMatrix(i, ColShown).trimmed();
            // The values must follow the order of the placeholders: five for SET, then form, grid
            // and key.
            conn->exec(sql, {g->textMatrix(i, ColNo).toInt(), g->textMatrix(i, ColCaption), storedWidth,
                             align < 0 ? QVariant() : QVariant(align),
                             shown.isEmpty() ? QVariant() : QVariant(g->cellChecked(i, ColShown) ? 1 : 0), FormName,
                             GridName, g->textMatrix(i, ColKey)});
        }
        tx.commit();
    } catch (const db::Error &e) {
        ui::warn(this, QStringLiteral("表格设置保存失败：") + glmk::WriteFailureMessage(windowTitle(), e));
        return;
    }
    xg = 1;
    accept();
}

void frmGridSet::cmdtc_Click()
{
    xg = 0;
    reject();
}

namespace glmk
{
bool ShowGridSet(QWidget *parent, const QString &formName, const QString &gridName, ColumnOrder order,
                 bool clearFirst)
{
    // A reference, so the assignments below change the login state itself. Escape also closes the
    // dialog without cmdtc_Click and leaves the flag as it was.
    qint16 &xg = loginState().GridSetXg;
    if (clearFirst)
        xg = 0;
    frmGridSet dlg(parent);
    dlg.FormName = formName;
    dlg.GridName = gridName;
    dlg.order = order;
    dlg.xg = xg;
    ui::execModal(&dlg);
    xg = dlg.xg;
    return xg == 1;
}
} // namespace glmk
