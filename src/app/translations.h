#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace lsp {

// Installs the program's translations of its own texts for the first of `languages`
// (as QLocale::uiLanguages() lists them, the preferred first) that the program speaks:
// every compiled catalogue shipped in the program whose name ends in that language
// (`check_ru.qm`, `app_ru.qm`, ...). The English catalogues, which word the one and the
// many of English ("1 error", "2 errors"), lie beneath every other language. Returns the
// language chosen ("ru"), or an empty string for English. The skin's and the phone's
// Russian texts are not translated; they stand as they are in every language.
QString InstallTranslations(QCoreApplication &app, const QStringList &languages = QLocale::system().uiLanguages());

// Installs Qt's own catalogue (the dialogs' buttons, the command line's "Usage:" and its
// errors) for a language that InstallTranslations chose, from Qt's translations folder.
// Only for that language, so that Qt's texts never speak another language than the
// program's. False when there is nothing to install or the catalogue is missing.
bool InstallQtTranslations(QCoreApplication &app, const QString &language);

} // namespace lsp
