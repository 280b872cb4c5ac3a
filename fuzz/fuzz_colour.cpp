/*
 * Parses the bytes as a colour in config notation, writes the value back and parses that again,
 * aborting when a plain colour changes on the way or a refused text gives an unexpected message.
 */
#include "fuzzinput.h"
#include "skin/colournotation.h"
#include "skin/lsperror.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text = fuzz::Bytes(data, size);
    try {
        const lsp::ColourValue value = lsp::ConfigTextToColour(text);
        // The notation written back is six digits that read as the same plain colour.
        const QByteArray written = lsp::ColourToConfigText(value);
        if (written.size() != 6)
            std::abort();
        const lsp::ColourValue again = lsp::ConfigTextToColour(written);
        // Six hex digits hold 24 bits, so a value such as 0x1000000 cannot come back whole and is
        // not compared.
        if (value <= 0xFFFFFF && again != value)
            std::abort();
        lsp::ColourToPlatformText(value);
        lsp::ToQColor(value);
    } catch (const lsp::Error &e) {
        if (!e.message().startsWith(QStringLiteral("'$")) ||
            !e.message().endsWith(QStringLiteral("' is not a valid integer value")))
            std::abort();
    }
    return 0;
}
