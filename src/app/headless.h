#pragma once

#include <QString>
#include <QStringList>

namespace lsp {

// What the headless modes were asked to do, from the command line.
struct HeadlessRequest {
    QString skinPath;
    // --render OUT.png: the screen area after the keys.
    QString renderPath;
    QStringList keys;
};

// True when the command line asks for a headless mode; such a run selects Qt's
// offscreen platform before the application object exists.
bool IsHeadlessCommandLine(int argc, char **argv);

// Runs a headless request without a window: loads the skin as the program does when
// started with it, fires the one-shot timer as the window's event loop would, clicks
// the keys, and writes the picture. Messages go to standard error, one line each.
// Returns the exit status: 0 without errors, 1 when an error was reported, 2 for a
// usage error or a missing skin.
int RunHeadless(const HeadlessRequest &request, const QString &programFolder);

} // namespace lsp
