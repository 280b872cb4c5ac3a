#pragma once

#include <array>

namespace lsp {

// The characters that the phone's glyph tables hold (where the character is assigned):
// the controls and ASCII, Latin-1 and Latin Extended-A, Cyrillic, general punctuation,
// and the rest of what a Windows-1251 caption file decodes to (the euro sign, the numero
// sign, the trade mark sign and the replacement character of its unassigned byte).
// Anything else is drawn as the fallback box.
struct CodeRange {
    char32_t first;
    char32_t last;
};

inline constexpr std::array<CodeRange, 7> kPhoneTextCoverage = {{
    {0x0000, 0x017F},
    {0x0400, 0x04FF},
    {0x2000, 0x206F},
    {0x20AC, 0x20AC},
    {0x2116, 0x2116},
    {0x2122, 0x2122},
    {0xFFFD, 0xFFFD},
}};

} // namespace lsp
