#pragma once

namespace lsp {

// The phone's glyph tables as the build writes them from resources/fonts/*.bdf
// (tools/glyphtables): read by PhoneFace only.
struct GlyphRecord {
    char32_t code;
    short advance;
    // the ink's box from the pen on the baseline, y downwards
    short left;
    short top;
    short width;
    short height;
    // where its rows start in the face's ink: (width + 7) / 8 bytes a row, the highest
    // bit the leftmost pixel
    int ink;
};

struct FaceTable {
    int pixels;
    bool bold;
    int ascent;
    int descent;
    // sorted by character
    const GlyphRecord *glyphs;
    int glyphCount;
    GlyphRecord box;
    const unsigned char *ink;
};

extern const FaceTable kPhoneFaceTables[];
extern const int kPhoneFaceTableCount;

} // namespace lsp
