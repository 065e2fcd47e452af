#pragma once
// Wires the fee-type, unit and returnable-article windows into the shell:
// the combined window and the two standalone lists of fee types and units,
// the article list, the three editors as modal dialogs, and the article
// editor as the add button of the article picker.

namespace shell
{
class WindowRegistry;
}

namespace masterdata::misc
{
void registerWindows(shell::WindowRegistry &registry);
}
