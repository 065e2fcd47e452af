#pragma once
// The process's memory as the kernel counts it, and its peak since a mark.
#include <QByteArray>
#include <QFile>

// A size line of /proc/self/status ("VmHWM", "VmRSS") in MB: VmHWM is the
// peak since the last resetPeak().
inline double statusMb(const char *name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// What the process holds for itself, in MB: its anonymous and shared-memory
// pages. Pages of mapped files (the libraries' code, the font files a PDF
// reads its glyphs from) are left out: they are the system's file cache,
// clean, shared with every other process, and dropped under pressure.
inline double ownMb()
{
    return statusMb("RssAnon") + statusMb("RssShmem");
}

inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
