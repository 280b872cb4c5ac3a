#include "app/commandline.h"
#include "app/filetyperegistrar.h"
#include "app/headless.h"
#include "app/lspapplication.h"
#include "app/programfolders.h"
#include "app/programidentity.h"
#include "app/tfrm_about.h"
#include "app/tfrm_main.h"
#include "app/translations.h"
#include "app/widgetdialogs.h"
#include "preview/preview.h"
#include "skin/filenamebytes.h"
#include "tuning/tfrm_tune.h"

#include <QDir>
#include <QLoggingCategory>
#include <QToolButton>

#include <cstdio>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// Whether a window can open: on the X11 and Wayland desktops the session names its
// display; elsewhere there always is one, and a platform the user chose is the user's.
bool HasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// The arguments with the bytes of every path kept (skin/filenamebytes.h): Qt decodes them
// as UTF-8 and loses what is not, and a skin's folder may be named in another encoding.
QStringList systemArguments(int argc, char **argv)
{
#ifdef Q_OS_UNIX
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(lsp::DecodeFileName(QByteArray(argv[i])));
    return arguments;
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return QCoreApplication::arguments();
#endif
}

// A mode that printed ends with a failure when its output was lost (a full disk, a closed
// stream): a script must not take a list that it never got for an empty one.
int finishOutput(int status)
{
    // the stream's error stays set after the failed write, whose reason is gone by now
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    print(stderr, QCoreApplication::translate("Startup", "Cannot write to standard output") + QLatin1Char('\n'));
    return 1;
}

// A run without a window makes and drops many pictures of some hundred kilobytes (a
// skin check loads its skin some forty times): kept in the heap when freed instead of
// going back to the system, they are not faulted in afresh at every load, which took a
// third of a check's time. Such a run is short, or (a gallery's worker) holds no more than
// its largest skin needs.
void keepFreedPictures()
{
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

// The command line is read before the widget application exists: help, version and
// usage errors must work without a display, and the window without one is a usage error.
lsp::CommandLine readCommandLine(int argc, char **argv, lsp::Translations &translations)
{
    QCoreApplication reading(argc, argv);
    translations.install();
    const QStringList arguments = systemArguments(argc, argv);
    lsp::CommandLine line = lsp::ParseCommandLine(arguments);
    // Qt words the help's frame and the parser's errors; its catalogue is read only when
    // one of them is shown, so that the modes without a window start no slower.
    const bool qtWords =
        line.action == lsp::CommandLine::Action::Help || line.action == lsp::CommandLine::Action::UsageError;
    if (qtWords && translations.installQt())
        line = lsp::ParseCommandLine(arguments);
    if (line.action == lsp::CommandLine::Action::Window && !HasDisplay()) {
        line.action = lsp::CommandLine::Action::UsageError;
        line.text = QCoreApplication::translate(
            "Startup", "No display here, so no window: --render and --shots work without one.");
    }
    return line;
}

} // namespace

int main(int argc, char **argv)
{
    // What the picture decoders note about a file (a damaged chunk skipped, a colour
    // profile they distrust) is not the program's to say: a picture that cannot be read
    // is an empty picture, quietly. QT_LOGGING_RULES can still turn the notes on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    // read once, for the command line's application and then for the program's
    lsp::Translations translations;
    const lsp::CommandLine line = readCommandLine(argc, argv, translations);
    std::unique_ptr<lsp::HeadlessEnvironment> headless;
    switch (line.action) {
    case lsp::CommandLine::Action::Help:
    case lsp::CommandLine::Action::Version:
        print(stdout, line.text);
        return finishOutput(0);
    case lsp::CommandLine::Action::UsageError:
        print(stderr, line.text + QLatin1Char('\n'));
        return 2;
    case lsp::CommandLine::Action::Headless:
    case lsp::CommandLine::Action::Check:
    case lsp::CommandLine::Action::Pack:
        headless = std::make_unique<lsp::HeadlessEnvironment>(line.action == lsp::CommandLine::Action::Headless &&
                                                              line.headless.window);
        break;
    case lsp::CommandLine::Action::Window:
        break;
    }

    const bool check = line.action == lsp::CommandLine::Action::Check;
    const bool pack = line.action == lsp::CommandLine::Action::Pack;
    if (check || pack || (line.action == lsp::CommandLine::Action::Headless && !line.headless.window)) {
        // No window and no text of the system's: the core application, without a platform
        // to load, is all that pictures and files need.
        keepFreedPictures();
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(lsp::ProgramName());
        QCoreApplication::setApplicationVersion(QStringLiteral("0.97"));
        translations.install();
        const QString dataFolder = lsp::ProgramFolders(QCoreApplication::applicationDirPath()).dataFolder();
        if (pack)
            return finishOutput(lsp::RunPack(line.pack, dataFolder));
        return finishOutput(check ? lsp::RunCheck(line.check, dataFolder)
                                  : lsp::RunHeadless(line.headless, dataFolder));
    }

    lsp::LspApplication app(argc, argv);
    // The window system takes the windows' class from the application's name: the
    // desktop's id, so that the windows belong to the desktop entry (on Wayland the
    // desktop file name says the same).
    QApplication::setApplicationName(QLatin1String(lsp::DesktopId));
    QApplication::setApplicationVersion(QStringLiteral("0.97"));
    QGuiApplication::setDesktopFileName(QLatin1String(lsp::DesktopId));
    translations.install();
    // the dialogs' buttons and the file dialog in the language of the program's own texts
    if (line.action == lsp::CommandLine::Action::Window)
        translations.installQt();
    const lsp::ProgramFolders folders(QCoreApplication::applicationDirPath());

    if (line.action == lsp::CommandLine::Action::Headless)
        return finishOutput(lsp::RunHeadless(line.headless, folders.dataFolder()));

    lsp::WidgetDialogs dialogs;
    dialogs.setStartFolder(folders.examplesFolder());
    app.setDialogs(&dialogs);
    lsp::Preview preview(folders.dataFolder(), dialogs);
    dialogs.setShownPaths([&preview](const QString &text) { return preview.shownPaths(text); });

    // The three windows in their order of creation; only the main window is shown.
    lsp::Tfrm_main mainWindow(preview, lsp::SettingsFile(folders.settingsFolder()));
    mainWindow.setScreenshotFolder(folders.screenshotFolder());
    dialogs.setParentWindow(&mainWindow);
    const std::unique_ptr<lsp::FileTypeRegistrar> registrar = lsp::FileTypeRegistrar::ForThisDesktop();
    mainWindow.setFileTypeRegistrar(registrar.get());
    mainWindow.FormCreate(line.skinPath);
    lsp::Tfrm_about about(mainWindow.VersionText, &mainWindow);
    mainWindow.setAboutWindow(&about);
    lsp::Tfrm_tune tune(preview, mainWindow.sb_tune, mainWindow.sb_save, &mainWindow);
    mainWindow.setTuneWindow(&tune);

    mainWindow.show();
    return QApplication::exec();
}
