#include "shared/listframe/ListFrame.h"

#include "shared/listframe/SearchHook.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ShownBeforeFilled.h"
#include "shared/Glmk.h"
#include "shared/ReadAhead.h"
#include "shared/LoginState.h"
#include "shared/grid/GridExport.h"
#include "shared/grid/GridLayout.h"
#include "shared/grid/frmGridSet.h"
#include "shared/input/StoredFigure.h"
#include "shared/print/PrintButton.h"
#include "shell/Advert.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

namespace listframe
{

namespace
{
// The window's outer size counts its borders and caption bar, as the
// placements below were measured with them.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 435;
constexpr int kButtonWidthTwips = 1215;
constexpr int kButtonHeightTwips = 375;

using ui::px;

int tw(int pixels)
{
    return ui::pixelsToTwips(pixels);
}
} // namespace

ListFrame::ListFrame(ListFrameConfig config, QWidget *parent) : QWidget(parent), config_(std::move(config))
{
    if (!config_.firstFillSql.isEmpty())
        readAhead_ = std::make_unique<glmk::ReadAhead>(config_.firstFillSql, config_.firstFillParams);
    setObjectName(config_.formName);
    setWindowTitle(config_.caption);
    buildControls();
    resize(px(11400), px(7200));
}

ListFrame::~ListFrame() = default;

QPushButton *ListFrame::makeButton(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    const QSize hint = b->sizeHint();
    b->resize(std::max(hint.width(), px(kButtonWidthTwips)), std::max(hint.height(), px(kButtonHeightTwips)));
    return b;
}

void ListFrame::buildControls()
{
    VSFlexGrid1 = new ui::FlexGrid(this);
    VSFlexGrid1->setObjectName(config_.gridName);
    cmdxz = makeButton(QStringLiteral("cmdxz"), config_.addCaption);
    cmdxg = makeButton(QStringLiteral("cmdxg"), config_.modifyCaption);
    cmdsc = makeButton(QStringLiteral("cmdsc"), config_.deleteCaption);
    cmdcz = makeButton(QStringLiteral("cmdcz"), QStringLiteral("查找(&Q)"));
    cmdsx = makeButton(QStringLiteral("cmdsx"), QStringLiteral("刷新(&R)"));
    cmddy = makeButton(QStringLiteral("cmddy"), QStringLiteral("打印(&P)"));
    cmddc = makeButton(QStringLiteral("cmddc"), QStringLiteral("导出(&T)"));
    cmdgrid = makeButton(QStringLiteral("cmdgrid"), QStringLiteral("表格设置(&G)"));
    cmdtc = makeButton(QStringLiteral("cmdtc"), QStringLiteral("退出(&X)"));
    Imgjbxx_in = new QLabel(this);
    Imgjbxx_in->setObjectName(config_.bannerName);
    Imgjbxx_in->setCursor(Qt::PointingHandCursor);
    Imgjbxx_in->installEventFilter(this);
    lblpath = new QLabel(config_.path, this);
    lblpath->setObjectName(QStringLiteral("lblpath"));
    lblpath->adjustSize();

    connect(cmdxz, &QPushButton::clicked, this, &ListFrame::cmdxz_Click);
    connect(cmdxg, &QPushButton::clicked, this, &ListFrame::cmdxg_Click);
    connect(cmdsc, &QPushButton::clicked, this, &ListFrame::cmdsc_Click);
    connect(cmdcz, &QPushButton::clicked, this, &ListFrame::cmdcz_Click);
    connect(cmdsx, &QPushButton::clicked, this, &ListFrame::cmdsx_Click);
    connect(cmddy, &QPushButton::clicked, this, &ListFrame::cmddy_Click);
    connect(cmddc, &QPushButton::clicked, this, &ListFrame::cmddc_Click);
    connect(cmdgrid, &QPushButton::clicked, this, &ListFrame::cmdgrid_Click);
    connect(cmdtc, &QPushButton::clicked, this, &ListFrame::cmdtc_Click);
    // Wherever in the grid it falls: modify takes the current row.
    connect(VSFlexGrid1, &ui::FlexGrid::doubleClicked, this, [this] {
        if (cmdxg->isEnabled())
            cmdxg_Click();
    });
    connect(VSFlexGrid1, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid1); });
}

void ListFrame::setSidePanel(QWidget *panel, int widthTwips)
{
    sidePanel_ = panel;
    sidePanelTwips_ = widthTwips;
    panel->setParent(this);
    placeControls();
}

void ListFrame::setTopPanel(QWidget *panel)
{
    topPanel_ = panel;
    panel->setParent(this);
    // The panel grows with what a list adds to it and with its texts (the
    // deposit total): placed again whenever its layout asks.
    panel->installEventFilter(this);
    placeControls();
}

void ListFrame::addTopControl(QWidget *control, int leftTwips, int topTwips)
{
    control->setParent(this);
    // It grows with its text (the deposit total): placed again then.
    control->installEventFilter(this);
    topControls_.push_back({control, leftTwips, topTwips});
    placeControls();
}

bool ListFrame::canSearch() const
{
    return searchOffered(config_.formName);
}

void ListFrame::addButton(QPushButton *button, ButtonPlace place)
{
    button->setParent(this);
    const QSize hint = button->sizeHint();
    button->resize(std::max(hint.width(), px(kButtonWidthTwips)), std::max(hint.height(), px(kButtonHeightTwips)));
    (place == ButtonPlace::BottomLeft ? extraLeft_ : extraRight_).push_back(button);
    placeControls();
}

void ListFrame::setGridPanel(QGroupBox *panel)
{
    gridPanel_ = panel;
    panel->setParent(this);
    VSFlexGrid1->setParent(panel);
    panel->show();
    VSFlexGrid1->show();
    placeControls();
}

void ListFrame::setButtonOrder(std::vector<QPushButton *> left, std::vector<QPushButton *> right)
{
    leftOrder_ = std::move(left);
    rightOrder_ = std::move(right);
    placeControls();
}

QRect ListFrame::gridArea() const
{
    return gridPanel_ ? gridPanel_->geometry() : VSFlexGrid1->geometry();
}

void ListFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void ListFrame::startLeftButtonsUnderGrid()
{
    leftButtonsUnderGrid_ = true;
    placeControls();
}

int ListFrame::gridLeftTwips() const
{
    // The gap beside the side panel holds the handle that hides the panel.
    return sidePanel_ ? 100 + sidePanelTwips_ + 300 : 100;
}

void ListFrame::keepButtonsApart()
{
    // The bottom row: the left group from 100, the right group ending 250
    // before the edge, and at least 200 between them; the grid-settings
    // button and the path above the grid.
    int needed = 100 + 200 + 250 - kFrameWidthTwips;
    std::vector<QPushButton *> row{cmdxz, cmdxg, cmdsc, cmdtc, cmddy, cmddc, cmdsx, cmdcz};
    row.insert(row.end(), extraLeft_.begin(), extraLeft_.end());
    row.insert(row.end(), extraRight_.begin(), extraRight_.end());
    for (QPushButton *b : row)
        needed += tw(b->width()) + 30;
    const int panel = topPanel_ ? tw(topPanel_->sizeHint().width()) + 100 : 0;
    int leftEnd = 100 + tw(lblpath->width());
    for (const TopControl &c : topControls_)
        leftEnd = std::max(leftEnd, c.left + tw(c.control->width()));
    const int top = leftEnd + 300 + panel + tw(cmdgrid->width()) + 1500 - kFrameWidthTwips;
    setMinimumSize(std::max(minimumWidth(), px(std::max(needed, top))), std::max(minimumHeight(), px(3600)));
}

void ListFrame::placeControls()
{
    // A caption set after the button was made (查找供应商) keeps room for its text.
    for (QPushButton *b : findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        if (b->width() < b->sizeHint().width())
            b->resize(b->sizeHint().width(), b->height());
    keepButtonsApart();
    const int W = tw(width()) + kFrameWidthTwips;
    const int H = tw(height()) + kFrameHeightTwips;
    // A placement that would need a negative size (a tiny or minimized
    // window) is skipped; the others are still made.
    auto place = [](QWidget *w, int left, int top, int width, int height) {
        if (width <= 0 || height <= 0)
            return;
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    // A control a window holding this list took for itself (its banner, its
    // path line) is that window's to place.
    auto own = [&](QWidget *w, int left, int top) {
        if (w->parentWidget() == this)
            place(w, left, top, tw(w->width()), tw(w->height()));
    };

    const int gridLeft = gridLeftTwips();
    if (sidePanel_)
        place(sidePanel_, 100, 900, sidePanelTwips_, H - 2200);
    const int gridWidth = W - 350 - (gridLeft - 100);
    if (gridPanel_) {
        place(gridPanel_, gridLeft, 900, gridWidth, H - 2200);
        // The grid starts under the panel's caption, however tall the font
        // draws it.
        const int top = std::max(210, tw(gridPanel_->contentsRect().top()) + 30);
        place(VSFlexGrid1, 90, top, gridWidth - 180, H - 2200 - top - 100);
    } else {
        place(VSFlexGrid1, gridLeft, 900, gridWidth, H - 2200);
    }
    own(Imgjbxx_in, 100, 100);
    own(lblpath, 200, 440);
    for (const TopControl &c : topControls_)
        own(c.control, c.left, c.top);
    own(cmdgrid, W - tw(cmdgrid->width()) - 300, 300);
    if (topPanel_) {
        topPanel_->resize(topPanel_->sizeHint().expandedTo(topPanel_->minimumSizeHint()));
        own(topPanel_, W - tw(cmdgrid->width()) - 300 - 100 - tw(topPanel_->width()), 300);
    }

    const int bottom = H - 1100;
    const std::vector<QPushButton *> left = leftButtons(), right = rightButtons();
    // Under the grid where the row has room there; towards the window's
    // edge, as far as 100, where it would reach the right group.
    int x = 100;
    if (leftButtonsUnderGrid_) {
        int room = W - 250 - 200;
        for (const auto *group : {&left, &right})
            for (QPushButton *b : *group)
                room -= tw(b->width()) + 30;
        x = std::max(100, std::min(gridLeft + 120, room));
    }
    for (QPushButton *b : left) {
        own(b, x, bottom);
        x += tw(b->width()) + 30;
    }
    x = W - 250;
    for (QPushButton *b : right) {
        x -= tw(b->width());
        own(b, x, bottom);
        x -= 30;
    }
}

std::vector<QPushButton *> ListFrame::leftButtons() const
{
    if (!leftOrder_.empty())
        return leftOrder_;
    std::vector<QPushButton *> left{cmdxz, cmdxg, cmdsc};
    left.insert(left.end(), extraLeft_.begin(), extraLeft_.end());
    return left;
}

std::vector<QPushButton *> ListFrame::rightButtons() const
{
    if (!rightOrder_.empty())
        return rightOrder_;
    std::vector<QPushButton *> right{cmdtc, cmddy, cmddc, cmdsx, cmdcz};
    right.insert(right.end(), extraRight_.begin(), extraRight_.end());
    return right;
}

void ListFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (loaded_)
        return;
    loaded_ = true;
    Form_Load();
}

void ListFrame::applyLayout()
{
    glmk::ApplyGridSet(config_.formName, VSFlexGrid1, config_.gridName);
    afterLayout();
}

void ListFrame::Form_Load()
{
    glmk::InitGrid(VSFlexGrid1, 1, config_.gridCols);
    applyLayout();
    const LoginState &login = loginState();
    if (!login.hasRight(config_.editRight)) {
        cmdxz->setEnabled(false);
        cmdxg->setEnabled(false);
        cmdsc->setEnabled(false);
    }
    // A closed year's copy is read-only: its records and layouts stay as
    // they were (the editors still show a record, without saving).
    if (!login.isWritable()) {
        cmdsc->setEnabled(false);
        cmdgrid->setEnabled(false);
    }
    cmdcz->setEnabled(canSearch());
    // Rows still being read wait for fillHeld when the opener asked for it.
    firstFillHeld_ = holdFirstFill_ && readAhead_ && !readAhead_->ready();
    if (!firstFillHeld_)
        refresh();
    if (!bannerLeftOut_)
        ShowBanner();
    placeControls();
}

void ListFrame::fillHeld()
{
    holdFirstFill_ = false;
    if (!firstFillHeld_)
        return;
    firstFillHeld_ = false;
    // The window seen while the rows are read: the grid's own paint follows
    // its fill.
    if (readAhead_ && !readAhead_->ready())
        ui::paintShownNow(this);
    refresh();
}

void ListFrame::refresh()
{
    fill(config_.defaultQuery);
}

CellFormat ListFrame::cellFormat(const QString &key, const db::Recordset &rs) const
{
    return fieldText(rs, key);
}

void ListFrame::fill(const QString &sql, const QVariantList &params)
{
    fillRows(sql, params);
    afterFill();
}

void ListFrame::fillRows(const QString &sql, const QVariantList &params)
{
    ui::FlexGrid *g = VSFlexGrid1;
    g->setRedraw(false);
    g->setRows(1);
    filled_.reset();
    firstFillHeld_ = false;
    std::optional<glmk::SqlResult> ahead;
    if (readAhead_) {
        ahead = readAhead_->take(sql, params);
        readAhead_.reset();
    }
    glmk::SqlResult r = ahead ? std::move(*ahead) : glmk::ExecSql(sql, params);
    if (!r.ok() || !r.isQuery() || r->recordCount() == 0) {
        g->setRedraw(true);
        if (!r.ok())
            ui::warn(this, glmk::QueryFailureMessage(objectName(), r.error() + QStringLiteral(" | ") + sql));
        return;
    }
    // Which column is written how: decided once, not per cell. The grid
    // keeps the result and makes a cell's text when it is first drawn or
    // read, so a long list costs little more than its query. Hidden
    // columns are filled too: windows read their keys (id, lbkey) and a
    // hidden column may still be printed.
    auto result = std::make_shared<db::Recordset>(r.rs());
    filled_ = result;
    std::vector<ui::ColumnSource::Text> texts(size_t(g->cols()));
    std::vector<ui::ColumnSource::Figure> figures(size_t(g->cols()));
    std::vector<ui::ColumnSource::Data> dates(size_t(g->cols()));
    // The row numbers are made as lazily as the cells: the rows start at 1.
    texts[0] = [](int row) { return QString::number(row + 1); };
    for (int c = 1; c < g->cols(); ++c) {
        const CellFormat format = cellFormat(g->colKey(c), *result);
        texts[size_t(c)] = [result, text = format.text](int row) {
            result->setAbsolutePosition(row + 1);
            return text(*result);
        };
        if (format.figure)
            figures[size_t(c)] = [result, figure = format.figure](int row) {
                result->setAbsolutePosition(row + 1);
                return figure(*result);
            };
        if (format.date)
            dates[size_t(c)] = [result, date = format.date](int row) -> QVariant {
                result->setAbsolutePosition(row + 1);
                return date(*result);
            };
    }
    auto source = std::make_shared<ui::ColumnSource>(result->recordCount(), std::move(texts), std::move(dates));
    source->setFigures(std::move(figures));
    g->appendRows(std::move(source));
    g->setRedraw(true);
    g->select(1, 0);
}

void ListFrame::appendRecord(const db::Recordset &rs, const QStringList &keep)
{
    ui::FlexGrid *g = VSFlexGrid1;
    const int row = g->rows();
    g->setRows(row + 1);
    for (int c = 1; c < g->cols(); ++c) {
        const QString key = g->colKey(c);
        if (!keep.contains(key, Qt::CaseInsensitive))
            writeCell(row, c, rs);
    }
    if (config_.numbersAppendedRow)
        glmk::NumberGridRows(g);
}

void ListFrame::rewriteRow(int row, const db::Recordset &rs, const QStringList &keep)
{
    ui::FlexGrid *g = VSFlexGrid1;
    if (row < 1 || row >= g->rows())
        return;
    for (int c = 1; c < g->cols(); ++c) {
        const QString key = g->colKey(c);
        if (key.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 || keep.contains(key, Qt::CaseInsensitive) ||
            (rs.hasField(key) && rs.isNull(key)))
            continue;
        writeCell(row, c, rs);
    }
}

void ListFrame::writeCell(int row, int col, const db::Recordset &rs)
{
    ui::FlexGrid *g = VSFlexGrid1;
    const CellFormat format = cellFormat(g->colKey(col), rs);
    const QString text = format(rs);
    // A number keeps its figure as the filled rows do: a printout and an
    // export take it, not the text that shows it rounded.
    if (const std::optional<double> figure = format.figure ? format.figure(rs) : std::nullopt)
        glmk::ShowCellFigure(g, row, g->colKey(col), *figure, text);
    else
        g->setTextMatrix(row, col, text);
    if (format.date)
        g->setCellData(row, col, format.date(rs));
}

int ListFrame::keyColumn(const QString &key) const
{
    int found = -1;
    for (int c = 0; c < VSFlexGrid1->cols(); ++c) {
        if (VSFlexGrid1->colKey(c).compare(key, Qt::CaseInsensitive) == 0)
            found = c;
    }
    return found;
}

bool ListFrame::currentId(qint64 *id) const
{
    const int row = VSFlexGrid1->row();
    const int col = idColumn();
    if (VSFlexGrid1->rows() <= 1 || row < 1 || col < 0)
        return false;
    bool ok = false;
    *id = VSFlexGrid1->textMatrix(row, col).trimmed().toLongLong(&ok);
    return ok;
}

void ListFrame::cmdsx_Click()
{
    refresh();
}

void ListFrame::cmdcz_Click()
{
    openSearch({this, config_.formName, config_.gridName, config_.searchCaption});
}

void ListFrame::cmdgrid_Click()
{
    if (!glmk::ShowGridSet(this, config_.formName, config_.gridName, glmk::ColumnOrder::Movable,
                           !config_.gridSetKeepsFlag))
        return;
    applyLayout();
    refillAfterLayout();
}

void ListFrame::cmddc_Click()
{
    glmk::ExportGridToExcel(this, VSFlexGrid1);
}

void ListFrame::cmddy_Click()
{
    if (printHandler_) {
        printHandler_();
        return;
    }
    // The print layout is read under the grid name "Vsflexgrid1": the same rows.
    glmk::PrintGrid(this, config_.formName, VSFlexGrid1, QStringLiteral("Vsflexgrid1"));
}

void ListFrame::cmdtc_Click()
{
    if (exitHandler_)
        exitHandler_();
    else
        close();
}

void ListFrame::cmdxz_Click()
{
    openEditor(EditorMode::Add, 0);
    // The editor appended what it saved: the last row is the new record.
    if (VSFlexGrid1->rows() >= 2)
        VSFlexGrid1->select(VSFlexGrid1->rows() - 1, 0);
    glmk::NumberGridRows(VSFlexGrid1);
}

void ListFrame::cmdxg_Click()
{
    qint64 id = 0;
    if (!currentId(&id) || !allowModify(VSFlexGrid1->row()))
        return;
    openEditor(EditorMode::Edit, id);
}

void ListFrame::cmdsc_Click()
{
    qint64 id = 0;
    // A closed year's copy keeps its records.
    if (!loginState().isWritable() || !currentId(&id) || !allowDelete(id))
        return;
    const DeleteRules rules = deleteRules();
    if (!rules.question.isEmpty() &&
        ui::msgBox(this, rules.question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    const int row = VSFlexGrid1->row();
    if (!rules.finalQuestion.isEmpty()) {
        const CheckOutcome pre = checkReferences(rules.plan.checks, id);
        if (pre.kind == CheckOutcome::Held) {
            ui::info(this, pre.message);
            return;
        }
        if (pre.kind == CheckOutcome::Failed) {
            ui::warn(this, QStringLiteral("删除失败：") + pre.message);
            return;
        }
        if (ui::msgBox(this, rules.finalQuestion, ui::Buttons::OkCancel, ui::Icon::Question,
                       QString::fromUtf8(ui::kConfirmTitle)) != ui::Answer::Ok)
            return;
    }
    const DeleteOutcome out = deleteRecord(rules.plan, id);
    switch (out.kind) {
    case DeleteOutcome::Refused:
        ui::info(this, out.message);
        return;
    case DeleteOutcome::Failed:
        ui::warn(this, QStringLiteral("删除失败：") + out.message);
        return;
    case DeleteOutcome::NotFound:
        // Someone else deleted it: the row leaves the list without a word,
        // as a deleted one does.
        break;
    case DeleteOutcome::Deleted:
        break;
    }
    VSFlexGrid1->removeItem(row);
    glmk::NumberGridRows(VSFlexGrid1);
}

void showSavedRecord(ListFrame *list, const QString &table, qint64 id, bool asNewRow, const QStringList &keep)
{
    if (!list || !db::isIdentifier(table))
        return;
    auto r = glmk::ExecSql(QStringLiteral("SELECT * FROM %1 WHERE id=?").arg(table), {id});
    if (!r.ok() || r->eof())
        return;
    if (asNewRow)
        list->appendRecord(r.rs(), keep);
    else
        list->rewriteRow(list->VSFlexGrid1->row(), r.rs(), keep);
}

void ListFrame::ShowBanner()
{
    // Without the slot's row (or its database) the banner is left as it
    // stands: empty, with the hand pointer it was made with.
    const shell::Banner banner = shell::readBanner(config_.bannerSlot);
    if (!banner.found)
        return;
    QString &link = loginState().*config_.bannerLink;
    if (!banner.link.isNull())
        link = banner.link.toString();
    Imgjbxx_in->setCursor(link.trimmed().size() < 5 ? Qt::ArrowCursor : Qt::PointingHandCursor);
    const QByteArray &picture = banner.picture;
    QPixmap pixmap;
    if (!picture.isEmpty() && pixmap.loadFromData(picture)) {
        Imgjbxx_in->setPixmap(pixmap);
        const QSize fixed = config_.bannerTwips;
        Imgjbxx_in->setScaledContents(!fixed.isEmpty());
        Imgjbxx_in->resize(fixed.isEmpty() ? pixmap.size() : QSize(px(fixed.width()), px(fixed.height())));
    }
}

void ListFrame::leaveOutBanner()
{
    bannerLeftOut_ = true;
    Imgjbxx_in->hide();
}

void ListFrame::Imgjbxx_in_Click()
{
    const QString link = (loginState().*config_.bannerLink).trimmed();
    if (link.size() <= 5)
        return;
    // Only web addresses leave the program.
    const QUrl url(link);
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        ui::openExternal(url);
}

bool ListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == topPanel_ && event->type() == QEvent::LayoutRequest)
        placeControls();
    if (event->type() == QEvent::Resize)
        for (const TopControl &c : topControls_)
            if (watched == c.control)
                keepButtonsApart();
    if (watched == Imgjbxx_in && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Imgjbxx_in_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace listframe
