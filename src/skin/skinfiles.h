#pragma once

#include "skin/regularfile.h"

#include <QHash>
#include <QString>

#include <any>

namespace lsp {

// Skins are made on Windows, whose file names ignore letter case. A file of the skin
// folder is taken by its exact name first, otherwise by a name that differs from it
// only in letter case; two such names mean neither. The folder is listed at most once
// until forget(), however many names are missing: a skin folder may hold very many files
// and the soft bar is looked up at every composition.
class SkinFolderIndex {
public:
    // The path to use for `name` in `folder` (the exact path when nothing matches).
    QString find(const QString &folder, const QString &name);
    // The next lookup that needs the listing lists the folder afresh (a skin load does this).
    void forget()
    {
        if (!m_settled)
            m_listed = false;
    }
    // Keeps the listing, once made, for the index's life: for the many loads of one skin
    // in a row (the skin check's), which would otherwise list a folder of thousands of
    // files at each load. A settled index also keeps what it found and read (below): the
    // loads see the skin as it was when each of its files was first looked at.
    void settle() { m_settled = true; }

    // ReadRegularFile; once settled, each file is read once for the index's life (up to
    // a budget of bytes kept, past which files are read afresh).
    FileBytes read(const QString &path, qint64 maxBytes, const QString &within);
    static constexpr qsizetype BudgetBytes = 64 * 1024 * 1024;

    // Whether `path` is a regular file (a link to one included) whose real path lies
    // inside `within` (see LiesInside; any regular file when `within` is empty). Once
    // settled, told once for the index's life, or by the read of the file through it.
    enum class Kind { Missing, Outside, Inside };
    Kind kind(const QString &path, const QString &within);

    // What `make` reads of a file (its path and how it is read in `key`): once settled,
    // made at the first call and given again for the index's life, like the files read
    // through it; made at every call before. A `make` that throws leaves nothing kept.
    template <typename T, typename Make> T remembered(const QString &key, Make &&make)
    {
        if (!m_settled)
            return make();
        const auto known = m_made.constFind(key);
        if (known != m_made.cend())
            return std::any_cast<T>(*known);
        T made = make();
        m_made.insert(key, made);
        return made;
    }

private:
    QString lookUp(const QString &folder, const QString &name);

    bool m_settled = false;
    QHash<QString, QString> m_found;
    QHash<QString, FileBytes> m_read;
    qsizetype m_readBytes = 0;
    QHash<QString, Kind> m_kinds;
    QHash<QString, std::any> m_made;
    QString m_folder;
    bool m_listed = false;
    // Case-folded name to the entry of that name; empty when two entries share it.
    QHash<QString, QString> m_entries;
};

// SkinFolderIndex::find with an index of its own.
QString SkinFilePath(const QString &folder, const QString &name);

// The folder part of a path: everything up to and including the last separator of the
// platform ("/" on Unix; "/" or "\", or a drive colon, on Windows); empty when there is none.
QString FolderPart(const QString &path);

} // namespace lsp
