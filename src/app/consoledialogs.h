#pragma once

#include "skin/userdialogs.h"

#include <QString>

namespace lsp {

// The headless modes' answers to the core's questions: every message that the window
// would show in a box becomes one line on standard error, and no one is there to choose
// a skin file.
class ConsoleDialogs : public UserDialogs {
public:
    // `skinPath`: the skin of the run, named when it cannot be loaded.
    explicit ConsoleDialogs(QString skinPath) : m_skinPath(std::move(skinPath)) {}

    void showMessage(const QString &text) override { Print(text); }
    void showError(const QString &text) override
    {
        ++errors;
        Print(text);
    }
    bool confirm(const QString &) override { return false; }
    // Throws Error naming the skin: where the window would ask again until the user
    // chooses, a skin that vanished (or never was one) fails the run.
    std::optional<QString> chooseSkinFile() override;

    // The line written for a message: line breaks become blanks, and every other control
    // character (a skin's text may hold ESC or BEL, which a terminal would obey) is
    // written as \xNN.
    static QString ConsoleLine(const QString &text);

    int errors = 0;

private:
    static void Print(const QString &text);

    QString m_skinPath;
};

} // namespace lsp
