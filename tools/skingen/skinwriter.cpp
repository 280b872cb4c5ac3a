/*
 * Puts finished pictures and text on disk for one output folder, and stops with an Error at the
 * first thing that cannot be written or breaks a format rule. PNG and GIF frames share the key
 * check, while text and configuration files share one byte writer. GIFs are only prepared: their
 * frames land in a separate folder, and the caller's list, held by reference and so required to
 * outlive the writer, gains a line for each.
 */
#include "skinwriter.h"

#include "artkit.h"
#include "skin/lsperror.h"
#include "skin/textcodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lsp::skingen {

SkinWriter::SkinWriter(const QString &folder, const QString &framesFolder, QStringList &gifManifest)
    : m_folder(folder), m_framesFolder(framesFolder), m_gifManifest(gifManifest)
{
    if (!QDir().mkpath(m_folder) || !QDir().mkpath(m_framesFolder))
        throw Error(QStringLiteral("Cannot create %1 or %2").arg(m_folder, m_framesFolder));
}

QImage SkinWriter::CheckedKeyed(QImage image, const QString &what)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    // Rows count from the top, so a 26 by 26 picture is tested at (0, 25). Opaque white passes
    // unchanged, alpha 0 goes on to KeepOffKey, and anything else throws, even alpha 1.
    const QRgb corner = image.pixel(0, image.height() - 1);
    if (corner == qRgba(255, 255, 255, 255))
        return image; // drawn on an opaque white ground: the white is the key by intent
    if (qAlpha(corner) != 0)
        throw Error(QStringLiteral("%1: the bottom-left pixel of a keyed picture must be transparent").arg(what));
    KeepOffKey(image);
    return image;
}

void SkinWriter::Png(const QString &name, QImage image, Keying keying)
{
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (keying == Keying::Keyed)
        image = CheckedKeyed(image, path);
    if (!image.save(path, "PNG"))
        throw Error(QStringLiteral("Cannot write %1").arg(path));
}

void SkinWriter::Gif(const QString &name, const QList<QImage> &frames, int delayCs)
{
    const QString gifPath = QDir(m_folder).filePath(name + QStringLiteral(".gif"));
    QStringList line{QFileInfo(gifPath).absoluteFilePath(), QString::number(delayCs)};
    // Writers may share the frames folder, so the output folder's name keeps equal picture names
    // apart: frame 0 of ic_idleplay in examples/midnight becomes midnight_ic_idleplay_0.png.
    const QString stem = QFileInfo(m_folder).fileName() + QLatin1Char('_') + name;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const QString framePath = QDir(m_framesFolder).filePath(QStringLiteral("%1_%2.png").arg(stem).arg(i));
        if (!CheckedKeyed(frames.at(i), gifPath).save(framePath, "PNG"))
            throw Error(QStringLiteral("Cannot write %1").arg(framePath));
        line << QFileInfo(framePath).absoluteFilePath();
    }
    // Reached only once all frames are saved, so a failed GIF leaves no line in the manifest.
    m_gifManifest << line.join(QLatin1Char('\t'));
}

void SkinWriter::TextFile(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += EncodeCp1251(line) + "\r\n";
    WriteBytes(fileName, bytes);
}

void SkinWriter::ConfigFile(const QString &fileName, const QList<QByteArray> &lines)
{
    // Checked before the file is opened, so a wrong count leaves an existing file untouched.
    if (lines.size() != 43)
        throw Error(QStringLiteral("%1: %2 lines instead of 43").arg(fileName).arg(lines.size()));
    WriteBytes(fileName, lines.join("\r\n"));
}

void SkinWriter::WriteBytes(const QString &fileName, const QByteArray &bytes)
{
    const QString path = QDir(m_folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace lsp::skingen
