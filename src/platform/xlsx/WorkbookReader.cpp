#include "platform/xlsx/Workbook.h"
#include "platform/xlsx/MarkupGuard.h"
#include "platform/xlsx/ReadBudget.h"
#include "platform/xlsx/ZipDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace xlsx
{

int Sheet::rowCount() const
{
    if (cells_.empty())
        return 0;
    if (ordered_)
        return int(cells_.back().key >> 16) + 1;
    qint64 last = 0;
    for (const Cell &c : cells_)
        last = std::max(last, c.key);
    return int(last >> 16) + 1;
}

bool Sheet::rowHoldsValue(int row) const
{
    // A number, or a text with more than spaces and control characters.
    const auto holds = [](const QVariant &v) {
        if (!v.isValid() || v.isNull())
            return false;
        if (v.typeId() != QMetaType::QString)
            return true;
        const QString t = v.toString();
        return std::any_of(t.begin(), t.end(), [](QChar c) { return !c.isSpace() && c.category() != QChar::Other_Control; });
    };
    const qint64 first = keyOf(row, 0), end = keyOf(row + 1, 0);
    auto from = cells_.begin();
    if (ordered_)
        from = std::lower_bound(cells_.begin(), cells_.end(), first, [](const Cell &c, qint64 k) { return c.key < k; });
    for (auto it = from; it != cells_.end(); ++it) {
        if (it->key >= end) {
            if (ordered_)
                break;
            continue;
        }
        if (it->key >= first && holds(cell(row, int(it->key & 0xFFFF))))
            return true;
    }
    return false;
}

QVariant Sheet::cell(int row, int col) const
{
    const qint64 key = keyOf(row, col);
    if (!ordered_) {
        for (auto it = cells_.rbegin(); it != cells_.rend(); ++it)
            if (it->key == key)
                return it->value;
        return {};
    }
    const auto it =
        std::lower_bound(cells_.begin(), cells_.end(), key, [](const Cell &c, qint64 k) { return c.key < k; });
    return it != cells_.end() && it->key == key ? it->value : QVariant();
}

void Sheet::add(int row, int col, QVariant value)
{
    const qint64 key = keyOf(row, col);
    if (!cells_.empty() && cells_.back().key >= key)
        ordered_ = false;
    cells_.push_back({key, std::move(value)});
}

void Sheet::finish(const std::function<void(qint64)> &progress)
{
    if (ordered_)
        return;
    const auto before = [](const Cell &a, const Cell &b) { return a.key < b.key; };
    const auto done = [&progress](qint64 cells) {
        if (progress)
            progress(cells * qint64(sizeof(Cell)));
    };
    // Sorted in runs of a bounded length, which are then merged two by two,
    // so that no piece of the work holds the reading for long; both keep
    // the cells of one place in the order they were added.
    constexpr qint64 kRun = 1 << 14;
    const qint64 n = qint64(cells_.size());
    for (qint64 at = 0; at < n; at += kRun) {
        const qint64 end = std::min(n, at + kRun);
        std::stable_sort(cells_.begin() + at, cells_.begin() + end, before);
        done(end - at);
    }
    // A merge moves the first run aside and then takes the smaller of the
    // two heads (the first run's when equal) back into place.
    std::vector<Cell> aside;
    aside.reserve(size_t(n / 2));
    qint64 moved = 0;
    const auto step = [&] {
        if (++moved % kRun == 0)
            done(kRun);
    };
    for (qint64 width = kRun; width < n; width *= 2) {
        for (qint64 at = 0; at + width < n; at += 2 * width) {
            const qint64 mid = at + width, end = std::min(n, at + 2 * width);
            aside.clear();
            for (qint64 i = at; i < mid; ++i) {
                aside.push_back(std::move(cells_[size_t(i)]));
                step();
            }
            size_t first = 0;
            qint64 second = mid, to = at;
            while (first < aside.size()) {
                if (second < end && cells_[size_t(second)].key < aside[first].key)
                    cells_[size_t(to++)] = std::move(cells_[size_t(second++)]);
                else
                    cells_[size_t(to++)] = std::move(aside[first++]);
                step();
            }
        }
    }
    aside = {};
    // Of the cells added for one place, the last added is kept.
    qint64 kept = 0;
    for (qint64 i = 0; i < n; ++i) {
        Cell &c = cells_[size_t(i)];
        if (kept > 0 && cells_[size_t(kept - 1)].key == c.key) {
            cells_[size_t(kept - 1)].value = std::move(c.value);
        } else {
            if (kept != i)
                cells_[size_t(kept)] = std::move(c);
            ++kept;
        }
        if ((i + 1) % kRun == 0)
            done(kRun);
    }
    while (qint64(cells_.size()) > kept) {
        const qint64 gone = std::min(kRun, qint64(cells_.size()) - kept);
        cells_.erase(cells_.end() - gone, cells_.end());
        done(gone);
    }
    ordered_ = true;
}

QString cellRef(int row, int col)
{
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

bool parseCellRef(const QString &ref, int *row, int *col)
{
    int i = 0, c = 0, r = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
        if (c > 16384)
            return false;
    }
    const int letters = i;
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128) {
        r = r * 10 + (ref[i].unicode() - '0');
        ++i;
        if (r > 1048576)
            return false;
    }
    if (letters == 0 || i == letters || i != ref.size() || r == 0)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

namespace detail
{

QString damaged()
{
    return QStringLiteral("文件不是能读取的Excel工作簿（.xls或.xlsx），或者已经损坏。");
}

void refuse(const char *why)
{
    throw Error(QStringLiteral("工作簿%1，无法导入").arg(QString::fromUtf8(why)));
}

testing::ReadCounts *&countedReadings()
{
    static testing::ReadCounts *counts = nullptr;
    return counts;
}

void Budget::addBytes(qint64 n)
{
    unpacked += n;
    if (unpacked > kMaxUnpackedBytes)
        throw Error(QStringLiteral("工作簿太大（解压后超过%1 MB），无法导入").arg(kMaxUnpackedBytes >> 20));
}

void Budget::addText(qint64 chars)
{
    text += chars;
    if (text > kMaxTextChars)
        throw Error(QStringLiteral("工作簿的文字太多（超过%1万个字符），无法导入").arg(kMaxTextChars / 10000));
}

void put(Budget &budget, Sheet &sheet, int row, int col, const QVariant &value)
{
    if (row < 0 || col < 0)
        return;
    if (row >= kMaxRow || col >= kMaxColumn)
        throw Error(QStringLiteral("工作表“%1”的行号或列号超出范围").arg(sheet.name));
    budget.check();
    // A cell written twice counts twice: what is held stays within the limit.
    if (++budget.cells > kMaxCells)
        throw Error(QStringLiteral("工作簿的单元格太多（超过%1个），无法导入").arg(kMaxCells));
    sheet.add(row, col, value);
}

} // namespace detail

namespace
{

using namespace detail;

std::vector<Sheet> readXlsFile(const QString &path, Budget &budget)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件“%1”").arg(path));
    if (f.size() > kMaxXlsBytes)
        throw Error(QStringLiteral("工作簿太大（超过%1 MB），无法导入").arg(kMaxXlsBytes >> 20));
    budget.addBytes(f.size());
    // In pieces, each told as it is read.
    constexpr qint64 kPiece = 4 << 20;
    QByteArray bytes(qsizetype(f.size()), Qt::Uninitialized);
    qint64 at = 0;
    while (at < bytes.size()) {
        const qint64 got = f.read(bytes.data() + at, std::min<qint64>(kPiece, bytes.size() - at));
        if (got <= 0)
            throw Error(damaged());
        at += got;
        budget.check(got);
    }
    if (!f.atEnd())
        throw Error(damaged());
    return detail::readXls(std::move(bytes), budget);
}

constexpr qint64 kPieceBytes = 64 * 1024;
constexpr int kMaxRelationships = 65536;

int hexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A string's text as the spreadsheet reads it: each "_x" four hex digits "_"
// stands for the character of that code (a control character, or the
// underscore of a text that holds such a run itself, "_x005F_").
QString unescaped(QString text)
{
    qsizetype at = text.indexOf(QLatin1String("_x"));
    if (at < 0)
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (; at >= 0 && at + 7 <= text.size(); at = text.indexOf(QLatin1String("_x"), at)) {
        int code = 0;
        bool escape = text.at(at + 6) == u'_';
        for (qsizetype i = at + 2; escape && i < at + 6; ++i) {
            const int v = hexValue(text.at(i));
            escape = v >= 0;
            code = code * 16 + v;
        }
        if (!escape) {
            ++at;
            continue;
        }
        out += QStringView(text).sliced(from, at - from);
        out += QChar(char16_t(code));
        at += 7;
        from = at;
    }
    out += QStringView(text).sliced(from);
    return out;
}

bool isSpreadsheetNamespace(QStringView ns)
{
    return ns == u"http://schemas.openxmlformats.org/spreadsheetml/2006/main" ||
           ns == u"http://purl.oclc.org/ooxml/spreadsheetml/main";
}

// The namespace a part's elements are of: a spreadsheet's (the transitional
// or the strict one; a sheet, the workbook, its strings) or the package's
// relationships'.
enum class Vocabulary { Spreadsheet, Relationships };

// One part of the archive read as XML a piece at a time: what is held at
// once is a piece and the token being read, never the part. The size the
// archive declares is only a claim: an entry that holds more or fewer
// bytes than it declares is damaged.
class PartXml
{
public:
    // The part of the archive's entry `entry`; none, when there is none.
    PartXml(zip_t *zip, std::optional<zip_uint64_t> entry, Budget &budget, QString damagedMessage,
            Vocabulary vocabulary = Vocabulary::Spreadsheet)
        : budget_(budget), damaged_(std::move(damagedMessage)), vocabulary_(vocabulary)
    {
        if (!entry)
            return;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, *entry, 0, &st) != 0)
            throw Error(damaged());
        if (!(st.valid & ZIP_STAT_SIZE) || qint64(st.size) < 0 ||
            qint64(st.size) > kMaxUnpackedBytes - budget.unpacked)
            budget.addBytes(kMaxUnpackedBytes + 1); // refused as too large
        declared_ = qint64(st.size);
        file_ = zip_fopen_index(zip, *entry, 0);
        if (!file_)
            throw Error(damaged());
    }
    ~PartXml()
    {
        if (file_)
            zip_fclose(file_);
    }
    PartXml(const PartXml &) = delete;
    PartXml &operator=(const PartXml &) = delete;

    const QXmlStreamReader &reader() const { return x_; }

    // The next token; false at the end of the part.
    bool next()
    {
        if (!file_)
            return false; // a part that is not there reads as empty
        for (;;) {
            const QXmlStreamReader::TokenType t = x_.readNext();
            // A token's work is the characters it took, and a little more.
            const qint64 at = x_.characterOffset();
            budget_.check(at - tokenAt_ + 16);
            tokenAt_ = at;
            switch (t) {
            case QXmlStreamReader::Invalid:
                if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                    if (!ended_) {
                        feed();
                        continue;
                    }
                    if (sawRoot_ && open_.empty() && passing_ == 0)
                        return false; // the document ended with its root
                }
                throw Error(damaged_);
            case QXmlStreamReader::EndDocument:
                finish();
                return false;
            case QXmlStreamReader::StartElement:
                // How deep elements nest, wrappers and all, the guard has
                // bounded already.
                sawRoot_ = true;
                checkDeclarations();
                if (passing_ > 0) {
                    ++passing_;
                    continue;
                }
                if (!opened())
                    continue;
                if (++depth_ == 1)
                    rootInNoNamespace_ = x_.namespaceUri().isEmpty();
                return true;
            case QXmlStreamReader::EndElement:
                if (passing_ > 0) {
                    --passing_;
                    continue;
                }
                if (!closed())
                    continue;
                --depth_;
                return true;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                refuse("含有文档类型或实体声明");
            default:
                // Nothing of what is passed over, nor text between the
                // alternatives, is read.
                if (passing_ > 0 || (!open_.empty() && open_.back().kind == Kind::Alternatives))
                    continue;
                return true;
            }
        }
    }
    // Whether the element just started is of the part's vocabulary: of its
    // namespace. Any other, and one of no namespace, is no sheet, row, cell
    // or string of a spreadsheet, whatever its name: no spreadsheet program
    // shows it. A package's relationships are read in a part whose root
    // stands in no namespace too.
    bool isOurs() const
    {
        const QStringView ns = x_.namespaceUri();
        if (vocabulary_ == Vocabulary::Relationships)
            return ns.isEmpty() ? rootInNoNamespace_
                                : ns == u"http://schemas.openxmlformats.org/package/2006/relationships";
        return isSpreadsheetNamespace(ns);
    }
    bool isStart(QStringView name) const { return x_.isStartElement() && x_.name() == name && isOurs(); }
    int depth() const { return depth_; }

    // Reads up to the root element's start; false when the part has none.
    bool nextRoot()
    {
        while (next())
            if (x_.isStartElement())
                return true;
        return false;
    }
    // The next element inside the one whose start was read at `depth`,
    // false once that one has ended. Each element given is read or skipped
    // through its end before the next is asked for: only what stands where
    // a spreadsheet program looks for it is read.
    bool nextChild(int depth)
    {
        while (next()) {
            if (depth_ < depth)
                return false;
            if (x_.isStartElement())
                return true;
        }
        return false;
    }
    // Reads through the end of the element just started, leaving out all
    // it holds.
    void skip()
    {
        const int depth = depth_;
        while (next() && depth_ >= depth) {
        }
    }
    // Reads what follows the root element: the part is checked whole.
    void readToTheEnd()
    {
        while (next()) {
        }
    }

    // Appends the text up to the end of the current element; a cell holds
    // at most as many characters as spreadsheets allow in one.
    void appendText(QString &text)
    {
        const int depth = depth_;
        while (next() && depth_ >= depth) {
            if (x_.isCharacters())
                append(text, x_.text());
            else if (x_.isStartElement())
                throw Error(damaged_);
        }
    }
    // The same for a string's text, its escapes read: the limit is on the
    // characters they stand for (each escape is seven characters long).
    void appendEscapedText(QString &text)
    {
        QString escaped;
        const int depth = depth_;
        while (next() && depth_ >= depth) {
            if (x_.isCharacters()) {
                if (escaped.size() + x_.text().size() > kMaxEscapedChars)
                    refuse("的单元格文字超过32767个字符");
                escaped += x_.text();
            } else if (x_.isStartElement()) {
                throw Error(damaged_);
            }
        }
        append(text, unescaped(std::move(escaped)));
    }
    // The text of the string just started (a shared string, a cell's
    // inline string): its <t>, or the <t> of each of its runs <r>; phonetic
    // runs, and all that is not of the spreadsheet's namespace, left out.
    QString richText()
    {
        QString text;
        const int depth = depth_;
        while (nextChild(depth)) {
            if (isStart(u"t")) {
                appendEscapedText(text);
            } else if (isStart(u"r")) {
                const int run = depth_;
                while (nextChild(run)) {
                    if (isStart(u"t"))
                        appendEscapedText(text);
                    else
                        skip();
                }
            } else {
                skip();
            }
        }
        return text;
    }

private:
    // Markup compatibility, as LibreOffice's spreadsheet reads it: in an
    // AlternateContent the first Choice it takes (by its Requires as
    // written) is read, and every Fallback while no Choice has been taken;
    // what they hold, and any other element of the AlternateContent, is read
    // as the content of the element around it. An element of a namespace
    // the part says may be ignored (mc:Ignorable) is left out with all it
    // holds. What is left out is still read through, and checked as the rest.
    enum class Kind { Element, Alternatives, Taken };
    struct Open {
        Kind kind;
        bool taken; // of alternatives: a Choice is read
        qsizetype prefixes, ignorable; // in scope outside the element
    };
    static constexpr QStringView kCompatibility = u"http://schemas.openxmlformats.org/markup-compatibility/2006";

    // An element whose declarations name one prefix, or the default
    // namespace, twice is not well-formed; the reader finds an attribute
    // written twice itself, but not that.
    void checkDeclarations() const
    {
        const QXmlStreamNamespaceDeclarations declared = x_.namespaceDeclarations();
        for (qsizetype i = 1; i < declared.size(); ++i)
            for (qsizetype j = 0; j < i; ++j)
                if (declared[i].prefix() == declared[j].prefix())
                    throw Error(damaged_);
    }
    // The element just started: whether it is given to the caller (false: a
    // wrapper whose content is, or one passed over).
    bool opened()
    {
        const Open outer = {Kind::Element, false, qsizetype(prefixes_.size()), qsizetype(ignorable_.size())};
        for (const QXmlStreamNamespaceDeclaration &d : x_.namespaceDeclarations())
            if (!d.prefix().isEmpty())
                prefixes_.push_back({d.prefix().toString(), d.namespaceUri().toString()});
        for (const QXmlStreamAttribute &a : x_.attributes())
            if (a.name() == u"Ignorable" && a.namespaceUri() == kCompatibility)
                mayIgnore(a.value());
        const auto passOver = [&] {
            prefixes_.resize(size_t(outer.prefixes));
            ignorable_.resize(size_t(outer.ignorable));
            passing_ = 1;
            return false;
        };
        Open *within = open_.empty() ? nullptr : &open_.back();
        const QStringView ns = x_.namespaceUri();
        if (ns == kCompatibility) {
            if (x_.name() == u"AlternateContent") {
                open_.push_back({Kind::Alternatives, false, outer.prefixes, outer.ignorable});
                return false;
            }
            if (within && within->kind == Kind::Alternatives) {
                const bool choice = x_.name() == u"Choice", fallback = x_.name() == u"Fallback";
                if (within->taken || !(fallback || (choice && understood())))
                    return passOver();
                within->taken = choice;
                open_.push_back({Kind::Taken, false, outer.prefixes, outer.ignorable});
                return false;
            }
        }
        if (!isOurs() && std::find(ignorable_.begin(), ignorable_.end(), ns) != ignorable_.end())
            return passOver();
        open_.push_back(outer);
        return true;
    }
    // The element just ended: whether the caller is told (false: a wrapper).
    bool closed()
    {
        const Open o = open_.back();
        open_.pop_back();
        prefixes_.resize(size_t(o.prefixes));
        ignorable_.resize(size_t(o.ignorable));
        return o.kind == Kind::Element;
    }
    // The namespace `prefix` stands for where the reader is; empty when none.
    QStringView namespaceOf(QStringView prefix) const
    {
        for (auto it = prefixes_.rbegin(); it != prefixes_.rend(); ++it)
            if (it->first == prefix)
                return it->second;
        return {};
    }
    // Each prefix of `names` (separated by white space), while `each` of
    // them is true.
    template <typename Each>
    static bool everyPrefix(QStringView names, Each each)
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i <= names.size(); ++i) {
            if (i < names.size() && names[i] != u' ' && names[i] != u'\t' && names[i] != u'\n' && names[i] != u'\r')
                continue;
            if (i > start && !each(names.sliced(start, i - start)))
                return false;
            start = i + 1;
        }
        return true;
    }
    // Whether the Choice just started is one LibreOffice's spreadsheet
    // takes: its Requires, as written, exactly one of the few prefixes it
    // reads, whatever namespace they stand for.
    bool understood() const
    {
        for (const QXmlStreamAttribute &a : x_.attributes())
            if (a.name() == u"Requires" && a.namespaceUri().isEmpty())
                return a.value() == u"p14" || a.value() == u"p15" || a.value() == u"x12ac" || a.value() == u"v";
        return false;
    }
    void mayIgnore(QStringView names)
    {
        everyPrefix(names, [&](QStringView prefix) {
            const QStringView ns = namespaceOf(prefix);
            if (!ns.isEmpty() && std::find(ignorable_.begin(), ignorable_.end(), ns) == ignorable_.end())
                ignorable_.push_back(ns.toString());
            return true;
        });
    }

    static void append(QString &text, QStringView more)
    {
        if (text.size() + more.size() > kMaxCellChars)
            refuse("的单元格文字超过32767个字符");
        text += more;
    }
    void feed()
    {
        char piece[kPieceBytes];
        const zip_int64_t got = zip_fread(file_, piece, sizeof piece);
        if (got < 0)
            throw Error(damaged());
        if (got == 0) {
            ended_ = true;
            if (read_ != declared_)
                throw Error(damaged());
            return;
        }
        budget_.addBytes(got);
        budget_.check(got);
        read_ += got;
        if (read_ > declared_)
            throw Error(damaged());
        const QByteArrayView bytes(piece, qsizetype(got));
        if (!decoder_.isValid())
            decoder_ = decoderFor(bytes);
        const QString text = decoder_(bytes);
        if (decoder_.hasError())
            throw Error(damaged_);
        guard_.scan(text);
        // Text added as text is not decoded again: the reader follows no
        // encoding the part declares, and reads only what the guard saw.
        x_.addData(text);
    }
    // Reads what is left after the root element: only what the whole part
    // has been read through is checked against the archive's checksum.
    void finish()
    {
        while (!ended_)
            feed();
    }
    // The encoding the reader would take the part to be in, from its first
    // bytes as XML tells it: a byte order mark or the first character in
    // UTF-16 or UTF-32, or else the declaration's, UTF-8 when there is none.
    QStringDecoder decoderFor(QByteArrayView head) const
    {
        if (const auto wide = QStringConverter::encodingForData(head, u'<'))
            return QStringDecoder(*wide);
        if (!head.startsWith("<?xml"))
            return QStringDecoder(QStringConverter::Utf8);
        const qsizetype end = head.indexOf("?>");
        if (end < 0)
            throw Error(damaged_);
        static const QRegularExpression encoding(QStringLiteral(R"(\sencoding\s*=\s*["']([A-Za-z0-9._-]*)["'])"));
        const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(head.first(end)));
        if (!m.hasMatch())
            return QStringDecoder(QStringConverter::Utf8);
        QStringDecoder declared(m.captured(1).toLatin1().constData());
        if (!declared.isValid())
            throw Error(damaged_);
        return declared;
    }

    Budget &budget_;
    QString damaged_;
    zip_file_t *file_ = nullptr;
    qint64 declared_ = 0;
    qint64 read_ = 0;
    qint64 tokenAt_ = 0;
    bool ended_ = false;
    bool sawRoot_ = false;
    int depth_ = 0; // of the elements given, wrappers left out
    // The elements open and what was in scope outside each, the prefixes
    // declared and the namespaces that may be ignored: no more than the
    // guard lets be declared at once. Inside an element passed over, only
    // how deep the reading is in it.
    std::vector<Open> open_;
    std::vector<std::pair<QString, QString>> prefixes_;
    std::vector<QString> ignorable_;
    int passing_ = 0;
    Vocabulary vocabulary_;
    bool rootInNoNamespace_ = false;
    QStringDecoder decoder_;
    MarkupGuard guard_;
    QXmlStreamReader x_;
};

// The element's attribute `name` of no namespace, as every attribute of the
// parts read is: one of the same name in another namespace is another
// vocabulary's, which no spreadsheet program reads as a cell's place or type.
QString attr(const QXmlStreamReader &x, QStringView name)
{
    for (const QXmlStreamAttribute &a : x.attributes())
        if (a.name() == name && a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

// The relationship a sheet of the workbook names (its r:id).
QString relationshipId(const QXmlStreamReader &x)
{
    for (const QXmlStreamAttribute &a : x.attributes())
        if (a.name() == u"id" &&
            (a.namespaceUri() == u"http://schemas.openxmlformats.org/officeDocument/2006/relationships" ||
             a.namespaceUri() == u"http://purl.oclc.org/ooxml/officeDocument/relationships"))
            return a.value().toString();
    return {};
}

QString tooManyCells()
{
    return QStringLiteral("工作簿的单元格太多（超过%1个），无法导入").arg(kMaxCells);
}

// The parts of the archive by their names as the package compares them:
// ASCII letters without regard to case, and a character beyond ASCII the
// same whether it is written as itself or as the %HH of its UTF-8 bytes.
class PackageParts
{
public:
    PackageParts(zip_t *zip, Budget &budget)
    {
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char *name = zip_get_name(zip, zip_uint64_t(i), 0);
            if (!name)
                throw Error(damaged());
            const QByteArray key = keyOf(QByteArrayView(name));
            budget.check(key.size() + 16);
            const auto it = entries_.find(key);
            if (it == entries_.end())
                entries_.insert(key, i);
            else
                *it = kTwice;
        }
    }

    // The entry of the part `name` ("xl/worksheets/sheet1.xml"), none when
    // the archive holds no such part. Two parts of one name are a damaged
    // archive.
    std::optional<zip_uint64_t> find(const QString &name) const
    {
        if (name.isEmpty())
            return std::nullopt;
        const auto it = entries_.constFind(keyOf(name.toUtf8()));
        if (it == entries_.cend())
            return std::nullopt;
        if (*it == kTwice)
            throw Error(damaged());
        return zip_uint64_t(*it);
    }

private:
    static constexpr zip_int64_t kTwice = -1;

    static QByteArray keyOf(QByteArrayView name)
    {
        static const char hex[] = "0123456789ABCDEF";
        QByteArray key;
        key.reserve(name.size());
        for (const char ch : name) {
            const uchar c = uchar(ch);
            if (c >= 0x80) {
                key += '%';
                key += hex[c >> 4];
                key += hex[c & 15];
            } else {
                key += char(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
            }
        }
        return key;
    }

    QHash<QByteArray, zip_int64_t> entries_;
};

// The part a relationship's target names, as its archive entry names it
// ("xl/worksheets/sheet1.xml"): a target beginning with "/" from the
// package's root, any other from `folder`, the folder of the part whose
// relationship it is ("xl/", "" for the package's own); "." and ".."
// segments taken out. Empty when it names no part: a target outside the
// package, or one climbing above its root.
QString partOfTarget(const QString &folder, const QString &target, bool external)
{
    if (external)
        return {};
    const QString path = target.startsWith(u'/') ? target.mid(1) : folder + target;
    QStringList segments;
    for (const QString &segment : path.split(u'/')) {
        if (segment == u".")
            continue;
        if (segment == u"..") {
            if (segments.isEmpty())
                return {};
            segments.removeLast();
            continue;
        }
        segments.append(segment);
    }
    return segments.join(u'/');
}

// The relationships of the part `source` ("xl/workbook.xml"; "" for the
// package's own), read one at a time: `take` is given each one's id and
// type and a way to the part its target names (partOfTarget), so that only
// the targets kept are worked out.
template <typename Take>
void readRelationships(zip_t *zip, const PackageParts &parts, const QString &source, Budget &budget, Take take)
{
    const qsizetype slash = source.lastIndexOf(u'/') + 1;
    const QString folder = source.left(slash);
    PartXml part(zip, parts.find(folder + QStringLiteral("_rels/") + source.mid(slash) + QStringLiteral(".rels")),
                 budget, damaged(), Vocabulary::Relationships);
    const QXmlStreamReader &x = part.reader();
    int count = 0;
    if (!part.nextRoot())
        return;
    const int depth = part.depth();
    for (bool ours = part.isStart(u"Relationships"); ours && part.nextChild(depth);) {
        if (!part.isStart(u"Relationship")) {
            part.skip();
            continue;
        }
        if (++count > kMaxRelationships)
            refuse("的关系项太多");
        const auto target = [&] {
            const QString named = attr(x, u"Target");
            budget.addText(named.size());
            return partOfTarget(folder, named, attr(x, u"TargetMode") == u"External");
        };
        take(attr(x, u"Id"), attr(x, u"Type"), target);
        part.skip();
    }
    part.readToTheEnd();
}

// The shared strings of the part at `entry`; none without one.
QStringList sharedStrings(zip_t *zip, std::optional<zip_uint64_t> entry, Budget &budget)
{
    QStringList out;
    PartXml part(zip, entry, budget, damaged());
    if (!part.nextRoot())
        return out;
    // A list of another vocabulary holds no string: a cell naming one names
    // a string the workbook does not hold.
    const int depth = part.depth();
    for (bool ours = part.isStart(u"sst"); ours && part.nextChild(depth);) {
        if (!part.isStart(u"si")) {
            part.skip();
            continue;
        }
        out.append(part.richText());
        budget.addText(out.constLast().size());
        if (++budget.cells > kMaxCells)
            throw Error(tooManyCells());
    }
    part.readToTheEnd();
    return out;
}

// The shared string a cell names: its number as written (decimal digits,
// nothing else), or -1 when the workbook holds no string of that number.
qsizetype sharedIndex(QStringView raw, qsizetype count)
{
    if (raw.isEmpty())
        return -1;
    qsizetype index = 0;
    for (const QChar ch : raw) {
        if (ch.unicode() < u'0' || ch.unicode() > u'9')
            return -1;
        index = index * 10 + (ch.unicode() - u'0');
        if (index >= count) // before it could grow past any number
            return -1;
    }
    return index;
}

// The root of a sheet's part: a sheet of the spreadsheet's namespace, the
// transitional or the strict one (the reader takes either); one of no
// namespace a spreadsheet program shows as empty. A macro sheet Excel writes
// in a namespace of its own.
bool isSheetRoot(const QXmlStreamReader &x)
{
    const QStringView ns = x.namespaceUri();
    const bool spreadsheet = isSpreadsheetNamespace(ns);
    if (x.name() == u"worksheet" || x.name() == u"chartsheet" || x.name() == u"dialogsheet")
        return spreadsheet;
    if (x.name() == u"macrosheet")
        return spreadsheet || ns == u"http://schemas.microsoft.com/office/excel/2006/main";
    return false;
}

// The cell just started, put into the sheet; `row` and `col` are the place
// of the cell before it.
void readCell(PartXml &part, const QStringList &strings, Sheet &sheet, Budget &budget, int &row, int &col)
{
    const QXmlStreamReader &x = part.reader();
    int r = 0, c = 0;
    const QString ref = attr(x, u"r");
    if (parseCellRef(ref, &r, &c)) {
        row = r;
        col = c;
    } else if (!ref.isEmpty()) {
        throw Error(QStringLiteral("工作表“%1”的单元格位置“%2”无效或超出范围").arg(sheet.name, ref.left(20)));
    } else {
        ++col;
    }
    if (col >= kMaxColumn)
        throw Error(QStringLiteral("工作表“%1”的列号超出范围").arg(sheet.name));
    const QString type = attr(x, u"t");
    QString raw;
    bool haveValue = false;
    const int depth = part.depth();
    while (part.nextChild(depth)) {
        if (part.isStart(u"v")) {
            raw.clear();
            part.appendText(raw);
            haveValue = true;
        } else if (part.isStart(u"is")) {
            raw = part.richText();
            haveValue = true;
        } else {
            part.skip();
        }
    }
    if (!haveValue)
        return;
    if (type == u"s") {
        // A cell naming a string the workbook does not hold is no
        // cell to leave out or to read as another: the file is damaged.
        const qsizetype i = sharedIndex(raw, strings.size());
        if (i < 0)
            throw Error(QStringLiteral("工作表“%1”已损坏").arg(sheet.name));
        put(budget, sheet, row, col, strings[i]);
    } else if (type == u"str" || type == u"inlineStr" || type == u"e") {
        budget.addText(raw.size());
        raw.squeeze();
        put(budget, sheet, row, col, raw);
    } else {
        bool ok = false;
        const double v = raw.toDouble(&ok);
        if (!ok) {
            budget.addText(raw.size());
            raw.squeeze();
        }
        put(budget, sheet, row, col, ok ? QVariant(v) : QVariant(raw));
    }
}

// The rows of the sheetData just started. A row or cell of another
// namespace where only the sheet's own stand makes the sheet damaged: a
// spreadsheet program shows none of them, and would show the sheet empty.
void readSheetData(PartXml &part, const QStringList &strings, Sheet &sheet, Budget &budget)
{
    const QXmlStreamReader &x = part.reader();
    const auto damagedSheet = [&sheet] { return Error(QStringLiteral("工作表“%1”已损坏").arg(sheet.name)); };
    int row = -1;
    const int depth = part.depth();
    while (part.nextChild(depth)) {
        if (!part.isOurs())
            throw damagedSheet();
        if (!part.isStart(u"row")) {
            part.skip();
            continue;
        }
        bool ok = false;
        const int r = attr(x, u"r").toInt(&ok);
        row = ok ? r - 1 : row + 1;
        if (row < 0 || row >= kMaxRow)
            throw Error(QStringLiteral("工作表“%1”的行号超出范围").arg(sheet.name));
        int col = -1;
        const int rowDepth = part.depth();
        while (part.nextChild(rowDepth)) {
            if (!part.isOurs())
                throw damagedSheet();
            if (part.isStart(u"c"))
                readCell(part, strings, sheet, budget, row, col);
            else
                part.skip();
        }
    }
}

void readSheetXml(PartXml &part, const QStringList &strings, Sheet &sheet, Budget &budget)
{
    const QXmlStreamReader &x = part.reader();
    // Another part of the package (its styles, its properties) named as a
    // sheet, a root of another vocabulary, or none a spreadsheet program
    // reads (all there is passed over) holds no cell and would read as an
    // empty sheet.
    if (!part.nextRoot() || !isSheetRoot(x))
        throw Error(QStringLiteral("工作表“%1”已损坏").arg(sheet.name));
    // A worksheet's cells stand in its sheetData, which it always has: one
    // without (its rows in an element of another namespace) is damaged.
    const bool holdsCells = x.name() == u"worksheet" || x.name() == u"macrosheet";
    bool sawCells = false;
    const int depth = part.depth();
    while (part.nextChild(depth)) {
        if (part.isStart(u"sheetData")) {
            sawCells = true;
            readSheetData(part, strings, sheet, budget);
        } else {
            // Extensions and all else of the sheet hold no cell of it.
            part.skip();
        }
    }
    part.readToTheEnd();
    if (holdsCells && !sawCells)
        throw Error(QStringLiteral("工作表“%1”已损坏").arg(sheet.name));
}

struct SheetEntry {
    QString name;
    QString id;
};

// A relationship's type by its last segment ("/sharedStrings"), the same
// in the transitional and the strict namespace.
bool isOfType(const QString &type, const char *last)
{
    return type.endsWith(QLatin1String(last));
}

std::vector<Sheet> readXlsx(const QString &path, Budget &budget)
{
    checkZipDirectory(path);
    int err = 0;
    std::unique_ptr<zip_t, void (*)(zip_t *)> zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err),
                                                  [](zip_t *z) {
                                                      if (z)
                                                          zip_discard(z);
                                                  });
    if (!zip)
        throw Error(damaged());
    const PackageParts parts(zip.get(), budget);
    // The workbook is the part the package names as its document, or the
    // one Excel writes when it names none.
    QString workbook;
    bool named = false;
    readRelationships(zip.get(), parts, QString(), budget, [&](const QString &, const QString &type, auto target) {
        if (!named && isOfType(type, "/officeDocument")) {
            workbook = target();
            named = true;
        }
    });
    if (!named)
        workbook = QStringLiteral("xl/workbook.xml");
    const QString folder = workbook.left(workbook.lastIndexOf(u'/') + 1);
    std::vector<SheetEntry> entries;
    int activeTab = 0;
    {
        const auto entry = parts.find(workbook);
        if (!entry)
            throw Error(damaged());
        PartXml part(zip.get(), entry, budget, damaged());
        const QXmlStreamReader &x = part.reader();
        // A workbook of another vocabulary names no sheet a spreadsheet
        // program shows.
        if (!part.nextRoot() || !part.isStart(u"workbook"))
            throw Error(damaged());
        const int depth = part.depth();
        while (part.nextChild(depth)) {
            const bool views = part.isStart(u"bookViews");
            if (!views && !part.isStart(u"sheets")) {
                part.skip();
                continue;
            }
            const int listDepth = part.depth();
            while (part.nextChild(listDepth)) {
                if (views && part.isStart(u"workbookView")) {
                    bool ok = false;
                    const int tab = attr(x, u"activeTab").toInt(&ok);
                    if (ok && tab >= 0)
                        activeTab = tab;
                } else if (!views && part.isStart(u"sheet")) {
                    if (entries.size() >= size_t(kMaxSheets))
                        refuse("的工作表太多");
                    SheetEntry e{attr(x, u"name"), relationshipId(x)};
                    budget.addText(e.name.size() + e.id.size());
                    entries.push_back(std::move(e));
                }
                part.skip();
            }
        }
        part.readToTheEnd();
    }
    // Only the sheets' relationships are kept, however many there are.
    QHash<QString, QString> targets;
    QString stringsPart;
    bool stringsNamed = false;
    {
        QSet<QString> wanted;
        for (const SheetEntry &e : entries)
            if (!e.id.isEmpty())
                wanted.insert(e.id);
        readRelationships(zip.get(), parts, workbook, budget, [&](const QString &id, const QString &type, auto target) {
            if (!stringsNamed && isOfType(type, "/sharedStrings")) {
                stringsPart = target();
                stringsNamed = true;
            } else if (wanted.contains(id) && !targets.contains(id)) {
                targets.insert(id, target());
            }
        });
    }
    // A part the workbook names and the package lacks is a damaged file.
    const auto strings = parts.find(stringsNamed ? stringsPart : folder + QStringLiteral("sharedStrings.xml"));
    if (stringsNamed && !strings)
        throw Error(damaged());
    const QStringList texts = sharedStrings(zip.get(), strings, budget);
    std::vector<Sheet> sheets;
    sheets.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Sheet sheet;
        sheet.name = entries[i].name;
        // A sheet without a relationship is where Excel writes it.
        const auto related = targets.constFind(entries[i].id);
        const QString sheetPart =
            related != targets.cend() ? *related : folder + QStringLiteral("worksheets/sheet%1.xml").arg(i + 1);
        const auto entry = parts.find(sheetPart);
        const QString damagedSheet = QStringLiteral("工作表“%1”已损坏").arg(sheet.name);
        // A sheet is a part of its own: one that is the workbook, the
        // package's list of types, a list of relationships or the shared
        // strings holds no cell of it and would read as an empty sheet.
        if (!entry || entry == parts.find(workbook) || entry == parts.find(QStringLiteral("[Content_Types].xml")) ||
            sheetPart.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive) || (strings && entry == strings))
            throw Error(damagedSheet);
        PartXml part(zip.get(), entry, budget, damagedSheet);
        readSheetXml(part, texts, sheet, budget);
        sheet.finish(budget.checker());
        sheets.push_back(std::move(sheet));
    }
    if (activeTab < int(sheets.size()))
        sheets[activeTab].active = true;
    return sheets;
}

} // namespace

namespace testing
{
CountedReadings::CountedReadings() : before_(detail::countedReadings())
{
    detail::countedReadings() = &counts;
}

CountedReadings::~CountedReadings()
{
    detail::countedReadings() = before_;
}
} // namespace testing

const Sheet &activeSheet(const std::vector<Sheet> &sheets)
{
    for (const Sheet &s : sheets)
        if (s.active)
            return s;
    return sheets.front();
}

std::vector<Sheet> readWorkbook(const QString &path, const KeepGoing &keepGoing)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件“%1”").arg(path));
    const QByteArray head = f.read(8);
    f.close();
    Budget budget{keepGoing};
    try {
        if (head.startsWith("PK\x03\x04"))
            return readXlsx(path, budget);
        if (head.startsWith("\xD0\xCF\x11\xE0"))
            return readXlsFile(path, budget);
    } catch (const std::bad_alloc &) {
        throw Error(QStringLiteral("工作簿太大，内存不足，无法导入"));
    }
    throw Error(damaged());
}

} // namespace xlsx
