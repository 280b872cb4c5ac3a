#include "app/desktopfiletyperegistrar.h"

#include "app/toolicons.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace lsp {

namespace {

// How long the start waits for each cache tool.
constexpr int kToolWaitMs = 2000;

QString folderFromEnvironment(const char *variable, const QString &fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // The freedesktop base directory rules ignore relative paths.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return QDir::homePath() + fallback;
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.write(bytes);
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QByteArray mimePackage(const QString &extension, const QString &iconName)
{
    const QString glob = QStringLiteral("*.") + extension.toHtmlEscaped();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>Larkspinner skin</comment>\n"
                          "    <comment xml:lang=\"ru\">Скин Larkspinner</comment>\n"
                          "    <sub-class-of type=\"text/plain\"/>\n"
                          "    <icon name=\"%2\"/>\n"
                          "    <glob pattern=\"%3\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(QLatin1String(DesktopFileTypeRegistrar::MimeType), iconName, glob)
        .toUtf8();
}

QByteArray desktopEntry(const QString &programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.5\n"
                          "Name=Orvanta LSPreview\n"
                          "GenericName=Skin previewer\n"
                          "Comment=Previews skins of the Larkspinner phone media player\n"
                          "Exec=%1 %f\n"
                          "Icon=%2\n"
                          "MimeType=%3;\n"
                          "Terminal=false\n"
                          "Categories=Graphics;Viewer;\n")
        .arg(DesktopFileTypeRegistrar::ExecArgument(programPath), QLatin1String(DesktopFileTypeRegistrar::IconName),
             QLatin1String(DesktopFileTypeRegistrar::MimeType))
        .toUtf8();
}

QByteArray iconPng()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(DrawProgramIcon(48));
    return bytes;
}

} // namespace

DesktopFileTypeRegistrar::DesktopFileTypeRegistrar()
    : DesktopFileTypeRegistrar(folderFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share")),
                               folderFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config")))
{}

DesktopFileTypeRegistrar::DesktopFileTypeRegistrar(QString dataHome, QString configHome)
    : m_dataHome(std::move(dataHome)), m_configHome(std::move(configHome))
{}

QString DesktopFileTypeRegistrar::mimePackagePath() const
{
    return m_dataHome + QStringLiteral("/mime/packages/x-lspreview-skin.xml");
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
    // inside double quotes the quote, the backquote, the dollar and the backslash take
    // a backslash; a percent sign is doubled so that it is no field code
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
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
    const QByteArray key = mimeType.toUtf8() + '=';
    const QByteArray entry = key + desktopFile.toUtf8();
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
            if (lines[end].trimmed().startsWith(key)) {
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
    const QString program = QFileInfo(programPath).absoluteFilePath();
    const QByteArray icon = iconPng();
    if (!writeFile(mimePackagePath(), mimePackage(extension, QLatin1String(IconName)), error) ||
        !writeFile(desktopEntryPath(), desktopEntry(program), error) || !writeFile(iconPath(), icon, error) ||
        !writeFile(mimeIconPath(), icon, error))
        return false;

    QByteArray mimeApps;
    QFile existing(mimeAppsPath());
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Cannot read %1: %2")
                             .arg(QDir::toNativeSeparators(mimeAppsPath()), existing.errorString());
            return false;
        }
        mimeApps = existing.readAll();
        existing.close();
    }
    if (!writeFile(mimeAppsPath(),
                   WithDefaultApplication(mimeApps, QLatin1String(MimeType), QLatin1String(DesktopFileName)), error))
        return false;

    refreshCaches();
    return true;
}

void DesktopFileTypeRegistrar::refreshCaches() const
{
    const QList<QPair<QString, QString>> tools = {
        {QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime")},
        {QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications")},
    };
    for (const auto &[name, folder] : tools) {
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
