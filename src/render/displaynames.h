#pragma once

#include <QCoreApplication>
#include <QString>

namespace lsp {

// What the user reads for the phone's parts and screens: the words of the user's
// language ("small player", "text layer", "selection bar of a list") in place of the
// program's names for them (`player_min`, `txt_layer`, `ic_selector`).
class DisplayNames {
    Q_DECLARE_TR_FUNCTIONS(lsp::DisplayNames)
public:
    // A screen by its name ("background", "player_min", ...); an unknown name as it is.
    static QString ofScreen(const QString &screen);
    // A control of the picture stack by its name (`p_screen`, `ic_bg`, `txt_layer`, ...);
    // an unknown name as it is.
    static QString ofSlot(const QString &slot);
};

} // namespace lsp
