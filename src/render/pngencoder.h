#pragma once

#include <QByteArray>
#include <QImage>

namespace lsp {

// A PNG encoder for the opaque truecolour pictures that screenshots, sheets and
// galleries write by the thousand: 8-bit RGB, no row filter. Pictures at 1x go through
// libdeflate at its fastest level: phone screens are large flat areas, so this costs
// little in size and is several times faster than the general encoder with its adaptive
// filters and zlib's default level. Magnified pictures are written block by block, each
// repeat said as a match of the compressed format, in a fraction of the time that any
// compressor takes to find them (the file is about twice as large as libdeflate's).
class PngEncoder {
public:
    // True for the formats that Encode takes: 32-bit RGB, with or without alpha (the
    // alpha is dropped), and 24-bit RGB.
    static bool Takes(QImage::Format format);
    // The PNG file's bytes, every pixel a scale x scale block; empty for a picture whose
    // format it does not take.
    static QByteArray Encode(const QImage &image, int scale = 1);
};

} // namespace lsp
