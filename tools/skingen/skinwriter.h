#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace lsp::skingen {

// Writes the files of one folder: PNG pictures, the frames of GIF pictures (which
// tools/make-skins.sh turns into GIF files, since Qt writes no GIF), Windows-1251
// text files with CR LF line ends, and the 43-line configuration file.
class SkinWriter {
public:
    enum class Keying { None, Keyed };

    // GIF frames go to `framesFolder`; one line per GIF is appended to `gifManifest`:
    // the GIF's path, the frame delay in hundredths of a second, then the frame files,
    // separated by tabs.
    SkinWriter(const QString &folder, const QString &framesFolder, QStringList &gifManifest);

    // A keyed picture is one that the preview shows with the colour of its bottom-left
    // pixel left out: that pixel must be transparent, and no opaque pixel pure white.
    void Png(const QString &name, QImage image, Keying keying);
    void Gif(const QString &name, const QList<QImage> &frames, int delayCs);
    // Every line followed by CR LF.
    void TextFile(const QString &fileName, const QStringList &lines);
    // Lines 0 to 41 followed by CR LF, line 42 without a break.
    void ConfigFile(const QString &fileName, const QList<QByteArray> &lines);

private:
    void WriteBytes(const QString &fileName, const QByteArray &bytes);
    static QImage CheckedKeyed(QImage image, const QString &what);

    QString m_folder;
    QString m_framesFolder;
    QStringList &m_gifManifest;
};

} // namespace lsp::skingen
