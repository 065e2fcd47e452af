#include "pickers/NewRecordEditors.h"

#include <array>

namespace pickers {

static std::array<NewRecordEditor, 4> &editors()
{
    static std::array<NewRecordEditor, 4> e;
    return e;
}

void setNewRecordEditor(NewRecordKind kind, NewRecordEditor editor)
{
    editors()[size_t(kind)] = std::move(editor);
}

bool openNewRecordEditor(NewRecordKind kind, const NewRecordRequest &request)
{
    const NewRecordEditor &editor = editors()[size_t(kind)];
    if (!editor)
        return false;
    editor(request);
    return true;
}

} // namespace pickers
