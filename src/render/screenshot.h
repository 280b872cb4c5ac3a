#pragma once

#include <QImage>
#include <QString>

#include <functional>

namespace lsp {

// Screenshots of the screen area: PNG files named after the skin, the screen and the
// first free number, so that no screenshot ever overwrites another.
class Screenshot {
public:
    // How many numbers a screen's names can take: 0 to 65535.
    static constexpr int NumberCount = 65536;

    // The folder "sshots" beside the program; `programFolder` ends with a separator.
    static QString Folder(const QString &programFolder);

    // The skin's name as it may stand in a file name on every desktop: each path
    // separator, drive colon, wildcard, quote, angle bracket, bar and control character
    // becomes an underscore.
    static QString SafeName(const QString &skinName);

    // The file name of number n: the skin's name, the screen and the number joined by
    // underscores, as long as the number alone is shorter than four characters (so
    // Neon_browser_7.png, but 1000.png).
    static QString FileName(int n, const QString &skinName, const QString &screen);

    using ExistsCheck = std::function<bool(const QString &path)>;

    // The first path in `folder` (ending with a separator) whose file does not exist.
    // Throws Error when all of the numbers are taken.
    static QString FreePath(const QString &folder, const QString &skinName, const QString &screen,
                            const ExistsCheck &exists = {});

    // Saves the picture as PNG under the first free name in `folder`, which is created
    // when it is missing. Returns the full path written; throws Error with the path and
    // the reason when nothing could be written.
    static QString Save(const QImage &picture, const QString &folder, const QString &skinName, const QString &screen);
};

} // namespace lsp
