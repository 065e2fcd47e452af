/*
 * Keeps two in-memory tables, kind to window name and window plus kind for look-ups, and uses them
 * to pick the window for a stored row. Registration fills the tables; later calls load the row's
 * snapshot to learn its kind and then search them. A row whose kind can't be found falls back to
 * the name the caller gave.
 */
#include "documents/frames/EntryWindows.h"

#include "documents/core/Posting.h"
#include "documents/frames/EntryFrame.h"
#include "shared/Glmk.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>

#include <map>
#include <optional>
#include <set>

namespace frames
{

namespace
{
std::map<posting::KindId, QString> &windows()
{
    static std::map<posting::KindId, QString> all;
    return all;
}

std::set<std::pair<QString, posting::KindId>> &shownForLookUps()
{
    static std::set<std::pair<QString, posting::KindId>> all;
    return all;
}

// Empty when the row is gone, its snapshot has no kind or the database fails; the error goes no
// further, so callers treat all three alike.
std::optional<posting::KindId> storedKind(const QString &table, qint64 id)
{
    try {
        auto conn = glmk::OpenData();
        const std::optional<posting::Snapshot> doc = posting::loadSnapshot(*conn, table, id);
        if (!doc || !doc->kind)
            return std::nullopt;
        return doc->kind->id;
    } catch (const db::Error &) {
        return std::nullopt;
    }
}
} // namespace

void registerEntryWindow(posting::KindId kind, const QString &windowName)
{
    windows()[kind] = windowName;
}

void showForLookUps(const QString &windowName, posting::KindId kind)
{
    shownForLookUps().insert({windowName, kind});
}

bool showsForLookUps(const QString &windowName, posting::KindId kind)
{
    return shownForLookUps().count({windowName, kind}) > 0;
}

QString entryWindowOf(const QString &table, qint64 id, const QString &fallback)
{
    const std::optional<posting::KindId> kind = storedKind(table, id);
    if (!kind)
        return fallback;
    const auto it = windows().find(*kind);
    return it == windows().end() ? fallback : it->second;
}

void addEntryViewer(shell::WindowRegistry &registry, const QString &windowName, const QString &table)
{
    // The lambda keeps a reference to the registry, which must outlive its viewers. The kind is
    // read at each opening, not at registration.
    registry.addViewer(windowName, [&registry, windowName, table](qint64 id, shell::ViewFrom from) {
        const std::optional<posting::KindId> kind = storedKind(table, id);
        const auto own = kind ? windows().find(*kind) : windows().end();
        // The look-up exception is tested before the kind's own window; the other way round, a
        // registered own window would always win.
        const QString opened = kind && showsForLookUps(windowName, *kind)
                                   ? windowName
                               : own != windows().end() ? own->second
                                                        : windowName;
        registry.openModal(opened, [id, from](QWidget *w) {
            auto *entry = qobject_cast<EntryFrame *>(w);
            if (!entry)
                return;
            entry->Editbz = QStringLiteral("Edit");
            entry->documentId = id;
            entry->cmdbc->setEnabled(false);
            entry->cmdqz->setEnabled(false);
            if (from == shell::ViewFrom::Report) {
                entry->cmdbgsz->setEnabled(false);
                entry->cmddy->setEnabled(true);
            }
        });
    });
}

} // namespace frames
