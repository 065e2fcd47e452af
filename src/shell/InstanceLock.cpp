#include "shell/InstanceLock.h"

#include "platform/core/PrivateFiles.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <memory>
#include <unistd.h>

namespace shell
{
namespace
{
std::unique_ptr<QLockFile> &held()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

InstanceLock acquireInstanceLock()
{
    if (held())
        return InstanceLock::Held;
    const QString folder = installation::dataFolder();
    jxc::files::makePrivateFolder(folder);
    auto lock = std::make_unique<QLockFile>(installation::dataFile(QStringLiteral("jxc.lock")));
    // A lock left by a crashed copy is stale and taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // A folder that cannot be written refuses the lock as a running
        // copy would (a stale lock cannot be removed from it either).
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
            return InstanceLock::Unwritable;
        return InstanceLock::Running;
    }
    held() = std::move(lock);
    return InstanceLock::Held;
}

void releaseInstanceLock()
{
    held().reset();
}
QString unwritableFolderMessage()
{
    return QStringLiteral("数据文件夹“%1”不能写入，本系统无法运行。请检查该文件夹的权限。")
        .arg(QDir::toNativeSeparators(installation::dataFolder()));
}
} // namespace shell
