/*
 * Puts a thin SQLite VFS in front of the default one and refuses writes to files under one folder.
 * The constructor sets the folder, raises the diskFull flag and makes the shim the default, so
 * connections opened afterwards by default get a ShimFile wrapped around the system's own file.
 * Calls pass straight through to that inner file, except that shimWrite may answer SQLITE_FULL.
 * The state is shared by the whole process, so only one FullDisk may live at a time.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <mutex>
#include <sqlite3.h>
#include <string>

namespace testenv
{
namespace
{
// Null until the first FullDisk is built and kept from then on, since files opened through the
// shim go on forwarding to it.
sqlite3_vfs *real = nullptr;
sqlite3_vfs shim{};
// Guards fullFolder, which is read at each open. The counter and the flag are atomics instead,
// because writes test them without taking the lock.
std::mutex folderMutex;
// The slash keeps a sibling out: "/tmp/a/" matches "/tmp/a/x.db" but not "/tmp/ab/x.db".
std::string fullFolder; // with a trailing '/'
std::atomic<int> refusedWrites{0};
// A file opened meanwhile writes again once the disk has room.
std::atomic<bool> diskFull{false};

// SQLite allocates szOsFile bytes and hands them over as a sqlite3_file, so `base` must stay the
// first member for the cast in shimOf to hold. The wrapped file sits in the same block directly
// behind this struct, which is where inner() points.
struct ShimFile {
    sqlite3_file base;
    bool full;
    sqlite3_file *inner() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

ShimFile *shimOf(sqlite3_file *f)
{
    return reinterpret_cast<ShimFile *>(f);
}
const sqlite3_io_methods *innerMethods(sqlite3_file *f)
{
    return shimOf(f)->inner()->pMethods;
}

int shimClose(sqlite3_file *f)
{
    return innerMethods(f)->xClose(shimOf(f)->inner());
}
int shimRead(sqlite3_file *f, void *p, int n, sqlite3_int64 at)
{
    return innerMethods(f)->xRead(shimOf(f)->inner(), p, n, at);
}
int shimWrite(sqlite3_file *f, const void *p, int n, sqlite3_int64 at)
{
    // Both must hold: `full` was settled when the file was opened, diskFull says whether the disk
    // is full now. A refused write leaves the inner file untouched.
    if (shimOf(f)->full && diskFull.load()) {
        ++refusedWrites;
        return SQLITE_FULL;
    }
    return innerMethods(f)->xWrite(shimOf(f)->inner(), p, n, at);
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return innerMethods(f)->xTruncate(shimOf(f)->inner(), size);
}
int shimSync(sqlite3_file *f, int flags)
{
    return innerMethods(f)->xSync(shimOf(f)->inner(), flags);
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return innerMethods(f)->xFileSize(shimOf(f)->inner(), size);
}
int shimLock(sqlite3_file *f, int level)
{
    return innerMethods(f)->xLock(shimOf(f)->inner(), level);
}
int shimUnlock(sqlite3_file *f, int level)
{
    return innerMethods(f)->xUnlock(shimOf(f)->inner(), level);
}
int shimCheckReserved(sqlite3_file *f, int *out)
{
    return innerMethods(f)->xCheckReservedLock(shimOf(f)->inner(), out);
}
int shimFileControl(sqlite3_file *f, int op, void *arg)
{
    return innerMethods(f)->xFileControl(shimOf(f)->inner(), op, arg);
}
int shimSectorSize(sqlite3_file *f)
{
    return innerMethods(f)->xSectorSize(shimOf(f)->inner());
}
int shimDevice(sqlite3_file *f)
{
    return innerMethods(f)->xDeviceCharacteristics(shimOf(f)->inner());
}
int shimShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return innerMethods(f)->xShmMap(shimOf(f)->inner(), region, size, extend, out);
}
int shimShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return innerMethods(f)->xShmLock(shimOf(f)->inner(), offset, n, flags);
}
void shimShmBarrier(sqlite3_file *f)
{
    innerMethods(f)->xShmBarrier(shimOf(f)->inner());
}
int shimShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return innerMethods(f)->xShmUnmap(shimOf(f)->inner(), deleteFlag);
}
int shimFetch(sqlite3_file *f, sqlite3_int64 at, int n, void **out)
{
    return innerMethods(f)->xFetch(shimOf(f)->inner(), at, n, out);
}
int shimUnfetch(sqlite3_file *f, sqlite3_int64 at, void *p)
{
    return innerMethods(f)->xUnfetch(shimOf(f)->inner(), at, p);
}

// Version 3 tells SQLite that the shared memory calls and the fetch pair are present, so the
// entries must keep the order of sqlite3_io_methods.
const sqlite3_io_methods shimMethods = {3,
                                        shimClose,
                                        shimRead,
                                        shimWrite,
                                        shimTruncate,
                                        shimSync,
                                        shimFileSize,
                                        shimLock,
                                        shimUnlock,
                                        shimCheckReserved,
                                        shimFileControl,
                                        shimSectorSize,
                                        shimDevice,
                                        shimShmMap,
                                        shimShmLock,
                                        shimShmBarrier,
                                        shimShmUnmap,
                                        shimFetch,
                                        shimUnfetch};

int shimOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    ShimFile *s = shimOf(f);
    // SQLite calls xClose after a failed open whenever pMethods is set, so it is cleared before
    // anything can fail.
    s->base.pMethods = nullptr;
    {
        std::lock_guard lock(folderMutex);
        // A temporary file comes with a null name and is never counted as full. Journal and WAL
        // files carry the database's path with a suffix, so they fall under the folder as well.
        s->full = name && !fullFolder.empty() && std::string(name).rfind(fullFolder, 0) == 0;
    }
    // The wrapped VFS is given its own pointer, not the shim's, here and in the calls below.
    const int rc = real->xOpen(real, name, s->inner(), flags, outFlags);
    // Decided by the inner methods and not by rc: if the inner open failed but still wants
    // closing, shimClose has to reach it.
    if (s->inner()->pMethods)
        s->base.pMethods = &shimMethods;
    return rc;
}
int shimDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return real->xDelete(real, name, syncDir);
}
int shimAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return real->xAccess(real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return real->xFullPathname(real, name, n, out);
}
void *shimDlOpen(sqlite3_vfs *, const char *name)
{
    return real->xDlOpen(real, name);
}
void shimDlError(sqlite3_vfs *, int n, char *out)
{
    real->xDlError(real, n, out);
}
void (*shimDlSym(sqlite3_vfs *, void *handle, const char *name))(void)
{
    return real->xDlSym(real, handle, name);
}
void shimDlClose(sqlite3_vfs *, void *handle)
{
    real->xDlClose(real, handle);
}
int shimRandomness(sqlite3_vfs *, int n, char *out)
{
    return real->xRandomness(real, n, out);
}
int shimSleep(sqlite3_vfs *, int us)
{
    return real->xSleep(real, us);
}
int shimCurrentTime(sqlite3_vfs *, double *out)
{
    return real->xCurrentTime(real, out);
}
int shimLastError(sqlite3_vfs *, int n, char *out)
{
    // This entry may be null in a VFS; 0 then stands for no error code.
    return real->xGetLastError ? real->xGetLastError(real, n, out) : 0;
}
int shimCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return real->xCurrentTimeInt64(real, out);
}
} // namespace

FullDisk::FullDisk(const QString &folder)
{
    {
        std::lock_guard lock(folderMutex);
        // SQLite opens databases by absolute path, so the folder is made absolute and cleaned
        // before the prefix comparison.
        fullFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toStdString() + '/';
    }
    refusedWrites = 0;
    diskFull = true;
    // Built once. The copy brings over the fields not replaced below, such as the longest path
    // length.
    if (!real) {
        real = sqlite3_vfs_find(nullptr);
        shim = *real;
        // Version 2 covers xCurrentTimeInt64 and leaves out the system call hooks of version 3.
        shim.iVersion = 2;
        shim.zName = "jxc-full-disk";
        // Room for the wrapper plus the inner file behind it; a smaller size would let the inner
        // open write past the block.
        shim.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
        shim.pNext = nullptr;
        shim.xOpen = shimOpen;
        shim.xDelete = shimDelete;
        shim.xAccess = shimAccess;
        shim.xFullPathname = shimFullPathname;
        shim.xDlOpen = shimDlOpen;
        shim.xDlError = shimDlError;
        shim.xDlSym = shimDlSym;
        shim.xDlClose = shimDlClose;
        shim.xRandomness = shimRandomness;
        shim.xSleep = shimSleep;
        shim.xCurrentTime = shimCurrentTime;
        shim.xGetLastError = shimLastError;
        shim.xCurrentTimeInt64 = shimCurrentTimeInt64;
    }
    // The 1 makes the shim the default, so code that names no VFS picks it up.
    sqlite3_vfs_register(&shim, 1);
}

FullDisk::~FullDisk()
{
    // The flag falls first, so files still open through the shim can write again. The shim itself
    // is static and outlives this object, which lets those connections carry on after it is
    // unregistered.
    diskFull = false;
    sqlite3_vfs_unregister(&shim);
    sqlite3_vfs_register(real, 1);
    std::lock_guard lock(folderMutex);
    fullFolder.clear();
}

int FullDisk::refused() const
{
    return refusedWrites.load();
}
} // namespace testenv
