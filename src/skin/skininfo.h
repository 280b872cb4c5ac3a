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
    // characters. Throws Error with the path and the reason when the file cannot be
    // opened or is no regular file. A line longer than LineReader::MaxLineBytes cuts the
    // file there; `cutAtLine` receives its number (from 1), or 0.
    static SkinInfo Read(const QString &path, int *cutAtLine = nullptr, const QString &within = QString());
};

// The status bar text shown when the skin folder has no Info.txt.
QString MissingInfoText();

} // namespace lsp
