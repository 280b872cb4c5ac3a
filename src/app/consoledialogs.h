#pragma once

#include "skin/userdialogs.h"

#include <QString>

#include <cstdio>

namespace lsp {

class SkinPathAlias;

// The headless modes' answers to the core's questions: every message that the window
// would show in a box becomes one line on standard error, and no one is there to choose
// a skin file.
class ConsoleDialogs : public UserDialogs {
public:
    // `skinPath`: the skin of the run, named when it cannot be loaded.
    explicit ConsoleDialogs(QString skinPath = QString()) : m_skinPath(std::move(skinPath)) {}

    // The skin is read through `alias`, whose paths the messages name as the skin's own.
    void showPathsOf(const SkinPathAlias *alias) { m_alias = alias; }

    void showMessage(const QString &text) override { print(stderr, shown(text)); }
    void showError(const QString &text) override
    {
        ++errors;
        print(stderr, shown(text));
    }
    bool confirm(const QString &) override { return false; }
    // Throws Error naming the skin: where the window would ask again until the user
    // chooses, a skin that vanished (or never was one) fails the run.
    std::optional<QString> chooseSkinFile() override;

    // The line written for a message (see lsp::ConsoleLine): line breaks become blanks,
    // and every other control character (a skin's text may hold ESC or BEL, which a
    // terminal would obey) is written as \xNN.
    static QString ConsoleLine(const QString &text);
    // Writes the text's console line to the stream and flushes it.
    static void print(std::FILE *stream, const QString &text);

    int errors = 0;

private:
    QString shown(const QString &text) const;

    QString m_skinPath;
    const SkinPathAlias *m_alias = nullptr;
};

} // namespace lsp
