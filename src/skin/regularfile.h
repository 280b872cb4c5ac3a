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

// A skin's own files (its configuration, caption file, Info.txt and pictures) are read
// only when their real path lies inside the skin's folder: a link in a skin from a
// stranger that leads out of it would otherwise put any file the user can read into a
// gallery page or a picture. The folder itself may be reached through a link, and links
// that stay inside it are fine. Real paths are compared as the system's bytes.

// True when `path` exists and its real path lies inside the real path of `folder`.
bool LiesInside(const QString &path, const QString &folder);

// IsRegularFile for a skin's own file in `folder`: a file that leads outside it is missing.
bool IsSkinFile(const QString &path, const QString &folder);

// The folder a skin's own files are confined to: the folder part of the configuration's
// path, or the working folder for a bare file name.
QString ConfinementOf(const QString &skinFilePath);

// Why a skin's file that leads outside its folder is not read.
QString LeadsOutsideText();

enum class OpenResult { Opened, Missing, Failed, Outside };

// Opens `path` for reading into `file` when it is a regular file. The test and the open
// are one step, so that nothing put in the file's place in between can block the open.
// Failed: a regular file that cannot be opened; `reason` says why. With `within` given,
// a file whose real path (that of the file opened) lies outside that folder is Outside.
OpenResult OpenRegularFile(QFile &file, const QString &path, QString *reason = nullptr,
                           const QString &within = QString());

// OpenRegularFile, or Error("Cannot open <path>: <reason>") for a file that is missing,
// is no regular file, leads outside `within` or cannot be opened.
void OpenForReading(QFile &file, const QString &path, const QString &within = QString());

// At most `maxBytes` bytes from the open `file`, read in pieces sized by what the file
// tells of its size: a buffer of the whole limit would be allocated (and its pages
// touched and given back) for every small file. Short only at the end of the file or on
// an error, which the file then reports.
QByteArray ReadAtMost(QFile &file, qint64 maxBytes);

// The whole of a small file: a regular file of at most `maxBytes` bytes.
struct FileBytes {
    enum Status { Read, Missing, TooLarge, Failed, Outside };
    Status status = Missing;
    QByteArray bytes;
    // Why it could not be read (Failed).
    QString error;
};
// With `within` given, a file that leads outside that folder is Outside (see OpenRegularFile).
FileBytes ReadRegularFile(const QString &path, qint64 maxBytes, const QString &within = QString());

} // namespace lsp
