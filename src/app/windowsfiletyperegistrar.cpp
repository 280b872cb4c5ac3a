/*
 * Registers a file type for the current user by writing an extension key, an icon and an open
 * command to the registry, then tells the shell.
 */
#include "app/windowsfiletyperegistrar.h"

#include <QDir>
#include <QSettings>

#include <shlobj.h>
#include <windows.h>

namespace lsp {

QString WindowsFileTypeRegistrar::IconValue(const QString &programPath)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QStringLiteral("\",0");
}

// The shell puts the opened file's path in place of %1. The quotes around it keep a path with
// blanks one argument.
QString WindowsFileTypeRegistrar::CommandValue(const QString &programPath)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(programPath) + QStringLiteral("\" \"%1\"");
}

bool WindowsFileTypeRegistrar::RegisterFileType(const QString &extension, const QString &programPath, QString *error)
{
    const QString root = QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes");
    const QString type = extension + QStringLiteral("file");
    QSettings classes(root, QSettings::NativeFormat);
    // "Default" stands for a key's unnamed value
    classes.setValue(QLatin1Char('.') + extension + QStringLiteral("/Default"), type);
    classes.setValue(type + QStringLiteral("/DefaultIcon/Default"), IconValue(programPath));
    classes.setValue(type + QStringLiteral("/shell/open/command/Default"), CommandValue(programPath));
    // setValue() reports no failure itself, so the status is read after sync() has flushed the
    // values. On failure the shell is not notified, and `error` may be null.
    classes.sync();
    if (classes.status() != QSettings::NoError) {
        if (error)
            *error =
                QStringLiteral("Cannot write the registry keys of .%1 under %2: access denied").arg(extension, root);
        return false;
    }
    // the shell keeps file types in memory: tell it they changed
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    return true;
}

} // namespace lsp
