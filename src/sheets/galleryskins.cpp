#include "sheets/galleryskins.h"

#include "render/screenshot.h"
#include "skin/filenamebytes.h"
#include "skin/skinsearch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lsp {

namespace {

// Readable and unique: the relative path without its extension, separators (and the "#"
// after an archive, which a link would take for a fragment) as dashes,
// and a short hash of the root's position and the relative path, so that "a-b/c.lss"
// and "a/b-c.lss" or the same path under two roots never share a folder.
QString folderName(int rootIndex, const QString &relativePath)
{
    QString readable = ShownFileName(relativePath);
    if (readable.endsWith(QLatin1String(".lss"), Qt::CaseInsensitive))
        readable.chop(4);
    readable = Screenshot::SafeName(
        readable.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('#'), QLatin1Char('-')));
    if (readable.size() > 60)
        readable = readable.left(60);
    const QByteArray key = QByteArray::number(rootIndex) + ':' + EncodeFileName(relativePath);
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(8);
    return readable + QLatin1Char('-') + QString::fromLatin1(hash);
}

} // namespace

QList<GallerySkin> FindGallerySkins(const QStringList &roots)
{
    QList<GallerySkin> skins;
    for (int index = 0; index < roots.size(); ++index) {
        // absolute, so that the renderers and the rows name the same files from anywhere
        const QString root = QFileInfo(roots.at(index)).absoluteFilePath();
        const SkinSearch search = SkinSearch::Under(root);
        for (const SkinSearch::Found &found : search.found)
            skins.append({found.path, found.relativePath, folderName(index, found.relativePath), found.problem});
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
