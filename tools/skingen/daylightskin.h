#pragma once

namespace lsp::skingen {

class SkinWriter;

// "Daylight", the example skin of the small layout: a light grey-blue skin with teal
// and orange accents, the program's own captions, a colour-filled background, one
// notify-bar field, and GIF idle icons, the pause icon animated. Its icons keep soft
// (partly transparent) edges, which flatten onto white and so blend into the light
// ground; the idle icons carry a near-white rim for the same reason.
class DaylightSkin {
public:
    static void Write(SkinWriter &writer);
};

} // namespace lsp::skingen
