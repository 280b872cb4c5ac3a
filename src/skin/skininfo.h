#pragma once

#include <QString>

namespace lsp {

// Name, author and version of a skin: the first three lines of its Info.txt.
struct SkinInfo {
    QString SkinName;
    QString SkinAuthor;
    QString SkinVersion;

    // "<name> v.<version> Автор: <author>", the status bar text.
    QString StatusText() const;

    // Reads the first three lines (missing lines empty), each cut to its first 256
    // characters. Throws Error with the path and the reason when the existing file
    // cannot be opened.
    static SkinInfo Read(const QString &path);
};

// The status bar text shown when the skin folder has no Info.txt.
QString MissingInfoText();

} // namespace lsp
