#include "app/lspapplication.h"
#include "app/tfrm_about.h"
#include "app/tfrm_main.h"
#include "app/widgetdialogs.h"
#include "skin/preview.h"

#include <QCommandLineParser>
#include <QDir>

int main(int argc, char **argv)
{
    lsp::LspApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta LSPreview"));
    QApplication::setApplicationVersion(QStringLiteral("0.97"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Previews skins of the Larkspinner phone media player as the phone shows them."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("skin"), QStringLiteral("The skin configuration file (.lss) to show."),
                                 QStringLiteral("[skin.lss]"));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();

    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    lsp::WidgetDialogs dialogs;
    app.setDialogs(&dialogs);
    lsp::Preview preview(programFolder, dialogs);

    // The three windows in their order of creation; only the main window is shown.
    lsp::Tfrm_main mainWindow(preview, lsp::SettingsFile(programFolder));
    dialogs.setParentWindow(&mainWindow);
    mainWindow.FormCreate(arguments.isEmpty() ? QString() : arguments.constFirst());
    lsp::Tfrm_about about(mainWindow.VersionText, &mainWindow);
    mainWindow.setAboutWindow(&about);

    mainWindow.show();
    return QApplication::exec();
}
