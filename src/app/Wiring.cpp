/*
 * Passes one WindowRegistry to the registration functions of the areas in turn, which joins them
 * to the program. app::start calls it once the databases are ready and before it makes the login
 * window.
 */
#include "app/Wiring.h"

#include "admin/Register.h"
#include "documents/money/Register.h"
#include "documents/money/OtherRegister.h"
#include "documents/purchase/Register.h"
#include "documents/recycling/Register.h"
#include "documents/rebates/Register.h"
#include "documents/sales/Register.h"
#include "documents/stock/Register.h"
#include "documents/stock/AssemblyRegister.h"
#include "masterdata/Register.h"
#include "masterdata/misc/Register.h"
#include "masterdata/goods/Register.h"
#include "masterdata/partners/Register.h"
#include "openings/Register.h"
#include "search/Register.h"
#include "reports/Register.h"
#include "shell/ShellWindows.h"
#include "shell/WindowRegistry.h"

namespace app {
// A new area needs its header above and a call here; without the call the menu cannot open its
// windows.
void registerAllWindows(shell::WindowRegistry &registry)
{
    shell::registerWindows(registry);
    admin::registerWindows(registry);
    masterdata::registerWindows(registry);
    masterdata::misc::registerWindows(registry);
    goods::registerWindows(registry);
    partners::registerWindows(registry);
    search::registerWindows(registry);
    reports::registerWindows(registry);
    purchase::registerWindows(registry);
    money::registerWindows(registry);
    sales::registerWindows(registry);
    openings::registerWindows(registry);
    recycling::registerWindows(registry);
    stock::registerWindows(registry);
    // Money and stock each register through two functions from separate headers, so both calls are
    // needed.
    money::registerOtherWindows(registry);
    rebates::registerWindows(registry);
    stock::registerAssemblyWindows(registry);
}
} // namespace app
