#pragma once

#include "app/filetyperegistrar.h"

namespace lsp {

// The registry's file type for the current user (HKEY_CURRENT_USER\Software\Classes,
// which needs no administrator's rights): ".lss" names the type "lssfile", whose icon
// is the program's first icon and whose open command starts the program with the file.
class WindowsFileTypeRegistrar : public FileTypeRegistrar {
public:
    bool RegisterFileType(const QString &extension, const QString &programPath, QString *error) override;

    // The values written, for a program at `programPath`. The program's path is quoted,
    // so that a path with blanks still starts the program.
    static QString IconValue(const QString &programPath);
    static QString CommandValue(const QString &programPath);
};

} // namespace lsp
