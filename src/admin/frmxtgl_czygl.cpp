#include "admin/frmxtgl_czygl.h"

#include "admin/AdminUi.h"
#include "admin/Operators.h"
#include "admin/frmxtgl_czygl_edit.h"
#include "admin/frmxtgl_czygl_qx.h"
#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MdiFrames.h"
#include "shared/grid/GridExport.h"
#include "shared/grid/GridLayout.h"
#include "shared/grid/frmGridSet.h"
#include "shared/print/PrintButton.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace admin;

namespace
{
const QString kForm = QString::fromLatin1(frmxtgl_czygl::kFormName);
const QString kGrid = QString::fromLatin1(frmxtgl_czygl::kGridName);
using ui::px;
} // namespace

frmxtgl_czygl::frmxtgl_czygl(QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kFormName));
    setWindowTitle(QStringLiteral("操作员管理"));
    lblpath = new QLabel(QStringLiteral("路径：系统管理\\操作员管理"), this);
    lblpath->setObjectName(QStringLiteral("lblpath"));
    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(kGrid);
    cmdxz = makeButton(this, "cmdxz", QStringLiteral("新增操作员(&A)"));
    cmdxg = makeButton(this, "cmdxg", QStringLiteral("修改操作员(&E)"));
    cmdsc = makeButton(this, "cmdsc", QStringLiteral("删除操作员(&D)"));
    cmdqx = makeButton(this, "cmdqx", QStringLiteral("权  限"));
    cmdgrid = makeButton(this, "cmdgrid", QStringLiteral("表格设置(&G)"));
    cmddc = makeButton(this, "cmddc", QStringLiteral("导出(&T)"));
    cmddy = makeButton(this, "cmddy", QStringLiteral("打印(&P)"));
    cmdtc = makeButton(this, "cmdtc", QStringLiteral("退出(&X)"));
    connect(cmdxz, &QPushButton::clicked, this, &frmxtgl_czygl::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &frmxtgl_czygl::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &frmxtgl_czygl::cmdsc_Click);
    connect(cmdqx, &QPushButton::clicked, this, &frmxtgl_czygl::cmdqx_Click);
    connect(cmdgrid, &QPushButton::clicked, this, &frmxtgl_czygl::cmdgrid_Click);
    connect(cmddc, &QPushButton::clicked, this, &frmxtgl_czygl::cmddc_Click);
    connect(cmddy, &QPushButton::clicked, this, &frmxtgl_czygl::cmddy_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmxtgl_czygl::cmdtc_Click);
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, &frmxtgl_czygl::cmdxg_Click);
    // Row numbers always run from the top, whatever the order.
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
    resize(px(9600), px(6000));
}

void frmxtgl_czygl::showEvent(QShowEvent *event)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void frmxtgl_czygl::applyLayout()
{
    glmk::ApplyGridSet(kForm, VSFlexGrid1, kGrid);
}

void frmxtgl_czygl::Form_Load()
{
    glmk::InitGrid(VSFlexGrid1, 1, 6);
    applyLayout();
    zcx_czywgfz();
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        ui::placeFrame(frame, QPoint(px(1000), px(500)));
    const int password = VSFlexGrid1->colIndex(QStringLiteral("password"));
    if (password >= 0)
        VSFlexGrid1->setColHidden(password, true);
    placeControls();
}

void frmxtgl_czygl::writeRow(int row, const OperatorRow &op)
{
    ui::FlexGrid *g = VSFlexGrid1;
    g->setText(row, QStringLiteral("id"), QString::number(op.id));
    g->setText(row, QStringLiteral("user"), op.user);
    g->setText(row, QStringLiteral("password"), QString::fromLatin1(kPasswordMask));
    g->setText(row, QStringLiteral("xm"), op.xm);
    g->setText(row, QStringLiteral("bz"), op.bz);
}

void frmxtgl_czygl::appendRow(const OperatorRow &op)
{
    VSFlexGrid1->addItem(QString());
    writeRow(VSFlexGrid1->rows() - 1, op);
    glmk::NumberGridRows(VSFlexGrid1);
}

void frmxtgl_czygl::zcx_czywgfz()
{
    ui::FlexGrid *g = VSFlexGrid1;
    g->setRows(1);
    std::vector<OperatorRow> operators;
    try {
        operators = listOperators();
    } catch (const db::Error &e) {
        ui::warn(this, failureText(QStringLiteral("读取操作员"), e));
        return;
    }
    if (operators.empty())
        return;
    g->setRedraw(false);
    for (const OperatorRow &op : operators) {
        g->addItem(QString());
        writeRow(g->rows() - 1, op);
    }
    glmk::NumberGridRows(g);
    g->setRedraw(true);
    g->setRow(1);
    g->showCell(1, 1);
}

bool frmxtgl_czygl::hasOperatorRow() const
{
    return VSFlexGrid1->rows() > 1;
}

qint64 frmxtgl_czygl::currentId() const
{
    const int row = VSFlexGrid1->row();
    return row > 0 ? VSFlexGrid1->text(row, QStringLiteral("id")).toLongLong() : 0;
}

QString frmxtgl_czygl::currentUser() const
{
    const int row = VSFlexGrid1->row();
    return row > 0 ? VSFlexGrid1->text(row, QStringLiteral("user")) : QString();
}

void frmxtgl_czygl::cmdxz_Click()
{
    auto *editor = new frmxtgl_czygl_edit(this);
    editor->Editbz = QStringLiteral("Add");
    editor->list = this;
    editor->setWindowTitle(QStringLiteral("操作员－新增"));
    ui::execModal(editor);
    delete editor;
    if (hasOperatorRow()) {
        VSFlexGrid1->setRow(VSFlexGrid1->rows() - 1);
        VSFlexGrid1->showCell(VSFlexGrid1->rows() - 1, 1);
    }
}

void frmxtgl_czygl::cmdxg_Click()
{
    if (!hasOperatorRow() || VSFlexGrid1->row() < 1)
        return;
    if (currentUser() == QLatin1String(kAdministrator)) {
        ui::info(this, QStringLiteral("系统管理员不允许修改！"));
        return;
    }
    const int row = VSFlexGrid1->row();
    auto *editor = new frmxtgl_czygl_edit(this);
    editor->czyid = currentId();
    editor->Editbz = QStringLiteral("Edit");
    editor->list = this;
    editor->setWindowTitle(QStringLiteral("操作员－修改"));
    ui::execModal(editor);
    delete editor;
    if (hasOperatorRow() && row < VSFlexGrid1->rows()) {
        VSFlexGrid1->setRow(row);
        VSFlexGrid1->showCell(row, 1);
    }
}

void frmxtgl_czygl::cmdsc_Click()
{
    if (!hasOperatorRow() || VSFlexGrid1->row() < 1)
        return;
    if (currentUser() == QLatin1String(kAdministrator)) {
        ui::info(this, QStringLiteral("系统管理员不允许删除！"));
        return;
    }
    if (ui::msgBox(this, QStringLiteral("确认要删除吗？"), ui::Buttons::YesNo, ui::Icon::Information) !=
        ui::Answer::Yes)
        return;
    const int row = VSFlexGrid1->row();
    const Outcome o = deleteOperator(currentId());
    if (!o.ok()) {
        showOutcome(this, o);
        return;
    }
    VSFlexGrid1->removeItem(row);
    glmk::NumberGridRows(VSFlexGrid1);
}

void frmxtgl_czygl::cmdqx_Click()
{
    if (!hasOperatorRow() || VSFlexGrid1->row() < 1)
        return;
    auto *editor = new frmxtgl_czygl_qx(this);
    editor->czyid = currentId();
    ui::execModal(editor);
    delete editor;
}

void frmxtgl_czygl::cmdgrid_Click()
{
    if (!glmk::ShowGridSet(this, kForm, kGrid))
        return;
    applyLayout();
    zcx_czywgfz();
}

void frmxtgl_czygl::cmddc_Click()
{
    glmk::ExportGridToExcel(this, VSFlexGrid1);
}

void frmxtgl_czygl::cmddy_Click()
{
    glmk::PrintGrid(this, kForm, VSFlexGrid1, kGrid);
}

void frmxtgl_czygl::cmdtc_Click()
{
    close();
}

void frmxtgl_czygl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

// The layout rules in twips of the outer window.
void frmxtgl_czygl::placeControls()
{
    const QWidget *outer = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
    const int w = ui::pixelsToTwips(outer->width());
    const int h = ui::pixelsToTwips(outer->height());
    lblpath->move(px(120), px(150));
    lblpath->adjustSize();
    cmdgrid->adjustSize();
    cmdgrid->move(px(w - ui::pixelsToTwips(cmdgrid->width()) - 300), px(60));
    VSFlexGrid1->setGeometry(px(100), px(500), std::max(px(w - 350), 50), std::max(px(h - 2000), 50));
    const int top = px(h - 1100);
    int left = px(100);
    for (QPushButton *b : {cmdxz, cmdxg, cmdsc}) {
        b->adjustSize();
        b->move(left, top);
        left += b->width() + px(30);
    }
    int right = px(w - 250);
    for (QPushButton *b : {cmdtc, cmddy, cmddc, cmdqx}) {
        b->adjustSize();
        right -= b->width();
        b->move(right, top);
        right -= px(30);
    }
}
