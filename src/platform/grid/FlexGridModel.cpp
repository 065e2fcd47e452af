/*
 * Serves a grid's cells to Qt's views, asking a row's CellSource for a text when it is first read
 * and then keeping it in the row. A text, datum or bold set on the row itself comes before the
 * source's. The Qt overrides take model indexes and add one to reach grid numbering, which the
 * other methods use. Rows point at their sources by raw pointer while sources_ keeps them alive,
 * so both have to be let go together. Changes reported through rangeChanged are held back while
 * redraw is off and sent by sendHeldChanges.
 */
#include "platform/grid/FlexGridModel.h"

#include <QFont>

namespace ui
{

bool textIsTicked(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && v != 0;
}

// The number flag matters for General alone; an explicit alignment wins over it.
Qt::Alignment toQtAlignment(Align a, bool number)
{
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::General:
        break;
    }
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// The caption row and the row number column exist from the start, so the counts below, each a size
// less one, begin at 0.
FlexGridModel::FlexGridModel(FlexGrid *grid) : QAbstractTableModel(grid), grid_(grid)
{
    rows.resize(1);
    cols.resize(1);
    rows[0].text.resize(1);
}

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and a table's cells have no children.
    return parent.isValid() ? 0 : int(rows.size()) - 1;
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(cols.size()) - 1;
}

namespace
{
// A made text that came out empty: not null, so it is not made again.
const QString &madeEmpty()
{
    static const QString empty = QStringLiteral("");
    return empty;
}
} // namespace

// The reference points into the row's own storage, or at a shared null text, so copy it before
// resizing or removing rows or columns. Reading can fill the row even though the method is const.
const QString &FlexGridModel::cellText(int r, int c) const
{
    const GridRow &row = rows[size_t(r)];
    if (row.text.empty()) { // a source row none of whose texts is made yet
        if (!row.source || !row.source->provides(c)) {
            static const QString none;
            return none;
        }
        // The row belongs to this (non-const) model: see below.
        const_cast<GridRow &>(row).text.resize(cols.size());
    }
    // Null and empty differ here: null asks the source again, while an empty text that is not null
    // stands as the answer.
    const QString &t = row.text[size_t(c)];
    if (row.source && t.isNull() && row.source->provides(c)) {
        QString made = row.source->text(row.sourceRow, c);
        // The row belongs to this (non-const) model: making a text is
        // reading it, not changing it.
        const_cast<QString &>(t) = made.isNull() ? madeEmpty() : std::move(made);
        // Reached when a text is made, not on later reads of the kept one.
        grid_->noteFigure(r, c, t);
    }
    return t;
}

// Gives what cellText would, but leaves the row without room for texts and does not call
// noteFigure, so a pass over many rows does not fill them.
QString FlexGridModel::passingText(int r, int c) const
{
    const GridRow &row = rows[size_t(r)];
    if (!row.text.empty() && !row.text[size_t(c)].isNull())
        return row.text[size_t(c)];
    if (!row.source || !row.source->provides(c))
        return row.text.empty() ? QString() : row.text[size_t(c)];
    QString made = row.source->text(row.sourceRow, c);
    return made.isNull() ? madeEmpty() : made;
}

std::optional<bool> FlexGridModel::sourceJoins(int a, int b, int c) const
{
    const GridRow &x = rows[size_t(a)], &y = rows[size_t(b)];
    // A text merely made by cellText counts as touched too, so nullopt means the source was not
    // asked, not that the cells stand apart.
    auto untouched = [c](const GridRow &row) {
        return (row.text.empty() || row.text[size_t(c)].isNull()) &&
               !(row.extra && c < int(row.extra->data.size()) && row.extra->data[size_t(c)].isValid());
    };
    if (!x.source || x.source != y.source || !x.source->provides(c) || !untouched(x) || !untouched(y))
        return std::nullopt;
    return x.source->joins(x.sourceRow, y.sourceRow, c);
}

// Sends no signal; setData, for one, emits dataChanged after it. The comparison goes through
// cellText, so a source's text is made before it is replaced. QString holds null and empty equal,
// so writing null over an empty text changes nothing.
bool FlexGridModel::setCellText(int r, int c, const QString &text)
{
    if (cellText(r, c) == text)
        return false;
    GridRow &row = rows[size_t(r)];
    if (row.text.empty())
        row.text.resize(cols.size());
    // A null stored in a source row would read as not made yet and bring the source's text back,
    // so clearing such a cell stores an empty text instead.
    row.text[size_t(c)] = row.source && text.isNull() ? madeEmpty() : text;
    grid_->noteFigure(r, c, text);
    return true;
}

QVariant FlexGridModel::cellData(int r, int c) const
{
    const GridRow &row = rows[size_t(r)];
    // An invalid QVariant counts as no data of its own, so storing one uncovers the source's data
    // rather than blanking it.
    if (row.extra && c < int(row.extra->data.size()) && row.extra->data[size_t(c)].isValid())
        return row.extra->data[size_t(c)];
    return row.source ? row.source->data(row.sourceRow, c) : QVariant();
}

// A text not made yet counts as the source's. One written over it counts too when it equals what
// the source makes now.
bool FlexGridModel::showsSourceText(int r, int c) const
{
    const GridRow &row = rows[size_t(r)];
    if (!row.source || !row.source->provides(c))
        return false;
    // A text made from the source is kept; one written over it differs.
    if (!row.text.empty() && !row.text[size_t(c)].isNull()) {
        const QString made = row.source->text(row.sourceRow, c);
        if (row.text[size_t(c)] != (made.isNull() ? madeEmpty() : made))
            return false;
    }
    return true;
}

std::optional<double> FlexGridModel::sourceFigure(int r, int c) const
{
    // Once another text is written over the cell, the source's figure no longer matches what is
    // shown. Passing this test also means row.source is not null.
    if (!showsSourceText(r, c))
        return std::nullopt;
    const GridRow &row = rows[size_t(r)];
    return row.source->figure(row.sourceRow, c);
}

std::optional<QDate> FlexGridModel::sourceDate(int r, int c) const
{
    if (!showsSourceText(r, c))
        return std::nullopt;
    const GridRow &row = rows[size_t(r)];
    return row.source->date(row.sourceRow, c);
}

bool FlexGridModel::cellBold(int r, int c) const
{
    const GridRow &row = rows[size_t(r)];
    const CellStyle *st = row.style(c);
    // Three states: 1 is bold, 0 is plain even where the source says bold, and -1 leaves it to the
    // source.
    if (st && st->bold >= 0)
        return st->bold > 0;
    return row.source && row.source->bold(row.sourceRow, c);
}

void FlexGridModel::appendSourceRows(std::shared_ptr<const CellSource> source)
{
    const int n = source->rowCount();
    if (n <= 0)
        return;
    const int old = int(rows.size());
    // Model rows are one less than grid rows: with old = 1 and n = 3 this announces model rows 0
    // to 2, which are grid rows 1 to 3.
    beginInsertRows({}, old - 1, old + n - 2);
    // A row's texts get their room when the first of them is made or
    // written: a long list shows a screenful, and a first fill that gave
    // every row its room up front paid for memory nobody looks at.
    rows.resize(size_t(old + n));
    for (int i = 0; i < n; ++i) {
        GridRow &row = rows[size_t(old + i)];
        row.source = source.get();
        row.sourceRow = i;
    }
    // Holds the source for the raw pointers just set. A source with no rows returned earlier and
    // is not kept.
    sources_.push_back(std::move(source));
    endInsertRows();
}

// Copies text, data and bold into each row before its source pointer is cleared, so the cells read
// the same afterwards.
void FlexGridModel::settleAll()
{
    if (sources_.empty())
        return;
    for (size_t r = 1; r < rows.size(); ++r) {
        if (!rows[r].source)
            continue;
        for (size_t c = 0; c < cols.size(); ++c) {
            cellText(int(r), int(c));
            const QVariant data = cellData(int(r), int(c));
            if (data.isValid())
                rows[r].ensureExtra(int(cols.size())).data[c] = data;
            // Looked up after the data is stored, since ensureExtra may resize the style vector
            // and move its elements.
            const CellStyle *st = rows[r].style(int(c));
            if ((!st || st->bold < 0) && rows[r].source->bold(rows[r].sourceRow, int(c)))
                rows[r].ensureExtra(int(cols.size())).style[c].bold = 1;
        }
        rows[r].source = nullptr;
    }
    sources_.clear();
}

// Unlike settleAll, this copies nothing: texts not made yet are lost and their cells then read as
// null.
void FlexGridModel::dropSources()
{
    for (GridRow &row : rows)
        row.source = nullptr;
    sources_.clear();
}

Qt::Alignment FlexGridModel::cellAlignment(int r, int c) const
{
    const Align align = cols[size_t(c)].align;
    bool number = false;
    // A General column has to read the text, which may make it; the parsed value is dropped and
    // just the number flag is used.
    if (align == Align::General)
        parseGridNumber(cellText(r, c), &number);
    return toQtAlignment(align, number);
}

QVariant FlexGridModel::cellRole(int r, int c, int role) const
{
    const GridRow &row = rows[r];
    const GridColumn &col = cols[c];
    const CellStyle *st = row.style(c);
    switch (role) {
    case Qt::DisplayRole:
        // A check box cell shows no text, but the caption in row 0 still does.
        if (col.checkBox && r > 0)
            return {};
        return cellText(r, c);
    case Qt::EditRole:
        return cellText(r, c);
    case Qt::CheckStateRole:
        if (col.checkBox && r > 0)
            return textIsTicked(cellText(r, c)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (r == 0)
            return QVariant::fromValue(toQtAlignment(col.fixedAlign, false));
        return QVariant::fromValue(cellAlignment(r, c));
    case Qt::FontRole:
        if (cellBold(r, c)) {
            QFont f = grid_->font();
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (st && st->fore.isValid())
            return st->fore;
        return {};
    case Qt::BackgroundRole:
        if (st && st->back.isValid())
            return st->back;
        return {};
    default:
        return {};
    }
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return cellRole(index.row() + 1, index.column() + 1, role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        // With four grid columns the sections are 0 to 2; section 3 gives 4 >= 4 and returns
        // nothing.
        if (section + 1 >= int(cols.size()))
            return {};
        return cellRole(0, section + 1, role);
    }
    if (section + 1 >= int(rows.size()))
        return {};
    // Answered before cellRole, which would set General row numbers at the right as numbers; here
    // they are centred.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            toQtAlignment(cols[0].align == Align::General ? Align::Center : cols[0].align, false));
    return cellRole(section + 1, 0, role);
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &col = cols[index.column() + 1];
    // Both the grid and the column must allow edits. A check box column becomes checkable instead
    // of editable, so its cells offer a tick and no text editor.
    if (editable && col.editable) {
        if (col.checkBox)
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool FlexGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int r = index.row() + 1, c = index.column() + 1;
    QString text;
    if (role == Qt::CheckStateRole)
        text = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    else if (role == Qt::EditRole)
        text = value.toString();
    else
        return false;
    // An equal text is a successful edit with nothing to tell, so neither dataChanged nor
    // afterEdit follows.
    if (!setCellText(r, c, text))
        return true;
    grid_->applyFigureWidths();
    emit dataChanged(index, index);
    emit grid_->afterEdit(r, c);
    return true;
}

// n counts the caption row, which stays even for n = 0. Growing from 3 to 5 inserts model rows 2
// and 3; shrinking from 5 to 3 removes the same two.
void FlexGridModel::resizeRows(int n)
{
    n = std::max(n, 1);
    const int old = int(rows.size());
    if (n == old)
        return;
    const int ncols = int(cols.size());
    if (n > old) {
        beginInsertRows({}, old - 1, n - 2);
        rows.resize(n);
        for (int r = old; r < n; ++r)
            rows[r].text.resize(ncols);
        endInsertRows();
    } else {
        beginRemoveRows({}, n - 1, old - 2);
        rows.resize(n);
        // With just the caption row left, no row points at a source. A partial shrink keeps them
        // all, as remaining rows may still use them.
        if (n == 1)
            sources_.clear();
        endRemoveRows();
    }
}

void FlexGridModel::resizeCols(int n)
{
    n = std::max(n, 1);
    const int old = int(cols.size());
    if (n == old)
        return;
    // Sources speak of the columns as they were.
    settleAll();
    auto fit = [&] {
        cols.resize(n);
        for (GridRow &row : rows) {
            row.text.resize(n);
            if (row.extra) {
                // These vectors are cut but not grown: from 4 to 6 columns they keep their length,
                // and readers check the bound. Without the cut, columns added back later would
                // show old styles and data.
                row.extra->style.resize(std::min<size_t>(row.extra->style.size(), n));
                row.extra->data.resize(std::min<size_t>(row.extra->data.size(), n));
            }
        }
        keysDirty_ = true;
    };
    if (n > old) {
        beginInsertColumns({}, old - 1, n - 2);
        fit();
        endInsertColumns();
    } else {
        beginRemoveColumns({}, n - 1, old - 2);
        fit();
        endRemoveColumns();
    }
}

void FlexGridModel::insertGridRow(int at, GridRow &&row)
{
    // Position 0 becomes 1, keeping the captions first, and a position past the end appends.
    at = std::clamp(at, 1, int(rows.size()));
    row.text.resize(cols.size());
    beginInsertRows({}, at - 1, at - 1);
    rows.insert(rows.begin() + at, std::move(row));
    endInsertRows();
}

void FlexGridModel::removeGridRow(int r)
{
    // The caption row cannot be removed; 0 and rows out of range are ignored.
    if (r < 1 || r >= int(rows.size()))
        return;
    beginRemoveRows({}, r - 1, r - 1);
    rows.erase(rows.begin() + r);
    endRemoveRows();
}

// The order must name each data row, 1 to rows.size() - 1, exactly once: a row left out is lost,
// and one named twice is moved from when already empty.
void FlexGridModel::reorder(const std::vector<int> &order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPos(rows.size());
    std::vector<GridRow> sorted;
    sorted.reserve(rows.size());
    sorted.push_back(std::move(rows[0]));
    for (size_t i = 0; i < order.size(); ++i) {
        // For order {3, 1, 2}, newPos[3] is 1, so a persistent index at model row 2 moves to model
        // row 0.
        newPos[order[i]] = int(i) + 1;
        sorted.push_back(std::move(rows[order[i]]));
    }
    rows.swap(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &i : before)
        after.append(index(newPos[i.row() + 1] - 1, i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void FlexGridModel::cellChanged(int r, int c)
{
    rangeChanged(r, c, r, c);
}

void FlexGridModel::HeldSections::add(int a, int b)
{
    // Keeps one span, with -1 for nothing noted: adding 2 and then 5 gives 2 to 5, untouched
    // sections between included.
    first = first < 0 ? a : std::min(first, a);
    last = std::max(last, b);
}

void FlexGridModel::rangeChanged(int r1, int c1, int r2, int c2)
{
    // A header section is told at once, or noted while redraw is off.
    const auto header = [this](HeldSections &held, Qt::Orientation o, int first, int last) {
        if (redraw)
            emit headerDataChanged(o, first, last);
        else
            held.add(first, last);
    };
    // Headers come before the redraw test so their sections are noted even while it is off.
    // Clamping turns the corner cell into section 0.
    if (r1 == 0)
        header(heldColumns_, Qt::Horizontal, std::max(c1, 1) - 1, std::max(c2, 1) - 1);
    if (c1 == 0)
        header(heldRows_, Qt::Vertical, std::max(r1, 1) - 1, std::max(r2, 1) - 1);
    if (!redraw) {
        changedWhileOff = true;
        return;
    }
    // Leaves the data part of the range. A change to captions alone, such as row 0 to row 0, ends
    // with r2 < r1 and sends no dataChanged.
    r1 = std::max(r1, 1);
    c1 = std::max(c1, 1);
    if (r2 >= r1 && c2 >= c1)
        emit dataChanged(index(r1 - 1, c1 - 1), index(r2 - 1, c2 - 1));
}

void FlexGridModel::sendHeldChanges()
{
    changedWhileOff = false;
    // While redraw was off just a flag was kept for the cells, not their range, so the whole table
    // is reported.
    if (rows.size() > 1 && cols.size() > 1)
        emit dataChanged(index(0, 0), index(int(rows.size()) - 2, int(cols.size()) - 2));
    // Sections noted may since have gone with their rows or columns.
    const auto send = [this](HeldSections &held, Qt::Orientation o, int count) {
        // Noted sections 2 to 5 with 4 left are sent as 2 to 3; with 2 left, last becomes 1 and
        // nothing is sent.
        const int last = std::min(held.last, count - 1);
        if (held.first >= 0 && held.first <= last)
            emit headerDataChanged(o, held.first, last);
        held = {};
    };
    send(heldColumns_, Qt::Horizontal, int(cols.size()) - 1);
    send(heldRows_, Qt::Vertical, int(rows.size()) - 1);
}

// Ignores case and gives -1 for an unknown or empty key. Code that changes a key in cols must call
// keysChanged, or the old index goes on answering.
int FlexGridModel::colIndex(const QString &key) const
{
    if (keysDirty_) {
        keyIndex_.clear();
        // Runs from right to left because insert replaces an earlier entry, so the leftmost of
        // several columns with the same key is found.
        for (int c = int(cols.size()) - 1; c >= 0; --c)
            if (!cols[c].key.isEmpty())
                keyIndex_.insert(cols[c].key.toLower(), c);
        keysDirty_ = false;
    }
    return keyIndex_.value(key.toLower(), -1);
}

} // namespace ui
