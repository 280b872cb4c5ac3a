#pragma once

#include <QString>

#include <array>

namespace lsp {

class SkinFolderIndex;

class UserDialogs;

// The 21 on-screen words of the player that the preview draws, picked from fixed lines
// of a caption file.
class CaptionSet {
public:
    static constexpr int EntryCount = 21;
    // The caption used for every entry when no caption file can be read: "Надпись".
    static QString FallbackCaption();

    const QString &operator[](int index) const { return m_entries.at(static_cast<std::size_t>(index)); }
    QString &operator[](int index) { return m_entries.at(static_cast<std::size_t>(index)); }

    // Every entry set to the fallback caption.
    static CaptionSet Fallback();
    // Entries from lines 0 to 183 of the file (the table of caption lines); lines past
    // the end are empty. Throws Error with the path and the reason when the file cannot
    // be opened or is no regular file. A line longer than LineReader::MaxLineBytes cuts
    // the file there; `cutAtLine` receives its number (from 1), or 0.
    static CaptionSet Read(const QString &path, int *cutAtLine = nullptr, const QString &within = QString());

    // The line index (first line = 0) of the caption file that fills each entry.
    static const std::array<int, EntryCount> &LineOfEntry();

private:
    std::array<QString, EntryCount> m_entries;
};

// The caption file that line 9 names: the program's default/lang.txt for "default",
// otherwise the file of that name in the skin folder; empty for a name that reaches
// outside the skin folder. `index`, when given, is the skin folder's listing to use.
QString CaptionFilePath(const QByteArray &line9, const QString &skinFolder, const QString &programFolder,
                        SkinFolderIndex *index = nullptr);

// Finds and reads the caption file of a skin (step 2 of loading a skin): line 9 of the
// configuration is "default" for the program's own default/lang.txt, otherwise the name
// of a file in the skin folder. A missing file shows its message through `dialogs` and
// gives the fallback captions. A name with a path separator, "." or ".." counts as missing.
// A caption file that had to be cut is read and said so through `dialogs`.
// `index`, when given, is the skin folder's listing that the load shares.
CaptionSet LoadCaptions(const QByteArray &line9, const QString &skinFolder, const QString &programFolder,
                        UserDialogs &dialogs, SkinFolderIndex *index = nullptr);

} // namespace lsp
