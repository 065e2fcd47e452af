#pragma once
// Scratch copies thrown away: a copy with every file SQLite or a kill may
// leave beside it, removed on the spot or renamed aside and removed by a
// thread of its own while the program goes on.

#include <QString>
#include <functional>
#include <vector>

namespace admin::files
{

// Removes a scratch copy, its journal files, its unfinished ".part" and its
// ".work" copy with that one's ".part", if any; a copy's journal files go
// before the copy, so none is left without it.
void removeScratch(const QString &path);

// Scratch copies of the data folder thrown away without waiting for the
// disk to free them (a large copy takes a good part of a second): add()
// renames a copy and its journal files, as removeScratch names them, to
// names of their own ("jxc.discard." ...) at once; removeLater() hands
// them to a thread that removes them while the program goes on, and that
// the program waits for when it ends. What a killed program left of them
// goes at the next start (removeDiscarded). A copy outside the data folder
// is removed on the spot.
class Discard
{
public:
    Discard() = default;
    Discard(const Discard &) = delete;
    Discard &operator=(const Discard &) = delete;
    // Whatever was not handed over goes on the spot.
    ~Discard();
    void add(const QString &path);
    // `beforeEach` runs on the removing thread before each file it removes.
    void removeLater(std::function<void()> beforeEach = {});

private:
    std::vector<QString> moved_;
};

// removeScratch, with the data folder's copies removed later (Discard).
void discardScratch(const QString &path);

// While one lives, the removals handed over wait. An operation rolled back
// makes the removal of its record durable first, and the removal of large
// copies going on meanwhile would hold that up (the file system frees their
// blocks in the transactions its wait for the disk commits).
class HoldRemovals
{
public:
    HoldRemovals();
    ~HoldRemovals();
    HoldRemovals(const HoldRemovals &) = delete;
    HoldRemovals &operator=(const HoldRemovals &) = delete;
};

// Waits until every removal handed over is done.
void finishDiscards();

// Removes what a program ended during its removals left of them.
void removeDiscarded();

namespace testing
{
// How often the removing thread found removals handed over and left them
// waiting for a hold to end: a test waits for it rather than for a time.
int removalsFoundHeld();
} // namespace testing

} // namespace admin::files
