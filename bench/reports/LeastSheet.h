#pragma once
// The least work of an export: a grid's cells, typed and formatted as the
// export writes them (numbers where the grid keeps a figure, date cells
// where it keeps a day its text shows, text otherwise), read from the grid
// beforehand; then, timed, a bare loop spelling the sheet's XML row by row
// on the calling thread while a thread of its own deflates it with zlib at
// zlib's default level (the program's) into a file, the few other parts of
// a workbook stored beside it. Written apart from the program's writer: it
// keeps none of its checks (no sheet limit, no text limit, no cancel, no
// file put in place), which the least work does without.
#include "platform/grid/FlexGrid.h"
#include "platform/core/SystemDate.h"
#include "platform/xlsx/Workbook.h"
#include "shared/grid/GridExport.h"
#include "shared/input/StoredFigure.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace least
{

// The cells of a grid, in sheet order, their texts as UTF-8 in one buffer.
struct SheetCells {
    struct Cell {
        quint32 row;
        quint32 col;
        bool text;
        quint16 style; // into formats, from 1; 0 none
        double number;
        quint32 at, size; // a text's bytes in texts
    };
    std::vector<Cell> cells;
    std::string texts;
    // The number format of each style (its index - 1), "" for General.
    std::vector<std::string> formats;
    int columns = 0;
};

namespace sheet_detail
{
// The number format showing a figure as its text shows it: "2,640.0000"
// gets "#,##0.0000", "2640.5" "0.0", "17" General; a text ending in a
// point shows it quoted.
inline std::string figureFormat(const QString &shown)
{
    const QString t = shown.trimmed();
    const qsizetype point = t.indexOf(u'.');
    const bool comma = t.contains(u',');
    if (point < 0)
        return comma ? "#,##0" : "";
    int whole = 0;
    for (qsizetype i = 0; i < point; ++i)
        whole += t[i].isDigit() ? 1 : 0;
    const int decimals = int(std::min<qsizetype>(t.size() - point - 1, 30));
    std::string f = !comma && whole > 3 ? "0" : "#,##0";
    f += decimals == 0 ? std::string("\".\"") : "." + std::string(size_t(decimals), '0');
    return f;
}

// The figure's 15 significant digits, as a spreadsheet keeps it.
inline double fifteen(double v)
{
    if (!std::isfinite(v))
        return v;
    char s[32];
    std::snprintf(s, sizeof s, "%.15g", v);
    return std::strtod(s, nullptr);
}
} // namespace sheet_detail

// Read from the grid before anything is timed: what each shown cell is, as
// the export decides it from what the grid keeps, never from its text.
inline SheetCells cellsOf(const ui::FlexGrid &grid)
{
    using namespace sheet_detail;
    SheetCells out;
    std::map<std::string, quint16> styles;
    const auto style = [&](const std::string &format) {
        quint16 &s = styles[format];
        if (s == 0) {
            out.formats.push_back(format);
            s = quint16(out.formats.size());
        }
        return s;
    };
    style(""); // the text cells' own: shrink to fit, General
    QList<int> shown;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colShown(c))
            shown << c;
    out.columns = int(shown.size());
    const QList<bool> codes = glmk::ExportedTextColumns(grid);
    const QString shortForm = jxc::systemdate::shortFormat();
    const std::string shortFormat = xlsx::dateNumberFormat(shortForm).toStdString();
    for (int r = 0; r < grid.rows(); ++r)
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const int c = shown[k];
            const QString text = grid.passingText(r, c);
            if (text.isEmpty())
                continue;
            SheetCells::Cell cell{quint32(r), quint32(k), false, 1, 0, 0, 0};
            bool typed = false;
            if (r > 0 && !codes[k] && !text.trimmed().isEmpty()) {
                if (const auto figure = glmk::KeptCellFigure(&grid, r, c)) {
                    cell.number = fifteen(*figure);
                    cell.style = style(figureFormat(text));
                    typed = true;
                } else if (c == 0 && text == QString::number(r)) {
                    cell.number = r;
                    cell.style = style(figureFormat(text));
                    typed = true;
                } else if (const auto day = glmk::KeptCellDate(&grid, r, c)) {
                    const auto serial = xlsx::serialDay(*day);
                    if (serial && text == day->toString(Qt::ISODate)) {
                        cell.number = *serial;
                        cell.style = style("yyyy-mm-dd");
                        typed = true;
                    } else if (serial && !shortFormat.empty() && text == day->toString(shortForm)) {
                        cell.number = *serial;
                        cell.style = style(shortFormat);
                        typed = true;
                    }
                }
            }
            if (!typed) {
                const QByteArray utf8 = text.toUtf8();
                cell.text = true;
                cell.at = quint32(out.texts.size());
                cell.size = quint32(utf8.size());
                out.texts.append(utf8.constData(), size_t(utf8.size()));
            }
            out.cells.push_back(cell);
        }
    return out;
}

namespace sheet_detail
{
inline void put16(std::string &s, unsigned v)
{
    s += char(v & 0xff);
    s += char((v >> 8) & 0xff);
}
inline void put32(std::string &s, unsigned long v)
{
    put16(s, unsigned(v & 0xffff));
    put16(s, unsigned((v >> 16) & 0xffff));
}

// A zip archive written front to back: stored parts, and one deflated part
// whose header is written again once its sizes are known.
class Zip
{
public:
    explicit Zip(int fd) : fd_(fd) {}
    void stored(const std::string &name, const std::string &body)
    {
        const unsigned long crc = crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size()));
        entries_.push_back({name, 0, crc, body.size(), body.size(), offset_});
        write(header(entries_.back()));
        write(body);
    }
    void beginDeflated(const std::string &name)
    {
        entries_.push_back({name, 8, 0, 0, 0, offset_});
        write(header(entries_.back()));
    }
    void endDeflated(unsigned long crc, size_t packed, size_t size)
    {
        Entry &e = entries_.back();
        e.crc = crc;
        e.packed = packed;
        e.size = size;
        const std::string h = header(e);
        if (::pwrite(fd_, h.data(), h.size(), off_t(e.offset)) != ssize_t(h.size()))
            ok_ = false;
    }
    void write(const std::string &bytes) { write(bytes.data(), bytes.size()); }
    void write(const void *bytes, size_t n)
    {
        if (::write(fd_, bytes, n) != ssize_t(n))
            ok_ = false;
        offset_ += n;
    }
    bool close()
    {
        std::string dir;
        for (const Entry &e : entries_) {
            put32(dir, 0x02014b50);
            put16(dir, 20); // made by
            described(dir, e);
            put16(dir, 0); // comment
            put16(dir, 0); // disk
            put16(dir, 0); // attributes
            put32(dir, 0);
            put32(dir, e.offset);
            dir += e.name;
        }
        const size_t at = offset_;
        std::string end;
        put32(end, 0x06054b50);
        put16(end, 0);
        put16(end, 0);
        put16(end, unsigned(entries_.size()));
        put16(end, unsigned(entries_.size()));
        put32(end, dir.size());
        put32(end, at);
        put16(end, 0);
        write(dir + end);
        return ok_;
    }

private:
    struct Entry {
        std::string name;
        unsigned method;
        unsigned long crc;
        size_t packed, size, offset;
    };
    static std::string header(const Entry &e)
    {
        std::string h;
        put32(h, 0x04034b50);
        described(h, e);
        return h + e.name;
    }
    // What both headers of a part say of it, from the version needed to
    // the length of its extra field (none).
    static void described(std::string &h, const Entry &e)
    {
        put16(h, 20); // deflate
        put16(h, 0);  // no flags
        put16(h, e.method);
        put32(h, 0); // 1980-01-01 0:00
        put32(h, e.crc);
        put32(h, e.packed);
        put32(h, e.size);
        put16(h, unsigned(e.name.size()));
        put16(h, 0);
    }
    int fd_;
    size_t offset_ = 0;
    bool ok_ = true;
    std::vector<Entry> entries_;
};

inline std::string columnName(quint32 col)
{
    std::string name;
    for (quint32 c = col + 1; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), char('A' + (c - 1) % 26));
    return name;
}

// The text of a cell as XML holds it: markup and control bytes escaped.
inline void appendEscaped(std::string &out, const char *s, size_t n)
{
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b >= 0x20 && b != '&' && b != '<' && b != '>')
            continue;
        if (b == '\t' || b == '\n')
            continue;
        out.append(s + run, i - run);
        run = i + 1;
        if (b == '&')
            out += "&amp;";
        else if (b == '<')
            out += "&lt;";
        else if (b == '>')
            out += "&gt;";
        else {
            char e[8];
            std::snprintf(e, sizeof e, "_x%04X_", unsigned(b));
            out += e;
        }
    }
    out.append(s + run, n - run);
}

inline bool spaceAtAnEnd(const std::string &s, size_t from)
{
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    return s.size() > from && (space(s[from]) || space(s.back()));
}
} // namespace sheet_detail

// Writes `cells` as a workbook of one sheet into `path`: the sheet's XML
// spelled here, deflated on a thread of its own. False when the file could
// not be written.
inline bool writeSheet(const SheetCells &cells, const QString &path)
{
    using namespace sheet_detail;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    Zip zip(fd);
    zip.stored("[Content_Types].xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
               "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
               "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
               "PartName=\"/xl/worksheets/sheet1.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/><Override "
               "PartName=\"/xl/styles.xml\" "
               "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>");
    zip.stored("_rels/.rels",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"xl/workbook.xml\"/></Relationships>");
    zip.stored("xl/workbook.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
               "name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    zip.stored("xl/_rels/workbook.xml.rels",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
               "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
               "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
               "Target=\"styles.xml\"/></Relationships>");
    std::string fmts, xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    int custom = 0;
    for (const std::string &f : cells.formats) {
        int id = 0;
        if (!f.empty()) {
            id = 164 + custom++;
            std::string quoted;
            appendEscaped(quoted, f.data(), f.size());
            for (size_t p = 0; (p = quoted.find('"', p)) != std::string::npos; p += 6)
                quoted.replace(p, 1, "&quot;");
            fmts += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + quoted + "\"/>";
        }
        xfs += "<xf numFmtId=\"" + std::to_string(id) +
               "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" "
               "applyAlignment=\"1\"><alignment shrinkToFit=\"1\"/></xf>";
    }
    zip.stored("xl/styles.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet "
               "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                   (custom ? "<numFmts count=\"" + std::to_string(custom) + "\">" + fmts + "</numFmts>" : "") +
                   "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts><fills "
                   "count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills><borders "
                   "count=\"1\"><border/></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" "
                   "fillId=\"0\" borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
                   std::to_string(cells.formats.size() + 1) + "\">" + xfs + "</cellXfs></styleSheet>");
    zip.beginDeflated("xl/worksheets/sheet1.xml");

    // The deflating thread takes the spelled text in pieces of a few
    // hundred kilobytes; a few may wait for it.
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;
    bool ended = false;
    unsigned long crc = crc32(0, nullptr, 0);
    size_t size = 0, packed = 0;
    std::thread packer([&] {
        z_stream zs{};
        deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::vector<unsigned char> buffer(1 << 18);
        for (;;) {
            std::string piece;
            bool last = false;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return ended || !waiting.empty(); });
                if (!waiting.empty()) {
                    piece = std::move(waiting.front());
                    waiting.pop_front();
                    changed.notify_all();
                }
                last = ended && waiting.empty();
            }
            crc = crc32(crc, reinterpret_cast<const Bytef *>(piece.data()), uInt(piece.size()));
            size += piece.size();
            zs.next_in = reinterpret_cast<Bytef *>(piece.data());
            zs.avail_in = uInt(piece.size());
            do {
                zs.next_out = buffer.data();
                zs.avail_out = uInt(buffer.size());
                deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
                const size_t n = buffer.size() - zs.avail_out;
                packed += n;
                zip.write(buffer.data(), n);
            } while (zs.avail_out == 0);
            if (last)
                break;
        }
        deflateEnd(&zs);
    });
    const auto hand = [&](std::string &piece, bool end) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return waiting.size() < 4; });
        waiting.push_back(std::move(piece));
        ended = end;
        changed.notify_all();
        piece.clear();
        piece.reserve(1 << 19);
    };

    std::vector<std::string> columns;
    for (int c = 0; c < std::max(cells.columns, 1); ++c)
        columns.push_back(columnName(quint32(c)));
    quint32 lastRow = 0;
    for (const SheetCells::Cell &c : cells.cells)
        lastRow = std::max(lastRow, c.row);
    std::string out;
    out.reserve(1 << 19);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><dimension ref=\"A1:" +
           columns.back() + std::to_string(lastRow + 1) +
           "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews><sheetFormatPr "
           "defaultRowHeight=\"15\"/><sheetData>";
    char row[16];
    size_t rowSize = 0;
    bool open = false;
    quint32 at = 0;
    for (const SheetCells::Cell &c : cells.cells) {
        if (!open || c.row != at) {
            if (open)
                out += "</row>";
            if (out.size() >= (1 << 18))
                hand(out, false);
            at = c.row;
            open = true;
            rowSize = size_t(std::to_chars(row, row + sizeof row, c.row + 1).ptr - row);
            out += "<row r=\"";
            out.append(row, rowSize);
            out += "\">";
        }
        out += "<c r=\"";
        out += columns[c.col];
        out.append(row, rowSize);
        char style[8];
        out += "\" s=\"";
        out.append(style, std::to_chars(style, style + sizeof style, c.style).ptr);
        if (c.text) {
            out += "\" t=\"inlineStr\"><is><t";
            const size_t from = out.size() + 1;
            out += '>';
            appendEscaped(out, cells.texts.data() + c.at, c.size);
            if (spaceAtAnEnd(out, from))
                out.insert(from - 1, " xml:space=\"preserve\"");
            out += "</t></is></c>";
        } else {
            char v[32];
            out += "\"><v>";
            out.append(v, std::to_chars(v, v + sizeof v, c.number).ptr);
            out += "</v></c>";
        }
    }
    if (open)
        out += "</row>";
    out += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/></worksheet>";
    hand(out, true);
    packer.join();
    zip.endDeflated(crc, packed, size);
    const bool ok = zip.close();
    return ::close(fd) == 0 && ok;
}

} // namespace least
