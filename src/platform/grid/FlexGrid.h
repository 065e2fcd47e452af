#pragma once
// The grid every list, report, document, picker and search window shows its
// rows in. Row 0 is the fixed header row (captions), column 0 the fixed
// row-number column; data rows are 1 .. rows()-1. Columns are found by key.
// Widths are in twips. Cell texts are kept as text; numbers are read back by
// value where it matters (sorting, sums). A large fill hands the grid its
// rows as a CellSource: the values stay as they came and a cell's text is
// made only when it is first drawn or read.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTableView;

namespace ui
{

class FlexGridModel;

enum class Align { General, Left, Center, Right };

// Free: equal neighbouring cells of the columns flagged with setMergeCol are
// shown as one. FixedOnly: only the fixed cells merge, data cells never.
enum class MergeMode { Never, Free, FixedOnly };

// Read once by the report engine: every shown column (not hidden, width > 0)
// in grid order, and the texts of the data rows in those columns.
struct GridSnapshot {
    struct Column {
        int index = 0; // grid column
        QString key;
        QString caption; // text of row 0
        int widthTwips = 0;
        Align alignment = Align::General;
        QVariant headerData; // the print flag: "1" printed, "0" not
        bool printed() const { return headerData.toString() == QLatin1String("1"); }
    };
    std::vector<Column> columns;
    std::vector<QStringList> rows; // data rows 1.., one text per entry of columns
    std::vector<bool> rowBold;     // a row with any bold cell (totals lines)
};

// Rows whose texts are made only as needed: a cell's text is made the first
// time it is drawn, read, sorted, merged, exported or printed, and kept from
// then on, so every reader sees the same text as if it had been written at
// the fill. Writing a cell replaces its text like any other.
class CellSource
{
public:
    virtual ~CellSource() = default;
    virtual int rowCount() const = 0;
    // Whether grid column col takes its texts from this source.
    virtual bool provides(int col) const = 0;
    // The text of grid column col in the source's row (0-based).
    virtual QString text(int row, int col) const = 0;
    // The cell data of that cell, where the source gives one (a cell's own
    // data, once set, comes first).
    virtual QVariant data(int row, int col) const { return {}; }
    // Whether two cells of column col join in a merged block (equal texts,
    // not empty, and equal data), told from the values the texts are made
    // from, so finding a block makes no text; nullopt where the texts have
    // to be made to tell.
    virtual std::optional<bool> joins(int rowA, int rowB, int col) const { return std::nullopt; }
    // Whether the cell is bold where it has no bold of its own (set with
    // FlexGrid::setCellBold), so a long fill's bold rows and columns cost
    // nothing per row.
    virtual bool bold(int row, int col) const { return false; }
    // The number a cell's text shows, as the source keeps it (all its
    // decimals, where the text shows fewer); none for a cell that shows no
    // number.
    virtual std::optional<double> figure(int row, int col) const { return std::nullopt; }
    // The day a cell's text shows, as the source keeps it; none for a cell
    // that shows no date. (A cell whose data is a QDate keeps its day so.)
    virtual std::optional<QDate> date(int row, int col) const { return std::nullopt; }
};

// A source of `rows` rows with one text function per grid column (an empty
// function: the column is not provided and its cells start empty), and as
// many cell data functions as given. The functions keep whatever values
// they read alive themselves.
class ColumnSource final : public CellSource
{
public:
    using Text = std::function<QString(int row)>;
    using Data = std::function<QVariant(int row)>;
    // See CellSource::joins.
    using Joins = std::function<bool(int rowA, int rowB)>;
    // See CellSource::bold; an empty function: no cell is bold.
    using Bold = std::function<bool(int row, int col)>;
    // See CellSource::figure and CellSource::date.
    using Figure = std::function<std::optional<double>(int row)>;
    using Date = std::function<std::optional<QDate>(int row)>;
    ColumnSource(int rows, std::vector<Text> columns, std::vector<Data> data = {}, std::vector<Joins> joins = {},
                 Bold bold = {})
        : rows_(rows), columns_(std::move(columns)), data_(std::move(data)), joins_(std::move(joins)),
          bold_(std::move(bold))
    {
    }
    int rowCount() const override { return rows_; }
    bool provides(int col) const override
    {
        return col >= 0 && col < int(columns_.size()) && bool(columns_[size_t(col)]);
    }
    QString text(int row, int col) const override { return columns_[size_t(col)](row); }
    QVariant data(int row, int col) const override
    {
        return col >= 0 && col < int(data_.size()) && data_[size_t(col)] ? data_[size_t(col)](row) : QVariant();
    }
    std::optional<bool> joins(int rowA, int rowB, int col) const override
    {
        if (col < 0 || col >= int(joins_.size()) || !joins_[size_t(col)])
            return std::nullopt;
        return joins_[size_t(col)](rowA, rowB);
    }
    bool bold(int row, int col) const override { return bold_ && bold_(row, col); }
    // One function per grid column whose texts show numbers (an empty
    // function: the column keeps none).
    void setFigures(std::vector<Figure> figures) { figures_ = std::move(figures); }
    std::optional<double> figure(int row, int col) const override
    {
        return col >= 0 && col < int(figures_.size()) && figures_[size_t(col)] ? figures_[size_t(col)](row)
                                                                                : std::nullopt;
    }
    // One function per grid column whose texts show dates (an empty
    // function: the column keeps none).
    void setDates(std::vector<Date> dates) { dates_ = std::move(dates); }
    std::optional<QDate> date(int row, int col) const override
    {
        return col >= 0 && col < int(dates_.size()) && dates_[size_t(col)] ? dates_[size_t(col)](row) : std::nullopt;
    }

private:
    int rows_;
    std::vector<Text> columns_;
    std::vector<Data> data_;
    std::vector<Joins> joins_;
    Bold bold_;
    std::vector<Figure> figures_;
    std::vector<Date> dates_;
};

// A key going down in the grid; a receiver that handles it sets handled and
// the grid does nothing more with it.
struct GridKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool handled = false;
};

// Text that reads as a number: optional sign, digits with optional thousands
// commas, optional decimal point and fraction ("1,234.50", "-4", ".5").
// Dates, codes and other text are not numbers.
double parseGridNumber(const QString &text, bool *ok);

class FlexGrid : public QWidget
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    // Whether captions and row numbers are painted from pictures kept per
    // look (as they are unless a test compares them with the style's own
    // drawing).
    static void setSectionPicturesKept(bool kept);
    // Drops the kept pictures: every section is drawn by the style once more.
    static void forgetKeptSectionPictures();

    // Shape. rows() counts the header row; cols() counts column 0.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    // The text textMatrix gives, but a text not made yet is made for this
    // read only and not kept: one pass over a long grid (a printout) keeps
    // none of the texts it reads, as the screen keeps only those it showed.
    QString passingText(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Text of a data row in the column with this key ("" when no such column).
    QString text(int row, const QString &key) const;
    void setText(int row, const QString &key, const QString &text);
    // flexcpData of a cell; row 0 holds the print flag of each column.
    QVariant cellData(int row, int col) const;
    void setCellData(int row, int col, const QVariant &value);
    // The number the row's source keeps for the cell while the cell shows
    // the source's text (CellSource::figure); none once a text was written
    // over it, or without a source.
    std::optional<double> sourceFigure(int row, int col) const;
    // The same for the day the source keeps for a cell that shows a date
    // (CellSource::date).
    std::optional<QDate> sourceDate(int row, int col) const;

    // Columns
    QString colKey(int col) const;
    void setColKey(int col, const QString &key);
    // First column whose key equals key (letter case ignored), or -1.
    int colIndex(const QString &key) const;
    // Widths are layout twips, made for the original's font and drawn wider
    // or narrower as our font needs (ui::columnScale). A width a user stored
    // (in the grid settings, or by dragging a column's edge) was chosen on
    // our screen and is drawn as it is, 15 twips a pixel. colWidth gives a
    // width back as it was set.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    void setStoredColWidth(int col, int screenTwips);
    // The width scale of the grid's font (ui::columnScale).
    double widthScale() const;
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Hidden, or of zero width: not shown, printed or exported.
    bool colShown(int col) const { return !colHidden(col) && colWidth(col) > 0; }
    Align colAlignment(int col) const;
    void setColAlignment(int col, Align a);
    Align fixedAlignment(int col) const; // alignment of the header cell
    void setFixedAlignment(int col, Align a);

    // Editing: nothing is editable until setEditable(true); then every
    // column but 0 is, unless switched off with setColEditable.
    bool isEditable() const;
    void setEditable(bool on);
    void setColEditable(int col, bool on);
    // Check-box column: the text is "1" when ticked, "0" when not; "-1",
    // "true" and any non-zero number also read as ticked.
    void setColCheckBox(int col, bool on);
    bool isColCheckBox(int col) const;
    bool cellChecked(int row, int col) const;
    void setCellChecked(int row, int col, bool on);
    // Column edited by choosing one of these texts from a drop-down list.
    void setColComboList(int col, const QStringList &items);
    QStringList colComboList(int col) const;

    // Current cell; row() is 0 when no data row is current.
    int row() const;
    int col() const;
    void setRow(int row);
    void setCol(int col);
    void select(int row, int col);
    void showCell(int row, int col);
    // Cell under the mouse at the last press or double click: row 0 on the
    // header, -1 outside the cells and headers.
    int mouseRow() const;
    int mouseCol() const;

    // Look of cell ranges (rows and columns inclusive; row 0 is the header).
    void setCellBold(int row1, int col1, int row2, int col2, bool bold);
    bool cellBold(int row, int col) const;
    void setCellForeColor(int row1, int col1, int row2, int col2, const QColor &c);
    void setCellBackColor(int row1, int col1, int row2, int col2, const QColor &c);
    QColor cellForeColor(int row, int col) const; // invalid when not set
    QColor cellBackColor(int row, int col) const;
    // Tint of every second data row (invalid colour: none).
    void setAlternateRowColor(const QColor &c);
    void setRowHeightTwips(int twips);
    void setRowHidden(int row, bool hidden);
    bool rowHidden(int row) const;

    // Merging
    MergeMode mergeCells() const;
    void setMergeCells(MergeMode mode);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool on);
    // First and last row of the merged block that holds (row, col); both
    // equal row when the cell stands alone. Neighbours merge when their
    // texts and their cell data are equal. The view spans only the part of
    // each block that is on the screen: setting one span per block of a long
    // report would take longer than its query, and a block's text shows in
    // the middle of its span.
    std::pair<int, int> mergedRows(int row, int col) const;

    // Sorting. With header sorting on, a click on a header sorts the data
    // rows by that column, ascending first and then alternating. Numbers
    // sort by value; a cell whose data is a QDate sorts by that date,
    // whatever form its text shows it in.
    bool sortOnHeaderClick() const;
    void setSortOnHeaderClick(bool on);
    void sort(int col, Qt::SortOrder order);

    // Appends the rows of source after the last row; their texts are made
    // when first needed (see CellSource).
    void appendRows(std::shared_ptr<const CellSource> source);

    // Rows. addItem takes the texts of the new row separated by tabs,
    // starting at column 0; at == -1 appends.
    void addItem(const QString &tabbedTexts, int at = -1);
    void removeItem(int row);
    // Empties every data cell's text; the rows and the header stay.
    void clear();
    // First data row from startRow on whose text in col equals text, or -1.
    int findRow(const QString &text, int col, int startRow = 1) const;

    // Off while filling: no repainting and no merge work until switched on.
    void setRedraw(bool on);
    bool redraw() const;
    // Paints the grid at once as its rows stand now, also while its redraw
    // is off, which it then stays: a refill that has cut the grid back to
    // its header row shows it so while the next rows are read, rather than
    // the rows the screen still holds.
    void paintAsItStands();
    // A refill's start: redraw off and the header row alone. True when rows
    // were cut, which the screen still shows until paintAsItStands.
    bool cutToHeaderRow();

    GridSnapshot snapshot() const;
    QTableView *view() const;

signals:
    void clicked();
    // A double click anywhere on the grid: a cell, a row number, a column's
    // header (whose first click has sorted when header sorting is on), the
    // corner or the empty part below the rows; mouseRow() tells where.
    void doubleClicked();
    void keyDown(ui::GridKey *key);
    void currentCellChanged(int row, int col);
    void afterSort(int col, Qt::SortOrder order);
    // A cell changed by the user (typing, list choice or check box).
    void afterEdit(int row, int col);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFontScale();
    void applyColumn(int col);
    void fitRowNumbers();
    void scheduleSpans();
    // scrolled: only the rows on the screen changed since the last time.
    void applySpans(bool scrolled = false);
    void followSpans();
    // A figure (a text that reads as a number) is never shown cut: a
    // column widens to the widest figure written to it or made for the
    // screen, beyond the width it was given, which stays its width
    // (colWidth) and what a drag changes. noteFigure takes a cell's text
    // as it is written or made; the widths follow in applyFigureWidths,
    // at once after a write while redraw is on, else before the next paint.
    void noteFigure(int row, int col, const QString &text);
    void applyFigureWidths();
    // Makes the texts of the cells on the screen not made yet, before they
    // are painted, so that their figures are noted first.
    void fitShownFigures();
    // The figures noted go (the rows are emptied, or measured anew in
    // another font): each column comes back to its given width.
    void forgetFigures();
    void measureFiguresAgain();
    struct Private;
    std::unique_ptr<Private> d;
    friend class FlexGridModel;
};

} // namespace ui
