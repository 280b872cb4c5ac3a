#include "skin/skinsearch.h"

#include "skin/filenamebytes.h"
#include "skin/lsperror.h"
#include "skin/skinarchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lsp {

namespace {

QString shown(const QByteArray &path)
{
    return QDir::toNativeSeparators(ShownFileName(DecodeFileName(path)));
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString folderProblem(const QByteArray &path, int error)
{
    return SkinSearch::tr("Cannot read the folder %1: %2").arg(shown(path), systemReason(error));
}

// The skins in the archive at `path` (`relative` below the root), each as
// "ARCHIVE#INNER"; an archive that cannot be read is one entry that says why. Only the
// names are read here: the files are read, within their bounds, when a skin is opened.
void addArchive(SkinSearch &search, const QString &path, const QString &relative)
{
    if (HasOddBytes(path)) {
        search.found.append({path, relative,
                             SkinSearch::tr("Cannot read %1: its file name is not UTF-8")
                                 .arg(QDir::toNativeSeparators(ShownFileName(path))),
                             false});
        return;
    }
    try {
        const SkinArchive archive = SkinArchive::Read(path, SkinArchive::Contents::NamesOnly);
        for (const QString &skin : archive.skins())
            search.found.append({path + QLatin1Char('#') + skin, relative + QLatin1Char('#') + skin, {}, false});
    } catch (const Error &error) {
        search.found.append({path, relative, error.message(), false});
    }
}

#ifdef Q_OS_UNIX

// The longest path that the system opens: PATH_MAX counts the closing NUL too.
constexpr qsizetype kMaxPathBytes = PATH_MAX - 1;

bool isSkinName(const QByteArray &name)
{
    return name.size() >= 4 && ::strcasecmp(name.constData() + name.size() - 4, ".lss") == 0;
}

// Why an entry is no regular file to read, empty when it is one: `own` is what the entry
// itself is, `target` what a link leads to, or `targetError` why it leads nowhere.
QString notRegular(const struct stat &own, const struct stat &target, int targetError)
{
    if (S_ISLNK(own.st_mode) && targetError == ENOENT)
        return SkinSearch::tr("it is a link that leads nowhere");
    if (targetError != 0)
        return systemReason(targetError);
    if (S_ISFIFO(target.st_mode))
        return SkinSearch::tr("it is a FIFO, not a regular file");
    if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode))
        return SkinSearch::tr("it is a device, not a regular file");
    if (S_ISSOCK(target.st_mode))
        return SkinSearch::tr("it is a socket, not a regular file");
    if (S_ISDIR(target.st_mode))
        return SkinSearch::tr("it is a folder, not a regular file");
    if (!S_ISREG(target.st_mode))
        return SkinSearch::tr("it is not a regular file");
    return {};
}

// Why the configuration file at `path` cannot be read, naming it; empty when it can.
QString fileProblem(const QByteArray &path, const struct stat &own, const struct stat &target, int targetError)
{
    QString reason = notRegular(own, target, targetError);
    if (reason.isEmpty() && path.size() > kMaxPathBytes)
        reason = SkinSearch::tr("its path is %1 bytes long, longer than the %2 that the system opens")
                     .arg(path.size())
                     .arg(kMaxPathBytes);
    return reason.isEmpty() ? QString() : SkinSearch::tr("Cannot read %1: %2").arg(shown(path), reason);
}

// What is at the path, followed where it is a link: `own` and `target` as for
// notRegular. False when nothing is there.
bool look(const QByteArray &path, struct stat &own, struct stat &target, int &targetError)
{
    targetError = 0;
    if (path.isEmpty() || ::lstat(path.constData(), &own) != 0)
        return false;
    target = own;
    if (S_ISLNK(own.st_mode) && ::stat(path.constData(), &target) != 0)
        targetError = errno;
    return true;
}

// A folder is walked through descriptors, each entry reached from its folder's: paths
// longer than the system opens are walked too, and so the skins in them are found.
class Walk {
public:
    explicit Walk(SkinSearch &search) : m_search(search) {}

    // Takes the descriptor and closes it.
    void folder(int descriptor, const QByteArray &path, const QByteArray &relative)
    {
        const QList<QByteArray> names = list(descriptor, path, relative);
        bool denied = false;
        for (const QByteArray &name : names) {
            const QByteArray childPath = path + '/' + name;
            const QByteArray childRelative = relative.isEmpty() ? name : relative + '/' + name;
            struct stat own {};
            if (::fstatat(descriptor, name.constData(), &own, AT_SYMLINK_NOFOLLOW) != 0) {
                // gone since the listing is nothing to tell; a folder that lets names be
                // listed but not looked up hides what they are
                if (errno != ENOENT && !denied) {
                    denied = true;
                    add(path, relative, folderProblem(path, errno), true);
                }
                continue;
            }
            if (S_ISDIR(own.st_mode)) {
                const int child =
                    ::openat(descriptor, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child < 0)
                    add(childPath, childRelative, folderProblem(childPath, errno), true);
                else
                    folder(child, childPath, childRelative);
                continue;
            }
            if (!isSkinName(name)) {
                if (S_ISREG(own.st_mode) && SkinArchive::IsArchiveName(DecodeFileName(name)))
                    addArchive(m_search, DecodeFileName(childPath), DecodeFileName(childRelative));
                continue;
            }
            struct stat target = own;
            int targetError = 0;
            if (S_ISLNK(own.st_mode) && ::fstatat(descriptor, name.constData(), &target, 0) != 0)
                targetError = errno;
            // a link to a folder is not followed, whatever its name
            if (targetError == 0 && S_ISDIR(target.st_mode))
                continue;
            add(childPath, childRelative, fileProblem(childPath, own, target, targetError));
        }
        ::close(descriptor);
    }

    void add(const QByteArray &path, const QByteArray &relative, const QString &problem, bool folder = false)
    {
        m_search.found.append({DecodeFileName(path), DecodeFileName(relative), problem, folder});
    }

private:
    // The names in the folder, read whole before any is looked at, so that one descriptor
    // per level of the tree is open however deep it goes.
    QList<QByteArray> list(int descriptor, const QByteArray &path, const QByteArray &relative)
    {
        QList<QByteArray> names;
        const int listing = ::dup(descriptor);
        DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (!dir) {
            add(path, relative, folderProblem(path, errno), true);
            if (listing >= 0)
                ::close(listing);
            return names;
        }
        errno = 0;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
            errno = 0;
        }
        if (errno != 0)
            add(path, relative, folderProblem(path, errno), true);
        ::closedir(dir);
        return names;
    }

    SkinSearch &m_search;
};

#endif

} // namespace

bool SkinSearch::IsSkinFileName(const QString &name)
{
    return name.endsWith(QLatin1String(".lss"), Qt::CaseInsensitive);
}

bool SkinSearch::foundSkin() const
{
    return std::any_of(found.begin(), found.end(), [](const Found &entry) { return !entry.folder; });
}

QString SkinSearch::WhyNotRegular(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat own {};
    struct stat target {};
    int targetError = 0;
    return look(EncodeFileName(path), own, target, targetError) ? notRegular(own, target, targetError) : QString();
#else
    const QFileInfo info(path);
    if (info.isSymLink() && !info.exists())
        return tr("it is a link that leads nowhere");
    return info.exists() && !info.isFile() ? tr("it is not a regular file") : QString();
#endif
}

SkinSearch SkinSearch::Under(const QString &root)
{
    SkinSearch search;
    if (const std::optional<ArchiveAddress> address = SplitArchiveAddress(root)) {
        search.root = Root::File;
        const QString name = address->archive.mid(address->archive.lastIndexOf(QLatin1Char('/')) + 1);
        if (address->inner.isEmpty())
            addArchive(search, root, name);
        else
            search.found.append({root, name + QLatin1Char('#') + address->inner, {}, false});
        return search;
    }
#ifdef Q_OS_UNIX
    QByteArray bytes = EncodeFileName(root);
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    struct stat own {};
    struct stat target {};
    int targetError = 0;
    if (!look(bytes, own, target, targetError))
        return search;
    Walk walk(search);
    if (targetError == 0 && S_ISDIR(target.st_mode)) {
        search.root = Root::Folder;
        const int descriptor = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            walk.add(bytes, {}, folderProblem(bytes, errno), true);
        else
            walk.folder(descriptor, bytes, {});
        std::sort(search.found.begin(), search.found.end(),
                  [](const Found &a, const Found &b) { return a.relativePath < b.relativePath; });
    } else {
        search.root = Root::File;
        search.found.append({root, root.mid(root.lastIndexOf(QLatin1Char('/')) + 1),
                             fileProblem(bytes, own, target, targetError), false});
    }
#else
    const QFileInfo info(root);
    if (info.isDir()) {
        search.root = Root::Folder;
        const QDir base(root);
        QDirIterator it(root, {QStringLiteral("*.lss")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            search.found.append({path, base.relativeFilePath(path), QString(), false});
        }
        std::sort(search.found.begin(), search.found.end(),
                  [](const Found &a, const Found &b) { return a.relativePath < b.relativePath; });
    } else if (info.exists()) {
        search.root = Root::File;
        search.found.append({root, info.fileName(), QString(), false});
    }
#endif
    return search;
}

} // namespace lsp
