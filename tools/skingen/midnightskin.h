#pragma once

namespace lsp::skingen {

class SkinWriter;

// "Midnight", the example skin of the large layout: a dark night-blue skin with cyan
// and amber accents, its own caption file, the background picture on, two notify-bar
// fields, the song counter, and the PNG idle icons. Its keyed pictures have hard edges
// so that no pale halo shows on the dark ground.
class MidnightSkin {
public:
    static void Write(SkinWriter &writer);
};

} // namespace lsp::skingen
