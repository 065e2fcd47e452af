/*
 * Builds small .xls workbooks byte by byte for tests that read them. The cell methods of XlsBook
 * append records to the sheet whose index addSheet returned, while the strings of text() gather in
 * one table shared by the sheets. stream() joins the workbook's globals, that table and the sheets
 * into one stream; compoundFile lays such streams out in sectors, and writeFile stores the result.
 * Indexes and sizes are not checked, so a caller can also build unusual files.
 */
#include "XlsBuilder.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace testxls
{

// Low byte first whatever the machine: 0x1234 becomes 34 12.
QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xff);
    b[1] = char(v >> 8);
    return b;
}

QByteArray le32(quint32 v)
{
    return le16(quint16(v & 0xffff)) + le16(quint16(v >> 16));
}

// Writes the bit pattern of the double, lower half first: 1.0 ends in the bytes F0 3F.
QByteArray le64(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return le32(quint32(bits & 0xffffffffu)) + le32(quint32(bits >> 32));
}

// The length leaves out the four bytes of type and length, so empty data gives a record of four
// bytes. It has 16 bits, so the data must stay below 64 KB.
QByteArray record(quint16 type, const QByteArray &data)
{
    return le16(type) + le16(quint16(data.size())) + data;
}

// The low two bits are flags, 2 marking an integer, so 5 becomes 22. The value has the 30 bits
// above them.
quint32 rkInteger(qint32 v)
{
    return (quint32(v) << 2) | 2;
}

// The added flag 1 tells the reader to divide by 100: 1234 becomes 4939 and reads as 12.34.
quint32 rkHundredths(qint32 v)
{
    return (quint32(v) << 2) | 3;
}

namespace
{

// One character above 0xff makes the whole string two bytes a character; an empty string counts as
// narrow.
bool wide(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xff; });
}

// The width is passed in, not worked out here, so that a part of a wide string stays wide even if
// its own characters are narrow.
QByteArray chars(const QString &s, bool isWide)
{
    QByteArray b;
    for (QChar c : s)
        b += isWide ? le16(c.unicode()) : QByteArray(1, char(c.unicode()));
    return b;
}

// A string with a two-byte length, as cells and formats hold it.
QByteArray unicodeString(const QString &s)
{
    // The length counts characters, not bytes: "年" becomes 01 00, the width byte 01, then 74 5E.
    const bool w = wide(s);
    return le16(quint16(s.size())) + char(w ? 1 : 0) + chars(s, w);
}

// An index into the cell formats stream() writes: 0 to 15 are general, 16 is the date and 17 the
// custom date. Changing their number there shifts this one.
constexpr quint16 kDateXf = 16;
} // namespace

int XlsBook::addSheet(const QString &name)
{
    sheets_.push_back({name, {}});
    return int(sheets_.size()) - 1;
}

QByteArray XlsBook::cell(quint16 type, int row, int col, quint16 xf, const QByteArray &rest) const
{
    return record(type, le16(quint16(row)) + le16(quint16(col)) + le16(xf) + rest);
}

// The cell holds only the string's index in the shared table. Equal texts are not merged: each
// call adds an entry.
void XlsBook::text(int sheet, int row, int col, const QString &text, bool rich)
{
    strings_.emplace_back(text, rich);
    sheets_[sheet].records += cell(0x00FD, row, col, 15, le32(quint32(strings_.size() - 1)));
}

// Unlike text(), keeps the string in the cell record itself and leaves the shared table alone.
void XlsBook::label(int sheet, int row, int col, const QString &text)
{
    sheets_[sheet].records += cell(0x0204, row, col, 15, unicodeString(text));
}

void XlsBook::number(int sheet, int row, int col, double value)
{
    sheets_[sheet].records += cell(0x0203, row, col, 15, le64(value));
}

// The same record as number(); only the cell format makes the value a date.
void XlsBook::date(int sheet, int row, int col, double serial)
{
    sheets_[sheet].records += cell(0x0203, row, col, kDateXf, le64(serial));
}

void XlsBook::rk(int sheet, int row, int col, quint32 rk)
{
    sheets_[sheet].records += cell(0x027E, row, col, 15, le32(rk));
}

// One record for neighbouring cells of a row, closed by the last column: three values from column
// 2 end with 4. `rks` must not be empty.
void XlsBook::mulRk(int sheet, int row, int firstCol, const std::vector<quint32> &rks)
{
    QByteArray data = le16(quint16(row)) + le16(quint16(firstCol));
    for (quint32 v : rks)
        data += le16(15) + le32(v);
    data += le16(quint16(firstCol + int(rks.size()) - 1));
    sheets_[sheet].records += record(0x00BD, data);
}

namespace
{
// The formula itself (here: the constant 1) after the cached value.
QByteArray formulaTail()
{
    // The 3 is the length in bytes of the formula that follows.
    return le16(0) + le32(0) + le16(3) + QByteArray::fromHex("1e0100");
}
// A cached result that is no number: FF FF in the last two bytes sets it apart from an ordinary
// double, the first byte gives the kind (0 text, 1 boolean, 2 error) and the third its value.
QByteArray marked(quint8 kind, quint8 value)
{
    QByteArray v(8, '\0');
    v[0] = char(kind);
    v[2] = char(value);
    v[6] = char(0xff);
    v[7] = char(0xff);
    return v;
}
} // namespace

void XlsBook::formula(int sheet, int row, int col, double cached)
{
    sheets_[sheet].records += cell(0x0006, row, col, 15, le64(cached) + formulaTail());
}

void XlsBook::formulaText(int sheet, int row, int col, const QString &cached)
{
    sheets_[sheet].records += cell(0x0006, row, col, 15, marked(0, 0) + formulaTail());
    // The eight bytes of the cached value cannot hold a text, so it follows in a record of its
    // own, directly after its formula.
    sheets_[sheet].records += record(0x0207, unicodeString(cached));
}

void XlsBook::formulaBool(int sheet, int row, int col, bool cached)
{
    sheets_[sheet].records += cell(0x0006, row, col, 15, marked(1, cached ? 1 : 0) + formulaTail());
}

void XlsBook::formulaError(int sheet, int row, int col, quint8 code)
{
    sheets_[sheet].records += cell(0x0006, row, col, 15, marked(2, code) + formulaTail());
}

void XlsBook::boolean(int sheet, int row, int col, bool value)
{
    // The second byte, 0, says that the first is a boolean and not an error code.
    sheets_[sheet].records += cell(0x0205, row, col, 15, QByteArray(1, char(value ? 1 : 0)) + QByteArray(1, '\0'));
}

void XlsBook::raw(int sheet, quint16 type, const QByteArray &data)
{
    sheets_[sheet].records += record(type, data);
}

// Writes the shared strings as pieces of at most piece_ bytes: the first in the table's own
// record, the others in continuation records.
QByteArray XlsBook::sstRecords() const
{
    // The count of references, then that of distinct strings, which a declaredUnique_ of 0 or more
    // replaces.
    std::vector<QByteArray> pieces{le32(quint32(strings_.size())) +
                                   le32(quint32(declaredUnique_ >= 0 ? declaredUnique_ : qint64(strings_.size())))};
    auto room = [this, &pieces] { return piece_ - int(pieces.back().size()); };
    // Bytes that may break anywhere: a formatting run or a phonetic block.
    auto plain = [&](QByteArray bytes) {
        while (!bytes.isEmpty()) {
            if (room() <= 0)
                pieces.emplace_back();
            const int n = std::min<int>(room(), int(bytes.size()));
            pieces.back() += bytes.left(n);
            bytes.remove(0, n);
        }
    };
    for (const auto &[s, rich] : strings_) {
        const bool w = wide(s);
        const int width = w ? 2 : 1;
        // Bit 1 means wide characters; 0x0C announces a formatting run and a phonetic block, whose
        // count and size are added next. A wide rich string has 0x0D.
        QByteArray head = le16(quint16(s.size())) + char((w ? 1 : 0) | (rich ? 0x0C : 0));
        if (rich)
            head += le16(1) + le32(8);
        // A string's head is never split from its first character.
        if (room() < head.size() + width)
            pieces.emplace_back();
        pieces.back() += head;
        for (int i = 0; i < s.size();) {
            // A character is never split. With 5 bytes left, a wide string puts in two characters,
            // finds one byte over and goes on in a new piece that repeats the width byte.
            if (room() < width) {
                pieces.emplace_back();
                pieces.back() += char(w ? 1 : 0); // the width of what follows
                continue;
            }
            const int n = std::min<int>(room() / width, int(s.size()) - i);
            pieces.back() += chars(s.mid(i, n), w);
            i += n;
        }
        if (rich)
            plain(le16(0) + le16(1) + QByteArray(8, '\x11'));
    }
    // Each piece becomes a record only now, when its final size is known.
    QByteArray out = record(0x00FC, pieces.front());
    for (size_t i = 1; i < pieces.size(); ++i)
        out += record(0x003C, pieces[i]);
    return out;
}

QByteArray XlsBook::stream() const
{
    const QByteArray bof = le16(0x0600) + le16(0x0005) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(6);
    QByteArray head = record(0x0809, bof);
    head += record(0x003D, le16(0) + le16(0) + le16(0x4000) + le16(0x2000) + le16(0x38) + le16(quint16(active_)) +
                               le16(0) + le16(1) + le16(0x258));
    // Defines format 164, which the last cell format below refers to.
    head += record(0x041E, le16(164) + unicodeString(QStringLiteral("yyyy\"年\"m\"月\"d\"日\"")));
    // Sixteen cell formats of the general kind, one date, one custom date.
    for (int i = 0; i < 16; ++i)
        head += record(0x00E0, le16(0) + le16(0) + QByteArray(16, '\0'));
    head += record(0x00E0, le16(0) + le16(14) + QByteArray(16, '\0'));
    head += record(0x00E0, le16(0) + le16(164) + QByteArray(16, '\0'));
    QByteArray tail = sstRecords() + globalsExtra_ + record(0x000A, {});
    // Called twice: with zeros to learn the size of these records, then with the real offsets. An
    // offset takes four bytes whatever its value, so the size holds.
    auto sheetNames = [this](const std::vector<quint32> &offsets) {
        QByteArray b;
        for (size_t i = 0; i < sheets_.size(); ++i) {
            const QString &n = sheets_[i].name;
            const bool w = wide(n);
            b += record(0x0085, le32(offsets[i]) + QByteArray(2, '\0') + char(n.size()) + char(w ? 1 : 0) +
                                    chars(n, w));
        }
        return b;
    };
    std::vector<quint32> offsets(sheets_.size(), 0);
    // Where the first sheet begins, counted from the start of the stream.
    quint32 at = quint32(head.size() + sheetNames(offsets).size() + tail.size());
    QByteArray body;
    const QByteArray sheetBof = le16(0x0600) + le16(0x0010) + le16(0x0DBB) + le16(0x07CC) + le32(0) + le32(6);
    for (size_t i = 0; i < sheets_.size(); ++i) {
        // Noted before the sheet is appended, so it points at the sheet's opening record.
        offsets[i] = at + quint32(body.size());
        body += record(0x0809, sheetBof) + sheets_[i].records + record(0x000A, {});
    }
    return head + sheetNames(offsets) + tail + body;
}

// The file is the header, the sector table, the directory, the table of small pieces, the small
// streams and then each large stream. Sectors have 512 bytes for a shift of 9 and 4096 for 12; the
// header fills one, so sector n starts at (n + 1) times that size.
QByteArray compoundFile(const std::vector<Stream> &streams, int sectorShift)
{
    const int ss = 1 << sectorShift;
    const quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFat = 0xFFFFFFFD;
    // The mini stream: every small stream in 64-byte pieces.
    QByteArray mini;
    std::vector<quint32> miniFat;
    std::vector<quint32> starts(streams.size(), kEnd);
    for (size_t i = 0; i < streams.size(); ++i) {
        const QByteArray &b = streams[i].bytes;
        // The limit of 4096 must match the one in the header, by which a reader decides where to
        // look for a stream. An empty stream keeps the end mark as its start.
        if (b.size() >= 4096 || b.isEmpty())
            continue;
        const quint32 first = quint32(mini.size() / 64);
        // Rounded up: 100 bytes take two pieces, with 28 zero bytes of filling.
        const quint32 count = quint32((b.size() + 63) / 64);
        starts[i] = first;
        for (quint32 k = 0; k < count; ++k)
            miniFat.push_back(k + 1 < count ? first + k + 1 : kEnd);
        mini += b;
        mini += QByteArray(int(count * 64 - b.size()), '\0');
    }
    auto sectorsOf = [ss](qsizetype bytes) { return quint32((bytes + ss - 1) / ss); };
    const int perDir = ss / 128;
    // One entry of 128 bytes for each stream and one for the root.
    const quint32 dirSectors = sectorsOf(qsizetype(streams.size() + 1) * 128);
    const quint32 miniFatSectors = sectorsOf(qsizetype(miniFat.size()) * 4);
    const quint32 miniSectors = sectorsOf(mini.size());
    quint32 dataSectors = dirSectors + miniFatSectors + miniSectors;
    for (const Stream &s : streams)
        if (s.bytes.size() >= 4096)
            dataSectors += sectorsOf(s.bytes.size());
    quint32 fatSectors = 1;
    // The table also lists its own sectors, so it may have to grow for itself: at 512 bytes a
    // sector has 128 entries, enough for 127 other sectors, while 128 need a second one.
    while (quint64(fatSectors) * (ss / 4) < fatSectors + dataSectors)
        ++fatSectors;
    std::vector<quint32> fat(size_t(fatSectors) * (ss / 4), kFree);
    QByteArray body;
    quint32 next = 0;
    // The table takes the first sectors but is not part of `body`, which therefore starts at
    // sector fatSectors.
    for (quint32 i = 0; i < fatSectors; ++i)
        fat[next++] = kFat;
    // Lays `bytes` into whole sectors chained in the table; the first one.
    auto place = [&](const QByteArray &bytes) {
        // `next` and `body` must advance together, by whole sectors, or the chains would point at
        // the wrong bytes.
        const quint32 n = sectorsOf(bytes.size());
        if (n == 0)
            return kEnd;
        const quint32 first = next;
        for (quint32 k = 0; k < n; ++k, ++next)
            fat[next] = k + 1 < n ? next + 1 : kEnd;
        body += bytes + QByteArray(int(qsizetype(n) * ss - bytes.size()), '\0');
        return first;
    };
    auto entry = [](const QString &name, quint8 type, quint32 right, quint32 child, quint32 start, quint64 size) {
        QByteArray e(128, '\0');
        for (int i = 0; i < name.size() && i < 31; ++i)
            e.replace(2 * i, 2, le16(name[i].unicode()));
        // The name's length in bytes with its closing zero: 8 characters give 18. Names are cut at
        // 31 characters.
        e.replace(64, 2, le16(quint16((std::min<int>(int(name.size()), 31) + 1) * 2)));
        e[66] = char(type);
        e[67] = 1; // black
        e.replace(68, 4, le32(0xFFFFFFFF));
        e.replace(72, 4, le32(right));
        e.replace(76, 4, le32(child));
        e.replace(116, 4, le32(start));
        e.replace(120, 4, le32(quint32(size)));
        e.replace(124, 4, le32(quint32(size >> 32)));
        return e;
    };
    // The directory goes first so that its place is known; its contents
    // are filled in when the streams have theirs.
    const quint32 dirStart = next;
    body += QByteArray(int(dirSectors) * ss, '\0');
    for (quint32 k = 0; k < dirSectors; ++k, ++next)
        fat[next] = k + 1 < dirSectors ? next + 1 : kEnd;
    QByteArray miniFatBytes;
    for (quint32 v : miniFat)
        miniFatBytes += le32(v);
    // Filled up with FF bytes, which read as free entries.
    miniFatBytes += QByteArray(int(qsizetype(miniFatSectors) * ss - miniFatBytes.size()), '\xff');
    const quint32 miniFatStart = miniFat.empty() ? kEnd : place(miniFatBytes);
    const quint32 miniStart = place(mini);
    for (size_t i = 0; i < streams.size(); ++i)
        if (streams[i].bytes.size() >= 4096)
            starts[i] = place(streams[i].bytes);
    // The root entry carries the start and size of the stream of small pieces, and its child is
    // the first stream's entry.
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 0xFFFFFFFF, streams.empty() ? 0xFFFFFFFF : 1,
                           mini.isEmpty() ? kEnd : miniStart, quint64(mini.size()));
    // Stream i has entry i + 1 and links to i + 2 as its right neighbour, so the entries form a
    // plain chain.
    for (size_t i = 0; i < streams.size(); ++i)
        dir += entry(streams[i].name, 2, i + 1 < streams.size() ? quint32(i + 2) : 0xFFFFFFFF, 0xFFFFFFFF, starts[i],
                     quint64(streams[i].bytes.size()));
    while (dir.size() < qsizetype(dirSectors) * ss) {
        QByteArray empty(128, '\0');
        // Unused entries have no neighbours and no child, marked by FF in all three links.
        empty.replace(68, 12, QByteArray(12, '\xff'));
        dir += empty;
    }
    Q_UNUSED(perDir);
    // The directory was the first thing put into `body`, so it replaces the zeros kept for it at
    // the start.
    body.replace(0, dir.size(), dir);

    QByteArray header(512, '\0');
    header.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    header.replace(24, 2, le16(0x3E));
    // Sectors of 4096 bytes belong to version 4 of the format, those of 512 to version 3; only
    // version 4 gives the number of directory sectors.
    header.replace(26, 2, le16(sectorShift == 12 ? 4 : 3));
    header.replace(28, 2, le16(0xFFFE));
    header.replace(30, 2, le16(quint16(sectorShift)));
    header.replace(32, 2, le16(6));
    header.replace(40, 4, le32(sectorShift == 12 ? dirSectors : 0));
    header.replace(44, 4, le32(fatSectors));
    header.replace(48, 4, le32(dirStart));
    header.replace(56, 4, le32(4096));
    header.replace(60, 4, le32(miniFatStart));
    header.replace(64, 4, le32(miniFat.empty() ? 0 : miniFatSectors));
    // No further list of table sectors follows, so the 109 places below must do: about 7 MB with
    // sectors of 512 bytes.
    header.replace(68, 4, le32(kEnd));
    for (int i = 0; i < 109; ++i)
        header.replace(76 + 4 * i, 4, le32(quint32(i) < fatSectors ? quint32(i) : kFree));
    header += QByteArray(ss - 512, '\0');
    QByteArray fatBytes;
    for (quint32 v : fat)
        fatBytes += le32(v);
    return header + fatBytes + body;
}

// Fills rows × cols cell records that all refer to the one string in the table. With 2 rows and 3
// columns, Columns gives A1, A2, B1, B2, C1, C2, while OnePlace writes A1 six times.
XlsBook oneStringSheet(int rows, int cols, CellOrder order)
{
    XlsBook b;
    const int s = b.addSheet(QStringLiteral("S"));
    b.text(s, 0, 0, QStringLiteral("青岛啤酒"));
    auto cell = [&](int row, int col) {
        // Goes through raw() because text() would add a string for each cell; the closing 0 is the
        // index of the only one.
        b.raw(s, 0x00FD, le16(quint16(row)) + le16(quint16(col)) + le16(15) + le32(0));
    };
    const bool byColumn = order == CellOrder::Columns;
    for (int outer = 0; outer < (byColumn ? cols : rows); ++outer)
        for (int inner = 0; inner < (byColumn ? rows : cols); ++inner) {
            if (outer == 0 && inner == 0)
                continue; // A1 holds the string already
            if (order == CellOrder::OnePlace)
                cell(0, 0);
            else if (byColumn)
                cell(inner, outer);
            else
                cell(outer, inner);
        }
    return b;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // False if the file cannot be opened or takes fewer bytes than given; earlier contents are
    // dropped.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace testxls
