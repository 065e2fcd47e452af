#include "platform/db/ErrorReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace db
{

namespace
{
// No SQLite result code is negative.
constexpr int kSaidCode = -1;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// What cannot be written, named: a folder, itself; a file that is not there yet, its folder
// (which cannot take it); one that is there, itself when it may not be
// written (or its whole disk is read-only), else its folder when that
// cannot take what SQLite writes beside it, else the file.
QString unwritable(const Error &e)
{
    const QString file = e.file();
    if (file.isEmpty())
        return QStringLiteral("文件或文件夹不允许写入");
    const QFileInfo info(file);
    if (info.isDir())
        return QStringLiteral("文件夹“%1”不允许写入").arg(shown(file));
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    if (!info.exists())
        return QStringLiteral("文件夹“%1”不允许写入").arg(folder);
    if (::access(QFile::encodeName(file).constData(), W_OK) != 0 || e.systemErrno() == EROFS)
        return QStringLiteral("文件“%1”不允许写入").arg(shown(file));
    if (e.code() == SQLITE_READONLY_DIRECTORY ||
        ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("文件夹“%1”不允许写入").arg(folder);
    return QStringLiteral("文件“%1”不允许写入").arg(shown(file));
}

QString heldReason(const Error &e)
{
    if (e.file().isEmpty())
        return QStringLiteral("数据文件正被其他程序使用");
    return QStringLiteral("数据文件“%1”正被其他程序使用").arg(shown(e.file()));
}
} // namespace

bool isHeld(const Error &e)
{
    return e.code() != kSaidCode && ((e.code() & 0xff) == SQLITE_BUSY || (e.code() & 0xff) == SQLITE_LOCKED);
}

bool hasSecondName(const Error &e)
{
    return e.code() == SQLITE_CONSTRAINT_COMMITHOOK;
}

bool isUnwritable(const Error &e)
{
    if (e.code() == kSaidCode)
        return false;
    // A write or a file's growth refused for want of the right to write
    // SQLite reports as an I/O error of its own kind (the WAL's shared
    // memory that could not grow): the system's number tells.
    if ((e.code() & 0xff) == SQLITE_IOERR || (e.code() & 0xff) == SQLITE_CANTOPEN)
        return e.systemErrno() == EACCES || e.systemErrno() == EPERM || e.systemErrno() == EROFS;
    return (e.code() & 0xff) == SQLITE_READONLY || (e.code() & 0xff) == SQLITE_PERM;
}

bool isFull(const Error &e)
{
    if (e.code() == kSaidCode)
        return false;
    // A file's growth refused for want of room, as for want of the right
    // to write, SQLite reports as an I/O error of its own kind.
    const bool ioError = (e.code() & 0xff) == SQLITE_IOERR || (e.code() & 0xff) == SQLITE_CANTOPEN;
    return (e.code() & 0xff) == SQLITE_FULL || (ioError && (e.systemErrno() == ENOSPC || e.systemErrno() == EDQUOT));
}

QString reasonOf(const Error &e)
{
    if (e.code() == kSaidCode)
        return e.message();
    if (isFull(e))
        return QStringLiteral("磁盘空间不足");
    if (isUnwritable(e))
        return unwritable(e);
    if (isHeld(e))
        return heldReason(e);
    if (hasSecondName(e))
        return e.file().isEmpty() ? QStringLiteral("数据文件另有其他链接（硬链接）")
                                  : QStringLiteral("数据文件“%1”另有其他链接（硬链接）").arg(shown(e.file()));
    // A name the system refused as a name, or a folder that is not there.
    switch (e.systemErrno()) {
    case EISDIR:
        return e.file().isEmpty() ? QStringLiteral("所给的名字是一个文件夹，不是文件")
                                  : QStringLiteral("“%1”是一个文件夹，不是文件").arg(shown(e.file()));
    case ENAMETOOLONG:
        return QStringLiteral("文件名超过系统允许的长度");
    case ENOENT:
        if (!e.file().isEmpty() && !QFileInfo(QFileInfo(e.file()).absolutePath()).exists())
            return QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(QFileInfo(e.file()).absolutePath()));
        break;
    default:
        break;
    }
    switch (e.code() & 0xff) {
    case SQLITE_CANTOPEN:
        return QStringLiteral("文件无法打开");
    case SQLITE_IOERR:
        return QStringLiteral("读写磁盘时出错");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据文件已损坏");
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
    return Error(code, QString::fromLocal8Bit(std::strerror(number)), path, number, path);
}

Error saidError(const QString &sentence, const QString &where)
{
    return Error(kSaidCode, sentence, where);
}

} // namespace db
