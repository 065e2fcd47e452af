#include "shell/InstanceLock.h"

#include "platform/core/PrivateFiles.h"
#include "platform/db/Database.h"
#include "platform/ui/Progress.h"
#include "shared/Installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace shell
{
namespace
{
// How long a start waits for another's takeover before it says so.
constexpr qint64 kTellWaitAfterMs = 1000;

QString waitingText(const jxc::lockfile::Waiting &w)
{
    return w.thisComputer ? QStringLiteral("本计算机上的另一个本系统正在启动，本系统等它启动完成后才能运行，请稍候...")
                          : QStringLiteral("计算机“%1”上的本系统正在启动，本系统等它启动完成后才能运行，请稍候...")
                                .arg(w.computer);
}
} // namespace

InstanceLock acquireInstanceLock()
{
    if (jxc::lockfile::held())
        return InstanceLock::Held;
    const QString folder = installation::dataFolder();
    jxc::files::makePrivateFolder(folder);
    // A start that waits for another's takeover says, once it has waited a
    // second, whom it waits for; its 取消 gives the wait up at once, and the
    // start is then refused as at the wait's end: the refusal names the
    // computer and the guard, and says what to do where that computer runs
    // no copy, which the user who gave up waiting needs next.
    std::unique_ptr<ui::ProgressNotice> notice;
    QString told;
    return jxc::lockfile::take(folder, [&](const jxc::lockfile::Waiting &w) {
        if (w.waitedMs < kTellWaitAfterMs)
            return true;
        const QString text = waitingText(w);
        if (!notice)
            notice = std::make_unique<ui::ProgressNotice>(nullptr, text, 0);
        else if (text != told)
            notice->setLabel(text);
        told = text;
        return notice->keepGoing(0);
    });
}

bool instanceLockHeld()
{
    return jxc::lockfile::held();
}

void releaseInstanceLock()
{
    jxc::lockfile::release();
}

QString lockRefusalMessage(InstanceLock refused)
{
    const QString lockFile = QDir::toNativeSeparators(installation::dataFile(QString::fromLatin1(jxc::lockfile::kLockName)));
    switch (refused) {
    case InstanceLock::Held:
    case InstanceLock::Running:
        break;
    case InstanceLock::Unwritable:
        return unwritableFolderMessage();
    case InstanceLock::NoRoom:
        return noRoomMessage();
    case InstanceLock::Elsewhere:
        return QStringLiteral("计算机“%1”上的本系统可能正在使用这些数据（锁文件“%2”），本系统无法运行。请先退出该计算机上的本系统；"
                              "如果它并未运行，请删除锁文件“%2”后重新启动本系统。")
            .arg(jxc::lockfile::refusal().computer,
                 jxc::lockfile::refusal().entry ? QDir::toNativeSeparators(installation::dataFile(QString::fromLatin1(jxc::lockfile::refusal().entry)))
                                 : lockFile);
    case InstanceLock::NoLockFile:
        if (jxc::lockfile::refusal().unopenable)
            return QStringLiteral("锁文件“%1”不能打开，本系统无法运行。请检查该文件的权限，或删除该文件后重新启动本系统。")
                .arg(lockFile);
        return QStringLiteral("锁文件“%1”不是普通文件，本系统无法运行。请删除或移走它后重新启动本系统。").arg(lockFile);
    }
    return {};
}

QString noRoomMessage()
{
    return QStringLiteral("数据文件夹“%1”所在的磁盘空间不足，本系统无法运行。请清理磁盘后重新启动本系统。")
        .arg(QDir::toNativeSeparators(installation::dataFolder()));
}

QString dataFolderRefusal()
{
    if (!jxc::lockfile::hasRoomToWork(installation::dataFolder()))
        return noRoomMessage();
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        const QString file = installation::dataFile(QString::fromLatin1(name));
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd); // nobody has it open yet: no lock of this program's goes with it
            continue;
        }
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return QStringLiteral("数据文件“%1”不能写入，本系统无法运行。请检查该文件的权限。")
                .arg(QDir::toNativeSeparators(file));
    }
    // A writer through a second name keeps its journal beside that name,
    // where no start finds it: killed half-way, it would leave a half
    // written file that opens as if whole.
    for (const char *name : {"zv_main.mdb", "Account.mdb"}) {
        const QString file = installation::dataFile(QString::fromLatin1(name));
        struct stat st {};
        if (::stat(QFile::encodeName(file).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1)
            return QStringLiteral("数据文件“%1”另有其他链接（硬链接），本系统无法运行。请删除其他链接后重新启动本系统。")
                .arg(QDir::toNativeSeparators(file));
    }
    // Another program that keeps a file to itself would fail the login
    // for a reason of its own (wrong credentials, a file that cannot be read).
    for (const char *name : {"Account.mdb", "zv_main.mdb"}) {
        const QString file = installation::dataFile(QString::fromLatin1(name));
        if (QFileInfo::exists(file) && db::heldElsewhere(file))
            return QStringLiteral("数据文件“%1”正被其他程序使用，本系统无法运行。请关闭该程序后重新启动本系统。")
                .arg(QDir::toNativeSeparators(file));
    }
    return {};
}

QString unwritableFolderMessage()
{
    return QStringLiteral("数据文件夹“%1”不能写入，本系统无法运行。请检查该文件夹的权限。")
        .arg(QDir::toNativeSeparators(installation::dataFolder()));
}
} // namespace shell
