#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace lsp {

namespace {

const QString kCatalogues = QStringLiteral(":/i18n/");

// Reads every catalogue among `files` in that language into `into`; false when there is
// none.
bool readCatalogues(const QStringList &files, const QString &language, std::vector<std::unique_ptr<QTranslator>> &into)
{
    const QString ending = QLatin1Char('_') + language + QStringLiteral(".qm");
    bool found = false;
    for (const QString &file : files) {
        if (!file.endsWith(ending))
            continue;
        found = true;
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(kCatalogues + file))
            into.push_back(std::move(translator));
    }
    return found;
}

} // namespace

Translations::Translations(QStringList languages) : m_languages(std::move(languages))
{}

Translations::~Translations() = default;

QString Translations::install()
{
    if (!m_language) {
        // listed once: a listing of the resources costs more than reading a catalogue
        const QStringList files = QDir(kCatalogues).entryList(QDir::Files);
        const QString english = QStringLiteral("en");
        // first, so that every later catalogue is asked before it
        readCatalogues(files, english, m_catalogues);
        m_language = QString();
        for (const QString &uiLanguage : std::as_const(m_languages)) {
            // "ru-RU" and "ru" both choose the Russian catalogues.
            const QString language = uiLanguage.section(QLatin1Char('-'), 0, 0).toLower();
            if (language == english)
                break;
            if (readCatalogues(files, language, m_catalogues)) {
                m_language = language;
                break;
            }
        }
    }
    for (const std::unique_ptr<QTranslator> &translator : m_catalogues)
        QCoreApplication::installTranslator(translator.get());
    if (m_qt)
        QCoreApplication::installTranslator(m_qt.get());
    return *m_language;
}

bool Translations::installQt()
{
    if (!m_language)
        install();
    if (m_qtRead || m_language->isEmpty())
        return m_qt != nullptr;
    m_qtRead = true;
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds every text of the Qt modules that the program uses
    if (!translator->load(QStringLiteral("qtbase_") + *m_language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_qt = std::move(translator);
    QCoreApplication::installTranslator(m_qt.get());
    return true;
}

} // namespace lsp
