#pragma once

#include <QFont>
#include <QImage>
#include <QString>

namespace lsp {

// The face of the phone's texts: Liberation Sans, whose bold 15-pixel glyphs come closest
// to the widths that the layouts estimate, or any sans-serif face where it is missing.
// Sizes are points at 96 dots per inch: 8, 9, 10 and 11 points are 11, 12, 13 and 15
// pixels. Glyphs are never antialiased: the text layer is colour-keyed, and a blended
// edge pixel would show as a halo.
QFont PhoneFont(int points, bool bold);

// Draws one line of text with the top-left corner of its first character cell at
// (x, y), glyphs only (a transparent text background). The surface becomes 32-bit RGB
// if it was indexed, so that every colour is drawn exactly. A text whose corner lies far
// away (IsFarAway) could never reach the surface and is not drawn.
void DrawPhoneText(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour);

// As DrawPhoneText, but the whole character cell is first filled with `cellColour`
// (an opaque text background).
void DrawPhoneTextOpaque(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour,
                         QRgb cellColour);

} // namespace lsp
