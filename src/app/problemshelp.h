#pragma once

#include <QString>

namespace lsp {

// What the rows and columns of the Problems window do, as --help lists it after the
// reload entries.
QString ProblemsHelp();

} // namespace lsp
