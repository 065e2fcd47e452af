#include "platform/xlsx/CompoundFile.h"

#include "platform/xlsx/ReadBudget.h"

#include <vector>

namespace xlsx::detail
{

namespace
{

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoEntry = 0xFFFFFFFF;
constexpr int kHeaderSize = 512;
constexpr int kEntrySize = 128;
constexpr int kMiniSectorSize = 64;
constexpr quint32 kMiniCutoff = 4096;

class Container
{
public:
    Container(const QByteArray &file, Budget &budget) : file_(file), budget_(budget)
    {
        if (file.size() < kHeaderSize || !file.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
            fail();
        const char *h = file.constData();
        const quint16 major = u16(h + 26), byteOrder = u16(h + 28), sectorShift = u16(h + 30),
                      miniShift = u16(h + 32);
        if (byteOrder != 0xFFFE || miniShift != 6 ||
            !((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)))
            fail();
        version4_ = major == 4;
        sectorSize_ = qint64(1) << sectorShift;
        // The header takes the place of one sector; a last sector may be cut
        // short, and only its bytes that are there can be read.
        if (file.size() <= sectorSize_)
            fail();
        sectors_ = quint32((file.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_);
        if (u32(h + 56) != kMiniCutoff)
            fail();
        readFat();
        directory_ = chainBytes(fat_, u32(h + 48), sectors_, sectorSize_, [this](quint32 s) { return sector(s); });
        if (directory_.size() < kEntrySize || entry(0)[66] != 5) // the first entry is the root storage
            fail();
        miniFatStart_ = u32(h + 60);
    }

    std::optional<QByteArray> find(const QStringList &names)
    {
        const int count = int(directory_.size() / kEntrySize);
        std::vector<bool> seen(size_t(count), false);
        // The children of the root form a tree through their sibling links;
        // a link that points back into the tree makes the file damaged.
        std::vector<quint32> pending{u32(entry(0) + 76)};
        int best = -1, bestRank = int(names.size());
        while (!pending.empty()) {
            const quint32 at = pending.back();
            pending.pop_back();
            if (at == kNoEntry)
                continue;
            if (at >= quint32(count) || seen[at])
                fail();
            seen[at] = true;
            budget_.check(kEntrySize);
            const char *e = entry(int(at));
            pending.push_back(u32(e + 68));
            pending.push_back(u32(e + 72));
            const quint16 nameBytes = u16(e + 64);
            if (nameBytes > 64 || nameBytes % 2)
                fail();
            QString name;
            for (int i = 0; i + 1 < nameBytes / 2; ++i)
                name += QChar(u16(e + 2 * i));
            for (int rank = 0; rank < bestRank; ++rank)
                if (e[66] == 2 && name.compare(names[rank], Qt::CaseInsensitive) == 0) {
                    best = int(at);
                    bestRank = rank;
                }
        }
        if (best < 0)
            return std::nullopt;
        return stream(entry(best));
    }

private:
    const char *entry(int i) const { return directory_.constData() + qsizetype(i) * kEntrySize; }

    // The bytes of a sector that are in the file (all of them but for a
    // last sector cut short).
    QByteArrayView sector(quint32 s) const
    {
        const qint64 at = (qint64(s) + 1) * sectorSize_;
        if (s >= sectors_ || at >= file_.size())
            fail();
        return QByteArrayView(file_.constData() + at, std::min(sectorSize_, qint64(file_.size()) - at));
    }

    QByteArrayView wholeSector(quint32 s) const
    {
        const QByteArrayView v = sector(s);
        if (v.size() != sectorSize_)
            fail();
        return v;
    }

    // The sectors holding the allocation table are listed in the header
    // (the first 109) and then in a chain of list sectors, each ending in
    // the number of the next.
    void readFat()
    {
        const char *h = file_.constData();
        const quint32 fatSectors = u32(h + 44);
        if (fatSectors == 0 || fatSectors > sectors_)
            fail();
        std::vector<quint32> fatList;
        for (quint32 i = 0; i < 109 && i < fatSectors; ++i)
            fatList.push_back(u32(h + 76 + 4 * i));
        std::vector<bool> seen(sectors_, false);
        quint32 next = u32(h + 68);
        const int perList = int(sectorSize_ / 4) - 1;
        while (fatList.size() < fatSectors) {
            if (next >= sectors_ || seen[next])
                fail();
            seen[next] = true;
            budget_.check(sectorSize_);
            const QByteArrayView list = wholeSector(next);
            for (int i = 0; i < perList && fatList.size() < fatSectors; ++i)
                fatList.push_back(u32(list.data() + 4 * i));
            next = u32(list.data() + 4 * perList);
        }
        fat_.reserve(size_t(fatSectors) * size_t(sectorSize_ / 4));
        for (const quint32 s : fatList) {
            const QByteArrayView table = wholeSector(s);
            for (qsizetype i = 0; i < table.size(); i += 4)
                fat_.push_back(u32(table.data() + i));
            budget_.check(table.size());
        }
    }

    // The bytes of a chain of (mini) sectors from `start`, all of them or
    // the first `wanted`. A chain that leaves the table, ends early or
    // comes back to a sector it passed is damaged.
    template <typename SectorOf>
    QByteArray chainBytes(const std::vector<quint32> &table, quint32 start, quint32 bound, qint64 unit,
                          SectorOf sectorOf, qint64 wanted = -1) const
    {
        QByteArray out;
        if (wanted > 0)
            out.reserve(qsizetype(wanted));
        std::vector<bool> seen(bound, false);
        quint32 s = start;
        while (wanted < 0 ? s != kEndOfChain : out.size() < wanted) {
            if (s >= bound || s >= table.size() || seen[s])
                fail();
            seen[s] = true;
            const QByteArrayView bytes = sectorOf(s);
            const qint64 take = wanted < 0 ? bytes.size() : std::min<qint64>(bytes.size(), wanted - out.size());
            if (bytes.size() < unit && take == bytes.size() && (wanted < 0 || out.size() + take < wanted))
                fail(); // a sector cut short in the middle of the stream
            out.append(bytes.first(take));
            budget_.check(unit);
            s = table[s];
        }
        return out;
    }

    QByteArray stream(const char *e)
    {
        const quint32 start = u32(e + 116);
        qint64 size = qint64(u32(e + 120));
        if (version4_)
            size |= qint64(u32(e + 124)) << 32;
        if (size < 0 || size > kMaxUnpackedBytes || size > qint64(sectors_) * sectorSize_)
            fail();
        if (size == 0)
            return {};
        if (size >= kMiniCutoff)
            return chainBytes(fat_, start, sectors_, sectorSize_, [this](quint32 s) { return sector(s); }, size);
        // Small streams live in 64-byte pieces of the mini stream, which is
        // the root entry's own stream, chained through the mini table.
        const char *root = entry(0);
        qint64 miniSize = qint64(u32(root + 120));
        if (version4_)
            miniSize |= qint64(u32(root + 124)) << 32;
        if (miniSize < 0 || miniSize > qint64(sectors_) * sectorSize_)
            fail();
        const QByteArray mini =
            chainBytes(fat_, u32(root + 116), sectors_, sectorSize_, [this](quint32 s) { return sector(s); }, miniSize);
        const QByteArray miniFatBytes =
            chainBytes(fat_, miniFatStart_, sectors_, sectorSize_, [this](quint32 s) { return wholeSector(s); });
        std::vector<quint32> miniFat;
        miniFat.reserve(size_t(miniFatBytes.size() / 4));
        for (qsizetype i = 0; i + 4 <= miniFatBytes.size(); i += 4) {
            miniFat.push_back(u32(miniFatBytes.constData() + i));
            budget_.check(4);
        }
        const quint32 miniSectors = quint32((mini.size() + kMiniSectorSize - 1) / kMiniSectorSize);
        auto miniSector = [&mini](quint32 s) {
            const qint64 at = qint64(s) * kMiniSectorSize;
            return QByteArrayView(mini.constData() + at, std::min<qint64>(kMiniSectorSize, mini.size() - at));
        };
        return chainBytes(miniFat, start, miniSectors, kMiniSectorSize, miniSector, size);
    }

    const QByteArray &file_;
    Budget &budget_;
    bool version4_ = false;
    qint64 sectorSize_ = 512;
    quint32 sectors_ = 0;
    std::vector<quint32> fat_;
    QByteArray directory_;
    quint32 miniFatStart_ = kEndOfChain;
};

} // namespace

std::optional<QByteArray> compoundStream(const QByteArray &file, const QStringList &names, Budget &budget)
{
    Container container(file, budget);
    return container.find(names);
}

} // namespace xlsx::detail
