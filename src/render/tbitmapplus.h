#pragma once

#include "skin/atomicwrite.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace lsp {

// The one door through which pictures enter and leave the previewer. Loading draws the
// decoded picture with its alpha over white, so the result is always opaque: a fully
// transparent pixel becomes pure white, a half-transparent one is mixed with white.
// Indexed pictures stay indexed with their palette (a transparent pixel takes the
// palette colour nearest to white). A picture that cannot be read gives an empty
// (0 by 0) bitmap and no error.
class TBitmapPlus {
public:
    int JpegQuality = 50;
    // 1 = LZW compression for TIFF files; any other value = none.
    int TiffCompression = 0;

    // What a picture may cost, far beyond what a phone screen of 176 by 220 shows. A
    // picture outside these bounds is unreadable (an empty bitmap), found out before
    // anything is decoded: more pixels than this on either side,
    static constexpr int MaxSide = 1024;
    // a file larger than this,
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    // a JPEG of more scans than this (a progressive JPEG has about ten; each scan is a
    // pass over the whole picture).
    static constexpr int MaxJpegScans = 32;

    // Only PNG, GIF, JPEG, TIFF and BMP files are decoded, recognised by their content
    // whatever the name says; only regular files are read.
    void LoadFromImageFile(const QString &fileName) { LoadFrameFromImageFile(fileName, 0); }
    // A frame index beyond the file's frames loads the first frame.
    void LoadFrameFromImageFile(const QString &fileName, int frameIndex);
    // As LoadFrameFromImageFile, from the bytes of a file.
    void LoadFrameFromBytes(const QByteArray &bytes, int frameIndex);

    // Why bytes give an empty bitmap when loaded: None when they give a picture.
    struct Unreadable {
        enum Reason {
            None,
            TooLarge,      // more bytes than MaxFileBytes
            UnknownFormat, // not PNG, GIF, JPEG, TIFF or BMP content
            TooManyScans,  // a JPEG of more scans than MaxJpegScans
            TooManyPixels, // `size`, more than MaxSide on a side
            Damaged,       // the decoder cannot read the picture's data
        };
        Reason reason = None;
        QSize size;
        // The decoder's own words on the damage, where it gives them (libpng's message
        // for a PNG file, as "IDAT: CRC error").
        QString decoderMessage;
    };
    // Decodes the first frame as LoadFrameFromBytes does and says why it fails.
    static Unreadable WhyUnreadable(const QByteArray &bytes);

    // The Qt format name of a picture's content ("png", "gif", "jpeg", "tiff", "bmp"), or
    // empty for any other content.
    static QByteArray FormatOfContent(const QByteArray &bytes);
    // The bytes that reach the image decoder for a file's bytes: a PNG whose data goes on
    // inflating after its rows without that data (see PngReadThrough), the bytes
    // themselves otherwise. For readers of a picture besides the loader. `decoded`, when
    // given, receives the first frame as the decoder gives it (alpha not flattened) where
    // the reading decoded it already, and is null otherwise.
    static QByteArray BytesToDecode(const QByteArray &bytes, QImage *decoded = nullptr);

    // Writes the bitmap in the format that the extension names (BMP for any unknown
    // extension), replacing an existing file as a whole or not at all. Returns false and
    // sets `error` (the path and the reason) when the file could not be written.
    bool SaveToImageFile(const QString &fileName, QString *error = nullptr,
                         Durability durability = Durability::Synced) const;
    // The file's bytes as SaveToImageFile writes them; empty, with `error` set, when the
    // picture cannot be encoded.
    QByteArray EncodeForFile(const QString &fileName, QString *error = nullptr) const;

    // The MIME type of a file name's extension (case ignored) and whether an encoder
    // for it is installed; `format` receives the Qt format name of that encoder.
    static bool MimeTypeOfFile(const QString &fileName, QByteArray *format, QByteArray *mimeType = nullptr);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image) { m_image = image; }
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    bool isEmpty() const { return m_image.isNull() || m_image.width() == 0 || m_image.height() == 0; }

private:
    void decode(const QByteArray &bytes, int frameIndex, Unreadable *why);

    QImage m_image;
};

} // namespace lsp
