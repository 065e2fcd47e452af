#pragma once
// What the administration benchmarks share: fresh copies of a program
// folder, timings, the bare side's plain copy of a file, and a run stopped
// by 取消 within a step.
#include "admin/Outcome.h"
#include "admin/WorkProgress.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace adminbench
{

inline bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

inline double secondsOf(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

// The bytes of `from` onto `to` by the kernel's copy, put on disk with
// `sync`: plain POSIX calls, none of the program's code. False on a failure.
inline bool plainCopy(const QString &from, const QString &to, bool sync)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    struct stat st {};
    if (ok)
        ::fstat(in, &st);
    for (off_t done = 0; ok && done < st.st_size;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(st.st_size - done), 0);
        ok = n > 0;
        done += n;
    }
    ok = ok && (!sync || ::fsync(out) == 0);
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// The median of the runs (of an even count, the mean of the middle two).
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    if (v.empty())
        return 0;
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs `work` with a progress that asks to stop `delayNs` after the step
// whose text holds `mark` begins; the seconds from that moment until the
// work returned cancelled, or -1 when it did not.
template <class Work>
double cancelledIn(const QString &title, const QString &mark, qint64 delayNs, Work work)
{
    QElapsedTimer c;
    c.start();
    qint64 cancelAtNs = -1;
    auto keepGoing = [&] { return cancelAtNs < 0 || c.nsecsElapsed() < cancelAtNs; };
    admin::WorkProgress cancelled(title, {[&](const QString &text) {
                                              if (cancelAtNs < 0 && text.contains(mark))
                                                  cancelAtNs = c.nsecsElapsed() + delayNs;
                                          },
                                          keepGoing, keepGoing});
    const admin::Outcome o = work(&cancelled);
    return o.kind == admin::Outcome::Cancelled && cancelAtNs >= 0 ? double(c.nsecsElapsed() - cancelAtNs) / 1e9
                                                                    : -1;
}

} // namespace adminbench
