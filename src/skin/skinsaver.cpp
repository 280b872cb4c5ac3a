#include "skin/skinsaver.h"

#include "skin/lsperror.h"
#include "skin/skinconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace lsp {

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void FailWrite(const QString &path, const QString &reason)
{
    throw Error(QStringLiteral("Cannot write %1: %2").arg(Native(path), reason));
}

std::filesystem::path FileSystemPath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Replaces `to` by `from` in one step, as the file system's rename does; QFile::rename
// refuses an existing target.
void ReplaceFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(FileSystemPath(from), FileSystemPath(to), error);
    if (error)
        throw Error(QStringLiteral("Cannot rename %1 to %2: %3")
                        .arg(Native(from), Native(to), QString::fromLocal8Bit(error.message())));
}

} // namespace

QString BackupPath(const QString &path)
{
    return path + QStringLiteral(".bak");
}

bool SaveSkinConfig(const SkinConfig &config, const QString &path)
{
    const QFileInfo target(path);
    if (!target.exists())
        return false;
    // Something else in the file's place (a folder of that name) is no missing file: the
    // user asked to save and must hear that nothing was saved.
    if (!target.isFile())
        FailWrite(path, target.isDir() ? QStringLiteral("a folder of that name is in the way")
                                       : QStringLiteral("it is not a regular file"));
    // A configuration file that its owner made read-only stays as it is, as it would
    // when it were rewritten in place.
    if (!target.isWritable())
        FailWrite(path, QStringLiteral("the file is read-only"));

    QTemporaryFile temporary(path + QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        FailWrite(path, temporary.errorString());
    const QByteArray bytes = config.ToBytes();
    if (temporary.write(bytes) != bytes.size() || !temporary.flush())
        FailWrite(path, temporary.errorString());
#ifdef Q_OS_UNIX
    // The new file must be on the disk before the old one is renamed away.
    if (::fsync(temporary.handle()) != 0)
        FailWrite(path, QString::fromLocal8Bit(std::generic_category().message(errno)));
#endif
    temporary.setPermissions(target.permissions());
    temporary.close();

    const QString backup = BackupPath(path);
    bool madeBackup = false;
    if (!QFile::exists(backup)) {
        QFile old(path);
        if (old.rename(backup))
            madeBackup = true;
        else if (!QFile::exists(backup))
            throw Error(
                QStringLiteral("Cannot rename %1 to %2: %3").arg(Native(path), Native(backup), old.errorString()));
    }

    try {
        ReplaceFile(temporary.fileName(), path);
    } catch (const Error &) {
        if (madeBackup)
            QFile::rename(backup, path);
        throw;
    }
    temporary.setAutoRemove(false);
    return true;
}

} // namespace lsp
