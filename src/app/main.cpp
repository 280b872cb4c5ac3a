#include "app/filetyperegistrar.h"
#include "app/headless.h"
#include "app/lspapplication.h"
#include "app/tfrm_about.h"
#include "app/tfrm_main.h"
#include "app/widgetdialogs.h"
#include "skin/preview.h"
#include "tuning/tfrm_tune.h"

#include <QCommandLineParser>
#include <QDir>
#include <QToolButton>

int main(int argc, char **argv)
{
    // The headless modes need no display: they pick the offscreen platform themselves.
    const bool headless = lsp::IsHeadlessCommandLine(argc, argv);
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    lsp::LspApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta LSPreview"));
    QApplication::setApplicationVersion(QStringLiteral("0.97"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Previews skins of the Larkspinner phone media player as the phone shows them."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption renderOption(
        QStringLiteral("render"),
        QStringLiteral("Without a window: load the skin, click the keys and write the screen area to <file> (PNG)."),
        QStringLiteral("file"));
    const QCommandLineOption keysOption(
        QStringLiteral("keys"),
        QStringLiteral("With --render: comma-separated keys to click after loading: left, right, menu, up, down, red."),
        QStringLiteral("keys"));
    const QCommandLineOption windowOption(
        QStringLiteral("window"),
        QStringLiteral("With --render: write the main window's whole client area instead of the screen area."));
    const QCommandLineOption shotsOption(
        QStringLiteral("shots"),
        QStringLiteral("Without a window: save the five screens, each reached from the start as a user would, into "
                       "<folder> under the screenshot names, and print their paths."),
        QStringLiteral("folder"));
    parser.addOption(renderOption);
    parser.addOption(keysOption);
    parser.addOption(windowOption);
    parser.addOption(shotsOption);
    parser.addPositionalArgument(QStringLiteral("skin"), QStringLiteral("The skin configuration file (.lss) to show."),
                                 QStringLiteral("[skin.lss]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    const QStringList arguments = parser.positionalArguments();
    const QString firstArgument = arguments.isEmpty() ? QString() : arguments.constFirst();
    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');

    if (headless) {
        lsp::HeadlessRequest request;
        request.skinPath = firstArgument;
        request.renderPath = parser.value(renderOption);
        if (parser.isSet(keysOption))
            request.keys = parser.value(keysOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
        request.window = parser.isSet(windowOption);
        request.shotsFolder = parser.value(shotsOption);
        return lsp::RunHeadless(request, programFolder);
    }

    lsp::WidgetDialogs dialogs;
    app.setDialogs(&dialogs);
    lsp::Preview preview(programFolder, dialogs);

    // The three windows in their order of creation; only the main window is shown.
    lsp::Tfrm_main mainWindow(preview, lsp::SettingsFile(programFolder));
    dialogs.setParentWindow(&mainWindow);
    const std::unique_ptr<lsp::FileTypeRegistrar> registrar = lsp::FileTypeRegistrar::ForThisDesktop();
    mainWindow.setFileTypeRegistrar(registrar.get());
    mainWindow.FormCreate(firstArgument);
    lsp::Tfrm_about about(mainWindow.VersionText, &mainWindow);
    mainWindow.setAboutWindow(&about);
    lsp::Tfrm_tune tune(preview, mainWindow.sb_tune, mainWindow.sb_save, &mainWindow);
    mainWindow.setTuneWindow(&tune);

    mainWindow.show();
    return QApplication::exec();
}
