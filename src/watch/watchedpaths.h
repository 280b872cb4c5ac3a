#pragma once

#include <QStringList>

namespace lsp {

class Preview;

// What the shown skin reads from disk: the skin configuration file, the caption file,
// Info.txt, every picture of the skin (the pressed soft keys and both kinds of idle icons
// included, whether or not this load used them) and every file of the program's
// `default` folder; and the two folders, so that a file that appears later is seen.
struct WatchedPaths {
    QStringList files;
    QStringList folders;

    static WatchedPaths Of(const Preview &preview);
};

} // namespace lsp
