#pragma once

#include <QIcon>

namespace lsp {

// The tool bar pictures and the program icon. The desktop's icon theme supplies them
// where it has them; drawn pictures of our own stand in everywhere else.
enum class ToolIcon { Open, Screenshot, Tune, Save, About, Close };

QIcon MakeToolIcon(ToolIcon which);
QIcon MakeProgramIcon();

} // namespace lsp
