#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// A skin to render into a gallery.
struct GallerySkin {
    // Names as DecodeFileName gives them (skin/filenamebytes.h).
    QString path;
    QString relativePath;
    // Its folder's name in the gallery: the same on every machine for the same roots.
    QString folder;
    // Why it cannot be read, naming it: the skin is recorded as failed without a renderer.
    // A folder that could not be searched is such a skin too, so that the gallery tells
    // of what it could not show.
    QString problem;
};

// Every .lss file under the roots (a root may also be a .lss file itself), in an order
// that is the same on every machine for the same trees: by root, then by relative path
// (SkinSearch finds them, with what cannot be read).
QList<GallerySkin> FindGallerySkins(const QStringList &roots);

// Part `part` (1 to `parts`) of the skins: every parts-th skin from the part-th on, so
// that the parts together hold each skin exactly once.
QList<GallerySkin> GalleryShard(const QList<GallerySkin> &skins, int part, int parts);

} // namespace lsp
