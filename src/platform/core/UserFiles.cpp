#include "platform/core/UserFiles.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace jxc::files
{
namespace
{
// The process's umask, read without changing it where the kernel tells it
// (Linux 4.7 on); else set and put back, one thread at a time.
mode_t currentUmask()
{
    if (std::FILE *status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return mode_t(mask & 0777);
    }
    static std::mutex m;
    const std::lock_guard<std::mutex> lock(m);
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}
} // namespace

int refusalToReplace(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return 0;
    if (::access(name.constData(), W_OK) != 0)
        return errno;
    if (S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
        return EACCES;
    return 0;
}

bool takePermissionsOf(int fd, const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return ::fchmod(fd, 0666 & ~currentUmask()) == 0;
    // Root gives the file back to its owner; another user keeps its group
    // where the group is one of the user's.
    struct stat own {};
    if (::fstat(fd, &own) == 0 && (own.st_uid != st.st_uid || own.st_gid != st.st_gid) &&
        ::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, uid_t(-1), st.st_gid) != 0) {
        // The file stays this user's, in this user's group.
    }
    return ::fchmod(fd, st.st_mode & 0777) == 0;
}

} // namespace jxc::files
