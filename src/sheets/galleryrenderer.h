#pragma once

#include "sheets/galleryentry.h"
#include "sheets/galleryskins.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <memory>

namespace lsp {

class PictureCache;
class SkinFolderIndex;
class SkinPathAlias;

// What the skin check found: its errors and warnings counted, and every problem (notes
// too) as one line, "FILE[:LINE]: SEVERITY: MESSAGE", as `--check` writes it.
struct SkinProblems {
    int errors = 0;
    int warnings = 0;
    QStringList lines;
};

// `skin`: the skin's configuration file, as its lines name it.
// `pictures` and `files` as for SkinCheck::Check.
SkinProblems CheckSkinProblems(const SkinPathAlias &skin, const QString &programFolder,
                               std::shared_ptr<PictureCache> pictures, std::shared_ptr<SkinFolderIndex> files = {});

// Renders one skin of a gallery into its folder: the five screens at 1x and 2x, and
// the problems that the skin check finds in problems.txt. Holds no state shared with other renderers: skins may
// be rendered on as many threads as there are renderers.
class GalleryRenderer {
    Q_DECLARE_TR_FUNCTIONS(lsp::GalleryRenderer)
public:
    // `outFolder` is the gallery's folder; `background` and `frame` as for ScreenTour.
    GalleryRenderer(QString programFolder, QString outFolder, QColor background, QColor frame);

    // `decoded`: the decoded pictures shared by the skins that one thread renders; the
    // skin's own when null.
    GalleryEntry Render(const GallerySkin &skin, std::shared_ptr<PictureCache> decoded = {}) const;

    // The worker side of a gallery: reads one skin a line (a JSON object with "path",
    // "relative" and "folder") from `in` until its end, renders it and writes its entry
    // as one JSON line to `out`, flushed. Returns the exit status.
    int Serve(std::FILE *in, std::FILE *out) const;

private:
    QString m_programFolder;
    QString m_outFolder;
    QColor m_background;
    QColor m_frame;
};

} // namespace lsp
