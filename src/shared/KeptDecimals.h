#pragma once
// The amount decimals a document's lines were rounded at, where its header
// does not keep them (a document saved before the headers kept them in
// `jexs`): found from its stored figures. A document is read first at the
// amount decimals its file sets, and those are taken where its lines add up
// to its stored total at them; only where they do not are other decimals
// searched, the fewest (from those its figures carry on) at which they do.
// A receipt of 0.55 × 0.11 + 0.45 × 0.11 saved at four decimals (0.0605 +
// 0.0495 = 0.11) adds up at two too; at the four its file sets it is read as
// it was stored.
//
// The reports find them so for a document that keeps none, and the upgrade
// to the version whose headers keep them fills them in once so, for every
// document of the file (fillKeptDecimals).

#include "shared/Format.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QtGlobal>

namespace db
{
class Connection;
}

namespace fmt
{

// Whether `value` carries no more than `decimals` decimals.
inline bool carriesAtMost(double value, int decimals)
{
    return decimalsOf(value) <= decimals;
}

// The decimals `lines` (each with its figures `sl` and `dj` and an `amount`
// set here) were rounded at to add up to `total`, `set` those the file sets;
// none where no decimals make them add up. Each line's amount is left at
// the decimals found.
template <class Lines>
std::optional<int> decimalsStoredWith(Lines &lines, double total, int set)
{
    const auto addUpAt = [&](int d) {
        Sum sum(d);
        for (auto &l : lines)
            sum.add(l.amount = lineAmount(l.sl, l.dj, d));
        return sum.heldWhole() && unitsOf(sum.value(), d) == unitsOf(total, d);
    };
    // Fewer decimals than a figure carries were not those it was stored at.
    const auto carryAtMost = [&](int d) {
        if (!carriesAtMost(total, d))
            return false;
        for (const auto &l : lines)
            if (!carriesAtMost(l.dj, d))
                return false;
        return true;
    };
    if (set >= 0 && set <= kMostDecimals && carryAtMost(set) && addUpAt(set))
        return set;
    int from = decimalsOf(total);
    for (const auto &l : lines)
        from = std::max(from, decimalsOf(l.dj));
    for (int d = from; d <= kMostDecimals; ++d)
        if (d != set && addUpAt(d))
            return d;
    return std::nullopt;
}

// The same, each line's amount left at the decimals found, or at `set`
// (returned) where none make the lines add up.
template <class Lines>
int decimalsStoredWithOrSet(Lines &lines, double total, int set)
{
    if (const std::optional<int> found = decimalsStoredWith(lines, total, set))
        return *found;
    for (auto &l : lines)
        l.amount = lineAmount(l.sl, l.dj, set);
    return set;
}

} // namespace fmt

namespace dbsetup
{

// Fills in, inside the caller's transaction, the decimals each document
// header whose lines a report re-rounds keeps none of (`jexs` null: added
// null by the upgrade, or left so by an upgrade before this one) by the rule
// above, at the amount decimals the file sets, an assembly's for each of its
// two line tables (`jexs`, `czhjexs`); it stays null for a document (or
// table) without lines or whose lines add up at none. Says how far it
// is to this thread's UpgradeProgress between its statements, a few
// thousand documents apart. Throws db::Error, and what the progress throws.
void fillKeptDecimals(db::Connection &conn);

// While one lives, an upgrade this thread runs tells `tell` how far its
// long step is: the documents done of all, between its statements, so the
// caller can keep its windows painted. What `tell` throws (UpgradeCancelled
// for a 取消) ends the upgrade, undone with its transaction.
class UpgradeProgress
{
public:
    using Tell = std::function<void(qint64 done, qint64 total)>;
    explicit UpgradeProgress(Tell tell);
    ~UpgradeProgress();
    UpgradeProgress(const UpgradeProgress &) = delete;
    UpgradeProgress &operator=(const UpgradeProgress &) = delete;

    // Tells this thread's innermost progress, where one lives.
    static void tell(qint64 done, qint64 total);

private:
    Tell tell_;
    UpgradeProgress *outer_;
};

// Thrown through an upgrade whose progress the user cancelled.
struct UpgradeCancelled {
};

} // namespace dbsetup
