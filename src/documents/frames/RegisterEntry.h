#pragma once
// Registers a document entry window: opened modally by its list, and for
// viewing by reports and vouchers, which look at a stored document without
// changing it (save, grid settings and clearing off, printing on).

#include "shell/WindowRegistry.h"

#include <QPushButton>

namespace frames
{

template <class Entry> void registerEntryWindow(shell::WindowRegistry &registry, const QString &name)
{
    registry.add(name, shell::WindowKind::Modal, [] { return new Entry; });
    registry.addViewer(name, [&registry, name](qint64 id) {
        registry.openModal(name, [id](QWidget *w) {
            auto *entry = static_cast<Entry *>(w);
            entry->Editbz = QStringLiteral("Edit");
            entry->documentId = id;
            entry->cmdbc->setEnabled(false);
            entry->cmdbgsz->setEnabled(false);
            entry->cmdqz->setEnabled(false);
            entry->cmddy->setEnabled(true);
        });
    });
}

} // namespace frames
