#include "fuzzinput.h"
#include "skin/convert.h"
#include "skin/lsperror.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::Bytes(data, size);
    try {
        const bool value = lsp::StrToBool(text);
        // What the tuning window writes back must read as the same value.
        if (lsp::StrToBool(value ? "true" : "false") != value)
            std::abort();
    } catch (const lsp::Error &e) {
        if (!e.message().endsWith(QStringLiteral("' is not a valid boolean value")))
            std::abort();
    }
    lsp::IsOptionOn(text);
    return 0;
}
