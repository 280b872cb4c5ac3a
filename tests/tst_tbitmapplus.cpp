/*
 * Checks with Qt Test how TBitmapPlus loads, flattens, refuses and saves pictures, and how
 * PngReadThrough reads PNG data. Helpers in unnamed namespaces make the input, either by letting
 * Qt's writers encode an image or by joining bytes by hand, so that sizes, filters, checksums and
 * scan counts can be set at will. For a data-driven test Qt calls the slot ending in _data first
 * to fill a table, then the slot of the same name once per row. Files go to one temporary
 * directory shared by the tests, so a name used again overwrites the earlier file.
 */
#include "damagedpng.h"
#include "render/pngreadthrough.h"
#include "render/tbitmapplus.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace lsp;

namespace {

// QStringLiteral needs a string literal, so the build must define LSP_TEST_DATA with its quotes
// included.
const QString dataDir = QStringLiteral(LSP_TEST_DATA);

// The checksum that ends each PNG chunk, worked out bit by bit instead of from a table. The
// register starts as all ones and is inverted at the end, as the PNG standard asks; without either
// step decoders would reject the chunks built here.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        // Plain char may be signed. Without the cast a byte such as 0x89 would be sign-extended
        // and disturb the upper 24 bits of the register.
        crc ^= static_cast<unsigned char>(byte);
        // The term 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its integers with the high byte first: 13 becomes 00 00 00 0d. The array gets its
// four bytes beforehand because qToBigEndian writes into existing memory.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// GIF stores its sizes with the low byte first: 258 becomes 02 01.
QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Builds length, type, data and checksum. The length counts the data alone while the checksum
// covers type and data, so an empty IEND still takes 12 bytes: 4 for a length of 0, 4 for the type
// and 4 for the checksum. The type must be four characters long.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray typed = type + data;
    return bigEndian32(static_cast<quint32>(data.size())) + typed + bigEndian32(crc32(typed));
}

// A PNG whose well-formed header declares its size, followed by a few bytes of pixel data.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // After the two sizes come bit depth 8, colour type 6 (RGBA) and zeros for compression, filter
    // and interlace, 13 bytes in all. The explicit length 5 is needed because the literal holds
    // NUL bytes, at which a plain conversion would stop.
    const QByteArray header = bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00", 5)) + pngChunk("IEND", {});
}

// A GIF whose screen and one frame declare the largest size a GIF can hold.
QByteArray gifDeclaring(quint16 width, quint16 height)
{
    QByteArray gif = "GIF89a" + littleEndian16(width) + littleEndian16(height);
    gif += QByteArray("\x80\x00\x00", 3); // two-colour global table
    gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    // The frame descriptor: its marker, a left and top offset of 0, then the same size as the
    // screen, so that the frame fills it.
    gif += QByteArray("\x2c\x00\x00\x00\x00", 5) + littleEndian16(width) + littleEndian16(height);
    // No local colour table, then a tiny block of compressed data, the block terminator and the
    // byte that ends the file. The data is far too short for a large frame, so the file stays
    // small whatever size it declares.
    gif += QByteArray("\x00\x02\x02\x44\x01\x00\x3b", 7);
    return gif;
}

// A failed check here marks the running test as failed but returns only from this helper, so the
// caller goes on. The file is closed when the function ends, which lets the caller read the path
// straight away.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Returns an empty array both for an empty file and for one that cannot be opened. The tests
// compare the result with content that is not empty, so either case shows up as a failure.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The format is passed explicitly, so the encoder does not depend on the extension of the path.
void writeImage(const QImage &image, const QString &path, const QByteArray &format)
{
    QImageWriter writer(path, format);
    QVERIFY2(writer.write(image), qPrintable(writer.errorString()));
}

// A 4x4 picture in which the top-left pixel has the transparent index and the other 15 have index
// 0. On an indexed image fill and setPixel take palette indices, not colours, so the index must
// lie within the palette.
QImage indexedPicture(QImage::Format format, const QList<QRgb> &palette, int transparentIndex)
{
    QImage image(4, 4, format);
    image.setColorTable(palette);
    image.fill(0);
    image.setPixel(0, 0, static_cast<uint>(transparentIndex));
    return image;
}

// The first value of the first quantisation table of a JPEG file.
int firstQuantisationValue(const QByteArray &jpeg)
{
    // After the two marker bytes come two bytes of length and one of precision and table number,
    // so the first value is at offset 5. In ff db 00 43 00 10 that is 0x10, which gives 16.
    // Without a marker the result is -1, which matches no expected step.
    const qsizetype marker = jpeg.indexOf("\xff\xdb");
    return marker < 0 ? -1 : static_cast<unsigned char>(jpeg.at(marker + 5));
}

// The Compression tag of the first directory of a little-endian TIFF file.
int tiffCompressionTag(const QByteArray &tiff)
{
    // The length 4 keeps the closing NUL in the comparison; it is the high byte of the number 42
    // that follows the byte-order mark.
    if (!tiff.startsWith(QByteArray("II*\0", 4)))
        return -1;
    const auto *bytes = reinterpret_cast<const uchar *>(tiff.constData());
    // Bytes 4 to 7 hold the offset of the first directory. It starts with a 16-bit count, and
    // entries of 12 bytes each follow.
    const quint32 directory = qFromLittleEndian<quint32>(bytes + 4);
    const quint16 entries = qFromLittleEndian<quint16>(bytes + directory);
    for (int i = 0; i < entries; ++i) {
        // An entry holds a tag (2 bytes), a type (2), a count (4) and a value (4), so the value is
        // at offset 8. Tag 259 is Compression, a 16-bit value that sits in the low half of the
        // field in a little-endian file.
        const uchar *entry = bytes + directory + 2 + i * 12;
        if (qFromLittleEndian<quint16>(entry) == 259)
            return qFromLittleEndian<quint16>(entry + 8);
    }
    return -1;
}

// Compares channel by channel, with the tolerance included, and ignores alpha. With tolerance 1,
// green 128 passes for 127 but 129 does not.
bool closeTo(QRgb actual, QColor expected, int tolerance)
{
    return qAbs(qRed(actual) - expected.red()) <= tolerance && qAbs(qGreen(actual) - expected.green()) <= tolerance &&
           qAbs(qBlue(actual) - expected.blue()) <= tolerance;
}

// Filters a row of bytes (`bpp` to a pixel) as the PNG writer does, against the row above.
QByteArray filteredRow(int filter, const QByteArray &row, const QByteArray &above, int bpp)
{
    // The result is one byte longer than the row, since each PNG row starts with the number of its
    // filter.
    QByteArray out(1, char(filter));
    for (qsizetype i = 0; i < row.size(); ++i) {
        const int x = uchar(row[i]);
        // The neighbours are the same channel of the pixel to the left (a), above (b) and above
        // left (c), hence the step of bpp bytes. Left of the first pixel they count as 0. `above`
        // must be as long as `row`.
        const int a = i >= bpp ? uchar(row[i - bpp]) : 0;
        const int b = uchar(above[i]);
        const int c = i >= bpp ? uchar(above[i - bpp]) : 0;
        const int p = a + b - c;
        // Paeth picks the neighbour closest to a + b - c, and ties go to a, then b, then c. The
        // decoder uses the same order, so a different one would spoil the picture. With a=10,
        // b=20, c=10 the estimate is 20, its distances are 10, 0 and 10, and b is taken.
        const int paeth = qAbs(p - a) <= qAbs(p - b) && qAbs(p - a) <= qAbs(p - c) ? a
                          : qAbs(p - b) <= qAbs(p - c)                             ? b
                                                                                   : c;
        const int predicted[5] = {0, a, b, (a + b) / 2, paeth};
        // The difference wraps modulo 256: a byte of 3 predicted as 10 is stored as 249, and the
        // decoder's addition wraps back to 3. The bound lets a filter number above 4 be written in
        // the row's first byte while its data is predicted as for 4, which the "unknown filter"
        // row needs.
        out.append(char(x - predicted[qBound(0, filter, 4)]));
    }
    return out;
}

// An 8-bit RGB (3 channels) or RGBA (4) PNG of noise, its rows filtered in turn by
// `filters`, its compressed data followed by `extra` and cut into `pieces` chunks.
QByteArray filteredPng(int width, int height, int channels, const QList<int> &filters, int pieces = 1,
                       const QByteArray &extra = {})
{
    QByteArray rows;
    // PNG takes the row above the first one to be all zeros.
    QByteArray above(width * channels, '\0');
    // A fixed seed makes the same file on each run, so a failure can be repeated. The generator
    // works on unsigned numbers, whose overflow is well defined.
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        QByteArray row(width * channels, '\0');
        for (char &byte : row) {
            seed = seed * 1103515245u + 12345u;
            // smooth runs and noise, so that every filter has something to predict
            byte = char((seed >> 16) % 4 == 0 ? (seed >> 8) : y * 7 + (&byte - row.data()) * 3);
        }
        // The filters are used in rotation: with {4, 2, 3, 1} rows 0 and 4 both get filter 4. The
        // list must not be empty. `above` then takes the unfiltered row, because PNG predicts from
        // the original bytes and not from the filtered ones.
        rows += filteredRow(filters[y % filters.size()], row, above, channels);
        above = row;
    }
    // qCompress puts four bytes with the uncompressed size in front of the zlib stream. PNG has no
    // place for them, so they are cut off.
    const QByteArray stream = qCompress(rows, 9).mid(4) + extra;
    // QByteArray(1, 8) is a single byte of value 8, the bit depth. Colour type 2 stands for RGB
    // and 6 for RGBA, which must agree with the number of bytes per pixel used for the rows.
    const QByteArray header = bigEndian32(quint32(width)) + bigEndian32(quint32(height)) + QByteArray(1, 8) +
                              QByteArray(1, channels == 3 ? 2 : 6) + QByteArray(3, 0);
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    // Rounds up, so that there are at most `pieces` chunks: 100 bytes in 7 pieces give a step of
    // (100 + 6) / 7 = 15, which makes six chunks of 15 and one of 10. A short stream may give
    // fewer chunks. The cuts may fall anywhere, since decoders join the IDAT chunks into one
    // stream.
    const qsizetype piece = (stream.size() + pieces - 1) / pieces;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        png += pngChunk("IDAT", stream.mid(at, piece));
    return png + pngChunk("IEND", {});
}

// Encodes in memory and leaves the result of write unchecked: a format without a writer gives an
// empty array, which limits_data uses to leave out such formats.
QByteArray encoded(const QImage &image, const QByteArray &format, bool progressive = false)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return buffer.data();
}

// A progressive JPEG whose last scan is repeated until it has `scans` scans.
QByteArray jpegOfScans(int scans)
{
    QImage image(64, 64, QImage::Format_RGB32);
    // A picture with varied colours gives the encoder real coefficients to spread over its scans.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    QByteArray jpeg = encoded(image, "jpeg", true);
    // The last scan runs from its start marker ff da up to the end-of-image marker ff d9. Within
    // compressed data a JPEG encoder follows an ff byte with 00, so these pairs do not turn up
    // there by chance.
    const qsizetype last = jpeg.lastIndexOf("\xff\xda");
    const qsizetype end = jpeg.lastIndexOf("\xff\xd9");
    const QByteArray scan = jpeg.mid(last, end - last);
    // Each copy goes in just before the end marker, so the file stays complete, and brings one
    // more start marker. If the encoder wrote 10 scans and 12 are wanted, two copies are added; if
    // it already wrote enough, the file stays as it is.
    for (qsizetype have = jpeg.count("\xff\xda"); have < scans; ++have)
        jpeg.insert(jpeg.lastIndexOf("\xff\xd9"), scan);
    return jpeg;
}

// qRgb sets alpha to 255, so comparing a pixel with these constants also checks that it is opaque.
const QRgb red = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);
const QRgb white = qRgb(255, 255, 255);

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order of declaration.
// QFETCH looks a column up by its name and type, so a change to a column must be made both in the
// _data slot and in its test.
class TstTBitmapPlus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void flattenOntoWhite_data();
    void flattenOntoWhite();
    void palette_data();
    void palette();
    void frames_data();
    void frames();
    void unreadableGivesEmpty_data();
    void unreadableGivesEmpty();
    void limits_data();
    void limits();
    void damagedPng_data();
    void damagedPng();
    void inflationStopsAtTheRows_data();
    void inflationStopsAtTheRows();
    void keptRowsAreTheDecodersPicture_data();
    void keptRowsAreTheDecodersPicture();
    void mimeTypeOfFile_data();
    void mimeTypeOfFile();
    void saveByExtension_data();
    void saveByExtension();
    void savedPixelsAreOpaque();
    void jpegQuality_data();
    void jpegQuality();
    void tiffCompression_data();
    void tiffCompression();
    void refusedSaveLeavesFileUntouched_data();
    void refusedSaveLeavesFileUntouched();
    void saveReplacesExistingFile();
    void roundTrip_data();
    void roundTrip();

private:
    // Only joins the name to the directory; nothing is created, so the path may well name a
    // missing file.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Created with the test object and removed with its contents when that object is destroyed.
    // Files stay between tests.
    QTemporaryDir m_dir;
};

void TstTBitmapPlus::initTestCase()
{
    // Nearly all tests write below this directory. When this check fails Qt Test does not run the
    // other tests, which would otherwise fail one by one for the same cause.
    QVERIFY(m_dir.isValid());
}

void TstTBitmapPlus::flattenOntoWhite_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addColumn<QByteArray>("fileFormat");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<QImage::Format>("format");

    // The corners are transparent black, so a loader that merely dropped the alpha would show them
    // black. Only blending gives the white expected here, while the red centre must stay exactly
    // as it was.
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(QColor(255, 0, 0));
    for (const QPoint corner : {QPoint(0, 0), QPoint(7, 0), QPoint(0, 7), QPoint(7, 7)})
        icon.setPixel(corner, qRgba(0, 0, 0, 0));
    QTest::newRow("icon corner fully transparent")
        << icon << QByteArray("png") << QPoint(0, 0) << QColor(Qt::white) << 0 << QImage::Format_RGB32;
    QTest::newRow("icon bottom-left corner")
        << icon << QByteArray("png") << QPoint(0, 7) << QColor(Qt::white) << 0 << QImage::Format_RGB32;
    QTest::newRow("icon middle opaque") << icon << QByteArray("png") << QPoint(4, 4) << QColor(255, 0, 0) << 0
                                        << QImage::Format_RGB32;

    // Over white, green and blue come to 255 * (255 - alpha) / 255: 127 for alpha 128 and 128 for
    // alpha 127. Red stays at 255 in both. The tolerance of 1 leaves room for rounding.
    QImage halfRed(2, 2, QImage::Format_ARGB32);
    halfRed.fill(QColor(255, 0, 0, 128));
    QTest::newRow("red at alpha 128") << halfRed << QByteArray("png") << QPoint(1, 1) << QColor(255, 127, 127) << 1
                                      << QImage::Format_RGB32;
    halfRed.fill(QColor(255, 0, 0, 127));
    QTest::newRow("red at alpha 127") << halfRed << QByteArray("png") << QPoint(1, 1) << QColor(255, 128, 128) << 1
                                      << QImage::Format_RGB32;

    QImage opaqueRgb(3, 3, QImage::Format_RGB32);
    opaqueRgb.fill(QColor(12, 34, 56));
    // One pixel differs from the fill, so the rows that look at (2, 2) also prove that pixels keep
    // their place.
    opaqueRgb.setPixel(2, 2, qRgb(250, 1, 99));
    // Qt decodes RGB files as RGB32 and those with alpha as ARGB32: 24 and 32 bits
    QTest::newRow("opaque RGB png") << opaqueRgb << QByteArray("png") << QPoint(2, 2) << QColor(250, 1, 99) << 0
                                    << QImage::Format_RGB888;
    QTest::newRow("opaque ARGB png") << opaqueRgb.convertToFormat(QImage::Format_ARGB32) << QByteArray("png")
                                     << QPoint(2, 2) << QColor(250, 1, 99) << 0 << QImage::Format_RGB32;
    QTest::newRow("24-bit bmp") << opaqueRgb << QByteArray("bmp") << QPoint(0, 0) << QColor(12, 34, 56) << 0
                                << QImage::Format_RGB888;
    // The expected colour is read from the converted picture, so the test does not depend on how
    // Qt weighs the channels to get a grey.
    const QImage grey = opaqueRgb.convertToFormat(QImage::Format_Grayscale8);
    QTest::newRow("grey png") << grey << QByteArray("png") << QPoint(0, 0) << QColor(grey.pixel(0, 0)) << 0
                              << QImage::Format_RGB888;

    // Transparent blue with one opaque blue pixel at (1, 1): the same file must give white at one
    // point and pure blue at the other, and come down from 64 to 24 bits.
    QImage deep(2, 2, QImage::Format_RGBA64);
    deep.fill(QColor(0, 0, 255, 0));
    deep.setPixel(1, 1, qRgb(0, 0, 255));
    QTest::newRow("64-bit tiff, transparent")
        << deep << QByteArray("tiff") << QPoint(0, 0) << QColor(Qt::white) << 0 << QImage::Format_RGB888;
    QTest::newRow("64-bit tiff, opaque") << deep << QByteArray("tiff") << QPoint(1, 1) << QColor(0, 0, 255) << 0
                                         << QImage::Format_RGB888;
}

void TstTBitmapPlus::flattenOntoWhite()
{
    QFETCH(QImage, source);
    QFETCH(QByteArray, fileFormat);
    QFETCH(QPoint, point);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);
    QFETCH(QImage::Format, format);

    // The row's tag becomes the file name, so the rows do not overwrite each other's files. A tag
    // must therefore be usable as a file name.
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + "." + QString::fromLatin1(fileFormat));
    writeImage(source, file, fileFormat);

    TBitmapPlus bitmap;
    bitmap.LoadFromImageFile(file);
    QCOMPARE(bitmap.image().size(), source.size());
    QCOMPARE(bitmap.image().format(), format);
    QVERIFY(!bitmap.image().hasAlphaChannel());
    const QRgb actual = bitmap.image().pixel(point);
    QVERIFY2(closeTo(actual, expected, tolerance), qPrintable(QColor(actual).name() + " vs " + expected.name()));
}

void TstTBitmapPlus::palette_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QList<QRgb>>("palette");
    QTest::addColumn<QRgb>("transparentBecomes");
    QTest::addColumn<QPoint>("opaquePoint");
    QTest::addColumn<QRgb>("opaqueColour");

    const QRgb grey200 = qRgb(200, 200, 200);
    const QString withWhite = path("palette_with_white.png");
    // The palette keeps its order, and its transparent entry only becomes opaque. The transparent
    // pixel moves to the entry nearest to its colour over white, here white itself at index 2, and
    // not the green that its own entry turns into.
    writeImage(indexedPicture(QImage::Format_Indexed8, {red, blue, white, qRgba(0, 255, 0, 0)}, 3), withWhite, "png");
    QTest::newRow("png palette holding white")
        << withWhite << 0 << QImage::Format_Indexed8 << QList<QRgb>{red, blue, white, qRgb(0, 255, 0)} << white
        << QPoint(3, 3) << red;

    const QString noWhite = path("palette_without_white.png");
    // With no white in the palette, the nearest entry is grey 200, at 55 from white in each
    // channel.
    writeImage(indexedPicture(QImage::Format_Indexed8, {blue, red, grey200, qRgba(0, 0, 0, 0)}, 3), noWhite, "png");
    QTest::newRow("png palette without white")
        << noWhite << 0 << QImage::Format_Indexed8 << QList<QRgb>{blue, red, grey200, qRgb(0, 0, 0)} << grey200
        << QPoint(1, 2) << blue;

    // Red at alpha 128 over white is (255, 127, 127). Pink differs from that by 7 in green and
    // blue, white by 128 and the entry's own red by 127, so pink is expected.
    const QRgb pink = qRgb(255, 120, 120);
    const QString halfEntry = path("palette_half_transparent.png");
    writeImage(indexedPicture(QImage::Format_Indexed8, {blue, pink, white, qRgba(255, 0, 0, 128)}, 3), halfEntry,
               "png");
    QTest::newRow("png half-transparent entry takes nearest mix")
        << halfEntry << 0 << QImage::Format_Indexed8 << QList<QRgb>{blue, pink, white, red} << pink << QPoint(2, 2)
        << blue;

    const QString twoColours = path("two_colours.png");
    // Fully transparent grey blends to white. The grey entry is 127 away in each channel and black
    // 255, so the pixel keeps its index and the picture can stay at two colours.
    writeImage(indexedPicture(QImage::Format_Mono, {qRgb(0, 0, 0), qRgba(128, 128, 128, 0)}, 1), twoColours, "png");
    QTest::newRow("1-bit png stays 1-bit")
        << twoColours << 0 << QImage::Format_Mono << QList<QRgb>{qRgb(0, 0, 0), qRgb(128, 128, 128)}
        << qRgb(128, 128, 128) << QPoint(3, 0) << qRgb(0, 0, 0);

    const QList<QRgb> gifOrder{red, qRgb(0, 255, 0), blue};
    QTest::newRow("gif palette holding white") << dataDir + "/transparent.gif" << 0 << QImage::Format_Indexed8
                                               << (gifOrder + QList<QRgb>{white}) << white << QPoint(3, 3) << blue;
    QTest::newRow("gif palette without white") << dataDir + "/palette_nowhite.gif" << 0 << QImage::Format_Indexed8
                                               << (gifOrder + QList<QRgb>{grey200}) << grey200 << QPoint(1, 1) << red;
    QTest::newRow("gif frame with its own table") << dataDir + "/anim2.gif" << 1 << QImage::Format_Indexed8
                                                  << QList<QRgb>{blue, qRgb(0, 0, 0)} << blue << QPoint(3, 3) << blue;
}

void TstTBitmapPlus::palette()
{
    QFETCH(QString, file);
    QFETCH(int, frame);
    QFETCH(QImage::Format, format);
    QFETCH(QList<QRgb>, palette);
    QFETCH(QRgb, transparentBecomes);
    QFETCH(QPoint, opaquePoint);
    QFETCH(QRgb, opaqueColour);

    TBitmapPlus bitmap;
    // Pixel (0, 0) is the transparent one in the pictures from indexedPicture. The second point
    // shows that pixels with an opaque entry keep their colour.
    bitmap.LoadFrameFromImageFile(file, frame);
    QCOMPARE(bitmap.image().format(), format);
    QCOMPARE(bitmap.image().colorTable(), palette);
    QCOMPARE(bitmap.image().pixel(0, 0), transparentBecomes);
    QCOMPARE(bitmap.image().pixel(opaquePoint), opaqueColour);
}

void TstTBitmapPlus::frames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QRgb>("colour");

    // The first frame is red and the second blue. An index outside the file, negative or too
    // large, is expected to fall back to the first frame rather than give an empty picture.
    const QString gif = dataDir + "/anim2.gif";
    QTest::newRow("gif first frame") << gif << 0 << red;
    QTest::newRow("gif second frame") << gif << 1 << blue;
    QTest::newRow("gif frame past the end") << gif << 2 << red;
    QTest::newRow("gif frame far past the end") << gif << 99 << red;
    QTest::newRow("gif negative frame") << gif << -1 << red;

    const QString tiff = dataDir + "/multipage.tif";
    QTest::newRow("tiff first page") << tiff << 0 << red;
    QTest::newRow("tiff second page") << tiff << 1 << blue;
    QTest::newRow("tiff page past the end") << tiff << 2 << red;
}

void TstTBitmapPlus::frames()
{
    QFETCH(QString, file);
    QFETCH(int, frame);
    QFETCH(QRgb, colour);

    TBitmapPlus bitmap;
    bitmap.LoadFrameFromImageFile(file, frame);
    // Looking at two opposite corners shows that the frame covers the whole 4x4 picture.
    QCOMPARE(bitmap.image().size(), QSize(4, 4));
    QCOMPARE(bitmap.image().pixel(0, 0), colour);
    QCOMPARE(bitmap.image().pixel(3, 3), colour);
}

void TstTBitmapPlus::unreadableGivesEmpty_data()
{
    QTest::addColumn<QString>("file");
    // what the file's header declares, to show that it is refused for its size alone
    QTest::addColumn<QSize>("declared");

    // A default QSize is invalid, which tells the test to leave out the check of the header.
    QTest::newRow("missing file") << path("no_such_picture.png") << QSize();
    QTest::newRow("directory") << m_dir.path() << QSize();

    writeFile(path("text.png"), "this is not a picture\n");
    QTest::newRow("text named .png") << path("text.png") << QSize();

    writeFile(path("empty.png"), QByteArray());
    QTest::newRow("empty file") << path("empty.png") << QSize();

    // A varied pattern compresses badly, so most of the file is pixel data and a cut at half its
    // length falls there. The header stays whole, which the declared 64x64 confirms.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x ^ y) * 13 % 256));
    writeImage(noise, path("whole.png"), "png");
    const QByteArray whole = readFile(path("whole.png"));
    writeFile(path("truncated.png"), whole.left(whole.size() / 2));
    QTest::newRow("truncated png") << path("truncated.png") << QSize(64, 64);

    // The declared size means ten thousand million pixels, about 40 GB at four bytes each, in a
    // file of under a hundred bytes.
    writeFile(path("huge.png"), pngDeclaring(100000, 100000));
    QTest::newRow("png declaring 100000x100000") << path("huge.png") << QSize(100000, 100000);

    // a GIF cannot declare more than 65535 on a side
    writeFile(path("huge.gif"), gifDeclaring(65535, 65535));
    QTest::newRow("gif declaring 65535x65535") << path("huge.gif") << QSize(65535, 65535);

    // A complete file with a single row, so only its width can be the reason for refusing it.
    writeImage(QImage(TBitmapPlus::MaxSide + 1, 1, QImage::Format_RGB32), path("too_wide.png"), "png");
    QTest::newRow("real png one pixel too wide") << path("too_wide.png") << QSize(TBitmapPlus::MaxSide + 1, 1);
}

void TstTBitmapPlus::unreadableGivesEmpty()
{
    QFETCH(QString, file);
    QFETCH(QSize, declared);
    if (declared.isValid())
        QCOMPARE(QImageReader(file).size(), declared);

    // A good picture is loaded first, so the checks below prove that a failed load clears the old
    // picture. A new bitmap would be empty anyway and show nothing.
    writeImage(QImage(2, 2, QImage::Format_RGB32), path("good.png"), "png");
    TBitmapPlus bitmap;
    bitmap.LoadFromImageFile(path("good.png"));
    QVERIFY(!bitmap.isEmpty());

    bitmap.LoadFromImageFile(file);
    QVERIFY(bitmap.isEmpty());
    QCOMPARE(bitmap.width(), 0);
    QCOMPARE(bitmap.height(), 0);
}

void TstTBitmapPlus::limits_data()
{
    using Unreadable = TBitmapPlus::Unreadable;
    QTest::addColumn<QByteArray>("bytes");
    // why the bytes give an empty bitmap (None: they load), and the size it names
    QTest::addColumn<int>("reason");
    QTest::addColumn<QSize>("size");

    // The pixels of these images are not set, since only their size matters. Together with the
    // rows for one pixel more they pin the limit from both sides, in width and in height.
    QTest::newRow("as wide as allowed") << encoded(QImage(TBitmapPlus::MaxSide, 1, QImage::Format_RGB32), "png")
                                        << int(Unreadable::None) << QSize();
    QTest::newRow("as high as allowed") << encoded(QImage(1, TBitmapPlus::MaxSide, QImage::Format_RGB32), "png")
                                        << int(Unreadable::None) << QSize();
    QTest::newRow("one pixel too high") << encoded(QImage(1, TBitmapPlus::MaxSide + 1, QImage::Format_RGB32), "png")
                                        << int(Unreadable::TooManyPixels) << QSize(1, TBitmapPlus::MaxSide + 1);
    QTest::newRow("png declaring 100000x100000")
        << pngDeclaring(100000, 100000) << int(Unreadable::TooManyPixels) << QSize(100000, 100000);
    const QByteArray whole = encoded(QImage(64, 64, QImage::Format_RGB32), "png");
    QTest::newRow("truncated png") << whole.left(whole.size() / 2) << int(Unreadable::Damaged) << QSize();
    // a decoder stops at the picture's end, so bytes after it only make the file larger
    const QByteArray small = encoded(QImage(2, 2, QImage::Format_RGB32), "png");
    // leftJustified fills the file up with zero bytes to exactly the limit and leaves the PNG at
    // its start intact.
    QTest::newRow("file as large as allowed")
        << small.leftJustified(TBitmapPlus::MaxFileBytes, '\0') << int(Unreadable::None) << QSize();
    QTest::newRow("file one byte too large")
        << small.leftJustified(TBitmapPlus::MaxFileBytes + 1, '\0') << int(Unreadable::TooLarge) << QSize();
    QTest::newRow("JPEG of as many scans as allowed")
        << jpegOfScans(TBitmapPlus::MaxJpegScans) << int(Unreadable::None) << QSize();
    QTest::newRow("JPEG of one scan too many")
        << jpegOfScans(TBitmapPlus::MaxJpegScans + 1) << int(Unreadable::TooManyScans) << QSize();
    // formats that a skin cannot hold are not decoded, whatever the name says
    QTest::newRow("PPM") << encoded(QImage(2, 2, QImage::Format_RGB32), "ppm") << int(Unreadable::UnknownFormat)
                         << QSize();
    QTest::newRow("XPM") << encoded(QImage(2, 2, QImage::Format_RGB32), "xpm") << int(Unreadable::UnknownFormat)
                         << QSize();
    // A format that the installed Qt cannot write gives no bytes and so no row; the test itself
    // would fail on empty input. Qt has no GIF writer, so GIF is covered by a stored file below.
    for (const char *format : {"bmp", "gif", "jpeg", "tiff"}) {
        const QByteArray bytes = encoded(QImage(2, 2, QImage::Format_RGB32), format);
        if (!bytes.isEmpty())
            QTest::addRow("%s", format) << bytes << int(Unreadable::None) << QSize();
    }
    QTest::newRow("GIF") << readFile(QStringLiteral(LSP_TEST_DATA "/anim2.gif")) << int(Unreadable::None) << QSize();
}

void TstTBitmapPlus::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, reason);
    QFETCH(QSize, size);
    QVERIFY(!bytes.isEmpty());
    // The bytes are saved under a .png name whatever their format, so the rows for other formats
    // load only if the content decides and not the extension.
    writeFile(path("limit.png"), bytes);
    TBitmapPlus bitmap;
    bitmap.LoadFromImageFile(path("limit.png"));
    QCOMPARE(!bitmap.isEmpty(), reason == TBitmapPlus::Unreadable::None);
    // The same bytes go through both ways in: loading says whether there is a picture,
    // WhyUnreadable says why not. The two answers must agree, or a user would see an empty picture
    // without a reason.
    const TBitmapPlus::Unreadable why = TBitmapPlus::WhyUnreadable(bytes);
    QCOMPARE(int(why.reason), reason);
    QCOMPARE(why.size, size);
}

// A damaged PNG file is refused with libpng's own words, where Qt's decoder would have
// printed them; data that the decoder reads in spite of a flaw still loads.
void TstTBitmapPlus::damagedPng_data()
{
    using namespace damagedpng;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("decoderMessage");

    // The parts of a sound 20x10 file. The rows below leave out, damage or replace one part at a
    // time, so that the expected message can come from that change alone.
    const QByteArray header = Chunk("IHDR", Header(20, 10));
    const QByteArray data = Chunk("IDAT", Deflated(Rows(20, 10)));
    const QByteArray end = Chunk("IEND", QByteArray());
    const QByteArray whole = Signature() + header + data + end;
    QTest::newRow("whole") << whole << true << QString();
    QTest::newRow("image data with a wrong checksum") << BadChecksum(whole, "IDAT") << false << "IDAT: CRC error";
    QTest::newRow("cut inside the image data") << CutInside(whole, "IDAT") << false << "Read Error";
    // The header promises 10 rows and the stream holds 5, although each chunk is well formed and
    // has a correct checksum.
    QTest::newRow("half the rows") << Signature() + header + Chunk("IDAT", Deflated(Rows(20, 5))) + end << false
                                   << "Not enough image data";
    QTest::newRow("no end chunk") << Signature() + header + data << false << "Read Error";
    QTest::newRow("end chunk with a wrong checksum") << BadChecksum(whole, "IEND") << false << "IEND: CRC error";
    // a few bytes claiming gigabytes: refused before anything of that size is allocated
    const QByteArray claimsGigabytes = QByteArray("\x7f\x00\x00\x00", 4);
    QTest::newRow("text chunk claiming more than the file")
        << Signature() + header + claimsGigabytes + "tEXtComment" + data + end << false << "Read Error";
    QTest::newRow("compressed text after the image data claiming more than the file")
        << Signature() + header + data + claimsGigabytes + "zTXtComment" << false << "Read Error";
    QTest::newRow("header of an unknown colour type")
        << Signature() + Chunk("IHDR", Header(20, 10, 7)) + data + end << false << "Invalid IHDR data";
    // the decoder reads past these
    QTest::newRow("end chunk without its checksum") << whole.chopped(4) << true << QString();
    // A text chunk is not needed to show the picture, so libpng passes over its wrong checksum,
    // whereas the same flaw in IDAT or IEND above is an error. The explicit length 9 keeps the NUL
    // that parts keyword and text.
    QTest::newRow("text chunk with a wrong checksum")
        << BadChecksum(Signature() + header + Chunk("tEXt", QByteArray("Comment\0a", 9)) + data + end, "tEXt") << true
        << QString();
    QTest::newRow("data after the end") << whole + "trailing bytes" << true << QString();
}

void TstTBitmapPlus::damagedPng()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loads);
    QFETCH(QString, decoderMessage);
    TBitmapPlus bitmap;
    bitmap.LoadFrameFromBytes(bytes, 0);
    // A null image has the size 0x0, so this one comparison covers loaded and refused files.
    QCOMPARE(bitmap.image().size(), loads ? QSize(20, 10) : QSize(0, 0));
    const TBitmapPlus::Unreadable why = TBitmapPlus::WhyUnreadable(bytes);
    QCOMPARE(int(why.reason), int(loads ? TBitmapPlus::Unreadable::None : TBitmapPlus::Unreadable::Damaged));
    QCOMPARE(why.decoderMessage, decoderMessage);
    if (loads) {
        // what loads is what Qt's decoder reads
        QBuffer buffer(&bytes);
        // Both sides are brought to RGB32 first, since the bitmap may hold the same colours in
        // another format.
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(QImageReader(&buffer, "png").read().convertToFormat(QImage::Format_RGB32),
                 bitmap.image().convertToFormat(QImage::Format_RGB32));
    }
}

void TstTBitmapPlus::inflationStopsAtTheRows_data()
{
    QTest::addColumn<qint64>("extraBytes");
    QTest::addColumn<bool>("trimmed");

    QTest::newRow("a few bytes past the rows") << qint64(100) << false;
    QTest::newRow("64 MiB past the rows") << qint64(64) << true;
    QTest::newRow("1 GiB past the rows") << qint64(1024) << true;
}

// Data that goes on inflating after the last row is inflated only as far as the rows
// need: the picture is the one its rows give, and reading it costs what they cost.
void TstTBitmapPlus::inflationStopsAtTheRows()
{
    using namespace damagedpng;
    QFETCH(qint64, extraBytes);
    QFETCH(bool, trimmed);
    // The column counts bytes in the row that is not trimmed and MiB in the others: 64 << 20 is
    // 67,108,864 bytes and 1024 << 20 is 1,073,741,824.
    const qint64 extra = trimmed ? extraBytes << 20 : extraBytes;
    const QByteArray bytes = InflatingPng(176, 220, extra);

    // No fault is expected even with a gigabyte of surplus. `trimmed` holds data only when the
    // surplus is large; a hundred bytes too many leave it empty.
    const PngReadThrough::Result read = PngReadThrough::Read(bytes, TBitmapPlus::MaxSide);
    QCOMPARE(read.fault, QString());
    QCOMPARE(read.size, QSize(176, 220));
    QCOMPARE(!read.trimmed.isEmpty(), trimmed);

    // The rows of the generated file are black, so anything else would mean that the surplus had
    // reached the picture.
    QImage black(176, 220, QImage::Format_RGB32);
    black.fill(Qt::black);
    TBitmapPlus bitmap;
    bitmap.LoadFrameFromBytes(bytes, 0);
    QCOMPARE(bitmap.image().convertToFormat(QImage::Format_RGB32), black);
    QCOMPARE(int(TBitmapPlus::WhyUnreadable(bytes).reason), int(TBitmapPlus::Unreadable::None));
}

namespace {

// Pixels of every value, alpha too where the format has it.
QImage noise(int width, int height, QImage::Format format, quint32 seed)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The same seed gives the same picture, and overflow just wraps. Each row of the table
            // passes its own seed.
            seed = seed * 1664525u + 1013904223u;
            // RGB32 expects ff in its top byte, so that is forced there. In the other case the
            // random top byte is used as the alpha.
            image.setPixel(x, y, format == QImage::Format_RGB32 ? seed | 0xff000000u : seed);
        }
    }
    return image;
}

// The file with one more chunk after its header.
QByteArray withChunk(const QByteArray &png, const QByteArray &type, const QByteArray &data)
{
    // The signature takes 8 bytes and the IHDR chunk 25: length 4, type 4, data 13 and checksum 4.
    // The new chunk thus goes in at offset 33, ahead of the pixel data. In nested calls the outer
    // chunk ends up before the inner one.
    return png.left(8 + 25) + pngChunk(type, data) + png.mid(8 + 25);
}

} // namespace

void TstTBitmapPlus::keptRowsAreTheDecodersPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("kept");

    // `kept` tells whether the read-through must hand over the picture itself. It is false where
    // the decoder has to do the work, and also for damaged files.
    const QByteArray rgb = encoded(noise(37, 23, QImage::Format_RGB32, 1), "png");
    const QByteArray rgba = encoded(noise(41, 19, QImage::Format_ARGB32, 2), "png");
    QTest::newRow("RGB") << rgb << true;
    QTest::newRow("RGBA, every alpha") << rgba << true;
    QTest::newRow("one pixel") << encoded(noise(1, 1, QImage::Format_ARGB32, 3), "png") << true;
    QTest::newRow("a wide row") << encoded(noise(1024, 2, QImage::Format_RGB32, 4), "png") << true;
    QTest::newRow("with text and a time") << withChunk(withChunk(rgba, "tEXt", QByteArray("Comment\0skin", 12)), "tIME",
                                                       QByteArray("\x07\xea\x0c\x12\x02\x03\x04", 7))
                                          << true;
    // what the decoder turns into another format or colour space is left to it
    QTest::newRow("gamma") << withChunk(rgb, "gAMA", QByteArray("\0\0\xb1\x8f", 4)) << false;
    QTest::newRow("sRGB") << withChunk(rgba, "sRGB", QByteArray("\0", 1)) << false;
    QTest::newRow("transparent colour") << withChunk(rgb, "tRNS", QByteArray("\0\x10\0\x20\0\x30", 6)) << false;
    QTest::newRow("grey") << encoded(noise(9, 9, QImage::Format_RGB32, 5).convertToFormat(QImage::Format_Grayscale8),
                                     "png")
                          << false;
    QTest::newRow("palette") << encoded(noise(9, 9, QImage::Format_RGB32, 6).convertToFormat(QImage::Format_Indexed8),
                                        "png")
                             << false;
    QTest::newRow("16 bits") << encoded(noise(9, 9, QImage::Format_ARGB32, 7).convertToFormat(QImage::Format_RGBA64),
                                        "png")
                             << false;
    // The cut takes away the 12 bytes of the end chunk and 8 more from the chunk before it.
    QTest::newRow("damaged rows") << rgb.left(rgb.size() - 20) << false;
    // Five filters with two channel counts make ten rows. Each file uses one filter throughout, so
    // a failure names the filter at fault.
    for (int filter = 0; filter <= 4; ++filter) {
        for (const int channels : {3, 4})
            QTest::addRow("filter %d, %d channels", filter, channels) << filteredPng(13, 7, channels, {filter}) << true;
    }
    // With a width of one pixel there is no left neighbour at all, so the predictions that use it
    // must work with 0. Eleven rows go through the five filters twice and begin again.
    QTest::newRow("every filter in turn, one pixel wide") << filteredPng(1, 11, 4, {0, 1, 2, 3, 4}) << true;
    QTest::newRow("data in many chunks") << filteredPng(31, 9, 3, {4, 2, 3, 1}, 7) << true;
    // The second and fourth rows carry filter number 5, which PNG does not define.
    QTest::newRow("unknown filter") << filteredPng(5, 5, 3, {1, 5}) << false;
    // libpng inflates past the stream's end and says so; the decoder's picture stays
    QTest::newRow("bytes after the compressed stream") << filteredPng(8, 8, 4, {4}, 1, "junk") << true;
    // a stream that ends after its checksum before the data does is libpng's to judge
    QTest::newRow("checksum damaged") << [] {
        QByteArray png = filteredPng(8, 8, 3, {0});
        const qsizetype end = png.indexOf("IEND") - 4 - 4 - 1; // the stream's last byte
        // Flipping one bit makes the stream's own checksum wrong and leaves the pixel data as it
        // was.
        png[end] = char(png[end] ^ 1);
        const qsizetype data = png.indexOf("IDAT");
        // The chunk's length is in the four bytes before its type. The new chunk checksum covers
        // type and data, hence 4 + length bytes from `data`, and replaces the four bytes behind
        // them. Without this step the chunk checksum would fail first and the stream's checksum
        // would not be what is tested.
        const quint32 length = qFromBigEndian<quint32>(png.constData() + data - 4);
        png.replace(data + 4 + length, 4, bigEndian32(crc32(png.mid(data, 4 + length))));
        return png;
    }() << false;
    // Adds one row for each PNG file found in these folders, so new pictures are tested without a
    // change here. They must be of a kind whose rows are kept, as the expected value is true. A
    // folder that does not exist adds no rows.
    for (const QString &folder : {QStringLiteral("examples/midnight"), QStringLiteral("examples/daylight"),
                                  QStringLiteral("resources/default")}) {
        const QDir dir(QStringLiteral(LSP_SOURCE_DIR "/") + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.png")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::addRow("%s", qPrintable(folder + QLatin1Char('/') + name)) << file.readAll() << true;
        }
    }
}

// The rows that the read-through keeps are the picture that Qt's decoder gives, in the
// same format, so that the data need not be decoded twice (and a skin's pictures load as
// they did); any other file is left to the decoder.
void TstTBitmapPlus::keptRowsAreTheDecodersPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, kept);
    // Passing true as the last argument asks for the picture as well as the verdict. For a file
    // that is not kept, only the missing picture is checked, since the decoder may itself fail on
    // it.
    const PngReadThrough::Result read = PngReadThrough::Read(bytes, TBitmapPlus::MaxSide, true);
    QCOMPARE(!read.picture.isNull(), kept);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const QImage decoded = QImageReader(&buffer, "png").read();
    if (kept) {
        // RGB rows may come as the file's own bytes
        QCOMPARE(read.picture.format() == QImage::Format_RGB888 ? QImage::Format_RGB32 : read.picture.format(),
                 decoded.format());
        QCOMPARE(read.picture.convertToFormat(decoded.format()), decoded);
    }
}

void TstTBitmapPlus::mimeTypeOfFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("mimeType");
    QTest::addColumn<bool>("hasEncoder");

    // The part after the last dot decides, in any mixture of cases. Whatever is not recognised
    // counts as BMP, and so does a name whose only dot is in its folder.
    QTest::newRow("png") << "shot.png" << QByteArray("image/png") << true;
    QTest::newRow("upper-case PNG") << "shot.PNG" << QByteArray("image/png") << true;
    QTest::newRow("mixed-case Png after a second dot") << "a.tar.Png" << QByteArray("image/png") << true;
    QTest::newRow("jpg") << "shot.jpg" << QByteArray("image/jpeg") << true;
    QTest::newRow("JPEG") << "shot.JPEG" << QByteArray("image/jpeg") << true;
    QTest::newRow("tif") << "shot.tif" << QByteArray("image/tiff") << true;
    QTest::newRow("tiff") << "shot.Tiff" << QByteArray("image/tiff") << true;
    QTest::newRow("gif has no encoder") << "shot.gif" << QByteArray("image/gif") << false;
    QTest::newRow("bmp") << "shot.bmp" << QByteArray("image/bmp") << true;
    QTest::newRow("unknown extension") << "shot.txt" << QByteArray("image/bmp") << true;
    QTest::newRow("no extension") << "shot" << QByteArray("image/bmp") << true;
    QTest::newRow("dot only in the folder") << "/tmp/pictures.png/shot" << QByteArray("image/bmp") << true;
}

void TstTBitmapPlus::mimeTypeOfFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, mimeType);
    QFETCH(bool, hasEncoder);

    // Filled beforehand, so that the row without an encoder proves that the format is cleared and
    // not just left alone.
    QByteArray format = "stale";
    QByteArray mime;
    QCOMPARE(TBitmapPlus::MimeTypeOfFile(file, &format, &mime), hasEncoder);
    QCOMPARE(mime, mimeType);
    QCOMPARE(!format.isEmpty(), hasEncoder);
    // Several format names may belong to one type, as jpg and jpeg do, so any name from Qt's list
    // is accepted.
    if (hasEncoder)
        QVERIFY(QImageWriter::imageFormatsForMimeType(mimeType).contains(format));
}

void TstTBitmapPlus::saveByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("magic");

    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    const QByteArray jpeg("\xff\xd8\xff", 3);
    // The length 4 keeps the NUL, which would be lost when converting the plain literal.
    const QByteArray tiff("II*\0", 4);
    const QByteArray bmp("BM");
    QTest::newRow("shot.png") << "shot.png" << png;
    QTest::newRow("shot.PNG") << "shot.PNG" << png;
    QTest::newRow("shot.jpg") << "shot.jpg" << jpeg;
    QTest::newRow("shot.jpeg") << "shot.jpeg" << jpeg;
    QTest::newRow("shot.tif") << "shot.tif" << tiff;
    QTest::newRow("shot.TIFF") << "shot.TIFF" << tiff;
    QTest::newRow("shot.bmp") << "shot.bmp" << bmp;
    QTest::newRow("shot.txt") << "shot.txt" << bmp;
    QTest::newRow("shot") << "shot" << bmp;
}

void TstTBitmapPlus::saveByExtension()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, magic);

    // Each row has its own folder, so the listing below must hold exactly the saved name. A
    // temporary file left behind or an extension added to the name would show up.
    const QString folder = path("save " + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/" + name;

    QImage picture(5, 3, QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    QString error;
    QVERIFY2(bitmap.SaveToImageFile(file, &error), qPrintable(error));
    QVERIFY(error.isEmpty());

    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QVERIFY(readFile(file).startsWith(magic));
    TBitmapPlus loaded;
    loaded.LoadFromImageFile(file);
    QCOMPARE(loaded.image().size(), QSize(5, 3));
    // JPEG is lossy, hence the tolerance of 4, which the other formats share here.
    QVERIFY(closeTo(loaded.image().pixel(2, 1), QColor(0, 128, 0), 4));
}

void TstTBitmapPlus::savedPixelsAreOpaque()
{
    QImage picture(2, 1, QImage::Format_ARGB32);
    // Saving drops the alpha without blending: (10, 200, 30) at alpha 128 keeps its colour, and so
    // does the fully transparent pixel. Loading, by contrast, mixes such pixels with white.
    picture.setPixel(0, 0, qRgba(10, 200, 30, 128));
    picture.setPixel(1, 0, qRgba(90, 80, 70, 0));
    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    QVERIFY(bitmap.SaveToImageFile(path("opaque.png")));

    // Read with QImage directly, because LoadFromImageFile removes alpha itself and would hide a
    // file saved with it.
    const QImage written(path("opaque.png"));
    QVERIFY(!written.hasAlphaChannel());
    QCOMPARE(written.pixel(0, 0), qRgb(10, 200, 30));
    QCOMPARE(written.pixel(1, 0), qRgb(90, 80, 70));
}

void TstTBitmapPlus::jpegQuality_data()
{
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("firstLuminanceStep");

    // the standard luminance table scaled as the JPEG library scales it for a quality
    QTest::newRow("default 50") << -1 << 16;
    // The table starts with 16. Quality 90 scales by 200 - 2 * 90 = 20 percent, and (16 * 20 + 50)
    // / 100 gives 3 in whole numbers. Quality 10 scales by 5000 / 10 = 500 percent, which gives
    // 80. Quality 50 leaves the 16 unchanged.
    QTest::newRow("90") << 90 << 3;
    QTest::newRow("10") << 10 << 80;
}

void TstTBitmapPlus::jpegQuality()
{
    QFETCH(int, quality);
    QFETCH(int, firstLuminanceStep);

    TBitmapPlus bitmap;
    // A negative value leaves JpegQuality untouched, so that row tests the default of a new
    // bitmap.
    if (quality >= 0)
        bitmap.JpegQuality = quality;
    // The pixels are left unset, as the quantisation table depends on the quality and not on the
    // picture.
    bitmap.setImage(QImage(QSize(8, 8), QImage::Format_RGB888));
    const QString file = path("quality.jpg");
    QVERIFY(bitmap.SaveToImageFile(file));
    QCOMPARE(firstQuantisationValue(readFile(file)), firstLuminanceStep);
}

void TstTBitmapPlus::tiffCompression_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("tag");

    // The tag is what the file must hold: in TIFF 1 stands for no compression and 5 for LZW. The
    // setting has its own numbering, in which 1 means LZW, so the two columns must not be mixed
    // up. As above, -1 keeps the default.
    QTest::newRow("default: none") << -1 << 1;
    QTest::newRow("1: LZW") << 1 << 5;
    QTest::newRow("2: none") << 2 << 1;
}

void TstTBitmapPlus::tiffCompression()
{
    QFETCH(int, setting);
    QFETCH(int, tag);

    TBitmapPlus bitmap;
    if (setting >= 0)
        bitmap.TiffCompression = setting;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    bitmap.setImage(picture);
    const QString file = path("compression.tif");
    QVERIFY(bitmap.SaveToImageFile(file));
    QCOMPARE(tiffCompressionTag(readFile(file)), tag);
}

void TstTBitmapPlus::refusedSaveLeavesFileUntouched_data()
{
    QTest::addColumn<bool>("emptyPicture");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("gif has no encoder") << false << "shot.gif"
                                        << "no encoder for image/gif";
    QTest::newRow("empty picture") << true << "shot.png"
                                   << "empty";
}

void TstTBitmapPlus::refusedSaveLeavesFileUntouched()
{
    QFETCH(bool, emptyPicture);
    QFETCH(QString, name);
    QFETCH(QString, reason);

    const QString file = path(name);
    // The target exists before the save, so the last check can show that a refused save neither
    // empties nor replaces it.
    writeFile(file, "old contents");
    TBitmapPlus bitmap;
    if (!emptyPicture)
        bitmap.setImage(QImage(QSize(3, 3), QImage::Format_RGB32));
    QString error;
    QVERIFY(!bitmap.SaveToImageFile(file, &error));
    // The message must give the reason and the file's name, so that a user can tell which save
    // failed and why.
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(name), qPrintable(error));
    QCOMPARE(readFile(file), QByteArray("old contents"));
}

void TstTBitmapPlus::saveReplacesExistingFile()
{
    const QString folder = path("replace");
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + "/shot.png";
    // The old picture has another size than the new one, so the size read back proves that the
    // file was replaced.
    writeImage(QImage(QSize(9, 9), QImage::Format_RGB32), file, "png");

    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    QVERIFY(bitmap.SaveToImageFile(file));

    // Only the saved file may remain, with no temporary or backup file beside it, hidden ones
    // included.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"shot.png"});
    TBitmapPlus loaded;
    loaded.LoadFromImageFile(file);
    QCOMPARE(loaded.image().size(), QSize(3, 2));
    QCOMPARE(loaded.image().pixel(0, 0), blue);

    const QString missingFolder = path("no such folder");
    QString error;
    QVERIFY(!bitmap.SaveToImageFile(missingFolder + "/shot.png", &error));
    // The fixed words with the bare file name make 23 characters, so the message must be longer
    // than 43. That leaves room for the folder and a reason, without tying the test to wording
    // that differs between systems.
    QVERIFY2(error.contains("shot.png") && error.size() > QString("Cannot save /shot.png: ").size() + 20,
             qPrintable(error));
    // A failed save must not create the missing folder.
    QVERIFY(!QFileInfo::exists(missingFolder));
}

void TstTBitmapPlus::roundTrip_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QImage::Format>("format");

    QImage rgb(16, 16, QImage::Format_RGB888);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            rgb.setPixel(x, y, qRgb(x * 16, y * 16, (x * y) % 256));
    QTest::newRow("24-bit") << rgb << QImage::Format_RGB888;
    // an opaque 32-bit picture is written as RGB and so comes back as 24 bits
    QTest::newRow("32-bit") << rgb.convertToFormat(QImage::Format_RGB32) << QImage::Format_RGB888;

    QImage indexed(4, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(9, 8, 7), white, red, qRgb(1, 2, 3)});
    // The index is the column number, so each of the four palette entries is used and a changed
    // order would show in the pixels.
    for (int i = 0; i < 16; ++i)
        indexed.setPixel(i % 4, i / 4, static_cast<uint>(i % 4));
    QTest::newRow("8-bit palette") << indexed << QImage::Format_Indexed8;
}

void TstTBitmapPlus::roundTrip()
{
    QFETCH(QImage, picture);
    QFETCH(QImage::Format, format);

    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    const QString file = path("round " + QString::fromLatin1(QTest::currentDataTag()) + ".png");
    QVERIFY(bitmap.SaveToImageFile(file));

    TBitmapPlus loaded;
    loaded.LoadFromImageFile(file);
    QCOMPARE(loaded.image().format(), format);
    // For the 24-bit and 32-bit rows both tables are empty; the comparison matters for the palette
    // row, whose entries must come back in the same order.
    QCOMPARE(loaded.image().colorTable(), picture.colorTable());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            QCOMPARE(loaded.image().pixel(x, y), picture.pixel(x, y));
}

// Starts only a core application, so the tests run without a display. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TstTBitmapPlus)
#include "tst_tbitmapplus.moc"
