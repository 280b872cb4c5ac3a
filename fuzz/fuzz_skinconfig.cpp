/*
 * Stores the input as a skin file and puts the config reader and writer through a round trip,
 * aborting on a line that keeps a break or a 0x1A byte, or that differs after the second read.
 */
#include "fuzzinput.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

// Any file reads as 43 lines, and those lines written and read again come back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteInput(QStringLiteral("skin.lss"), data, size);
    const lsp::SkinConfig config = lsp::SkinConfig::Read(path);
    for (int i = 0; i < lsp::SkinConfig::LineCount; ++i) {
        if (config[i].contains('\n') || config[i].contains('\r') || config[i].contains('\x1a'))
            std::abort();
    }
    // Written under another name than the input, so the second read sees only what Write produced.
    const QString written = fuzz::ScratchFolder() + QStringLiteral("/written.lss");
    config.Write(written);
    const lsp::SkinConfig again = lsp::SkinConfig::Read(written);
    for (int i = 0; i < lsp::SkinConfig::LineCount; ++i) {
        if (again[i] != config[i])
            std::abort();
    }
    return 0;
}
