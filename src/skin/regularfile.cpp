#include "skin/regularfile.h"

#include "skin/lsperror.h"
#include "skin/skinfiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lsp {

bool IsRegularFile(const QString &path)
{
    // QFileInfo follows links, and takes only regular files for files.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

namespace {

#ifdef Q_OS_UNIX
// The real path of the file or folder open as `fd`, as the kernel tells it: the one
// opened, whatever was put in its name's place since; empty when it cannot tell.
QByteArray realPathOfOpen(int fd)
{
    char resolved[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t length = ::readlink(link.constData(), resolved, sizeof resolved);
    if (length > 0 && length < ssize_t(sizeof resolved) && resolved[0] == '/')
        return QByteArray(resolved, length);
    return {};
}
#endif

// The real path of `path` as the system's bytes; empty when it does not resolve. A skin's
// picture is confined at every read, so this is one open and one look at the descriptor
// rather than realpath's look at every component of the path.
QByteArray realPath(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (fd >= 0) {
        QByteArray real = realPathOfOpen(fd);
        ::close(fd);
        if (!real.isEmpty())
            return real;
    }
    char resolved[PATH_MAX];
    if (!::realpath(name.constData(), resolved))
        return {};
    return QByteArray(resolved);
#else
    return QFileInfo(path).canonicalFilePath().toUtf8();
#endif
}

// The real path of a folder that files are confined to. A skin's files are confined at
// every read, nearly always to one folder, so its real path is kept while the folder's
// name still names the same folder (device and inode): one look at it instead of three.
QByteArray realRoot(const QString &folder)
{
#ifdef Q_OS_UNIX
    struct Known {
        QString folder;
        dev_t device = 0;
        ino_t inode = 0;
        QByteArray real;
    };
    thread_local Known known;
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0)
        return realPath(folder);
    if (known.folder == folder && known.device == status.st_dev && known.inode == status.st_ino &&
        !known.real.isEmpty())
        return known.real;
    // the path and the identity of one and the same folder, whatever is renamed meanwhile
    const int fd = ::open(name.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return realPath(folder);
    QByteArray real = ::fstat(fd, &status) == 0 ? realPathOfOpen(fd) : QByteArray();
    ::close(fd);
    if (real.isEmpty())
        return realPath(folder);
    known = {folder, status.st_dev, status.st_ino, real};
    return real;
#else
    return realPath(folder);
#endif
}

bool realPathInside(const QByteArray &real, const QString &folder)
{
    QByteArray root = realRoot(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (real.isEmpty() || root.isEmpty())
        return false;
    if (!root.endsWith('/'))
        root += '/';
    return real.startsWith(root);
}

#ifdef Q_OS_UNIX
// The real path of the file open as `fd`, or of `path` where the kernel cannot tell it.
QByteArray realPathOfOpenFile(int fd, const QString &path)
{
    const QByteArray real = realPathOfOpen(fd);
    return real.isEmpty() ? realPath(path) : real;
}
#endif

} // namespace

bool LiesInside(const QString &path, const QString &folder)
{
    return realPathInside(realPath(path), folder);
}

bool IsSkinFile(const QString &path, const QString &folder)
{
    return IsRegularFile(path) && LiesInside(path, folder);
}

QString ConfinementOf(const QString &skinFilePath)
{
    const QString folder = FolderPart(skinFilePath);
    return folder.isEmpty() ? QStringLiteral("./") : folder;
}

QString LeadsOutsideText()
{
    return QStringLiteral("it leads outside the skin folder");
}

#ifdef Q_OS_UNIX
namespace {

// OpenRegularFile's test and open on the descriptor itself: `fd` open for reading and
// `status` its file's when Opened.
OpenResult openRegular(const QString &path, const QString &within, QString *reason, int *fd, struct stat *status)
{
    // Opening a FIFO for reading waits for a writer unless it is opened non-blocking;
    // what it is decides only after the open, on the open file itself.
    *fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (*fd < 0) {
        const int error = errno;
        // Only a regular file that cannot be opened (no permission) is a failure.
        if (!IsRegularFile(path))
            return OpenResult::Missing;
        if (reason)
            *reason = QString::fromLocal8Bit(std::strerror(error));
        return OpenResult::Failed;
    }
    if (::fstat(*fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(*fd);
        return OpenResult::Missing;
    }
    if (!within.isEmpty() && !realPathInside(realPathOfOpenFile(*fd, path), within)) {
        ::close(*fd);
        if (reason)
            *reason = LeadsOutsideText();
        return OpenResult::Outside;
    }
    // the file reads as any other from here (the access mode stays as it was opened)
    ::fcntl(*fd, F_SETFL, 0);
    return OpenResult::Opened;
}

} // namespace
#endif

OpenResult OpenRegularFile(QFile &file, const QString &path, QString *reason, const QString &within)
{
    file.setFileName(path);
#ifdef Q_OS_UNIX
    int fd = -1;
    struct stat status {};
    const OpenResult result = openRegular(path, within, reason, &fd, &status);
    if (result != OpenResult::Opened)
        return result;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (reason)
            *reason = file.errorString();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
#else
    if (!IsRegularFile(path))
        return OpenResult::Missing;
    if (!within.isEmpty() && !LiesInside(path, within)) {
        if (reason)
            *reason = LeadsOutsideText();
        return OpenResult::Outside;
    }
    if (file.open(QIODevice::ReadOnly))
        return OpenResult::Opened;
    if (reason)
        *reason = file.errorString();
    return OpenResult::Failed;
#endif
}

void OpenForReading(QFile &file, const QString &path, const QString &within)
{
    QString reason;
    switch (OpenRegularFile(file, path, &reason, within)) {
    case OpenResult::Opened:
        return;
    case OpenResult::Outside:
        break;
    case OpenResult::Missing:
        reason = QFileInfo::exists(path) ? QStringLiteral("it is not a regular file")
                                         : QString::fromLocal8Bit(std::strerror(ENOENT));
        break;
    case OpenResult::Failed:
        break;
    }
    throw Error(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), reason), path);
}

namespace {

// At most `maxBytes` bytes through `read` (into, count: the bytes read, fewer at the end,
// or -1), in pieces sized first by the size the file told, then growing by doubling for
// files that grow or tell none.
template <typename Read> QByteArray readGrowing(qint64 told, qint64 maxBytes, Read &&read)
{
    QByteArray bytes;
    qint64 want = qBound<qint64>(1, told + 1, maxBytes);
    while (bytes.size() < maxBytes) {
        const qsizetype have = bytes.size();
        const qint64 piece = qMin(want, maxBytes - have);
        bytes.resize(have + piece);
        const qint64 got = read(bytes.data() + have, piece);
        bytes.resize(have + qMax<qint64>(got, 0));
        if (got < piece)
            break;
        want = qMax<qint64>(4096, bytes.size());
    }
    return bytes;
}

} // namespace

QByteArray ReadAtMost(QFile &file, qint64 maxBytes)
{
    return readGrowing(file.size() - file.pos(), maxBytes,
                       [&file](char *into, qint64 count) { return file.read(into, count); });
}

FileBytes ReadRegularFile(const QString &path, qint64 maxBytes, const QString &within)
{
    FileBytes result;
#ifdef Q_OS_UNIX
    // read on the descriptor that was tested, with the size its test told: a skin's
    // files are read by the dozen for every skin of a gallery
    int fd = -1;
    struct stat status {};
    switch (openRegular(path, within, &result.error, &fd, &status)) {
#else
    QFile file;
    switch (OpenRegularFile(file, path, &result.error, within)) {
#endif
    case OpenResult::Missing:
        result.status = FileBytes::Missing;
        return result;
    case OpenResult::Outside:
        result.status = FileBytes::Outside;
        return result;
    case OpenResult::Failed:
        result.status = FileBytes::Failed;
        return result;
    case OpenResult::Opened:
        break;
    }
    // The size the file system tells is checked first, so that a huge (or sparse) file
    // is refused without reading it; the read itself stops one byte past the limit, for
    // files that tell no size or grow while they are read.
#ifdef Q_OS_UNIX
    if (status.st_size > maxBytes) {
        ::close(fd);
        result.status = FileBytes::TooLarge;
        return result;
    }
    int error = 0;
    QByteArray bytes = readGrowing(qint64(status.st_size), maxBytes + 1, [fd, &error](char *into, qint64 count) {
        ssize_t got = -1;
        do
            got = ::read(fd, into, static_cast<std::size_t>(count));
        while (got < 0 && errno == EINTR);
        if (got < 0)
            error = errno;
        return qint64(got);
    });
    ::close(fd);
    if (error != 0) {
        result.status = FileBytes::Failed;
        result.error = QString::fromLocal8Bit(std::strerror(error));
        return result;
    }
#else
    if (file.size() > maxBytes) {
        result.status = FileBytes::TooLarge;
        return result;
    }
    QByteArray bytes = ReadAtMost(file, maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.status = FileBytes::Failed;
        result.error = file.errorString();
        return result;
    }
#endif
    if (bytes.size() > maxBytes) {
        result.status = FileBytes::TooLarge;
        return result;
    }
    result.status = FileBytes::Read;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace lsp
