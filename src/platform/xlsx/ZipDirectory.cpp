#include "platform/xlsx/ZipDirectory.h"
#include "platform/xlsx/ReadBudget.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace xlsx::detail
{

namespace
{

constexpr qint64 kEndRecord = 22;   // the end-of-directory record without its comment
constexpr qint64 kLocator = 20;     // the Zip64 record's locator, just before it
constexpr qint64 kEnd64Record = 56; // the Zip64 end-of-directory record
constexpr qint64 kEntryHeader = 46; // a directory entry before its name, extra fields and comment
constexpr qint64 kMaxComment = 65535;

quint64 u64(const char *p)
{
    return quint64(u32(p)) | quint64(u32(p + 4)) << 32;
}

bool hasMagic(const char *p, char third, char fourth)
{
    return p[0] == 'P' && p[1] == 'K' && p[2] == third && p[3] == fourth;
}

struct Directory {
    quint64 entries;
    quint64 offset;
    quint64 size;
};

QByteArray readAt(QFile &f, qint64 offset, qint64 size)
{
    if (!f.seek(offset))
        fail();
    QByteArray bytes = f.read(size);
    if (bytes.size() != size)
        fail();
    return bytes;
}

// Walks the entries as libzip would, to where it would stop.
void countEntries(QFile &f, const Directory &d)
{
    if (d.entries > quint64(kMaxParts))
        refuse("的部件太多");
    if (d.size > quint64(kMaxDirectoryBytes))
        refuse("的部件目录太大");
    const QByteArray bytes = readAt(f, qint64(d.offset), qint64(d.size));
    const char *p = bytes.constData();
    qint64 at = 0, entries = 0, extraFields = 0;
    while (at + kEntryHeader <= bytes.size() && hasMagic(p + at, 1, 2)) {
        if (++entries > kMaxParts)
            refuse("的部件太多");
        const qint64 name = u16(p + at + 28), extra = u16(p + at + 30), comment = u16(p + at + 32);
        const qint64 extraAt = at + kEntryHeader + name;
        if (extraAt + extra + comment > bytes.size())
            break;
        for (qint64 e = 0; e + 4 <= extra; e += 4 + u16(p + extraAt + e + 2))
            if (++extraFields > kMaxExtraFields)
                refuse("的部件目录太大");
        at = extraAt + extra + comment;
    }
}

} // namespace

void checkZipDirectory(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件“%1”").arg(path));
    const qint64 length = f.size();
    const qint64 tailAt = std::max<qint64>(0, length - (kMaxComment + kEndRecord + kLocator));
    const QByteArray tail = readAt(f, tailAt, length - tailAt);
    const char *t = tail.constData();
    // A record is taken as libzip takes it: the directory it names lies
    // before it and begins with an entry (or is empty).
    std::vector<Directory> found;
    const auto consider = [&](const Directory &d, qint64 recordAt) {
        if (d.offset > quint64(recordAt) || d.size > quint64(recordAt) - d.offset)
            return;
        if (d.size > 0 && (d.size < 4 || !hasMagic(readAt(f, qint64(d.offset), 4).constData(), 1, 2)))
            return;
        // A Zip64 archive names its directory twice, the count perhaps only once.
        for (Directory &same : found)
            if (same.offset == d.offset && same.size == d.size) {
                same.entries = std::max(same.entries, d.entries);
                return;
            }
        found.push_back(d);
    };
    for (qint64 i = tail.size() - kEndRecord; i >= 0; --i) {
        if (!hasMagic(t + i, 5, 6))
            continue;
        const qint64 recordAt = tailAt + i;
        consider({u16(t + i + 10), u32(t + i + 16), u32(t + i + 12)}, recordAt);
        if (i >= kLocator && hasMagic(t + i - kLocator, 6, 7)) {
            const quint64 end64 = u64(t + i - kLocator + 8);
            if (end64 <= quint64(recordAt - kLocator) &&
                quint64(recordAt - kLocator) - end64 >= quint64(kEnd64Record)) {
                const QByteArray r = readAt(f, qint64(end64), kEnd64Record);
                if (hasMagic(r.constData(), 6, 6))
                    consider({u64(r.constData() + 32), u64(r.constData() + 48), u64(r.constData() + 40)}, recordAt);
            }
        }
        if (found.size() > 1)
            fail();
    }
    for (const Directory &d : found)
        countEntries(f, d);
}

} // namespace xlsx::detail
