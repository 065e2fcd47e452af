/*
 * Keeps one editor function per record kind in an array indexed by the enum's value, and runs it
 * only if it is registered and the operator holds the kind's right.
 */
#include "pickers/NewRecordEditors.h"

#include "shared/LoginState.h"

#include <array>

namespace pickers {

static std::array<NewRecordEditor, 4> &editors()
{
    // Built on first use, so an editor can be registered however early. The size must cover every
    // NewRecordKind value.
    static std::array<NewRecordEditor, 4> e;
    return e;
}

int newRecordRight(NewRecordKind kind)
{
    switch (kind) {
    case NewRecordKind::Goods:
        return 6;
    case NewRecordKind::Supplier:
        return 2;
    case NewRecordKind::Customer:
        return 4;
    case NewRecordKind::Article:
        break;
    }
    return 8;
}

bool mayAddNewRecord(NewRecordKind kind)
{
    return loginState().hasRight(newRecordRight(kind));
}

void setNewRecordEditor(NewRecordKind kind, NewRecordEditor editor)
{
    editors()[size_t(kind)] = std::move(editor);
}

bool openNewRecordEditor(NewRecordKind kind, const NewRecordRequest &request)
{
    const NewRecordEditor &editor = editors()[size_t(kind)];
    if (!editor || !mayAddNewRecord(kind))
        return false;
    editor(request);
    // True says that the editor ran, not that a record was saved.
    return true;
}

} // namespace pickers
