/*
 * Climbs from the wanted folder to the nearest existing one and creates the missing ones downward;
 * files come from a single exclusive open.
 */
#include "platform/core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jxc::files
{

bool makePrivateFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    QString dir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    // With only /a present and /a/b/c wanted, prepending leaves /a/b, /a/b/c: parents come first,
    // as mkdir needs.
    while (!QFileInfo(dir).exists()) {
        missing.prepend(dir);
        const QString up = QFileInfo(dir).absolutePath();
        // The root is its own parent; without this the climb could loop forever.
        if (up == dir)
            break;
        dir = up;
    }
    for (const QString &d : missing) {
        const QByteArray name = QFile::encodeName(d);
        // The umask may take bits away from mkdir's mode: chmod makes it exact.
        if (::mkdir(name.constData(), 0700) == 0)
            ::chmod(name.constData(), 0700);
        else if (errno != EEXIST)
            return false;
    }
    // EEXIST passes above for a folder made meanwhile, but also for a plain file, which fails
    // here.
    return QFileInfo(path).isDir();
}

bool createPrivateFile(const QString &path)
{
    // O_EXCL checks and creates in one step, so an existing file or symlink is refused untouched.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

} // namespace jxc::files
