#include "reports/ReportWindow.h"
#include "platform/ui/Fit.h"
#include "platform/ui/TabOrder.h"

#include "pickers/PartnerPicker.h"
#include "pickers/frmxz_sp.h"
#include "pickers/frmxz_wldw.h"
#include "pickers/frmxz_wp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/BusyNotice.h"
#include "platform/ui/DateTyping.h"
#include "platform/ui/Dialogs.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEngine.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridExport.h"
#include "shared/grid/GridLayout.h"
#include "shared/grid/frmGridSet.h"
#include "shared/print/GridTable.h"
#include "shared/print/PrintButton.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <utility>

namespace reports
{
namespace
{

template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel *caption(QHBoxLayout *row, const QString &text)
{
    auto *l = new QLabel(text);
    row->addWidget(l);
    return l;
}

QDateEdit *datePicker(const char *name, const QDate &date)
{
    auto *d = named(ui::makeDateBox(nullptr, ui::DateBoxUse::Period), name);
    d->setDate(date);
    return d;
}

qint64 tagOf(const QLineEdit *box)
{
    bool ok = false;
    const qint64 id = box->property("Tag").toString().toLongLong(&ok);
    return ok ? id : 0;
}

// Lays the filters of `row` out again in the rows `names` gives ("|" starts
// the next row), each control after the caption that stood before it; a
// control not named ends the last row. Returns the controls in their new
// order.
std::vector<QWidget *> arrangeFilters(QWidget *frame, QHBoxLayout *row, const QStringList &names)
{
    // Each control with the captions before it.
    std::vector<std::vector<QWidget *>> groups;
    std::vector<QWidget *> captions;
    while (QLayoutItem *item = row->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            captions.push_back(w);
            if (!qobject_cast<QLabel *>(w) || !w->objectName().isEmpty()) {
                groups.push_back(std::move(captions));
                captions.clear();
            }
        }
        delete item;
    }
    delete row;
    auto *rows = new QVBoxLayout(frame);
    auto *line = new QHBoxLayout;
    rows->addLayout(line);
    std::vector<QWidget *> order;
    auto place = [&](std::vector<QWidget *> &group) {
        for (QWidget *w : group) {
            line->addWidget(w);
            order.push_back(w);
        }
        group.clear();
    };
    for (const QString &name : names) {
        if (name == QLatin1String("|")) {
            line->addStretch();
            line = new QHBoxLayout;
            rows->addLayout(line);
            continue;
        }
        for (auto &group : groups)
            if (!group.empty() && group.back()->objectName() == name)
                place(group);
    }
    for (auto &group : groups)
        place(group);
    line->addStretch();
    return order;
}

// The widest a report window's own controls may make it: a maximised window
// on a 1024 × 768 screen, less the main window's frame.
constexpr int kNarrowestWindow = 1000;

// Clicks and keys given while a long query held the thread wait in the
// queue until it ends; delivered then, a click on a button that stood
// greyed all the while would still press it (a second query, a print, 退出).
// They are let go while the buttons are still disabled, as the user saw them.
void dropInputGivenWhileBusy()
{
    struct Drop : QObject {
        bool eventFilter(QObject *, QEvent *e) override
        {
            switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
                return true;
            default:
                return false;
            }
        }
    } drop;
    QCoreApplication::instance()->installEventFilter(&drop);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&drop);
}

QString monthName(int m)
{
    static const char *const names[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                        "七月", "八月", "九月", "十月", "十一月", "十二月"};
    return QString::fromUtf8(names[m - 1]);
}

} // namespace

ReportWindow::ReportWindow(const ReportDef &def, QWidget *parent) : QWidget(parent), def_(def)
{
    setObjectName(def.formName);
    setWindowTitle(def.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::buildControls()
{
    auto *main = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    const unsigned flt = def_.filters;
    // The stock list's filters stand on the window; its frame holds the grid.
    const bool gridFramed = flt & Alarm;
    auto *frame1 = named(new QFrame, gridFramed ? "FilterRow" : "Frame1");
    frame1->setFrameShape(gridFramed ? QFrame::NoFrame : QFrame::StyledPanel);
    auto *f = new QHBoxLayout(frame1);

    if (flt & Alarm) {
        caption(f, QStringLiteral("库存报警："));
        cbokcbj = named(new QComboBox, "cbokcbj");
        cbokcbj->addItems({QStringLiteral("全部商品"), QStringLiteral("全部报警商品"), QStringLiteral("低于下限报警商品"),
                           QStringLiteral("高于上限报警商品")});
        f->addWidget(cbokcbj);
    }
    if (flt & Kind) {
        caption(f, def_.kindLabel);
        cbodjlx = new QComboBox;
        cbodjlx->setObjectName(def_.kindControl);
        cbodjlx->addItems(def_.kindItems);
        cbodjlx->setCurrentIndex(def_.defaultKind);
        f->addWidget(cbodjlx);
    }
    if (flt & Warehouse) {
        caption(f, QStringLiteral("仓库名称："));
        cbockmc = new QComboBox;
        cbockmc->setObjectName(def_.warehouseControl);
        f->addWidget(cbockmc);
    }
    if (flt & Transfer) {
        caption(f, QStringLiteral("出货仓库："));
        cbochck = named(new QComboBox, "cbochck");
        f->addWidget(cbochck);
        caption(f, QStringLiteral("收货仓库："));
        cboshck = named(new QComboBox, "cboshck");
        f->addWidget(cboshck);
    }
    if (flt & PartnerKind) {
        optkh = named(new QRadioButton(QStringLiteral("客 户")), "optkh");
        optgys = named(new QRadioButton(QStringLiteral("供应商")), "optgys");
        optkh->setChecked(true);
        f->addWidget(optkh);
        f->addWidget(optgys);
    }
    if (flt & Account) {
        caption(f, QStringLiteral("银行名称："));
        cboyhzh = named(new QComboBox, "cboyhzh");
        f->addWidget(cboyhzh);
    }
    // All, or the one picked in its picker: the option buttons, the name box
    // (its tag holds the id) and the picker button.
    auto pickFilter = [&](QRadioButton *&all, QRadioButton *&one, QLineEdit *&box, QPushButton *&pick,
                          const char *names[4], const QString &allText, const QString &oneText,
                          void (ReportWindow::*picker)()) {
        all = named(new QRadioButton(allText), names[0]);
        one = named(new QRadioButton(oneText), names[1]);
        box = named(new QLineEdit, names[2]);
        box->setEnabled(false);
        pick = named(new QPushButton(QStringLiteral(">")), names[3]);
        pick->setEnabled(false);
        pick->setMaximumWidth(30);
        all->setChecked(true);
        for (QWidget *w : {static_cast<QWidget *>(all), static_cast<QWidget *>(one), static_cast<QWidget *>(box),
                           static_cast<QWidget *>(pick)})
            f->addWidget(w);
        connect(all, &QRadioButton::toggled, this, [box, pick](bool on) {
            pick->setEnabled(!on);
            if (on) {
                box->setProperty("Tag", QString());
                box->clear();
            }
        });
        connect(pick, &QPushButton::clicked, this, picker);
    };
    if (flt & (Supplier | Customer | AnyPartner)) {
        const char *names[4] = {"optalldw", "optonedw", "txtdwmc", "cmddwmc"};
        pickFilter(optalldw, optonedw, txtdwmc, cmddwmc, names, def_.partnerAllText, def_.partnerOneText,
                   &ReportWindow::cmddwmc_Click);
    }
    if (flt & Goods) {
        const char *names[4] = {"optallsp", "optonesp", "txtspmc", "cmdspmc"};
        pickFilter(optallsp, optonesp, txtspmc, cmdspmc, names, QStringLiteral("全部商品"), QStringLiteral("商品名称"),
                   &ReportWindow::cmdspmc_Click);
    }
    if (flt & Article) {
        const char *names[4] = {"optallwp", "optonewp", "txtwpmc", "cmdwpmc"};
        pickFilter(optallwp, optonewp, txtwpmc, cmdwpmc, names, QStringLiteral("全部回收物品"), QStringLiteral("回收物品"),
                   &ReportWindow::cmdwpmc_Click);
    }
    if (flt & Employee) {
        optallyg = named(new QRadioButton(QStringLiteral("全部员工")), "optallyg");
        optoneyg = named(new QRadioButton(QStringLiteral("员工姓名")), "optoneyg");
        cboygmc = named(new QComboBox, "cboygmc");
        cboygmc->setEnabled(false);
        optallyg->setChecked(true);
        f->addWidget(optallyg);
        f->addWidget(optoneyg);
        f->addWidget(cboygmc);
        connect(optallyg, &QRadioButton::toggled, this, [this](bool all) { cboygmc->setEnabled(!all); });
    }
    if (flt & Period) {
        optmonth = named(new QRadioButton, "optmonth");
        cmbmonth = named(new QComboBox, "cmbmonth");
        for (int m = 1; m <= 12; ++m)
            cmbmonth->addItem(monthName(m));
        cmbmonth->addItem(QStringLiteral("全部"));
        cmbmonth->setCurrentIndex(loginState().BusinessDate.month() - 1);
        // As in the document lists: the option stands before the from-date,
        // its "至" between the two dates.
        optqz = named(new QRadioButton, "optqz");
        optmonth->setChecked(true);
        f->addWidget(optmonth);
        f->addWidget(cmbmonth);
        f->addWidget(optqz);
    }
    if (flt & (Dates | Period)) {
        const bool ledger = flt & Period;
        if (!ledger)
            caption(f, def_.datesLabel);
        dtpqsrq = datePicker("dtpqsrq", ledger ? defaultTo() : defaultFrom());
        dtpjzrq = datePicker("dtpjzrq", defaultTo());
        f->addWidget(dtpqsrq);
        caption(f, QStringLiteral("至"));
        f->addWidget(dtpjzrq);
    }
    if (flt & Alarm) {
        chkhblb = named(new QCheckBox(QStringLiteral("合并类别")), "chkhblb");
        chkhblb->setChecked(true);
        f->addWidget(chkhblb);
        connect(chkhblb, &QCheckBox::toggled, this, [this](bool on) {
            VSFlexGrid1->setMergeCells(on ? ui::MergeMode::Free : ui::MergeMode::FixedOnly);
        });
    }
    // A window that fills as it opens reads its rows while the rest of it
    // (its grid the most) is built and shown, with the choices it opens on:
    // the filters stand as they will, the drop-downs filled as it loads
    // choosing what they stood on (every warehouse, no alarm). Its first
    // query finds whether they still hold. The ledger waits for its goods.
    if (!def_.hasButton("cmdcx") && !(flt & Period))
        readAhead_ = std::make_unique<ReportReadAhead>(activeDef(), filterValues());
    // The filters in the order a user reads them: by default in one row.
    std::vector<QWidget *> filterOrder;
    for (int i = 0; i < f->count(); ++i)
        if (QWidget *w = f->itemAt(i)->widget())
            filterOrder.push_back(w);
    if (!def_.filterRows.isEmpty())
        filterOrder = arrangeFilters(frame1, f, def_.filterRows);
    top->addWidget(frame1);
    top->addStretch();
    // The command buttons, in the order and under the names the window has.
    struct Command {
        const char *name;
        const char *text;
        QPushButton *ReportWindow::*member;
        void (ReportWindow::*slot)();
    };
    static const Command commands[] = {
        {"cmdcx", "查询(&Q)", &ReportWindow::cmdcx, &ReportWindow::cmdcx_Click},
        {"cmddy", "打印(&P)", &ReportWindow::cmddy, &ReportWindow::cmddy_Click},
        {"cmdsz", "设置(&S)", &ReportWindow::cmdsz, &ReportWindow::cmdsz_Click},
        {"cmdbgsz", "表格设置(&G)", &ReportWindow::cmdsz, &ReportWindow::cmdsz_Click},
        {"cmdgrid", "表格设置(&G)", &ReportWindow::cmdsz, &ReportWindow::cmdsz_Click},
        {"cmddj", "单据(&J)", &ReportWindow::cmddj, &ReportWindow::cmddj_Click},
        {"cmdxg", "查看采购单(&E)", &ReportWindow::cmddj, &ReportWindow::cmddj_Click},
        {"cmddc", "导出(&T)", &ReportWindow::cmddc, &ReportWindow::cmddc_Click},
        {"cmdtc", "退出(&X)", &ReportWindow::cmdtc, &ReportWindow::cmdtc_Click},
    };
    // A row of buttons by name; "|" pushes the rest to the row's right end.
    auto buttonRow = [&](const QStringList &names) {
        auto *row = new QHBoxLayout;
        for (const QString &name : names) {
            if (name == QLatin1String("|"))
                row->addStretch();
            for (const Command &c : commands)
                if (name == QLatin1String(c.name)) {
                    auto *b = named(new QPushButton(QString::fromUtf8(c.text), this), c.name);
                    this->*c.member = b;
                    row->addWidget(b);
                    connect(b, &QPushButton::clicked, this, c.slot);
                }
        }
        return row;
    };
    auto *buttons = buttonRow(def_.buttons);
    QHBoxLayout *foot = def_.footButtons.isEmpty() ? nullptr : buttonRow(def_.footButtons);
    main->addLayout(top);
    // The drop-downs are filled later: they hold "全部仓库" and a short name.
    // They grow no wider than they are now, whatever they come to hold and
    // whenever the window is first laid out.
    for (QComboBox *c : frame1->findChildren<QComboBox *>()) {
        ui::fitDropDown(c, 6);
        c->setMaximumWidth(std::max(c->minimumWidth(), c->sizeHint().width()));
    }
    // The buttons stand right of the filters; where both would make the
    // window wider than the smallest screen, they get a row of their own
    // under the filters, so no button ever lies outside the window. The row
    // is measured in place: a layout takes its spacing from the one it is in.
    top->addLayout(buttons);
    if (main->totalMinimumSize().width() > kNarrowestWindow) {
        top->removeItem(buttons);
        buttons->setParent(nullptr);
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addLayout(buttons);
        main->addLayout(row);
    }

    if (flt & Period) {
        lblpath = named(new QLabel(QStringLiteral("路径：库存明细帐")), "lblpath");
        main->addWidget(lblpath);
    }

    VSFlexGrid1 = named(new ui::FlexGrid, "VSFlexGrid1");
    if (gridFramed) {
        auto *gridFrame = named(new QFrame, "Frame1");
        gridFrame->setFrameShape(QFrame::StyledPanel);
        (new QVBoxLayout(gridFrame))->addWidget(VSFlexGrid1);
        main->addWidget(gridFrame, 1);
    } else {
        main->addWidget(VSFlexGrid1, 1);
    }
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        if (!def_.drill.empty())
            cmddj_Click();
    });
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this,
            [this](int col, Qt::SortOrder order) { sortRows(VSFlexGrid1, def_, col, order); });
    if (def_.second) {
        VSFlexGrid2 = named(new ui::FlexGrid, "VSFlexGrid2");
        VSFlexGrid2->hide();
        main->addWidget(VSFlexGrid2, 1);
        // The grid clicked is sorted, whichever entry the drop-down shows
        // since its query (the drop-down changes no grid until 查询).
        connect(VSFlexGrid2, &ui::FlexGrid::afterSort, this,
                [this](int col, Qt::SortOrder order) { sortRows(VSFlexGrid2, *def_.second, col, order); });
    }

    if (foot)
        main->addLayout(foot);

    Frame2 = named(new QFrame(this), "Frame2");
    auto *busy = new QHBoxLayout(Frame2);
    lblwait = named(new QLabel(QStringLiteral("正在查询,请稍后...")), "lblwait");
    lblwait->setStyleSheet(QStringLiteral("color: blue"));
    busy->addWidget(lblwait);
    Frame2->hide();
    // The filters come first in the tab order, then the buttons in their
    // row's order, so the window opens in its first filter.
    std::vector<QWidget *> chain;
    for (QWidget *c : filterOrder)
        if ((c->focusPolicy() & Qt::TabFocus) && !c->focusProxy())
            chain.push_back(c);
    for (QHBoxLayout *row : {buttons, foot})
        for (int i = 0; row && i < row->count(); ++i)
            if (QWidget *b = row->itemAt(i)->widget())
                chain.push_back(b);
    if (!chain.empty())
        ui::setTabChain(chain);
    // Never smaller than its controls: no button comes to lie outside.
    main->activate();
    setMinimumSize(main->totalMinimumSize());
}

void ReportWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!loaded_)
        Form_Load();
}

void ReportWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        fitFrame();
}

// The frame is fitted as the window is put into it, while the frame is
// neither shown nor maximized: a maximized frame measures itself without its
// borders and title bar, and a minimum taken then would let the restored
// window come out smaller than its controls.
void ReportWindow::fitFrame()
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!sub || sub == fittedFrame_)
        return;
    fittedFrame_ = sub;
    // Most reports are left through their 退出 (or with the main window): no
    // close box, no system menu with Close; some have no minimise box either.
    Qt::WindowFlags flags =
        Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint;
    if (def_.minimiseBox)
        flags |= Qt::WindowMinimizeButtonHint;
    if (def_.closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    sub->setWindowFlags(flags);
    // Maximising inside the main window drops the window's own minimum size;
    // the frame keeps it, so no button is ever pushed out. The frame not yet
    // holding the window measures its title bar and borders alone.
    const QSize bare = sub->minimumSizeHint();
    const int border = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
    sub->setMinimumSize(std::max(bare.width(), minimumWidth() + 2 * border), bare.height() + minimumHeight());
}

void ReportWindow::Form_Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    fitFrame();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
    applyLayout(VSFlexGrid1, def_);
    if (def_.second)
        applyLayout(VSFlexGrid2, *def_.second);
    fillCombos();

    const auto refill = [this] { cmdcx_Click(); };
    if (!def_.hasButton("cmdcx")) {
        // Windows without a query button fill at once on every choice.
        if (cbockmc)
            onEveryChoice(cbockmc, [this, refill] {
                if (cbokcbj) {
                    const QSignalBlocker block(cbokcbj);
                    cbokcbj->setCurrentIndex(0);
                }
                refill();
            });
        if (cbokcbj)
            onEveryChoice(cbokcbj, [this, refill] {
                if (cbockmc) {
                    const QSignalBlocker block(cbockmc);
                    cbockmc->setCurrentIndex(std::max(0, cbockmc->findData(0)));
                }
                refill();
            });
        if (optmonth) {
            auto modes = [this, refill] {
                cmbmonth->setEnabled(optmonth->isChecked());
                dtpqsrq->setEnabled(!optmonth->isChecked());
                dtpjzrq->setEnabled(!optmonth->isChecked());
                refill();
            };
            connect(optmonth, &QRadioButton::toggled, this, modes);
            onEveryChoice(cmbmonth, refill);
            connect(dtpqsrq, &QDateEdit::dateChanged, this, refill);
            connect(dtpjzrq, &QDateEdit::dateChanged, this, refill);
            cmbmonth->setEnabled(true);
            dtpqsrq->setEnabled(false);
            dtpjzrq->setEnabled(false);
        }
        // Rows still being read wait for fillHeld when the opener asked for it.
        firstFillHeld_ = holdFirstFill_ && readAhead_ && !readAhead_->ready();
        if (!firstFillHeld_ && (!(def_.filters & Period) || ledgerGoods_ != 0))
            cmdcx_Click();
    }
}

// A drop-down's choice runs `chosen` once: a change of entry, and a choice of
// the entry it already shows, which changes nothing and still reads again.
void ReportWindow::onEveryChoice(QComboBox *box, std::function<void()> chosen)
{
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, chosen] {
        chosen();
        // The user's choice of another entry is then also told as chosen.
        changedJustNow_ = box;
        QTimer::singleShot(0, this, [this] { changedJustNow_ = nullptr; });
    });
    connect(box, &QComboBox::activated, this, [this, box, chosen] {
        if (std::exchange(changedJustNow_, nullptr) == box)
            return;
        chosen();
    });
}

void ReportWindow::holdFirstFill()
{
    holdFirstFill_ = true;
}

void ReportWindow::fillHeld()
{
    holdFirstFill_ = false;
    if (!firstFillHeld_)
        return;
    firstFillHeld_ = false;
    // The window seen while the rows are read: the grid's own paint follows
    // its fill.
    if (readAhead_ && !readAhead_->ready())
        ui::paintFrameShownNow(this);
    cmdcx_Click();
}

void ReportWindow::applyLayout(ui::FlexGrid *grid, const ReportDef &def)
{
    glmk::InitGrid(grid, 1, def.gridCols);
    glmk::ApplyGridSet(def.formName, grid, def.gridName, def.columnOrder);
    grid->setSortOnHeaderClick(def.sortable);
    for (const MergeSpec &m : def.merges)
        glmk::MergeGridColumn(def.formName, grid, def.gridName, m.key);
}

void ReportWindow::fillCombos()
{
    // The warehouse drop-downs: "全部仓库" (id 0), then every warehouse.
    for (QComboBox *c : {cbockmc, cbochck, cboshck}) {
        if (!c)
            continue;
        const bool allLast = c == cbockmc && def_.allWarehousesLast;
        if (!allLast)
            c->addItem(QStringLiteral("全部仓库"), 0);
        if (glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT id, ckmc FROM ckglb ORDER BY id")))
            for (r->moveFirst(); !r->eof(); r->moveNext())
                c->addItem(r->text(QStringLiteral("ckmc")), r->integer(QStringLiteral("id")));
        if (allLast)
            c->addItem(QStringLiteral("全部仓库"), 0);
        if (c == cbockmc && !def_.extraWarehouseItem.isEmpty())
            c->addItem(def_.extraWarehouseItem, -1);
        c->setCurrentIndex(allLast ? c->count() - 1 : 0);
    }
    if (cboygmc) {
        if (glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT id, ygmc FROM ygxxb ORDER BY ygbh, id")))
            for (r->moveFirst(); !r->eof(); r->moveNext())
                cboygmc->addItem(r->text(QStringLiteral("ygmc")), r->integer(QStringLiteral("id")));
        cboygmc->setCurrentIndex(-1);
    }
    if (cboyhzh) {
        if (glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT id, yhmc FROM yhzhb ORDER BY id")))
            for (r->moveFirst(); !r->eof(); r->moveNext())
                cboyhzh->addItem(r->text(QStringLiteral("yhmc")), r->integer(QStringLiteral("id")));
        cboyhzh->addItem(QStringLiteral("全部账户"), 0);
        cboyhzh->setCurrentIndex(cboyhzh->count() - 1);
    }
}

bool ReportWindow::oneChosen() const
{
    if (optonedw && optonedw->isChecked() && (txtdwmc->text().trimmed().isEmpty() || tagOf(txtdwmc) == 0))
        return false;
    if (optonesp && optonesp->isChecked() && (txtspmc->text().trimmed().isEmpty() || tagOf(txtspmc) == 0))
        return false;
    if (optonewp && optonewp->isChecked() && (txtwpmc->text().trimmed().isEmpty() || tagOf(txtwpmc) == 0))
        return false;
    if (optoneyg && optoneyg->isChecked() && cboygmc->currentData().toLongLong() == 0)
        return false;
    return true;
}

FilterValues ReportWindow::filterValues() const
{
    FilterValues v;
    if (dtpqsrq) {
        v.from = dtpqsrq->date();
        v.to = dtpjzrq->date();
    }
    if (optmonth && optmonth->isChecked()) {
        const int m = cmbmonth->currentIndex() + 1;
        if (m >= 1 && m <= 12) {
            v.from = QDate(loginState().BusinessDate.year(), m, 1);
            v.to = v.from.addMonths(1).addDays(-1);
        } else {
            // Every statement ends its range at the day after the last one,
            // and SQLite names no day after 9999-12-31.
            v.from = QDate(1, 1, 1);
            v.to = QDate(9999, 12, 30);
        }
    }
    if (cbodjlx)
        v.kind = cbodjlx->currentIndex() < 2 ? cbodjlx->currentIndex() : -1;
    if (cbockmc)
        v.warehouse = std::max<qint64>(0, cbockmc->currentData().toLongLong());
    if (optonedw && optonedw->isChecked())
        v.partner = tagOf(txtdwmc);
    if (optonesp && optonesp->isChecked())
        v.goods = tagOf(txtspmc);
    if (optoneyg && optoneyg->isChecked())
        v.employee = cboygmc->currentData().toLongLong();
    if (cboyhzh)
        v.account = cboyhzh->currentData().toLongLong();
    if (optonewp && optonewp->isChecked())
        v.article = tagOf(txtwpmc);
    if (cbochck)
        v.sourceWarehouse = std::max<qint64>(0, cbochck->currentData().toLongLong());
    if (cboshck)
        v.destWarehouse = std::max<qint64>(0, cboshck->currentData().toLongLong());
    if (optgys)
        v.partnerKind = optgys->isChecked() ? 1 : 2;
    if (cbokcbj)
        v.alarm = std::max(0, cbokcbj->currentIndex());
    v.ledgerGoods = ledgerGoods_;
    v.firstFill = !filledOnce_;
    return v;
}

const ReportDef &ReportWindow::activeDef() const
{
    if (def_.second && cbockmc && cbockmc->currentData().toLongLong() < 0)
        return *def_.second;
    return def_;
}

ui::FlexGrid *ReportWindow::shownGrid() const
{
    return &activeDef() == &def_ ? VSFlexGrid1 : VSFlexGrid2;
}

void ReportWindow::setBusy(bool busy)
{
    for (QPushButton *b : {cmdcx, cmddy, cmdsz, cmddj, cmddc, cmdtc})
        if (b)
            b->setEnabled(!busy);
    // The filters the query reads wait with it; each is given back as it
    // was (a date the month option greys stays grey).
    if (busy) {
        std::vector<QWidget *> waiting = {dtpqsrq, dtpjzrq};
        // A window that fills on a choice of its drop-downs has none to grey.
        if (def_.hasButton("cmdcx"))
            waiting.insert(waiting.end(), {cbodjlx, cbockmc, cbochck, cboshck});
        for (const QString &name : def_.waitWithQuery)
            waiting.push_back(findChild<QWidget *>(name));
        for (QWidget *filter : waiting)
            if (filter && filter->isEnabledTo(this)) {
                filter->setEnabled(false);
                greyedWhileBusy_.push_back(filter);
            }
    } else {
        for (QWidget *filter : greyedWhileBusy_)
            filter->setEnabled(true);
        greyedWhileBusy_.clear();
    }
    if (busy) {
        // The grid a query has cut back shows its header row alone while the
        // rows are read: the screen still held the last query's rows, which
        // read as this one's under the notice.
        for (ui::FlexGrid *g : cutBack_)
            g->paintAsItStands();
        Frame2->adjustSize();
        Frame2->move((width() - Frame2->width()) / 2, (height() - Frame2->height()) / 2);
    }
}

void ReportWindow::cmdcx_Click()
{
    // Rows read ahead serve this query or none.
    const std::unique_ptr<ReportReadAhead> ahead = std::move(readAhead_);
    const ReportDef &def = activeDef();
    const bool chosen = oneChosen();
    if (!chosen && !def.emptiedUnchosen)
        return;
    // The rows shown go before the new ones are read: a long report held
    // twice (shown and just read) doubled the window's memory. The emptied
    // grid is painted only where the query runs long enough for its notice.
    cutBack_.clear();
    for (ui::FlexGrid *g : {VSFlexGrid1, VSFlexGrid2})
        if (g) {
            if (g->isHidden())
                g->setRows(1);
            else if (g->cutToHeaderRow())
                cutBack_.push_back(g);
        }
    table_ = std::make_shared<ReportTable>();
    if (!chosen) {
        render();
        return;
    }
    ReportResult res;
    {
        // A query that answers at once shows no notice and leaves the
        // buttons as they are: nothing could be clicked in between.
        ui::BusyNotice busy(Frame2, lblwait, [this] { setBusy(true); }, [this] {
            dropInputGivenWhileBusy();
            setBusy(false);
        });
        res = runReport(def, filterValues(), ahead.get());
        filledOnce_ = true;
    }
    table_ = std::make_shared<ReportTable>(std::move(res.table));
    render();
    if (def_.employeeListOpenAfterQuery && cboygmc)
        cboygmc->setEnabled(true);
    if (def.exportNeedsRows && cmddc)
        cmddc->setEnabled(table_->dataRows() > 0);
    else if (def_.exportNeedsRows && cmddc)
        cmddc->setEnabled(true); // an article query always ends with rows to export
    if (!res.ok)
        ui::warn(this, glmk::QueryFailureMessage(def.caption, res.error));
}

void ReportWindow::render()
{
    render(activeDef(), shownGrid());
}

void ReportWindow::render(const ReportDef &def, ui::FlexGrid *grid)
{
    ui::FlexGrid *other = grid == VSFlexGrid1 ? VSFlexGrid2 : VSFlexGrid1;
    if (other)
        other->hide();
    grid->show();

    grid->setRedraw(false);
    grid->setRows(1);
    const int cols = grid->cols();
    std::vector<int> source(size_t(cols), -1);
    std::vector<int> mergeOf(size_t(cols), -1);
    for (int c = 1; c < cols; ++c) {
        const QString key = grid->colKey(c);
        if (key.isEmpty())
            continue;
        source[size_t(c)] = table_->keyIndex(key);
        for (size_t m = 0; m < def.merges.size(); ++m)
            if (def.merges[m].key.compare(key, Qt::CaseInsensitive) == 0)
                mergeOf[size_t(c)] = int(m);
    }
    // Caption rows stand under their key, in column 0 when the layout has
    // no column of it.
    int captionCol = 0;
    for (int c = 1; c < cols; ++c)
        if (grid->colKey(c).compare(def.captionKey, Qt::CaseInsensitive) == 0)
            captionCol = c;
    const int captionSource = table_->keyIndex(def.captionKey);
    // The grid makes a cell's text from the table when it is first shown
    // or read, and keeps it; the table keeps none (a printout reads every
    // line once and the grid keeps none of those).
    const std::shared_ptr<const ReportTable> table = table_;
    std::vector<ui::ColumnSource::Text> texts(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        const int s = source[size_t(c)];
        const int caption = c == captionCol ? captionSource : -1;
        if (s >= 0 || caption >= 0)
            texts[size_t(c)] = [table, s, caption](int row) {
                const ReportRow &r = table->rows[size_t(row)];
                const int from = r.kind == RowKind::Caption && caption >= 0 ? caption : s;
                if (from < 0)
                    return QString();
                QString t = r.cells.textOf(size_t(from));
                if (t.contains(QLatin1Char('\t')))
                    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
                return t;
            };
    }
    if (def.numberRows)
        texts[0] = [](int row) { return QString::number(row + 1); };
    // A total label bound to its column: the cell the row leaves empty there.
    if (const int c = def.totals.totalLabelColumn; c > 0 && c < cols)
        texts[size_t(c)] = [table, own = texts[size_t(c)], label = def.totals.totalLabel](int row) {
            QString t = own ? own(row) : QString();
            if (t.isEmpty() && table->rows[size_t(row)].kind == RowKind::Total)
                t = label;
            return t;
        };
    // The figures the number cells show, as the statement gave them or as
    // the totals added them up: a printout and an export take these.
    std::vector<ui::ColumnSource::Figure> figures(static_cast<size_t>(cols));
    for (int c = 1; c < cols; ++c)
        if (const int s = source[size_t(c)]; s >= 0)
            figures[size_t(c)] = [table, s, caption = c == captionCol](int row) -> std::optional<double> {
                const ReportRow &r = table->rows[size_t(row)];
                if (caption && r.kind == RowKind::Caption)
                    return std::nullopt;
                return r.figure(size_t(s));
            };
    // The days the date cells show, as the statement gave them.
    std::vector<ui::ColumnSource::Date> dates(static_cast<size_t>(cols));
    for (int c = 1; c < cols; ++c)
        if (const int s = source[size_t(c)]; s >= 0)
            dates[size_t(c)] = [table, s, caption = c == captionCol](int row) -> std::optional<QDate> {
                const ReportRow &r = table->rows[size_t(row)];
                if (caption && r.kind == RowKind::Caption)
                    return std::nullopt;
                return r.cells.storedDate(size_t(s));
            };
    // Cell data: the group id a merged column's cells join within, and the
    // mark of the total and blank rows the printed page totals leave out.
    std::vector<ui::ColumnSource::Data> data(static_cast<size_t>(cols));
    data[0] = [table](int row) {
        const RowKind kind = table->rows[size_t(row)].kind;
        return kind == RowKind::Data || kind == RowKind::Caption ? QVariant()
                                                                 : QVariant(QString::fromLatin1(print::kTotalRowMark));
    };
    // Merging asks the table whether neighbours join, so it makes no text.
    std::vector<ui::ColumnSource::Joins> joins(static_cast<size_t>(cols));
    for (int c = 1; c < cols; ++c) {
        const int m = mergeOf[size_t(c)];
        // A column that merges equal neighbours anywhere joins by its texts
        // alone, a total row's with the rows above it too; one that merges
        // within groups keeps their ids as its cells' data.
        const bool anywhere = m < 0 || def.merges[size_t(m)].groupField.isEmpty();
        if (!anywhere)
            data[size_t(c)] = [table, m](int row) {
                const ReportCells &merge = table->rows[size_t(row)].merge;
                return size_t(m) < merge.size() ? QVariant(merge[size_t(m)]) : QVariant();
            };
        const int s = source[size_t(c)];
        if (!grid->mergeCol(c) || s < 0 || c == captionCol)
            continue;
        joins[size_t(c)] = [table, s, m, anywhere](int a, int b) {
            const ReportRow &x = table->rows[size_t(a)], &y = table->rows[size_t(b)];
            const size_t k = size_t(s);
            if (x.cells.shownEmpty(k) || !x.cells.sameText(k, y.cells))
                return false;
            if (anywhere)
                return true;
            const size_t g = size_t(m);
            const bool hx = g < x.merge.size(), hy = g < y.merge.size();
            return hx == hy && (!hx || x.merge.sameText(g, y.merge));
        };
    }
    // Captions, sub-totals, totals and the bold columns are told by the
    // table too: a long report's rows keep no style of their own.
    std::vector<char> boldCol(size_t(cols), 0);
    for (const QString &key : def.boldKeys)
        for (int c = 1; c < cols; ++c)
            if (grid->colKey(c).compare(key, Qt::CaseInsensitive) == 0)
                boldCol[size_t(c)] = 1;
    auto bold = [table, captionCol, boldCol = std::move(boldCol)](int row, int c) {
        const ReportRow &r = table->rows[size_t(row)];
        const RowKind kind = r.kind;
        if (kind != RowKind::Data && kind != RowKind::Blank && kind != RowKind::Caption && !r.plain)
            return true;
        return boldCol[size_t(c)] != 0 || (kind == RowKind::Caption && c == captionCol);
    };
    auto rows = std::make_shared<ui::ColumnSource>(int(table->rows.size()), std::move(texts), std::move(data),
                                                   std::move(joins), std::move(bold));
    rows->setFigures(std::move(figures));
    rows->setDates(std::move(dates));
    grid->appendRows(std::move(rows));
    const int last = grid->rows() - 1;
    const bool merge = !def.merges.empty() && (!chkhblb || chkhblb->isChecked());
    grid->setMergeCells(merge ? ui::MergeMode::Free : ui::MergeMode::FixedOnly);
    grid->setRedraw(true);
    if (last >= 1)
        grid->setRow(1);
}

void ReportWindow::sortRows(ui::FlexGrid *grid, const ReportDef &def, int col, Qt::SortOrder order)
{
    const int k = table_->keyIndex(grid->colKey(col));
    if (k >= 0) {
        // The grid still reads the table it shows: sort a copy.
        table_ = std::make_shared<ReportTable>(*table_);
        // Data rows by value (numbers as numbers, dates by the stored day
        // whatever form they show in), each run of them between captions,
        // sub-totals and totals on its own; those rows stay put unless the
        // report sorts its totals with them.
        auto less = [k](const ReportRow &a, const ReportRow &b) {
            if (const auto dx = a.cells.storedDate(size_t(k)), dy = b.cells.storedDate(size_t(k)); dx && dy)
                return *dx < *dy;
            const QString &x = a.cells[size_t(k)], &y = b.cells[size_t(k)];
            bool ox = false, oy = false;
            const double vx = ui::parseGridNumber(x, &ox), vy = ui::parseGridNumber(y, &oy);
            if (ox && oy)
                return vx < vy;
            if (ox != oy)
                return ox; // numbers before text
            return x.localeAwareCompare(y) < 0;
        };
        auto &rows = table_->rows;
        const bool all = def.totalsSortWithRows;
        for (auto run = rows.begin(); run != rows.end();) {
            if (!all && run->kind != RowKind::Data) {
                ++run;
                continue;
            }
            auto end = all ? rows.end() : std::find_if(run, rows.end(), [](const ReportRow &r) {
                return r.kind != RowKind::Data;
            });
            if (order == Qt::AscendingOrder)
                std::stable_sort(run, end, less);
            else
                std::stable_sort(run, end, [&](const ReportRow &a, const ReportRow &b) { return less(b, a); });
            run = end;
        }
    }
    render(def, grid);
}

void ReportWindow::cmddj_Click()
{
    ui::FlexGrid *grid = shownGrid();
    const int r = grid->row();
    if (r < 1 || r > int(table_->rows.size()))
        return;
    const ReportDef &def = activeDef();
    qint64 id = 0;
    if (!def.drillIdKey.isEmpty()) {
        bool ok = false;
        id = table_->cell(r - 1, def.drillIdKey).toLongLong(&ok);
        if (!ok)
            return; // sub-total, total and empty rows open nothing
    }
    const QString kind = def.drillKindKey.isEmpty() ? QString() : table_->cell(r - 1, def.drillKindKey);
    const auto target = std::find_if(def.drill.begin(), def.drill.end(), [&](const DrillTarget &t) {
        return t.kindText.isEmpty() || t.kindText == kind;
    });
    if (target == def.drill.end())
        return;
    auto &registry = shell::WindowRegistry::instance();
    if (findReport(target->window)) {
        registry.open(target->window, shell::OpenAs::NonModal, [this, id](QWidget *w) {
            if (auto *report = qobject_cast<ReportWindow *>(w))
                report->openedFrom(this, id);
        });
        return;
    }
    // The document's own entry window, read-only; until that window is
    // registered, nothing opens.
    if (registry.hasViewer(target->window))
        registry.view(target->window, id,
                      target->leavesGridSettings ? shell::ViewFrom::Lookup : shell::ViewFrom::Report);
}

void ReportWindow::openedFrom(const ReportWindow *from, qint64 id)
{
    Form_Load();
    if (def_.filters & Period) {
        setLedgerGoods(id);
        return;
    }
    if (dtpqsrq && from->dtpqsrq) {
        dtpqsrq->setDate(from->dtpqsrq->date());
        dtpjzrq->setDate(from->dtpjzrq->date());
    }
    cmdcx_Click();
}

void ReportWindow::setLedgerGoods(qint64 spid)
{
    ledgerGoods_ = spid;
    refreshLedgerLabel();
    if (loaded_)
        cmdcx_Click();
}

void ReportWindow::refreshLedgerLabel()
{
    if (!lblpath)
        return;
    glmk::SqlResult r = glmk::ExecSql(QStringLiteral("SELECT spbh, spmc FROM spxxb WHERE id = ?"), {ledgerGoods_});
    if (!r || r->recordCount() == 0)
        return;
    r->moveFirst();
    QString text;
    if (!r->text(QStringLiteral("spbh")).isEmpty())
        text = QStringLiteral("商品编号：") + r->text(QStringLiteral("spbh"));
    if (!r->text(QStringLiteral("spmc")).isEmpty())
        text += QStringLiteral("    商品名称：") + r->text(QStringLiteral("spmc"));
    if (!text.isEmpty())
        lblpath->setText(text);
}

void ReportWindow::cmddy_Click()
{
    glmk::PrintGrid(this, def_.formName, shownGrid(), QStringLiteral("Vsflexgrid1"));
}

void ReportWindow::cmdsz_Click()
{
    const ReportDef &def = activeDef();
    if (!glmk::ShowGridSet(this, def.formName, def.gridName, def.columnOrder, !def.gridSetKeepsFlag))
        return;
    applyLayout(shownGrid(), def);
    cmdcx_Click();
}

void ReportWindow::cmddc_Click()
{
    glmk::ExportGridToExcel(this, shownGrid());
}

void ReportWindow::cmdtc_Click()
{
    close();
}

void ReportWindow::cmddwmc_Click()
{
    const bool picked = (def_.filters & AnyPartner) ? pickers::frmxz_wldw::pick(this)
                        : (def_.filters & Supplier) ? pickers::frmxz_gys::pick(this)
                                                    : pickers::frmxz_kh::pick(this);
    if (!picked || loginState().PickedPartnerName.isEmpty())
        return;
    txtdwmc->setText(loginState().PickedPartnerName);
    txtdwmc->setProperty("Tag", QString::number(loginState().PickedPartnerId));
}

void ReportWindow::cmdwpmc_Click()
{
    if (!pickers::frmxz_wp::pick(this) || loginState().PickedArticleName.isEmpty())
        return;
    txtwpmc->setText(loginState().PickedArticleName);
    txtwpmc->setProperty("Tag", QString::number(loginState().PickedArticleId));
}

void ReportWindow::cmdspmc_Click()
{
    if (!pickers::frmxz_sp::pick(this) || loginState().PickedGoodsName.isEmpty())
        return;
    txtspmc->setText(loginState().PickedGoodsName);
    txtspmc->setProperty("Tag", loginState().PickedGoodsId);
}

} // namespace reports
