#pragma once
// A workbook's archive written front to back into its file, each sheet's
// text made from its cells and packed as the cells come, so nothing is
// held whole or packed twice. Internal to the workbook library.

#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace xlsx::detail
{

// A zip archive of parts written one after the other into the file open
// as `fd`, from its start. Parts are at most 4 GB (no zip64), as
// libxlsxwriter writes them. The text added to a part is packed on a thread
// of the part's own while the caller makes the next: a long sheet's packing
// is most of its writing.
class ArchiveWriter
{
public:
    // The deflate level of the parts it packs.
    explicit ArchiveWriter(int fd, int level);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter &) = delete;
    ArchiveWriter &operator=(const ArchiveWriter &) = delete;

    // Begins a part whose first bytes, `head`, are stored unpacked, so that
    // they can be written again (the same length) when the part ends: what
    // is only known then. The rest of its text is packed as it is added.
    bool begin(std::string name, std::string_view head);
    bool add(std::string_view text);
    bool end(std::string_view head);

    // A part as another archive packed it, its bytes as they are there.
    bool copy(std::string name, uint16_t method, uint32_t crc, uint64_t size, std::string_view packed);

    // Writes the directory: the parts named in `order` first, in that order,
    // then the others as they were written.
    bool close(const std::vector<std::string> &order);

    bool ok() const { return !failed_.load(std::memory_order_acquire); }
    QString error() const;
    // The system's error number of a failed write; 0 when none is known.
    int errorNumber() const;

private:
    struct Entry {
        std::string name;
        uint16_t method;
        uint32_t crc;
        uint64_t packedSize;
        uint64_t size;
        uint64_t offset; // of its local header
    };
    bool put(const void *bytes, size_t size);
    bool putAt(uint64_t offset, const void *bytes, size_t size);
    bool flush();
    bool deflateOut(int mode);
    bool fail(const QString &why, int number = 0);
    std::string localHeader(const Entry &e) const;
    // The packing thread of the open part: takes the texts added, in order,
    // until the part ends (or the archive goes).
    void pack();
    bool packText(std::string_view text);
    void stopPacking(bool drop);

    int fd_;
    int level_;
    uint64_t offset_ = 0; // where the next byte goes
    std::string buffer_;  // written bytes not yet in the file
    std::vector<Entry> entries_;
    mutable std::mutex failMutex_; // over why_ and errorNumber_
    QString why_;
    int errorNumber_ = 0;
    std::atomic<bool> failed_{false};
    // The texts added to the open part, waiting for its packing thread.
    std::thread packer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    bool ending_ = false;   // the part's last text is added
    bool dropping_ = false; // the archive goes: its texts are not packed
    // The part being written.
    bool open_ = false;
    z_stream zs_{};
    bool zsReady_ = false;
    uint32_t crc_ = 0;   // of what was added
    uint64_t added_ = 0; // bytes added
    uint64_t headAt_ = 0;
    size_t headSize_ = 0;
};

// A sheet's text, made from its cells, as libxlsxwriter would write it in
// its constant-memory mode (texts in their cells), but with each number
// spelled as the shortest decimal that reads as its double. Rows come in
// order, the cells of a row in any order; a cell written twice keeps the
// later value. The `style` of a cell is its format's index in the
// workbook's styles (0: none).
class SheetText
{
public:
    enum class Refusal { None, OutOfRange, TooLong, RowsOutOfOrder };

    // Begins the part of the sheet numbered `number` (from 1); the
    // selected sheet is the one shown first.
    SheetText(ArchiveWriter &archive, int number, bool selected);

    Refusal number(uint32_t row, uint32_t col, double value, int style);
    Refusal text(uint32_t row, uint32_t col, std::string_view utf8, int style);
    // Ends the part; false when the archive failed.
    bool end();

    // Rows (unless a test lowers them: xlsx::sheetRows) and columns a sheet
    // has; a text holds xlsx::kMaxCellText UTF-16 units.
    static constexpr uint32_t kRows = 1048576;
    static constexpr uint32_t kCols = 16384;

private:
    struct Cell {
        uint32_t col;
        int style;
        bool isText;
        double number;
        size_t at, size; // of its escaped text in rowTexts_
        bool preserve;   // its spaces at either end kept
        bool runs;       // its text written as runs, each in its <r>
    };
    Refusal place(uint32_t row, uint32_t col);
    // Appends a piece of a text as the sheet holds it (a run of its own, in
    // its <r> and <t>, when asRun); whether it begins or ends with a space.
    bool appendRun(std::string_view utf8, bool asRun);
    void writeRow();
    void writeCell(const Cell &c);
    bool pass();

    ArchiveWriter &archive_;
    std::string head_;
    size_t dimensionAt_ = 0; // in head_
    bool anyCell_ = false;
    uint32_t firstRow_ = 0, lastRow_ = 0, firstCol_ = 0, lastCol_ = 0;
    bool rowOpen_ = false;
    uint32_t row_ = 0;
    std::vector<Cell> cells_; // of the row being written
    std::string rowTexts_;
    std::string out_;    // text not yet handed to the archive
    char rowName_[12]{}; // the row's number as text
    size_t rowNameSize_ = 0;
    bool failed_ = false;
};

} // namespace xlsx::detail
