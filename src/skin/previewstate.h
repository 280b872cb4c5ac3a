#pragma once

#include <QString>

namespace lsp {

// The five screens of the player, compared and stored as these exact strings.
namespace Screen {
inline const QString Background = QStringLiteral("background");
inline const QString PlayerMax = QStringLiteral("player_max");
inline const QString PlayerMin = QStringLiteral("player_min");
inline const QString Browser = QStringLiteral("browser");
inline const QString Options = QStringLiteral("options");
} // namespace Screen

// The preview's shared values. Each has one writer: the start-up and the open command
// (skin path), skin loading, the layout switch, the compositions and the phone keys.
struct PreviewState {
    QString SkinFilePath;
    // The folder part of SkinFilePath with its trailing separator; skin files are
    // looked up as SkinFolder followed by the file name.
    QString SkinFolder;
    QString CurrentScreen;
    QString PreviousScreen;
    bool LargeLayout = true;
    // Window position of the screen picture's top-left pixel.
    int OriginX = 0;
    int OriginY = 0;
    bool IsPaused = false;
    // Offset of the play-state icon inside the notify bar (configuration line 4).
    int PlayStateIconX = 0;
    int PlayStateIconY = 0;
    // Window top of the notify bar as last placed.
    int NotifyY = 0;
    bool TimerStarted = false;
};

} // namespace lsp
