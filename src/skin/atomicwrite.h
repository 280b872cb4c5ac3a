#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace lsp {

// Every file the program writes goes through these functions, so that a write either
// puts a complete new file in place or leaves the old one untouched and says why: the
// bytes are written, flushed and synced in a temporary file beside the target, each
// step checked, before a rename puts them in place. A write never follows a symbolic
// link to create a file elsewhere. Failures throw Error "Cannot write PATH: REASON",
// REASON being the system's own ("No space left on device").

// How a write put its bytes in place.
enum class WriteMethod {
    // a complete new file renamed over the old one (or created)
    Replaced,
    // the folder takes no new file, so the existing file was overwritten in place; had that
    // failed part-way, its old bytes would have been put back
    RewrittenInPlace,
};

// How far a write makes sure of the disk.
enum class Durability {
    // the bytes and the new name are synced to the disk before the write returns
    Synced,
    // for files that the program makes again at will (a gallery's pictures by the
    // thousand): every step is checked as before, but nothing waits for the disk, so a
    // crash of the whole system may leave such a file empty
    Regenerable,
};

// The file that a write at `path` changes: `path` itself, or the regular file that a
// symbolic link at `path` leads to, so that the link stays a link. Throws Error when the
// link leads nowhere (the file would be created elsewhere) or when a folder or anything
// but a regular file is at the name.
QString WriteTarget(const QString &path);

// Writes `bytes` as the whole new content of the file at `path` (see WriteTarget),
// creating it when missing. A replaced file keeps its permissions; one that is read-only
// is refused. When the folder takes no new file but the file itself is writable, the file
// is rewritten in place instead. Throws Error naming `path` and the reason.
WriteMethod WriteFileAtomically(const QString &path, const QByteArray &bytes,
                                Durability durability = Durability::Synced);

// The bytes of a file too large to be held whole (a merged gallery's page of a few hundred
// megabytes), piece by piece: each call gives the next piece, an empty one at the end.
using NextPiece = std::function<QByteArray()>;

// WriteFileAtomically for a file made piece by piece, each piece written as it comes. Where
// the folder takes no new file, the pieces are gathered and the file rewritten in place.
WriteMethod WriteFileAtomically(const QString &path, const NextPiece &next, Durability durability = Durability::Synced);

// Creates the file at `path` with `bytes`, complete or not at all, never replacing
// anything: a file, a folder or a symbolic link (even one that leads nowhere) at the name
// leaves it as it is and gives false. Throws Error naming `path` and the reason.
bool WriteNewFile(const QString &path, const QByteArray &bytes, Durability durability = Durability::Synced);

// The bytes of a file being replaced, written in full to a temporary file in the target's
// folder and waiting to be put in place; a staged file that is not put in place is removed.
class StagedFile {
public:
    // `shownPath` names the file in messages (the path the user gave, which may be a
    // link to `target`). The new file takes the permissions of the file it replaces (and
    // its owner where the system allows), with the owner's write permission added when
    // `ownerMayWrite`; a file that replaces nothing gets the default permissions.
    StagedFile(QString target, QString shownPath, bool ownerMayWrite = false,
               Durability durability = Durability::Synced);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Writes, flushes and syncs the bytes into a new temporary file. Returns false,
    // leaving nothing behind, when the folder takes no new file (no permission, a
    // read-only file system); throws Error on every other failure.
    bool write(const QByteArray &bytes);
    // The same with the pieces that `next` gives; none is asked for when the folder takes
    // no new file.
    bool write(const NextPiece &next);
    // Renames the temporary file over the target. Throws Error.
    void replaceTarget();
    // Renames the temporary file to the target only when nothing is at that name;
    // returns false, leaving the name as it was, when something is.
    bool createTarget();
    // The system's reason why write() found the folder closed.
    QString refusal() const { return m_refusal; }

private:
    QString m_target;
    QString m_shownPath;
    bool m_ownerMayWrite = false;
    Durability m_durability = Durability::Synced;
    QString m_temporary;
    QString m_refusal;
};

// Renames `from` to `to` only when nothing is at `to` (a symbolic link that leads nowhere
// counts as something). Returns false when the rename did not happen: with `reason` left
// empty when the name was taken, set to the system's reason otherwise.
bool RenameWithoutReplacing(const QString &from, const QString &to, QString *reason);

// Overwrites the existing regular file `target` in place with `bytes`, for a folder that
// takes no new file; there is no backup. The old bytes are kept in memory and put back when
// the write fails part-way (a full disk), so the file ends either wholly new or wholly old.
// Throws Error naming `shownPath` and the reason.
void RewriteInPlace(const QString &target, const QString &shownPath, const QByteArray &bytes);

// "Cannot write PATH: REASON", with the path in the platform's notation.
QString WriteFailure(const QString &path, const QString &reason);

} // namespace lsp
