#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace lsp {

// A PNG file's data read through by libpng, the library that Qt's PNG decoder uses, the
// way that decoder reads it (header, every row, then the chunks up to the end), without
// keeping the pixels. The decoder leaves libpng's error handler at its default, which
// prints "libpng error: ..." on standard error for damaged data; read through here first,
// a fault comes back as text instead, and only data that libpng reads to the end reaches
// the decoder, which then has nothing to print.
class PngReadThrough {
public:
    // The picture's size as its header declares it (invalid when the header cannot be
    // read) and libpng's message for the fault that stops the reading; empty when the
    // data reads to the end. A picture declared larger than `maxSide` on a side is not
    // read past its header.
    //
    // Compressed data may go on inflating long after the last row: a file of 16 MB can
    // inflate to 16 GB, which libpng (and so the decoder) inflates to the end, for
    // minutes. Such data is inflated only as far as its rows need; `trimmed` is then the
    // same picture with the data past its rows dropped, which decodes to the same pixels,
    // and which is what reaches the decoder. Empty for every other file.
    //
    // With `keepPicture`, the rows of the common kinds of PNG (8-bit RGB and RGBA with no
    // chunk that changes how the decoder reads them) are kept as `picture`: the pixels
    // that Qt's decoder gives for them, which then need not decode the data again. The
    // format is the decoder's (ARGB32 for RGBA, RGB32 for RGB), except that the rows of a
    // file that reads without a fault may come as RGB888, the file's own bytes, where the
    // decoder gives RGB32. For other files, and any that do not read to the end,
    // `picture` is null.
    struct Result {
        QSize size;
        QString fault;
        QByteArray trimmed;
        QImage picture;
    };
    static Result Read(const QByteArray &bytes, int maxSide, bool keepPicture = false);

    // Whether a PNG file's pixels carry no alpha, as its header and the chunks before its
    // image data tell: a colour type without it (grey, RGB or a palette) and no
    // transparency chunk. False for anything else, and where it cannot tell.
    static bool CarriesNoAlpha(const QByteArray &bytes);
};

} // namespace lsp
