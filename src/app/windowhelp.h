#pragma once

#include <QString>

namespace lsp {

// What the window answers besides its tool bar and the phone's keys (its shortcuts and
// the entries of the phone's context menu), as --help lists them after the options.
QString WindowHelp();

} // namespace lsp
