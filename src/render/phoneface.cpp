/*
 * Measures and draws text from built-in glyph bitmaps. of() picks a face, and walk() is the one
 * pass over the text that width() and draw() share, so measured and drawn positions agree. It asks
 * find() for the glyph and falls back to the box. Faces point into the tables without copying
 * them, so the tables must outlive the faces.
 */
#include "render/phoneface.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace lsp {

namespace {

constexpr int kTabStop = 80;

} // namespace

const PhoneFace &PhoneFace::of(int points, bool bold)
{
    // Built once, at the first call. Copying a face into the list is harmless, since its pointers
    // lead to the table and not into the face itself.
    static const QList<PhoneFace> faces = [] {
        QList<PhoneFace> all;
        for (int i = 0; i < kPhoneFaceTableCount; ++i)
            all.append(PhoneFace(kPhoneFaceTables[i]));
        return all;
    }();
    // A point is 1/72 inch: 10 points give 13.33, rounded to 13 pixels; 12 points give 16, which
    // takes the 15 pixel face.
    const int pixels = static_cast<int>(std::lround(std::clamp(points, 1, 100) * 96.0 / 72.0));
    const PhoneFace *best = nullptr;
    for (const PhoneFace &face : faces) {
        // The strict comparison keeps the earlier table on a tie.
        if (face.m_table.bold == bold &&
            (!best || std::abs(face.m_table.pixels - pixels) < std::abs(best->m_table.pixels - pixels)))
            best = &face;
    }
    // Needs at least one table of the weight asked for; otherwise best is still null here.
    return *best;
}

PhoneFace::PhoneFace(const FaceTable &table) : m_table(table)
{
    for (int i = 0; i < m_table.glyphCount; ++i) {
        if (m_table.glyphs[i].code < kDirectCodes)
            m_direct[m_table.glyphs[i].code] = &m_table.glyphs[i];
    }
}

const GlyphRecord *PhoneFace::find(char32_t code) const
{
    // Below the limit the array's answer is final: null means the face lacks the character.
    if (code < kDirectCodes)
        return m_direct[code];
    const GlyphRecord *end = m_table.glyphs + m_table.glyphCount;
    const GlyphRecord *found = std::lower_bound(
        m_table.glyphs, end, code, [](const GlyphRecord &glyph, char32_t wanted) { return glyph.code < wanted; });
    // lower_bound stops at the first code not below the one wanted, which may be a different
    // character.
    return found != end && found->code == code ? found : nullptr;
}

// Calls visit(glyph, pen) for each character in turn, the pen counted from the text's
// start; returns where the pen ends.
template <typename Visit> qint64 PhoneFace::walk(QStringView text, Visit visit) const
{
    qint64 pen = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        // Joins a high and low half into one code and skips the second, so the pair advances the
        // pen once.
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (code == u'\t') {
            // Moves on even from an exact stop: 79 goes to 80, and 80 to 160.
            pen = (pen / kTabStop + 1) * kTabStop;
            continue;
        }
        // a lone half of a surrogate pair is no character either: the box
        const GlyphRecord *glyph = QChar::isSurrogate(code) ? nullptr : find(code);
        if (!glyph)
            glyph = &m_table.box;
        visit(*glyph, pen);
        pen += glyph->advance;
    }
    return pen;
}

int PhoneFace::width(QStringView text) const
{
    // Capped, since the 64-bit pen of a very long text can exceed an int.
    return static_cast<int>(std::min<qint64>(walk(text, [](const GlyphRecord &, qint64) {}), INT_MAX));
}

void PhoneFace::draw(QImage &surface, QPoint at, QStringView text, QRgb colour, int scale, QRect clip) const
{
    // Pixels are written below as whole QRgb values, so an image of another format is left
    // untouched.
    if (surface.format() != QImage::Format_RGB32 && surface.format() != QImage::Format_ARGB32)
        return;
    // A clip that lies wholly off the surface becomes empty here and draws nothing, unlike one
    // passed in empty.
    clip = clip.isEmpty() ? surface.rect() : clip.intersected(surface.rect());
    if (clip.isEmpty())
        return;
    scale = std::max(scale, 1);
    const QRgb ink = 0xff000000u | colour;
    const qint64 left = at.x();
    // Glyph tops count from the baseline: with y 5, ascent 10 and scale 2 it lies at 25.
    const qint64 baseline = qint64(at.y()) + qint64(m_table.ascent) * scale;
    auto *pixels = reinterpret_cast<QRgb *>(surface.bits());
    // The stride is in pixels, to match the QRgb pointer.
    const qsizetype stride = surface.bytesPerLine() / qsizetype(sizeof(QRgb));
    walk(text, [&](const GlyphRecord &glyph, qint64 pen) {
        // a glyph wholly beside the clip draws nothing (long texts run far past it)
        const qint64 glyphLeft = left + (pen + glyph.left) * scale;
        if (glyphLeft > clip.right() || glyphLeft + qint64(glyph.width) * scale <= clip.left())
            return;
        const unsigned char *rows = m_table.ink + glyph.ink;
        const int rowBytes = (glyph.width + 7) / 8;
        for (int gy = 0; gy < glyph.height; ++gy) {
            const qint64 top = baseline + qint64(glyph.top + gy) * scale;
            const qint64 rowStart = std::max<qint64>(top, clip.top());
            // clip.bottom() is inclusive, hence the +1. At scale 3 with top -1 and a clip from 0,
            // rows 0 and 1 are filled.
            const qint64 rowEnd = std::min<qint64>(top + scale, clip.bottom() + 1);
            if (rowStart >= rowEnd)
                continue;
            if (scale == 1) {
                // a pixel for each set bit, on the one row
                QRgb *row = pixels + rowStart * stride;
                const qint64 x0 = left + pen + glyph.left;
                for (int byte = 0; byte < rowBytes; ++byte) {
                    for (unsigned bits = rows[gy * rowBytes + byte]; bits != 0;) {
                        // Takes the leftmost set bit and clears it: 0x50 yields bit 1, then bit 3,
                        // then ends.
                        const int bit = std::countl_zero(static_cast<unsigned char>(bits));
                        bits &= ~(0x80u >> bit);
                        const int gx = byte * 8 + bit;
                        const qint64 x = x0 + gx;
                        // Bits past the glyph's width are padding of the last byte.
                        if (gx < glyph.width && x >= clip.left() && x <= clip.right())
                            row[x] = ink;
                    }
                }
                continue;
            }
            // the set bits only, eight at a time
            for (int byte = 0; byte < rowBytes; ++byte) {
                for (unsigned bits = rows[gy * rowBytes + byte]; bits != 0;) {
                    const int bit = std::countl_zero(static_cast<unsigned char>(bits));
                    bits &= ~(0x80u >> bit);
                    const int gx = byte * 8 + bit;
                    // Bits come left to right, so the rest of this byte is padding too.
                    if (gx >= glyph.width)
                        break;
                    const qint64 x0 = left + (pen + glyph.left + gx) * scale;
                    const qint64 columnStart = std::max<qint64>(x0, clip.left());
                    const qint64 columnEnd = std::min<qint64>(x0 + scale, clip.right() + 1);
                    for (qint64 y = rowStart; y < rowEnd; ++y) {
                        QRgb *row = pixels + y * stride;
                        for (qint64 x = columnStart; x < columnEnd; ++x)
                            row[x] = ink;
                    }
                }
            }
        }
    });
}

} // namespace lsp
