/*
 * Rewrites the numbers in a workbook's worksheets in the shortest form that reads back as the same
 * double, and carries the other parts over as packed. respellWorkbookNumbers builds a second
 * archive in memory: each worksheet goes in through a SheetSource, which libzip calls for bytes
 * and which passes the XML through a NumberRespeller piece by piece. Adding a part only registers
 * it; the sheets are read, respelled and packed inside zip_close, so the archive being read has to
 * stay open until then. copyInto comes last, because it discards the file's old content.
 */
#include "platform/xlsx/NumberSpelling.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>
#include <unistd.h>
#include <zip.h>

namespace xlsx::detail
{

namespace
{

bool startsWith(const char *p, size_t size, const char *prefix)
{
    const size_t n = std::strlen(prefix);
    return size >= n && std::memcmp(p, prefix, n) == 0;
}

// Whether the start tag of a cell, "<c" to ">", says its value is a
// number: one of no type, or of the number type.
bool numberCellTag(const char *tag, size_t size)
{
    if (size >= 2 && tag[size - 2] == '/')
        return false; // an empty cell
    const std::string_view t(tag, size);
    const size_t type = t.find(" t=\"");
    // The search text is four characters long, so `type + 4` is the first character of the type.
    // Comparing the closing quote too accepts `t="n"` alone and turns down `t="s"` or any longer
    // type.
    return type == std::string_view::npos || t.compare(type + 4, 2, "n\"") == 0;
}

} // namespace

// `0.10000000000000001` becomes `0.1`, and `100000` becomes `1e+05`, as to_chars picks the shorter
// notation. The text is kept as it is when it is empty, has characters left over, lies outside the
// range of a double (`1e400`), or reads as an infinity or NaN.
void NumberRespeller::respellValue(const char *value, size_t size, std::string &out)
{
    double number = 0;
    const auto [end, ec] = std::from_chars(value, value + size, number);
    // The shortest form of a double takes at most 24 characters, so it fits with room to spare.
    char spelled[64];
    const bool read = ec == std::errc() && end == value + size && std::isfinite(number);
    const auto written = read ? std::to_chars(spelled, spelled + sizeof spelled, number)
                              : std::to_chars_result{nullptr, std::errc::invalid_argument};
    if (written.ec == std::errc())
        out.append(spelled, written.ptr);
    else
        out.append(value, size); // no figure this reads: left as it is
}

// Appends to `out` whatever can be settled now and keeps the rest in pending_ for the next call.
// Given `<c r="A1"><v>0.10`, it passes the cell tag on and holds back `<v>0.10`, since the figure
// may continue; numberCell_ remembers across calls that the cell holds a number.
void NumberRespeller::feed(const char *bytes, size_t size, std::string &out)
{
    pending_.append(bytes, size);
    const char *p = pending_.data();
    const size_t n = pending_.size();
    size_t at = 0;
    while (at < n) {
        const char *lt = static_cast<const char *>(std::memchr(p + at, '<', n - at));
        if (!lt) {
            out.append(p + at, n - at);
            at = n;
            break;
        }
        out.append(p + at, size_t(lt - (p + at)));
        at = size_t(lt - p);
        const char *gt = static_cast<const char *>(std::memchr(lt, '>', n - at));
        if (!gt)
            break; // the tag goes on in the next piece
        const size_t tagSize = size_t(gt - lt) + 1;
        // The space or `>` after `<c` keeps `<cols>` and `<col ` from being taken for cells.
        if (startsWith(lt, tagSize, "<c ") || startsWith(lt, tagSize, "<c>")) {
            numberCell_ = numberCellTag(lt, tagSize);
        } else if (startsWith(lt, tagSize, "</c>")) {
            numberCell_ = false;
        } else if (numberCell_ && startsWith(lt, tagSize, "<v>")) {
            const char *value = gt + 1;
            const std::string_view rest(value, n - size_t(value - p));
            const size_t close = rest.find("</v>");
            // `at` still points to the `<` of `<v>`, so the tag is kept along with the part of the
            // value read so far, and both are looked at again once more bytes are in.
            if (close == std::string_view::npos)
                break; // the value goes on in the next piece
            out.append("<v>");
            respellValue(value, close, out);
            out.append("</v>");
            at = size_t(value - p) + close + 4;
            continue;
        }
        out.append(lt, tagSize);
        at += tagSize;
    }
    // Done last: p, lt and value point into pending_ and do not hold after the erase.
    pending_.erase(0, at);
}

// Hands over what feed held back and tells whether there was nothing: a remainder means the text
// stopped inside a tag or a number cell's value.
bool NumberRespeller::end(std::string &out)
{
    out.append(pending_);
    const bool whole = pending_.empty();
    pending_.clear();
    return whole;
}

namespace
{

// The fastest level: packing the sheet a second time is most of what the
// respelling costs, for a somewhat larger file.
constexpr zip_uint32_t kSheetLevel = 1;

// The part has to lie directly in the folder: `xl/worksheets/sheet1.xml` counts,
// `xl/worksheets/sub/sheet1.xml` does not.
bool isWorksheet(const char *name)
{
    const size_t n = std::strlen(name);
    return startsWith(name, n, "xl/worksheets/") && n > 4 && std::strcmp(name + n - 4, ".xml") == 0 &&
           !std::strchr(name + std::strlen("xl/worksheets/"), '/');
}

// A worksheet of the workbook read, respelled as libzip packs it: the part
// is never held whole, however long.
struct SheetSource {
    // Borrowed, as is `stopped`: both must outlive this source.
    zip_t *from;
    zip_uint64_t index;
    const std::atomic<bool> *stopped;
    time_t mtime;
    zip_file_t *file = nullptr;
    NumberRespeller respeller;
    std::string out;
    size_t taken = 0; // of out
    bool ended = false;
    zip_error_t error;

    SheetSource(zip_t *z, zip_uint64_t i, const std::atomic<bool> *s, time_t t) : from(z), index(i), stopped(s), mtime(t)
    {
        zip_error_init(&error);
    }
    ~SheetSource()
    {
        if (file)
            zip_fclose(file);
        zip_error_fini(&error);
    }

    zip_int64_t read(char *data, zip_uint64_t len)
    {
        // Loops because a piece may yield no output, when all of it falls inside an unfinished tag
        // or value. Returning 0 then would tell libzip that the sheet is over.
        while (taken == out.size() && !ended) {
            if (stopped && stopped->load(std::memory_order_relaxed)) {
                zip_error_set(&error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            out.clear();
            taken = 0;
            char piece[1 << 16];
            const zip_int64_t got = zip_fread(file, piece, sizeof piece);
            if (got < 0) {
                zip_error_set(&error, ZIP_ER_READ, 0);
                return -1;
            }
            if (got == 0) {
                ended = true;
                // A sheet that breaks off inside a tag or value fails the packing instead of going
                // into the new archive cut short.
                if (!respeller.end(out)) {
                    zip_error_set(&error, ZIP_ER_INCONS, 0);
                    return -1;
                }
            } else {
                respeller.feed(piece, size_t(got), out);
            }
        }
        // `out` often holds more than libzip asks for; the rest waits behind `taken` for later
        // calls, and the next piece is read only when it is used up.
        const size_t n = std::min<size_t>(size_t(len), out.size() - taken);
        std::memcpy(data, out.data() + taken, n);
        taken += n;
        return zip_int64_t(n);
    }

    static zip_int64_t callback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto *s = static_cast<SheetSource *>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            s->file = zip_fopen_index(s->from, s->index, 0);
            if (!s->file) {
                zip_error_set(&s->error, ZIP_ER_OPEN, 0);
                return -1;
            }
            return 0;
        case ZIP_SOURCE_READ:
            return s->read(static_cast<char *>(data), len);
        case ZIP_SOURCE_CLOSE:
            if (s->file)
                zip_fclose(s->file);
            // Cleared so that the destructor does not close the same handle again.
            s->file = nullptr;
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t *st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->error);
            if (!st)
                return -1;
            // Only the time is marked valid. The size is left unknown, since the respelled length
            // is not known before the whole sheet has been through.
            zip_stat_init(st);
            st->mtime = s->mtime;
            st->valid |= ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&s->error, data, len);
        case ZIP_SOURCE_FREE:
            // The source owns its state from the moment respellWorkbookNumbers releases it, and
            // this is where it is deleted.
            delete s;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
        default:
            zip_error_set(&s->error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

QString zipReason(zip_error_t *error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Writes all of `source` into fd from its start, and nothing after.
bool copyInto(zip_source_t *source, int fd, QString *why, int *errorNumber)
{
    if (zip_source_open(source) != 0) {
        *why = zipReason(zip_source_error(source));
        return false;
    }
    // From here on the old content is gone, and a failure leaves the file incomplete. If either
    // call fails, the loop is skipped and errno is reported below.
    bool ok = ::ftruncate(fd, 0) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
    std::vector<char> piece(1 << 16);
    while (ok) {
        const zip_int64_t got = zip_source_read(source, piece.data(), piece.size());
        if (got < 0) {
            *why = zipReason(zip_source_error(source));
            zip_source_close(source);
            return false;
        }
        if (got == 0)
            break;
        // write may take fewer bytes than offered, so it goes on from `done`; a call interrupted
        // by a signal is simply repeated.
        for (zip_int64_t done = 0; ok && done < got;) {
            const ssize_t n = ::write(fd, piece.data() + done, size_t(got - done));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            done += n > 0 ? n : 0;
        }
    }
    // Runs before the source is closed, as that could change errno. errorNumber is set for failed
    // system calls only; libzip's failures give just a text.
    if (!ok) {
        *errorNumber = errno;
        *why = QString::fromLocal8Bit(std::strerror(errno));
    }
    zip_source_close(source);
    return ok;
}

} // namespace

// Returns false with the reason in `why`. The file behind `fd` is not touched until packing has
// succeeded, so an earlier failure or a stop leaves it as it was; `fd` stays open for the caller.
bool respellWorkbookNumbers(const QByteArray &path, int fd, const std::atomic<bool> *stopped, QString *why,
                            int *errorNumber)
{
    *errorNumber = 0;
    int openError = 0;
    std::unique_ptr<zip_t, void (*)(zip_t *)> from(zip_open(path.constData(), ZIP_RDONLY, &openError),
                                                   [](zip_t *z) {
                                                       if (z)
                                                           zip_discard(z);
                                                   });
    if (!from) {
        // No archive exists to ask for its error, so the text is made from the bare code.
        zip_error_t e;
        zip_error_init_with_code(&e, openError);
        *why = zipReason(&e);
        zip_error_fini(&e);
        return false;
    }
    // The new archive is packed in memory, a fraction of its parts' size,
    // then written over the old one in the same file: the file stays the
    // one the export holds.
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, void (*)(zip_source_t *)> packed(zip_source_buffer_create(nullptr, 0, 0, &error),
                                                                   [](zip_source_t *s) {
                                                                       if (s)
                                                                           zip_source_free(s);
                                                                   });
    // Both steps report into `error`, so one branch handles a failure of either. ZIP_TRUNCATE
    // starts the archive empty.
    zip_t *to = packed ? zip_open_from_source(packed.get(), ZIP_TRUNCATE, &error) : nullptr;
    if (!to) {
        *why = zipReason(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    // The archive took over the first reference when it opened; this second one belongs to
    // `packed` and keeps the finished bytes readable for copyInto.
    zip_source_keep(packed.get()); // past zip_close, which frees its own hold
    // The reason is read first because the error belongs to `to` and goes away with it.
    const auto failed = [&] {
        *why = zipReason(zip_get_error(to));
        zip_discard(to);
        return false;
    };
    // libzip asks this while zip_close works, which also lets it stop between parts that are
    // copied as packed. The flag is only read, despite the cast.
    if (stopped)
        zip_register_cancel_callback_with_state(
            to, [](zip_t *, void *s) { return static_cast<const std::atomic<bool> *>(s)->load() ? 1 : 0; }, nullptr,
            const_cast<std::atomic<bool> *>(stopped));
    const zip_int64_t count = zip_get_num_entries(from.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        const char *name = zip_get_name(from.get(), index, ZIP_FL_ENC_RAW);
        zip_stat_t st;
        if (!name || zip_stat_index(from.get(), index, 0, &st) != 0) {
            *why = zipReason(zip_get_error(from.get()));
            zip_discard(to);
            return false;
        }
        zip_source_t *part = nullptr;
        const bool sheet = isWorksheet(name);
        if (sheet) {
            auto sheet = std::make_unique<SheetSource>(from.get(), index, stopped, st.mtime);
            // Until the source exists the unique_ptr owns the state, so a failure here still frees
            // it.
            part = zip_source_function(to, SheetSource::callback, sheet.get());
            if (part)
                sheet.release(); // freed by the source
        } else {
            // Taken as packed: every other part stays byte for byte.
            part = zip_source_zip(to, from.get(), index, ZIP_FL_COMPRESSED, 0, -1);
        }
        if (!part)
            return failed();
        const zip_int64_t added = zip_file_add(to, name, part, ZIP_FL_ENC_RAW);
        if (added < 0) {
            // zip_file_add takes the part over only when it succeeds. Freeing it here also deletes
            // the SheetSource of a worksheet.
            zip_source_free(part);
            return failed();
        }
        zip_file_set_mtime(to, zip_uint64_t(added), st.mtime, 0);
        // libzip's own level by default is its slowest, for a few per cent.
        if (sheet && zip_set_file_compression(to, zip_uint64_t(added), ZIP_CM_DEFLATE, kSheetLevel) != 0)
            return failed();
    }
    // The reading and packing happen here. A failed zip_close leaves the archive open, so it still
    // has to be discarded.
    if (zip_close(to) != 0)
        return failed();
    // Catches a stop that came too late for libzip to notice, at the last point where the old file
    // is still whole.
    if (stopped && stopped->load()) {
        *why = QStringLiteral("cancelled");
        return false;
    }
    return copyInto(packed.get(), fd, why, errorNumber);
}

} // namespace xlsx::detail
