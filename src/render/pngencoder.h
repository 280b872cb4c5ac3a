#pragma once

#include <QByteArray>
#include <QImage>

namespace lsp {

// A PNG encoder for the opaque truecolour pictures that screenshots, sheets and
// galleries write by the thousand: 8-bit RGB, no row filter. Phone screens are large
// flat areas, magnified ones blocks of pixels: the block writer says each run of a
// pixel, each pixel like the one above and each repeated row as a match of the
// compressed format, found in a fraction of the time that a general compressor takes to
// search for it, and codes the words with codes made for the picture. Pictures at 1x go
// through libdeflate at its fastest level where the file should be small (a screenshot:
// a third smaller, at twice the time), and 24-bit pictures and rows too long for the
// format's window always do.
class PngEncoder {
public:
    // True for the formats that Encode takes: 32-bit RGB, with or without alpha (the
    // alpha is dropped), and 24-bit RGB.
    static bool Takes(QImage::Format format);
    // The PNG file's bytes, every pixel a scale x scale block; empty for a picture whose
    // format it does not take. Quick: 1x pictures by the block writer too (a gallery's).
    enum class Goal { SmallFile, Quick };
    static QByteArray Encode(const QImage &image, int scale = 1, Goal goal = Goal::SmallFile);
};

} // namespace lsp
