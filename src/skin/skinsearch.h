#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace lsp {

// The skin configuration files (.lss) under a path, found by the bytes of their names
// (see filenamebytes.h), hidden ones included; links to folders are not followed. What
// hides a skin is found too: a .lss that is no regular file (a FIFO, a device, a link
// that leads nowhere), one whose path is longer than the system opens, and a folder that
// cannot be read.
class SkinSearch {
    Q_DECLARE_TR_FUNCTIONS(lsp::SkinSearch)
public:
    enum class Root { Missing, File, Folder };
    struct Found {
        // The root's path as given, then the path below it; a name as DecodeFileName gives it.
        QString path;
        // The path below the root; for a root that is no folder, its file name.
        QString relativePath;
        // Why the file (or folder) cannot be read, naming it; empty for a skin to read.
        QString problem;
        // A folder that could not be searched, rather than a skin.
        bool folder = false;
    };

    // Searches `root` (a name as DecodeFileName gives it) and the folders below it.
    static SkinSearch Under(const QString &root);

    // Why what is at `path` (a name as DecodeFileName gives it) is no regular file to
    // read, in words that follow "Cannot read PATH: " ("it is a FIFO, not a regular file",
    // "it is a link that leads nowhere"); empty for a regular file, a link to one, and
    // for nothing at all.
    static QString WhyNotRegular(const QString &path);

    // True for a name that ends in ".lss", in any letter case.
    static bool IsSkinFileName(const QString &name);

    Root root = Root::Missing;
    // Sorted by relative path. A root that is no folder is the one entry.
    QList<Found> found;

    // True when a configuration file was found, readable or not.
    bool foundSkin() const;
};

} // namespace lsp
