#pragma once

#include <QImage>
#include <QStringList>

namespace lsp::skingen {

class SkinWriter;

// The program's own `default` folder: its captions, the phone's status strip and idle
// wallpaper in both layouts, and the play and pause icons of the status strip.
class DefaultFolder {
public:
    // The program's caption file, line by line (the lines that the player's captions
    // are taken from, and the other words of the player around them).
    static QStringList Captions();

    static void Write(SkinWriter &writer);

private:
    static QImage Wallpaper(int width, int height);
    static QImage StatusStrip(int width, int height, bool large);
    static QImage StripIcon(bool large, bool pause);
};

} // namespace lsp::skingen
