#include "render/pngreadthrough.h"

#include <QSysInfo>
#include <QtEndian>

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace lsp {

namespace {

// Everything that lives across libpng's jump back from an error: it belongs to the
// caller, so that the jump leaves nothing of C++ half done in between.
struct Reading {
    explicit Reading(const QByteArray &data) : bytes(data) {}
    const QByteArray &bytes;
    qsizetype at = 0;
    // Where the next chunk's length and type start, as the chunks' own lengths lay them
    // out: libpng reads each chunk's header whole, there.
    qint64 nextChunk = 8;
    bool headerSeen = false;
    // True while the chunks after the image data are read.
    bool atEnd = false;
    QSize size;
    QString fault;
    std::vector<png_byte> row;
    // Whether the rows go into `image` (see keepsRows).
    bool keep = false;
    QImage image;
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

// The chunks whose data libpng reads into a buffer of the length they claim.
bool buffersWhole(QByteArrayView type)
{
    for (const char *whole : {"tEXt", "zTXt", "iTXt", "sPLT", "eXIf", "pCAL", "sCAL"}) {
        if (type == QByteArrayView(whole, 4))
            return true;
    }
    return false;
}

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
    if (reading->at == reading->nextChunk && length == 8) {
        const quint32 claimed = qFromBigEndian<quint32>(reading->bytes.constData() + reading->at);
        const QByteArrayView type(reading->bytes.constData() + reading->at + 4, 4);
        reading->nextChunk = reading->at + 8 + qint64(claimed) + 4;
        // libpng allocates what these chunks claim before it reads them, and a few bytes
        // can claim gigabytes; their data runs past the file's end, which libpng would
        // then fault as this read does
        if (reading->headerSeen && qint64(claimed) > qint64(left) - 8 && buffersWhole(type))
            png_error(png, "Read Error");
        reading->headerSeen = true;
    }
    std::memcpy(data, reading->bytes.constData() + reading->at, length);
    reading->at += static_cast<qsizetype>(length);
}

// Whether the rows read through are the picture that Qt's decoder would give, so that
// they are kept instead of decoded a second time: 8-bit RGB and RGBA, not interlaced,
// without a transparent colour and without the chunks that Qt turns into another format
// or a colour space (gamma, chromaticities, ICC profile, sRGB, significant bits, a
// background colour), which the decoder is left to read as before. The decoder makes
// RGB32 of RGB (its bytes B, G, R, 0xff in memory) and ARGB32 of RGBA, not premultiplied.
bool keepsRows(png_structp png, png_infop info)
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    const png_byte colourType = png_get_color_type(png, info);
    return png_get_bit_depth(png, info) == 8 &&
           (colourType == PNG_COLOR_TYPE_RGB || colourType == PNG_COLOR_TYPE_RGB_ALPHA) &&
           png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
           png_get_valid(png, info,
                         PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP | PNG_INFO_sRGB |
                             PNG_INFO_sBIT | PNG_INFO_bKGD) == 0;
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
    reading.keep = reading.keep && keepsRows(png, info);
    if (reading.keep) {
        png_set_bgr(png);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB)
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        reading.image = QImage(reading.size, png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB
                                                 ? QImage::Format_RGB32
                                                 : QImage::Format_ARGB32);
        reading.keep = !reading.image.isNull();
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    reading.row.resize(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_bytep row = reading.keep ? reading.image.scanLine(static_cast<int>(y)) : reading.row.data();
            png_read_row(png, row, nullptr);
        }
    }
    reading.atEnd = true;
    png_read_end(png, end);
}

quint32 bigEndian(const QByteArray &bytes, qsizetype at)
{
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    const char b[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(b, 4);
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, static_cast<quint32>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    appendBigEndian(out, static_cast<quint32>(
                             libdeflate_crc32(0, out.constData() + start, static_cast<std::size_t>(data.size() + 4))));
}

// The bytes that the rows of a picture inflate to: a filter byte and the packed pixels
// of each row, pass by pass for an interlaced picture.
qint64 rowDataBytes(quint32 width, quint32 height, int bitsPerPixel, bool interlaced)
{
    const auto rowsOf = [bitsPerPixel](qint64 w, qint64 h) {
        return w == 0 || h == 0 ? 0 : h * ((w * bitsPerPixel + 7) / 8 + 1);
    };
    if (!interlaced)
        return rowsOf(width, height);
    // Adam7: the first column and row of each pass, and its steps
    static constexpr int kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static constexpr int kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    qint64 total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        const qint64 w = (qint64(width) - kStart[pass][0] + kStep[pass][0] - 1) / kStep[pass][0];
        const qint64 h = (qint64(height) - kStart[pass][1] + kStep[pass][1] - 1) / kStep[pass][1];
        total += rowsOf(qMax<qint64>(w, 0), qMax<qint64>(h, 0));
    }
    return total;
}

// The picture with the compressed data that its rows do not need dropped, when that data
// inflates to more than a few times what the rows need; empty otherwise, and for every
// file whose chunks or data are not sound, which libpng then reads and judges as it is.
QByteArray trimmedInflation(const QByteArray &bytes, int maxSide)
{
    static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 8 + 25 || std::memcmp(bytes.constData(), kSignature, 8) != 0)
        return {};
    // the chunks: the header first, the image data in one run of chunks
    qsizetype at = 8;
    qsizetype firstData = -1;
    qsizetype afterData = -1;
    // where each chunk's image data starts in the file, and its length
    std::vector<std::pair<qsizetype, uInt>> spans;
    QByteArray head; // the stream's first two bytes
    quint32 width = 0, height = 0;
    int bitsPerPixel = 0;
    bool interlaced = false;
    while (at + 12 <= bytes.size()) {
        const quint32 length = bigEndian(bytes, at);
        if (length > quint32(bytes.size() - at - 12))
            return {};
        const QByteArray type = bytes.mid(at + 4, 4);
        const qsizetype next = at + 12 + qsizetype(length);
        if (at == 8) {
            if (type != "IHDR" || length != 13)
                return {};
            width = bigEndian(bytes, at + 8);
            height = bigEndian(bytes, at + 12);
            const int depth = uchar(bytes[at + 16]);
            const int colourType = uchar(bytes[at + 17]);
            interlaced = bytes[at + 20] == 1;
            static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
            if (colourType > 6 || kChannels[colourType] == 0 || depth == 0 || depth > 16)
                return {};
            bitsPerPixel = kChannels[colourType] * depth;
        } else if (type == "IDAT") {
            if (afterData >= 0)
                return {};
            if (firstData < 0)
                firstData = at;
            // a damaged chunk is libpng's to report, as it would
            const quint32 crc = static_cast<quint32>(
                libdeflate_crc32(0, bytes.constData() + at + 4, static_cast<std::size_t>(length) + 4));
            if (crc != bigEndian(bytes, next - 4))
                return {};
            spans.emplace_back(at + 8, uInt(length));
            head.append(bytes.constData() + at + 8, qMin<qsizetype>(length, 2 - head.size()));
        } else if (firstData >= 0 && afterData < 0) {
            afterData = at;
        }
        at = next;
        if (type == "IEND")
            break;
    }
    if (firstData < 0 || afterData < 0 || width == 0 || height == 0 || width > quint32(maxSide) ||
        height > quint32(maxSide))
        return {};
    const qint64 needed = rowDataBytes(width, height, bitsPerPixel, interlaced);

    // A raw inflate after the stream's own two header bytes, with the largest window, as
    // libpng is told to read.
    if (head.size() < 2 || (uchar(head[0]) & 0x0f) != 8 || ((uchar(head[0]) << 8) | uchar(head[1])) % 31 != 0 ||
        (uchar(head[1]) & 0x20) != 0)
        return {};
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK)
        return {};
    const qint64 bound = needed + needed / 2 + 64 * 1024;
    QByteArray rows(static_cast<qsizetype>(needed), Qt::Uninitialized);
    std::vector<Bytef> spill(64 * 1024);
    stream.next_out = reinterpret_cast<Bytef *>(rows.data());
    stream.avail_out = static_cast<uInt>(needed);
    qint64 inflated = 0;
    int status = Z_OK;
    std::size_t chunk = 0;
    qsizetype skip = 2; // the stream's header, read above
    while (status == Z_OK && inflated < bound) {
        // the chunks' data in turn, straight from the file
        while (stream.avail_in == 0 && chunk < spans.size()) {
            const auto [start, length] = spans[chunk++];
            const qsizetype skipped = qMin<qsizetype>(skip, length);
            skip -= skipped;
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData() + start + skipped));
            stream.avail_in = uInt(length - skipped);
        }
        if (stream.avail_out == 0) {
            stream.next_out = spill.data();
            stream.avail_out = static_cast<uInt>(qMin<qint64>(qint64(spill.size()), bound - inflated));
        }
        const uInt before = stream.avail_out;
        status = inflate(&stream, Z_NO_FLUSH);
        inflated += before - stream.avail_out;
        if (status == Z_BUF_ERROR && stream.avail_out != 0 && chunk >= spans.size())
            break;
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&stream);
    // ended within the bound, damaged or short: libpng reads it as it is
    if (status != Z_OK || inflated < bound)
        return {};

    QByteArray trimmed = bytes.left(firstData);
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor *)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor)
        return {};
    QByteArray data(static_cast<qsizetype>(libdeflate_zlib_compress_bound(compressor.get(), rows.size())),
                    Qt::Uninitialized);
    const std::size_t written =
        libdeflate_zlib_compress(compressor.get(), rows.constData(), rows.size(), data.data(), data.size());
    if (written == 0)
        return {};
    data.truncate(static_cast<qsizetype>(written));
    appendChunk(trimmed, "IDAT", data);
    trimmed.append(bytes.mid(afterData));
    return trimmed;
}

// Undoes a row's PNG filter in place: `cur` the row's `count` bytes, `up` the row above
// (zeros for the first), `n` bytes to a pixel (3 or 4). False for a filter that PNG does
// not have. The Paeth filter, which most encoders choose for most rows, takes a pixel at a
// time in 16-bit lanes.
template<std::size_t n>
bool unfiltered(uchar filter, uchar *__restrict cur, const uchar *__restrict up, std::size_t count)
{
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = n; i < count; ++i)
            cur[i] = uchar(cur[i] + cur[i - n]);
        return true;
    case 2:
        for (std::size_t i = 0; i < count; ++i)
            cur[i] = uchar(cur[i] + up[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < n; ++i)
            cur[i] = uchar(cur[i] + (up[i] >> 1));
        for (std::size_t i = n; i < count; ++i)
            cur[i] = uchar(cur[i] + ((cur[i - n] + up[i]) >> 1));
        return true;
    case 4:
        break;
    default:
        return false;
    }
    // Paeth: the first pixel has nothing to its left, and takes the one above
    for (std::size_t i = 0; i < n; ++i)
        cur[i] = uchar(cur[i] + up[i]);
#if defined(__SSE2__)
    // The neighbour nearest to a + b - c, with ties to a, then b: pa = |b - c|,
    // pb = |a - c|, pc = |a + b - 2c|.
    const __m128i zero = _mm_setzero_si128();
    const auto load = [&zero](const uchar *at) {
        quint32 v;
        std::memcpy(&v, at, 4);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), zero);
    };
    const auto magnitude = [&zero](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    __m128i a = load(cur);
    __m128i c = load(up);
    for (std::size_t i = n; i < count; i += n) {
        const __m128i b = load(up + i);
        const __m128i x = load(cur + i);
        const __m128i toB = _mm_sub_epi16(b, c);
        const __m128i toA = _mm_sub_epi16(a, c);
        const __m128i pa = magnitude(toB);
        const __m128i pb = magnitude(toA);
        const __m128i pc = magnitude(_mm_add_epi16(toA, toB));
        const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
        const __m128i takeA = _mm_cmpeq_epi16(least, pa);
        const __m128i takeB = _mm_andnot_si128(takeA, _mm_cmpeq_epi16(least, pb));
        const __m128i takeC = _mm_andnot_si128(_mm_or_si128(takeA, takeB), _mm_set1_epi16(-1));
        const __m128i nearest = _mm_or_si128(_mm_or_si128(_mm_and_si128(takeA, a), _mm_and_si128(takeB, b)),
                                             _mm_and_si128(takeC, c));
        a = _mm_and_si128(_mm_add_epi16(x, nearest), _mm_set1_epi16(0xff));
        const auto pixel = quint32(_mm_cvtsi128_si32(_mm_packus_epi16(a, zero)));
        std::memcpy(cur + i, &pixel, n);
        c = b;
    }
#else
    for (std::size_t i = n; i < count; ++i) {
        const int a = cur[i - n], b = up[i], c = up[i - n];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        cur[i] = uchar(cur[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
    }
#endif
    return true;
}

// The picture of a plain PNG, decoded without libpng: 8-bit RGB or RGBA, not interlaced,
// every chunk sound and of a kind that changes nothing in the decoder's picture (the
// header, the image data in one run, text, a time, the pixels' physical size, the end
// and nothing after it), data that inflates to exactly its rows and no further, and
// filters that libpng knows. That is what nearly every skin picture is, and decoding it
// here takes a single inflate where the read-through and the decoder took three. Null for
// anything else, which libpng then reads and judges as before.
QImage plainPicture(const QByteArray &bytes, int maxSide)
{
    static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || bytes.size() < 8 + 25 + 12 + 12 ||
        std::memcmp(bytes.constData(), kSignature, 8) != 0)
        return {};
    const char *data = bytes.constData();
    const auto isType = [data](qsizetype at, const char *type) { return std::memcmp(data + at + 4, type, 4) == 0; };
    quint32 width = 0, height = 0;
    int channels = 0;
    // where each image data chunk's bytes start, and their length
    std::vector<std::pair<qsizetype, quint32>> spans;
    qsizetype compressed = 0;
    bool ended = false;
    qsizetype at = 8;
    while (!ended) {
        if (at + 12 > bytes.size())
            return {};
        const quint32 length = bigEndian(bytes, at);
        if (length > 0x7fffffffu || length > quint64(bytes.size() - at - 12))
            return {};
        const qsizetype next = at + 12 + qsizetype(length);
        const auto crc = static_cast<quint32>(libdeflate_crc32(0, data + at + 4, std::size_t(length) + 4));
        if (crc != bigEndian(bytes, next - 4))
            return {};
        if (at == 8) {
            if (!isType(at, "IHDR") || length != 13)
                return {};
            width = bigEndian(bytes, at + 8);
            height = bigEndian(bytes, at + 12);
            const auto *field = reinterpret_cast<const uchar *>(data + at + 16);
            // depth, colour type, compression, filter method, interlace
            if (field[0] != 8 || (field[1] != 2 && field[1] != 6) || field[2] != 0 || field[3] != 0 || field[4] != 0)
                return {};
            channels = field[1] == 2 ? 3 : 4;
            if (width == 0 || height == 0 || width > quint32(maxSide) || height > quint32(maxSide))
                return {};
        } else if (isType(at, "IDAT")) {
            // one run of image data chunks
            if (!spans.empty() && spans.back().first + qsizetype(spans.back().second) + 4 != at)
                return {};
            spans.emplace_back(at + 8, length);
            compressed += length;
        } else if (isType(at, "IEND")) {
            if (length != 0 || spans.empty() || next != bytes.size())
                return {};
            ended = true;
        } else if (!(isType(at, "tEXt") || isType(at, "zTXt") || isType(at, "iTXt") || isType(at, "tIME") ||
                     (isType(at, "pHYs") && spans.empty()))) {
            return {};
        }
        at = next;
    }
    if (spans.empty())
        return {};

    // the compressed stream in one piece, copied only when it is in several chunks
    QByteArray joined;
    const char *stream = data + spans.front().first;
    if (spans.size() > 1) {
        joined.reserve(compressed);
        for (const auto &[start, length] : spans)
            joined.append(data + start, length);
        stream = joined.constData();
    }
    const std::size_t stride = std::size_t(width) * std::size_t(channels) + 1;
    const std::size_t needed = stride * height;
    // one byte more, read by the last pixel of a row of three-byte pixels
    std::vector<uchar> rows(needed + 1);
    // zlib, which inflates the data for libpng and so for the decoder: what it takes whole,
    // to exactly the rows and the stream's end, the decoder reads the same; what it
    // refuses goes the old way, to be judged as before
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK)
        return {};
    inflater.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream));
    inflater.avail_in = static_cast<uInt>(compressed);
    inflater.next_out = rows.data();
    inflater.avail_out = static_cast<uInt>(needed);
    const int status = inflate(&inflater, Z_FINISH);
    const bool whole = status == Z_STREAM_END && inflater.avail_in == 0 && inflater.avail_out == 0;
    inflateEnd(&inflater);
    if (!whole)
        return {};

    // Undo each row's filter in place, then lay its pixels out: RGB888 (the file's own bytes)
    // of RGB, ARGB32 not premultiplied of RGBA, as the decoder does.
    QImage picture(int(width), int(height), channels == 3 ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    const std::vector<uchar> none(stride);
    for (quint32 y = 0; y < height; ++y) {
        uchar *cur = rows.data() + y * stride + 1;
        const uchar *up = y > 0 ? cur - stride : none.data();
        if (!(channels == 3 ? unfiltered<3>(cur[-1], cur, up, stride - 1) : unfiltered<4>(cur[-1], cur, up, stride - 1)))
            return {};
        if (channels == 3) {
            std::memcpy(picture.scanLine(int(y)), cur, stride - 1);
        } else {
            auto *out = reinterpret_cast<quint32 *>(picture.scanLine(int(y)));
            for (quint32 x = 0; x < width; ++x, cur += 4)
                out[x] = quint32(cur[3]) << 24 | quint32(cur[0]) << 16 | quint32(cur[1]) << 8 | cur[2];
        }
    }
    return picture;
}

} // namespace

PngReadThrough::Result PngReadThrough::Read(const QByteArray &original, int maxSide, bool keepPicture)
{
    // a plain picture reads to the end and needs no trimming: decoding it here is
    // quicker than reading it through libpng
    if (QImage picture = plainPicture(original, maxSide); !picture.isNull())
        return {picture.size(), {}, {}, keepPicture ? std::move(picture) : QImage()};
    const QByteArray trimmed = trimmedInflation(original, maxSide);
    const QByteArray &bytes = trimmed.isEmpty() ? original : trimmed;
    Reading reading(bytes);
    reading.keep = keepPicture;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, onError, onWarning);
    if (!png)
        return {{}, QStringLiteral("out of memory"), {}, {}};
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
    if (!reading.fault.isEmpty() || !reading.keep)
        reading.image = QImage();
    return {reading.size, reading.fault, trimmed, reading.image};
}

bool PngReadThrough::CarriesNoAlpha(const QByteArray &bytes)
{
    static constexpr char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 8 + 25 || std::memcmp(bytes.constData(), kSignature, 8) != 0 || bytes.mid(12, 4) != "IHDR")
        return false;
    const auto colourType = static_cast<uchar>(bytes[25]);
    if (colourType != 0 && colourType != 2 && colourType != 3)
        return false;
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const QByteArrayView type(bytes.constData() + at + 4, 4);
        if (type == "IDAT")
            return true;
        if (type == "tRNS")
            return false;
        const quint32 length = bigEndian(bytes, at);
        if (length > quint64(bytes.size() - at - 12))
            return false;
        at += 12 + qsizetype(length);
    }
    return false;
}

} // namespace lsp
