#include "app/Wiring.h"

#include "admin/Register.h"
#include "documents/purchase/Register.h"
#include "documents/sales/SalesReturnRegister.h"
#include "masterdata/Register.h"
#include "masterdata/misc/Register.h"
#include "masterdata/goods/Register.h"
#include "masterdata/partners/Register.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

namespace app {
void registerAllWindows(shell::WindowRegistry &registry)
{
    shell::registerWindows(registry);
    admin::registerWindows(registry);
    masterdata::registerWindows(registry);
    masterdata::misc::registerWindows(registry);
    goods::registerWindows(registry);
    partners::registerWindows(registry);
    purchase::registerWindows(registry);
    sales::registerReturnWindows(registry);
}
} // namespace app
