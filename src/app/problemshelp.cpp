/*
 * Returns one translatable text whose columns are lined up with spaces, so a translation has to
 * keep its own alignment; the final line feed is added outside the translation, and the text
 * itself ends without one.
 */
#include "app/problemshelp.h"

#include <QCoreApplication>

namespace lsp {

QString ProblemsHelp()
{
    return QCoreApplication::translate("ProblemsHelp",
                                       "In the Problems window (F8):\n"
                                       "  double click       go where the problem is: the tuning window's control of\n"
                                       "                     its line, its element on the workbench, its picture\n"
                                       "                     outlined on the phone, or else its file's folder\n"
                                       "  right click        each of these, \"Show in folder\" and Copy (Ctrl+C)\n"
                                       "  a column's header  sort the problems by that column") +
           QLatin1Char('\n');
}

} // namespace lsp
