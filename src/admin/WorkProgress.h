#pragma once
// How far long administration work is (carry-over and its reversal, backup,
// restore, initialisation), for the notice over it, and whether the user
// still wants it. The work runs off the window's thread and says here which
// of its steps runs and how many rows or megabytes of it are done; the
// notice is told a text at most every tenth of a second. Work run without a
// notice (the crash child, most tests) passes none.
//
// A progress lives on the work's thread: while it does, every statement
// that thread runs looks in every few thousand steps, so a cancel stops even
// one long statement (a copy, a compaction) within a fraction of a second.

#include "admin/Outcome.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace admin
{

// Thrown by WorkProgress when the user cancelled; what unwinds undoes the
// work's changes.
struct Cancelled {
};

class WorkProgress
{
public:
    struct Hooks {
        std::function<void(const QString &text)> tell;
        std::function<bool()> keepGoing;
        // False when the user cancelled first.
        std::function<bool()> noCancel;
        // The texts the notice will show, told before the first step.
        std::function<void(const QStringList &texts)> expect;
    };

    // `what` heads every text ("数据结转").
    explicit WorkProgress(const QString &what, Hooks hooks = {});
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    // The work's number of steps, said before the first begins.
    void plan(int steps) { steps_ = steps; }
    // The same with the names its steps will begin with: the notice opens
    // with room for the widest step's text.
    void plan(const QStringList &names);
    // The next step begins (throws Cancelled when the user asked to stop).
    void begin(const QString &name);
    // Rows of the current step done so far, of `total` when known (above
    // 0); called between statements, it throws Cancelled as check() does.
    void rows(qint64 done, qint64 total = 0);
    // Bytes of the current step written so far, of `total` when known.
    void bytes(qint64 done, qint64 total = 0);
    // The same for the file `path` being written, expected to grow to about
    // `expected` bytes, shows as the current step's amount until the step
    // ends or `path` is watched no more (empty).
    void watchFile(const QString &path, qint64 expected);
    // Throws Cancelled once the user asked to stop.
    void check();
    // What follows runs to its end; throws Cancelled when the user asked
    // to stop first.
    void commit();
    // True once the user asked to stop (a statement then fails as
    // interrupted: its error is the cancel's).
    bool cancelled() const { return stop_.load(); }

    // The text the notice shows now.
    QString text() const;
    // Each step begun: its time in milliseconds (the last one up to now) and
    // the most rows or bytes it said it had done.
    struct StepTime {
        QString name;
        qint64 ms = 0;
        qint64 done = 0;
    };
    std::vector<StepTime> stepTimes() const;

private:
    void tick();
    void tell(bool force);
    // The current step's most rows or bytes done is at least `done`.
    void noteDone(qint64 done);
    // The text of step `step` named `name` with `amount` under it.
    QString textOf(int step, const QString &name, const QString &amount) const;

    QString what_;
    int steps_ = 1;
    Hooks hooks_;
    int step_ = 0;
    QString name_;
    QString amount_;
    QString watched_;
    qint64 expected_ = 0;
    bool committed_ = false;
    std::atomic<bool> stop_{false};
    QElapsedTimer clock_, sinceTold_;
    std::vector<StepTime> times_;
    qint64 stepStart_ = 0;
    int paused_ = 0; // tests: where the work last paused, as step * 2 (+1 past its commit)
    // Last: statements look in only while the rest is in place.
    std::optional<db::WorkWatch> watch_;
    std::optional<db::StopWhenSet> stopWhen_;
};

namespace testing
{
// While set, work under a progress calls `pause` on its own thread at its
// first look-in within each step, once the step's text is told (inside the
// step's statements where it has any), and at the first after the step's
// commit: a test asks for a cancel there through the screen, then lets the
// work go on. Empty: no pause.
void pauseInSteps(std::function<void(int step, bool committed)> pause);
} // namespace testing

// Within a catch (...) of work under `progress`: a cancel (thrown, or a
// statement it interrupted) is Outcome::cancelled(), another database error
// what `failure` makes of it; anything else goes on up.
Outcome outcomeOfThrown(const WorkProgress *progress, const std::function<Outcome(const db::Error &)> &failure);

// The caller's progress, or a silent one made in `own`, planned for `steps`
// (or for the steps so named).
WorkProgress &progressOr(WorkProgress *given, std::optional<WorkProgress> &own, const QString &what, int steps);
WorkProgress &progressOr(WorkProgress *given, std::optional<WorkProgress> &own, const QString &what,
                         const QStringList &steps);

} // namespace admin
