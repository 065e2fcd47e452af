#pragma once
// A small banded report engine: a page header, one detail band per record and
// a page footer, each a list of labels, data-bound text fields and lines at
// positions in twips. Pages are laid out before anything is painted, so the
// page count is known to every page ("3/12"), and the same pages go to the
// preview, a printer or a PDF file. Laying out measures band heights and reads
// the total field only: a page's texts are read when it is painted, and no
// page is kept once painted.

#include <QFont>
#include <QHash>
#include <QLineF>
#include <QPageLayout>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace report
{

// How far a printed cell's text keeps inside its column on either side, in
// twips: the screen grid's margin (the style's focus margin and a pixel,
// three pixels of 15 twips), so a right-aligned figure stands apart from the
// left-aligned text of the next column as it does on the screen.
inline constexpr double kCellMargin = 45;

// Horizontal alignment codes of the layout rows.
enum class HAlign { Left = 0, Right = 1, Center = 2 };
// Vertical alignment codes of the layout rows.
enum class VAlign { Top = 0, Middle = 1, Bottom = 2 };

enum class ElementKind { Label, Field, Line };

// What a field shows besides its own text.
enum class Summary {
    None,
    PageTotal,  // sum of the report's total field over the page's records
    GrandTotal, // sum over all records of the report
    PageNumber,
    PageCount
};

struct FontSpec {
    QString name; // as the layout rows name it ("宋体"); mapped to an installed font when painted
    int size = 9; // points
    bool bold = false;
};

struct Element {
    ElementKind kind = ElementKind::Label;
    QString name;      // the engine's name ("xj"); summaries and hooks find fields by it
    QString text;      // caption of a label; text of a field
    QString dataField; // detail fields: the record field shown
    Summary summary = Summary::None;
    double left = 0, top = 0, width = 0, height = 0; // twips, within the section
    FontSpec font;
    bool wordWrap = false;
    std::optional<HAlign> align; // unset: the engine's default, left
    VAlign valign = VAlign::Top;
    bool visible = true;
    // Cells and column captions keep inside their box, less its margins
    // (kCellMargin): what does not fit is left out of the page (and of a
    // PDF's text) rather than run into the neighbour. Other labels may run
    // on.
    bool clip = false;
    // Lines: ends in twips; weight in pixels of 15 twips (0 = hairline) and a
    // style code (0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int lineWeight = 1;
    int lineStyle = 1;
};

struct Section {
    double height = 0; // twips
    std::vector<Element> elements;
    Element *find(const QString &name);
};

// The values of one page, handed to the footer hook.
struct PageInfo {
    int page = 1; // 1-based
    int pageCount = 1;
    int firstRecord = 0; // records [firstRecord, endRecord) are on this page
    int endRecord = 0;
    std::optional<double> pageTotal; // unset when the report has no total field
    std::optional<double> grandTotal;
};

class BandReport
{
public:
    Section pageHeader;
    Section detail;
    Section pageFooter;
    double printWidth = 0; // twips; the reference for centring and the right edge

    // Records: one text per name of `fields`.
    QStringList fields;
    std::vector<QStringList> records;
    // Records read where a page needs them instead of held in `records` (a
    // printout of hundreds of thousands of lines): their number and one
    // field's text. Set, they stand for `records`.
    int sourceCount = 0;
    std::function<QString(int record, int field)> recordText;
    int recordCount() const;
    QString value(int record, int field) const;
    // The field whose page totals and grand totals are printed; empty: no
    // totals. What is summed is each record's amount as it was kept
    // (`recordAmount`), never its text: a text shows the amount rounded to
    // the decimals set now, and a sum of such texts would differ from the
    // sum of the amounts rounded once.
    QString totalField;
    std::function<double(int record)> recordAmount;
    // Adds the amounts of a page, or the page totals, exactly; unset: as
    // doubles.
    std::function<double(std::span<const double> amounts)> addUp;
    // Records the totals skip (sub-total and total lines); empty: none.
    std::vector<bool> unsummed;
    // Formats a total for its summary field ("#,##0.00"), rounding it once.
    // Default: two decimals.
    std::function<QString(double)> formatTotal;
    // Called for every page after the footer's summary fields were filled and
    // before it is painted; it may change texts and positions of that copy.
    std::function<void(Section &footer, const PageInfo &page)> beforeFooter;

    // Records drawn by a band of their own instead of `detail` (a printout
    // made of parts, each with its captions and rules): record r uses
    // bands[recordBand[r]] when recordBand holds an index for it.
    std::vector<Section> bands;
    std::vector<int> recordBand;
    const Section &bandOf(int record) const;

    // Adds a record field by name (no-op when it exists) and returns its index.
    int addField(const QString &name);
    int fieldIndex(const QString &name) const;
    void clear(); // empties the three sections and the fields
};

// The page a report is laid out on, in twips: the area inside the margins.
struct PageArea {
    double width = 0;
    double height = 0;
};
PageArea pageArea(const QPageLayout &layout);

// Which records go on which page: the detail bands fill the space between the
// page header and the page footer; a band that does not fit starts a new
// page. Every page takes at least one record, so a band taller than the page
// cannot stall; a report without records has one page.
// A report wider than the page is drawn smaller, so that its print width fits
// the printable width; `area` is then the page in the report's own twips.
struct Pagination {
    PageArea area;
    double scale = 1.0; // report twips to page twips
    std::vector<std::pair<int, int>> pages; // [first, end) per page
    // Sums of the report's total field, worked out once with the pages:
    // one per page, and over all records (empty and unset: no total field).
    std::vector<double> pageTotals;
    std::optional<double> grandTotal;
    int pageCount() const { return int(pages.size()); }
};
Pagination paginate(const BandReport &report, const PageArea &area);

// Fills the values of one page: sums and page numbers, from the sums the
// pagination worked out (no record is read again).
PageInfo pageInfo(const BandReport &report, const Pagination &pagination, int pageIndex);

// One thing a page draws, in the report's twips from the top-left of the
// area inside the margins: a text (after cutting it to its box) with the box
// and flags it is drawn with (a cell's: its column less the margins), or a
// line.
struct Drawn {
    bool isLine = false;
    QFont font;
    QRectF box;
    int flags = 0;
    QString text;
    // Drawn inside a clip of its box: a cell whose text reaches its edges,
    // or wraps. A cell whose text stands well inside needs none.
    bool clipped = false;
    QRectF clip;
    QPen pen;
    QLineF line;
};

// Lays out and paints the pages of one report, keeping what its pages share:
// a font per font of the layout, and the width and ink of each text measured
// once, so a printout of thousands of pages measures a repeated date or name
// once and clips only the cells that need it.
class PagePainter
{
public:
    // Both must outlive the painter.
    PagePainter(const BandReport &report, const Pagination &pagination);
    ~PagePainter();
    PagePainter(const PagePainter &) = delete;
    PagePainter &operator=(const PagePainter &) = delete;

    // What page `pageIndex` draws, in drawing order.
    std::vector<Drawn> layOut(int pageIndex);
    // Paints page `pageIndex` with the painter's origin at the top-left of
    // the area inside the margins, on a device of `dpi` dots per inch.
    void paint(QPainter &painter, double dpi, int pageIndex);
    // The painter's scale for a device of `dpi` dots per inch: report twips
    // to device dots.
    double scaleFor(double dpi) const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Paints page `pageIndex` with the painter's origin at the top-left of the
// area inside the margins, on a device of `dpi` dots per inch.
void paintPage(QPainter &painter, double dpi, const BandReport &report, const Pagination &pagination, int pageIndex);

// After each page painted onto a device: the pages painted so far; false
// stops the painting there.
using PagesDone = std::function<bool(int pages)>;

// Paints pages [fromPage, toPage] (1-based; 0 for toPage: to the last) onto a
// paged device (printer, PDF writer), starting a new device page for each page
// after the first. Returns the number of pages painted (fewer when `done`
// stopped it).
int paintAll(QPagedPaintDevice &device, const BandReport &report, int fromPage = 1, int toPage = 0,
             const PagesDone &done = {});
// The same with the pages laid out already for the device's page (the
// preview's): a long report's amounts are not read again first.
int paintAll(QPagedPaintDevice &device, const BandReport &report, const Pagination &pagination, int fromPage,
             int toPage, const PagesDone &done = {});

} // namespace report
