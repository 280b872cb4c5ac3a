#include "render/tbitmapplus.h"

#include "skin/atomicwrite.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"

#include "render/pngencoder.h"
#include "render/pngreadthrough.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace lsp {

namespace {

// The decoder may not allocate more than a picture of MaxSide by MaxSide pixels at
// 8 bytes per pixel (the widest format a decoder hands back), so that a file that
// lies about its size in a later header cannot make us allocate gigabytes.
constexpr int AllocationLimitMb = TBitmapPlus::MaxSide / 1024 * TBitmapPlus::MaxSide / 1024 * 8 + 32;

bool sizeAcceptable(const QSize &size)
{
    return size.isValid() && size.width() > 0 && size.height() > 0 && size.width() <= TBitmapPlus::MaxSide &&
           size.height() <= TBitmapPlus::MaxSide;
}

// A reader of exactly one decoder, the one that the content names: no other decoder
// is ever tried on the bytes.
void openReader(QImageReader &reader, QBuffer &buffer, const QByteArray &format)
{
    buffer.seek(0);
    reader.setDevice(&buffer);
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    // the pixels as stored, as the file's size says; no orientation tag is applied
    reader.setAutoTransform(false);
    reader.setAllocationLimit(AllocationLimitMb);
}

using Unreadable = TBitmapPlus::Unreadable;

std::optional<QImage> refuse(Unreadable *why, Unreadable::Reason reason, QSize size = {},
                             const QString &decoderMessage = {})
{
    if (why)
        *why = {reason, size, decoderMessage};
    return std::nullopt;
}

// Nothing or, when the size is a real one over the limits, the reason that says so.
std::optional<QImage> refuseSize(Unreadable *why, const QSize &size)
{
    return size.isValid() && !size.isEmpty() ? refuse(why, Unreadable::TooManyPixels, size)
                                             : refuse(why, Unreadable::Damaged);
}

// Reads the next picture of the reader, refusing it before decoding when its declared
// size is invalid or too large.
std::optional<QImage> readChecked(QImageReader &reader, Unreadable *why = nullptr)
{
    const QSize declared = reader.size();
    if (!sizeAcceptable(declared))
        return refuseSize(why, declared);
    QImage image;
    if (!reader.read(&image))
        return refuse(why, Unreadable::Damaged);
    if (!sizeAcceptable(image.size()))
        return refuseSize(why, image.size());
    return image;
}

// Decodes frame `frameIndex` of the picture. A frame that cannot be selected gives the
// first frame; a picture that cannot be decoded gives nothing. The first frame is read
// without counting the others: a file of many thousand pages costs no more than one.
std::optional<QImage> readFrame(const QByteArray &bytes, const QByteArray &format, int &frameIndex, Unreadable *why)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    openReader(reader, buffer, format);
    if (!reader.canRead())
        return refuse(why, Unreadable::Damaged);
    if (frameIndex <= 0) {
        frameIndex = 0;
        return readChecked(reader, why);
    }
    const int count = reader.imageCount();
    if (count > 0 && frameIndex >= count)
        frameIndex = 0;
    if (frameIndex == 0)
        return readChecked(reader, why);
    if (reader.jumpToImage(frameIndex))
        return readChecked(reader, why);
    // GIF has no random access: its frames are decoded one after another
    for (int i = 0; i < frameIndex; ++i) {
        if (!readChecked(reader)) {
            frameIndex = 0;
            QImageReader first;
            openReader(first, buffer, format);
            return readChecked(first, why);
        }
    }
    return readChecked(reader, why);
}

// The number of scans of a JPEG, counted over its markers as the decoder meets them:
// segments are skipped by their lengths, entropy-coded data up to the next marker.
int jpegScanCount(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    int scans = 0;
    qsizetype pos = 2;
    while (pos + 1 < size) {
        // a decoder skips anything up to the next marker
        if (data[pos] != 0xFF) {
            ++pos;
            continue;
        }
        const unsigned char marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        pos += 2;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD9)
            break;
        if (pos + 1 >= size)
            break;
        const qsizetype length = data[pos] << 8 | data[pos + 1];
        pos += length;
        if (marker == 0xDA && ++scans > TBitmapPlus::MaxJpegScans)
            break;
    }
    return scans;
}

bool readExactly(QIODevice &device, char *data, qint64 size)
{
    return device.read(data, size) == size;
}

bool skipSubBlocks(QIODevice &device)
{
    for (;;) {
        char length = 0;
        if (!readExactly(device, &length, 1))
            return false;
        if (length == 0)
            return true;
        if (!device.skip(static_cast<unsigned char>(length)))
            return false;
    }
}

std::optional<QList<QRgb>> readGifColourTable(QIODevice &device, unsigned char packedFields)
{
    const int entries = 2 << (packedFields & 0x07);
    QByteArray table(entries * 3, Qt::Uninitialized);
    if (!readExactly(device, table.data(), table.size()))
        return std::nullopt;
    QList<QRgb> colours;
    colours.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        const auto *rgb = reinterpret_cast<const unsigned char *>(table.constData()) + i * 3;
        colours.append(qRgb(rgb[0], rgb[1], rgb[2]));
    }
    return colours;
}

// The colour table that frame `frameIndex` of a GIF file is drawn with: its local
// table, or else the global one. Qt decodes GIF to 32-bit pixels, so the palette is
// read from the file itself, in the file's order. Empty when the file has none.
QList<QRgb> gifFramePalette(const QByteArray &bytes, int frameIndex)
{
    QBuffer file;
    file.setData(bytes);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    char header[13];
    if (!readExactly(file, header, sizeof header) || !QByteArray(header, 6).startsWith("GIF"))
        return {};
    QList<QRgb> global;
    const auto screenFields = static_cast<unsigned char>(header[10]);
    if (screenFields & 0x80) {
        auto table = readGifColourTable(file, screenFields);
        if (!table)
            return {};
        global = *table;
    }
    for (int frame = 0;;) {
        char introducer = 0;
        if (!readExactly(file, &introducer, 1))
            return global;
        if (introducer == 0x21) {
            char label = 0;
            if (!readExactly(file, &label, 1) || !skipSubBlocks(file))
                return global;
        } else if (introducer == 0x2c) {
            char descriptor[9];
            if (!readExactly(file, descriptor, sizeof descriptor))
                return global;
            const auto imageFields = static_cast<unsigned char>(descriptor[8]);
            std::optional<QList<QRgb>> local;
            if (imageFields & 0x80) {
                local = readGifColourTable(file, imageFields);
                if (!local)
                    return global;
            }
            if (frame == frameIndex)
                return local ? *local : global;
            char minimumCodeSize = 0;
            if (!readExactly(file, &minimumCodeSize, 1) || !skipSubBlocks(file))
                return global;
            ++frame;
        } else {
            return global;
        }
    }
}

int squaredDistance(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int b2 = qBlue(a) - qBlue(b);
    return r * r + g * g + b2 * b2;
}

// The first palette entry nearest to the colour; the palette's alpha is not looked at.
int nearestIndex(const QList<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < palette.size(); ++i) {
        const int distance = squaredDistance(palette.at(i), colour);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Source over opaque white, from a premultiplied pixel: c*a + 255*(1-a) = c_pm + 255 - a.
QRgb overWhite(QRgb premultiplied)
{
    const int lift = 255 - qAlpha(premultiplied);
    return qRgb(qRed(premultiplied) + lift, qGreen(premultiplied) + lift, qBlue(premultiplied) + lift);
}

QRgb straightOverWhite(QRgb colour)
{
    return overWhite(qPremultiply(colour));
}

QList<QRgb> opaquePalette(QList<QRgb> palette)
{
    for (QRgb &colour : palette)
        colour |= 0xff000000u;
    return palette;
}

// The decoded picture drawn over white into an opaque 32-bit picture.
QImage flattenedRgb32(const QImage &decoded)
{
    // every pixel opaque: over white it stays as it is
    if (!decoded.hasAlphaChannel())
        return decoded.convertToFormat(QImage::Format_RGB32);
    const QImage source = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage flat(source.size(), QImage::Format_RGB32);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(flat.scanLine(y));
        for (int x = 0; x < width; ++x)
            out[x] = overWhite(in[x]);
    }
    return flat;
}

// The bitmap format that a decoded picture of this format is kept in. Qt decodes
// 24-bit RGB files (PNG, JPEG, BMP, TIFF) as RGB32 and files with an alpha channel as
// ARGB32, so RGB32 stands for 24 bits and the 32-bit alpha formats for 32 bits.
QImage::Format truecolourFormat(QImage::Format decoded)
{
    switch (decoded) {
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX8888:
        return QImage::Format_RGB32;
    case QImage::Format_RGB16:
        return QImage::Format_RGB16;
    case QImage::Format_RGB555:
    case QImage::Format_RGB444:
    case QImage::Format_ARGB4444_Premultiplied:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_RGB888;
    }
}

// An indexed picture keeps its palette, alpha dropped, and its pixel indices; a pixel
// whose entry is not opaque takes the entry nearest to its colour over white.
QImage flattenedIndexed(const QImage &decoded)
{
    const QList<QRgb> sourcePalette = decoded.colorTable();
    const QList<QRgb> palette = opaquePalette(sourcePalette);
    const int whiteIndex = nearestIndex(palette, qRgb(255, 255, 255));
    // indices past the palette (a damaged file) are shown as transparent pixels would be
    std::array<int, 256> remap;
    remap.fill(whiteIndex);
    for (int i = 0; i < std::min<int>(sourcePalette.size(), 256); ++i) {
        const QRgb colour = sourcePalette.at(i);
        remap[i] = qAlpha(colour) == 255 ? i : nearestIndex(palette, straightOverWhite(colour));
    }
    const int possibleIndices = decoded.format() == QImage::Format_Indexed8 ? 256 : 2;
    bool identity = true;
    for (int i = 0; i < possibleIndices; ++i)
        identity = identity && remap[i] == i;

    QImage flat(decoded.size(), decoded.format());
    flat.setColorTable(palette);
    const qsizetype rowBytes = std::min(flat.bytesPerLine(), decoded.bytesPerLine());
    for (int y = 0; y < decoded.height(); ++y)
        std::copy_n(decoded.constScanLine(y), rowBytes, flat.scanLine(y));
    if (identity)
        return flat;
    const int width = flat.width();
    for (int y = 0; y < flat.height(); ++y) {
        if (flat.format() == QImage::Format_Indexed8) {
            uchar *line = flat.scanLine(y);
            for (int x = 0; x < width; ++x)
                line[x] = static_cast<uchar>(remap[line[x]]);
        } else {
            for (int x = 0; x < width; ++x) {
                const int index = flat.pixelIndex(x, y);
                if (remap[index] != index)
                    flat.setPixel(x, y, static_cast<uint>(remap[index]));
            }
        }
    }
    return flat;
}

// Every pixel of a decoded GIF frame as the index of its colour in the frame's palette.
QImage indexedToPalette(const QImage &decoded, const QList<QRgb> &palette)
{
    const QImage source = decoded.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> exact;
    for (int i = palette.size() - 1; i >= 0; --i)
        exact.insert(palette.at(i), i);
    QImage flat(source.size(), QImage::Format_Indexed8);
    flat.setColorTable(palette);
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = flat.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = straightOverWhite(in[x]);
            const auto found = exact.constFind(colour);
            const int index = found != exact.cend() ? *found : nearestIndex(palette, colour);
            if (found == exact.cend())
                exact.insert(colour, index);
            out[x] = static_cast<uchar>(index);
        }
    }
    return flat;
}

bool isIndexed(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

// The picture handed to an encoder: the pixels' colours with every alpha dropped, as
// the file must hold opaque pixels only.
QImage opaqueForWriting(const QImage &image)
{
    if (isIndexed(image.format())) {
        QImage out = image;
        out.setColorTable(opaquePalette(image.colorTable()));
        return out;
    }
    if (!image.hasAlphaChannel())
        return image;
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] |= 0xff000000u;
    }
    out.reinterpretAsFormat(QImage::Format_RGB32);
    return out;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("lsp::TBitmapPlus", text);
}

bool fail(QString *error, const QString &fileName, const QString &reason)
{
    if (error)
        *error = tr("Cannot save %1: %2").arg(QDir::toNativeSeparators(fileName), reason);
    return false;
}

} // namespace

QByteArray TBitmapPlus::FormatOfContent(const QByteArray &bytes)
{
    if (bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8)))
        return "png";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "gif";
    if (bytes.startsWith(QByteArrayView("\xff\xd8\xff", 3)))
        return "jpeg";
    if (bytes.startsWith(QByteArrayView("II*\0", 4)) || bytes.startsWith(QByteArrayView("MM\0*", 4)))
        return "tiff";
    if (bytes.startsWith("BM"))
        return "bmp";
    return {};
}

QByteArray TBitmapPlus::BytesToDecode(const QByteArray &bytes, QImage *decoded)
{
    if (decoded)
        *decoded = QImage();
    if (FormatOfContent(bytes) != "png")
        return bytes;
    PngReadThrough::Result png = PngReadThrough::Read(bytes, MaxSide, decoded != nullptr);
    if (decoded && !png.picture.isNull())
        // the decoder gives RGB files as RGB32
        *decoded = png.picture.format() == QImage::Format_RGB888 ? png.picture.convertToFormat(QImage::Format_RGB32)
                                                                 : std::move(png.picture);
    return png.trimmed.isEmpty() ? bytes : png.trimmed;
}

void TBitmapPlus::LoadFrameFromImageFile(const QString &fileName, int frameIndex)
{
    m_image = QImage();
    const FileBytes file = ReadRegularFile(fileName, MaxFileBytes);
    if (file.status == FileBytes::Read)
        LoadFrameFromBytes(file.bytes, frameIndex);
}

TBitmapPlus::Unreadable TBitmapPlus::WhyUnreadable(const QByteArray &bytes)
{
    TBitmapPlus bitmap;
    Unreadable why;
    bitmap.decode(bytes, 0, &why);
    return why;
}

void TBitmapPlus::LoadFrameFromBytes(const QByteArray &bytes, int frameIndex)
{
    decode(bytes, frameIndex, nullptr);
}

void TBitmapPlus::decode(const QByteArray &bytes, int frameIndex, Unreadable *why)
{
    m_image = QImage();
    if (bytes.size() > MaxFileBytes) {
        refuse(why, Unreadable::TooLarge);
        return;
    }
    const QByteArray format = FormatOfContent(bytes);
    if (format.isEmpty()) {
        refuse(why, Unreadable::UnknownFormat);
        return;
    }
    if (format == "jpeg" && jpegScanCount(bytes) > MaxJpegScans) {
        refuse(why, Unreadable::TooManyScans);
        return;
    }
    if (format == "tiff") {
        // libtiff, under Qt's TIFF decoder, prints its faults and warnings on standard error
        // through handlers that are the whole process's: none at all, and an unreadable
        // TIFF is an empty picture as any other is.
        static const bool quiet = [] {
            TIFFSetErrorHandler(nullptr);
            TIFFSetWarningHandler(nullptr);
            return true;
        }();
        Q_UNUSED(quiet);
    }
    QByteArray trimmedPng;
    // the picture as the read-through kept it, when it did
    QImage keptRows;
    if (format == "png") {
        // Qt's PNG decoder lets libpng print its faults on standard error: the data is read
        // through without it first, and only data that reads to the end reaches it (and
        // only as much of it as the rows need).
        PngReadThrough::Result png = PngReadThrough::Read(bytes, MaxSide, frameIndex <= 0);
        if (!png.fault.isEmpty()) {
            refuse(why, Unreadable::Damaged, {}, png.fault);
            return;
        }
        if (!sizeAcceptable(png.size)) {
            refuseSize(why, png.size);
            return;
        }
        trimmedPng = std::move(png.trimmed);
        keptRows = std::move(png.picture);
    }
    const std::optional<QImage> decoded =
        !keptRows.isNull() ? std::optional<QImage>(keptRows)
                       : readFrame(trimmedPng.isEmpty() ? bytes : trimmedPng, format, frameIndex, why);
    if (!decoded)
        return;

    if (isIndexed(decoded->format())) {
        m_image = flattenedIndexed(*decoded);
        return;
    }
    if (format == "gif") {
        const QList<QRgb> palette = gifFramePalette(bytes, frameIndex);
        if (!palette.isEmpty() && palette.size() <= 256) {
            m_image = indexedToPalette(*decoded, opaquePalette(palette));
            return;
        }
    }
    // 24-bit pixels are opaque and already in the format they are kept in
    if (decoded->format() == QImage::Format_RGB888) {
        m_image = *decoded;
        return;
    }
    const QImage::Format kept = truecolourFormat(decoded->format());
    const QImage flat = flattenedRgb32(*decoded);
    m_image = kept == QImage::Format_RGB32 ? flat : flat.convertToFormat(kept);
}

QByteArray TBitmapPlus::EncodeForFile(const QString &fileName, QString *error) const
{
    if (isEmpty()) {
        fail(error, fileName, tr("the picture is empty"));
        return {};
    }
    const QImage opaque = opaqueForWriting(m_image);
    if (QFileInfo(fileName).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 &&
        PngEncoder::Takes(opaque.format()))
        return PngEncoder::Encode(opaque);
    QByteArray format;
    QByteArray mimeType;
    if (!MimeTypeOfFile(fileName, &format, &mimeType)) {
        fail(error, fileName, tr("no encoder for %1").arg(QString::fromLatin1(mimeType)));
        return {};
    }
    // encoded in memory whole, so that the file is written in one checked step
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (mimeType == "image/jpeg")
        writer.setQuality(JpegQuality);
    else if (mimeType == "image/tiff")
        writer.setCompression(TiffCompression == 1 ? 1 : 0);
    if (!writer.write(opaque) || bytes.isEmpty()) {
        fail(error, fileName, writer.errorString());
        return {};
    }
    return bytes;
}

bool TBitmapPlus::SaveToImageFile(const QString &fileName, QString *error, Durability durability) const
{
    const QByteArray bytes = EncodeForFile(fileName, error);
    if (bytes.isEmpty())
        return false;
    try {
        WriteFileAtomically(fileName, bytes, durability);
    } catch (const Error &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

bool TBitmapPlus::MimeTypeOfFile(const QString &fileName, QByteArray *format, QByteArray *mimeType)
{
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    QByteArray mime = "image/bmp";
    if (extension == QLatin1String("PNG"))
        mime = "image/png";
    else if (extension == QLatin1String("JPG") || extension == QLatin1String("JPEG"))
        mime = "image/jpeg";
    else if (extension == QLatin1String("TIFF") || extension == QLatin1String("TIF"))
        mime = "image/tiff";
    else if (extension == QLatin1String("GIF"))
        mime = "image/gif";
    if (mimeType)
        *mimeType = mime;

    QByteArray found;
    // Qt's own PNG and BMP writers are always there: asking for the others loads every
    // picture plugin to learn what it writes
    if (mime == "image/png" || mime == "image/bmp") {
        found = mime.mid(6);
    } else if (QImageWriter::supportedMimeTypes().contains(mime)) {
        const QList<QByteArray> formats = QImageWriter::imageFormatsForMimeType(mime);
        const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
        for (const QByteArray &candidate : formats) {
            if (writable.contains(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    if (format)
        *format = found;
    return !found.isEmpty();
}

} // namespace lsp
