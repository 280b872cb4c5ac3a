#pragma once

#include "sheets/galleryentry.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace lsp {

// The files of a gallery folder: the page, the list of failures and the data file from
// which a merge joins the pages of several galleries.
class GalleryPage {
    Q_DECLARE_TR_FUNCTIONS(lsp::GalleryPage)
public:
    // "gallery.json", or "gallery-K-of-N.json" for a part.
    static QString DataFileName(int part, int parts);

    // A static page, one row per entry; sorted by name, and by name or problems with a
    // click on a column's heading where scripts run.
    static QString Html(const QList<GalleryEntry> &entries);
    // One line per failed skin: its path, a tab and the reason.
    static QString FailuresText(const QList<GalleryEntry> &entries);

    // Writes index.html, failures.txt and the data file (unless its name is empty, as
    // for a merge) into `folder`. Throws Error
    // with the path and the reason when a file cannot be written.
    static void Write(const QString &folder, const QList<GalleryEntry> &entries, const QString &dataFileName);

    // The entries of every data file in the folders, with their folders made relative
    // to the first folder; each data file counts once.
    static QList<GalleryEntry> Read(const QStringList &folders);
};

} // namespace lsp
