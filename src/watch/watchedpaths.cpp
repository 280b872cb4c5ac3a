/*
 * Collects the paths on disk that the preview's skin depends on, worked out afresh from its
 * current state. Without a skin the result is empty; a skin from an archive yields the archive and
 * its folder alone; otherwise it is the skin's files with the program's defaults. The result is a
 * snapshot, so it goes stale when the skin or its configuration changes.
 */
#include "watch/watchedpaths.h"

#include "preview/preview.h"
#include "skin/captionset.h"
#include "skin/skinpathalias.h"

#include <QDir>
#include <QFileInfo>

namespace lsp {

WatchedPaths WatchedPaths::Of(const Preview &preview)
{
    WatchedPaths paths;
    if (!preview.hasSkin())
        return paths;
    if (const SkinPathAlias *archive = preview.archive()) {
        // the unpacked files are the program's own: the archive is what changes
        paths.files.append(archive->archive());
        paths.folders.append(QFileInfo(archive->archive()).absolutePath());
        return paths;
    }
    paths.files.append(preview.state.SkinFilePath);
    const QString captions = CaptionFilePath(preview.config[9], preview.state.SkinFolder, preview.programFolder());
    if (!captions.isEmpty())
        paths.files.append(captions);
    paths.files.append(preview.skinFile(QStringLiteral("Info.txt")));
    for (const ImageSlot *slot : preview.stack.order()) {
        if (!slot->name().startsWith(QLatin1String("ic_")))
            continue;
        paths.files.append(preview.skinFile(slot->name() + QStringLiteral(".png")));
        // the idle icons are read as PNG or as GIF by line 31, which the tuning changes
        if (slot->name().startsWith(QLatin1String("ic_idle")) && slot != &preview.stack.ic_idlelogo)
            paths.files.append(preview.skinFile(slot->name() + QStringLiteral(".gif")));
    }
    // The program folder must end in a separator, as the name is joined on directly. A missing
    // folder simply lists no files.
    const QDir defaults(preview.programFolder() + QStringLiteral("default"));
    for (const QString &name : defaults.entryList(QDir::Files, QDir::Name))
        paths.files.append(preview.defaultFile(name));

    const QString skinFolder = preview.state.SkinFolder.isEmpty() ? QStringLiteral(".") : preview.state.SkinFolder;
    paths.folders = {QDir(skinFolder).absolutePath(), defaults.absolutePath()};
    // Different sources can name the same path; the first occurrence stays, so the order holds.
    paths.files.removeDuplicates();
    return paths;
}

} // namespace lsp
