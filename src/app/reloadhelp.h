#pragma once

#include <QString>

namespace lsp {

// The reload entries of the phone's context menu and their shortcut, as --help lists
// them after the window's other keys.
QString ReloadHelp();

} // namespace lsp
