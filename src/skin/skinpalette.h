#pragma once

#include "skin/colournotation.h"

#include <array>

namespace lsp {

// The 13 colours of a skin, parsed from its colour lines.
struct SkinPalette {
    enum Entry {
        BackColor,
        TextColor,
        ActTextColor,
        SoftColor,
        SoftPrColor,
        TitleColor,
        PlsColor,
        PlsSelColor,
        PlsActColor,
        ArtistColor,
        SongColor,
        TimeColor,
        CounterColor,
        EntryCount
    };

    // The configuration line of each entry, in the order in which loading parses them
    // (line 37 fills PlsActColor, line 38 PlsSelColor).
    static constexpr std::array<int, EntryCount> LineOfEntry = {0, 1, 2, 33, 34, 35, 36, 38, 37, 39, 40, 41, 42};
    static constexpr std::array<Entry, EntryCount> ParseOrder = {
        BackColor,   TextColor,   ActTextColor, SoftColor, SoftPrColor, TitleColor,  PlsColor,
        PlsActColor, PlsSelColor, ArtistColor,  SongColor, TimeColor,   CounterColor};

    ColourValue &operator[](Entry e) { return colours.at(e); }
    ColourValue operator[](Entry e) const { return colours.at(e); }

    std::array<ColourValue, EntryCount> colours{};
};

} // namespace lsp
