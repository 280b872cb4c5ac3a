#pragma once

#include <QByteArray>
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
    struct Result {
        QSize size;
        QString fault;
        QByteArray trimmed;
    };
    static Result Read(const QByteArray &bytes, int maxSide);
};

} // namespace lsp
