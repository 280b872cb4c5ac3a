#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace lsp {

namespace {

// Every catalogue of the program in that language; false when there is none.
bool installCatalogues(QCoreApplication &app, const QString &language)
{
    const QDir catalogues(QStringLiteral(":/i18n"));
    const QStringList files = catalogues.entryList({QStringLiteral("*_%1.qm").arg(language)}, QDir::Files);
    for (const QString &file : files) {
        auto *translator = new QTranslator(&app);
        if (translator->load(catalogues.filePath(file)))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
    return !files.isEmpty();
}

} // namespace

QString InstallTranslations(QCoreApplication &app, const QStringList &languages)
{
    const QString english = QStringLiteral("en");
    // Installed first, so that every later catalogue is asked before it.
    installCatalogues(app, english);
    for (const QString &uiLanguage : languages) {
        // "ru-RU" and "ru" both choose the Russian catalogues.
        const QString language = uiLanguage.section(QLatin1Char('-'), 0, 0).toLower();
        if (language == english)
            return {};
        if (installCatalogues(app, language))
            return language;
    }
    return {};
}

bool InstallQtTranslations(QCoreApplication &app, const QString &language)
{
    if (language.isEmpty())
        return false;
    auto *translator = new QTranslator(&app);
    // qtbase holds every text of the Qt modules that the program uses
    if (!translator->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace lsp
