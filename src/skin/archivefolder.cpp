/*
 * Unpacks an archive's entries into a new temporary folder and removes them again. The constructor
 * lists the paths in a Removal first, publishes it in a table of atomic slots on Unix, and then
 * makes the subfolders and files. The destructor, a failed constructor or the signal handler does
 * the removing. Whoever takes the Removal out of its slot owns the work, so the owner and the
 * handler never both do it. Elsewhere there is no handler and the owner alone removes.
 */
#include "skin/archivefolder.h"

#include "skin/filenamebytes.h"
#include "skin/lsperror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lsp {

// What the folder holds, the folder itself first and parents before what is in them:
// removed from the last to the first.
struct ArchiveFolder::Removal {
    // Already in the file system's encoding on Unix, so that the handler has nothing to convert or
    // allocate.
    std::vector<std::string> paths;
    // Runs parallel to paths: 1 for a folder, 0 for a file.
    std::vector<char> folders;
    // its place among those the signal handler sees, if it found one
    int slot = -1;
};

namespace {

void removeAll(const ArchiveFolder::Removal &removal)
{
    // Backwards, since rmdir takes only an empty folder. Results are ignored: after a failed
    // constructor some paths were never made, and a folder that holds something else stays.
    for (std::size_t i = removal.paths.size(); i-- > 0;) {
#ifdef Q_OS_UNIX
        if (removal.folders[i])
            ::rmdir(removal.paths[i].c_str());
        else
            ::unlink(removal.paths[i].c_str());
#else
        if (removal.folders[i])
            QDir().rmdir(QString::fromStdString(removal.paths[i]));
        else
            QFile::remove(QString::fromStdString(removal.paths[i]));
#endif
    }
}

#ifdef Q_OS_UNIX
// The folders alive, for the signal handler: lock-free, since a handler may take no lock.
constexpr int kSlots = 256;
// Null marks a free slot.
std::atomic<ArchiveFolder::Removal *> g_slots[kSlots];
// SIGPIPE too: a headless mode whose output goes into `head` ends by it
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
// Same index as kSignals; an entry is filled only when the handler is installed for that signal.
struct sigaction g_previous[std::size(kSignals)];

// Removes every published folder, puts the earlier action back and raises the signal again. The
// signal is blocked while its handler runs, so the raised one is delivered on return, to the
// earlier action.
extern "C" void removeOnSignal(int signal)
{
    for (auto &slot : g_slots) {
        // The exchange leaves null behind, which makes the owner's withdraw fail.
        if (ArchiveFolder::Removal *removal = slot.exchange(nullptr))
            removeAll(*removal);
    }
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (kSignals[i] == signal)
            ::sigaction(signal, &g_previous[i], nullptr);
    }
    ::raise(signal);
}

void publish(ArchiveFolder::Removal *removal)
{
    for (int i = 0; i < kSlots; ++i) {
        // Set anew for each slot, because a failed exchange writes the slot's present value into
        // it.
        ArchiveFolder::Removal *empty = nullptr;
        if (g_slots[i].compare_exchange_strong(empty, removal)) {
            removal->slot = i;
            return;
        }
    }
    // more folders at once than slots: these are removed by their owners only
}

// True when the owner still owns the removal (the handler did not take it).
bool withdraw(ArchiveFolder::Removal *removal)
{
    // Never published, so the handler cannot have it.
    if (removal->slot < 0)
        return true;
    ArchiveFolder::Removal *expected = removal;
    // Fails when the handler emptied the slot, even if another folder has taken it since.
    return g_slots[removal->slot].compare_exchange_strong(expected, nullptr);
}
#endif

QString systemReason()
{
    // Reads errno, so it must be called before anything else can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

void ArchiveFolder::InstallSignalCleanup()
{
#ifdef Q_OS_UNIX
    // Folders may be made on several threads, and g_previous is shared.
    static std::mutex installing;
    const std::lock_guard<std::mutex> lock(installing);
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction current {};
        // Each constructor comes through here. Saving removeOnSignal as its own predecessor would
        // make the raised signal return to it without end.
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN ||
            current.sa_handler == removeOnSignal)
            continue;
        struct sigaction action {};
        action.sa_handler = removeOnSignal;
        sigemptyset(&action.sa_mask);
        // Saved before the handler goes in, so that a signal arriving at once finds it.
        g_previous[i] = current;
        ::sigaction(kSignals[i], &action, nullptr);
    }
#endif
}

ArchiveFolder::ArchiveFolder(const SkinArchive &archive, const QString &shownArchive)
    : m_removal(std::make_unique<Removal>())
{
    InstallSignalCleanup();
    const auto fail = [&](const QString &reason) {
        return Error(QCoreApplication::translate("lsp::SkinArchive", "Cannot unpack %1: %2").arg(shownArchive, reason),
                     shownArchive);
    };
    // mkdtemp replaces the X's in this very buffer, so afterwards root is the real name.
    QByteArray root = QFile::encodeName(QDir::tempPath() + QStringLiteral("/lspreview-archive-XXXXXX"));
#ifdef Q_OS_UNIX
    if (!::mkdtemp(root.data()))
        throw fail(systemReason());
#else
    QTemporaryDir made(QFile::decodeName(root));
    if (!made.isValid())
        throw fail(made.errorString());
    // Otherwise the folder would vanish with `made` at the end of the constructor.
    made.setAutoRemove(false);
    root = QFile::encodeName(made.path());
#endif
    m_path = QFile::decodeName(root);

    // the folders of the files, parents first
    QStringList folders;
    for (const SkinArchive::Entry &entry : archive.entries) {
        // "a/b/c.png" gives "a" and then "a/b"; a name without a slash gives nothing.
        qsizetype cut = entry.name.indexOf(QLatin1Char('/'));
        while (cut > 0) {
            folders.append(entry.name.left(cut));
            cut = entry.name.indexOf(QLatin1Char('/'), cut + 1);
        }
    }
    // A string sorts before the longer ones that it begins, so "a" comes before "a/b".
    folders.sort();
    folders.removeDuplicates();
    Removal &removal = *m_removal;
    // The root is entry 0 and exists already, which is why the loop that makes folders starts at
    // 1.
    removal.paths.push_back(root.toStdString());
    removal.folders.push_back(1);
    for (const QString &folder : folders) {
        removal.paths.push_back((root + '/' + EncodeFileName(folder)).toStdString());
        removal.folders.push_back(1);
    }
    // Entry i of the archive has its path at firstFile + i: with the root and two folders, the
    // first file is at 3.
    const std::size_t firstFile = removal.paths.size();
    for (const SkinArchive::Entry &entry : archive.entries) {
        removal.paths.push_back((root + '/' + EncodeFileName(entry.name)).toStdString());
        removal.folders.push_back(0);
    }
#ifdef Q_OS_UNIX
    // From here the handler may read the lists at any moment, so they must not change any more.
    publish(m_removal.get());
#endif

    try {
        for (std::size_t i = 1; i < firstFile; ++i) {
#ifdef Q_OS_UNIX
            if (::mkdir(removal.paths[i].c_str(), 0700) != 0)
                throw fail(systemReason());
#else
            if (!QDir().mkdir(QString::fromStdString(removal.paths[i])))
                throw fail(QStringLiteral("cannot make a folder"));
#endif
        }
        for (qsizetype i = 0; i < archive.entries.size(); ++i) {
            const std::string &path = removal.paths[firstFile + std::size_t(i)];
            const QByteArray &bytes = archive.entries.at(i).bytes;
#ifdef Q_OS_UNIX
            // O_EXCL refuses a path that exists, so a second entry of the same name ends in an
            // error instead of overwriting the first.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0)
                throw fail(systemReason());
            qsizetype written = 0;
            // A write may take only part of the bytes; an empty entry skips the loop and leaves an
            // empty file.
            while (written < bytes.size()) {
                const ssize_t wrote = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
                if (wrote < 0 && errno == EINTR)
                    continue;
                if (wrote <= 0) {
                    // Built before the close, which may change errno.
                    const Error error = fail(systemReason());
                    ::close(fd);
                    throw error;
                }
                written += wrote;
            }
            // Some file systems report a failed write only here.
            if (::close(fd) != 0)
                throw fail(systemReason());
#else
            QFile file(QString::fromStdString(path));
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size())
                throw fail(file.errorString());
#endif
        }
    } catch (...) {
#ifdef Q_OS_UNIX
        // The destructor does not run when a constructor throws, so the cleaning up is done here.
        // If the handler took the removal, it is released, not deleted, because the handler may
        // still be reading it.
        if (!withdraw(m_removal.get())) {
            (void)m_removal.release();
            throw;
        }
#endif
        removeAll(removal);
        throw;
    }
}

ArchiveFolder::~ArchiveFolder()
{
#ifdef Q_OS_UNIX
    // a handler that took the removal is ending the program with it
    if (!withdraw(m_removal.get())) {
        (void)m_removal.release();
        // The removal is left allocated, since the handler may still be walking through its lists.
        return;
    }
#endif
    removeAll(*m_removal);
}

} // namespace lsp
