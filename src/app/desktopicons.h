#pragma once

#include <QImage>

class QPainter;

namespace lsp {

// The pictures by which the desktop shows the program and its skin files: the program
// (a small phone with a play mark) and a skin document (a page holding a phone screen
// and colour swatches), told apart at a glance in a file manager.
enum class DesktopIcon { Program, SkinDocument };

// The icon drawn at one size. At 16 and 24 pixels it is drawn on the pixel grid, every
// part a whole-pixel rectangle, so that no edge blurs as a scaled-down picture blurs;
// larger sizes are the scalable strokes of PaintDesktopIcon.
QImage DrawDesktopIcon(DesktopIcon which, int size);

// The icon painted into a square of `size` at the painter's origin: the same strokes for
// every larger picture and for the scalable icon that is installed.
void PaintDesktopIcon(QPainter &painter, DesktopIcon which, qreal size);

} // namespace lsp
