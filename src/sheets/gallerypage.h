#pragma once

#include "sheets/galleryentry.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace lsp {

// A data file (or a folder) that a merge could not read, and what is wrong with it.
struct UnreadPart {
    QString path;
    QString reason;
};

// What a merge read: the rows of every part read whole, and the parts that could not be.
struct GalleryParts {
    QList<GalleryEntry> entries;
    QList<UnreadPart> unread;
};

// The files of a gallery folder: the page, the list of failures and the data file from
// which a merge joins the pages of several galleries.
class GalleryPage {
    Q_DECLARE_TR_FUNCTIONS(lsp::GalleryPage)
public:
    // The largest data file that a merge reads: some million rows of about 2 KB, more
    // than any machine renders for one part. Only the rows are kept while it is read.
    static constexpr qint64 MaxPartBytes = qint64(2) * 1024 * 1024 * 1024;

    // "gallery.json", or "gallery-K-of-N.json" for a part.
    static QString DataFileName(int part, int parts);

    // One line per failed skin: its path (escaped as EscapedPath does), a tab and the
    // reason (as ConsoleLine writes it); then each part that a merge could not read, its
    // path, a tab and what is wrong.
    static QByteArray FailuresText(const QList<GalleryEntry> &entries, const QList<UnreadPart> &unread = {});

    // Writes index.html, failures.txt and the data file (unless its name is empty, as
    // for a merge) into `folder`. The page is static, one row per entry; sorted by name,
    // and by name or problems with a click on a column's heading where scripts run; the
    // parts that a merge could not read are listed at its top. Throws Error with the path
    // and the reason when a file cannot be written.
    static void Write(const QString &folder, const QList<GalleryEntry> &entries, const QString &dataFileName,
                      const QList<UnreadPart> &unread = {});

    // The entries of every data file in the part folders and in `pageFolder` (which may
    // hold none), with their folders made relative to `pageFolder`; each data file counts
    // once. A part folder that is missing or holds no data file, and a data file that is
    // no regular file, is larger than MaxPartBytes or no list of gallery rows, is left out
    // whole and listed as unread. A row whose folder is not below its part's folder keeps
    // it as it is, unlinked.
    static GalleryParts Read(const QString &pageFolder, const QStringList &partFolders);
};

} // namespace lsp
