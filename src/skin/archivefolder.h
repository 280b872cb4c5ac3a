#pragma once

#include "skin/skinarchive.h"

#include <QString>

#include <memory>

namespace lsp {

// A skin archive's files written into a private folder (mode 0700, under the system's
// folder for temporary files), so that everything that reads a skin's own files reads
// them unchanged. The folder and what was written into it go when this is destroyed,
// and also when the program is ended by a signal that it can catch (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE): the paths to remove are known before the first file is
// written, and the handler does nothing but unlink them, which is safe in a handler.
// Only what was written here is removed, never anything else that may have appeared in
// the folder.
class ArchiveFolder {
public:
    // Writes the entries of `archive`. Throws Error naming `shownArchive` when it cannot.
    ArchiveFolder(const SkinArchive &archive, const QString &shownArchive);
    ~ArchiveFolder();
    ArchiveFolder(const ArchiveFolder &) = delete;
    ArchiveFolder &operator=(const ArchiveFolder &) = delete;

    // The folder, without a trailing separator.
    const QString &path() const { return m_path; }

    // Puts the handler in place for each of those signals where it is not: a signal that
    // is ignored stays ignored, and the handler that was there runs after it. The
    // constructor does this.
    static void InstallSignalCleanup();

    struct Removal;

private:
    QString m_path;
    std::unique_ptr<Removal> m_removal;
};

} // namespace lsp
