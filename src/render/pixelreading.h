#pragma once

#include "render/textplacement.h"

#include <QPoint>
#include <QRgb>
#include <QString>

#include <optional>

namespace lsp {

class ImageSlot;
class PictureStack;

// What the phone shows at one pixel and where it comes from: the topmost shown slot
// that draws there (a pixel of a keyed slot's key colour shows what lies beneath), the
// file of that slot's picture and the pixel's place in it, and the text drawn there.
struct PixelReading {
    // From the screen area's top-left corner.
    QPoint point;
    QRgb colour = 0;
    // nullptr where no slot draws: the window's background or the phone's frame.
    const ImageSlot *slot = nullptr;
    // The file of the slot's picture; empty for a picture made in memory.
    QString file;
    // The pixel's place in the slot's picture.
    QPoint inPicture;
    // The topmost text that drew this pixel of the slot's picture.
    std::optional<TextPlacement> text;
};

// Reads the pixel at `windowPoint` (window coordinates) as PaintStack draws it on a
// window of the given background and frame colours.
PixelReading ReadPixel(const PictureStack &stack, QPoint windowPoint, QRgb background, QRgb frame);

} // namespace lsp
