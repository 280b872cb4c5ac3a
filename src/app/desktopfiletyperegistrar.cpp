#include "app/desktopfiletyperegistrar.h"

#include "app/desktopicons.h"
#include "app/programidentity.h"
#include "skin/atomicwrite.h"
#include "skin/lsperror.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lsp {

// the entry and the icon go by the program's one desktop id
static_assert(std::string_view(DesktopFileTypeRegistrar::IconName) == DesktopId);
static_assert(std::string_view(DesktopFileTypeRegistrar::DesktopFileName).starts_with(DesktopId) &&
              std::string_view(DesktopFileTypeRegistrar::DesktopFileName).substr(std::string_view(DesktopId).size()) ==
                  ".desktop");

namespace {

// How long the start waits for each cache tool.
constexpr int kToolWaitMs = 2000;

// mimeapps.list and desktop entries are small text files; anything larger is no such file.
constexpr qint64 kMaxReadBytes = 4 * 1024 * 1024;

QString folderFromEnvironment(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The freedesktop base directory rules ignore relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    // without a home folder there is no user folder to write into: "/" is none
    const QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(home) + fallback;
}

QStringList systemDataFolders()
{
    const QStringList folders = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QStringList absolute;
    for (const QString &folder : folders) {
        if (QDir::isAbsolutePath(folder))
            absolute << QDir::cleanPath(folder);
    }
    return absolute.isEmpty() ? QStringList{QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}
                              : absolute;
}

enum class ReadResult { Missing, Read, Refused };

// Reads a small file of the desktop's: only a regular file (a FIFO would block the
// start, a device would never end) of at most kMaxReadBytes; the reason in `error`
// when it is refused.
ReadResult readSmallFile(const QString &path, QByteArray *bytes, QString *error)
{
    const QByteArray name = QFile::encodeName(path);
    // not blocking, so that a FIFO put there after a check cannot hold the start
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int reason = errno;
        if (reason == ENOENT)
            return ReadResult::Missing;
        *error = QCoreApplication::translate("DesktopFileTypeRegistrar", "Cannot read %1: %2")
                     .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(strerror(reason)));
        return ReadResult::Refused;
    }
    struct stat info {};
    QString refusal;
    if (::fstat(fd, &info) != 0)
        refusal = QString::fromLocal8Bit(strerror(errno));
    else if (!S_ISREG(info.st_mode))
        refusal = QCoreApplication::translate("DesktopFileTypeRegistrar", "it is not a regular file");
    else if (info.st_size > kMaxReadBytes)
        refusal = QCoreApplication::translate("DesktopFileTypeRegistrar", "it is larger than %1 MB")
                      .arg(kMaxReadBytes / (1024 * 1024));
    bytes->clear();
    while (refusal.isEmpty()) {
        char chunk[65536];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            refusal = QString::fromLocal8Bit(strerror(errno));
        else if (got == 0)
            break;
        else if (bytes->size() + got > kMaxReadBytes)
            refusal = QCoreApplication::translate("DesktopFileTypeRegistrar", "it is larger than %1 MB")
                          .arg(kMaxReadBytes / (1024 * 1024));
        else
            bytes->append(chunk, got);
    }
    ::close(fd);
    if (refusal.isEmpty())
        return ReadResult::Read;
    *error = QCoreApplication::translate("DesktopFileTypeRegistrar", "Cannot read %1: %2")
                 .arg(QDir::toNativeSeparators(path), refusal);
    return ReadResult::Refused;
}

// The program that a desktop entry's Exec line starts, as a full path; empty when the
// entry cannot be read.
QString entryProgram(const QString &desktopFile)
{
    QByteArray bytes;
    QString error;
    if (readSmallFile(desktopFile, &bytes, &error) != ReadResult::Read)
        return {};
    for (const QByteArray &line : bytes.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0 || line.left(equals).trimmed() != "Exec")
            continue;
        const QString first = QString::fromUtf8(line.mid(equals + 1).trimmed()).section(QLatin1Char(' '), 0, 0);
        if (first.isEmpty() || first.startsWith(QLatin1Char('"')))
            return {};
        return QDir::isAbsolutePath(first) ? first : QStandardPaths::findExecutable(first);
    }
    return {};
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));
    // one checked write: a full disk leaves the user's old file whole
    try {
        WriteFileAtomically(path, bytes);
    } catch (const Error &e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

// The files that an installation puts into the system's folders, kept inside the program.
QByteArray installedFile(const QString &name)
{
    QFile file(QStringLiteral(":/desktop/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray mimePackage(const QString &extension)
{
    return installedFile(QLatin1String(DesktopFileTypeRegistrar::MimePackageName))
        .replace("<glob pattern=\"*.lss\"/>",
                 QStringLiteral("<glob pattern=\"*.%1\"/>").arg(extension.toHtmlEscaped()).toUtf8());
}

// The installed entry starts the program found on the PATH; this one starts the
// program at its full path.
QByteArray desktopEntry(const QString &programPath)
{
    return installedFile(QLatin1String(DesktopFileTypeRegistrar::DesktopFileName))
        .replace("\nExec=lspreview %f\n",
                 "\nExec=" + DesktopFileTypeRegistrar::ExecArgument(programPath).toUtf8() + " %f\n");
}

QByteArray iconPng(DesktopIcon which)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(DrawDesktopIcon(which, 48));
    return bytes;
}

} // namespace

DesktopFileTypeRegistrar::DesktopFileTypeRegistrar()
    : DesktopFileTypeRegistrar(folderFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share")),
                               folderFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config")),
                               systemDataFolders())
{}

DesktopFileTypeRegistrar::DesktopFileTypeRegistrar(QString dataHome, QString configHome, QStringList systemData)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome)), m_systemData(std::move(systemData))
{}

bool DesktopFileTypeRegistrar::InstalledFor(const QString &programPath) const
{
    const QString program = QFileInfo(programPath).canonicalFilePath();
    if (program.isEmpty())
        return false;
    bool entryFound = false;
    bool typeFound = false;
    for (const QString &folder : m_systemData) {
        typeFound = typeFound || QFileInfo::exists(folder + QStringLiteral("/mime/packages/") + MimePackageName);
        const QString entry = folder + QStringLiteral("/applications/") + QLatin1String(DesktopFileName);
        // the first entry of that name is the one the desktop uses
        if (!entryFound && QFileInfo::exists(entry)) {
            entryFound = true;
            if (QFileInfo(entryProgram(entry)).canonicalFilePath() != program)
                return false;
        }
    }
    return entryFound && typeFound;
}

QString DesktopFileTypeRegistrar::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/") + QLatin1String(MimePackageName);
}

QString DesktopFileTypeRegistrar::desktopEntryPath() const
{
    return m_dataHome + QStringLiteral("/applications/") + QLatin1String(DesktopFileName);
}

QString DesktopFileTypeRegistrar::iconPath() const
{
    return m_dataHome + QStringLiteral("/icons/hicolor/48x48/apps/") + QLatin1String(IconName) + QStringLiteral(".png");
}

QString DesktopFileTypeRegistrar::mimeIconPath() const
{
    // the icon that file managers look up by the type's own name
    return m_dataHome + QStringLiteral("/icons/hicolor/48x48/mimetypes/") +
           QString::fromLatin1(MimeType).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(".png");
}

QString DesktopFileTypeRegistrar::mimeAppsPath() const
{
    return m_configHome + QStringLiteral("/mimeapps.list");
}

QString DesktopFileTypeRegistrar::ExecArgument(const QString &argument)
{
    // A percent sign is doubled so that it is no field code. Quotes only where the
    // argument needs them: launchers that take the first word of the line literally
    // (xdg-open outside the big desktops) then still find a plain path.
    static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`\r");
    const bool needsQuotes = argument.isEmpty() || std::any_of(argument.cbegin(), argument.cend(),
                                                               [](QChar c) { return kReserved.contains(c); });
    QString quoted;
    for (const QChar c : argument) {
        // inside double quotes the quote, the backquote, the dollar and the backslash
        // take a backslash
        if (needsQuotes &&
            (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    if (!needsQuotes)
        return quoted;
    quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
    // the escapes of every string value are undone before the quoting, so each
    // backslash is written twice and the line breaks are spelled out
    QString value;
    for (const QChar c : quoted) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else
            value += c;
    }
    return value;
}

QByteArray DesktopFileTypeRegistrar::WithDefaultApplication(const QByteArray &mimeApps, const QString &mimeType,
                                                            const QString &desktopFile)
{
    const QByteArray header = "[Default Applications]";
    const QByteArray key = mimeType.toUtf8();
    const QByteArray entry = key + '=' + desktopFile.toUtf8();
    // blanks around the equals sign are allowed
    const auto isKey = [&](const QByteArray &line) {
        const qsizetype equals = line.indexOf('=');
        return equals >= 0 && line.left(equals).trimmed() == key;
    };
    QList<QByteArray> lines = mimeApps.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == header) {
            section = i;
            break;
        }
    }
    if (section < 0) {
        if (!lines.isEmpty() && !lines.constLast().trimmed().isEmpty())
            lines.append(QByteArray());
        lines.append(header);
        lines.append(entry);
    } else {
        qsizetype end = section + 1;
        bool replaced = false;
        for (; end < lines.size() && !lines[end].trimmed().startsWith('['); ++end) {
            if (isKey(lines[end])) {
                // another program's association is replaced without a question
                lines[end] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // after the section's last entry, before the blank lines that part it
            // from the next section
            qsizetype at = end;
            while (at > section + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return lines.join('\n') + '\n';
}

bool DesktopFileTypeRegistrar::RegisterFileType(const QString &extension, const QString &programPath, QString *error)
{
    QString reason;
    if (m_dataHome.isEmpty() || m_configHome.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("DesktopFileTypeRegistrar",
                                                 "HOME is not set, so there is no user folder to register it in");
        return false;
    }
    const QString program = QFileInfo(programPath).absoluteFilePath();
    const bool installed = InstalledFor(program);
    if (installed) {
        // The installed entry and type serve this very program: a desktop entry of the
        // user's own, left by a copy run from elsewhere, would hide it.
        if (QFileInfo::exists(desktopEntryPath()) && !QFile::remove(desktopEntryPath())) {
            if (error)
                *error = QStringLiteral("Cannot remove %1").arg(QDir::toNativeSeparators(desktopEntryPath()));
            return false;
        }
    } else {
        if (!writeFile(mimePackagePath(), mimePackage(extension), error) ||
            !writeFile(desktopEntryPath(), desktopEntry(program), error) ||
            !writeFile(iconPath(), iconPng(DesktopIcon::Program), error) ||
            !writeFile(mimeIconPath(), iconPng(DesktopIcon::SkinDocument), error))
            return false;
    }

    QByteArray mimeApps;
    if (readSmallFile(mimeAppsPath(), &mimeApps, &reason) == ReadResult::Refused) {
        // the user's table is left as it is
        if (error)
            *error = reason;
        return false;
    }
    if (!writeFile(mimeAppsPath(),
                   WithDefaultApplication(mimeApps, QLatin1String(MimeType), QLatin1String(DesktopFileName)), error))
        return false;

    refreshCaches(!installed);
    return true;
}

void DesktopFileTypeRegistrar::refreshCaches(bool mimeToo) const
{
    QList<QPair<QString, QString>> tools = {
        {QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications")},
    };
    if (mimeToo)
        tools.prepend({QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime")});
    for (const auto &[name, folder] : tools) {
        if (!QFileInfo(folder).isDir())
            continue;
        const QString tool = QStandardPaths::findExecutable(name);
        if (tool.isEmpty())
            continue;
        // started directly, without a shell; a tool still busy when the wait is over
        // goes on alone and its process object goes when it ends
        auto *process = new QProcess(QCoreApplication::instance());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
        process->start(tool, {folder});
        process->waitForFinished(kToolWaitMs);
    }
}

} // namespace lsp
