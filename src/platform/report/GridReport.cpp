/*
 * Turns a grid and its rows of layout settings into a banded report, with positions in twips. One
 * pass settles which columns are printed and how wide they are, then the header, detail band and
 * footer are stacked from the top down, reading those widths and the print width, so the column
 * pass has to come first. The detail band also binds record fields to grid columns and notes the
 * right edge of the amount column. That edge is shared with a hook that runs later for each page,
 * because the subtotal and total can be placed only once their texts are known.
 */
#include "platform/report/GridReport.h"

#include "platform/report/Fonts.h"
#include "platform/ui/Colors.h"

namespace report
{
namespace
{

// A text's width in the font it is drawn in: a total of digits is about half
// as wide as as many Chinese characters, and is placed so.
double textWidth(const QString &text, const FontSpec &font)
{
    return twipsTextWidth(text, font.name, font.size, font.bold);
}

// An unknown code gives no alignment instead of Left, so the choice is left to the engine; the
// vertical codes below have no such state and fall back to Top.
std::optional<HAlign> alignOf(int code)
{
    switch (code) {
    case 0:
        return HAlign::Left;
    case 1:
        return HAlign::Right;
    case 2:
        return HAlign::Center;
    default:
        return std::nullopt;
    }
}

VAlign valignOf(int code)
{
    switch (code) {
    case 1:
        return VAlign::Middle;
    case 2:
        return VAlign::Bottom;
    default:
        return VAlign::Top;
    }
}

// Builds one report from one input and holds both by reference, so it must not outlive them;
// whatever the report calls later has to be captured by value. In each section method `b` is the
// bottom reached so far and the section's height is the base for the next row. The two are kept
// apart so that the elements of one row share a base while `b` moves on.
class Run
{
public:
    Run(const GridReportInput &in, BandReport &out, double &amountEdge) : in_(in), out_(out), amountEdge_(amountEdge) {}

    // A key that is missing ends the procedure asking for it.
    const LayoutRow *find(const char *key) const
    {
        const QString k = QString::fromLatin1(key);
        // A key that occurs twice resolves to its first row. The pointer refers into the input's
        // layout and is good only as long as that is unchanged.
        for (const LayoutRow &r : in_.layout)
            if (r.obj == k)
                return &r;
        return nullptr;
    }

    // Fills the widths and print flags by grid column and sums the print width, which centring,
    // right alignment and the ends of the lines all depend on.
    void editGrid()
    {
        widths_.assign(in_.table.columns.size(), 0.0);
        // The table's own flags are the starting point. A column without a print setting keeps its
        // flag and the width 0 assigned above.
        printed_.resize(in_.table.columns.size());
        for (size_t c = 0; c < in_.table.columns.size(); ++c)
            printed_[c] = in_.table.columns[c].printed;
        out_.printWidth = 0;
        const LayoutRow *dg = find("Detail_Grid");
        const double scale = dg ? ui::columnScale(twipsFont(dg->Font_Name, dg->Font_Size, dg->Font_Bold), 1.0) : 1.0;
        for (size_t i = 0; i < in_.printColumns.size(); ++i) {
            if (i >= widths_.size())
                break; // more layout rows than grid columns
            const PrintColumn &pc = in_.printColumns[i];
            // A stored width is taken as it is; any other is multiplied by the factor worked out
            // from the detail font, so 1000 at a factor of 1.2 becomes 1200. Without a Detail_Grid
            // row the factor is 1.
            widths_[i] = pc.stored ? pc.width : pc.width * scale;
            // Only a setting that is present overrides the table's flag, and only one that is true
            // adds the column to the print width.
            if (pc.sign) {
                printed_[i] = *pc.sign;
                if (*pc.sign)
                    out_.printWidth += widths_[i];
            }
        }
    }

    // Stacks the title, two rows of three fields, a line, the column captions and a second line. A
    // missing row ends the method and leaves the elements and height reached so far.
    void pageHeader()
    {
        Section &s = out_.pageHeader;
        s.height = 0;
        double b = 0;
        const double pw = out_.printWidth;

        const LayoutRow *bt = find("PageHeader_bt");
        if (!bt)
            return;
        if (bt->visble) {
            Element e = label(*bt, bt->obj_Name);
            e.height = bt->Font_Size * 20.0 + bt->Height;
            e.width = textWidth(bt->obj_Name, fontOf(*bt)) + bt->Width;
            // Centred and then shifted by Left: with a print width of 10000, a text 2000 wide and
            // Left 100 it starts at 4100. A title at least as wide as the report starts at 0 and
            // its Left is ignored.
            e.left = pw > e.width ? (pw - e.width) / 2 + bt->Left : 0;
            e.top = bt->top;
            b = e.height + bt->top;
            s.elements.push_back(e);
        }
        s.height = b;

        static const char *const fields[] = {"PageHeader_field1", "PageHeader_field2", "PageHeader_field3",
                                             "PageHeader_field4", "PageHeader_field5", "PageHeader_field6"};
        bool first = true;
        for (int i = 0; i < 6; ++i) {
            // Fields 1 to 3 form the first row and 4 to 6 the second; each row takes its height
            // anew from its first visible field.
            if (i % 3 == 0)
                first = true;
            const LayoutRow *f = find(fields[i]);
            if (!f)
                return;
            if (f->visble) {
                Element e = label(*f, f->obj_Name);
                e.height = f->Font_Size * 20.0 + f->Height;
                e.width = textWidth(f->obj_Name, fontOf(*f));
                // The three places of a row are the left edge, centred on the middle, and ending
                // at the right edge, each shifted by the field's Left.
                switch (i % 3) {
                case 0:
                    e.left = f->Left;
                    break;
                case 1:
                    e.left = pw / 2 + f->Left - e.width / 2;
                    break;
                default:
                    e.left = pw + f->Left - e.width;
                    break;
                }
                e.top = f->top + s.height;
                if (first) {
                    // The row's bottom counts font size and top but not the field's Height: 9
                    // points with top 60 on a height of 500 gives 180 + 60 + 500 = 740.
                    b = f->Font_Size * 20.0 + f->top + s.height;
                    first = false;
                }
                s.elements.push_back(e);
            }
            // The height moves on only after the third field, so all three are placed from the
            // same base. A row with no visible field adds nothing, as `b` is unchanged.
            if (i % 3 == 2)
                s.height = b;
        }

        if (!headerLine("PageHeader_Prtline1", b))
            return;

        const LayoutRow *gh = find("PageHeader_GridHade");
        if (!gh)
            return;
        if (gh->visble) {
            double x = gh->Left;
            bool firstCaption = true;
            // Column 0 is passed over here, in the detail band and in the search for the amount
            // column, so captions and cells stay in step.
            for (size_t c = 1; c < in_.table.columns.size(); ++c) {
                if (!printed_[c])
                    continue;
                Element e = label(*gh, in_.table.columns[c].caption);
                e.kind = ElementKind::Field;
                e.clip = true;
                e.height = gh->Height;
                e.width = widths_[c];
                e.left = x;
                e.top = gh->top + s.height;
                x += e.width;
                if (firstCaption) {
                    b = e.top + e.height;
                    firstCaption = false;
                }
                s.elements.push_back(e);
            }
            s.height = b;
        }

        headerLine("PageHeader_Prtline2", b);
    }

    // Builds the band for one record and connects the records to it, either through callbacks or
    // as copied texts.
    void detail()
    {
        Section &s = out_.detail;
        s.height = 0;
        double x = 0;
        const LayoutRow *dg = find("Detail_Grid");
        if (!dg)
            return;
        std::vector<std::pair<int, int>> bound; // (grid column, record field)
        if (dg->visble) {
            const int amount = amountColumn();
            bool first = true;
            for (size_t c = 1; c < in_.table.columns.size(); ++c) {
                if (!printed_[c])
                    continue;
                Element e;
                e.kind = ElementKind::Field;
                e.clip = true;
                e.align = in_.table.columns[c].align;
                e.valign = valignOf(dg->VerticalAlignment);
                e.font = fontOf(*dg);
                e.wordWrap = wraps(*dg);
                e.height = dg->Font_Size * 20.0 + dg->Height;
                e.width = widths_[c];
                e.left = x;
                // Half of the row's top goes above the cell and half below: with top 60, 9 points
                // and Height 60 the cell is 240 high, starts at 30, and the band is 300.
                e.top = dg->top / 2;
                x += e.width;
                if (int(c) == amount) {
                    // `x` has already moved past this cell, so this is the column's right edge,
                    // where the footer hook aligns the page subtotal.
                    amountEdge_ = x;
                    e.name = QStringLiteral("hj");
                } else {
                    e.name = QStringLiteral("Field%1").arg(c);
                }
                // The field carries the element's name, which is how the cell finds its text. The
                // amount column is always "hj", whatever its position, and the other names hold
                // the grid column number.
                e.dataField = e.name;
                bound.emplace_back(int(c), out_.addField(e.name));
                if (first) {
                    s.height = dg->top + e.height;
                    first = false;
                }
                s.elements.push_back(e);
            }
        }
        // An amount column can be named by the table and still not be printed. No "hj" field
        // exists then, and the report gets no totals.
        if (const int amount = amountColumn(); amount >= 0 && out_.fieldIndex(QStringLiteral("hj")) >= 0) {
            out_.totalField = QStringLiteral("hj");
            // The figure function and the column are captured by value because this is called
            // after the builder's input may be gone. A record without a figure counts as 0.
            out_.recordAmount = [figure = in_.table.figure, amount](int r) {
                return figure ? figure(r, amount).value_or(0.0) : 0.0;
            };
            out_.addUp = in_.addUp;
        }

        out_.unsummed = in_.table.totalRows;
        if (in_.table.cell) {
            // The grid's texts are read when a page shows them, not copied.
            std::vector<int> columnOf(size_t(out_.fields.size()), -1);
            // Turns the pairs round, from record field to grid column. With columns 1 and 3
            // printed, fields 0 and 1 map to {1, 3}, so field 1 of a record reads grid column 3.
            for (const auto &[c, f] : bound)
                columnOf[size_t(f)] = c;
            out_.sourceCount = in_.table.cellRows;
            out_.recordText = [cell = in_.table.cell, columnOf = std::move(columnOf)](int r, int f) {
                return size_t(f) < columnOf.size() && columnOf[size_t(f)] >= 0 ? cell(r, columnOf[size_t(f)])
                                                                               : QString();
            };
        } else {
            out_.records.reserve(in_.table.rows.size());
            for (const QStringList &row : in_.table.rows) {
                QStringList rec;
                rec.reserve(out_.fields.size());
                // The record is filled to its full length first, since the assignment by index
                // below needs the entries to exist.
                for (int i = 0; i < out_.fields.size(); ++i)
                    rec.append(QString());
                for (const auto &[c, f] : bound)
                    rec[f] = c < row.size() ? row.at(c) : QString();
                out_.records.push_back(std::move(rec));
            }
        }

        const LayoutRow *gl = find("Detail_GridLine");
        if (!gl)
            return;
        if (gl->visble) {
            // The line's top is split like the cell's: half of it separates the line from the
            // cells and half from the next record.
            s.elements.push_back(line(*gl, gl->top / 2 + s.height));
            s.height = gl->top + s.height;
        }
    }

    // Stacks a line, the totals row, a second line, the optional company lines, and a last row of
    // three texts and the page number.
    void pageFooter()
    {
        Section &s = out_.pageFooter;
        s.height = 0;
        double b = 0;
        const double pw = out_.printWidth;

        const LayoutRow *l1 = find("PageFooter_prtline1");
        if (!l1)
            return;
        if (l1->visble) {
            s.elements.push_back(line(*l1, l1->top));
            b = l1->top;
        }
        s.height = b;

        const LayoutRow *xj = find("PageFooter_xiaoji");
        if (!xj)
            return;
        if (xj->visble) {
            const double h = s.height;
            // The three fields share a height and top. Only "xjdx" gets its left here; the places
            // of "xj" and "zj" depend on their final texts and are set by the hook in build().
            auto field = [&](const char *name) {
                Element e = label(*xj, QString());
                e.kind = ElementKind::Field;
                e.name = QString::fromLatin1(name);
                e.height = xj->Font_Size * 20.0 + xj->Height;
                e.top = xj->top + h;
                return e;
            };
            Element sub = field("xj");
            sub.summary = Summary::PageTotal;
            Element caps = field("xjdx");
            caps.left = xj->Left;
            b = h + caps.height + xj->top;
            Element total = field("zj");
            total.summary = Summary::GrandTotal;
            s.elements.push_back(sub);
            s.elements.push_back(caps);
            s.elements.push_back(total);
        }
        s.height = b;

        const LayoutRow *l2 = find("PageFooter_prtline2");
        if (!l2)
            return;
        if (l2->visble) {
            const double y = l2->top + s.height;
            s.elements.push_back(line(*l2, y));
            b = y;
        }
        s.height = b;
        // Fixed base for the last row. `b` moves on through the company lines, while the row below
        // is placed from this value plus `offset`.
        const double h2 = s.height;

        double offset = 0;
        if (in_.company && in_.company->sfdy == 1) {
            const CompanyLines &co = *in_.company;
            // The company lines borrow the font and wrapping of the layout's second row, whatever
            // its key, or of a default row when there are fewer than two.
            const LayoutRow font = in_.layout.size() > 1 ? in_.layout[1] : LayoutRow{};
            auto companyLine = [&](const QString &text) {
                Element e = label(font, text);
                e.kind = ElementKind::Field;
                e.valign = VAlign::Middle;
                e.align = HAlign::Left;
                e.left = 0;
                e.top = b;
                e.height = 425;
                e.width = textWidth(text.trimmed(), fontOf(font));
                s.elements.push_back(e);
                b += 425;
            };
            auto has = [](const QString &t) { return !t.trimmed().isEmpty(); };
            QString text;
            if (has(co.dwmc))
                text += QStringLiteral("单位名称：") + co.dwmc;
            if (has(co.lxrdh))
                text += QStringLiteral("  联系电话：") + co.lxrdh;
            if (has(co.lxr))
                text += QStringLiteral("  联系人：") + co.lxr;
            if (has(co.dwdz))
                text += QStringLiteral("  单位地址：") + co.dwdz;
            // This line is added even when all four parts are blank, so it always takes its 425
            // twips; the remark line takes space only when it has text.
            companyLine(text);
            if (has(co.bz))
                companyLine(co.bz);
            Element rule;
            rule.kind = ElementKind::Line;
            rule.x1 = 0;
            rule.x2 = pw;
            rule.y1 = rule.y2 = b;
            s.elements.push_back(rule);
            // Must equal what the company lines added to `b`, 425 for each, or the last row would
            // not start at the rule. A change to their height has to be made here too.
            offset = has(co.bz) ? 850 : 425;
        }

        bool first = true;
        // The first visible element of the last row, text or page number, decides where the footer
        // ends; the later ones do not change it.
        auto firstOfRow = [&](const LayoutRow &r) {
            if (first) {
                b = r.top + h2 + offset + r.Font_Size * 20.0;
                first = false;
            }
        };
        static const char *const texts[] = {"PageFooter_field1", "PageFooter_field2", "PageFooter_field3"};
        for (int i = 0; i < 3; ++i) {
            const LayoutRow *f = find(texts[i]);
            if (!f)
                return;
            if (!f->visble)
                continue;
            Element e = label(*f, f->obj_Name);
            e.height = f->Font_Size * 20.0 + f->Height;
            e.width = textWidth(f->obj_Name, fontOf(*f));
            // The texts start at the left edge, a quarter and half of the print width, each
            // shifted by its Left: for 10000 that is 0, 2500 and 5000.
            e.left = f->Left + (i == 0 ? 0 : i == 1 ? pw / 4 : pw / 2);
            e.top = f->top + h2 + offset;
            s.elements.push_back(e);
            firstOfRow(*f);
        }

        const LayoutRow *pn = find("PageFooter_field4");
        if (!pn)
            return;
        if (pn->visble) {
            auto part = [&](HAlign align, double width) {
                Element e;
                e.kind = ElementKind::Field;
                e.font = fontOf(*pn);
                e.wordWrap = wraps(*pn);
                e.valign = valignOf(pn->VerticalAlignment);
                e.align = align;
                e.height = pn->Font_Size * 20.0 + pn->Height;
                e.top = pn->top + h2 + offset;
                e.width = width;
                return e;
            };
            // Boxes are laid from the right edge leftwards, in units of the font size. At 9 points
            // the unit is 180, so on a width of 10000 the count starts at 9460, the slash at 9280
            // and the number at 8740. Number and slash are right-aligned and the count
            // left-aligned, so "3/12" closes up around the slash.
            const double unit = pn->Font_Size * 20.0;
            Element count = part(HAlign::Left, 3 * unit);
            count.summary = Summary::PageCount;
            count.left = pw - count.width;
            Element slash = part(HAlign::Right, unit);
            slash.text = QStringLiteral("/");
            slash.left = count.left - slash.width;
            Element number = part(HAlign::Right, 3 * unit);
            number.summary = Summary::PageNumber;
            number.left = slash.left - number.width;
            s.elements.push_back(count);
            s.elements.push_back(slash);
            s.elements.push_back(number);
            firstOfRow(*pn);
        }
        s.height = b;
    }

private:
    static FontSpec fontOf(const LayoutRow &r) { return {r.Font_Name, r.Font_Size, r.Font_Bold}; }
    static bool wraps(const LayoutRow &r)
    {
        return r.Font_WordWrap.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }

    static Element label(const LayoutRow &r, const QString &text)
    {
        Element e;
        e.kind = ElementKind::Label;
        e.text = text;
        e.font = fontOf(r);
        e.wordWrap = wraps(r);
        e.align = alignOf(r.Alignment);
        e.valign = valignOf(r.VerticalAlignment);
        return e;
    }

    Element line(const LayoutRow &r, double y) const
    {
        Element e;
        e.kind = ElementKind::Line;
        e.x1 = r.x1;
        // The same inset is kept on both sides: x1 of 100 on a width of 10000 draws from 100 to
        // 9900.
        e.x2 = out_.printWidth - r.x1;
        e.y1 = e.y2 = y;
        e.lineWeight = r.Lineweight;
        e.lineStyle = r.LineStyle;
        return e;
    }

    // The two header lines; false when the key is missing.
    bool headerLine(const char *key, double &b)
    {
        const LayoutRow *r = find(key);
        if (!r)
            return false;
        Section &s = out_.pageHeader;
        if (r->visble) {
            const double y = r->top + s.height;
            s.elements.push_back(line(*r, y));
            b = y;
        }
        s.height = b;
        return true;
    }

    // A column named by the table wins without being checked against the print flags; otherwise
    // the first printed column with a known amount key is taken, or -1 when there is none.
    int amountColumn() const
    {
        if (in_.table.amountColumn)
            return *in_.table.amountColumn;
        for (size_t c = 1; c < in_.table.columns.size(); ++c)
            if (printed_[c] && isAmountKey(in_.table.columns[c].key))
                return int(c);
        return -1;
    }

    const GridReportInput &in_;
    BandReport &out_;
    double &amountEdge_;
    std::vector<double> widths_;
    std::vector<bool> printed_;
};

} // namespace

// The whole key must match, including case; a key that merely contains one of these names does not
// count.
bool isAmountKey(const QString &key)
{
    static const QStringList keys = {QStringLiteral("fhje"), QStringLiteral("bcsk"), QStringLiteral("bcfk"),
                                     QStringLiteral("金额"), QStringLiteral("je")};
    return keys.contains(key);
}

// The edge is held by a shared pointer because the footer hook still reads and writes it when
// pages are painted, after build() has returned.
GridReportBuilder::GridReportBuilder() : amountEdge_(std::make_shared<double>(0.0)) {}

BandReport GridReportBuilder::build(const GridReportInput &input)
{
    BandReport out;
    // Without layout rows the result is an empty report, with no records, totals or hook.
    if (input.layout.empty())
        return out;
    Run run(input, out, *amountEdge_);
    run.editGrid();
    run.pageHeader();
    run.detail();
    run.pageFooter();

    out.formatTotal = input.formatAmount;
    std::shared_ptr<double> edge = amountEdge_;
    const double pw = out.printWidth;
    auto capitals = input.capitals;
    // Captures values only, since the local Run and perhaps the input no longer exist when a page
    // is painted. The order matters: each text is completed, then measured, then placed, and the
    // total is placed from the edge left by the subtotal.
    out.beforeFooter = [edge, pw, capitals](Section &footer, const PageInfo &page) {
        Element *xj = footer.find(QStringLiteral("xj"));
        Element *zj = footer.find(QStringLiteral("zj"));
        Element *xjdx = footer.find(QStringLiteral("xjdx"));
        if (!xj || xj->text.isEmpty() || !page.pageTotal)
            return; // no amount column: the row stays empty
        const double subtotal = *page.pageTotal;
        xj->text = QStringLiteral("小计：") + xj->text;
        xj->width = textWidth(xj->text, xj->font);
        // The subtotal ends at the amount column's right edge, growing leftwards with its text. An
        // edge of 0 means none was recorded, and it starts at three fifths of the print width.
        xj->left = *edge != 0 ? *edge - xj->width : pw / 5 * 3;
        *edge = xj->left + xj->width;
        if (xjdx) {
            // The words are made from the amount itself, not from the formatted text; without a
            // converter only the caption is shown.
            xjdx->text = QStringLiteral("本页小计(大写):") + (capitals ? capitals(subtotal) : QString());
            xjdx->width = textWidth(xjdx->text, xjdx->font);
        }
        if (zj) {
            zj->text = QStringLiteral("总计：") + zj->text;
            zj->width = textWidth(zj->text, zj->font);
            // The total normally starts where the subtotal ends: edge 8000 and width 1500 fit in
            // 10000. At edge 9000 it would reach 10500, so it moves to 6000 and ends at 7500, left
            // of the subtotal as long as that is no wider than the total.
            zj->left = (*edge + zj->width > pw || *edge == pw) ? *edge - 2 * zj->width : *edge;
        }
    };
    return out;
}

} // namespace report
