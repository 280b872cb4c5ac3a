#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace lsp {

// The phone's texts, drawn from the glyph tables the program carries (PhoneFace): sizes
// are points at 96 dots per inch (8, 9, 10 and 11 points are 11, 12, 13 and 15 pixels).
// Glyphs are never antialiased: the text layer is colour-keyed, and a blended edge pixel
// would show as a halo.

// Draws one line of text with the top-left corner of its first character cell at
// (x, y), glyphs only (a transparent text background). The surface becomes 32-bit RGB
// if it was indexed, so that every colour is drawn exactly. A text whose corner lies far
// away (IsFarAway) could never reach the surface and is not drawn.
void DrawPhoneText(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour);

// As DrawPhoneText, but the whole character cell is first filled with `cellColour`
// (an opaque text background).
void DrawPhoneTextOpaque(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour,
                         QRgb cellColour);

// The text's character cells: the width of its glyphs' advances by the face's height.
QSize PhoneTextCells(const QString &text, int points, bool bold);

} // namespace lsp
