#pragma once

#include "app/filetyperegistrar.h"

#include <QStringList>

namespace lsp {

// The freedesktop.org file type for the current user: a MIME type for the extension
// (mime/packages), a desktop entry that starts the program with the file
// (applications), the program icon (icons/hicolor) and the program as the type's
// default application (mimeapps.list). The desktop's caches are refreshed afterwards
// by its own tools where they are installed. When an installed copy of the program
// runs, whose desktop entry and type the system already has, only the default
// application is written.
class DesktopFileTypeRegistrar : public FileTypeRegistrar {
public:
    // The folders of $XDG_DATA_HOME and $XDG_CONFIG_HOME (~/.local/share and ~/.config
    // when unset; none when HOME is unset too) and of $XDG_DATA_DIRS.
    DesktopFileTypeRegistrar();
    DesktopFileTypeRegistrar(QString dataHome, QString configHome, QStringList systemData = {});

    bool RegisterFileType(const QString &extension, const QString &programPath, QString *error) override;

    static constexpr const char *MimeType = "application/x-lspreview-skin";
    static constexpr const char *DesktopFileName = "org.orvanta.lspreview.desktop";
    static constexpr const char *IconName = "org.orvanta.lspreview";
    static constexpr const char *MimePackageName = "x-lspreview-skin.xml";

    // Whether the system's data folders hold the installed desktop entry, which starts
    // this very program, and the installed file type.
    bool InstalledFor(const QString &programPath) const;

    // The files written, under the data and the configuration folders.
    QString mimePackagePath() const;
    QString desktopEntryPath() const;
    QString iconPath() const;
    QString mimeIconPath() const;
    QString mimeAppsPath() const;

    // One argument of a desktop entry's Exec line, so that any path comes back intact:
    // as it is when it holds none of the characters that the Exec rules reserve, else
    // quoted, with the characters that the quoting and the string escapes reserve escaped.
    static QString ExecArgument(const QString &argument);

    // The text of a mimeapps.list with `desktopFile` as the default application of
    // `mimeType`; every other line is kept as it was.
    static QByteArray WithDefaultApplication(const QByteArray &mimeApps, const QString &mimeType,
                                             const QString &desktopFile);

private:
    // Runs the desktop's cache tools, each given a short while; one that takes longer
    // finishes on its own.
    void refreshCaches(bool mimeToo) const;

    QString m_dataHome;
    QString m_configHome;
    QStringList m_systemData;
};

} // namespace lsp
