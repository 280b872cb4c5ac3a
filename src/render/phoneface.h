#pragma once

#include "render/phoneglyphs.h"

#include <QImage>
#include <QRect>
#include <QStringView>

#include <array>

namespace lsp {

// One face of the phone's texts, from the glyph tables the program carries
// (resources/fonts, built into the program): every pixel of a text comes from the tables
// alone, never from the system's fonts, its font settings or its rasteriser. Glyphs stand
// side by side at their advances, left to right; a tab moves the pen to the next multiple
// of 80 pixels from the text's start; a character outside the tables (phonecoverage.h) is
// drawn as the face's box, once for each character (a surrogate pair is one character).
class PhoneFace
{
public:
    // The face for a size in points (8, 9, 10 and 11 points are 11, 12, 13 and 15 pixels
    // at 96 dots per inch; other sizes take the nearest of these) and weight.
    static const PhoneFace &of(int points, bool bold);

    explicit PhoneFace(const FaceTable &table);

    int ascent() const { return m_table.ascent; }
    int height() const { return m_table.ascent + m_table.descent; }
    // The width of the text's character cells.
    int width(QStringView text) const;
    // Whether the tables hold the character (the box stands in for it otherwise).
    bool holds(char32_t code) const { return find(code) != nullptr; }

    // Draws the text's glyphs in `colour` with the top-left corner of the first character
    // cell at `at`, every glyph pixel a `scale` x `scale` square, only inside `clip` (the
    // whole surface when it is empty). The surface must be 32-bit RGB.
    void draw(QImage &surface, QPoint at, QStringView text, QRgb colour, int scale = 1, QRect clip = {}) const;

private:
    const GlyphRecord *find(char32_t code) const;
    template <typename Visit> qint64 walk(QStringView text, Visit visit) const;

    const FaceTable &m_table;
    // The glyphs of the first code points (Latin, Greek, Cyrillic: nearly every
    // character of a skin's texts) by code, found without a search; null where the table
    // has none.
    static constexpr char32_t kDirectCodes = 0x530;
    std::array<const GlyphRecord *, kDirectCodes> m_direct{};
};

} // namespace lsp
