#include "platform/report/BandReport.h"

#include "platform/report/Fonts.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace report
{

Element *Section::find(const QString &name)
{
    for (auto &e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

int BandReport::addField(const QString &name)
{
    int i = fieldIndex(name);
    if (i >= 0)
        return i;
    fields.append(name);
    return int(fields.size()) - 1;
}

const Section &BandReport::bandOf(int record) const
{
    if (record >= 0 && size_t(record) < recordBand.size()) {
        const int b = recordBand[size_t(record)];
        if (b >= 0 && size_t(b) < bands.size())
            return bands[size_t(b)];
    }
    return detail;
}

int BandReport::recordCount() const
{
    return recordText ? sourceCount : int(records.size());
}

QString BandReport::value(int record, int field) const
{
    if (field < 0)
        return {};
    if (recordText)
        return record >= 0 && record < sourceCount ? recordText(record, field) : QString();
    if (record < 0 || size_t(record) >= records.size())
        return {};
    const QStringList &rec = records[size_t(record)];
    return field < rec.size() ? rec.at(field) : QString();
}

int BandReport::fieldIndex(const QString &name) const
{
    return int(fields.indexOf(name));
}

void BandReport::clear()
{
    pageHeader = {};
    detail = {};
    pageFooter = {};
    fields.clear();
    records.clear();
    sourceCount = 0;
    recordText = nullptr;
    totalField.clear();
    recordAmount = nullptr;
    addUp = nullptr;
    unsummed.clear();
    bands.clear();
    recordBand.clear();
}

PageArea pageArea(const QPageLayout &layout)
{
    const QRectF r = layout.paintRect(QPageLayout::Point);
    return {r.width() * 20.0, r.height() * 20.0};
}

Pagination paginate(const BandReport &report, const PageArea &area)
{
    Pagination p;
    p.area = area;
    if (report.printWidth > area.width && area.width > 0) {
        p.scale = area.width / report.printWidth;
        p.area = {area.width / p.scale, area.height / p.scale};
    }
    const int n = report.recordCount();
    const double room = p.area.height - report.pageHeader.height - report.pageFooter.height;
    const bool allDetail = report.recordBand.empty();
    const double band = report.detail.height;
    int first = 0;
    while (first < n) {
        int end = first + 1; // at least one band per page
        if (allDetail && band <= 0) {
            end = n;
        } else {
            double used = report.bandOf(first).height;
            while (end < n && used + report.bandOf(end).height <= room + 1e-6) {
                used += report.bandOf(end).height;
                ++end;
            }
        }
        p.pages.emplace_back(first, end);
        first = end;
    }
    if (p.pages.empty())
        p.pages.emplace_back(0, 0);
    // Each record's amount is read once, whatever the number of pages.
    if (!report.totalField.isEmpty() && report.fieldIndex(report.totalField) >= 0 && report.recordAmount) {
        const auto sum = [&](std::span<const double> v) {
            if (report.addUp)
                return report.addUp(v);
            double s = 0;
            for (double x : v)
                s += x;
            return s;
        };
        std::vector<double> amounts;
        p.pageTotals.reserve(p.pages.size());
        for (const auto &[from, to] : p.pages) {
            amounts.clear();
            for (int r = from; r < to; ++r) {
                // Total rows already carry sums of the rows above them.
                if (size_t(r) < report.unsummed.size() && report.unsummed[size_t(r)])
                    continue;
                amounts.push_back(report.recordAmount(r));
            }
            p.pageTotals.push_back(sum(amounts));
        }
        p.grandTotal = sum(p.pageTotals);
    }
    return p;
}

namespace
{

QString formatted(const BandReport &report, double v)
{
    if (report.formatTotal)
        return report.formatTotal(v);
    return QLocale::c().toString(v, 'f', 2);
}

Qt::PenStyle penStyle(int code)
{
    switch (code) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

int textFlags(const Element &e)
{
    int f = 0;
    switch (e.align.value_or(HAlign::Left)) {
    case HAlign::Left:
        f |= Qt::AlignLeft;
        break;
    case HAlign::Right:
        f |= Qt::AlignRight;
        break;
    case HAlign::Center:
        f |= Qt::AlignHCenter;
        break;
    }
    switch (e.valign) {
    case VAlign::Top:
        f |= Qt::AlignTop;
        break;
    case VAlign::Middle:
        f |= Qt::AlignVCenter;
        break;
    case VAlign::Bottom:
        f |= Qt::AlignBottom;
        break;
    }
    f |= e.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return f;
}

// The part of a one-line text that fits `width`, cut on the side a clip would
// cut: the end of left-aligned text, the start of right-aligned text.
QString fitted(const QFontMetricsF &fm, const QString &text, double width, std::optional<HAlign> align)
{
    const bool keepEnd = align == HAlign::Right;
    qsizetype lo = 0, hi = text.size(); // the longest fitting count lies in [lo, hi)
    while (lo + 1 < hi) {
        const qsizetype mid = (lo + hi) / 2;
        const QString part = keepEnd ? text.right(mid) : text.left(mid);
        if (fm.horizontalAdvance(part) <= width + 0.5)
            lo = mid;
        else
            hi = mid;
    }
    return keepEnd ? text.right(lo) : text.left(lo);
}

// A cell's text stands inside its column less the margins; a column too
// narrow for them keeps half of itself for its text.
QRectF insideMargins(const QRectF &column)
{
    const double margin = std::min(kCellMargin, column.width() / 4);
    return column.adjusted(margin, 0, -margin, 0);
}

// A cell's clip reaches its box's height and 2000 twips more above and below.
QRectF cellClip(const QRectF &box)
{
    return {box.left(), box.top() - box.height() - 2000, box.width(), box.height() * 3 + 4000};
}

} // namespace

struct PagePainter::Private {
    const BandReport &report;
    const Pagination &pagination;

    // A text's width and how far its ink reaches from where it starts.
    struct TextMeasure {
        double advance = 0;
        double inkLeft = 0;
        double inkRight = 0;
    };
    // One character's advance and bearings; `plain` when its ink stays
    // within its advance (no bearing below zero).
    struct CharMeasure {
        float advance = 0;
        float left = 0;
        float right = 0;
        bool known = false;
        bool plain = false;
    };
    struct FontSlot {
        FontSpec spec;
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, TextMeasure> measured;
        std::vector<CharMeasure> chars; // by UTF-16 unit, made at the first use
    };
    std::vector<std::unique_ptr<FontSlot>> fonts;

    FontSlot &slotOf(const FontSpec &spec)
    {
        for (auto &f : fonts)
            if (f->spec.size == spec.size && f->spec.bold == spec.bold && f->spec.name == spec.name)
                return *f;
        const QFont font = twipsFont(spec.name, spec.size, spec.bold);
        fonts.push_back(std::make_unique<FontSlot>(FontSlot{spec, font, QFontMetricsF(font), {}, {}}));
        return *fonts.back();
    }

    static TextMeasure measure(FontSlot &f, const QString &text)
    {
        TextMeasure m;
        if (fromCharacters(f, text, m))
            return m;
        auto it = f.measured.constFind(text);
        if (it != f.measured.cend())
            return *it;
        // What is kept stays bounded, however long the printout.
        if (f.measured.size() >= 65536)
            f.measured.clear();
        const QRectF ink = f.metrics.boundingRect(text);
        m = {f.metrics.horizontalAdvance(text), ink.left(), ink.right()};
        f.measured.insert(text, m);
        return m;
    }

    // Text drawn glyph by glyph from the character map without kerning (as
    // twipsFont draws) is as wide as its characters' advances together, and
    // where no glyph's ink passes its advance, its ink runs from the first
    // glyph's left bearing to the last one's right: the characters are
    // measured once instead of each text being laid out twice. Anything else
    // (marks, surrogates, controls, a blank at either end, ink past an
    // advance) is measured whole: false.
    static bool fromCharacters(FontSlot &f, const QString &text, TextMeasure &m)
    {
        if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
            return false;
        if (f.chars.empty())
            f.chars.resize(0x10000);
        double advance = 0;
        for (const QChar c : text) {
            CharMeasure &cm = f.chars[c.unicode()];
            if (!cm.known) {
                cm.known = true;
                cm.plain = c.unicode() >= 0x20 && !c.isSurrogate() && !c.isMark() && c.category() != QChar::Other_Format;
                if (cm.plain) {
                    cm.advance = float(f.metrics.horizontalAdvance(c));
                    cm.left = float(f.metrics.leftBearing(c));
                    cm.right = float(f.metrics.rightBearing(c));
                    cm.plain = cm.left >= 0 && cm.right >= 0;
                }
            }
            if (!cm.plain)
                return false;
            advance += cm.advance;
        }
        m.advance = advance;
        m.inkLeft = f.chars[text.front().unicode()].left;
        m.inkRight = advance - f.chars[text.back().unicode()].right;
        return true;
    }

    // True when a one-line text drawn in `box` keeps its ink well inside the
    // cell's clip, so the clip would cut nothing: the glyphs' outlines on the
    // device may differ from the metrics by a little, hence the margin.
    static bool staysInside(const FontSlot &f, const TextMeasure &m, const QRectF &box, std::optional<HAlign> align)
    {
        const double margin = std::max(1.0, f.font.pixelSize() * 0.01);
        const double w = box.width();
        double start = 0;
        if (align == HAlign::Right)
            start = w - m.advance;
        else if (align == HAlign::Center)
            start = (w - m.advance) / 2;
        const bool across = start + m.inkLeft >= margin && start + m.inkRight <= w - margin;
        // However it stands in its box, a line no taller than the box and
        // 2000 twips is inside the clip's height.
        const bool down = f.metrics.height() * 1.5 <= box.height() + 2000;
        return across && down;
    }

    void add(std::vector<Drawn> &out, const Element &e, double y0, const QString &text)
    {
        if (!e.visible)
            return;
        Drawn d;
        if (e.kind == ElementKind::Line) {
            if (e.lineStyle == 0)
                return;
            d.isLine = true;
            d.pen = QPen(Qt::black);
            d.pen.setStyle(penStyle(e.lineStyle));
            d.pen.setWidthF(e.lineWeight > 0 ? e.lineWeight * 15.0 : 0.0);
            d.line = QLineF(QPointF(e.x1, y0 + e.y1), QPointF(e.x2, y0 + e.y2));
            out.push_back(std::move(d));
            return;
        }
        if (text.isEmpty())
            return;
        FontSlot &f = slotOf(e.font);
        d.font = f.font;
        d.box = QRectF(e.left, y0 + e.top, qMax(0.0, e.width), qMax(0.0, e.height));
        const bool cell = e.clip || (!e.dataField.isEmpty() && e.summary == Summary::None);
        if (cell)
            d.box = insideMargins(d.box);
        if (!cell) {
            d.flags = textFlags(e) | Qt::TextDontClip;
            d.text = text;
        } else if (e.wordWrap) {
            d.flags = textFlags(e);
            d.text = text;
            d.clipped = true;
            d.clip = cellClip(d.box);
        } else {
            d.flags = textFlags(e);
            TextMeasure m = measure(f, text);
            // Whether it fits is decided on the text's own width, as when it
            // was laid out whole, wherever the sum comes close.
            const bool fits = std::abs(m.advance - (d.box.width() + 0.5)) < 1.0
                                  ? f.metrics.horizontalAdvance(text) <= d.box.width() + 0.5
                                  : m.advance <= d.box.width() + 0.5;
            if (fits) {
                d.text = text;
            } else {
                d.text = fitted(f.metrics, text, d.box.width(), e.align);
                m = measure(f, d.text);
            }
            d.clipped = !staysInside(f, m, d.box, e.align);
            if (d.clipped)
                d.clip = cellClip(d.box);
        }
        out.push_back(std::move(d));
    }

    void addSection(std::vector<Drawn> &out, const Section &s, double y0, const std::function<QString(const Element &)> &textOf)
    {
        for (const Element &e : s.elements)
            add(out, e, y0, textOf(e));
    }
};

PageInfo pageInfo(const BandReport &report, const Pagination &pagination, int pageIndex)
{
    PageInfo info;
    info.page = pageIndex + 1;
    info.pageCount = pagination.pageCount();
    info.firstRecord = pagination.pages[size_t(pageIndex)].first;
    info.endRecord = pagination.pages[size_t(pageIndex)].second;
    if (!report.totalField.isEmpty() && pagination.grandTotal && size_t(pageIndex) < pagination.pageTotals.size()) {
        info.pageTotal = pagination.pageTotals[size_t(pageIndex)];
        info.grandTotal = pagination.grandTotal;
    }
    return info;
}

PagePainter::PagePainter(const BandReport &report, const Pagination &pagination)
    : d(std::make_unique<Private>(Private{report, pagination, {}}))
{
}

PagePainter::~PagePainter() = default;

double PagePainter::scaleFor(double dpi) const
{
    return dpi / 1440.0 * d->pagination.scale;
}

std::vector<Drawn> PagePainter::layOut(int pageIndex)
{
    const BandReport &report = d->report;
    const PageInfo info = pageInfo(report, d->pagination, pageIndex);
    std::vector<Drawn> out;
    out.reserve(report.pageHeader.elements.size() + report.pageFooter.elements.size() +
                size_t(info.endRecord - info.firstRecord) * report.detail.elements.size());
    auto plain = [](const Element &e) { return e.text; };
    d->addSection(out, report.pageHeader, 0, plain);

    double y = report.pageHeader.height;
    for (int r = info.firstRecord; r < info.endRecord; ++r) {
        const Section &band = report.bandOf(r);
        d->addSection(out, band, y, [&](const Element &e) {
            // A band may show where it is printed: the page and the page count.
            if (e.summary == Summary::PageNumber)
                return QString::number(info.page);
            if (e.summary == Summary::PageCount)
                return QString::number(info.pageCount);
            if (e.dataField.isEmpty())
                return e.text;
            return report.value(r, report.fieldIndex(e.dataField));
        });
        y += band.height;
    }

    Section footer = report.pageFooter;
    for (Element &e : footer.elements) {
        switch (e.summary) {
        case Summary::PageTotal:
            e.text = info.pageTotal ? formatted(report, *info.pageTotal) : QString();
            break;
        case Summary::GrandTotal:
            e.text = info.grandTotal ? formatted(report, *info.grandTotal) : QString();
            break;
        case Summary::PageNumber:
            e.text = QString::number(info.page);
            break;
        case Summary::PageCount:
            e.text = QString::number(info.pageCount);
            break;
        case Summary::None:
            break;
        }
    }
    if (report.beforeFooter)
        report.beforeFooter(footer, info);
    d->addSection(out, footer, d->pagination.area.height - footer.height, plain);
    return out;
}

void PagePainter::paint(QPainter &painter, double dpi, int pageIndex)
{
    const std::vector<Drawn> page = layOut(pageIndex);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const double s = scaleFor(dpi);
    painter.scale(s, s);
    for (const Drawn &item : page) {
        if (item.isLine) {
            painter.setPen(item.pen);
            painter.drawLine(item.line);
            continue;
        }
        painter.setPen(Qt::black);
        painter.setFont(item.font);
        if (item.clipped) {
            painter.save();
            painter.setClipRect(item.clip);
            painter.drawText(item.box, item.flags, item.text);
            painter.restore();
        } else {
            painter.drawText(item.box, item.flags, item.text);
        }
    }
    painter.restore();
}

void paintPage(QPainter &painter, double dpi, const BandReport &report, const Pagination &pagination, int pageIndex)
{
    PagePainter(report, pagination).paint(painter, dpi, pageIndex);
}

int paintAll(QPagedPaintDevice &device, const BandReport &report, int fromPage, int toPage, const PagesDone &done)
{
    return paintAll(device, report, paginate(report, pageArea(device.pageLayout())), fromPage, toPage, done);
}

int paintAll(QPagedPaintDevice &device, const BandReport &report, const Pagination &pagination, int fromPage,
             int toPage, const PagesDone &done)
{
    const int first = qMax(1, fromPage) - 1;
    const int end = toPage <= 0 ? pagination.pageCount() : qMin(toPage, pagination.pageCount());
    if (first >= end)
        return 0;
    QPainter painter;
    if (!painter.begin(&device))
        return 0;
    const double dpi = device.logicalDpiY();
    PagePainter pages(report, pagination);
    int painted = 0;
    for (int i = first; i < end; ++i) {
        if (i > first)
            device.newPage();
        pages.paint(painter, dpi, i);
        ++painted;
        if (done && !done(painted))
            break;
    }
    painter.end();
    return painted;
}

} // namespace report
