#pragma once
// Storage of a FlexGrid and its item model. Row 0 (captions) is shown by the
// horizontal header and column 0 (row numbers) by the vertical header, so the
// model's cell (r, c) is grid cell (r + 1, c + 1).

#include "platform/grid/FlexGrid.h"

#include <QAbstractTableModel>
#include <QHash>
#include <memory>
#include <vector>

namespace ui
{

struct CellStyle {
    // -1: not set, the row's source tells (not bold without one).
    qint8 bold = -1;
    QColor fore;
    QColor back;
};

// A row's texts, as a vector of them; a pointer while there are none (the
// rows of a long fill, whose texts are made as they are shown).
class RowTexts
{
public:
    bool empty() const { return !texts_ || texts_->empty(); }
    size_t size() const { return texts_ ? texts_->size() : 0; }
    void resize(size_t n)
    {
        if (!texts_) {
            if (n == 0)
                return;
            texts_ = std::make_unique<std::vector<QString>>();
        }
        texts_->resize(n);
    }
    QString &operator[](size_t i) { return (*texts_)[i]; }
    const QString &operator[](size_t i) const { return (*texts_)[i]; }
    QString *begin() { return texts_ ? texts_->data() : nullptr; }
    QString *end() { return texts_ ? texts_->data() + texts_->size() : nullptr; }

private:
    std::unique_ptr<std::vector<QString>> texts_;
};

struct GridRow {
    // Read through FlexGridModel::cellText: in a row with a source, a null
    // text in a column the source provides is one not made yet, and empty
    // texts a row none of whose texts is made or written yet.
    RowTexts text;
    // Only rows that carry a style or cell data pay for it.
    struct Extra {
        std::vector<CellStyle> style;
        std::vector<QVariant> data;
    };
    std::unique_ptr<Extra> extra;
    const CellSource *source = nullptr; // owned by the model
    int sourceRow = 0;
    bool hidden = false;

    Extra &ensureExtra(int cols)
    {
        if (!extra)
            extra = std::make_unique<Extra>();
        if (int(extra->style.size()) < cols) {
            extra->style.resize(cols);
            extra->data.resize(cols);
        }
        return *extra;
    }
    const CellStyle *style(int c) const { return extra && c < int(extra->style.size()) ? &extra->style[c] : nullptr; }
};

struct GridColumn {
    QString key;
    int widthTwips = 600;
    bool widthStored = false; // widthTwips is on-screen twips, drawn unscaled
    bool hidden = false;
    Align align = Align::General;
    Align fixedAlign = Align::Center;
    bool editable = true;
    bool checkBox = false;
    bool merge = false;
    QStringList combo;
    // Pixels: the width given (a layout's, a stored or a dragged one), the
    // width the widest figure shown in the column needs (0: none yet), and
    // the width the view was given, the larger of the two.
    int givenPx = 0;
    int figurePx = 0;
    int shownPx = 0;
    // The widest figures met by their advances' sum, plain and bold: only a
    // figure wider than these is measured.
    qreal figureSum[2] = {0, 0};
};

bool textIsTicked(const QString &text);

class FlexGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FlexGridModel(FlexGrid *grid);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Shape changes with the model's signals.
    void resizeRows(int rows);
    void resizeCols(int cols);
    void insertGridRow(int at, GridRow &&row);
    void removeGridRow(int row);
    // Puts the data rows into the order given (old grid row numbers).
    void reorder(const std::vector<int> &order);

    // Tell the views that cell (row, col) changed. While redraw is off the
    // change is only noted; sendHeldChanges tells the views of what was
    // noted when redraw is back on.
    void cellChanged(int row, int col);
    void rangeChanged(int row1, int col1, int row2, int col2);
    void sendHeldChanges();

    std::vector<GridRow> rows;
    std::vector<GridColumn> cols;
    bool editable = false;
    bool redraw = true;
    bool changedWhileOff = false;

    // The text of cell (r, c), made from the row's source when not made yet.
    const QString &cellText(int r, int c) const;
    // The same text, made anew each time rather than kept when not made yet.
    QString passingText(int r, int c) const;
    // Whether cells (a, c) and (b, c) join in a merged block, where their
    // rows' source tells it without making their texts (see
    // CellSource::joins); nullopt where not.
    std::optional<bool> sourceJoins(int a, int b, int c) const;
    // Replaces the text of cell (r, c); false when it was already equal.
    bool setCellText(int r, int c, const QString &text);
    // The cell's own data, else what the row's source gives.
    QVariant cellData(int r, int c) const;
    // See FlexGrid::sourceFigure and sourceDate.
    std::optional<double> sourceFigure(int r, int c) const;
    std::optional<QDate> sourceDate(int r, int c) const;
    // Whether the cell shows the text its row's source makes for it.
    bool showsSourceText(int r, int c) const;
    // The cell's own bold, else what the row's source tells.
    bool cellBold(int r, int c) const;
    // How a data cell's text stands: by its column, a general column's
    // numbers at the right.
    Qt::Alignment cellAlignment(int r, int c) const;
    void appendSourceRows(std::shared_ptr<const CellSource> source);
    // Makes every text still to be made and lets the sources go.
    void settleAll();
    // Lets every source go (the rows that used them are gone or emptied).
    void dropSources();

    int colIndex(const QString &key) const;
    void keysChanged() { keysDirty_ = true; }

private:
    // The header sections (model numbering) written while redraw was off. A
    // header told of a change measures its texts again for its size, which
    // a refill of the cells alone has no need of.
    struct HeldSections
    {
        int first = -1, last = -1;
        void add(int a, int b);
    };
    HeldSections heldColumns_, heldRows_;

    QVariant cellRole(int r, int c, int role) const;
    FlexGrid *grid_;
    std::vector<std::shared_ptr<const CellSource>> sources_;
    mutable QHash<QString, int> keyIndex_;
    mutable bool keysDirty_ = true;
};

Qt::Alignment toQtAlignment(Align a, bool number);

} // namespace ui
