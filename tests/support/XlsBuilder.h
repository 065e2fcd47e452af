#pragma once
// Makes .xls workbooks for tests: the records of a workbook stream and the
// compound file around it, written here byte by byte so that a test can say
// exactly what the file holds, hostile parts included.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace testxls
{

QByteArray record(quint16 type, const QByteArray &data);
QByteArray le16(quint16 v);
QByteArray le32(quint32 v);
QByteArray le64(double v);

// An integer or a number of hundredths as a 30-bit RK value.
quint32 rkInteger(qint32 v);
quint32 rkHundredths(qint32 v);

class XlsBook
{
public:
    int addSheet(const QString &name);
    void setActive(int sheet) { active_ = sheet; }

    // Text through the shared strings; `rich` adds a formatting run and a
    // phonetic block to the string, which a reader must step over.
    void text(int sheet, int row, int col, const QString &text, bool rich = false);
    // Text in the cell's own record.
    void label(int sheet, int row, int col, const QString &text);
    void number(int sheet, int row, int col, double value);
    void rk(int sheet, int row, int col, quint32 rk);
    void mulRk(int sheet, int row, int firstCol, const std::vector<quint32> &rks);
    void date(int sheet, int row, int col, double serial); // a number shown as a date
    void formula(int sheet, int row, int col, double cached);
    void formulaText(int sheet, int row, int col, const QString &cached);
    void formulaBool(int sheet, int row, int col, bool cached);
    void formulaError(int sheet, int row, int col, quint8 code);
    void boolean(int sheet, int row, int col, bool value);
    // Any record, as it stands, among the sheet's cells.
    void raw(int sheet, quint16 type, const QByteArray &data);

    // The shared strings go into records of at most this many bytes of
    // data, the rest into CONTINUE records (a real workbook splits at 8224).
    void setStringPieceSize(int bytes) { piece_ = bytes; }
    // The count of unique strings the shared-strings record declares; by
    // default the true one.
    void declareUniqueStrings(quint32 count) { declaredUnique_ = qint64(count); }
    // Records put into the workbook part before its EOF.
    void globalRecord(const QByteArray &bytes) { globalsExtra_ += bytes; }

    // The workbook stream.
    QByteArray stream() const;

private:
    struct Sheet {
        QString name;
        QByteArray records;
    };
    QByteArray cell(quint16 type, int row, int col, quint16 xf, const QByteArray &rest) const;
    QByteArray sstRecords() const;

    std::vector<Sheet> sheets_;
    std::vector<std::pair<QString, bool>> strings_; // text, rich
    int active_ = 0;
    int piece_ = 8224;
    qint64 declaredUnique_ = -1;
    QByteArray globalsExtra_;
};

// One sheet "S" of `rows` rows of `cols` cells, each naming the one shared
// string "青岛啤酒": written row by row (as spreadsheets write them: kept in
// the order read), column by column, or every cell at A1 (both put in order
// once read).
enum class CellOrder { Rows, Columns, OnePlace };
XlsBook oneStringSheet(int rows, int cols, CellOrder order);

struct Stream {
    QString name;
    QByteArray bytes;
};

// A compound file holding `streams` under its root; streams under 4096
// bytes go into the mini stream as real writers put them. `sectorShift` 9
// makes 512-byte sectors (version 3), 12 makes 4096-byte ones (version 4).
QByteArray compoundFile(const std::vector<Stream> &streams, int sectorShift = 9);
inline QByteArray xlsFile(const XlsBook &book, int sectorShift = 9)
{
    return compoundFile({{QStringLiteral("Workbook"), book.stream()}}, sectorShift);
}

// Writes `bytes` to `path`; false when it could not.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace testxls
