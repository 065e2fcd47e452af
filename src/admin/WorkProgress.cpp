#include "admin/WorkProgress.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace admin
{

namespace
{
// Often enough to read as moving, seldom enough to cost nothing.
constexpr qint64 kTellEveryMs = 100;

QString number(qint64 n)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(n);
}

QString megabytes(qint64 bytes)
{
    return number((bytes + (1 << 19)) >> 20);
}
std::function<void(int, bool)> &pauseHook()
{
    static std::function<void(int, bool)> pause;
    return pause;
}

QString written(qint64 done, qint64 total)
{
    return total > 0 ? QStringLiteral("已写入 %1 MB，共约 %2 MB").arg(megabytes(done), megabytes(total))
                     : QStringLiteral("已写入 %1 MB").arg(megabytes(done));
}
} // namespace

WorkProgress::WorkProgress(const QString &what, Hooks hooks) : what_(what), hooks_(std::move(hooks))
{
    clock_.start();
    sinceTold_.start();
    watch_.emplace([this] { tick(); });
    stopWhen_.emplace(stop_);
}

void WorkProgress::begin(const QString &name)
{
    check();
    const qint64 now = clock_.elapsed();
    if (!times_.empty())
        times_.back().ms = now - stepStart_;
    stepStart_ = now;
    times_.push_back({name, 0, 0});
    ++step_;
    name_ = name;
    amount_.clear();
    watched_.clear();
    tell(true);
}

void WorkProgress::rows(qint64 done, qint64 total)
{
    noteDone(done);
    amount_ = total > 0 ? QStringLiteral("已处理 %1 行，共 %2 行").arg(number(done), number(total))
                        : QStringLiteral("已处理 %1 行").arg(number(done));
    check();
}

void WorkProgress::bytes(qint64 done, qint64 total)
{
    noteDone(done);
    amount_ = written(done, total);
    tick();
}

void WorkProgress::watchFile(const QString &path, qint64 expected)
{
    if (!watched_.isEmpty())
        noteDone(QFileInfo(watched_).size());
    watched_ = path;
    expected_ = expected;
    if (path.isEmpty())
        amount_.clear();
}

void WorkProgress::noteDone(qint64 done)
{
    if (!times_.empty())
        times_.back().done = std::max(times_.back().done, done);
}

void WorkProgress::check()
{
    tick();
    if (stop_.load())
        throw Cancelled{};
}

void WorkProgress::commit()
{
    check();
    if (hooks_.noCancel && !hooks_.noCancel()) {
        stop_ = true;
        throw Cancelled{};
    }
    committed_ = true;
    tick();
}

void WorkProgress::tick()
{
    if (const auto &pause = pauseHook(); pause && step_ > 0 && step_ * 2 + int(committed_) > paused_) {
        paused_ = step_ * 2 + int(committed_);
        pause(step_, committed_);
    }
    if (!committed_ && hooks_.keepGoing && !hooks_.keepGoing())
        stop_ = true;
    tell(false);
}

void WorkProgress::tell(bool force)
{
    // Before the first step there is nothing to add to the notice's own
    // label; told then (a statement looking in while the work opens its
    // files), the notice would open sized for the bare label and show a
    // text without a step.
    if (step_ == 0)
        return;
    if (!force && sinceTold_.elapsed() < kTellEveryMs)
        return;
    sinceTold_.restart();
    if (!watched_.isEmpty()) {
        const qint64 size = QFileInfo(watched_).size();
        noteDone(size);
        amount_ = written(size, expected_);
    }
    if (hooks_.tell)
        hooks_.tell(text());
}

void WorkProgress::plan(const QStringList &names)
{
    steps_ = int(names.size());
    if (!hooks_.expect)
        return;
    QStringList texts;
    for (int i = 0; i < steps_; ++i)
        texts << textOf(i + 1, names[i], QString());
    hooks_.expect(texts);
}

QString WorkProgress::text() const
{
    return textOf(step_, name_, amount_);
}

QString WorkProgress::textOf(int step, const QString &name, const QString &amount) const
{
    QString t = QStringLiteral("正在%1，请稍候...").arg(what_);
    if (step > 0)
        t += QStringLiteral("\n第 %1 步，共 %2 步：%3").arg(step).arg(steps_).arg(name);
    if (!amount.isEmpty())
        t += QStringLiteral("\n") + amount;
    return t;
}

std::vector<WorkProgress::StepTime> WorkProgress::stepTimes() const
{
    std::vector<StepTime> out = times_;
    if (!out.empty())
        out.back().ms = clock_.elapsed() - stepStart_;
    return out;
}

Outcome outcomeOfThrown(const WorkProgress *progress, const std::function<Outcome(const db::Error &)> &failure)
{
    try {
        throw;
    } catch (const Cancelled &) {
        return Outcome::cancelled();
    } catch (const db::Error &e) {
        if (progress && progress->cancelled())
            return Outcome::cancelled();
        return failure(e);
    }
}

namespace testing
{
void pauseInSteps(std::function<void(int step, bool committed)> pause)
{
    pauseHook() = std::move(pause);
}
} // namespace testing

WorkProgress &progressOr(WorkProgress *given, std::optional<WorkProgress> &own, const QString &what, int steps)
{
    WorkProgress &p = given ? *given : own.emplace(what);
    p.plan(steps);
    return p;
}

WorkProgress &progressOr(WorkProgress *given, std::optional<WorkProgress> &own, const QString &what,
                         const QStringList &steps)
{
    WorkProgress &p = given ? *given : own.emplace(what);
    p.plan(steps);
    return p;
}

} // namespace admin
