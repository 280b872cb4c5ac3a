#include "fuzzinput.h"
#include "render/pngreadthrough.h"
#include "render/tbitmapplus.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstdlib>

namespace {

quint32 chunkChecksum(const char *bytes, quint32 length)
{
    quint32 crc = 0xffffffffu;
    for (quint32 i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

// A PNG's bytes with every chunk's checksum made right, so that the changes reach the
// header fields, the order of the chunks and the compressed rows. Whatever rows the
// read-through keeps must be the picture that Qt's decoder gives for the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (qsizetype at = 8; at + 12 <= bytes.size();) {
        const quint32 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > quint32(bytes.size() - at - 12))
            break;
        qToBigEndian(chunkChecksum(bytes.constData() + at + 4, length + 4), bytes.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
    const lsp::PngReadThrough::Result read = lsp::PngReadThrough::Read(bytes, lsp::TBitmapPlus::MaxSide, true);
    if (read.picture.isNull())
        return 0;
    // the decoder reads what the program hands it: data trimmed to its rows where it
    // would go on inflating
    QByteArray decoded = read.trimmed.isEmpty() ? bytes : read.trimmed;
    QBuffer buffer(&decoded);
    buffer.open(QIODevice::ReadOnly);
    const QImage picture = QImageReader(&buffer, "png").read();
    // RGB rows may come as the file's own bytes, where the decoder gives RGB32
    const QImage::Format format =
        read.picture.format() == QImage::Format_RGB888 ? QImage::Format_RGB32 : read.picture.format();
    if (!read.fault.isEmpty() || picture.format() != format || picture != read.picture.convertToFormat(format))
        std::abort();
    return 0;
}
