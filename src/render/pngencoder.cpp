#include "render/pngencoder.h"

#include <libdeflate.h>

#include <array>
#include <memory>
#include <vector>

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

// A zlib stream of a picture magnified by a whole factor, written straight from the
// picture: every row of blocks is the first row of pixels, each pixel `scale` times,
// followed by `scale - 1` repeats of it. Deflate says such bytes in few words: a
// repeated row is one match a row back, a pixel's copies one match three bytes back,
// and pixels like their left or upper neighbour one match each. One block with the
// fixed codes of the format; a general compressor spends most of its time finding what
// is known here beforehand.
class BlockDeflater {
public:
    BlockDeflater(const QImage &image, int scale)
        : m_image(image), m_scale(scale), m_width(image.width()), m_rowBytes(qsizetype(image.width()) * scale * 3 + 1)
    {}

    // Empty when the rows are too long for the format's window of 32 KiB.
    QByteArray deflated()
    {
        if (m_rowBytes > kWindow)
            return {};
        const bool above = m_rowBytes * m_scale <= kWindow;
        const Distance pixelBack = distanceCode(3);
        const Distance rowBack = distanceCode(m_rowBytes);
        const Distance rowAbove = above ? distanceCode(m_rowBytes * m_scale) : Distance{};
        // Every code says at least one byte in at most 9 bits, or at least three in at
        // most 31: the stream is never longer than 31/24 of the bytes it stands for.
        const qsizetype bytes = m_rowBytes * m_scale * m_image.height();
        m_out.resize(bytes / 24 * 31 + 64);
        m_at = reinterpret_cast<uchar *>(m_out.data());
        *m_at++ = 0x78; // deflate, 32 KiB window
        *m_at++ = 0x01; // no dictionary, check bits
        put(1, 1);      // the last block
        put(1, 2);      // fixed codes

        std::vector<uchar> row(static_cast<std::size_t>(m_rowBytes));
        quint32 adler = 1;
        for (int y = 0; y < m_image.height(); ++y) {
            const auto *pixels = reinterpret_cast<const QRgb *>(m_image.constScanLine(y));
            const auto *upper = y > 0 ? reinterpret_cast<const QRgb *>(m_image.constScanLine(y - 1)) : nullptr;
            literal(0); // no row filter
            for (int x = 0; x < m_width;) {
                const QRgb pixel = pixels[x] & 0xffffffu;
                int same = 0; // pixels from x that repeat the one left of x
                if (x > 0) {
                    const QRgb left = pixels[x - 1] & 0xffffffu;
                    while (x + same < m_width && (pixels[x + same] & 0xffffffu) == left)
                        ++same;
                }
                int below = 0; // pixels from x that repeat the ones above
                if (upper && above) {
                    while (x + below < m_width && ((pixels[x + below] ^ upper[x + below]) & 0xffffffu) == 0)
                        ++below;
                }
                if (below > same && below > 0) {
                    match(qsizetype(below) * 3 * m_scale, rowAbove);
                    x += below;
                } else if (same > 0) {
                    match(qsizetype(same) * 3 * m_scale, pixelBack);
                    x += same;
                } else {
                    literal(qRed(pixel));
                    literal(qGreen(pixel));
                    literal(qBlue(pixel));
                    if (m_scale > 1)
                        match(qsizetype(m_scale - 1) * 3, pixelBack);
                    ++x;
                }
            }
            for (int copy = 1; copy < m_scale; ++copy)
                match(m_rowBytes, rowBack);

            uchar *out = row.data();
            *out++ = 0;
            for (int x = 0; x < m_width; ++x) {
                for (int copy = 0; copy < m_scale; ++copy) {
                    *out++ = static_cast<uchar>(qRed(pixels[x]));
                    *out++ = static_cast<uchar>(qGreen(pixels[x]));
                    *out++ = static_cast<uchar>(qBlue(pixels[x]));
                }
            }
            for (int copy = 0; copy < m_scale; ++copy)
                adler = libdeflate_adler32(adler, row.data(), row.size());
        }
        symbol(256); // end of block
        if (m_count > 0)
            *m_at++ = static_cast<uchar>(m_bits);
        for (int shift = 24; shift >= 0; shift -= 8)
            *m_at++ = static_cast<uchar>(adler >> shift);
        m_out.resize(m_at - reinterpret_cast<uchar *>(m_out.data()));
        return m_out;
    }

private:
    static constexpr qsizetype kWindow = 32768;

    // Bits go out from the lowest up.
    void put(quint32 value, int count)
    {
        m_bits |= quint64(value) << m_count;
        m_count += count;
        while (m_count >= 8) {
            *m_at++ = static_cast<uchar>(m_bits);
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // Huffman codes go out from their highest bit, so they are kept reversed.
    static constexpr quint32 reversed(quint32 value, int length)
    {
        quint32 bits = 0;
        for (int i = 0; i < length; ++i)
            bits |= ((value >> i) & 1u) << (length - 1 - i);
        return bits;
    }
    struct Code {
        quint16 bits;
        quint8 length;
    };
    // The fixed literal/length code.
    static constexpr std::array<Code, 288> fixedCodes()
    {
        std::array<Code, 288> codes{};
        for (int value = 0; value < 288; ++value) {
            if (value < 144)
                codes[value] = {quint16(reversed(0x30 + value, 8)), 8};
            else if (value < 256)
                codes[value] = {quint16(reversed(0x190 + value - 144, 9)), 9};
            else if (value < 280)
                codes[value] = {quint16(reversed(value - 256, 7)), 7};
            else
                codes[value] = {quint16(reversed(0xc0 + value - 280, 8)), 8};
        }
        return codes;
    }
    // A literal byte or a length symbol.
    void symbol(int value)
    {
        static constexpr std::array<Code, 288> kCodes = fixedCodes();
        put(kCodes[std::size_t(value)].bits, kCodes[std::size_t(value)].length);
    }
    void literal(int byte) { symbol(byte); }
    // The distance code of the format, with its extra bits.
    struct Distance {
        quint32 bits = 0;
        int length = 0;
    };
    static Distance distanceCode(qsizetype distance)
    {
        static constexpr int kBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        int code = 29;
        while (kBase[code] > distance)
            --code;
        const int extra = code < 4 ? 0 : code / 2 - 1;
        return {reversed(quint32(code), 5) | quint32(distance - kBase[code]) << 5, 5 + extra};
    }
    // The length symbol of every length from 3 to 258, with its extra bits.
    struct Length {
        quint16 symbol = 0;
        quint8 extraBits = 0;
        quint8 extra = 0;
    };
    static constexpr std::array<Length, 259> lengthCodes()
    {
        constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        std::array<Length, 259> codes{};
        for (int length = 3; length <= 258; ++length) {
            int code = 28;
            while (kBase[code] > length)
                --code;
            codes[std::size_t(length)] = {quint16(257 + code), quint8(kExtra[code]), quint8(length - kBase[code])};
        }
        return codes;
    }
    // `length` bytes that repeat those `distance` bytes back, in pieces of 3 to 258.
    void match(qsizetype length, const Distance &distance)
    {
        static constexpr std::array<Length, 259> kLengths = lengthCodes();
        while (length > 0) {
            qsizetype piece = qMin<qsizetype>(length, 258);
            if (length - piece > 0 && length - piece < 3)
                piece = length - 3;
            const Length &code = kLengths[std::size_t(piece)];
            symbol(code.symbol);
            put(code.extra, code.extraBits);
            put(distance.bits, distance.length);
            length -= piece;
        }
    }

    const QImage &m_image;
    const int m_scale;
    const int m_width;
    const qsizetype m_rowBytes;
    QByteArray m_out;
    uchar *m_at = nullptr;
    quint64 m_bits = 0;
    int m_count = 0;
};

} // namespace

bool PngEncoder::Takes(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_RGB888;
}

QByteArray PngEncoder::Encode(const QImage &image, int scale)
{
    if (!Takes(image.format()) || image.isNull() || scale < 1)
        return {};
    QByteArray data;
    // Magnified pictures as blocks, which the block writer says at once; 24-bit rows in
    // the general compressor.
    if (scale > 1 && image.format() != QImage::Format_RGB888)
        data = BlockDeflater(image, scale).deflated();
    if (data.isEmpty())
        data = deflated(rawRows(image, scale));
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
