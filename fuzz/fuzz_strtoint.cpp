#include "fuzzinput.h"
#include "skin/convert.h"
#include "skin/lsperror.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::Bytes(data, size);
    try {
        const std::int32_t value = lsp::StrToInt(text);
        // A decimal number converts to itself: its text read back gives the same value.
        if (lsp::StrToInt(QByteArray::number(value)) != value)
            std::abort();
    } catch (const lsp::Error &e) {
        if (!e.message().endsWith(QStringLiteral("' is not a valid integer value")))
            std::abort();
    }
    for (int part = 0; part < 3; ++part) {
        try {
            lsp::IntPart(text, part);
        } catch (const lsp::Error &) {
        }
    }
    return 0;
}
