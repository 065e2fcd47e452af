#pragma once
// The main window's menu as data: every item with its control name, caption,
// gate and what it opens. MDIfrmmain builds its menu bar from this table.

#include "shell/Gate.h"

#include <QStringList>
#include <vector>

namespace shell
{

enum class MenuAction {
    Open,         // the window as registered: child, top-level or modal
    OpenNonModal, // a window of its own, shown non-modally (the reminder)
    Command,      // a registered command of the same name (go-live...)
    Special,      // handled by the main window itself (exit, help...)
    Separator,
    Submenu,
};

struct MenuGroupDef {
    const char *name;
    const char *caption;
};

struct MenuItemDef {
    const char *name; // control name, e.g. "jxcgl_cgrk"
    const char *caption;
    const char *parent; // a group or a sub-menu
    Gate gate;
    MenuAction action;
    const char *window; // for Open and OpenNonModal
};

const std::vector<MenuGroupDef> &menuGroups();
const std::vector<MenuItemDef> &menuItems();
const MenuItemDef *findMenuItem(const QString &name);

// The items disabled until go-live (the document, other-business and most
// report items).
const QStringList &itemsDisabledBeforeGoLive();

} // namespace shell
