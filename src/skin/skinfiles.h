#pragma once

#include <QHash>
#include <QString>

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
    // files at each load.
    void settle() { m_settled = true; }

private:
    bool m_settled = false;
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
