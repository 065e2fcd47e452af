#include "shell/Gate.h"

#include "platform/ui/Dialogs.h"
#include "shared/LoginState.h"

namespace shell
{

bool Gate::passes() const
{
    switch (kind) {
    case None:
        return true;
    case Position:
        return loginState().hasRight(position) || (orPosition != 0 && loginState().hasRight(orPosition));
    case Administrator:
        return loginState().isAdministrator();
    }
    return false;
}

bool checkGate(QWidget *parent, const Gate &gate, const char *positionRefusal)
{
    if (gate.passes())
        return true;
    ui::info(parent, QString::fromUtf8(gate.kind == Gate::Administrator ? kNoFunction : positionRefusal));
    return false;
}

} // namespace shell
