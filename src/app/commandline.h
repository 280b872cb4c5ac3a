#pragma once

#include "app/headless.h"

#include <QString>
#include <QStringList>

namespace lsp {

// What the command line asks for. It is read before any application object exists, so
// that help, version and usage errors need no display.
struct CommandLine {
    enum class Action { Window, Headless, Check, Pack, Help, Version, UsageError };
    Action action = Action::Window;
    // The help or version text, or the usage error's message.
    QString text;
    // The first positional argument: the skin to show; further ones are ignored.
    QString skinPath;
    HeadlessRequest headless;
    CheckRequest check;
    PackRequest pack;
};

// The forms of the command line, one for each mode, as --help lists them and the manual
// page's synopsis shows them: option names, placeholders in capitals.
QStringList UsageForms();

// Reads the arguments (the program's name first, as argv has them).
CommandLine ParseCommandLine(const QStringList &arguments);

} // namespace lsp
