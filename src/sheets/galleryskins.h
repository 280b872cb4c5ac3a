#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// A skin to render into a gallery.
struct GallerySkin {
    QString path;
    QString relativePath;
    // Its folder's name in the gallery: the same on every machine for the same roots.
    QString folder;
};

// Every .lss file under the roots (a root may also be a .lss file itself), in an order
// that is the same on every machine for the same trees: by root, then by relative path.
QList<GallerySkin> FindGallerySkins(const QStringList &roots);

// Part `part` (1 to `parts`) of the skins: every parts-th skin from the part-th on, so
// that the parts together hold each skin exactly once.
QList<GallerySkin> GalleryShard(const QList<GallerySkin> &skins, int part, int parts);

} // namespace lsp
