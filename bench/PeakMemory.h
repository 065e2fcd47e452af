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

inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
