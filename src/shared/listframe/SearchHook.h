#pragma once
// How a list's 查找 button (and a category tree's search node) reaches the
// search dialogs, which live in an area that knows the lists and not the
// other way round. The search area installs the hook when the program is
// wired; until then, and for a list it has no source for, the button stays
// disabled.
//
// A list joins with two calls, whatever frame it is built on:
//
//     cmdcz->setEnabled(listframe::searchOffered(formName));
//     connect(cmdcz, &QPushButton::clicked, this,
//             [this] { listframe::openSearch({this, formName, "VSFlexGrid1", searchCaption}); });

#include <QString>
#include <functional>

class QWidget;

namespace listframe
{

// What the list hands the dialog: itself (whose fill method the dialog
// calls), its form name, its grid's layout name and the dialog's caption.
struct SearchCaller {
    QWidget *list = nullptr;
    QString form;
    QString grid = QStringLiteral("VSFlexGrid1");
    QString caption;
};

struct SearchHook {
    std::function<bool(const QString &form)> offered;
    std::function<void(const SearchCaller &caller)> open;
};

// Installs (or, given an empty hook, removes) the search dialogs.
void setSearchHook(SearchHook hook);
// The search has a source for this list.
bool searchOffered(const QString &form);
// Shows the search dialog modally for the list; nothing when it is not offered.
void openSearch(const SearchCaller &caller);

} // namespace listframe
