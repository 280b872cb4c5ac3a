/*
 * Composes the help text about the window from a table of key and description pairs. The table
 * holds untranslated literals, and WindowHelp() translates them at each call, because the table is
 * filled before a translator can be installed.
 */
#include "app/windowhelp.h"

#include <QCoreApplication>

namespace lsp {

namespace {

// Both members point to string literals marked with QT_TRANSLATE_NOOP; their context must match
// the one WindowHelp() passes to translate().
struct WindowEntry {
    const char *keys;
    const char *what;
};

// In the order of the phone's context menu.
const WindowEntry kWindowEntries[] = {
    {QT_TRANSLATE_NOOP("WindowHelp", "Right click on the phone"),
     QT_TRANSLATE_NOOP("WindowHelp", "The phone's context menu.")},
    {QT_TRANSLATE_NOOP("WindowHelp", "F5, Reload"), QT_TRANSLATE_NOOP("WindowHelp", "Load the skin's files again.")},
    {QT_TRANSLATE_NOOP("WindowHelp", "Reload on change"),
     QT_TRANSLATE_NOOP("WindowHelp",
                       "Follow the skin's files on disk, back to the same screen after each change (on at start).")},
    {QT_TRANSLATE_NOOP("WindowHelp", "F8, Problems..."),
     QT_TRANSLATE_NOOP("WindowHelp", "The problems of the skin shown, as --check lists them.")},
};

} // namespace

QString WindowHelp()
{
    QString text = QLatin1Char('\n') + QCoreApplication::translate("WindowHelp", "In the window:") + QLatin1Char('\n');
    for (const WindowEntry &entry : kWindowEntries) {
        // Both texts go into one arg() call, so a "%1" inside the first would not be replaced by
        // the second.
        text += QStringLiteral("  %1\n      %2\n")
                    .arg(QCoreApplication::translate("WindowHelp", entry.keys),
                         QCoreApplication::translate("WindowHelp", entry.what));
    }
    return text;
}

} // namespace lsp
