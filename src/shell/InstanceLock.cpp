#include "shell/InstanceLock.h"

#include "platform/core/PrivateFiles.h"
#include "shared/Installation.h"

#include <QDir>
#include <QLockFile>
#include <memory>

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

bool acquireInstanceLock()
{
    if (held())
        return true;
    jxc::files::makePrivateFolder(installation::dataFolder());
    auto lock = std::make_unique<QLockFile>(installation::dataFile(QStringLiteral("jxc.lock")));
    // A lock left by a crashed copy is stale and taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    held() = std::move(lock);
    return true;
}

void releaseInstanceLock()
{
    held().reset();
}
} // namespace shell
