/*
 * Lists one partner's documents that carry an open amount and totals them by sign. The first show
 * runs Form_Load, which sets up the grid, reads the partner's kind from wldwb and fills the list;
 * the filters and the refresh button fill it again through qkcxgl_wgfz. That method runs one form
 * of statement on two tables: rows from cgb or xsb replace the grid's contents, then rows from hsb
 * are appended. Both passes go through appendRows, which also collects the signed amounts in owed_
 * for the total. dwid has to be set before the window is shown.
 */
#include "openings/frmjbxx_qkcx.h"

#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/DateTyping.h"
#include "shared/Format.h"
#include "shared/input/StoredFigure.h"
#include "shared/Glmk.h"
#include "shared/grid/GridLayout.h"
#include "shared/LoginState.h"
#include "shared/grid/GridExport.h"
#include "shared/grid/GridLayout.h"
#include "shell/WindowRegistry.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace openings {

namespace {

// Serves both as the dialog's object name and as the form name under which the grid layout is
// looked up.
const QString kForm = QStringLiteral("frmjbxx_qkcx");

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QLabel *label(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

frmjbxx_qkcx::frmjbxx_qkcx(QWidget *parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("欠款查询"));
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("单位名称："));
    lbldwmc = label(this, QStringLiteral("lbldwmc"));
    optmonth = new QRadioButton(QStringLiteral("全  部"), this);
    optmonth->setObjectName(QStringLiteral("optmonth"));
    optmonth->setChecked(true);
    optqz = new QRadioButton(this);
    optqz->setObjectName(QStringLiteral("optqz"));
    dtpqsrq = ui::makeDateBox(this, ui::DateBoxUse::Period);
    dtpqsrq->setObjectName(QStringLiteral("dtpqsrq"));
    dtpjzrq = ui::makeDateBox(this, ui::DateBoxUse::Period);
    dtpjzrq->setObjectName(QStringLiteral("dtpjzrq"));
    for (QDateEdit *d : {dtpqsrq, dtpjzrq}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    Label1 = label(this, QStringLiteral("Label1"), QStringLiteral("欠款金额："));
    lblje = label(this, QStringLiteral("lblje"));
    lblqcqk = label(this, QStringLiteral("lblqcqk"));
    cmddj = button(this, QStringLiteral("cmddj"), QStringLiteral("单据(&V)"));
    cmdsx = button(this, QStringLiteral("cmdsx"), QStringLiteral("刷新(&R)"));
    cmddc = button(this, QStringLiteral("cmddc"), QStringLiteral("导出(&T)"));
    cmdtc = button(this, QStringLiteral("cmdtc"), QStringLiteral("退出(&X)"));

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(Label2);
    top->addWidget(lbldwmc, 1);
    top->addWidget(optmonth);
    top->addWidget(optqz);
    top->addWidget(dtpqsrq);
    top->addWidget(new QLabel(QStringLiteral("至"), this));
    top->addWidget(dtpjzrq);
    outer->addLayout(top);
    outer->addWidget(VSFlexGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(lblje);
    bottom->addSpacing(30);
    bottom->addWidget(lblqcqk);
    bottom->addStretch(1);
    for (QPushButton *b : {cmddj, cmdsx, cmddc, cmdtc})
        bottom->addWidget(b);
    outer->addLayout(bottom);
    resize(760, 460);

    // setChecked does not emit clicked, so checking a button from code starts no query.
    connect(optmonth, &QRadioButton::clicked, this, &frmjbxx_qkcx::filterChanged);
    connect(optqz, &QRadioButton::clicked, this, &frmjbxx_qkcx::filterChanged);
    // Form_Load sets both dates while loaded_ is still false. Without this test each change would
    // run a query before the partner's kind is known.
    connect(dtpqsrq, &QDateEdit::dateChanged, this, [this] {
        if (loaded_)
            qkcxgl_wgfz();
    });
    connect(dtpjzrq, &QDateEdit::dateChanged, this, [this] {
        if (loaded_)
            qkcxgl_wgfz();
    });
    connect(cmdsx, &QPushButton::clicked, this, &frmjbxx_qkcx::qkcxgl_wgfz);
    connect(cmddj, &QPushButton::clicked, this, &frmjbxx_qkcx::cmddj_Click);
    connect(cmddc, &QPushButton::clicked, this, &frmjbxx_qkcx::cmddc_Click);
    connect(cmdtc, &QPushButton::clicked, this, &frmjbxx_qkcx::cmdtc_Click);
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, &frmjbxx_qkcx::cmddj_Click);
    // Rows are numbered afresh after a sort. owed_ stays in the order of the queries, which does
    // no harm because it is only summed and not matched to rows.
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
    // The button is released over the grid's rows, in its view.
    VSFlexGrid1->view()->viewport()->installEventFilter(this);
}

// The load runs on the first show only. A dwid changed later reaches the documents at the next
// refresh, but not the name, the kind or the opening debt.
void frmjbxx_qkcx::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded_)
        return;
    Form_Load();
    loaded_ = true;
}

// The order of steps matters: the columns must be there before the fill, which goes by their keys,
// and partnerKind must be read before it too, because it picks the table.
void frmjbxx_qkcx::Form_Load()
{
    glmk::InitGrid(VSFlexGrid1, 1, 9);
    glmk::ApplyGridSet(kForm, VSFlexGrid1, QStringLiteral("VSFlexGrid1"));
    const QDate today = loginState().BusinessDate;
    dtpqsrq->setDate(today);
    dtpjzrq->setDate(today);
    dtpqsrq->setEnabled(optqz->isChecked());
    dtpjzrq->setEnabled(optqz->isChecked());

    // If the partner cannot be read, the name stays empty and partnerKind keeps its value, by
    // default 0, which the fill treats as a customer.
    auto partner = glmk::ExecSql(QStringLiteral("SELECT dwmc, dwlx FROM wldwb WHERE id=?"), {dwid});
    if (partner.ok() && !partner->eof()) {
        lbldwmc->setText(partner->text(QStringLiteral("dwmc")));
        partnerKind = int(partner->integer(QStringLiteral("dwlx")));
    }
    lblqcqk->clear();
    // Only the row with the lowest id counts. An amount that compares equal to zero leaves the
    // label empty, just as a missing row does.
    auto opening = glmk::ExecSql(QStringLiteral("SELECT kxje FROM qckb WHERE dwid=? ORDER BY id LIMIT 1"), {dwid});
    if (opening.ok() && !opening->eof()) {
        const double kxje = opening->number(QStringLiteral("kxje"));
        if (fmt::compareAmounts(kxje, 0) != 0)
            lblqcqk->setText(QStringLiteral("期初欠款：") + fmt::amount(kxje));
    }
    qkcxgl_wgfz();
}

// The date boxes can be used only under the range option. Their dates are kept while they are
// disabled, so choosing the range again brings back the same period.
void frmjbxx_qkcx::filterChanged()
{
    const bool range = optqz->isChecked();
    dtpqsrq->setEnabled(range);
    dtpjzrq->setEnabled(range);
    qkcxgl_wgfz();
}

// Rebuilds list and total together: owed_ is emptied here and the grid in qkcxbsql_wgfz, so the
// amounts collected match the rows shown.
void frmjbxx_qkcx::qkcxgl_wgfz()
{
    const QString table = partnerKind == 1 ? QStringLiteral("cgb") : QStringLiteral("xsb");
    QString condition;
    QString order;
    QVariantList params{dwid};
    if (!optmonth->isChecked()) {
        // The first placeholder is the end of the range, so params takes dtpjzrq before dtpqsrq;
        // the two orders must change together. A start later than the end matches nothing. Without
        // a range no ORDER BY is added.
        condition = QStringLiteral(" AND d.ywrq <= ? AND d.ywrq >= ?");
        order = QStringLiteral(" ORDER BY d.ywrq DESC, d.autodjh DESC");
        params << dtpjzrq->date().toString(Qt::ISODate) << dtpqsrq->date().toString(Qt::ISODate);
    }
    // The employee join keeps the opening documents (which have none) out:
    // the opening debt has a label of its own.
    const QString base = QStringLiteral("SELECT d.*, y.ygmc FROM %1 d INNER JOIN wldwb w ON d.dwid = w.id "
                                        "INNER JOIN ygxxb y ON d.jbrid = y.id WHERE d.dwid = ? AND d.qkje <> 0");
    owed_.clear();
    // This call has to come first, as it cuts the grid back to its heading row. The other way
    // round, the hsb rows would vanish from the grid while owed_ still counted them.
    qkcxbsql_wgfz(base.arg(table) + condition + order, params);
    hsqkcxbsql_wgfz(base.arg(QStringLiteral("hsb")) + condition + order, params);

    // The sum of the 未付金额 column, from the stored figures, rounded once.
    fmt::Sum total = fmt::Sum::atFigures(fmt::amountDecimals());
    // The amounts are added only if the layout has a wfje column; without one the total stays
    // zero. For example, open amounts of 500 on a purchase, 80 on a return and 20 on a recycling
    // document are held as 500, -80 and -20 and give 400.
    for (int c = 0; c < VSFlexGrid1->cols(); ++c) {
        const QString key = VSFlexGrid1->colKey(c);
        if (key.compare(QLatin1String("wfje"), Qt::CaseInsensitive) != 0)
            continue;
        for (const double v : owed_)
            total.add(v);
    }
    lblje->setText(fmt::amount(total.value()));
}

// Adds the result below the rows already in the grid and pushes one signed amount per row to
// owed_. The recycling flag marks rows from hsb, which count as negative whatever their djlx. A
// failed statement or an empty result leaves grid and owed_ as they are.
void frmjbxx_qkcx::appendRows(const QString &sql, const QVariantList &params, bool recycling)
{
    auto r = glmk::ExecSql(sql, params);
    if (!r.ok() || !r.isQuery() || r->recordCount() == 0)
        return;
    ui::FlexGrid *g = VSFlexGrid1;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        const int row = g->rows();
        g->setRows(row + 1);
        const int djlx = int(r->integer(QStringLiteral("djlx")));
        // Returns and recycling documents reduce the debt.
        const double sign = (recycling || djlx != 0) ? -1.0 : 1.0;
        owed_.push_back(sign * r->number(QStringLiteral("qkje")));
        // Cells are filled by column key, not by position, so the layout may order the columns
        // freely. Column 0 is left to the row numbering. Some keys differ from the field they
        // show: djid takes id, jbr takes ygmc, wfje takes qkje and yfje takes sfje. A key not
        // handled here gets an empty text.
        for (int c = 1; c < g->cols(); ++c) {
            const QString key = g->colKey(c).toLower();
            QString text;
            if (key == QLatin1String("ywrq")) {
                // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a time behind
                // the date does not make it invalid.
                const QString stored = r->text(key);
                glmk::ShowCellDate(g, row, g->colKey(c), QDate::fromString(stored.left(10), Qt::ISODate), stored);
                continue;
            }
            if (key == QLatin1String("djid"))
                text = r->text(QStringLiteral("id"));
            else if (key == QLatin1String("djh"))
                text = r->text(key);
            else if (key == QLatin1String("djlx"))
                text = QString::number(recycling ? djlx + 10 : djlx);
            else if (key == QLatin1String("jbr"))
                text = r->text(QStringLiteral("ygmc"));
            else if (const QString field = key == QLatin1String("yhhje")  ? QStringLiteral("yhhje")
                                           : key == QLatin1String("wfje") ? QStringLiteral("qkje")
                                           : key == QLatin1String("yfje") ? QStringLiteral("sfje")
                                                                          : QString();
                     !field.isEmpty()) {
                // All three amount columns carry the row's sign, so a return with a qkje of 80
                // shows -80 under wfje.
                glmk::ShowCellAmount(g, row, g->colKey(c), sign * r->number(field));
                continue;
            }
            g->setTextMatrix(row, c, text);
        }
        if (recycling || djlx == 1)
            g->setCellForeColor(row, 1, row, g->cols() - 1, QColor(255, 0, 0));
    }
    // Reached only when at least one document was added, so row 1 exists and can be selected.
    glmk::NumberGridRows(g);
    g->select(1, 0);
}

void frmjbxx_qkcx::qkcxbsql_wgfz(const QString &ssql, const QVariantList &params)
{
    VSFlexGrid1->setRows(1);
    appendRows(ssql, params, false);
}

void frmjbxx_qkcx::hsqkcxbsql_wgfz(const QString &ssql, const QVariantList &params)
{
    appendRows(ssql, params, true);
}

// A double click in the grid runs this too. Kind and id are read back from the cells, so the
// layout must contain the djlx and djid columns; without them, or with no row below the heading,
// nothing happens.
void frmjbxx_qkcx::cmddj_Click()
{
    ui::FlexGrid *g = VSFlexGrid1;
    const int row = g->row();
    const int kindCol = g->colIndex(QStringLiteral("djlx"));
    const int idCol = g->colIndex(QStringLiteral("djid"));
    if (g->rows() <= 1 || row < 1 || kindCol < 0 || idCol < 0)
        return;
    const int kind = g->textMatrix(row, kindCol).toInt();
    const qint64 id = g->textMatrix(row, idCol).toLongLong();
    QString window;
    // Kinds 0 and 1 come from cgb or xsb, 10 and 11 from hsb. A customer's hsb document with djlx
    // 1, for instance, was listed as 11 and opens frmjxcgl_xshsd. A kind without a window here
    // leaves the name empty, and nothing opens.
    if (partnerKind == 1)
        window = kind == 0 ? QStringLiteral("frmjxcgl_cgrkd")
               : kind == 1 ? QStringLiteral("frmjxcgl_cgthd")
               : kind == 10 ? QStringLiteral("frmjxcgl_cghsd")
                            : QString();
    else
        window = kind == 0 ? QStringLiteral("frmjxcgl_xsckd")
               : kind == 1 ? QStringLiteral("frmjxcgl_xsthd")
               : kind == 11 ? QStringLiteral("frmjxcgl_xshsd")
                            : QString();
    if (!window.isEmpty())
        shell::WindowRegistry::instance().view(window, id, shell::ViewFrom::Lookup);
}

void frmjbxx_qkcx::cmddc_Click()
{
    glmk::ExportGridToExcel(this, VSFlexGrid1);
}

// A right click closes the window. This handler takes the releases that reach the dialog itself;
// those over the grid's rows are caught in eventFilter.
void frmjbxx_qkcx::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        close();
    else
        QDialog::mouseReleaseEvent(event);
}

bool frmjbxx_qkcx::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true ends the release here, so the grid does not act on it after the window has
    // closed. Other events go on to the grid, which needs them for selecting and double clicks.
    if (watched == VSFlexGrid1->view()->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        close();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace openings
