#pragma once

#include <QList>
#include <QPoint>
#include <QRgb>
#include <QString>

namespace lsp {

// One text as it was drawn on a picture (the text layer, the soft bar, a pressed soft
// key): enough to draw it again, and the configuration lines behind it, so that the
// pixel inspector can name the text under the pointer and the lines that put it there.
struct TextPlacement {
    TextPlacement() = default;
    TextPlacement(QString text, QPoint at, int points, bool bold, QRgb colour, int colourLine = -1,
                  QList<int> placingLines = {})
        : text(std::move(text)), at(at), points(points), bold(bold), colour(colour), colourLine(colourLine),
          placingLines(std::move(placingLines))
    {}

    QString text;
    // The top-left corner of the first character cell, in the picture.
    QPoint at;
    int points = 10;
    bool bold = false;
    // The character cells were filled with `cellColour` before the glyphs were drawn.
    bool opaque = false;
    QRgb colour = 0;
    QRgb cellColour = 0;
    // The configuration line (entry, from 0) of its colour; -1 for a fixed colour.
    int colourLine = -1;
    // The configuration lines (entries, from 0) whose values decide its place, in the
    // order in which they are read; empty for a fixed place.
    QList<int> placingLines;

    // True when the pixel at `point` of the picture is one that this text drew: a glyph
    // pixel, or any pixel of its cells when it is opaque.
    bool covers(QPoint point) const;
};

} // namespace lsp
