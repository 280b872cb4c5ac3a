/*
 * Draws single lines of text onto a surface and measures their cells, leaving the glyphs to
 * PhoneFace. Drawing and measuring both cut the text through drawnPart, so the filled cells and
 * the glyphs cover the same characters. Empty text, a null surface or a far corner ends a call
 * before the surface is converted.
 */
#include "render/phonetext.h"

#include "render/phoneface.h"
#include "render/saturated.h"

namespace lsp {

namespace {

// More characters than any phone surface can show: at least one pixel each, and the
// widest surface is a few hundred pixels. A caption of megabytes is drawn by its start.
constexpr qsizetype kMaxDrawnCharacters = 1024;

QStringView drawnPart(const QString &text)
{
    if (text.size() <= kMaxDrawnCharacters)
        return text;
    qsizetype end = kMaxDrawnCharacters;
    // If character 1023 opens a surrogate pair, the cut falls at 1023 instead of 1024, so no half
    // pair reaches the face.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return QStringView(text).left(end);
}

void makeDrawable(QImage &surface)
{
    if (surface.format() != QImage::Format_RGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void DrawPhoneText(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour)
{
    if (text.isEmpty() || surface.isNull() || IsFarAway(x, y))
        return;
    makeDrawable(surface);
    PhoneFace::of(points, bold).draw(surface, QPoint(x, y), drawnPart(text), colour);
}

void DrawPhoneTextOpaque(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour,
                         QRgb cellColour)
{
    if (text.isEmpty() || surface.isNull() || IsFarAway(x, y))
        return;
    makeDrawable(surface);
    const QSize cells = PhoneTextCells(text, points, bold);
    // Clipping keeps scanLine and the fill inside the surface; a cell wholly outside gives an
    // empty rectangle and no rows.
    const QRect cell = QRect(x, y, cells.width(), cells.height()).intersected(surface.rect());
    const QRgb fill = 0xff000000u | cellColour;
    for (int row = cell.top(); row <= cell.bottom(); ++row)
        std::fill_n(reinterpret_cast<QRgb *>(surface.scanLine(row)) + cell.left(), cell.width(), fill);
    DrawPhoneText(surface, x, y, text, points, bold, colour);
}

QSize PhoneTextCells(const QString &text, int points, bool bold)
{
    const PhoneFace &face = PhoneFace::of(points, bold);
    return {face.width(drawnPart(text)), face.height()};
}

} // namespace lsp
