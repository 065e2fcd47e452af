#include "platform/db/ErrorReason.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace db
{

namespace
{
// No SQLite result code is negative.
constexpr int kSaidCode = -1;
} // namespace

QString reasonOf(const Error &e)
{
    if (e.code() == kSaidCode)
        return e.message();
    // A write or a file's growth that failed for want of room, or of the
    // right to write, SQLite reports as an I/O error of its own kind (the
    // WAL's shared memory that could not grow): the system's number tells.
    if ((e.code() & 0xff) == SQLITE_IOERR || (e.code() & 0xff) == SQLITE_CANTOPEN) {
        switch (e.systemErrno()) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘空间不足");
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("文件或文件夹不允许写入");
        default:
            break;
        }
    }
    switch (e.code() & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("文件或文件夹不允许写入");
    case SQLITE_CANTOPEN:
        return QStringLiteral("文件无法打开");
    case SQLITE_IOERR:
        return QStringLiteral("读写磁盘时出错");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据文件已损坏");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据文件正被其他程序使用");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足");
    case SQLITE_INTERRUPT:
        return QStringLiteral("操作被中断");
    default:
        return QStringLiteral("数据库未能完成此操作");
    }
}

QString detailOf(const Error &e)
{
    return QString::fromUtf8(e.what());
}

Error systemError(int number, const QString &path)
{
    int code = SQLITE_IOERR;
    switch (number) {
    case ENOSPC:
    case EDQUOT:
        code = SQLITE_FULL;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        code = SQLITE_PERM;
        break;
    case ENOENT:
        code = SQLITE_CANTOPEN;
        break;
    default:
        break;
    }
    return Error(code, QString::fromLocal8Bit(std::strerror(number)), path, number);
}

Error saidError(const QString &sentence, const QString &where)
{
    return Error(kSaidCode, sentence, where);
}

} // namespace db
