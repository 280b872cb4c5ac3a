#include "app/programfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lsp {

namespace {

QString withSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// An absolute path from the environment; the base directory rules ignore relative ones.
QString absoluteFromEnvironment(const char *variable)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

// The home folder, or empty when HOME does not name one: then no user folder is known,
// and "/" must not stand in for it.
QString home()
{
    return absoluteFromEnvironment("HOME");
}

QString configFolder()
{
    QString base = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (base.isEmpty() && !home().isEmpty())
        base = home() + QStringLiteral("/.config");
    return base.isEmpty() ? QString() : base + QStringLiteral("/lspreview/");
}

QString picturesFolder()
{
    QString base = absoluteFromEnvironment("XDG_PICTURES_DIR");
    // the user's folder names in user-dirs.dirs, ~/Pictures without one
    if (base.isEmpty() && !home().isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/lspreview/");
}

} // namespace

ProgramFolders::ProgramFolders(const QString &executableFolder, const WritableCheck &writable)
{
    const QString program = withSeparator(QDir::cleanPath(executableFolder));
    const QString shared = withSeparator(QDir::cleanPath(program + QStringLiteral("../share/lspreview")));
    m_installed = !QFileInfo(program + QStringLiteral("default")).isDir() &&
                  QFileInfo(shared + QStringLiteral("default")).isDir();
    m_dataFolder = m_installed ? shared : program;
    if (QFileInfo(m_dataFolder + QStringLiteral("examples")).isDir())
        m_examplesFolder = m_dataFolder + QStringLiteral("examples/");

    const bool ownFolder = !m_installed && (writable ? writable(program) : QFileInfo(program).isWritable());
    const auto userFolder = [&](const QString &user, const QString &beside) {
        // with no user folder known (HOME unset) the program's folder is all there is,
        // and a write there fails with its reason
        return ownFolder || user.isEmpty() ? beside : user;
    };
    m_settingsFolder = userFolder(configFolder(), program);
    m_screenshotFolder = userFolder(picturesFolder(), program + QStringLiteral("sshots/"));
}

} // namespace lsp
