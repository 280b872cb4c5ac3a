#pragma once

#include <QByteArray>
#include <QtEndian>

// PNG files built chunk by chunk, and damaged the ways that files are damaged on disk: a
// broken checksum, a file cut short, image data that ends early.
namespace damagedpng {

inline quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray Signature()
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8);
}

// A chunk with its checksum right.
inline QByteArray Chunk(const QByteArray &type, const QByteArray &data)
{
    return BigEndian32(static_cast<quint32>(data.size())) + type + data + BigEndian32(Crc32(type + data));
}

// The header of an 8-bit RGB picture (colour type 2) or of another colour type.
inline QByteArray Header(int width, int height, char colourType = 2)
{
    return BigEndian32(static_cast<quint32>(width)) + BigEndian32(static_cast<quint32>(height)) + '\x08' + colourType +
           QByteArray(3, '\0');
}

// Rows of an 8-bit RGB picture, each with its filter byte, all of one grey.
inline QByteArray Rows(int width, int height)
{
    return (QByteArray(1, '\0') + QByteArray(3 * width, '\x60')).repeated(height);
}

// Compressed image data (qCompress puts the length before the zlib stream).
inline QByteArray Deflated(const QByteArray &rows)
{
    return qCompress(rows).mid(4);
}

// A zlib stream of `count` zero bytes in one block of fixed codes: a literal, then copies
// of 258 bytes of 13 bits each, so that it inflates to about 160 times its size.
inline QByteArray ZeroStream(qint64 count)
{
    QByteArray out("\x78\x01", 2);
    quint32 bits = 0;
    int used = 0;
    const auto put = [&](quint32 value, int n) {
        bits |= value << used;
        used += n;
        for (; used >= 8; used -= 8, bits >>= 8)
            out += char(bits & 0xff);
    };
    // Huffman codes go out from their highest bit
    const auto putCode = [&](quint32 code, int n) {
        for (int i = n - 1; i >= 0; --i)
            put((code >> i) & 1, 1);
    };
    put(1, 1); // the last block
    put(1, 2); // of fixed codes
    qint64 left = count;
    for (; left > 0 && left < 259; --left)
        putCode(0x30, 8); // literal 0
    if (left > 0) {
        putCode(0x30, 8);
        --left;
    }
    for (; left >= 258; left -= 258) {
        putCode(0xc5, 8); // length 258
        putCode(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        putCode(0x30, 8);
    putCode(0, 7); // end of block
    if (used > 0)
        put(0, 8 - used);
    return out + BigEndian32(quint32(count % 65521) << 16 | 1u);
}

// An RGB picture, all black, whose image data goes on inflating past its rows for
// `extraBytes`, in chunks of at most 1 MiB.
inline QByteArray InflatingPng(int width, int height, qint64 extraBytes)
{
    const QByteArray stream = ZeroStream(qint64(height) * (3 * width + 1) + extraBytes);
    QByteArray png = Signature() + Chunk("IHDR", Header(width, height));
    for (qsizetype at = 0; at < stream.size(); at += 1 << 20)
        png += Chunk("IDAT", stream.mid(at, 1 << 20));
    return png + Chunk("IEND", QByteArray());
}

// Where the first chunk of the type starts in the file; -1 when it has none.
inline qsizetype ChunkAt(const QByteArray &png, const QByteArray &type)
{
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == type)
            return at;
        at += 12 + qsizetype(length);
    }
    return -1;
}

// The file with the checksum of its first chunk of the type broken.
inline QByteArray BadChecksum(QByteArray png, const QByteArray &type)
{
    const qsizetype at = ChunkAt(png, type);
    const qsizetype checksum = at + 8 + qsizetype(qFromBigEndian<quint32>(png.constData() + at));
    png[checksum] = static_cast<char>(png.at(checksum) ^ 0xff);
    return png;
}

// The file cut in the middle of the data of its first chunk of the type.
inline QByteArray CutInside(const QByteArray &png, const QByteArray &type)
{
    const qsizetype at = ChunkAt(png, type);
    return png.left(at + 8 + qsizetype(qFromBigEndian<quint32>(png.constData() + at)) / 2);
}

} // namespace damagedpng
