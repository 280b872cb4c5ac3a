#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lsp {

// A skin archive (.zip, .tar, .tar.gz, .tgz, .tar.bz2) read whole into memory, its files
// by their names inside it. Skins travel as archives from strangers, so the reading is
// bounded before memory is spent: entries, the bytes of each and of all, and how far the
// whole inflates past the archive's own size. Every archive that could put a file
// anywhere but in its own folder is refused with a message naming the entry: climbing
// names, links, devices, names that differ only in letter case (one file on Windows,
// where skins are made), encrypted entries. Folders are implied by the files' names.
//
// Names: the bytes of a name that are valid UTF-8 are UTF-8 (the zip flag for UTF-8 sets
// nothing else); the other names of an archive are all Windows code pages, CP866 (what
// zip tools on Windows write) when every byte past ASCII is one of CP866's Cyrillic
// letters, otherwise Windows-1251.
class SkinArchive {
    Q_DECLARE_TR_FUNCTIONS(lsp::SkinArchive)
public:
    struct Entry {
        // Relative, separated by "/", without "." parts.
        QString name;
        QByteArray bytes;
    };

    // Bounds that no real skin reaches: a skin with its pictures is some hundreds of kB.
    static constexpr int MaxEntries = 10000;
    static constexpr qint64 MaxBytes = 64 * 1024 * 1024;
    static constexpr qint64 MaxRatio = 100;
    // Below this a total is never too compressed: small text files inflate far.
    static constexpr qint64 RatioFloor = 1024 * 1024;

    enum class Contents { Files, NamesOnly };

    // Reads the archive `bytes`, named `shownPath` in messages; NamesOnly leaves every
    // entry's bytes empty (and unread). Throws Error("Cannot read <shownPath>: <reason>").
    static SkinArchive FromBytes(const QByteArray &bytes, const QString &shownPath,
                                 Contents contents = Contents::Files);
    // FromBytes of the file at `path` (a name as DecodeFileName gives it).
    static SkinArchive Read(const QString &path, Contents contents = Contents::Files);

    // True for a file name that the reader takes for an archive, by its extension.
    static bool IsArchiveName(const QString &name);

    // Sorted by name.
    QList<Entry> entries;

    // The names of the skin configuration files (.lss), sorted.
    QStringList skins() const;
    // The entry named `name` exactly; null when there is none.
    const Entry *find(const QString &name) const;

    // Writes the files into `folder` (made where missing) under their names. Nothing
    // that a name leads through may exist there yet, so that nothing is overwritten and
    // no link in the folder leads a file elsewhere. Throws Error when it cannot; what was
    // written stays.
    void unpackTo(const QString &folder) const;
};

// A skin inside an archive: "ARCHIVE#INNER/PATH.lss", or the archive alone for the one skin
// it holds (`inner` empty).
struct ArchiveAddress {
    QString archive;
    QString inner;
};

// The archive part of `path`: the text before the first "#" that names an existing
// regular file with an archive's extension, or the whole path when it names one. Nothing
// for any other path, so a folder that has "#" in its name stays a folder.
std::optional<ArchiveAddress> SplitArchiveAddress(const QString &path);

// The skin configuration file that `address` means in `archive` (its name in the archive):
// the inner path, or the archive's one skin. Throws Error naming the archive when there
// is no such skin, none, or several to choose from.
QString ChooseArchiveSkin(const SkinArchive &archive, const ArchiveAddress &address);

// "ARCHIVE#INNER" as shown to people.
QString ArchiveShownPath(const QString &archive, const QString &inner);

} // namespace lsp
