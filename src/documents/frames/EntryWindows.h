#pragma once
// Which entry window shows a stored document. One table can hold several
// kinds (xsb: sales issues and retail issues), and a list may show more than
// one of them; a stored document always opens in its own kind's window, so
// a save re-posts it by its own kind's rules.

#include "documents/core/DocumentKind.h"
#include "shell/WindowRegistry.h"

#include <QString>

namespace frames
{

void registerEntryWindow(posting::KindId kind, const QString &windowName);

// A look-up (a report's drill-down, a voucher's or a query's view) that
// names `windowName` opens it itself, read-only, on a stored document of
// `kind` too: a retail sale, stored as a sales issue, is shown in the sales
// issue window. A list's 修改 still opens the kind's own window, whose save
// posts it by its own rules.
void showForLookUps(const QString &windowName, posting::KindId kind);
bool showsForLookUps(const QString &windowName, posting::KindId kind);

// The entry window of the stored document `id` of `table`; `fallback` when
// the row is gone or its kind has no window registered.
QString entryWindowOf(const QString &table, qint64 id, const QString &fallback);

// Registers the viewer of `windowName` (reports, vouchers and queries look at
// a stored document without changing it): the document opens in its own
// kind's window with saving and clearing off; for a report also grid
// settings off and printing on (shell::ViewFrom).
void addEntryViewer(shell::WindowRegistry &registry, const QString &windowName, const QString &table);

// Registers the entry window `name` of `kind`: opened modally by its list,
// the window that shows the kind's stored documents, and their viewer.
template <class Entry> void addEntryWindow(shell::WindowRegistry &registry, posting::KindId kind, const QString &name)
{
    registry.add(name, shell::WindowKind::Modal, [] { return new Entry; });
    registerEntryWindow(kind, name);
    addEntryViewer(registry, name, posting::kind(kind).table);
}

} // namespace frames
