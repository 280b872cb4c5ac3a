#include "render/pngencoder.h"

#include <libdeflate.h>

#include <array>
#include <memory>

namespace lsp {

namespace {

void appendBigEndian(QByteArray &out, quint32 value)
{
    out.append(static_cast<char>(value >> 24));
    out.append(static_cast<char>(value >> 16));
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value));
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, static_cast<quint32>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    appendBigEndian(out, libdeflate_crc32(0, out.constData() + start, static_cast<std::size_t>(data.size() + 4)));
}

// The rows as PNG wants them, every pixel a scale x scale block, unfiltered, R, G, B per
// pixel. A row that repeats the one above is copied as it is: the compressor takes it as
// one long match, faster than the zeros that the "up" filter would make of it.
QByteArray rawRows(const QImage &image, int scale)
{
    const int width = image.width();
    const int height = image.height();
    const qsizetype rowBytes = qsizetype(width) * scale * 3 + 1;
    QByteArray raw(rowBytes * height * scale, Qt::Uninitialized);
    const bool packed = image.format() == QImage::Format_RGB888;
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<uchar *>(raw.data() + rowBytes * y * scale);
        auto *row = out;
        *out++ = 0;
        if (packed && scale == 1) {
            std::copy_n(image.constScanLine(y), width * 3, out);
        } else if (packed) {
            const uchar *in = image.constScanLine(y);
            for (int x = 0; x < width; ++x, in += 3) {
                for (int copy = 0; copy < scale; ++copy, out += 3)
                    std::copy_n(in, 3, out);
            }
        } else {
            const auto *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const auto r = static_cast<uchar>(qRed(in[x]));
                const auto g = static_cast<uchar>(qGreen(in[x]));
                const auto b = static_cast<uchar>(qBlue(in[x]));
                for (int copy = 0; copy < scale; ++copy) {
                    *out++ = r;
                    *out++ = g;
                    *out++ = b;
                }
            }
        }
        for (int copy = 1; copy < scale; ++copy)
            std::copy_n(row, rowBytes, row + rowBytes * copy);
    }
    return raw;
}

QByteArray deflated(const QByteArray &raw)
{
    // One compressor per thread, kept: making one allocates and clears its tables, which
    // cost as much as compressing a small screen.
    thread_local const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor)
        return {};
    const auto size = static_cast<std::size_t>(raw.size());
    QByteArray out(static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), size)), Qt::Uninitialized);
    const std::size_t written = libdeflate_zlib_compress(compressor.get(), raw.constData(), size, out.data(),
                                                         static_cast<std::size_t>(out.size()));
    out.resize(static_cast<qsizetype>(written));
    out.squeeze();
    return out;
}

} // namespace

bool PngEncoder::Takes(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_RGB888;
}

QByteArray PngEncoder::Encode(const QImage &image, int scale)
{
    if (!Takes(image.format()) || image.isNull() || scale < 1)
        return {};
    const QByteArray data = deflated(rawRows(image, scale));
    if (data.isEmpty())
        return {};
    static constexpr std::array<char, 8> kSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    QByteArray header;
    appendBigEndian(header, static_cast<quint32>(image.width() * scale));
    appendBigEndian(header, static_cast<quint32>(image.height() * scale));
    // 8 bits per sample, truecolour, deflate, adaptive filtering method, no interlace
    header.append("\x08\x02\x00\x00\x00", 5);
    QByteArray out(kSignature.data(), kSignature.size());
    out.reserve(data.size() + 64);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", data);
    appendChunk(out, "IEND", {});
    return out;
}

} // namespace lsp
