#include "render/pngreadthrough.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace lsp {

namespace {

// Everything that lives across libpng's jump back from an error: it belongs to the
// caller, so that the jump leaves nothing of C++ half done in between.
struct Reading {
    explicit Reading(const QByteArray &data) : bytes(data) {}
    const QByteArray &bytes;
    qsizetype at = 0;
    // True while the chunks after the image data are read.
    bool atEnd = false;
    QSize size;
    QString fault;
    std::vector<png_byte> row;
};

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto *reading = static_cast<Reading *>(png_get_error_ptr(png));
    reading->fault = QString::fromLatin1(message ? message : "");
    png_longjmp(png, 1);
}

// A warning leaves the picture readable, and the decoder passes its own warnings to Qt's
// log.
void onWarning(png_structp, png_const_charp)
{}

// Reads as the decoder reads from its device, to the same faults.
void readBytes(png_structp png, png_bytep data, size_t length)
{
    auto *reading = static_cast<Reading *>(png_get_io_ptr(png));
    const auto left = static_cast<size_t>(reading->bytes.size() - reading->at);
    // The decoder takes data that lacks only the checksum of its end chunk as whole.
    if (reading->atEnd && left < 4 && length == 4) {
        static constexpr png_byte EndChecksum[4] = {0xae, 0x42, 0x60, 0x82};
        std::memcpy(data, EndChecksum, 4);
        reading->at = reading->bytes.size();
        return;
    }
    if (length > left)
        png_error(png, "Read Error");
    std::memcpy(data, reading->bytes.constData() + reading->at, length);
    reading->at += static_cast<qsizetype>(length);
}

// Comes back when the data is read through, the picture is too large to read, or libpng
// jumps back from a fault.
void readThrough(png_structp png, png_infop info, png_infop end, Reading &reading, int maxSide)
{
    if (setjmp(png_jmpbuf(png)))
        return;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    reading.size = QSize(static_cast<int>(width), static_cast<int>(height));
    if (width > static_cast<png_uint_32>(maxSide) || height > static_cast<png_uint_32>(maxSide))
        return;
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    reading.row.resize(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reading.row.data(), nullptr);
    }
    reading.atEnd = true;
    png_read_end(png, end);
}

} // namespace

PngReadThrough::Result PngReadThrough::Read(const QByteArray &bytes, int maxSide)
{
    Reading reading(bytes);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, onError, onWarning);
    if (!png)
        return {{}, QStringLiteral("out of memory")};
    png_infop info = png_create_info_struct(png);
    png_infop end = png_create_info_struct(png);
    if (info && end) {
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
        // as the decoder does, for the files whose compressed data claims a smaller
        // window than it uses
        png_set_option(png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
        png_set_read_fn(png, &reading, readBytes);
        readThrough(png, info, end, reading, maxSide);
    } else {
        reading.fault = QStringLiteral("out of memory");
    }
    png_destroy_read_struct(&png, &info, &end);
    return {reading.size, reading.fault};
}

} // namespace lsp
