#pragma once

#include <QString>

#include <optional>

namespace lsp {

// lsp.ini in the program's folder: one line, the absolute path of the skin shown when
// the program last ended, written without a line break.
class SettingsFile {
public:
    explicit SettingsFile(QString programFolder);

    QString path() const;
    // The first line (up to the line break, or all of it); nullopt when there is no file
    // or no regular file (a folder, a FIFO). Throws Error when the file exists but
    // cannot be read.
    std::optional<QString> readLastSkin() const;
    // Creates or overwrites the file with exactly the path, made absolute from the current
    // folder when it is relative; an empty path stays empty. Throws Error on failure.
    void writeLastSkin(const QString &skinFilePath) const;

private:
    QString m_programFolder;
};

} // namespace lsp
