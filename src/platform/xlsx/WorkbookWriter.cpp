#include "platform/xlsx/Workbook.h"
#include "platform/core/UserFiles.h"
#include "platform/xlsx/PackedSheets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace xlsx
{

// Named, not anonymous: the classes' private parts hold these.
namespace writing
{

bool asciiDigit(QChar ch)
{
    return ch.unicode() >= u'0' && ch.unicode() <= u'9';
}

// A workbook is written into a hidden part beside its target, of a name no
// other program gives (".jxc-xlsx-" six letters or digits ".part"), locked
// for as long as it is written. A part of that name that nobody holds is
// what a killed export left: the next export to the folder removes it.
const char kPartPrefix[] = ".jxc-xlsx-";
const char kPartSuffix[] = ".part";

bool isPartName(const QString &name)
{
    const qsizetype prefix = qsizetype(std::strlen(kPartPrefix));
    const qsizetype suffix = qsizetype(std::strlen(kPartSuffix));
    if (name.size() != prefix + 6 + suffix || !name.startsWith(QLatin1String(kPartPrefix)) ||
        !name.endsWith(QLatin1String(kPartSuffix)))
        return false;
    for (qsizetype i = prefix; i < prefix + 6; ++i) {
        const char16_t c = name.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

// Only a plain file of ours that no export holds, and still the one of that
// name once locked, goes.
void removeLeftParts(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QLatin1String(kPartPrefix) + QLatin1Char('*') + QLatin1String(kPartSuffix)},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!isPartName(name))
            continue;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::getuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// libxlsxwriter keeps a workbook's pieces in temporary files ("tmp." and
// ten letters) until it packs them, each removed from its folder as soon as
// it is made: an export killed in between would leave one in the system's
// temporary folder for good. They are made in a folder of this program's
// instead ("jxc-xlsx-" and the user's number, in the temporary folder), in
// a folder of each export's own there, locked while the export lives. A
// folder nobody holds is what a killed export left: the next export, or
// the program's start, removes it.
QByteArray scratchRoot()
{
    const QByteArray root =
        QFile::encodeName(QDir(QDir::tempPath()).filePath(QStringLiteral("jxc-xlsx-%1").arg(::getuid())));
    if (::mkdir(root.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // Only a plain folder of this user's, for this user alone: anyone may
    // name one there.
    struct stat st {};
    if (::lstat(root.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 077) != 0 && ::chmod(root.constData(), 0700) != 0)
        return {};
    return root;
}

// Whether `fd` is still the entry `path` names.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

// Removes the files of the held folder `fd` and the folder.
void removeScratchFolder(int fd, const QByteArray &path)
{
    const int listing = ::dup(fd);
    if (DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (const dirent *e = ::readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                ::unlinkat(fd, e->d_name, 0);
        ::closedir(dir);
    } else if (listing >= 0) {
        ::close(listing);
    }
    ::rmdir(path.constData());
}

// An export's folder for its temporary files, locked: its descriptor (which
// holds the lock) and path, or -1 when none could be made.
int createScratch(QByteArray *path)
{
    const QByteArray root = scratchRoot();
    if (root.isEmpty())
        return -1;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = root + "/XXXXXX";
        if (!::mkdtemp(name.data()))
            return -1;
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Another export's sweep may have taken it between its making and
        // the lock.
        if (::flock(fd, LOCK_EX) == 0 && stillNamed(fd, name)) {
            *path = name;
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

} // namespace writing

void removeLeftScratch()
{
    using namespace writing;
    const QByteArray root = scratchRoot();
    if (root.isEmpty())
        return;
    const QStringList names =
        QDir(QFile::decodeName(root)).entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QByteArray path = root + '/' + QFile::encodeName(name);
        const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(fd, path))
            removeScratchFolder(fd, path);
        ::close(fd);
    }
}

namespace writing
{

// The deflate level of the sheets: zlib's own, which libxlsxwriter packs its
// parts at, for a file of the same size. A stream packs on its writing
// thread while the rows are read, so the level costs the user little.
constexpr int kSheetLevel = Z_DEFAULT_COMPRESSION;

// A new part in `folder`, locked: its descriptor (which holds the lock), or
// -1 with the reason and the system's error number.
int createPart(const QString &folder, QString *path, QString *why, int *number)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = QLatin1String(kPartPrefix);
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        name += QLatin1String(kPartSuffix);
        const QString candidate = QDir(folder).filePath(name);
        const QByteArray native = QFile::encodeName(candidate);
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            *number = errno;
            *why = QString::fromLocal8Bit(std::strerror(errno));
            return -1;
        }
        // Another export's sweep may have taken the part between its making
        // and the lock; a file system without locks still writes.
        struct stat held {}, named {};
        const bool locked = ::flock(fd, LOCK_EX) == 0;
        if (!locked || (::fstat(fd, &held) == 0 && ::stat(native.constData(), &named) == 0 &&
                        named.st_dev == held.st_dev && named.st_ino == held.st_ino)) {
            *path = candidate;
            return fd;
        }
        ::close(fd);
    }
    *why = QStringLiteral("cannot make a part in %1").arg(folder);
    return -1;
}

// A workbook being written under a name reserved beside its target, put in
// place by commit(); dropped uncommitted, it leaves nothing. Its sheets are
// written one after the other, each packed as its cells come; libxlsxwriter
// writes the workbook's other parts (its sheets' names, the formats' styles)
// into a workbook of its own, from which they are taken as it packed them.
class Book
{
public:
    explicit Book(const QString &target) : target_(QFileInfo(target).absoluteFilePath())
    {
        const QFileInfo info(target_);
        if (!info.dir().exists()) {
            failOn(ENOENT, target_);
            return;
        }
        // What the last step (putting the file in place) would refuse is
        // refused before a row is written: a name that is a folder, one
        // longer than the folder's file system takes, a file that may not
        // be changed (its rights, a read-only disk) or whose folder may not.
        const QByteArray name = QFile::encodeName(info.fileName());
        const long nameMax = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
        if (info.isDir()) {
            failOn(EISDIR, target_);
            return;
        }
        if (nameMax > 0 && name.size() > nameMax) {
            failOn(ENAMETOOLONG, target_);
            return;
        }
        if (const int refused = jxc::files::refusalToReplace(target_); refused != 0) {
            failOn(refused, refused == EROFS ? info.absolutePath() : target_);
            return;
        }
        removeLeftParts(info.absolutePath());
        QString why;
        part_ = createPart(info.absolutePath(), &tmp_, &why, &errorNumber_);
        if (part_ < 0) {
            errorPath_ = info.absolutePath();
            fail(why);
            return;
        }
        tmpName_ = QFile::encodeName(tmp_);
        removeLeftScratch();
        scratch_ = createScratch(&scratchPath_);
        // The other parts go to the export's own folder, so the target's
        // disk needs no room beyond the workbook's; without one, to a second
        // part beside it.
        if (scratch_ >= 0)
            restTmp_ = QFile::decodeName(scratchPath_) + QStringLiteral("/parts.xlsx");
        else if ((rest_ = createPart(info.absolutePath(), &restTmp_, &why, &errorNumber_)) < 0) {
            errorPath_ = info.absolutePath();
            fail(why);
            return;
        }
        restName_ = QFile::encodeName(restTmp_);
        archive_ = std::make_unique<detail::ArchiveWriter>(part_, kSheetLevel);
        lxw_workbook_options options = {};
        // Its sheets stay empty: nothing of theirs is held.
        options.constant_memory = LXW_TRUE;
        // Without a folder of its own it writes where the system keeps
        // temporary files.
        options.tmpdir = scratch_ >= 0 ? scratchPath_.data() : nullptr;
        wb_ = workbook_new_opt(restName_.constData(), &options);
        if (!wb_)
            fail(QStringLiteral("cannot create workbook"));
    }
    ~Book() { discard(); }
    Book(const Book &) = delete;
    Book &operator=(const Book &) = delete;

    bool ok() const { return why_.isEmpty(); }
    QString error() const { return why_; }
    // The system's error number of the file work that failed; 0 when none
    // is known.
    int errorNumber() const { return errorNumber_; }
    // The file or folder that failed: the target, or its folder when that
    // could not take a new file.
    QString errorPath() const { return errorPath_.isEmpty() ? target_ : errorPath_; }

    // Ends the sheet before, if any, and begins the next; false when it
    // cannot be added (a name the workbook cannot take).
    bool addSheet(const QString &name)
    {
        if (!wb_ || !endSheet())
            return false;
        const QByteArray utf8 = name.toUtf8();
        if (!workbook_add_worksheet(wb_, utf8.isEmpty() ? nullptr : utf8.constData())) {
            note(LXW_ERROR_MEMORY_MALLOC_FAILED);
            return false;
        }
        ++sheets_;
        sheet_.emplace(*archive_, sheets_, sheets_ == 1);
        return archive_->ok() || failArchive();
    }

    // The style of a format's cells; 0, none.
    int style(const CellFormat &f)
    {
        if (!wb_ || (!f.shrinkToFit && !f.bold && f.numberFormat.isEmpty()))
            return 0;
        int &index = styles_[{f.shrinkToFit, f.bold, f.numberFormat}];
        if (index == 0) {
            lxw_format *fmt = workbook_add_format(wb_);
            if (!fmt) {
                note(LXW_ERROR_MEMORY_MALLOC_FAILED);
                return 0;
            }
            if (f.shrinkToFit)
                format_set_shrink(fmt);
            if (f.bold)
                format_set_bold(fmt);
            if (!f.numberFormat.isEmpty())
                format_set_num_format(fmt, f.numberFormat.toUtf8().constData());
            // The styles part will hold it, at this index, as a cell of
            // libxlsxwriter's own would have it there.
            index = std::max(0, int(lxw_format_get_xf_index(fmt)));
        }
        return index;
    }

    // A cell that cannot be written fails the workbook: the stream leaves
    // out what a sheet cannot hold before it comes here.
    void number(quint32 row, quint32 col, double value, int style)
    {
        if (sheet_)
            refused(sheet_->number(row, col, value, style));
    }
    void text(quint32 row, quint32 col, std::string_view utf8, int style)
    {
        if (sheet_)
            refused(sheet_->text(row, col, utf8, style));
    }
    // Whether the file work has failed: nothing more is worth writing.
    bool failing() const { return archive_ && !archive_->ok(); }

    // Ends the last sheet, has libxlsxwriter write the other parts and takes
    // them into the workbook. Once `stopped` is set it ends early and the
    // workbook fails.
    bool close(const std::atomic<bool> *stopped = nullptr)
    {
        if (!wb_)
            return false;
        if (!endSheet())
            return false;
        errno = 0;
        const lxw_error e = workbook_close(wb_);
        const int number = errno;
        wb_ = nullptr;
        note(e);
        // libxlsxwriter says which step failed; the system, why.
        switch (e) {
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
        case LXW_ERROR_READING_TMPFILE:
        case LXW_ERROR_ZIP_FILE_OPERATION:
        case LXW_ERROR_ZIP_FILE_ADD:
        case LXW_ERROR_ZIP_CLOSE:
            if (number != 0 && errorNumber_ == 0) {
                errorNumber_ = number;
                fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(lxw_strerror(e)),
                                                  QString::fromLocal8Bit(std::strerror(number))));
            }
            break;
        default:
            break;
        }
        if (err_ != LXW_NO_ERROR)
            fail(QString::fromUtf8(lxw_strerror(err_)));
        if (!ok())
            return false;
        if (!takeTheRest(stopped))
            return false;
        dropRest();
        return ok();
    }

    bool commit()
    {
        if (!ok() || tmp_.isEmpty())
            return false;
        // The workbook comes with the permissions of the file it replaces
        // (what the umask gives a new one), before it has the name: until
        // then it is its owner's alone.
        jxc::files::takePermissionsOf(part_, target_);
        // rename() replaces an existing file in one step.
        if (std::rename(tmpName_.constData(), QFile::encodeName(target_).constData()) != 0) {
            errorNumber_ = errno;
            if (errno == EACCES || errno == EROFS)
                errorPath_ = QFileInfo(target_).absolutePath();
            return fail(QStringLiteral("cannot replace %1: %2").arg(target_, QString::fromLocal8Bit(std::strerror(errno))));
        }
        tmp_.clear();
        unlock();
        return true;
    }

    void discard()
    {
        if (wb_) // never closed: nothing was packed, the sheets' own files go with it
            lxw_workbook_free(wb_);
        wb_ = nullptr;
        sheet_.reset();
        archive_.reset();
        if (!tmp_.isEmpty())
            QFile::remove(tmp_);
        tmp_.clear();
        unlock();
        dropRest();
        if (scratch_ >= 0) {
            removeScratchFolder(scratch_, scratchPath_);
            ::close(scratch_);
        }
        scratch_ = -1;
    }

private:
    bool fail(const QString &why)
    {
        if (why_.isEmpty())
            why_ = why;
        return false;
    }

    bool failOn(int number, const QString &path)
    {
        errorNumber_ = number;
        errorPath_ = path;
        return fail(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(number))));
    }

    bool failArchive()
    {
        if (errorNumber_ == 0)
            errorNumber_ = archive_->errorNumber();
        return fail(archive_->error());
    }

    void note(lxw_error e)
    {
        if (e != LXW_NO_ERROR && err_ == LXW_NO_ERROR)
            err_ = e;
    }

    // What libxlsxwriter says of a cell it would not write.
    void refused(detail::SheetText::Refusal r)
    {
        switch (r) {
        case detail::SheetText::Refusal::None:
            break;
        case detail::SheetText::Refusal::TooLong:
            note(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
            break;
        case detail::SheetText::Refusal::OutOfRange:
        case detail::SheetText::Refusal::RowsOutOfOrder:
            note(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
            break;
        }
    }

    bool endSheet()
    {
        if (sheet_ && !sheet_->end())
            return failArchive();
        sheet_.reset();
        return archive_->ok() || failArchive();
    }

    // libxlsxwriter's parts but its (empty) sheets, as it packed them, then
    // the directory, which lists the parts in its order.
    bool takeTheRest(const std::atomic<bool> *stopped)
    {
        int openError = 0;
        std::unique_ptr<zip_t, void (*)(zip_t *)> rest(zip_open(restName_.constData(), ZIP_RDONLY, &openError),
                                                       [](zip_t *z) {
                                                           if (z)
                                                               zip_discard(z);
                                                       });
        if (!rest) {
            zip_error_t e;
            zip_error_init_with_code(&e, openError);
            fail(QString::fromUtf8(zip_error_strerror(&e)));
            zip_error_fini(&e);
            return false;
        }
        const auto failed = [&] { return fail(QString::fromUtf8(zip_strerror(rest.get()))); };
        std::vector<std::string> order;
        int sheetsThere = 0;
        std::vector<char> packed;
        const zip_int64_t count = zip_get_num_entries(rest.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            if (stopped && stopped->load())
                return fail(QStringLiteral("cancelled"));
            const zip_uint64_t index = zip_uint64_t(i);
            zip_stat_t st;
            if (zip_stat_index(rest.get(), index, ZIP_FL_ENC_RAW, &st) != 0)
                return failed();
            const std::string name = st.name;
            order.push_back(name);
            if (sheetPart(name)) {
                ++sheetsThere;
                continue; // written already
            }
            packed.resize(size_t(st.comp_size));
            zip_file_t *f = zip_fopen_index(rest.get(), index, ZIP_FL_COMPRESSED);
            if (!f)
                return failed();
            const zip_int64_t got = packed.empty() ? 0 : zip_fread(f, packed.data(), packed.size());
            zip_fclose(f);
            if (got != zip_int64_t(packed.size()))
                return failed();
            if (!archive_->copy(name, st.comp_method, st.crc, st.size, std::string_view(packed.data(), packed.size())))
                return failArchive();
        }
        // The sheets written are the ones the workbook names.
        if (sheetsThere != sheets_)
            return fail(QStringLiteral("the workbook names %1 sheets, not %2").arg(sheetsThere).arg(sheets_));
        return archive_->close(order) || failArchive();
    }

    bool sheetPart(const std::string &name) const
    {
        for (int n = 1; n <= sheets_; ++n)
            if (name == "xl/worksheets/sheet" + std::to_string(n) + ".xml")
                return true;
        return false;
    }

    void unlock()
    {
        if (part_ >= 0)
            ::close(part_);
        part_ = -1;
    }

    void dropRest()
    {
        if (!restTmp_.isEmpty())
            QFile::remove(restTmp_);
        restTmp_.clear();
        if (rest_ >= 0)
            ::close(rest_);
        rest_ = -1;
    }

    QString target_, tmp_, restTmp_, why_, errorPath_;
    QByteArray tmpName_, restName_, scratchPath_;
    int part_ = -1;    // holds the part's lock
    int rest_ = -1;    // holds the lock of libxlsxwriter's part, when beside
    int scratch_ = -1; // holds the lock of the folder of its temporary files
    int errorNumber_ = 0;
    std::unique_ptr<detail::ArchiveWriter> archive_;
    std::optional<detail::SheetText> sheet_;
    int sheets_ = 0;
    lxw_workbook *wb_ = nullptr;
    lxw_error err_ = LXW_NO_ERROR;
    std::map<std::tuple<bool, bool, QString>, int> styles_;
};

struct PendingCell {
    int row;
    int col;
    bool isNumber;
    double number;
    QString text;
    CellFormat format;
};

struct PendingSheet {
    QString name;
    std::vector<PendingCell> cells;
};

// Threads still packing a workbook nobody waits for any more (stopped in
// that step); joined when the program ends, so the half-written file they
// remove afterwards does not stay behind.
struct Finishing {
    std::mutex mutex;
    std::vector<std::thread> threads;
    ~Finishing()
    {
        for (std::thread &t : threads)
            t.join();
    }
    void keep(std::thread t)
    {
        std::lock_guard lock(mutex);
        threads.push_back(std::move(t));
    }
};

Finishing &finishing()
{
    static Finishing f;
    return f;
}

// Cells handed over at a time, and how many such batches may wait for the
// writing thread: a few megabytes, however long the sheet.
constexpr size_t kBatchCells = 16384;
constexpr size_t kMaxWaiting = 4;

} // namespace writing

using namespace writing;

namespace
{
std::atomic<int> rowsOfASheet{int(detail::SheetText::kRows)};
} // namespace

int sheetRows()
{
    return rowsOfASheet.load(std::memory_order_relaxed);
}

testing::SheetRows::SheetRows(int rows) : before_(rowsOfASheet.exchange(std::max(rows, 2))) {}

testing::SheetRows::~SheetRows()
{
    rowsOfASheet.store(before_);
}

// Sign, digits with thousands commas, point. Codes stay text: a leading
// zero ("000123") or more than 15 digits (bar codes) would not survive as a
// number.
bool readNumber(QStringView text, double *value)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    char plain[40];
    int n = 0, digits = 0;
    bool point = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        if (t[0] == u'-')
            plain[n++] = '-';
        ++i;
    }
    const int lead = n;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (n >= int(sizeof plain))
            return false;
        if (asciiDigit(ch)) {
            plain[n++] = char(ch.unicode());
            ++digits;
        } else if (ch == u',' && !point && i > 0 && asciiDigit(t[i - 1]) && i + 1 < t.size() && asciiDigit(t[i + 1])) {
            continue;
        } else if (ch == u'.' && !point) {
            plain[n++] = '.';
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || digits > 15)
        return false;
    if (n > lead + 1 && plain[lead] == '0' && plain[lead + 1] != '.')
        return false;
    double v = 0;
    const auto [end, ec] = std::from_chars(plain, plain + n, v);
    if (ec != std::errc() || end != plain + n)
        return false;
    *value = v;
    return true;
}

std::optional<double> serialDay(const QDate &day)
{
    if (!day.isValid() || day.year() < 1900 || day.year() > 9999)
        return std::nullopt;
    // From March 1900 on every count is one past the days since 1899-12-31.
    const qint64 days = QDate(1899, 12, 31).daysTo(day);
    return double(day < QDate(1900, 3, 1) ? days : days + 1);
}

namespace
{
// A locale writing its own digits: the numeral system a number format names
// in the top byte of its locale tag ("[$-2000401]": Arabic-Indic digits),
// with a language that writes them; none for digits no spreadsheet program
// names.
std::optional<QString> digitsTag(char16_t zero)
{
    static const struct {
        char16_t zero;
        unsigned tag;
    } digits[] = {{u'\u0660', 0x02000401}, {u'\u06f0', 0x03000429}, {u'\u0966', 0x04000439},
                  {u'\u09e6', 0x05000445}, {u'\u0f20', 0x0f000451}, {u'\u1040', 0x10000455}};
    if (zero == u'0')
        return QString();
    for (const auto &d : digits)
        if (d.zero == zero)
            return QStringLiteral("[$-%1]").arg(QString::number(d.tag, 16).toUpper());
    return std::nullopt;
}

// The number format of a QLocale date format. Names (ddd, MMMM...) are
// written in quotes as `name` gives them for the one day they are for; no
// `name`: the form has none. `shown`, where given, gets the text the format
// shows for `day`, its numbers in the digits that begin at `zero`; a format
// in other digits than 0 to 9 names them, and writes its separators as
// they stand (under a language's tag a spreadsheet program puts the
// language's own date separator for "/").
QString numberFormatOf(QStringView localeFormat, const QDate &day, const DayNames *name, QString *shown,
                       char16_t zero = u'0')
{
    const std::optional<QString> tag = digitsTag(zero);
    if (!tag)
        return {};
    const bool ownDigits = !tag->isEmpty();
    QString out = *tag;
    QString quoted; // literal text that has to stand in quotes
    const auto flush = [&] {
        if (!quoted.isEmpty())
            out += QLatin1Char('"') + quoted + QLatin1Char('"');
        quoted.clear();
    };
    const auto literal = [&](const QString &text) {
        quoted += text;
        if (shown)
            *shown += text;
    };
    for (qsizetype i = 0; i < localeFormat.size();) {
        const QChar ch = localeFormat[i];
        qsizetype run = 1;
        while (i + run < localeFormat.size() && localeFormat[i + run] == ch)
            ++run;
        if (ch == u'd' || ch == u'M' || ch == u'y') {
            // Day and month numbers, and the year of two or four digits;
            // names (three or four letters of d or M) are the language's.
            const bool number = ch == u'y' ? (run == 2 || run == 4) : run <= 2;
            if (!number) {
                if (ch == u'y' || run > 4 || !name || !*name)
                    return {};
                const QString text = (*name)(localeFormat.mid(i, run));
                if (text.isEmpty() || text.contains(QLatin1Char('"')))
                    return {};
                literal(text);
                i += run;
                continue;
            }
            flush();
            out += QString(run, ch == u'M' ? QLatin1Char('m') : ch);
            if (shown) {
                const int value = ch == u'd' ? day.day() : ch == u'M' ? day.month() : day.year() % (run == 2 ? 100 : 10000);
                QString number = QStringLiteral("%1").arg(value, run == 1 ? 0 : int(run), 10, QLatin1Char('0'));
                for (QChar &digit : number)
                    digit = QChar(char16_t(zero + (digit.unicode() - u'0')));
                *shown += number;
            }
        } else if (ch == u'\'') {
            // A quoted text of the locale's own; two quotes stand for one.
            qsizetype end = i + 1;
            QString text;
            for (;; ++end) {
                if (end >= localeFormat.size())
                    return {};
                if (localeFormat[end] == u'\'') {
                    if (end + 1 < localeFormat.size() && localeFormat[end + 1] == u'\'') {
                        text += QLatin1Char('\'');
                        ++end;
                        continue;
                    }
                    break;
                }
                text += localeFormat[end];
            }
            if (end == i + 1)
                text = QStringLiteral("'");
            if (text.contains(QLatin1Char('"')))
                return {};
            literal(text);
            i = end + 1;
            continue;
        } else if (QStringView(u"hHmszaAt\"\\").contains(ch)) {
            // A time's parts have no place in a day's cell.
            return {};
        } else if (QStringView(u"/-.,: ").contains(ch)) {
            flush();
            for (qsizetype k = 0; k < run; ++k)
                out += ownDigits ? QStringLiteral("\\") + ch : QString(ch);
            if (shown)
                *shown += QString(run, ch);
        } else {
            literal(QString(run, ch));
        }
        i += run;
    }
    flush();
    return out;
}
} // namespace

QString dateNumberFormat(QStringView localeFormat)
{
    return numberFormatOf(localeFormat, {}, nullptr, nullptr);
}

QString dayNumberFormat(QStringView localeFormat, const QDate &day, const DayNames &names, QString *shown,
                        QChar zeroDigit)
{
    QString text;
    const QString format = numberFormatOf(localeFormat, day, &names, &text, zeroDigit.unicode());
    if (shown)
        *shown = format.isEmpty() ? QString() : text;
    return format;
}

struct WorkbookWriter::Private {
    std::vector<PendingSheet> sheets;
};

WorkbookWriter::WorkbookWriter() : d(std::make_unique<Private>()) {}
WorkbookWriter::~WorkbookWriter() = default;

int WorkbookWriter::addSheet(const QString &name)
{
    d->sheets.push_back({name.isEmpty() ? QStringLiteral("Sheet%1").arg(d->sheets.size() + 1) : name, {}});
    return int(d->sheets.size()) - 1;
}

void WorkbookWriter::writeText(int sheet, int row, int col, const QString &text, const CellFormat &format)
{
    if (sheet < 0 || sheet >= int(d->sheets.size()) || text.isEmpty())
        return;
    d->sheets[sheet].cells.push_back({row, col, false, 0, text, format});
}

void WorkbookWriter::writeNumber(int sheet, int row, int col, double value, const CellFormat &format)
{
    if (sheet < 0 || sheet >= int(d->sheets.size()))
        return;
    d->sheets[sheet].cells.push_back({row, col, true, value, {}, format});
}

void WorkbookWriter::writeValue(int sheet, int row, int col, const QString &text, const CellFormat &format)
{
    double v = 0;
    if (readNumber(text, &v))
        writeNumber(sheet, row, col, v, format);
    else
        writeText(sheet, row, col, text, format);
}

bool WorkbookWriter::save(const QString &path, QString *error)
{
    Book book(path);
    if (d->sheets.empty())
        addSheet();
    for (PendingSheet &s : d->sheets) {
        if (!book.addSheet(s.name))
            break;
        // Row after row; within a row the sheet puts the cells in order, the
        // later of two in one place kept.
        std::stable_sort(s.cells.begin(), s.cells.end(),
                         [](const PendingCell &a, const PendingCell &b) { return a.row < b.row; });
        // A row or column below 0 is one past any the sheet has: refused.
        for (const PendingCell &c : s.cells) {
            if (c.isNumber) {
                book.number(quint32(c.row), quint32(c.col), c.number, book.style(c.format));
            } else {
                const QByteArray text = c.text.toUtf8();
                book.text(quint32(c.row), quint32(c.col), std::string_view(text.constData(), size_t(text.size())),
                          book.style(c.format));
            }
        }
    }
    if (book.close() && book.commit())
        return true;
    if (error)
        *error = book.error();
    return false;
}

// The cells of consecutive rows, their texts as UTF-8 in one buffer: one
// allocation a batch, not one a cell.
struct WorkbookStream::Batch {
    // NewSheet ends a sheet and begins the next, which the cells after it go to.
    enum Kind : quint8 { Text, Number, NewSheet };
    struct Cell {
        quint32 row;
        quint32 col;
        Kind kind;
        quint16 format;
        double number;
        quint32 text;  // where a Text's bytes start
        quint32 size;  // and how many
    };
    std::vector<Cell> cells;
    QByteArray texts;
    // Formats first used in this batch, with their numbers.
    std::vector<std::pair<int, CellFormat>> formats;

    Batch()
    {
        cells.reserve(kBatchCells + 256);
        texts.reserve(qsizetype(kBatchCells) * 16);
    }
};

// What the caller's thread and the writing thread share; the book is the
// writing thread's alone once it runs.
struct WorkbookStream::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<Batch>> waiting;
    bool ended = false;   // every row handed over
    bool packing = false; // in the step that cannot be stopped
    bool done = false;    // the writing thread has finished
    std::atomic<bool> stopped{false};
    Outcome outcome = Outcome::Failed;
    QString error;
    int errorNumber = 0;
    QString errorPath;
    std::unique_ptr<Book> book;
    std::vector<int> styles{0};
    std::thread thread;

    void write(const Batch &b)
    {
        for (const auto &[id, f] : b.formats) {
            if (size_t(id) >= styles.size())
                styles.resize(size_t(id) + 1, 0);
            styles[size_t(id)] = book->style(f);
        }
        for (size_t i = 0; i < b.cells.size(); ++i) {
            if ((i & 1023) == 0 && (stopped.load(std::memory_order_relaxed) || book->failing()))
                return;
            const Batch::Cell &c = b.cells[i];
            const int style = styles[c.format];
            switch (c.kind) {
            case Batch::Text:
                book->text(c.row, c.col, std::string_view(b.texts.constData() + c.text, c.size), style);
                break;
            case Batch::Number:
                book->number(c.row, c.col, c.number, style);
                break;
            case Batch::NewSheet:
                book->addSheet({});
                break;
            }
        }
    }

    void run()
    {
        for (;;) {
            std::unique_ptr<Batch> next;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [this] { return stopped || ended || !waiting.empty(); });
                if (stopped)
                    break;
                if (waiting.empty()) {
                    packing = true;
                    lock.unlock();
                    const bool packed = book->close(&stopped);
                    lock.lock();
                    if (!stopped && packed && book->commit())
                        outcome = Outcome::Written;
                    else
                        outcome = stopped ? Outcome::Cancelled : Outcome::Failed;
                    error = book->error();
                    errorNumber = book->errorNumber();
                    errorPath = book->errorPath();
                    book->discard();
                    done = true;
                    changed.notify_all();
                    return;
                }
                next = std::move(waiting.front());
                waiting.pop_front();
                changed.notify_all();
            }
            write(*next);
        }
        book->discard();
        std::lock_guard lock(mutex);
        outcome = Outcome::Cancelled;
        done = true;
        changed.notify_all();
    }
};

// A cell of the rows each sheet begins with, kept to be written again.
struct WorkbookStream::HeaderCell {
    int row;
    int col;
    bool isText;
    double number;
    QString text;
    int format;
};

WorkbookStream::WorkbookStream(const QString &path, int headerRows)
    : shared_(std::make_shared<Shared>()), batch_(std::make_unique<Batch>()), sheetRows_(sheetRows())
{
    // Each further sheet keeps a row for the rows that follow its copy.
    headerRows_ = std::clamp(headerRows, 0, sheetRows_ - 1);
    formats_.emplace_back();
    shared_->book = std::make_unique<Book>(path);
    if (!shared_->book->addSheet(QStringLiteral("Sheet1"))) {
        startError_ = shared_->book->ok() ? QStringLiteral("cannot create workbook") : shared_->book->error();
        errorNumber_ = shared_->book->errorNumber();
        errorPath_ = shared_->book->errorPath();
        shared_->book.reset();
        shared_.reset();
        return;
    }
    shared_->thread = std::thread([s = shared_] { s->run(); });
}

WorkbookStream::~WorkbookStream()
{
    stop();
}

bool WorkbookStream::started(QString *error) const
{
    if (error)
        *error = startError_;
    return shared_ != nullptr;
}

int WorkbookStream::format(const CellFormat &format)
{
    for (size_t i = 1; i < formats_.size(); ++i)
        if (formats_[i].shrinkToFit == format.shrinkToFit && formats_[i].bold == format.bold &&
            formats_[i].numberFormat == format.numberFormat)
            return int(i);
    formats_.push_back(format);
    return int(formats_.size()) - 1;
}

WorkbookStream::Place WorkbookStream::placeOf(int row) const
{
    if (row < sheetRows_)
        return {0, row};
    const int perSheet = sheetRows_ - headerRows_;
    return {1 + (row - sheetRows_) / perSheet, headerRows_ + (row - sheetRows_) % perSheet};
}

// Begins the sheets that row `row` is past the ends of, each with a copy of
// the header rows.
void WorkbookStream::place(int row)
{
    const int sheet = placeOf(row).sheet;
    while (sheet_ < sheet) {
        ++sheet_;
        batch_->cells.push_back({0, 0, Batch::NewSheet, 0, 0, 0, 0});
        for (const HeaderCell &h : header_) {
            if (h.isText)
                appendText(h.row, h.col, h.text, h.format);
            else
                batch_->cells.push_back({quint32(h.row), quint32(h.col), Batch::Number, quint16(h.format), h.number, 0, 0});
        }
    }
}

void WorkbookStream::appendText(int row, int col, QStringView text, int format)
{
    QByteArray &texts = batch_->texts;
    const qsizetype at = texts.size();
    QStringEncoder utf8(QStringEncoder::Utf8);
    texts.resize(at + utf8.requiredSpace(text.size()));
    char *end = utf8.appendToBuffer(texts.data() + at, text);
    texts.resize(end - texts.constData());
    batch_->cells.push_back(
        {quint32(row), quint32(col), Batch::Text, quint16(format), 0, quint32(at), quint32(texts.size() - at)});
}

bool WorkbookStream::writeText(int row, int col, QStringView text, int format)
{
    if (text.isEmpty())
        return true;
    if (text.size() > kMaxCellText) {
        leftOut_.push_back({row, col});
        return false;
    }
    place(row);
    if (row < headerRows_)
        header_.push_back({row, col, true, 0, text.toString(), format});
    appendText(placeOf(row).row, col, text, format);
    return true;
}

void WorkbookStream::writeNumber(int row, int col, double value, int format)
{
    place(row);
    if (row < headerRows_)
        header_.push_back({row, col, false, value, {}, format});
    batch_->cells.push_back({quint32(placeOf(row).row), quint32(col), Batch::Number, quint16(format), value, 0, 0});
}

bool WorkbookStream::rowDone(const std::function<bool()> &keepGoing)
{
    return batch_->cells.size() < kBatchCells || handOver(keepGoing);
}

bool WorkbookStream::handOver(const std::function<bool()> &keepGoing)
{
    if (!shared_)
        return true;
    for (; formatsSent_ < formats_.size(); ++formatsSent_)
        batch_->formats.emplace_back(int(formatsSent_), formats_[formatsSent_]);
    std::unique_lock lock(shared_->mutex);
    while (shared_->waiting.size() >= kMaxWaiting) {
        shared_->changed.wait_for(lock, std::chrono::milliseconds(10));
        if (shared_->waiting.size() < kMaxWaiting)
            break;
        lock.unlock();
        const bool go = !keepGoing || keepGoing();
        lock.lock();
        if (!go)
            return false;
    }
    shared_->waiting.push_back(std::move(batch_));
    shared_->changed.notify_all();
    lock.unlock();
    batch_ = std::make_unique<Batch>();
    return true;
}

WorkbookStream::Outcome WorkbookStream::finish(const std::function<bool()> &keepGoing, QString *error)
{
    if (!shared_) {
        if (error)
            *error = startError_;
        return Outcome::Failed;
    }
    if (!handOver(keepGoing)) {
        stop();
        return Outcome::Cancelled;
    }
    std::unique_lock lock(shared_->mutex);
    shared_->ended = true;
    shared_->changed.notify_all();
    while (!shared_->done) {
        shared_->changed.wait_for(lock, std::chrono::milliseconds(10));
        if (shared_->done)
            break;
        lock.unlock();
        const bool go = !keepGoing || keepGoing();
        lock.lock();
        if (!go && !shared_->done) {
            lock.unlock();
            stop();
            return Outcome::Cancelled;
        }
    }
    const Outcome outcome = shared_->outcome;
    if (error)
        *error = shared_->error;
    errorNumber_ = shared_->errorNumber;
    errorPath_ = shared_->errorPath;
    lock.unlock();
    shared_->thread.join();
    shared_.reset();
    return outcome;
}

// Rows stop being written within a batch; a workbook already being packed
// is left to its thread, which removes the file when it is done.
void WorkbookStream::stop()
{
    if (!shared_)
        return;
    std::unique_lock lock(shared_->mutex);
    shared_->stopped = true;
    shared_->changed.notify_all();
    shared_->changed.wait_for(lock, std::chrono::milliseconds(400),
                              [this] { return shared_->done || shared_->packing; });
    const bool done = shared_->done;
    lock.unlock();
    if (done)
        shared_->thread.join();
    else
        finishing().keep(std::move(shared_->thread));
    shared_.reset();
}

} // namespace xlsx
