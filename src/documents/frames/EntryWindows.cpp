#include "documents/frames/EntryWindows.h"

#include "documents/core/Posting.h"
#include "documents/frames/EntryFrame.h"
#include "shared/Glmk.h"
#include "shell/WindowRegistry.h"

#include <QPushButton>

#include <map>

namespace frames
{

namespace
{
std::map<posting::KindId, QString> &windows()
{
    static std::map<posting::KindId, QString> all;
    return all;
}
} // namespace

void registerEntryWindow(posting::KindId kind, const QString &windowName)
{
    windows()[kind] = windowName;
}

QString entryWindowOf(const QString &table, qint64 id, const QString &fallback)
{
    try {
        auto conn = glmk::OpenData();
        const std::optional<posting::Snapshot> doc = posting::loadSnapshot(*conn, table, id);
        if (!doc || !doc->kind)
            return fallback;
        const auto it = windows().find(doc->kind->id);
        return it == windows().end() ? fallback : it->second;
    } catch (const db::Error &) {
        return fallback;
    }
}

void addEntryViewer(shell::WindowRegistry &registry, const QString &windowName, const QString &table)
{
    registry.addViewer(windowName, [&registry, windowName, table](qint64 id, shell::ViewFrom from) {
        registry.openModal(entryWindowOf(table, id, windowName), [id, from](QWidget *w) {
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
