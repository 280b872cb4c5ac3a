#pragma once

#include <QIcon>

class QPainter;

namespace lsp {

// The tool bar pictures and the program icon. The desktop's icon theme supplies them
// where it has them; drawn pictures of our own stand in everywhere else.
enum class ToolIcon { Open, Screenshot, Tune, Save, About, Close };

QIcon MakeToolIcon(ToolIcon which);
QIcon MakeProgramIcon();
// The program icon drawn at one size (also written out for the desktop's file types).
QImage DrawProgramIcon(int size);
// The program icon painted into a square of `size` at the painter's origin: the same
// strokes for every picture and for the scalable icon that is installed.
void PaintProgramIcon(QPainter &painter, qreal size);

} // namespace lsp
