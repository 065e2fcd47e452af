#include "shell/frmbbcx_txyysk.h"

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"
#include "shell/OverdueQuery.h"
#include "shell/StartUp.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace
{
const QString kLayoutForm = QStringLiteral("frmbbcx_yskbb_yskmxbb");
const QString kLayoutGrid = QStringLiteral("VSFlexGrid1");
const QString kWait = QStringLiteral("正在查询,请稍后...");

// The receivables detail report's layout, used while its rows are not in
// the database.
struct DefaultColumn {
    const char *key;
    const char *caption;
    int width;
    ui::Align align;
    bool shown;
};
const DefaultColumn kDefaultColumns[] = {
    {"dwid", "单位ID", 0, ui::Align::Left, false},     {"dwbh", "客户编号", 1200, ui::Align::Left, true},
    {"dwmc", "客户名称", 2400, ui::Align::Left, true}, {"qkje", "欠款金额", 1400, ui::Align::Right, true},
    {"xsbid", "单据ID", 0, ui::Align::Left, false},    {"djlx", "单据类型", 1100, ui::Align::Center, true},
    {"djh", "单据号", 2100, ui::Align::Left, true},    {"ywrq", "业务日期", 1200, ui::Align::Center, true},
    {"jbr", "经办人", 1000, ui::Align::Left, true},    {"ysje", "应收金额", 1400, ui::Align::Right, true},
};
// Its fixed captions.
const char *const kRemind = "提醒";
const char *const kDaysOverdue = "天以上未清帐的销售单据";
const char *const kSwitchedOn = "启动提醒";
const char *const kExit = "退 出(&X)";
} // namespace

frmbbcx_txyysk::frmbbcx_txyysk(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmbbcx_txyysk"));
    setWindowTitle(QStringLiteral("应收款提醒"));
    // No close command: only 退出 closes the window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint);
    resize(900, 520);

    Label3 = new QLabel(QString::fromUtf8(kRemind), this);
    txtts = new QLineEdit(this);
    txtts->setObjectName(QStringLiteral("txtts"));
    txtts->setFixedWidth(60);
    Label1 = new QLabel(QString::fromUtf8(kDaysOverdue), this);
    chkqdtx = new QCheckBox(QString::fromUtf8(kSwitchedOn), this);
    chkqdtx->setObjectName(QStringLiteral("chkqdtx"));
    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    cmdtc = new QPushButton(QString::fromUtf8(kExit), this);
    cmdtc->setObjectName(QStringLiteral("cmdtc"));
    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::Box);
    lblwait = new QLabel(kWait, Frame2);
    (new QHBoxLayout(Frame2))->addWidget(lblwait);
    // Its place is kept while it is hidden: it shows while the list is
    // built, when no layout runs.
    QSizePolicy keep = Frame2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    Frame2->setSizePolicy(keep);
    Frame2->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(Label3);
    top->addWidget(txtts);
    top->addWidget(Label1);
    top->addSpacing(24);
    top->addWidget(chkqdtx);
    top->addStretch();
    top->addWidget(Frame2);
    top->addWidget(cmdtc);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(VSFlexGrid1, 1);

    // A count of days: a figure with a fraction or beyond a 32-bit whole
    // number is refused as typed, never stored to be read back as another.
    glmk::FilterWholeNumbers(txtts, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    txtts->installEventFilter(this);
    connect(chkqdtx, &QCheckBox::clicked, this, &frmbbcx_txyysk::chkqdtx_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmbbcx_txyysk::cmdtc_Click);
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, &frmbbcx_txyysk::VSFlexGrid1_DblClick);

    Form_Load();
}

void frmbbcx_txyysk::layOutGrid()
{
    glmk::InitGrid(VSFlexGrid1, 1, 11);
    const bool own =
        !glmk::ApplyGridSet(kLayoutForm, VSFlexGrid1, kLayoutGrid) || VSFlexGrid1->colIndex(QStringLiteral("djh")) < 0;
    if (own) {
        for (int i = 0; i < 10; ++i) {
            const DefaultColumn &c = kDefaultColumns[i];
            VSFlexGrid1->setColKey(i + 1, QString::fromLatin1(c.key));
            VSFlexGrid1->setTextMatrix(0, i + 1, QString::fromUtf8(c.caption));
            VSFlexGrid1->setColWidth(i + 1, c.width);
            VSFlexGrid1->setColAlignment(i + 1, c.align);
            VSFlexGrid1->setColHidden(i + 1, !c.shown);
        }
    }
    VSFlexGrid1->setSortOnHeaderClick(false);
    for (const char *key : {"dwbh", "dwmc", "qkje"}) {
        const QString k = QString::fromLatin1(key);
        if (own || !glmk::MergeGridColumn(kLayoutForm, VSFlexGrid1, kLayoutGrid, k))
            VSFlexGrid1->setMergeCol(VSFlexGrid1->colIndex(k), true);
    }
}

void frmbbcx_txyysk::Form_Load()
{
    layOutGrid();
    const shell::SettingsRow row = shell::readSettingsRow();
    if (row.exists) {
        storedDays_ = row.txts;
        glmk::ShowFigureAsTyped(txtts, row.txts);
        chkqdtx->setChecked(row.tx != 0);
    }
    // A closed year's copy keeps its settings: the switch cannot be stored there.
    chkqdtx->setEnabled(loginState().isWritable());
    QueryOverdue();
}

void frmbbcx_txyysk::QueryOverdue()
{
    if (building_)
        return;
    building_ = true;
    lblwait->setText(kWait);
    cmdtc->setEnabled(false);

    const std::optional<double> days = glmk::FigureIfAny(txtts);
    if (!days)
        txtts->setText(QStringLiteral("0"));
    // The last list goes before the new one is read; a read long enough
    // for the notice shows the grid so, not the last list under it.
    ui::FlexGrid *g = VSFlexGrid1;
    const bool cut = g->cutToHeaderRow();
    shell::OverdueList rows;
    try {
        ui::BusyNotice busy(Frame2, lblwait, [g, cut] {
            if (cut)
                g->paintAsItStands();
        });
        rows = shell::readOverdue(days.value_or(0), loginState().BusinessDate);
    } catch (const db::Error &) {
        rows = {}; // an unreadable file lists nothing
    }
    // The grid keeps the rows as read and makes a cell's text when it is
    // first drawn or read: a long list shows at once.
    const auto list = std::make_shared<const shell::OverdueList>(std::move(rows));
    using List = shell::OverdueList;
    std::vector<ui::ColumnSource::Text> texts(size_t(g->cols()));
    // The row numbers are made as lazily as the cells: the rows start at 1.
    texts[0] = [](int row) { return QString::number(row + 1); };
    auto column = [&](const char *key, QString (*text)(const List &, int)) {
        const int c = g->colIndex(QString::fromLatin1(key));
        if (c >= 0)
            texts[size_t(c)] = [list, text](int row) { return text(*list, row); };
    };
    column("dwid", [](const List &l, int r) { return QString::number(l.customerId(r)); });
    column("dwbh", [](const List &l, int r) { return l.customerCode(r); });
    column("dwmc", [](const List &l, int r) { return l.customerName(r); });
    column("qkje", [](const List &l, int r) { return fmt::amount(l.customerAmount(r)); });
    column("xsbid", [](const List &l, int r) { return QString::number(l.documentId(r)); });
    column("djlx", [](const List &l, int r) { return l.kind(r); });
    column("djh", [](const List &l, int r) { return l.number(r); });
    column("ywrq", [](const List &l, int r) { return l.date(r); });
    column("jbr", [](const List &l, int r) { return l.employee(r); });
    column("ysje", [](const List &l, int r) { return fmt::amount(l.amount(r)); });
    g->appendRows(std::make_shared<ui::ColumnSource>(int(list->size()), std::move(texts)));
    g->setMergeCells(ui::MergeMode::Free);
    g->setRedraw(true);

    cmdtc->setEnabled(true);
    building_ = false;
}

std::vector<ui::DrawAheadStep> frmbbcx_txyysk::drawAhead()
{
    QString captions;
    for (const DefaultColumn &c : kDefaultColumns)
        captions += QString::fromUtf8(c.caption);
    QFont bold;
    bold.setBold(true); // as the grid's header draws its captions
    std::vector<ui::DrawAheadStep> steps = ui::glyphsAhead(bold, captions);
    QString texts = QStringLiteral("0123456789.,-") + shell::overdueKinds().join(QString());
    for (const char *caption : {kRemind, kDaysOverdue, kSwitchedOn, kExit})
        texts += QString::fromUtf8(caption);
    for (auto &&more : {ui::glyphsAhead(QFont(), texts), ui::glyphsAhead(QFont(), captions)})
        steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

void frmbbcx_txyysk::txtts_LostFocus()
{
    const std::optional<double> days = glmk::FigureIfAny(txtts);
    // Unchanged days are not stored again: the focus that leaves the box
    // for the switch would otherwise store both, and under another
    // program's write make the user wait for two refusals.
    if (!days || !loginState().isWritable() || days == storedDays_)
        return;
    const glmk::SqlResult r =
        glmk::ExecSql(QStringLiteral("UPDATE xtglb SET txts=? WHERE id=(SELECT min(id) FROM xtglb)"), {*days});
    // The days stay in the box, so that leaving it again stores them.
    if (!r.ok()) {
        warnNotStored(*r.failure());
        return;
    }
    storedDays_ = days;
}

void frmbbcx_txyysk::chkqdtx_Click()
{
    const glmk::SqlResult r = glmk::ExecSql(QStringLiteral("UPDATE xtglb SET tx=?"), {chkqdtx->isChecked() ? 1 : 0});
    if (r.ok())
        return;
    // The box must not show a switch that the next start will not find.
    chkqdtx->setChecked(!chkqdtx->isChecked());
    warnNotStored(*r.failure());
}

void frmbbcx_txyysk::warnNotStored(const db::Error &e)
{
    ui::warn(this, QStringLiteral("启动提醒设置保存失败：") + glmk::WriteFailureMessage(windowTitle(), e));
}

void frmbbcx_txyysk::VSFlexGrid1_DblClick()
{
    ui::FlexGrid *g = VSFlexGrid1;
    if (building_ || g->rows() <= 1 || g->row() < 1)
        return;
    bool ok = false;
    const qint64 id = g->text(g->row(), QStringLiteral("xsbid")).toLongLong(&ok);
    if (!ok)
        return;
    const QString window = shell::documentWindowOf(g->text(g->row(), QStringLiteral("djlx")));
    if (!window.isEmpty())
        shell::WindowRegistry::instance().view(window, id);
}

void frmbbcx_txyysk::cmdtc_Click()
{
    closing_ = true;
    close();
}

void frmbbcx_txyysk::reject()
{
    if (closing_)
        QDialog::reject();
}

void frmbbcx_txyysk::closeEvent(QCloseEvent *event)
{
    if (!closing_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event); // rejects, which ends a modal showing
    closing_ = false;
}

bool frmbbcx_txyysk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtts) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                QueryOverdue();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            txtts_LostFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}
