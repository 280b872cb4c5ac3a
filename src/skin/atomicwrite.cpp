/*
 * Replaces, creates or rewrites files while keeping the old content from being lost to a failed
 * write. StagedFile writes a temporary file beside the target and then moves it to the target's
 * name. WriteFileAtomically resolves links and checks the old file before it stages, and falls
 * back to RewriteInPlace when the temporary file is refused but the target exists. Failures end in
 * Fail, which throws, while a refusal or a taken name is returned as false. A non-empty
 * m_temporary means that the object still has a file to remove. The Unix branch uses system calls,
 * the other one Qt's file classes.
 */
#include "skin/atomicwrite.h"

#include "skin/lsperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>
#include <system_error>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace lsp {

namespace {

// the catalogue's context of this file's texts
struct AtomicWrite {
    Q_DECLARE_TR_FUNCTIONS(lsp::AtomicWrite)
};

// Callers pass the path as it was asked for, not the link's target or the temporary name, so that
// the message names a file the user knows.
[[noreturn]] void Fail(const QString &path, const QString &reason)
{
    throw Error(WriteFailure(path, reason));
}

QString FolderInTheWay()
{
    return AtomicWrite::tr("a folder of that name is in the way");
}

QString NotARegularFile()
{
    return AtomicWrite::tr("it is not a regular file");
}

QString ReadOnlyFile()
{
    return AtomicWrite::tr("the file is read-only");
}

// The whole of `bytes` as the only piece.
NextPiece OnePiece(const QByteArray &bytes)
{
    // Keeps a reference, so `bytes` must outlive the function returned. An empty piece means the
    // end; empty `bytes` therefore end at once and give an empty file.
    return [&bytes, given = false]() mutable {
        if (given)
            return QByteArray();
        given = true;
        return bytes;
    };
}

#ifdef Q_OS_UNIX

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::generic_category().message(error));
}

QByteArray Encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// Writes all of `bytes` at the file's current position (or at `offset`), through short
// writes; the system's error number when a write fails, 0 when all were written.
int WriteAll(int fd, const QByteArray &bytes, off_t offset = -1)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const auto rest = static_cast<size_t>(bytes.size() - done);
        // pwrite leaves the file position alone. If 4 of 10 bytes go out at offset 0, the next
        // round writes 6 at offset 4.
        const ssize_t n = offset < 0 ? ::write(fd, bytes.constData() + done, rest)
                                     : ::pwrite(fd, bytes.constData() + done, rest, offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        // No progress and no error: reported as a full disk, since trying again could loop
        // forever.
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

// The new name on the disk too, as far as the file system lets a folder be synced.
void SyncFolderOf(const QString &path)
{
    const int fd = ::open(Encoded(QFileInfo(path).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not an error: the file already has its new name, and only the extra sync is left out.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The errors that mean the folder takes no new file, though a file in it may still be writable.
// StagedFile::write returns false for these and throws for others, such as a full disk.
bool FolderRefused(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

#else

// Elsewhere a folder cannot be synced.
void SyncFolderOf(const QString &)
{}

#endif

} // namespace

QString WriteFailure(const QString &path, const QString &reason)
{
    return AtomicWrite::tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
}

StagedFile::StagedFile(QString target, QString shownPath, bool ownerMayWrite, Durability durability)
    : m_target(std::move(target)), m_shownPath(std::move(shownPath)), m_ownerMayWrite(ownerMayWrite),
      m_durability(durability)
{}

// Gives the temporary file the target's name unless that is taken. Needs a write that returned
// true.
bool StagedFile::createTarget()
{
    QString reason;
    if (!RenameWithoutReplacing(m_temporary, m_target, &reason)) {
        // An empty reason means that the name is taken: the answer is false, and the destructor
        // removes the temporary file.
        if (!reason.isEmpty())
            Fail(m_shownPath, reason);
        return false;
    }
    // The file is the target now; without this the destructor would try to remove its old name.
    m_temporary.clear();
    if (m_durability == Durability::Synced)
        SyncFolderOf(m_target);
    return true;
}

#ifdef Q_OS_UNIX

// Finds the file that is really to be written. A link is followed to its end, because a rename
// onto the link would replace the link and leave the file behind it as it was.
QString WriteTarget(const QString &path)
{
    struct stat link {};
    // Usually a new file. Other errors, such as a folder that is not there, come up again when the
    // temporary file is opened.
    if (::lstat(Encoded(path).constData(), &link) != 0)
        return path;
    if (S_ISLNK(link.st_mode)) {
        char *resolved = ::realpath(Encoded(path).constData(), nullptr);
        if (!resolved) {
            const int error = errno;
            // ENOENT is the dangling link, which gets a message that names where it leads.
            if (error != ENOENT)
                Fail(path, SystemReason(error));
            Fail(path, AtomicWrite::tr("it is a symbolic link to %1, which does not exist")
                           .arg(QDir::toNativeSeparators(QFileInfo(path).symLinkTarget())));
        }
        const QString target = QFile::decodeName(resolved);
        // realpath allocated the buffer with malloc.
        std::free(resolved);
        struct stat file {};
        if (::stat(Encoded(target).constData(), &file) != 0)
            Fail(path, SystemReason(errno));
        if (S_ISDIR(file.st_mode))
            Fail(path, FolderInTheWay());
        // A rename would put a plain file in place of a device, pipe or socket.
        if (!S_ISREG(file.st_mode))
            Fail(path, NotARegularFile());
        return target;
    }
    if (S_ISDIR(link.st_mode))
        Fail(path, FolderInTheWay());
    if (!S_ISREG(link.st_mode))
        Fail(path, NotARegularFile());
    return path;
}

StagedFile::~StagedFile()
{
    // Still set when the file was staged but never moved, for instance after a failed rename.
    if (!m_temporary.isEmpty())
        ::unlink(Encoded(m_temporary).constData());
}

bool StagedFile::write(const QByteArray &bytes)
{
    return write(OnePiece(bytes));
}

// Returns false, with the reason in m_refusal, only when the folder refuses the temporary file.
// `next` has not been called by then, so the caller can still take all pieces from it. Other
// failures throw and leave no temporary file.
bool StagedFile::write(const NextPiece &next)
{
    // A short name of its own, hidden, so that a target name at the file system's length
    // limit still has a temporary file beside it.
    const QString folder = QFileInfo(m_target).path() + QLatin1Char('/');
    int fd = -1;
    QString temporary;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Eight hexadecimal digits, padded with zeros: the number 255 gives ".lsp-000000ff.tmp".
        temporary =
            folder + QStringLiteral(".lsp-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL makes sure that the file is new. The umask narrows 0666, which gives a new target
        // the usual permissions.
        fd = ::open(Encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // A taken name or an interruption is worth another try with another number; other errors
        // would only repeat.
        if (fd < 0 && errno != EEXIST && errno != EINTR)
            break;
    }
    if (fd < 0) {
        const int error = errno;
        if (FolderRefused(error)) {
            m_refusal = SystemReason(error);
            return false;
        }
        Fail(m_shownPath, SystemReason(error));
    }
    // From here on the destructor removes the file if nothing else does.
    m_temporary = temporary;

    // Holds the first failure; the steps after it are skipped, except closing and removing.
    int error = 0;
    // A replaced file keeps its owner where the system allows it (the super-user saving a
    // user's file); where it does not, the writer owns the new file.
    struct stat old {};
    if (::stat(Encoded(m_target).constData(), &old) == 0) {
        // Before fchmod, because a change of owner can clear the set-user-ID and set-group-ID
        // bits.
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        // The mask drops the file type: 0100444 becomes 0444, and with m_ownerMayWrite 0644.
        const mode_t mode = (old.st_mode & 07777) | (m_ownerMayWrite ? S_IWUSR : 0);
        if (::fchmod(fd, mode) != 0)
            error = errno;
    }
    // `next` is the caller's function and may throw, and nothing else would close the descriptor.
    try {
        for (QByteArray piece = error == 0 ? next() : QByteArray(); error == 0 && !piece.isEmpty(); piece = next())
            error = WriteAll(fd, piece);
    } catch (...) {
        ::close(fd);
        ::unlink(Encoded(m_temporary).constData());
        m_temporary.clear();
        throw;
    }
    // The new file must be on the disk before it replaces the old one; a full disk can
    // first show here.
    if (error == 0 && m_durability == Durability::Synced && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    // Closes in any case, but reports its error only when there was none before. After EINTR the
    // descriptor is not closed again, as its number may already belong to another file.
    if (::close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error != 0) {
        ::unlink(Encoded(m_temporary).constData());
        // Cleared before Fail throws, so that the destructor does not unlink the name a second
        // time.
        m_temporary.clear();
        Fail(m_shownPath, SystemReason(error));
    }
    return true;
}

void StagedFile::replaceTarget()
{
    // rename swaps the name in one step: a reader opens either the old file or the new one. If it
    // fails, m_temporary stays set and the destructor removes the file.
    if (::rename(Encoded(m_temporary).constData(), Encoded(m_target).constData()) != 0)
        Fail(m_shownPath, SystemReason(errno));
    m_temporary.clear();
    if (m_durability == Durability::Synced)
        SyncFolderOf(m_target);
}

// Returns false and leaves `reason` alone when `to` exists; for other failures it fills `reason`.
// createTarget tells the two cases apart by this.
bool RenameWithoutReplacing(const QString &from, const QString &to, QString *reason)
{
    const QByteArray source = Encoded(from);
    const QByteArray destination = Encoded(to);
    int error = 0;
    // The flag makes the check and the rename one step, so a file that appears just before it is
    // not overwritten.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // a file system without the no-replace rename: a second name never replaces either
            error = ::link(source.constData(), destination.constData()) == 0 ? 0 : errno;
            if (error == 0)
                ::unlink(source.constData());
        }
    }
    if (error != 0 && error != EEXIST && reason)
        *reason = SystemReason(error);
    return error == 0;
}

// Writes into the existing file, which keeps its owner, mode and other hard links. The old content
// is read into memory first and written back if a step fails. `target` must have its links
// resolved already, since O_NOFOLLOW refuses one.
void RewriteInPlace(const QString &target, const QString &shownPath, const QByteArray &bytes)
{
    // Reading is needed as well, to save the old content.
    const int fd = ::open(Encoded(target).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        Fail(shownPath, errno == EACCES ? ReadOnlyFile() : SystemReason(errno));
    // Closes on every way out, also when Fail throws.
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat file {};
    if (::fstat(fd, &file) != 0)
        Fail(shownPath, SystemReason(errno));
    if (!S_ISREG(file.st_mode))
        Fail(shownPath, NotARegularFile());

    QByteArray old;
    old.resize(static_cast<qsizetype>(file.st_size));
    qsizetype got = 0;
    while (got < old.size()) {
        const ssize_t n = ::pread(fd, old.data() + got, static_cast<size_t>(old.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(shownPath, SystemReason(errno));
        // The file became shorter after fstat; only what was read counts as the old content.
        if (n == 0)
            break;
        got += n;
    }
    old.truncate(got);

    // The new bytes over the old ones first and the length last: overwriting blocks that
    // the file holds already needs no free space, so the old bytes can always go back.
    int error = WriteAll(fd, bytes, 0);
    // With 60 bytes written over 100, bytes 60 to 99 are still the old ones until this cuts them
    // off.
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = errno;
    // Synced without asking for a Durability, because the old bytes are by now only in memory.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (error == 0)
        return;

    // The length goes back too: after 150 new bytes over 100 old ones, the file is cut to 100
    // again.
    int restoreError = WriteAll(fd, old, 0);
    if (restoreError == 0 && ::ftruncate(fd, static_cast<off_t>(old.size())) != 0)
        restoreError = errno;
    if (restoreError == 0)
        ::fsync(fd);
    if (restoreError != 0)
        Fail(shownPath, AtomicWrite::tr("%1; the old content could not be put back either: %2")
                            .arg(SystemReason(error), SystemReason(restoreError)));
    // Thrown even though the old content is back: a normal return means that the new content is in
    // the file.
    Fail(shownPath, SystemReason(error));
}

namespace {

// Whether the file to be replaced exists; refuses, with the reason, one that may not be
// written.
bool TargetExists(const QString &target, const QString &path)
{
    struct stat file {};
    // A rename needs permission on the folder only, so without the check below a read-only file
    // would be replaced. AT_EACCESS asks for the effective user, as open does.
    const bool exists = ::stat(Encoded(target).constData(), &file) == 0;
    // A file that its owner made read-only stays as it is, as it would when it were
    // written in place.
    if (exists && ::faccessat(AT_FDCWD, Encoded(target).constData(), W_OK, AT_EACCESS) != 0)
        Fail(path, errno == EACCES ? ReadOnlyFile() : SystemReason(errno));
    return exists;
}

// Whether anything, even a dangling link, stands at the path.
bool NameTaken(const QString &path)
{
    struct stat taken {};
    return ::lstat(Encoded(path).constData(), &taken) == 0;
}

} // namespace

#else

// Elsewhere Qt's own save file, with its write errors checked before the commit.

QString WriteTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Reached through a link, so the file behind it is checked and returned, as on Unix.
        const QFileInfo target(info.symLinkTarget());
        if (!target.exists())
            Fail(path, AtomicWrite::tr("it is a symbolic link to %1, which does not exist")
                           .arg(QDir::toNativeSeparators(target.filePath())));
        if (target.isDir())
            Fail(path, FolderInTheWay());
        return target.absoluteFilePath();
    }
    if (info.isDir())
        Fail(path, FolderInTheWay());
    if (info.exists() && !info.isFile())
        Fail(path, NotARegularFile());
    return path;
}

StagedFile::~StagedFile()
{
    if (!m_temporary.isEmpty())
        QFile::remove(m_temporary);
}

bool StagedFile::write(const QByteArray &bytes)
{
    return write(OnePiece(bytes));
}

bool StagedFile::write(const NextPiece &next)
{
    const QString temporary = m_target + QStringLiteral(".lsp-%1.tmp").arg(QRandomGenerator::global()->generate());
    QFile file(temporary);
    // Any failure to open counts as a refusal here, and `next` is still untouched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_refusal = file.errorString();
        return false;
    }
    m_temporary = temporary;
    bool written = true;
    for (QByteArray piece = next(); written && !piece.isEmpty(); piece = next())
        written = file.write(piece) == piece.size();
    // The flush hands over what Qt still buffers, so that a write error shows before the target is
    // touched.
    if (!written || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(m_temporary);
        m_temporary.clear();
        Fail(m_shownPath, reason);
    }
    file.close();
    // Done after the writing, since the old file's permissions may not allow any.
    if (QFileInfo::exists(m_target)) {
        QFileDevice::Permissions permissions = QFile::permissions(m_target);
        if (m_ownerMayWrite)
            permissions |= QFileDevice::WriteOwner;
        QFile::setPermissions(m_temporary, permissions);
    }
    return true;
}

void StagedFile::replaceTarget()
{
    // QFile::rename does not replace an existing file, so the old one has to go first.
    if (QFile::exists(m_target) && !QFile::remove(m_target))
        Fail(m_shownPath, CannotReplace());
    QFile file(m_temporary);
    if (!file.rename(m_target))
        Fail(m_shownPath, file.errorString());
    m_temporary.clear();
}

bool RenameWithoutReplacing(const QString &from, const QString &to, QString *reason)
{
    // exists() follows links and is false for a dangling one, hence the second test. `reason`
    // stays untouched, which means that the name is taken.
    if (QFileInfo(to).exists() || QFileInfo(to).isSymLink())
        return false;
    QFile file(from);
    if (file.rename(to))
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

void RewriteInPlace(const QString &target, const QString &shownPath, const QByteArray &bytes)
{
    QFile file(target);
    if (!file.open(QIODevice::ReadWrite))
        Fail(shownPath, file.errorString());
    const QByteArray old = file.readAll();
    file.seek(0);
    // The resize cuts off what is left of a longer old content.
    if (file.write(bytes) == bytes.size() && file.flush() && file.resize(bytes.size()))
        return;
    // Taken before the old content is written back, which could change the error.
    const QString reason = file.errorString();
    file.seek(0);
    file.write(old);
    file.flush();
    file.resize(old.size());
    Fail(shownPath, reason);
}

namespace {

bool TargetExists(const QString &target, const QString &path)
{
    const QFileInfo info(target);
    if (info.exists() && !info.isWritable())
        Fail(path, ReadOnlyFile());
    return info.exists();
}

bool NameTaken(const QString &path)
{
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

} // namespace

#endif

WriteMethod WriteFileAtomically(const QString &path, const QByteArray &bytes, Durability durability)
{
    return WriteFileAtomically(path, OnePiece(bytes), durability);
}

// Throws when neither way works; otherwise the result tells which one was used. The target is
// looked at before staging, so that a file that may not be written is refused before any piece is
// taken.
WriteMethod WriteFileAtomically(const QString &path, const NextPiece &next, Durability durability)
{
    const QString target = WriteTarget(path);
    const bool exists = TargetExists(target, path);
    StagedFile staged(target, path, false, durability);
    if (!staged.write(next)) {
        // Without an old file there is nothing to rewrite, so the folder's refusal is final.
        if (!exists)
            Fail(path, staged.refusal());
        // All pieces are gathered before the file is opened, so a `next` that throws leaves it as
        // it was.
        QByteArray bytes;
        for (QByteArray piece = next(); !piece.isEmpty(); piece = next())
            bytes += piece;
        RewriteInPlace(target, path, bytes);
        return WriteMethod::RewrittenInPlace;
    }
    staged.replaceTarget();
    return WriteMethod::Replaced;
}

bool WriteNewFile(const QString &path, const QByteArray &bytes, Durability durability)
{
    // Spares the writing when the name is taken already, by a link too. createTarget tests again
    // while renaming, for a name taken in the meantime, and then also gives false.
    if (NameTaken(path))
        return false;
    StagedFile staged(path, path, false, durability);
    if (!staged.write(bytes))
        Fail(path, staged.refusal());
    return staged.createTarget();
}

} // namespace lsp
