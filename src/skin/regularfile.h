#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace lsp {

// Skin files are read only when they are regular files: a FIFO or a device in a skin
// folder (or a link to one) would block the read or never end, and a folder of that
// name is no file either. All of them count as missing.

// True when `path` names a regular file (a symbolic link to one included).
bool IsRegularFile(const QString &path);

enum class OpenResult { Opened, Missing, Failed };

// Opens `path` for reading into `file` when it is a regular file. The test and the open
// are one step, so that nothing put in the file's place in between can block the open.
// Failed: a regular file that cannot be opened; `reason` says why.
OpenResult OpenRegularFile(QFile &file, const QString &path, QString *reason = nullptr);

// OpenRegularFile, or Error("Cannot open <path>: <reason>") for a file that is missing,
// is no regular file or cannot be opened.
void OpenForReading(QFile &file, const QString &path);

// At most `maxBytes` bytes from the open `file`, read in pieces sized by what the file
// tells of its size: a buffer of the whole limit would be allocated (and its pages
// touched and given back) for every small file. Short only at the end of the file or on
// an error, which the file then reports.
QByteArray ReadAtMost(QFile &file, qint64 maxBytes);

// The whole of a small file: a regular file of at most `maxBytes` bytes.
struct FileBytes {
    enum Status { Read, Missing, TooLarge, Failed };
    Status status = Missing;
    QByteArray bytes;
    // Why it could not be read (Failed).
    QString error;
};
FileBytes ReadRegularFile(const QString &path, qint64 maxBytes);

} // namespace lsp
