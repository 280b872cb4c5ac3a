#include "render/pngencoder.h"

#include <libdeflate.h>

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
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

// Code lengths of at most `limit` bits for symbols that occur `counts` times (0: not at
// all), by Huffman's construction. Where codes come out longer than the limit, they are
// cut to it, and the code is made complete again by moving leaves of the tree down,
// each step taking one leaf off the deepest level and splitting a leaf of the deepest
// level above it into two; the lengths then go to the symbols anew, the shortest to the
// most frequent. At least two symbols must occur, so that every code is complete.
std::vector<quint8> codeLengths(const std::vector<quint32> &counts, int limit)
{
    const std::size_t n = counts.size();
    // The symbols that occur, rarest first, then the merged nodes in the order made:
    // those come out in ascending counts too, so the two rarest of all are always at
    // the front of one list or the other.
    std::vector<int> byCount;
    for (std::size_t symbol = 0; symbol < n; ++symbol) {
        if (counts[symbol] > 0)
            byCount.push_back(int(symbol));
    }
    std::stable_sort(byCount.begin(), byCount.end(),
                     [&counts](int a, int b) { return counts[std::size_t(a)] < counts[std::size_t(b)]; });
    const std::size_t leaves = byCount.size();
    std::vector<quint64> weight(2 * leaves, 0);
    std::vector<std::size_t> parent(2 * leaves, 0);
    for (std::size_t leaf = 0; leaf < leaves; ++leaf)
        weight[leaf] = counts[std::size_t(byCount[leaf])];
    std::size_t nextLeaf = 0;
    std::size_t nextMerged = leaves;
    std::size_t made = leaves;
    const auto rarest = [&] {
        if (nextLeaf < leaves && (nextMerged == made || weight[nextLeaf] <= weight[nextMerged]))
            return nextLeaf++;
        return nextMerged++;
    };
    while (made < 2 * leaves - 1) {
        const std::size_t first = rarest();
        const std::size_t second = rarest();
        weight[made] = weight[first] + weight[second];
        parent[first] = made;
        parent[second] = made;
        ++made;
    }
    // depths from the root down: merged nodes are made after their children
    std::vector<int> depth(made, 0);
    for (std::size_t node = made - 1; node-- > 0;)
        depth[node] = depth[parent[node]] + 1;
    std::vector<quint8> lengths(n, 0);
    int longest = 0;
    for (std::size_t leaf = 0; leaf < leaves; ++leaf) {
        lengths[std::size_t(byCount[leaf])] = quint8(std::min(depth[leaf], 255));
        longest = std::max(longest, depth[leaf]);
    }
    if (longest <= limit)
        return lengths;

    std::vector<int> perLength(std::size_t(limit) + 1, 0);
    for (std::size_t leaf = 0; leaf < leaves; ++leaf)
        ++perLength[std::size_t(std::min(depth[leaf], limit))];
    // the code's sum of 2^-length, in units of 2^-limit: 2^limit when complete
    quint64 total = 0;
    for (int length = 1; length <= limit; ++length)
        total += quint64(perLength[std::size_t(length)]) << (limit - length);
    while (total != quint64(1) << limit) {
        --perLength[std::size_t(limit)];
        for (int length = limit - 1; length > 0; --length) {
            if (perLength[std::size_t(length)] > 0) {
                --perLength[std::size_t(length)];
                perLength[std::size_t(length) + 1] += 2;
                break;
            }
        }
        --total;
    }
    // the shortest lengths to the most frequent symbols, which come last
    auto leaf = byCount.crbegin();
    for (int length = 1; length <= limit; ++length) {
        for (int i = 0; i < perLength[std::size_t(length)]; ++i)
            lengths[std::size_t(*leaf++)] = quint8(length);
    }
    return lengths;
}

// The canonical codes of the format for code lengths, bit-reversed: Huffman codes go out
// from their highest bit, and the writer puts bits from the lowest up.
std::vector<quint16> canonicalCodes(const std::vector<quint8> &lengths)
{
    std::array<int, 16> perLength{};
    for (const quint8 length : lengths)
        ++perLength[length];
    perLength[0] = 0;
    std::array<int, 16> nextCode{};
    int code = 0;
    for (int length = 1; length < 16; ++length) {
        code = (code + perLength[std::size_t(length - 1)]) << 1;
        nextCode[std::size_t(length)] = code;
    }
    std::vector<quint16> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int length = lengths[symbol];
        if (length == 0)
            continue;
        const int value = nextCode[std::size_t(length)]++;
        int reversed = 0;
        for (int bit = 0; bit < length; ++bit)
            reversed |= ((value >> bit) & 1) << (length - 1 - bit);
        codes[symbol] = quint16(reversed);
    }
    return codes;
}

// The length symbol of every length from 3 to 258, with its extra bits.
struct Length {
    quint16 symbol = 0;
    quint8 extraBits = 0;
    quint8 extra = 0;
};
constexpr std::array<Length, 259> lengthCodes()
{
    constexpr int kBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Length, 259> codes{};
    for (int length = 3; length <= 258; ++length) {
        int code = 28;
        while (kBase[code] > length)
            --code;
        codes[std::size_t(length)] = {quint16(257 + code), quint8(kExtra[code]), quint8(length - kBase[code])};
    }
    return codes;
}
constexpr std::array<Length, 259> kLengths = lengthCodes();

// A zlib stream of a picture magnified by a whole factor (1 included), written straight
// from the picture: every row of blocks is the first row of pixels, each pixel `scale`
// times, followed by `scale - 1` repeats of it. Deflate says such bytes in few words: a
// repeated row is one match a row back, a pixel's copies one match three bytes back,
// and pixels like their left or upper neighbour one match each. A general compressor
// spends most of its time finding what is known here beforehand. The words are then
// coded in one block, with codes made for this picture's words (or the format's fixed
// codes, where those come out shorter).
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
        m_distances[kPixelBack] = distanceCode(3);
        m_distances[kRowBack] = distanceCode(m_rowBytes);
        m_distances[kRowAbove] = above ? distanceCode(m_rowBytes * m_scale) : Distance{};

        std::vector<uchar> row(static_cast<std::size_t>(m_rowBytes) + 4);
        m_words.reserve(std::size_t(m_image.width()) * std::size_t(m_image.height()));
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
                    match(qsizetype(below) * 3 * m_scale, kRowAbove);
                    x += below;
                } else if (same > 0) {
                    match(qsizetype(same) * 3 * m_scale, kPixelBack);
                    x += same;
                } else {
                    literal(qRed(pixel));
                    literal(qGreen(pixel));
                    literal(qBlue(pixel));
                    if (m_scale > 1)
                        match(qsizetype(m_scale - 1) * 3, kPixelBack);
                    ++x;
                }
            }
            for (int copy = 1; copy < m_scale; ++copy)
                match(m_rowBytes, kRowBack);

            // the row's bytes for its check sum: each pixel's R, G, B as the low bytes of
            // one 32-bit store, the next store writing over the fourth
            uchar *out = row.data();
            *out++ = 0;
            for (int x = 0; x < m_width; ++x) {
                const quint32 rgb =
                    qToLittleEndian(quint32(qRed(pixels[x]) | qGreen(pixels[x]) << 8 | qBlue(pixels[x]) << 16));
                for (int copy = 0; copy < m_scale; ++copy, out += 3)
                    std::memcpy(out, &rgb, 4);
            }
            for (int copy = 0; copy < m_scale; ++copy)
                adler = libdeflate_adler32(adler, row.data(), std::size_t(m_rowBytes));
        }
        ++m_literalCounts[256]; // end of block

        QByteArray out;
        // The fixed codes say a byte in at most 9 bits, or three in at most 31; codes of
        // the picture's own are taken only where they come out shorter, description
        // included.
        const qsizetype bytes = m_rowBytes * m_scale * m_image.height();
        out.resize(bytes / 24 * 31 + 1024);
        m_at = reinterpret_cast<uchar *>(out.data());
        *m_at++ = 0x78; // deflate, 32 KiB window
        *m_at++ = 0x01; // no dictionary, check bits
        put(1, 1);      // the last block
        writeBlock();
        for (; m_count > 0; m_count -= 8, m_bits >>= 8)
            *m_at++ = static_cast<uchar>(m_bits);
        for (int shift = 24; shift >= 0; shift -= 8)
            *m_at++ = static_cast<uchar>(adler >> shift);
        out.resize(m_at - reinterpret_cast<uchar *>(out.data()));
        return out;
    }

private:
    static constexpr qsizetype kWindow = 32768;
    // The three distances that matches go back.
    enum Back : quint8 { kPixelBack, kRowBack, kRowAbove, kLiteral = 0xff };

    // A literal byte or a match of 3 to 258 bytes.
    struct Word {
        quint16 value; // the byte, or the length
        Back back;
    };

    // Bits go out from the lowest up.
    // At most 16 bits a call; they are held until 32 can go at once.
    void put(quint32 value, int count)
    {
        m_bits |= quint64(value) << m_count;
        m_count += count;
        if (m_count >= 32) {
            const auto word = static_cast<quint32>(m_bits);
            for (int shift = 0; shift < 32; shift += 8)
                *m_at++ = static_cast<uchar>(word >> shift);
            m_bits >>= 32;
            m_count -= 32;
        }
    }
    // The fixed literal/length code lengths of the format.
    static int fixedLength(int symbol) { return symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8; }
    // The distance code of the format, with its extra bits.
    struct Distance {
        int code = 0;
        quint32 extra = 0;
        int extraBits = 0;
    };
    static Distance distanceCode(qsizetype distance)
    {
        static constexpr int kBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                        33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                        1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        int code = 29;
        while (kBase[code] > distance)
            --code;
        return {code, quint32(distance - kBase[code]), code < 4 ? 0 : code / 2 - 1};
    }

    void literal(int byte)
    {
        m_words.push_back({quint16(byte), kLiteral});
        ++m_literalCounts[std::size_t(byte)];
    }
    // `length` bytes that repeat those `back` bytes back, in pieces of 3 to 258.
    void match(qsizetype length, Back back)
    {
        while (length > 0) {
            qsizetype piece = qMin<qsizetype>(length, 258);
            if (length - piece > 0 && length - piece < 3)
                piece = length - 3;
            m_words.push_back({quint16(piece), back});
            ++m_literalCounts[kLengths[std::size_t(piece)].symbol];
            ++m_distanceCounts[std::size_t(m_distances[back].code)];
            length -= piece;
        }
    }

    // Two symbols at least in a code, so that it is complete (the format takes no other
    // code of lengths, and one used distance only with a code of one bit): the first
    // ones are counted once where needed, which costs a code length in the description.
    static void atLeastTwo(std::vector<quint32> &counts)
    {
        for (std::size_t symbol = 0;
             std::count_if(counts.begin(), counts.end(), [](quint32 count) { return count > 0; }) < 2; ++symbol)
            counts[symbol] = std::max<quint32>(counts[symbol], 1);
    }

    // The block's header, its codes' description and its words.
    void writeBlock()
    {
        std::vector<quint32> literalCounts(m_literalCounts.begin(), m_literalCounts.end());
        std::vector<quint32> distanceCounts(m_distanceCounts.begin(), m_distanceCounts.end());
        atLeastTwo(literalCounts);
        atLeastTwo(distanceCounts);
        const std::vector<quint8> literalLengths = codeLengths(literalCounts, 15);
        const std::vector<quint8> distanceLengths = codeLengths(distanceCounts, 15);

        int literalCodes = 286;
        while (literalCodes > 257 && literalLengths[std::size_t(literalCodes - 1)] == 0)
            --literalCodes;
        int distanceCodes = 30;
        while (distanceCodes > 1 && distanceLengths[std::size_t(distanceCodes - 1)] == 0)
            --distanceCodes;
        // The code lengths, with runs said by the format's repeat symbols: 16 repeats the
        // last length 3 to 6 times, 17 and 18 say 3 to 10 and 11 to 138 zeros.
        std::vector<quint8> all(literalLengths.begin(), literalLengths.begin() + literalCodes);
        all.insert(all.end(), distanceLengths.begin(), distanceLengths.begin() + distanceCodes);
        struct Said {
            quint8 symbol;
            quint8 extra;
        };
        std::vector<Said> said;
        for (std::size_t i = 0; i < all.size();) {
            std::size_t run = 1;
            while (i + run < all.size() && all[i + run] == all[i])
                ++run;
            if (all[i] == 0 && run >= 3) {
                const std::size_t piece = std::min<std::size_t>(run, 138);
                said.push_back(piece >= 11 ? Said{18, quint8(piece - 11)} : Said{17, quint8(piece - 3)});
                i += piece;
            } else if (all[i] != 0 && run >= 4) {
                const std::size_t piece = std::min<std::size_t>(run - 1, 6);
                said.push_back({all[i], 0});
                said.push_back({16, quint8(piece - 3)});
                i += piece + 1;
            } else {
                said.push_back({all[i], 0});
                i += 1;
            }
        }
        std::vector<quint32> lengthCounts(19, 0);
        for (const Said &s : said)
            ++lengthCounts[s.symbol];
        atLeastTwo(lengthCounts);
        const std::vector<quint8> lengthLengths = codeLengths(lengthCounts, 7);
        static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int lengthCodeCount = 19;
        while (lengthCodeCount > 4 && lengthLengths[std::size_t(kOrder[lengthCodeCount - 1])] == 0)
            --lengthCodeCount;

        // The fixed codes where they say the words in fewer bits than a code of its own
        // with its description.
        static constexpr int kRepeatExtra[19] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
        quint64 ownBits = 14 + 3 * quint64(lengthCodeCount);
        for (const Said &s : said)
            ownBits += lengthLengths[s.symbol] + kRepeatExtra[s.symbol];
        quint64 fixedBits = 0;
        for (int symbol = 0; symbol < 286; ++symbol) {
            ownBits += quint64(m_literalCounts[std::size_t(symbol)]) * literalLengths[std::size_t(symbol)];
            fixedBits += quint64(m_literalCounts[std::size_t(symbol)]) * quint64(fixedLength(symbol));
        }
        for (int symbol = 0; symbol < 30; ++symbol) {
            ownBits += quint64(m_distanceCounts[std::size_t(symbol)]) * distanceLengths[std::size_t(symbol)];
            fixedBits += quint64(m_distanceCounts[std::size_t(symbol)]) * 5;
        }

        std::vector<quint16> literalCodesOf;
        std::vector<quint8> literalLengthsOf;
        std::vector<quint16> distanceCodesOf;
        std::vector<quint8> distanceLengthsOf;
        if (fixedBits <= ownBits) {
            put(1, 2); // fixed codes
            literalLengthsOf.resize(288);
            for (int symbol = 0; symbol < 288; ++symbol)
                literalLengthsOf[std::size_t(symbol)] = quint8(fixedLength(symbol));
            distanceLengthsOf.assign(30, 5);
        } else {
            put(2, 2); // codes of its own
            put(quint32(literalCodes - 257), 5);
            put(quint32(distanceCodes - 1), 5);
            put(quint32(lengthCodeCount - 4), 4);
            for (int i = 0; i < lengthCodeCount; ++i)
                put(lengthLengths[std::size_t(kOrder[i])], 3);
            const std::vector<quint16> lengthCodesOf = canonicalCodes(lengthLengths);
            for (const Said &s : said) {
                put(lengthCodesOf[s.symbol], lengthLengths[s.symbol]);
                put(s.extra, kRepeatExtra[s.symbol]);
            }
            literalLengthsOf = literalLengths;
            distanceLengthsOf = distanceLengths;
        }
        literalCodesOf = canonicalCodes(literalLengthsOf);
        distanceCodesOf = canonicalCodes(distanceLengthsOf);

        for (const Word &word : m_words) {
            if (word.back == kLiteral) {
                put(literalCodesOf[word.value], literalLengthsOf[word.value]);
                continue;
            }
            const Length &length = kLengths[word.value];
            put(literalCodesOf[length.symbol], literalLengthsOf[length.symbol]);
            put(length.extra, length.extraBits);
            const Distance &distance = m_distances[word.back];
            put(distanceCodesOf[std::size_t(distance.code)], distanceLengthsOf[std::size_t(distance.code)]);
            put(distance.extra, distance.extraBits);
        }
        put(literalCodesOf[256], literalLengthsOf[256]);
    }

    const QImage &m_image;
    const int m_scale;
    const int m_width;
    const qsizetype m_rowBytes;
    std::array<Distance, 3> m_distances{};
    std::vector<Word> m_words;
    std::array<quint32, 286> m_literalCounts{};
    std::array<quint32, 30> m_distanceCounts{};
    uchar *m_at = nullptr;
    quint64 m_bits = 0;
    int m_count = 0;
};

} // namespace

bool PngEncoder::Takes(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_RGB888;
}

QByteArray PngEncoder::Encode(const QImage &image, int scale, Goal goal)
{
    if (!Takes(image.format()) || image.isNull() || scale < 1)
        return {};
    QByteArray data;
    if ((scale > 1 || goal == Goal::Quick) && image.format() != QImage::Format_RGB888)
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
