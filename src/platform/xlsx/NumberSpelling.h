#pragma once
// The numbers of a written workbook spelled as their figures are.
// Internal to the workbook library.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <string>

namespace xlsx::detail
{

// Rewrites the value of every number cell of the sheet text it is fed as
// the shortest decimal that reads as the same double: libxlsxwriter writes
// sixteen significant digits, so 8534.06 stood as 8534.060000000001. Every
// other byte stays as it came. The text may come in pieces cut anywhere.
class NumberRespeller
{
public:
    void feed(const char *bytes, size_t size, std::string &out);
    // What is left once the last piece is fed; false when the text ended
    // within a cell's value.
    bool end(std::string &out);

private:
    void respellValue(const char *value, size_t size, std::string &out);
    std::string pending_;   // text not yet passed on: an unfinished tag or value
    bool numberCell_ = false; // within a <c> whose value is a number
};

// Puts the workbook at `path` back into the file open as `fd` (the same
// file) with the numbers of its worksheets respelled, every other part as
// it was. Ends early, false, once `stopped` is set. False with the reason
// and the system's error number (0 when not known) when it could not.
bool respellWorkbookNumbers(const QByteArray &path, int fd, const std::atomic<bool> *stopped, QString *why,
                            int *errorNumber);

} // namespace xlsx::detail
