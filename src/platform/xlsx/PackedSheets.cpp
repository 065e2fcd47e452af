#include "platform/xlsx/PackedSheets.h"
#include "platform/xlsx/Workbook.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace xlsx::detail
{

namespace
{

void le16(std::string &out, uint32_t v)
{
    out.push_back(char(v & 0xff));
    out.push_back(char((v >> 8) & 0xff));
}

void le32(std::string &out, uint32_t v)
{
    le16(out, v & 0xffff);
    le16(out, v >> 16);
}

// Every part bears the date libxlsxwriter gives its parts, 1980-01-01 0:00.
constexpr uint32_t kDosTime = 0;
constexpr uint32_t kDosDate = (1 << 5) | 1;
constexpr uint32_t kNeeded = 20; // the zip version a reader needs: deflate
constexpr uint64_t kMaxZip = 0xffffffffu;
// Bytes gathered before each write to the file, and before each handing
// of a sheet's text to the packing.
constexpr size_t kWriteAt = 1 << 20;
constexpr size_t kPassAt = 1 << 18;

} // namespace

ArchiveWriter::ArchiveWriter(int fd, int level) : fd_(fd), level_(level)
{
    buffer_.reserve(kWriteAt + (1 << 16));
}

ArchiveWriter::~ArchiveWriter()
{
    stopPacking(true);
    if (zsReady_)
        deflateEnd(&zs_);
}

bool ArchiveWriter::fail(const QString &why, int number)
{
    {
        std::lock_guard lock(failMutex_);
        if (why_.isEmpty()) {
            why_ = why;
            errorNumber_ = number;
        }
        failed_.store(true, std::memory_order_release);
    }
    // A caller waiting to add a text learns it is not wanted.
    std::lock_guard lock(mutex_);
    changed_.notify_all();
    return false;
}

QString ArchiveWriter::error() const
{
    std::lock_guard lock(failMutex_);
    return why_;
}

int ArchiveWriter::errorNumber() const
{
    std::lock_guard lock(failMutex_);
    return errorNumber_;
}

void ArchiveWriter::stopPacking(bool drop)
{
    if (!packer_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        dropping_ = drop;
        changed_.notify_all();
    }
    packer_.join();
    waiting_.clear();
}

void ArchiveWriter::pack()
{
    for (;;) {
        std::string text;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
            if (dropping_ || waiting_.empty())
                return;
            text = std::move(waiting_.front());
            waiting_.pop_front();
            changed_.notify_all();
        }
        if (!ok() || !packText(text))
            return;
    }
}

bool ArchiveWriter::flush()
{
    const uint64_t at = offset_ - buffer_.size();
    if (!putAt(at, buffer_.data(), buffer_.size()))
        return false;
    buffer_.clear();
    return true;
}

bool ArchiveWriter::put(const void *bytes, size_t size)
{
    buffer_.append(static_cast<const char *>(bytes), size);
    offset_ += size;
    return buffer_.size() < kWriteAt || flush();
}

bool ArchiveWriter::putAt(uint64_t offset, const void *bytes, size_t size)
{
    const char *p = static_cast<const char *>(bytes);
    while (size > 0) {
        const ssize_t n = ::pwrite(fd_, p, size, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int number = n < 0 ? errno : ENOSPC;
            return fail(QString::fromLocal8Bit(std::strerror(number)), number);
        }
        p += n;
        size -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

std::string ArchiveWriter::localHeader(const Entry &e) const
{
    std::string h;
    le32(h, 0x04034b50);
    le16(h, kNeeded);
    le16(h, 0); // no flags: the sizes stand here
    le16(h, e.method);
    le16(h, kDosTime);
    le16(h, kDosDate);
    le32(h, e.crc);
    le32(h, uint32_t(e.packedSize));
    le32(h, uint32_t(e.size));
    le16(h, uint32_t(e.name.size()));
    le16(h, 0);
    h += e.name;
    return h;
}

bool ArchiveWriter::begin(std::string name, std::string_view head)
{
    if (!ok())
        return false;
    if (open_ || head.size() > 0xffff)
        return fail(QStringLiteral("a part of the workbook could not be begun"));
    entries_.push_back({std::move(name), Z_DEFLATED, 0, 0, 0, offset_});
    const std::string header = localHeader(entries_.back());
    if (!put(header.data(), header.size()))
        return false;
    // A deflate block stored as it is, not the last one: its bytes stand in
    // the file as they are, and the packed text follows it.
    std::string stored(1, '\0');
    le16(stored, uint32_t(head.size()));
    le16(stored, uint32_t(~head.size() & 0xffff));
    if (!put(stored.data(), stored.size()))
        return false;
    headAt_ = offset_;
    headSize_ = head.size();
    if (!put(head.data(), head.size()))
        return false;
    zs_ = z_stream{};
    if (deflateInit2(&zs_, level_, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return fail(QStringLiteral("cannot begin packing"));
    zsReady_ = true;
    open_ = true;
    crc_ = crc32_z(0, nullptr, 0);
    added_ = 0;
    ending_ = dropping_ = false;
    // The part's file work is the packing thread's until it ends.
    packer_ = std::thread([this] { pack(); });
    return true;
}

bool ArchiveWriter::deflateOut(int mode)
{
    char piece[1 << 16];
    for (;;) {
        zs_.next_out = reinterpret_cast<Bytef *>(piece);
        zs_.avail_out = sizeof piece;
        const int r = deflate(&zs_, mode);
        if (r == Z_STREAM_ERROR)
            return fail(QStringLiteral("packing failed"));
        if (!put(piece, sizeof piece - zs_.avail_out))
            return false;
        if (mode == Z_FINISH ? r == Z_STREAM_END : zs_.avail_in == 0 && zs_.avail_out != 0)
            return true;
    }
}

bool ArchiveWriter::add(std::string_view text)
{
    if (!ok() || !open_)
        return false;
    // A few pieces wait at most: the text made runs ahead of the packing
    // by a megabyte or so.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return waiting_.size() < 4 || !ok(); });
    if (!ok())
        return false;
    waiting_.emplace_back(text);
    changed_.notify_all();
    return true;
}

bool ArchiveWriter::packText(std::string_view text)
{
    crc_ = uint32_t(crc32_z(crc_, reinterpret_cast<const Bytef *>(text.data()), text.size()));
    added_ += text.size();
    // zlib takes at most 4 GB at a call.
    while (!text.empty()) {
        const size_t n = std::min<size_t>(text.size(), 1u << 30);
        zs_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(text.data()));
        zs_.avail_in = uInt(n);
        if (!deflateOut(Z_NO_FLUSH))
            return false;
        text.remove_prefix(n);
    }
    return true;
}

bool ArchiveWriter::end(std::string_view head)
{
    stopPacking(false);
    if (!ok() || !open_ || head.size() != headSize_)
        return fail(QStringLiteral("a part of the workbook could not be ended"));
    if (!deflateOut(Z_FINISH))
        return false;
    Entry &e = entries_.back();
    e.packedSize = 5 + headSize_ + uint64_t(zs_.total_out);
    e.size = headSize_ + added_;
    const uint32_t headCrc = uint32_t(crc32_z(0, reinterpret_cast<const Bytef *>(head.data()), head.size()));
    e.crc = uint32_t(crc32_combine(headCrc, crc_, z_off_t(added_)));
    deflateEnd(&zs_);
    zsReady_ = false;
    open_ = false;
    if (e.packedSize > kMaxZip || e.size > kMaxZip || offset_ > kMaxZip)
        return fail(QStringLiteral("the workbook is larger than 4 GB"));
    const std::string header = localHeader(e);
    return flush() && putAt(headAt_, head.data(), head.size()) && putAt(e.offset, header.data(), header.size());
}

bool ArchiveWriter::copy(std::string name, uint16_t method, uint32_t crc, uint64_t size, std::string_view packed)
{
    if (!ok())
        return false;
    if (open_)
        return fail(QStringLiteral("a part of the workbook could not be begun"));
    entries_.push_back({std::move(name), method, crc, packed.size(), size, offset_});
    const std::string header = localHeader(entries_.back());
    return put(header.data(), header.size()) && put(packed.data(), packed.size());
}

bool ArchiveWriter::close(const std::vector<std::string> &order)
{
    if (!ok())
        return false;
    if (open_)
        return fail(QStringLiteral("a part of the workbook was not ended"));
    std::vector<const Entry *> listed;
    for (const std::string &name : order)
        for (const Entry &e : entries_)
            if (e.name == name && std::find(listed.begin(), listed.end(), &e) == listed.end()) {
                listed.push_back(&e);
                break;
            }
    for (const Entry &e : entries_)
        if (std::find(listed.begin(), listed.end(), &e) == listed.end())
            listed.push_back(&e);
    const uint64_t start = offset_;
    std::string d;
    for (const Entry *e : listed) {
        d.clear();
        le32(d, 0x02014b50);
        le16(d, kNeeded); // made by: MS-DOS attributes, as libxlsxwriter's parts are
        le16(d, kNeeded);
        le16(d, 0);
        le16(d, e->method);
        le16(d, kDosTime);
        le16(d, kDosDate);
        le32(d, e->crc);
        le32(d, uint32_t(e->packedSize));
        le32(d, uint32_t(e->size));
        le16(d, uint32_t(e->name.size()));
        le16(d, 0); // extra
        le16(d, 0); // comment
        le16(d, 0); // disk
        le16(d, 0); // internal attributes
        le32(d, 0); // external attributes
        le32(d, uint32_t(e->offset));
        d += e->name;
        if (!put(d.data(), d.size()))
            return false;
    }
    if (offset_ > kMaxZip || listed.size() > 0xffff)
        return fail(QStringLiteral("the workbook is larger than 4 GB"));
    d.clear();
    le32(d, 0x06054b50);
    le16(d, 0);
    le16(d, 0);
    le16(d, uint32_t(listed.size()));
    le16(d, uint32_t(listed.size()));
    le32(d, uint32_t(offset_ - start));
    le32(d, uint32_t(start));
    le16(d, 0);
    return put(d.data(), d.size()) && flush();
}

namespace
{

constexpr char kSheetStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
// The widest range a sheet has: the dimension's place is kept that wide,
// spaces after it, until the sheet's range is known.
constexpr char kWidestRange[] = "XFD1048576:XFD1048576";
constexpr char kSheetEnd[] = "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
                             "header=\"0.3\" footer=\"0.3\"/></worksheet>";

std::string dimension(const char *range)
{
    std::string d = "<dimension ref=\"";
    d += range;
    d += "\"/>";
    return d;
}

size_t columnName(uint32_t col, char *out)
{
    char letters[4];
    size_t n = 0;
    for (uint32_t c = col + 1; c > 0; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    for (size_t i = 0; i < n; ++i)
        out[i] = letters[n - 1 - i];
    return n;
}

std::string cellName(uint32_t row, uint32_t col)
{
    char name[16];
    const size_t n = columnName(col, name);
    const auto [end, ec] = std::to_chars(name + n, name + sizeof name, row + 1);
    return std::string(name, end);
}

// What a text's bytes become in the sheet: the markup's own characters as
// entities, control characters (other than tab and line feed) as Excel's
// escapes, as libxlsxwriter writes them.
bool plainByte(unsigned char b)
{
    return b >= 0x20 ? b != '&' && b != '<' && b != '>' : b == '\t' || b == '\n';
}

bool hexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether the text at `at` would read as an escape once written: "_x", four
// hex digits and an underscore, or a control character (whose escape
// begins with one).
bool readsAsEscape(std::string_view text, size_t at)
{
    if (text.size() - at < 7 || text[at] != '_' || text[at + 1] != 'x')
        return false;
    for (size_t i = at + 2; i < at + 6; ++i)
        if (!hexDigit(text[i]))
            return false;
    const auto end = static_cast<unsigned char>(text[at + 6]);
    return end == '_' || (end < 0x20 && !plainByte(end));
}

bool cSpace(unsigned char b)
{
    return b == ' ' || (b >= '\t' && b <= '\r');
}

} // namespace

SheetText::SheetText(ArchiveWriter &archive, int number, bool selected) : archive_(archive)
{
    head_ = kSheetStart;
    dimensionAt_ = head_.size();
    head_ += dimension("A1");
    head_.append(dimension(kWidestRange).size() - (head_.size() - dimensionAt_), ' ');
    head_ += selected ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                      : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    head_ += "<sheetFormatPr defaultRowHeight=\"15\"/><sheetData>";
    out_.reserve(kPassAt + (1 << 16));
    archive_.begin("xl/worksheets/sheet" + std::to_string(number) + ".xml", head_);
}

SheetText::Refusal SheetText::place(uint32_t row, uint32_t col)
{
    if (row >= uint32_t(sheetRows()) || col >= kCols)
        return Refusal::OutOfRange;
    if (rowOpen_ && row < row_)
        return Refusal::RowsOutOfOrder;
    if (!rowOpen_ || row != row_) {
        writeRow();
        rowOpen_ = true;
        row_ = row;
        rowNameSize_ = size_t(std::to_chars(rowName_, rowName_ + sizeof rowName_, row + 1).ptr - rowName_);
    }
    if (!anyCell_) {
        anyCell_ = true;
        firstRow_ = lastRow_ = row;
        firstCol_ = lastCol_ = col;
    } else {
        lastRow_ = row; // rows come in order
        firstCol_ = std::min(firstCol_, col);
        lastCol_ = std::max(lastCol_, col);
    }
    return Refusal::None;
}

SheetText::Refusal SheetText::number(uint32_t row, uint32_t col, double value, int style)
{
    const Refusal r = place(row, col);
    if (r == Refusal::None)
        cells_.push_back({col, style, false, value, 0, 0, false, false});
    return r;
}

SheetText::Refusal SheetText::text(uint32_t row, uint32_t col, std::string_view utf8, int style)
{
    // Counted as spreadsheet programs count a cell's characters, in UTF-16
    // units: a character of four UTF-8 bytes is two.
    size_t units = 0;
    for (const char b : utf8) {
        const auto u = static_cast<unsigned char>(b);
        units += ((u & 0xc0) != 0x80) + (u >= 0xf0);
    }
    if (units > size_t(kMaxCellText))
        return Refusal::TooLong;
    const Refusal r = place(row, col);
    if (r != Refusal::None)
        return r;
    // A text holding what reads as an escape ("_x0041_") is written as runs
    // split after the underscore that begins it, so that no run holds a
    // whole escape and every reader shows the text as it stands: LibreOffice
    // (as the format has it) reads the escapes in each run's text, openpyxl
    // none in an inline string, where an underscore written as an escape
    // ("_x005F_") would show as it is written. Other texts are written as
    // libxlsxwriter writes them, in one piece.
    const size_t at = rowTexts_.size();
    bool runs = false;
    size_t from = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
        if (readsAsEscape(utf8, i)) {
            appendRun(utf8.substr(from, i + 1 - from), true);
            from = i + 1;
            runs = true;
        }
    const bool preserve = appendRun(utf8.substr(from), runs);
    cells_.push_back({col, style, true, 0, at, rowTexts_.size() - at, preserve, runs});
    return Refusal::None;
}

bool SheetText::appendRun(std::string_view utf8, bool asRun)
{
    if (asRun)
        rowTexts_ += "<r>";
    const size_t tag = rowTexts_.size();
    if (asRun)
        rowTexts_ += "<t>";
    const size_t at = rowTexts_.size();
    size_t run = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (plainByte(b))
            continue;
        rowTexts_.append(utf8.data() + run, i - run);
        run = i + 1;
        switch (b) {
        case '&':
            rowTexts_ += "&amp;";
            break;
        case '<':
            rowTexts_ += "&lt;";
            break;
        case '>':
            rowTexts_ += "&gt;";
            break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_x%04X_", unsigned(b));
            rowTexts_ += escaped;
        }
        }
    }
    rowTexts_.append(utf8.data() + run, utf8.size() - run);
    // Spaces at either end of the text as the sheet holds it, where
    // libxlsxwriter looks for them: a carriage return there stands as its
    // escape, which no reader trims.
    const size_t escaped = rowTexts_.size() - at;
    const bool preserve = escaped > 0 && (cSpace(static_cast<unsigned char>(rowTexts_[at])) ||
                                          cSpace(static_cast<unsigned char>(rowTexts_.back())));
    if (asRun) {
        if (preserve)
            rowTexts_.insert(tag + 2, " xml:space=\"preserve\"");
        rowTexts_ += "</t></r>";
    }
    return preserve;
}

void SheetText::writeCell(const Cell &c)
{
    char name[8];
    out_ += "<c r=\"";
    out_.append(name, columnName(c.col, name));
    out_.append(rowName_, rowNameSize_);
    out_ += '"';
    if (c.style != 0) {
        char style[16];
        out_ += " s=\"";
        out_.append(style, std::to_chars(style, style + sizeof style, c.style).ptr);
        out_ += '"';
    }
    if (c.isText) {
        if (c.runs) {
            out_ += " t=\"inlineStr\"><is>";
            out_.append(rowTexts_, c.at, c.size);
            out_ += "</is></c>";
            return;
        }
        out_ += c.preserve ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
        out_.append(rowTexts_, c.at, c.size);
        out_ += "</t></is></c>";
        return;
    }
    char spelled[32];
    out_ += "><v>";
    if (std::isfinite(c.number)) {
        out_.append(spelled, std::to_chars(spelled, spelled + sizeof spelled, c.number).ptr);
    } else {
        // As libxlsxwriter spells what no cell can hold.
        const int n = std::snprintf(spelled, sizeof spelled, "%.16G", c.number);
        out_.append(spelled, size_t(std::max(n, 0)));
    }
    out_ += "</v></c>";
}

void SheetText::writeRow()
{
    if (cells_.empty())
        return;
    const auto byColumn = [](const Cell &a, const Cell &b) { return a.col < b.col; };
    if (!std::is_sorted(cells_.begin(), cells_.end(), byColumn))
        std::stable_sort(cells_.begin(), cells_.end(), byColumn);
    out_ += "<row r=\"";
    out_.append(rowName_, rowNameSize_);
    out_ += "\">";
    for (size_t i = 0; i < cells_.size(); ++i)
        if (i + 1 == cells_.size() || cells_[i + 1].col != cells_[i].col) // the later of a cell written twice
            writeCell(cells_[i]);
    out_ += "</row>";
    cells_.clear();
    rowTexts_.clear();
    if (out_.size() >= kPassAt)
        pass();
}

bool SheetText::pass()
{
    const bool passed = archive_.add(out_);
    out_.clear();
    return passed;
}

bool SheetText::end()
{
    writeRow();
    rowOpen_ = false;
    out_ += kSheetEnd;
    if (!pass())
        return false;
    std::string range = "A1";
    if (anyCell_) {
        range = cellName(firstRow_, firstCol_);
        if (firstRow_ != lastRow_ || firstCol_ != lastCol_)
            range += ':' + cellName(lastRow_, lastCol_);
    }
    const std::string placed = dimension(range.c_str());
    head_.replace(dimensionAt_, placed.size(), placed);
    return archive_.end(head_);
}

} // namespace xlsx::detail
