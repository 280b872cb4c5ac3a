#pragma once

#include <QString>

#include <functional>

namespace lsp {

// Where the program finds its own files and where it writes the user's. Its `default`
// folder lies beside the executable (a build folder or an unpacked copy) or, for an
// installed copy, in ../share/lspreview. lsp.ini and the screenshot folder "sshots"
// stay beside the program while that folder is the program's own and writable; an
// installed copy's folder belongs to the system, so it writes into the user's folders:
// $XDG_CONFIG_HOME/lspreview and $XDG_PICTURES_DIR/lspreview.
class ProgramFolders {
public:
    using WritableCheck = std::function<bool(const QString &folder)>;

    // `executableFolder` the folder of the running program. The user's folders come from
    // the environment as the desktop's base directory rules say; `writable` tells
    // whether the program may write into a folder (the file system's answer when empty).
    explicit ProgramFolders(const QString &executableFolder, const WritableCheck &writable = {});

    // Each ends with a separator.
    // The folder that holds the `default` folder.
    QString dataFolder() const { return m_dataFolder; }
    // The folder of lsp.ini.
    QString settingsFolder() const { return m_settingsFolder; }
    // The folder into which the tool bar's camera saves.
    QString screenshotFolder() const { return m_screenshotFolder; }
    // The example skins that an installation brings (share/lspreview/examples), where the
    // open dialog starts while no skin is known; empty when there are none.
    QString examplesFolder() const { return m_examplesFolder; }
    // Whether this is an installed copy (its `default` folder in ../share/lspreview).
    bool installed() const { return m_installed; }

private:
    QString m_dataFolder;
    QString m_settingsFolder;
    QString m_screenshotFolder;
    QString m_examplesFolder;
    bool m_installed = false;
};

} // namespace lsp
