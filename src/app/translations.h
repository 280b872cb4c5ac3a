#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QTranslator;

namespace lsp {

// The program's translations of its own texts for the first of `languages` (as
// QLocale::uiLanguages() lists them, the preferred first) that the program speaks: every
// compiled catalogue shipped in the program whose name ends in that language
// (`check_ru.qm`, `app_ru.qm`, ...). The English catalogues, which word the one and the
// many of English ("1 error", "2 errors"), lie beneath every other language. The skin's
// and the phone's Russian texts are not translated; they stand as they are in every
// language.
// The catalogues are read once and installed into each application object that the
// process makes in turn (the command line's, then the program's); they stay installed
// while this object lives.
class Translations {
public:
    explicit Translations(QStringList languages = QLocale::system().uiLanguages());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Installs the program's catalogues into the running application, reading them at
    // the first call, and Qt's when installQt() has read it. Returns the language chosen
    // ("ru"), or an empty string for English. Once per application object.
    QString install();
    // Installs Qt's own catalogue (the dialogs' buttons, the command line's "Usage:" and
    // its errors) from Qt's translations folder into the running application, after the
    // program's, for the language chosen only, so that Qt's texts never speak another
    // language than the program's. False when there is nothing to install or the
    // catalogue is missing; true again without reading or installing it twice.
    bool installQt();

private:
    QStringList m_languages;
    std::optional<QString> m_language;
    std::vector<std::unique_ptr<QTranslator>> m_catalogues;
    std::unique_ptr<QTranslator> m_qt;
    bool m_qtRead = false;
};

} // namespace lsp
