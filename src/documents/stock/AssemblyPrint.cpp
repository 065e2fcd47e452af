/*
 * Turns the two line grids of an assembly document into a printed form and shows it in a modal
 * preview. The grids are first copied into plain columns and rows, so building the report needs no
 * widget. The report is a list of bands plus a flat list of records, each record naming the band
 * it prints in, and the order of the records is the order on paper. Both grids share one field
 * list, kept apart by the prefixes "q" and "h", and that list must be complete before the first
 * record is made.
 */
#include "documents/stock/AssemblyPrint.h"

#include "platform/grid/FlexGrid.h"
#include "platform/report/Fonts.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "shared/print/ReportPage.h"

namespace stock
{

namespace
{

constexpr double kRow = 283; // one printed line, half a centimetre

// Every piece of text on the form starts here, in 宋体 and one printed line high whatever the font
// size. Without an align the element carries no horizontal alignment of its own. Callers that need
// a bound field or a page number change the kind afterwards.
report::Element label(const QString &name, const QString &text, double left, double top, double width,
                      std::optional<report::HAlign> align = std::nullopt, int size = 10, bool bold = false)
{
    report::Element e;
    e.kind = report::ElementKind::Label;
    e.name = name;
    e.text = text;
    e.left = left;
    e.top = top;
    e.width = width;
    e.height = kRow;
    e.font = {QStringLiteral("宋体"), size, bold};
    e.align = align;
    e.valign = report::VAlign::Middle;
    return e;
}

report::Element rule(const QString &name, double y, double width)
{
    report::Element e;
    e.kind = report::ElementKind::Line;
    e.name = name;
    e.x1 = 0;
    e.x2 = width;
    e.y1 = e.y2 = y;
    return e;
}

// The captions of a grid on the second printed line of a part.
void addCaptions(report::Section &s, const PrintedGrid &g)
{
    double left = 0;
    for (const PrintedGrid::Column &c : g.columns) {
        report::Element e = label({}, c.caption, left, kRow, c.width, report::HAlign::Center);
        // Clipping keeps a long caption inside its own column instead of running into the next
        // one.
        e.clip = true;
        s.elements.push_back(e);
        left += c.width;
    }
}

// One printed line of a grid, its cells bound to fields prefix + column.
report::Section lineBand(const PrintedGrid &g, const QString &prefix, report::BandReport &r)
{
    // Besides returning the band, this registers its fields in r, so it has to run before any
    // record is sized from r.fields.
    report::Section s;
    s.height = kRow;
    double left = 0;
    for (size_t i = 0; i < g.columns.size(); ++i) {
        const PrintedGrid::Column &c = g.columns[i];
        report::Element e = label({}, {}, left, 0, c.width, c.align);
        e.kind = report::ElementKind::Field;
        // The number is the column's index in the grid, hidden columns included, and must match
        // the cell index used when records are filled: column 2 of the first grid is "q2".
        e.dataField = prefix + QString::number(i);
        e.clip = true;
        r.addField(e.dataField);
        s.elements.push_back(e);
        left += c.width;
    }
    return s;
}

// General has no fixed side, so it reports known as false, and the Left returned with it is only a
// filler the caller must ignore.
report::HAlign toHAlign(ui::Align a, bool *known)
{
    *known = true;
    switch (a) {
    case ui::Align::Left:
        return report::HAlign::Left;
    case ui::Align::Center:
        return report::HAlign::Center;
    case ui::Align::Right:
        return report::HAlign::Right;
    case ui::Align::General:
        break;
    }
    *known = false;
    return report::HAlign::Left;
}

} // namespace

PrintedGrid PrintedGrid::of(const ui::FlexGrid *grid)
{
    PrintedGrid g;
    // The grid's layout twips print as wide as the cells' font needs.
    const double scale = ui::columnScale(report::twipsFont(QStringLiteral("宋体"), 10, false), 1.0);
    for (int c = 0; c < grid->cols(); ++c) {
        // Hidden columns are kept with width 0 rather than skipped, so that column indices still
        // agree with the cell indices of the rows copied below.
        Column col;
        // A hidden column prints nothing and takes no room.
        col.width = grid->colHidden(c) ? 0 : int(grid->colWidth(c) * scale + 0.5);
        bool known = false;
        const report::HAlign a = toHAlign(grid->colAlignment(c), &known);
        if (known)
            col.align = a;
        col.caption = grid->textMatrix(0, c);
        g.columns.push_back(col);
    }
    // Row 0 holds the captions and was read above, so the data starts at row 1. A grid with only
    // its caption row gives no rows.
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        g.rows.push_back(cells);
    }
    return g;
}

report::BandReport assemblyReport(const PrintedGrid &consumed, const PrintedGrid &produced, const AssemblyTexts &t)
{
    report::BandReport r;
    // The first grid's columns set the width of the whole form; the title, rules, totals and
    // signature line are all placed against it.
    double width = 0;
    for (const PrintedGrid::Column &c : consumed.columns)
        width += c.width;
    r.printWidth = width;

    report::Section &head = r.pageHeader;
    head.height = 3 * kRow;
    head.elements.push_back(label(QStringLiteral("lbltitle"), QStringLiteral("商品拆装单"), 0, 0, width,
                                  report::HAlign::Center, 16, true));
    // With a width of 10000 the number and date start at 7000 and take 3000, which leaves the
    // warehouse name exactly the 7000 to their left.
    const double third = 0.3 * width;
    head.elements.push_back(label(QStringLiteral("lbldjh"), QStringLiteral("单据号：") + t.djh, width - third, kRow,
                                  third, report::HAlign::Left));
    head.elements.push_back(label(QStringLiteral("lblckmc"), QStringLiteral("仓库名称：") + t.ckmc, 0, 2 * kRow,
                                  0.7 * width));
    head.elements.push_back(label(QStringLiteral("lblywrq"), QStringLiteral("开单日期：") + t.ywrq, width - third,
                                  2 * kRow, third, report::HAlign::Left));

    const double totalWidth = 2400;
    report::Section before;
    before.height = 2 * kRow;
    before.elements.push_back(label(QStringLiteral("Label14"), QStringLiteral("拆装前明细："), 0, 0, 2000));
    before.elements.push_back(label(QStringLiteral("fldqhjje"), QStringLiteral("￥:") + t.qhj, width - totalWidth, 0,
                                    totalWidth, report::HAlign::Right));
    // The two rules enclose the caption line that addCaptions puts between them.
    before.elements.push_back(rule(QStringLiteral("Line3"), kRow, width));
    before.elements.push_back(rule(QStringLiteral("Line6"), 2 * kRow, width));
    addCaptions(before, consumed);

    report::Section after;
    after.height = 2 * kRow;
    // This rule at the top of the band closes the lines of the first grid; the signature band does
    // the same for the second.
    after.elements.push_back(rule(QStringLiteral("Line11"), 0, width));
    after.elements.push_back(label(QStringLiteral("Label13"), QStringLiteral("拆装后明细："), 0, 0, 2000));
    after.elements.push_back(label(QStringLiteral("fldhhjje"), QStringLiteral("￥:") + t.hhj, width - totalWidth, 0,
                                   totalWidth, report::HAlign::Right));
    after.elements.push_back(rule(QStringLiteral("Line7"), kRow, width));
    after.elements.push_back(rule(QStringLiteral("Line8"), 2 * kRow, width));
    addCaptions(after, produced);

    report::Section signature;
    signature.height = 2 * kRow;
    signature.elements.push_back(rule(QStringLiteral("Line14"), 0, width));
    signature.elements.push_back(label(QStringLiteral("Label17"), QStringLiteral("经办人："), 0, kRow / 2, 800));
    signature.elements.push_back(label(QStringLiteral("lbljbr"), t.jbr, 800, kRow / 2, 1400));
    signature.elements.push_back(label(QStringLiteral("Label18"), QStringLiteral("制单人："), 2400, kRow / 2, 800));
    signature.elements.push_back(label(QStringLiteral("lblzdr"), t.zdr, 3200, kRow / 2, 1400));
    signature.elements.push_back(
        label(QStringLiteral("Label19"), QStringLiteral("收货单位(签字)："), 4800, kRow / 2, 2000));
    // At the band's right end: the page it is printed on, "/", the page count.
    report::Element page = label(QStringLiteral("Field1"), {}, width - 1500, kRow / 2, 600, report::HAlign::Right);
    page.kind = report::ElementKind::Field;
    page.summary = report::Summary::PageNumber;
    signature.elements.push_back(page);
    signature.elements.push_back(
        label(QStringLiteral("Field2"), QStringLiteral("/"), width - 900, kRow / 2, 300, report::HAlign::Center));
    // The copy keeps the field kind, top, width and font. With a width of 10000 the page number
    // spans 8500 to 9100, the slash 9100 to 9400 and the count 9400 to 10000, so the three read as
    // one text.
    report::Element count = page;
    count.name = QStringLiteral("Field3");
    count.summary = report::Summary::PageCount;
    count.left = width - 600;
    count.align = report::HAlign::Left;
    signature.elements.push_back(count);

    // These values are positions in r.bands and must stay in the order of the list assigned next.
    // The braces evaluate left to right, so the "q" fields are registered before the "h" fields.
    enum Band { Before, BeforeLine, After, AfterLine, Signature };
    r.bands = {before, lineBand(consumed, QStringLiteral("q"), r), after, lineBand(produced, QStringLiteral("h"), r),
               signature};
    const auto add = [&](Band band, const QString &prefix, const QStringList &cells) {
        // A record has a slot for every field of both grids, and those of the other grid stay
        // empty. With three "q" and two "h" columns it has five slots, of which a line of the
        // second grid fills two.
        QStringList record(r.fields.size());
        for (int i = 0; i < cells.size(); ++i) {
            const int f = r.fieldIndex(prefix + QString::number(i));
            if (f >= 0)
                record[f] = cells.at(i);
        }
        // records and recordBand run in parallel, so both must grow together.
        r.records.push_back(record);
        r.recordBand.push_back(band);
    };
    // Headings and signature take a blank record each, so they print once even when a grid has no
    // lines. Two lines before and one after give the bands 0, 1, 1, 2, 3, 4.
    add(Before, {}, {});
    for (const QStringList &row : consumed.rows)
        add(BeforeLine, QStringLiteral("q"), row);
    add(After, {}, {});
    for (const QStringList &row : produced.rows)
        add(AfterLine, QStringLiteral("h"), row);
    add(Signature, {}, {});
    return r; // no page footer: the signature band ends the document
}

void showAssemblyReport(QWidget *parent, const PrintedGrid &consumed, const PrintedGrid &produced,
                        const AssemblyTexts &texts)
{
    report::ReportPreview preview(parent);
    preview.setWindowTitle(QStringLiteral("商品拆装单"));
    preview.setNoPrinterMessage(QStringLiteral("您还没有安装打印机！！"));
    preview.setDocumentName(QStringLiteral("商品拆装单"));
    // The same key reads the stored layout and goes to the paper tool, so both work on this
    // document's own page settings.
    const QString designer = QString::fromLatin1(kAssemblyDesigner);
    preview.setPageLayout(print::storedPageLayout(designer));
    // Its only tool of its own is the paper, under the name the generic
    // report gives its layout dialog.
    print::addPaperTool(preview, designer, QStringLiteral("页面设置"));
    // The builder captures by reference, which holds because the preview is a local run modally:
    // the grids and texts outlive it.
    preview.setBuilder([&] { return assemblyReport(consumed, produced, texts); });
    ui::execModal(&preview);
}

} // namespace stock
