#include "sheets/galleryskins.h"

#include "render/screenshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace lsp {

namespace {

// Readable and unique: the relative path without its extension, separators as dashes,
// and a short hash of the root's position and the relative path, so that "a-b/c.lss"
// and "a/b-c.lss" or the same path under two roots never share a folder.
QString folderName(int rootIndex, const QString &relativePath)
{
    QString readable = relativePath;
    if (readable.endsWith(QLatin1String(".lss"), Qt::CaseInsensitive))
        readable.chop(4);
    readable = Screenshot::SafeName(readable.replace(QLatin1Char('/'), QLatin1Char('-')));
    if (readable.size() > 60)
        readable = readable.left(60);
    const QByteArray key = QByteArray::number(rootIndex) + ':' + relativePath.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(8);
    return readable + QLatin1Char('-') + QString::fromLatin1(hash);
}

} // namespace

QList<GallerySkin> FindGallerySkins(const QStringList &roots)
{
    QList<GallerySkin> skins;
    for (int index = 0; index < roots.size(); ++index) {
        const QFileInfo root(roots.at(index));
        QList<GallerySkin> found;
        if (root.isFile()) {
            found.append({root.absoluteFilePath(), root.fileName(), {}});
        } else {
            const QDir base(root.absoluteFilePath());
            QDirIterator it(base.path(), {QStringLiteral("*.lss")}, QDir::Files | QDir::Readable | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                found.append({path, base.relativeFilePath(path), {}});
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const GallerySkin &a, const GallerySkin &b) { return a.relativePath < b.relativePath; });
        for (GallerySkin &skin : found)
            skin.folder = folderName(index, skin.relativePath);
        skins += found;
    }
    return skins;
}

QList<GallerySkin> GalleryShard(const QList<GallerySkin> &skins, int part, int parts)
{
    QList<GallerySkin> shard;
    for (qsizetype i = part - 1; i >= 0 && i < skins.size(); i += std::max(parts, 1))
        shard.append(skins.at(i));
    return shard;
}

} // namespace lsp
