#include "app/reloadhelp.h"

#include <QCoreApplication>

namespace lsp {

QString ReloadHelp()
{
    return QCoreApplication::translate("ReloadHelp",
                                       "Reloading, from the phone's menu:\n"
                                       "  F5                 Reload: load the skin's files again\n"
                                       "  Reload on change   follow the skin's files on disk, back to the same screen\n"
                                       "                     after each change (on at start)") +
           QLatin1Char('\n');
}

} // namespace lsp
