#pragma once
// Wires the search dialogs in: registers frmjbxx_search and frmjxcgl_search
// as modal windows, binds the fill method of every searchable list that
// exists, and gives the list frames' 查找 buttons their hook.
//
// A list joins the search with one line in Register.cpp,
//     bindList("<form>", fillWith(&<list class>::<fill method>));
// provided its row is in SearchSources.cpp (every document and money list's
// row is there already) and its 查找 button goes through
// listframe::openSearch (the list frames do).

namespace shell
{
class WindowRegistry;
}

namespace search
{
void registerWindows(shell::WindowRegistry &registry);
}
