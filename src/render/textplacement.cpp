#include "render/textplacement.h"

#include "render/phonetext.h"

#include <QImage>

namespace lsp {

bool TextPlacement::covers(QPoint point) const
{
    if (point.x() < 0 || point.y() < 0)
        return false;
    // Drawn again alone, white on black, on a surface that ends at the point: glyphs
    // are never smoothed, so the pixels are exactly those of the first drawing.
    QImage mask(point.x() + 1, point.y() + 1, QImage::Format_RGB32);
    mask.fill(0xff000000u);
    if (opaque)
        DrawPhoneTextOpaque(mask, at.x(), at.y(), text, points, bold, 0xffffffffu, 0xffffffffu);
    else
        DrawPhoneText(mask, at.x(), at.y(), text, points, bold, 0xffffffffu);
    return mask.pixel(point) != 0xff000000u;
}

} // namespace lsp
