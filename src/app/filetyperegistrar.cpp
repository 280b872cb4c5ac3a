/*
 * Chooses the registrar at compile time: each build includes one implementation, and the caller
 * owns the object returned.
 */
#include "app/filetyperegistrar.h"

#ifdef Q_OS_WIN
#include "app/windowsfiletyperegistrar.h"
#else
#include "app/desktopfiletyperegistrar.h"
#endif

namespace lsp {

std::unique_ptr<FileTypeRegistrar> FileTypeRegistrar::ForThisDesktop()
{
#ifdef Q_OS_WIN
    return std::make_unique<WindowsFileTypeRegistrar>();
#else
    return std::make_unique<DesktopFileTypeRegistrar>();
#endif
}

} // namespace lsp
