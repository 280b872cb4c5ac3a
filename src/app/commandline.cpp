#include "app/commandline.h"

#include "app/reloadhelp.h"
#include "preview/preview.h"
#include "render/picturestack.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace lsp {

namespace {

// The options of every mode, in the order in which --help lists them.
struct Options {
    QCommandLineOption render{QStringLiteral("render"),
                              QCoreApplication::translate("CommandLine", "Without a window: load the skin, click the keys and write the screen area to <file> (PNG)."),
                              QStringLiteral("file")};
    QCommandLineOption keys{QStringLiteral("keys"),
                            QCoreApplication::translate("CommandLine", "With --render: comma-separated keys to click after loading: left, right, menu, up, down, red."),
                            QStringLiteral("keys")};
    QCommandLineOption window{QStringLiteral("window"),
                              QCoreApplication::translate("CommandLine", "With --render: write the main window's whole client area instead of the screen area.")};
    QCommandLineOption shots{QStringLiteral("shots"),
                             QCoreApplication::translate("CommandLine", "Without a window: save the five screens, each reached from the start as a user would, into <folder> under the screenshot names, and print their paths."),
                             QStringLiteral("folder")};
    QCommandLineOption zoom{QStringLiteral("zoom"),
                            QCoreApplication::translate("Zoom", "With --render or --shots: make every pixel of the phone an <n> x <n> block (n from 1 to %1).").arg(MaxZoom),
                            QStringLiteral("n")};

    QCommandLineOption check{QStringLiteral("check"),
                             QCoreApplication::translate("CheckCommandLine", "Without a window: check the skins (each PATH a .lss file or a folder searched for them) and list every problem; exit status 0 without errors, 1 with errors, 2 for a usage error.")};
    QCommandLineOption format{QStringLiteral("format"),
                              QCoreApplication::translate("CheckCommandLine", "With --check: the form of the list, text (one problem a line) or json."),
                              QStringLiteral("text|json"), QStringLiteral("text")};

    void addTo(QCommandLineParser &parser) const
    {
        for (const QCommandLineOption *option : {&render, &keys, &window, &shots, &zoom, &check, &format})
            parser.addOption(*option);
    }
    bool headless(const QCommandLineParser &parser) const
    {
        return parser.isSet(render) || parser.isSet(shots);
    }
};

// The window's own keys and menus, after the options.
QString windowHelp()
{
    return QLatin1Char('\n') + QCoreApplication::translate("Zoom", "In the window (a right click on the phone opens its menu):\n"
                                               "  F8                 Problems: the skin's problems, as --check lists them\n"
                                               "  Ctrl++             Zoom: the screen area in a window of its own\n"
                                               "In the zoom window:\n"
                                               "  Ctrl++, Ctrl+-     zoom in, zoom out (1x to 8x; or the wheel with Ctrl)\n"
                                               "  Ctrl+0             1x\n"
                                               "  Ctrl+G             one-pixel grid, from 4x\n"
                                               "  Ctrl+C, Ctrl+click copy the colour under the pointer as the skin writes it\n"
                                               "  Esc                close") + QLatin1Char('\n');
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Previews skins of the Larkspinner phone media player as the phone shows them."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    options.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("skin"),
                                 QCoreApplication::translate("CommandLine", "The skin configuration file (.lss) to show."),
                                 QStringLiteral("[skin.lss]"));

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::UsageError;
        line.text = parser.errorText();
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.text = parser.helpText() + windowHelp() + ReloadHelp();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = QStringLiteral("Orvanta LSPreview 0.97\n");
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(options.check)) {
        const QString format = parser.value(options.format);
        if (format != QLatin1String("text") && format != QLatin1String("json")) {
            line.action = CommandLine::Action::UsageError;
            line.text = QCoreApplication::translate("CheckCommandLine", "Unknown format '%1': text or json").arg(format);
            return line;
        }
        if (positional.isEmpty()) {
            line.action = CommandLine::Action::UsageError;
            line.text = QCoreApplication::translate("CheckCommandLine", "--check needs at least one PATH");
            return line;
        }
        line.action = CommandLine::Action::Check;
        line.check.paths = positional;
        line.check.json = format == QLatin1String("json");
        return line;
    }
    line.skinPath = positional.isEmpty() ? QString() : positional.constFirst();
    if (parser.isSet(options.zoom) && !options.headless(parser)) {
        line.action = CommandLine::Action::UsageError;
        line.text = QCoreApplication::translate("Zoom", "--zoom goes with --render or --shots.");
        return line;
    }
    if (!options.headless(parser))
        return line;

    line.action = CommandLine::Action::Headless;
    HeadlessRequest &request = line.headless;
    request.skinPath = line.skinPath;
    request.renderPath = parser.value(options.render);
    if (parser.isSet(options.keys))
        request.keys = parser.value(options.keys).split(QLatin1Char(','), Qt::SkipEmptyParts);
    request.window = parser.isSet(options.window);
    request.shotsFolder = parser.value(options.shots);
    if (parser.isSet(options.zoom)) {
        bool whole = false;
        const QString value = parser.value(options.zoom);
        request.zoom = value.toInt(&whole);
        if (!whole || request.zoom < 1 || request.zoom > MaxZoom) {
            line.action = CommandLine::Action::UsageError;
            line.text = QCoreApplication::translate("Zoom", "--zoom takes a whole number from 1 to %1, not '%2'.")
                            .arg(MaxZoom)
                            .arg(value);
        }
    }
    return line;
}

} // namespace lsp
