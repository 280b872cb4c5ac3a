#pragma once

class QCoreApplication;

namespace lsp {

// Installs the program's translations of its own texts for the system's language: every
// compiled catalogue shipped in the program whose name ends in that language
// (`check_ru.qm`, `app_ru.qm`, ...). The skin's and the phone's Russian texts are not
// translated; they stand as they are in every language.
void InstallTranslations(QCoreApplication &app);

} // namespace lsp
