/*
 * Keeps the installed search dialogs in one function-local static, built on first use, and opens
 * them just for forms they offer.
 */
#include "shared/listframe/SearchHook.h"

namespace listframe
{

namespace
{
SearchHook &hook()
{
    static SearchHook h;
    return h;
}
} // namespace

void setSearchHook(SearchHook h)
{
    hook() = std::move(h);
}

bool searchOffered(const QString &form)
{
    return hook().offered && hook().open && hook().offered(form);
}

void openSearch(const SearchCaller &caller)
{
    if (searchOffered(caller.form))
        hook().open(caller);
}

} // namespace listframe
