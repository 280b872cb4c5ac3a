/*
 * Finds one window pixel's colour by searching the stack from the top down, the reverse of
 * painting order, and stopping at the first shown slot that draws there. An empty answer from
 * drawnColour passes the search to the slot beneath. If no slot draws, the frame or background
 * gives the colour.
 */
#include "render/pixelreading.h"

#include "render/picturestack.h"

#include <iterator>

namespace lsp {

namespace {

// The colour that the slot draws at `point` of its picture, or nullopt where it leaves
// the pixel to what lies beneath: outside the picture or on the key colour.
std::optional<QRgb> drawnColour(const ImageSlot &slot, QPoint point)
{
    const QImage &picture = slot.picture();
    if (!picture.valid(point))
        return std::nullopt;
    // Alpha is forced to opaque before the comparison, so only an opaque key can match.
    const QRgb colour = picture.pixel(point) | 0xff000000u;
    const std::optional<QRgb> key = slot.keyColour();
    if (key && colour == *key)
        return std::nullopt;
    return colour;
}

} // namespace

PixelReading ReadPixel(const PictureStack &stack, QPoint windowPoint, QRgb background, QRgb frame)
{
    PixelReading reading;
    // Negative left of or above p_screen.
    reading.point = windowPoint - stack.p_screen.rect().topLeft();
    const std::array<ImageSlot *, PictureStack::SlotCount> &order = stack.order();
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        const ImageSlot &slot = **it;
        if (!slot.visible() || slot.picture().isNull() || !slot.rect().contains(windowPoint))
            continue;
        const QPoint inPicture = windowPoint - slot.rect().topLeft();
        const std::optional<QRgb> colour = drawnColour(slot, inPicture);
        if (!colour)
            continue;
        reading.colour = *colour;
        reading.slot = &slot;
        reading.file = slot.source();
        reading.inPicture = inPicture;
        const QList<TextPlacement> &texts = slot.texts();
        // Last text first, since later ones lie on top.
        for (auto text = texts.crbegin(); text != texts.crend(); ++text) {
            if (text->covers(inPicture)) {
                reading.text = *text;
                break;
            }
        }
        return reading;
    }
    // With Shape's initial values the one-pixel outline runs from x 4 to 180 and y 49 to 269.
    const QRect outline = stack.Shape.adjusted(0, 0, -1, -1);
    const bool onFrame = outline.contains(windowPoint) && !outline.adjusted(1, 1, -1, -1).contains(windowPoint);
    reading.colour = (onFrame ? frame : background) | 0xff000000u;
    return reading;
}

} // namespace lsp
