// The cells of an .xls workbook (Excel 97 to 2003): the workbook stream of
// its compound file is a run of records, first the workbook's own (sheets,
// shared strings, formats, the window), then each sheet's cells. Every
// length and offset is measured against the record or stream it lies in.

#include "platform/xlsx/CompoundFile.h"
#include "platform/xlsx/ReadBudget.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <cmath>
#include <cstring>
#include <vector>

namespace xlsx::detail
{

namespace
{

enum RecordType : quint16 {
    kBof = 0x0809,
    kEof = 0x000A,
    kBoundSheet = 0x0085,
    kWindow1 = 0x003D,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kFilePass = 0x002F,
    kDateMode = 0x0022,
    kXf = 0x00E0,
    kFormat = 0x041E,
    kLabelSst = 0x00FD,
    kLabel = 0x0204,
    kRString = 0x00D6,
    kNumber = 0x0203,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kBoolErr = 0x0205,
    kFormula = 0x0006,
    kString = 0x0207,
};

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kGlobals = 0x0005;
constexpr quint16 kWorksheet = 0x0010;

double f64(const char *p)
{
    const quint64 bits = quint64(u32(p)) | quint64(u32(p + 4)) << 32;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A number stored in 30 bits: an integer, or the top of a double, either
// perhaps a hundred times too large.
double rkValue(quint32 rk)
{
    double d;
    if (rk & 2) {
        d = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 1) ? d / 100 : d;
}

struct Record {
    quint16 type = 0;
    QByteArrayView data;
    // The record's data and that of the CONTINUE records right after it,
    // for the records whose strings may run on into them.
    std::vector<QByteArrayView> pieces;
};

class Records
{
public:
    static constexpr size_t kMaxPieces = 1 << 16;
    Records(const QByteArray &stream, qint64 at) : stream_(stream), at_(at)
    {
        if (at < 0 || at >= stream.size())
            fail();
    }
    qint64 at() const { return at_; }
    // False at the end of the stream; a record that runs past it is damaged.
    bool next(Record &r, bool withContinues)
    {
        if (at_ == stream_.size())
            return false;
        r.type = header(at_, &r.data);
        r.pieces.clear();
        if (!withContinues)
            return true;
        r.pieces.push_back(r.data);
        QByteArrayView more;
        while (at_ < stream_.size() && peek() == kContinue) {
            header(at_, &more);
            // Real records run on over a few thousand pieces at most; a
            // file of empty ones would otherwise make a list larger than it.
            if (r.pieces.size() >= kMaxPieces)
                fail();
            r.pieces.push_back(more);
        }
        return true;
    }

private:
    quint16 peek() const { return at_ + 4 <= stream_.size() ? u16(stream_.constData() + at_) : 0; }
    quint16 header(qint64 &at, QByteArrayView *data)
    {
        if (at + 4 > stream_.size())
            fail();
        const char *p = stream_.constData() + at;
        const quint16 length = u16(p + 2);
        if (at + 4 + length > stream_.size())
            fail();
        *data = QByteArrayView(p + 4, length);
        at += 4 + length;
        return u16(p);
    }

    const QByteArray &stream_;
    qint64 at_;
};

// Reads across a record and its CONTINUE records. A string's characters may
// break into the next piece, which then starts with one byte saying whether
// the rest are one or two bytes wide; anything else simply runs on.
class Pieces
{
public:
    explicit Pieces(const std::vector<QByteArrayView> &pieces) : pieces_(pieces) {}
    explicit Pieces(QByteArrayView one) : own_{one}, pieces_(own_) {}

    quint8 byte()
    {
        settle();
        if (piece_ >= pieces_.size())
            fail();
        return quint8(pieces_[piece_][at_++]);
    }
    quint16 word()
    {
        const quint8 low = byte();
        return quint16(low | byte() << 8);
    }
    quint32 dword()
    {
        const quint16 low = word();
        return quint32(low) | quint32(word()) << 16;
    }
    void skip(qint64 n)
    {
        while (n > 0) {
            settle();
            if (piece_ >= pieces_.size())
                fail();
            const qint64 step = std::min<qint64>(n, pieces_[piece_].size() - at_);
            at_ += step;
            n -= step;
        }
    }
    // `count` characters, `wide` or one byte each to start with.
    QString chars(int count, bool wide)
    {
        QString out;
        if (count <= 0)
            return out;
        if (piece_ >= pieces_.size())
            fail();
        out.reserve(std::min<qint64>(count, pieces_[piece_].size() - at_ + 1));
        while (out.size() < count) {
            if (at_ >= pieces_[piece_].size()) {
                ++piece_;
                at_ = 0;
                if (piece_ >= pieces_.size() || pieces_[piece_].isEmpty())
                    fail();
                wide = pieces_[piece_][at_++] & 1;
                continue; // the piece may hold nothing but that byte
            }
            const QByteArrayView p = pieces_[piece_];
            if (wide) {
                if (at_ + 2 > p.size())
                    fail();
                out += QChar(u16(p.data() + at_));
                at_ += 2;
            } else {
                out += QChar(uchar(p[at_++]));
            }
        }
        return out;
    }
    // A string of Excel 97 on: its length (one or two bytes), a flags byte,
    // perhaps counts of formatting and phonetic data that follow the text.
    QString string(bool shortLength)
    {
        const int count = shortLength ? byte() : word();
        const quint8 flags = byte();
        const int runs = (flags & 0x08) ? word() : 0;
        const quint32 phonetic = (flags & 0x04) ? dword() : 0;
        QString text = chars(count, flags & 0x01);
        skip(qint64(runs) * 4);
        skip(phonetic);
        return text;
    }

private:
    void settle()
    {
        while (piece_ < pieces_.size() && at_ >= pieces_[piece_].size()) {
            ++piece_;
            at_ = 0;
        }
    }
    std::vector<QByteArrayView> own_;
    const std::vector<QByteArrayView> &pieces_;
    size_t piece_ = 0;
    qint64 at_ = 0;
};

// Whether a number format shows a date or a time: the built-in ones that do,
// and codes with year, month, day, hour or second letters outside quoted
// text, escapes and colours.
bool isDateFormat(int id, const QHash<int, QString> &codes)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    const auto it = codes.constFind(id);
    if (it == codes.constEnd())
        return false;
    const QString &code = *it;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            if (inside == u"h" || inside == u"hh" || inside == u"m" || inside == u"mm" || inside == u"s" ||
                inside == u"ss")
                return true;
            i = close;
        } else if (c == u';') {
            return false; // the first section, for positive numbers, decides
        } else if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

// A date serial as ISO text: the date, the time of day, or both.
QVariant dateText(double serial, bool from1904)
{
    // 9999-12-31, the last day either system counts to.
    const qint64 lastDay = from1904 ? 2957003 : 2958465;
    if (!(serial >= 0 && serial < double(lastDay + 1)))
        return serial;
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = std::llround((serial - double(days)) * 86400);
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    // Rounded into a year no date holds: the last second there is.
    if (days > lastDay) {
        days = lastDay;
        seconds = 86399;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (days == 0 && !from1904)
        return time.toString(QStringLiteral("HH:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was.
    const QDate date = from1904 ? QDate(1904, 1, 1).addDays(days)
                                : (days < 61 ? QDate(1899, 12, 31).addDays(days) : QDate(1899, 12, 30).addDays(days));
    const QString day = date.toString(Qt::ISODate);
    return seconds == 0 ? QVariant(day) : QVariant(day + u' ' + time.toString(QStringLiteral("HH:mm:ss")));
}

struct SheetEntry {
    quint32 offset = 0;
    bool worksheet = false;
};

class Workbook
{
public:
    Workbook(const QByteArray &stream, Budget &budget) : stream_(stream), budget_(budget) {}

    std::vector<Sheet> read()
    {
        std::vector<SheetEntry> entries;
        std::vector<Sheet> sheets;
        int activeTab = 0;
        bool window = false;
        Records records(stream_, 0);
        Record r;
        if (!records.next(r, false) || r.type != kBof || r.data.size() < 4)
            fail();
        if (u16(r.data.data()) != kBiff8)
            throw Error(oldFormat());
        if (u16(r.data.data() + 2) != kGlobals)
            fail();
        for (;;) {
            const qint64 before = records.at();
            if (!records.next(r, true))
                fail(); // the workbook's records end without their EOF
            budget_.check(records.at() - before);
            const char *d = r.data.data();
            const qsizetype n = r.data.size();
            if (r.type == kEof)
                break;
            switch (r.type) {
            case kFilePass:
                throw Error(QStringLiteral("工作簿设置了打开密码，无法导入；请在Excel中取消密码后再导入"));
            case kDateMode:
                if (n >= 2)
                    from1904_ = u16(d) == 1;
                break;
            case kWindow1:
                if (n >= 12 && !window) {
                    activeTab = u16(d + 10);
                    window = true;
                }
                break;
            case kXf:
                if (n < 4)
                    fail();
                xfFormats_.push_back(u16(d + 2));
                break;
            case kFormat: {
                Pieces p(r.pieces);
                const int id = p.word();
                formatCodes_.insert(id, p.string(false));
                break;
            }
            case kBoundSheet: {
                if (n < 8)
                    fail();
                if (entries.size() >= size_t(kMaxSheets))
                    refuse("的工作表太多");
                SheetEntry e{u32(d), d[5] == 0};
                Pieces p(r.data.sliced(6));
                Sheet sheet;
                sheet.name = p.string(true);
                budget_.addText(sheet.name.size());
                entries.push_back(e);
                sheets.push_back(std::move(sheet));
                break;
            }
            case kSst:
                readStrings(r.pieces);
                break;
            default:
                break;
            }
        }
        // Many formats share one code, and a code may be long: each is
        // judged once, however many formats name it.
        QHash<int, bool> judged;
        dateXf_.reserve(xfFormats_.size());
        for (const quint16 format : xfFormats_) {
            budget_.check();
            auto it = judged.constFind(format);
            if (it == judged.constEnd()) {
                it = judged.insert(format, isDateFormat(format, formatCodes_));
                budget_.check(formatCodes_.value(format).size());
            }
            dateXf_.push_back(*it);
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].worksheet)
                readSheet(entries[i].offset, sheets[i]);
            sheets[i].finish(budget_.checker());
        }
        if (activeTab < int(sheets.size()))
            sheets[size_t(activeTab)].active = true;
        return sheets;
    }

    static QString oldFormat()
    {
        return QStringLiteral("工作簿是Excel 95或更早的格式，无法导入；请在Excel中另存为Excel 97-2003工作簿（.xls）或.xlsx后再导入");
    }

private:
    void readStrings(const std::vector<QByteArrayView> &pieces)
    {
        Pieces p(pieces);
        p.dword(); // references to the strings in the whole workbook
        const quint32 unique = p.dword();
        // Each string takes at least three bytes, so a count beyond what
        // the records hold ends in a read past their end, never a long loop.
        for (quint32 i = 0; i < unique; ++i) {
            if (++budget_.cells > kMaxCells)
                throw Error(QStringLiteral("工作簿的单元格太多（超过%1个），无法导入").arg(kMaxCells));
            strings_.push_back(p.string(false));
            budget_.addText(strings_.back().size());
            budget_.check(kCellWork + 2 * strings_.back().size());
        }
    }

    QVariant number(quint16 xf, double value) const
    {
        if (xf < dateXf_.size() && dateXf_[xf])
            return dateText(value, from1904_);
        return value;
    }

    static QString errorText(quint8 code)
    {
        switch (code) {
        case 0x00: return QStringLiteral("#NULL!");
        case 0x07: return QStringLiteral("#DIV/0!");
        case 0x0F: return QStringLiteral("#VALUE!");
        case 0x17: return QStringLiteral("#REF!");
        case 0x1D: return QStringLiteral("#NAME?");
        case 0x24: return QStringLiteral("#NUM!");
        case 0x2A: return QStringLiteral("#N/A");
        default: return QStringLiteral("#N/A");
        }
    }

    void readSheet(quint32 offset, Sheet &sheet)
    {
        if (offset >= quint64(stream_.size()))
            fail();
        // Sheets may not share records: all sheets together read at most
        // the stream once, however many sheets point at the same place.
        if (sheetStarts_.contains(offset))
            fail();
        sheetStarts_.insert(offset);
        Records records(stream_, offset);
        Record r;
        if (!records.next(r, false) || r.type != kBof || r.data.size() < 4)
            fail();
        if (u16(r.data.data() + 2) != kWorksheet)
            return; // a chart or macro sheet: no cells to read
        int depth = 1;
        bool pendingString = false;
        int pendingRow = 0, pendingCol = 0;
        while (depth > 0) {
            const qint64 before = records.at();
            if (!records.next(r, true))
                fail();
            budget_.check(records.at() - before);
            sheetBytes_ += records.at() - before;
            if (sheetBytes_ > stream_.size())
                fail();
            if (r.type == kBof) {
                ++depth; // an embedded chart's records, up to its own EOF
                continue;
            }
            if (r.type == kEof) {
                --depth;
                continue;
            }
            if (depth > 1)
                continue;
            const char *d = r.data.data();
            const qsizetype n = r.data.size();
            if (r.type == kString) {
                if (pendingString) {
                    Pieces p(r.pieces);
                    const QString text = p.string(false);
                    budget_.addText(text.size());
                    put(budget_, sheet, pendingRow, pendingCol, text);
                }
                pendingString = false;
                continue;
            }
            const bool cell = r.type == kLabelSst || r.type == kLabel || r.type == kRString || r.type == kNumber ||
                              r.type == kRk || r.type == kMulRk || r.type == kBoolErr || r.type == kFormula;
            if (!cell)
                continue;
            pendingString = false;
            if (n < 6)
                fail();
            const int row = u16(d), col = u16(d + 2);
            const quint16 xf = u16(d + 4);
            switch (r.type) {
            case kLabelSst: {
                if (n < 10)
                    fail();
                const quint32 index = u32(d + 6);
                if (index >= strings_.size())
                    fail();
                put(budget_, sheet, row, col, strings_[index]);
                break;
            }
            case kLabel:
            case kRString: {
                Pieces p(r.pieces);
                p.skip(6);
                const QString text = p.string(false);
                budget_.addText(text.size());
                put(budget_, sheet, row, col, text);
                break;
            }
            case kNumber:
                if (n < 14)
                    fail();
                put(budget_, sheet, row, col, number(xf, f64(d + 6)));
                break;
            case kRk:
                if (n < 10)
                    fail();
                put(budget_, sheet, row, col, number(xf, rkValue(u32(d + 6))));
                break;
            case kMulRk: {
                // Column of the first cell, then six bytes a cell, then the
                // column of the last: the three must agree.
                const qsizetype cells = (n - 6) / 6;
                if (n < 12 || (n - 6) % 6 != 0 || u16(d + n - 2) != col + cells - 1)
                    fail();
                for (qsizetype i = 0; i < cells; ++i) {
                    const char *c = d + 4 + 6 * i;
                    put(budget_, sheet, row, col + int(i), number(u16(c), rkValue(u32(c + 2))));
                }
                break;
            }
            case kBoolErr:
                if (n < 8)
                    fail();
                if (d[7])
                    put(budget_, sheet, row, col, errorText(quint8(d[6])));
                else
                    put(budget_, sheet, row, col, double(d[6] ? 1 : 0));
                break;
            case kFormula: {
                if (n < 20)
                    fail();
                // The value the formula had when the workbook was saved: a
                // number, or a marker saying text (in the STRING record
                // that follows), a truth value, an error or empty text.
                const char *v = d + 6;
                if (u16(v + 6) != 0xFFFF) {
                    put(budget_, sheet, row, col, number(xf, f64(v)));
                    break;
                }
                switch (quint8(v[0])) {
                case 0:
                    pendingString = true;
                    pendingRow = row;
                    pendingCol = col;
                    break;
                case 1:
                    put(budget_, sheet, row, col, double(v[2] ? 1 : 0));
                    break;
                case 2:
                    put(budget_, sheet, row, col, errorText(quint8(v[2])));
                    break;
                case 3:
                    put(budget_, sheet, row, col, QString());
                    break;
                default:
                    fail();
                }
                break;
            }
            default:
                break;
            }
        }
    }

    const QByteArray &stream_;
    Budget &budget_;
    std::vector<QString> strings_;
    std::vector<quint16> xfFormats_;
    std::vector<bool> dateXf_;
    QHash<int, QString> formatCodes_;
    bool from1904_ = false;
    QSet<quint32> sheetStarts_;
    qint64 sheetBytes_ = 0;
};

} // namespace

std::vector<Sheet> readXls(QByteArray file, Budget &budget)
{
    std::optional<QByteArray> stream =
        compoundStream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")}, budget);
    // The file and its workbook stream are held together only while the
    // stream is taken out.
    file = QByteArray();
    if (!stream)
        fail();
    if (stream->size() < 4)
        fail();
    Workbook workbook(*stream, budget);
    return workbook.read();
}

} // namespace xlsx::detail
