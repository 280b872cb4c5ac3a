#pragma once

#include <QString>

#include <memory>

namespace lsp {

// Makes the running program the one that opens skin configuration files from the
// desktop's file manager, with its own icon for them. Written anew at every start of
// the window program, so that it follows the program when the program is moved.
class FileTypeRegistrar {
public:
    virtual ~FileTypeRegistrar() = default;

    // `extension` without its dot; `programPath` the full path of the program file.
    // False with the reason in `error` (naming the path) when something could not be
    // written.
    virtual bool RegisterFileType(const QString &extension, const QString &programPath, QString *error) = 0;

    // The registrar of the desktop that this program was built for, for the current user.
    static std::unique_ptr<FileTypeRegistrar> ForThisDesktop();
};

} // namespace lsp
