#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lsp {

class SkinConfig;

// A line changed since the load both here and in the file on disk, to other bytes.
struct LineConflict {
    int line = 0;
    QByteArray here;
    QByteArray onDisk;
    friend bool operator==(const LineConflict &, const LineConflict &) = default;
};

// The lines a save writes onto the file as it is on disk now: a line changed here since
// `loaded` takes the bytes set here, every other line keeps what the disk holds, so that
// what another program changed meanwhile is not put back. A line changed on both sides to
// other bytes takes the bytes set here and is listed in `conflicts`.
SkinConfig MergeOntoDisk(const SkinConfig &loaded, const SkinConfig &here, const SkinConfig &onDisk,
                         QList<LineConflict> &conflicts);

// What a save did.
enum class SaveResult {
    // nothing exists at the path: nothing was written
    NoFile,
    Saved,
    // saved, but the file as it was could not be kept as a backup (its folder takes no
    // new file), so it was rewritten in place
    SavedWithoutBackup,
};

// Writes the configuration into the skin's file, keeping the file as it was loaded
// under "<name>.bak" the first time (a backup that exists already is never replaced).
// The new file is written in full to a temporary file beside it before the old one is
// touched, so a failed write leaves the configuration file and its backup exactly as
// they were. A configuration file that is a symbolic link stays one: the file it leads
// to is saved, and backed up beside it. A folder that takes no new file gets the file
// rewritten in place, its old bytes put back when that fails part-way. Throws Error with
// the path and the reason when nothing could be saved, when a folder has taken the file's
// place, or when the backup's name is a symbolic link that leads nowhere.
SaveResult SaveSkinConfig(const SkinConfig &config, const QString &path);

// The backup name of a skin configuration file: the whole name with ".bak" appended.
QString BackupPath(const QString &path);

// What the user is told after a save of `path` that wrote the file: "Изменения сохранены.",
// and on a line of its own that there is no backup when none could be made.
QString SavedMessage(SaveResult result, const QString &path);

} // namespace lsp
