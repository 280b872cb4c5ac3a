#pragma once

#include <QString>

namespace lsp {

// The program's name as people read it: the title of its message boxes.
inline QString ProgramName()
{
    return QStringLiteral("Orvanta LSPreview");
}

// The one name by which the desktop knows the program: its desktop entry
// (`<id>.desktop`), its AppStream component, its icons and the class of its windows, so
// that docks and task bars tie a window to its entry and icon.
inline constexpr const char *DesktopId = "org.orvanta.lspreview";

} // namespace lsp
