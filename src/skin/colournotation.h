#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

namespace lsp {

// A colour value as the skin stores it: red in the lowest byte, then green, then blue
// (0x00BBGGRR). Values with a non-zero top byte come only from lines of more than six
// digits; a few of them are the platform's special values (system colours, "none",
// "default").
using ColourValue = std::uint32_t;

// "$" + text read as a hexadecimal integer: digits of either case, no sign, no blanks,
// at most eight significant digits. Throws Error("'$<text>' is not a valid integer value").
ColourValue ConfigTextToColour(const QByteArray &text);

// Six upper-case hexadecimal digits, blue green red; special values give "FFFFFF",
// other values above 0xFFFFFF their low 24 bits.
QByteArray ColourToConfigText(ColourValue value);

// The platform notation shown to the user: "clRed" for the 20 named colours,
// otherwise "$" and eight upper-case hexadecimal digits ("$00C0DCC0").
QString ColourToPlatformText(ColourValue value);

// An opaque QColor of a plain colour value (the top byte is ignored).
QColor ToQColor(ColourValue value);
ColourValue FromQColor(const QColor &colour);

// The 16 standard colours of the colour boxes, in their order, with their English names.
struct StandardColour {
    const char *name;
    ColourValue value;
};
const std::array<StandardColour, 16> &StandardColours();

} // namespace lsp
