/*
 * Runs the search window the pickers share: a condition list, a keyword box, an optional category
 * tree and a grid, with the differences taken from the FrameSpec. load() creates search_ and lays
 * out the grid, so it has to come before any search. The handlers then get a statement from
 * search_ and pass it to fill(), which rewrites the grid. The opening list is also kept for the
 * life of the program, so reopening a picker can skip the query while nothing it depends on has
 * changed. A chosen row leaves as a signal, which FramePicker answers with handOver() and
 * accept().
 */
#include "pickers/SearchPickerFrame.h"
#include "platform/ui/TabOrder.h"

#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "shared/grid/GridLayout.h"
#include "shared/input/InputHelpers.h"
#include "shared/tree/CategoryTree.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

namespace pickers {

static QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

static QWidget *inFrame(QGroupBox *frame, QWidget *content)
{
    // Adding the content to the frame's layout makes the frame its parent, in place of the one it
    // was created with.
    auto *lay = new QVBoxLayout(frame);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(content);
    return frame;
}

SearchPickerFrame::SearchPickerFrame(FrameSpec spec, QWidget *parent) : QWidget(parent), spec_(std::move(spec))
{
    const FrameNames &n = spec_.names;
    Label1 = new QLabel(QStringLiteral("查询条件："), this);
    Label1->setObjectName(n.label);
    cmbcxtj = new QComboBox(this);
    cmbcxtj->setObjectName(n.condition);
    cmbcxtj->setEditable(spec_.editableCondition);
    cmbcxtj->setMinimumWidth(110);
    txtgjz = new QLineEdit(this);
    txtgjz->setObjectName(n.keyword);
    cmdcx = button(n.query, QStringLiteral("查询(&Q)"), this);
    cmdxs = button(n.showAll, QStringLiteral("显示全部(&L)"), this);

    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(Label1);
    searchRow->addWidget(cmbcxtj);
    searchRow->addWidget(txtgjz, 1);
    searchRow->addWidget(cmdcx);
    searchRow->addWidget(cmdxs);

    auto *middle = new QHBoxLayout;
    // Without a tree spec no tree is created, and the other methods take a null TreeView as the
    // sign of a picker without categories.
    if (spec_.tree) {
        TreeView = new QTreeWidget(this);
        TreeView->setObjectName(n.tree);
        TreeView->setHeaderHidden(true);
        TreeView->setColumnCount(1);
        Frame1 = new QGroupBox(spec_.treeFrameCaption, this);
        Frame1->setObjectName(n.treeFrame);
        Frame1->setFixedWidth(210);
        middle->addWidget(inFrame(Frame1, TreeView));
        connect(TreeView, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { TreeView_NodeClick(node); });
    }
    VSFlexGrid = new ui::FlexGrid(this);
    VSFlexGrid->setObjectName(n.grid);
    if (spec_.gridFrameCaption.isEmpty()) {
        middle->addWidget(VSFlexGrid, 1);
    } else {
        Frame2 = new QGroupBox(spec_.gridFrameCaption, this);
        Frame2->setObjectName(n.gridFrame);
        middle->addWidget(inFrame(Frame2, VSFlexGrid), 1);
    }

    auto *bottom = new QHBoxLayout;
    if (spec_.add) {
        cmdadd = button(spec_.add->objectName, spec_.add->caption, this);
        bottom->addWidget(cmdadd);
        connect(cmdadd, &QPushButton::clicked, this, &SearchPickerFrame::cmdadd_Click);
    }
    bottom->addStretch(1);
    cmdxz = button(n.choose, QStringLiteral("选择(&C)"), this);
    cmdtc = button(n.exit, QStringLiteral("退出(&X)"), this);
    bottom->addWidget(cmdxz);
    bottom->addWidget(cmdtc);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(searchRow);
    lay->addLayout(middle, 1);
    lay->addLayout(bottom);

    // Qt asks the event filter installed last first, so swapping these two lines would change who
    // sees Enter first.
    glmk::InputBehaviour::attach(txtgjz);
    txtgjz->installEventFilter(this); // after the behaviour, so Enter reaches us first
    // The picker starts in the keyword box: typing searches at once.
    ui::setTabChain({txtgjz, cmdcx, cmdxs, VSFlexGrid, cmdxz, cmdtc, cmbcxtj});

    connect(cmdcx, &QPushButton::clicked, this, &SearchPickerFrame::cmdcx_Click);
    connect(cmdxs, &QPushButton::clicked, this, &SearchPickerFrame::cmdxs_Click);
    connect(cmdxz, &QPushButton::clicked, this, &SearchPickerFrame::cmdxz_Click);
    connect(cmdtc, &QPushButton::clicked, this, &SearchPickerFrame::leave);
    connect(txtgjz, &QLineEdit::textChanged, this, &SearchPickerFrame::txtgjz_Change);
    // A double-click takes the same way as the button and so passes the same check for a data row.
    connect(VSFlexGrid, &ui::FlexGrid::doubleClicked, this, &SearchPickerFrame::cmdxz_Click);
    // Sorting moves whole rows, so the row numbers have to be written again.
    connect(VSFlexGrid, &ui::FlexGrid::afterSort, this, [this] { glmk::NumberGridRows(VSFlexGrid); });
}

SearchPickerFrame::~SearchPickerFrame() = default;

void SearchPickerFrame::load()
{
    // Making the search reads the column layout, so calling load() again picks up a changed one.
    search_.emplace(spec_.search);
    glmk::InitGrid(VSFlexGrid, 1, spec_.grid.cols);
    glmk::ApplyGridSet(spec_.grid.formName, VSFlexGrid, spec_.grid.gridName);
    cmbcxtj->clear();
    cmbcxtj->addItems(search_->conditionItems());
    // "全部" is looked up by text because it is not the first item in every picker: goods and
    // articles list it after the captions.
    cmbcxtj->setCurrentIndex(cmbcxtj->findText(kAllColumns));
    if (TreeView)
        buildTree();
    // A closed year's copy takes no new records, nor does an operator who
    // may not add them in the list the picker stands for.
    if (cmdadd)
        cmdadd->setEnabled(loginState().isWritable() && mayAddNewRecord(spec_.add->kind));
}

void SearchPickerFrame::buildTree()
{
    if (TreeView && spec_.tree)
        glmk::FillCategoryTree(TreeView, *spec_.tree);
}

static QString cellText(const QVariant &value, ColumnFill::Format format)
{
    switch (format) {
    case ColumnFill::Amount:
        return fmt::amount(value.toDouble());
    case ColumnFill::Quantity:
        return fmt::quantity(value.toDouble());
    case ColumnFill::Plain:
        break;
    }
    return value.toString();
}

namespace
{
// The opening list of a picker as it was last filled.
struct OpeningList {
    QString sql;
    QVariantList params;
    QString mark;       // glmk::DataChangeMark() when it was read
    QStringList keys;   // the grid's column keys then
    std::vector<std::pair<int, std::vector<QString>>> columns; // texts by grid column
    // Data rows only, without the heading row.
    int rows = 0;
};

// The map is created on first use. Its entries stay in place when others are added, so a pointer
// to one remains valid.
std::map<QString, OpeningList> &openingLists()
{
    static std::map<QString, OpeningList> lists;
    return lists;
}

// Kept texts are stored by column number, so they fit only a grid whose keys stand in the same
// order.
QStringList columnKeys(const ui::FlexGrid *grid)
{
    QStringList keys;
    for (int c = 0; c < grid->cols(); ++c)
        keys << grid->colKey(c);
    return keys;
}
} // namespace

void SearchPickerFrame::fill(const SqlQuery &query)
{
    fillKeeping(query, nullptr);
}

// Fills the grid from a kept list when one still fits, otherwise from the database. A null keepAs,
// or an empty change mark, turns keeping off and always queries. Both ways out emit fillFinished,
// matching the fillStarted at the top.
void SearchPickerFrame::fillKeeping(const SqlQuery &query, const QString *keepAs)
{
    emit fillStarted();
    ui::FlexGrid *grid = VSFlexGrid;
    grid->setRedraw(false);
    // Leaves only the heading row, so a failed or empty query shows no rows of the previous
    // search.
    grid->setRows(1);
    OpeningList *kept = nullptr;
    QString mark;
    // The mark is taken before the query runs. A change made meanwhile then leaves the list under
    // the older mark, and the next opening reads it again.
    const QString data = keepAs ? glmk::DataChangeMark() : QString();
    if (!data.isEmpty()) {
        // The texts depend on the data and on the decimals of the login.
        mark = data + QStringLiteral("/%1/%2").arg(loginState().AmountDecimals).arg(loginState().QuantityDecimals);
        kept = &openingLists()[*keepAs];
        // All four must agree: the data and decimals, the statement, its parameters and the column
        // order.
        if (kept->mark == mark && kept->sql == query.sql && kept->params == query.params &&
            kept->keys == columnKeys(grid)) {
            if (kept->rows > 0) {
                grid->setRows(1 + kept->rows);
                // Grid row 1 takes texts[0], as the heading has no entry.
                for (const auto &[col, texts] : kept->columns)
                    for (int row = 1; row <= kept->rows; ++row)
                        grid->setTextMatrix(row, col, texts[size_t(row - 1)]);
                grid->select(1, 0);
            }
            glmk::NumberGridRows(grid);
            grid->setRedraw(true);
            emit fillFinished();
            return;
        }
        *kept = OpeningList();
    }
    auto r = glmk::ExecSql(query.sql, query.params);
    if (r.ok() && r->recordCount() > 0) {
        // Which field feeds which grid column, by the columns' keys.
        std::vector<std::pair<int, const ColumnFill *>> plan;
        // The pairing is worked out once and not for every cell. Keys match regardless of case,
        // and a fill whose field the record lacks is dropped, which leaves its column blank.
        for (int c = 0; c < grid->cols(); ++c)
            for (const ColumnFill &f : spec_.grid.fills)
                if (f.key.compare(grid->colKey(c), Qt::CaseInsensitive) == 0 && r->hasField(f.field))
                    plan.emplace_back(c, &f);
        // Three records need four grid rows, row 0 being the heading.
        grid->setRows(1 + r->recordCount());
        int row = 1;
        for (r->moveFirst(); !r->eof(); r->moveNext(), ++row)
            for (const auto &[col, f] : plan) {
                const QVariant v = r->value(f->field);
                if (!v.isNull())
                    grid->setTextMatrix(row, col, cellText(v, f->format));
            }
        // With the first record selected, 选择 works at once.
        grid->select(1, 0);
    }
    // Kept only after a successful read. After a failure the entry stays emptied, and its empty
    // mark matches no later one, so the next opening queries again.
    if (kept && r.ok()) {
        kept->sql = query.sql;
        kept->params = query.params;
        kept->mark = mark;
        kept->keys = columnKeys(grid);
        // An empty result is kept too, as 0 rows.
        kept->rows = grid->rows() - 1;
        // Column 0 is not kept; the numbering runs after a restore as well. The texts are read
        // back already formatted, which is why the mark has to include the decimals.
        for (int c = 1; c < grid->cols(); ++c) {
            std::vector<QString> texts;
            texts.reserve(size_t(kept->rows));
            for (int row = 1; row <= kept->rows; ++row)
                texts.push_back(grid->textMatrix(row, c));
            kept->columns.emplace_back(c, std::move(texts));
        }
    }
    glmk::NumberGridRows(grid);
    grid->setRedraw(true);
    // An empty list must not stand for "no such record" when the database
    // could not be read: the user would add the record a second time.
    if (!r.ok())
        ui::warn(window(), glmk::QueryFailureMessage(window()->objectName(), r.error()));
    emit fillFinished();
}

void SearchPickerFrame::fillAll()
{
    // For goods the name is "frmxz_sp/VSFlexGrid1". Pickers with the same grid layout share an
    // entry, and the comparison of statement and parameters keeps one from showing the other's
    // rows.
    const QString name = spec_.grid.formName + QLatin1Char('/') + spec_.grid.gridName;
    fillKeeping(search_->all(), &name);
}

void SearchPickerFrame::cmdcx_Click()
{
    // No statement means the condition matches no caption, and the grid keeps its rows.
    if (auto q = search_->query(cmbcxtj->currentText(), txtgjz->text()))
        fill(*q);
}

void SearchPickerFrame::cmdxs_Click()
{
    fill(search_->showAll());
    // Setting the current item by code does not emit itemClicked, so the tree follows the list
    // without starting a second fill.
    if (spec_.showAllSelectsRoot && TreeView && TreeView->topLevelItemCount() > 0)
        TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

void SearchPickerFrame::txtgjz_Change()
{
    // The text can change before load() has made the search.
    if (!search_)
        return;
    // Under any condition but the pinyin caption this yields nothing, so the list waits for Enter
    // or 查询.
    if (auto q = search_->live(cmbcxtj->currentText(), txtgjz->text()))
        fill(*q);
}

void SearchPickerFrame::TreeView_NodeClick(QTreeWidgetItem *node)
{
    if (node)
        fill(search_->category(glmk::categoryNodeKey(node)));
}

void SearchPickerFrame::cmdxz_Click()
{
    // Row 0 is the heading, so a grid with one row has nothing to choose and a current row below 1
    // is no record.
    if (VSFlexGrid->rows() <= 1 || VSFlexGrid->row() < 1)
        return;
    emit chosen(VSFlexGrid->row());
}

void SearchPickerFrame::cmdadd_Click()
{
    if (!spec_.add)
        return;
    const AddSpec &add = *spec_.add;
    // With a tree the new record goes into the selected category, so having no selection, or the
    // root, is refused with the picker's own text.
    if (TreeView) {
        QTreeWidgetItem *node = TreeView->currentItem();
        const QString key = glmk::categoryNodeKey(node);
        if (!node || key == glmk::kRootCategoryKey) {
            ui::info(window(), add.rootRefusal);
            return;
        }
        // Records live in leaf categories only; an unreadable test refuses too.
        const std::optional<bool> inner = glmk::hasSubCategories(*spec_.tree, key);
        if (!inner || *inner) {
            ui::info(window(), QStringLiteral("此类别下已有类别，无法添加！"));
            return;
        }
        openNewRecordEditor(add.kind, {window(), add.editorCaption, key, node->text(0)});
        // The category is read again whether or not a record was saved.
        fill(search_->category(key));
    } else {
        openNewRecordEditor(add.kind, {window(), add.editorCaption, {}, {}});
        fill(search_->showAll());
        // With five records the grid has six rows and row 5 is selected; an empty list selects
        // nothing.
        if (VSFlexGrid->rows() > 1)
            VSFlexGrid->select(VSFlexGrid->rows() - 1, 0);
    }
    txtgjz->setFocus();
}

// An unknown column, no current data row and a blank cell all give an empty string, so callers
// cannot tell them apart.
QString SearchPickerFrame::currentText(const QString &key) const
{
    const int c = VSFlexGrid->colIndex(key);
    const int r = VSFlexGrid->row();
    return c < 0 || r < 1 ? QString() : VSFlexGrid->textMatrix(r, c);
}

QString SearchPickerFrame::selectedCategoryKey() const
{
    return TreeView ? glmk::categoryNodeKey(TreeView->currentItem()) : QString();
}

bool SearchPickerFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Enter runs the query and stops here; passed on, it could also press the dialog's default
    // button.
    if (watched == txtgjz && isEnterPress(event)) {
        cmdcx_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The aliases copy the frame's pointers, so the frame has to be built first. Those for parts the
// spec leaves out, such as the tree, are as unset as in the frame.
FramePicker::FramePicker(QWidget *parent, const QString &objectName, const QString &caption, QSize size, FrameSpec spec)
    : PickerDialog(parent, caption, size), frame(new SearchPickerFrame(std::move(spec), this)), Label1(frame->Label1),
      cmbcxtj(frame->cmbcxtj), txtgjz(frame->txtgjz), cmdcx(frame->cmdcx), cmdxs(frame->cmdxs), Frame1(frame->Frame1),
      TreeView1(frame->TreeView), Frame2(frame->Frame2), VSFlexGrid1(frame->VSFlexGrid), cmdxz(frame->cmdxz),
      cmdtc(frame->cmdtc)
{
    setObjectName(objectName);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(frame);
    // handOver() runs before accept(), so the result is in place when the modal call returns to
    // the caller.
    connect(frame, &SearchPickerFrame::chosen, this, [this] {
        handOver();
        accept();
    });
    connect(frame, &SearchPickerFrame::leave, this, &QDialog::reject);
}

QWidget *FramePicker::activationFocus() const
{
    return frame->txtgjz;
}

} // namespace pickers
