/*
 * Reads arbitrary bytes as a skin's info file and aborts unless the status text made from them
 * still carries its fixed version and author labels, whatever the fields hold.
 */
#include "fuzzinput.h"
#include "skin/skininfo.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteInput(QStringLiteral("Info.txt"), data, size);
    const lsp::SkinInfo info = lsp::SkinInfo::Read(path);
    const QString status = info.StatusText();
    if (!status.contains(QStringLiteral(" v.")) || !status.contains(QStringLiteral(" Автор: ")))
        std::abort();
    return 0;
}
