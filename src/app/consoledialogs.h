#pragma once

#include "skin/userdialogs.h"

#include <QString>

#include <cstdio>

namespace lsp {

// The console reporter of the headless modes: every message that the window would show
// in a box becomes one line on standard error.
class ConsoleDialogs : public UserDialogs {
public:
    void showMessage(const QString &text) override { print(stderr, text); }
    void showError(const QString &text) override
    {
        ++errors;
        print(stderr, text);
    }
    bool confirm(const QString &) override { return false; }
    std::optional<QString> chooseSkinFile() override { return std::nullopt; }

    // One line on the stream, line breaks in the text turned into spaces.
    static void print(std::FILE *stream, QString text)
    {
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Written by length: a line quoted from a damaged skin may hold a NUL byte.
        const QByteArray line = text.toLocal8Bit() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stream);
        std::fflush(stream);
    }

    int errors = 0;
};

} // namespace lsp
