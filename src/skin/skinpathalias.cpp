#include "skin/skinpathalias.h"

#include "skin/archivefolder.h"
#include "skin/filenamebytes.h"
#include "skin/lsperror.h"
#include "skin/skinarchive.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace lsp {

SkinPathAlias::SkinPathAlias(const QString &skinPath) : m_path(skinPath)
{
    if (const std::optional<ArchiveAddress> address = SplitArchiveAddress(skinPath)) {
        try {
            // Reading, choosing and unpacking can fail, so they come before the folder members are
            // set; a failure then leaves m_path as it was given.
            const SkinArchive archive = SkinArchive::Read(address->archive);
            m_inner = ChooseArchiveSkin(archive, *address);
            const QString shownArchive = QDir::toNativeSeparators(ShownFileName(address->archive));
            m_unpacked = std::make_unique<ArchiveFolder>(archive, shownArchive);
            m_archive = address->archive;
            m_alias = m_unpacked->path();
            m_shownFolder = shownArchive;
            m_folder = address->archive;
            m_path = m_alias + QLatin1Char('/') + m_inner;
        } catch (const Error &error) {
            m_error = error.message();
        }
        return;
    }
    if (!HasOddBytes(skinPath))
        return;
    const QString shownPath = QDir::toNativeSeparators(ShownFileName(skinPath));
    const qsizetype cut = skinPath.lastIndexOf(QLatin1Char('/'));
    const QString name = skinPath.mid(cut + 1);
    // The alias replaces only the folder, so the name itself must still be one that Qt can write.
    if (HasOddBytes(name)) {
        m_error = tr("Cannot open %1: its file name is not UTF-8").arg(shownPath);
        return;
    }
    // "a.lss" gives ".", "/a.lss" gives "/", and "/x/a.lss" gives "/x".
    const QString folder = cut < 0 ? QStringLiteral(".") : cut == 0 ? QStringLiteral("/") : skinPath.left(cut);
#ifdef Q_OS_LINUX
    // O_PATH only marks the place in the file system, so the folder need not be readable;
    // O_CLOEXEC keeps the descriptor out of programs started from here.
    m_descriptor = ::open(EncodeFileName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) {
        m_error = tr("Cannot open %1: %2").arg(shownPath, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_alias = QStringLiteral("/proc/self/fd/%1").arg(m_descriptor);
    // On failure the descriptor stays in m_descriptor, and the destructor closes it.
    if (!QFileInfo(m_alias).isDir()) {
        m_error =
            tr("Cannot open %1: its folder's name is not UTF-8, and without /proc it cannot be reached").arg(shownPath);
        return;
    }
    m_shownFolder = QDir::toNativeSeparators(ShownFileName(folder));
    m_folder = folder;
    m_path = m_alias + QLatin1Char('/') + name;
#else
    m_error = tr("Cannot open %1: its folder's name is not UTF-8").arg(shownPath);
#endif
}

// Defined here because unique_ptr needs the complete ArchiveFolder type to delete it.
SkinPathAlias::~SkinPathAlias()
{
    m_unpacked.reset();
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0)
        ::close(m_descriptor);
#endif
}

QString SkinPathAlias::separator() const
{
    return m_archive.isEmpty() ? QStringLiteral("/") : QStringLiteral("#");
}

QString SkinPathAlias::shown(const QString &text) const
{
    if (m_shownFolder.isEmpty())
        return text;
    QString result = text;
    // "/proc/self/fd/5" must not take the start of "/proc/self/fd/51"
    if (result == m_alias)
        return m_shownFolder;
    // Replaces the alias wherever it occurs in the text, while real changes it only at the start
    // of a path.
    return result.replace(m_alias + QLatin1Char('/'), m_shownFolder + separator());
}

QString SkinPathAlias::real(const QString &path) const
{
    if (m_folder.isEmpty())
        return path;
    if (path == m_alias)
        return m_folder;
    // The extra 1 skips the slash after the alias, as separator() supplies its own: "/a.bmp" below
    // the alias becomes "#a.bmp" after an archive.
    if (path.startsWith(m_alias + QLatin1Char('/')))
        return m_folder + separator() + path.mid(m_alias.size() + 1);
    return path;
}

} // namespace lsp
