#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>

namespace lsp {

void InstallTranslations(QCoreApplication &app)
{
    const QDir catalogues(QStringLiteral(":/i18n"));
    for (const QString &language : QLocale::system().uiLanguages()) {
        // "ru-RU" and "ru" both choose the Russian catalogues.
        const QString code = language.section(QLatin1Char('-'), 0, 0).toLower();
        const QStringList files = catalogues.entryList({QStringLiteral("*_%1.qm").arg(code)}, QDir::Files);
        if (files.isEmpty())
            continue;
        for (const QString &file : files) {
            auto *translator = new QTranslator(&app);
            if (translator->load(catalogues.filePath(file)))
                QCoreApplication::installTranslator(translator);
            else
                delete translator;
        }
        return;
    }
}

} // namespace lsp
