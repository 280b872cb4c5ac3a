/*
 * Builds the help text on reloading as one translatable string, its two columns lined up with
 * spaces for fixed-width output.
 */
#include "app/reloadhelp.h"

#include <QCoreApplication>

namespace lsp {

QString ReloadHelp()
{
    // The last line break is added outside the translated text, so the block ends with it whatever
    // a translation contains.
    return QCoreApplication::translate(
               "ReloadHelp", "Reloading, from the phone's menu:\n"
                             "  F5                 Reload: load the skin's files again\n"
                             "  Reload on change   follow the skin's files on disk, back to the same screen\n"
                             "                     after each change (on at start)\n"
                             "A reload that fails keeps the last good version and marks the status bar with\n"
                             "the file and line that failed; a click on the mark opens the Problems window.") +
           QLatin1Char('\n');
}

} // namespace lsp
