#pragma once

#include "skin/atomicwrite.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <functional>

namespace lsp {

// Screenshots of the screen area: PNG files named after the skin, the screen and the
// first free number, so that no screenshot ever overwrites another.
class Screenshot {
    Q_DECLARE_TR_FUNCTIONS(lsp::Screenshot)

public:
    // How many numbers a screen's names can take: 0 to 65535.
    static constexpr int NumberCount = 65536;

    // The folder "sshots" beside the program; `programFolder` ends with a separator.
    static QString Folder(const QString &programFolder);

    // The longest file name, in bytes of the file system's encoding, that file systems take.
    static constexpr int MaxFileNameBytes = 255;

    // The skin's name as it may stand in a file name on every desktop: each path
    // separator, drive colon, wildcard, quote, angle bracket, bar and control character
    // becomes an underscore, and so do leading dots (no hidden files, no "." or "..").
    static QString SafeName(const QString &skinName);

    // The safe name as the screen's file names use it: cut at the end, by whole
    // characters, so that each of them fits within MaxFileNameBytes.
    static QString NamePart(const QString &skinName, const QString &screen);

    // The file name of number n: the skin's name, the screen and the number joined by
    // underscores, as long as the number alone is shorter than four characters (so
    // Neon_browser_7.png, but 1000.png).
    static QString FileName(int n, const QString &skinName, const QString &screen);

    using ExistsCheck = std::function<bool(const QString &path)>;

    // The first path in `folder` (ending with a separator) at which nothing exists, not
    // even a symbolic link. Throws Error when all of the numbers are taken.
    static QString FreePath(const QString &folder, const QString &skinName, const QString &screen,
                            const ExistsCheck &exists = {});

    // Saves the picture as PNG under the first free name in `folder`, which is created
    // when it is missing; the file is written whole or not at all, and nothing that exists
    // is ever replaced. Returns the full path written; throws Error with the path and the
    // reason when nothing could be written.
    static QString Save(const QImage &picture, const QString &folder, const QString &skinName, const QString &screen,
                        Durability durability = Durability::Synced);

private:
    static QString AllNamesTaken(const QString &folder);
};

} // namespace lsp
