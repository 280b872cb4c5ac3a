/*
 * Turns the program's arguments into a CommandLine value that names one action and carries the
 * request for it; nothing here runs a mode, prints or exits. Options holds the option objects,
 * which addTo() registers with the parser and ParseCommandLine() then queries. The cases are tried
 * in a fixed order: parse errors, help, version, --check, --pack, a misplaced --force or --zoom,
 * the window, and last the headless modes, whose remaining values readSheets() fills in and
 * checks. A usage error travels as an action with its message, so the caller decides how to show
 * it.
 */
#include "app/commandline.h"

#include "app/problemshelp.h"
#include "app/reloadhelp.h"
#include "preview/preview.h"
#include "render/picturestack.h"
#include "render/tbitmapplus.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace lsp {

namespace {

// Lower case, without the dot: WritesPicture() compares them with a lower-cased suffix, so an
// entry in capitals would never match. Their order is also the order in which a usage error lists
// them.
const char *const kPictureExtensions[] = {"png", "bmp", "jpg", "jpeg", "tif", "tiff", "gif"};

bool HasEncoder(const QString &extension)
{
    // The question is put through a file name made up for it, of which only the extension varies;
    // no such file has to exist.
    return TBitmapPlus::MimeTypeOfFile(QStringLiteral("picture.") + extension, nullptr);
}

// The extensions of the picture files that are written, by their encoders at hand.
QStringList PictureExtensions()
{
    QStringList extensions;
    for (const char *extension : kPictureExtensions) {
        // An extension without an encoder is left out, so that the usage error does not offer a
        // format which WritesPicture() would refuse in turn.
        if (HasEncoder(QLatin1String(extension)))
            extensions.append(QLatin1String(extension));
    }
    return extensions;
}

// True when the file's extension names a format that is written: any other would be
// written as BMP under a name that says otherwise. Only that format's encoder is asked for.
bool WritesPicture(const QString &path)
{
    // suffix() is what follows the last dot, so "shot.v2.PNG" gives "png". A name without a dot
    // gives an empty text, which matches no entry and is refused.
    const QString extension = QFileInfo(path).suffix().toLower();
    // The table is searched first and && stops there on a miss, so HasEncoder() is asked about
    // known extensions only.
    return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                       [&extension](const char *known) { return extension == QLatin1String(known); }) &&
           HasEncoder(extension);
}

// The options of every mode, in the order in which --help lists them.
struct Options {
    QCommandLineOption render{
        QStringLiteral("render"),
        QCoreApplication::translate(
            "CommandLine",
            "Without a window: load the skin, click the keys and write the screen area to <file> (PNG)."),
        QStringLiteral("file")};
    QCommandLineOption keys{
        QStringLiteral("keys"),
        QCoreApplication::translate(
            "CommandLine",
            "With --render: comma-separated keys to click after loading: left, right, menu, up, down, red."),
        QStringLiteral("keys")};
    QCommandLineOption window{
        QStringLiteral("window"),
        QCoreApplication::translate(
            "CommandLine", "With --render: write the main window's whole client area instead of the screen area.")};
    QCommandLineOption shots{
        QStringLiteral("shots"),
        QCoreApplication::translate("CommandLine",
                                    "Without a window: save the five screens, each reached from the start as a user "
                                    "would, into <folder> under the screenshot names, and print their paths."),
        QStringLiteral("folder")};
    // The upper limit in the help comes from MaxZoom, the same constant that ParseCommandLine()
    // checks the value against, so the two cannot drift apart.
    QCommandLineOption zoom{
        QStringLiteral("zoom"),
        QCoreApplication::translate("Zoom", "With --render, --shots or --storyboard: make every pixel of the phone an "
                                            "<n> x <n> block (n from 1 to %1).")
            .arg(MaxZoom),
        QStringLiteral("n")};
    QCommandLineOption storyboard{
        QStringLiteral("storyboard"),
        QCoreApplication::translate(
            "SheetsCommandLine",
            "Without a window: write one picture of the five screens and of the soft keys held down where they show, "
            "under a header with the skin's name, version and author, to <file> (PNG)."),
        QStringLiteral("file")};
    QCommandLineOption compare{
        QStringLiteral("compare"),
        QCoreApplication::translate(
            "SheetsCommandLine",
            "Without a window: compare the five screens with the references of the same screenshot names in <folder> "
            "(as --shots records them) and print one line per screen; exit status 1 when a screen is beyond the "
            "threshold or a reference is missing."),
        QStringLiteral("folder")};
    // The default is a text that goes through the same conversion and range check in readSheets()
    // as a typed value, so it must itself be valid there.
    QCommandLineOption threshold{
        QStringLiteral("threshold"),
        QCoreApplication::translate(
            "SheetsCommandLine",
            "With --compare: the percentage of changed pixels that a screen may have (default 0)."),
        QStringLiteral("percent"), QStringLiteral("0")};
    QCommandLineOption out{QStringLiteral("out"),
                           QCoreApplication::translate("SheetsCommandLine",
                                                       "With --compare: where NAME.actual.png and NAME.diff.png of "
                                                       "the screens that differ go (default: the reference folder)."),
                           QStringLiteral("folder")};
    QCommandLineOption gallery{
        QStringLiteral("gallery"),
        QCoreApplication::translate(
            "SheetsCommandLine",
            "Without a window: render every skin (.lss) under the roots given after the options, those in archives too "
            "(each one row, ARCHIVE#INNER.lss), into <folder>, one folder per skin, with index.html and failures.txt; "
            "exit status 1 when a skin failed."),
        QStringLiteral("folder")};
    // No default value is given here because it depends on the machine: readSheets() works it out
    // when the option is not set.
    QCommandLineOption jobs{
        QStringLiteral("jobs"),
        QCoreApplication::translate(
            "SheetsCommandLine",
            "With --gallery: skins rendered at once, each in a process of its own (default: the number of cores; "
            "at most four a core)."),
        QStringLiteral("n")};
    QCommandLineOption timeout{
        QStringLiteral("timeout"),
        QCoreApplication::translate(
            "SheetsCommandLine",
            "With --gallery: seconds of processor time that a skin may take before it is recorded as failed "
            "(default 10); one still not done after ten times as long by the clock fails too."),
        QStringLiteral("seconds"), QStringLiteral("10")};
    QCommandLineOption shard{
        QStringLiteral("shard"),
        QCoreApplication::translate("SheetsCommandLine",
                                    "With --gallery: render only part <k> of <n> deterministic parts of the skins."),
        QStringLiteral("k/n")};
    QCommandLineOption merge{
        QStringLiteral("merge"),
        QCoreApplication::translate("SheetsCommandLine",
                                    "Join the pages of the gallery folders given after the options into the page of "
                                    "<folder> (made when missing), which may be one of them; exit status 1 when a part "
                                    "cannot be read (it is told and left out) or a skin failed."),
        QStringLiteral("folder")};
    // A flag without a value: the paths are the positional arguments, which is what lets one
    // --check take several of them.
    QCommandLineOption check{
        QStringLiteral("check"),
        QCoreApplication::translate(
            "CheckCommandLine",
            "Without a window: check the skins (each PATH a .lss file, an archive, or a folder searched for both; "
            "every skin of an archive) and list every problem, a skin or folder that cannot be read and a PATH without "
            "skins as errors; exit status 0 without errors, 1 with errors, 2 for a usage error.")};
    QCommandLineOption format{
        QStringLiteral("format"),
        QCoreApplication::translate("CheckCommandLine",
                                    "With --check: the form of the list, text (one problem a line) or json."),
        QStringLiteral("text|json"), QStringLiteral("text")};
    QCommandLineOption pack{
        QStringLiteral("pack"),
        QCoreApplication::translate(
            "PackCommandLine",
            "Without a window: check the skin and write <file> (.zip), one folder named after the skin with "
            "exactly the files it reads under the names the phone looks for; the check's errors stop it (exit "
            "status 1) unless --force, its warnings are listed; files packed under another name and those left out "
            "are listed as notes."),
        QStringLiteral("file")};
    QCommandLineOption force{
        QStringLiteral("force"),
        QCoreApplication::translate("PackCommandLine", "With --pack: pack a skin with errors too.")};

    // The parser accepts this option but --help does not list it, hence the empty description. It
    // counts as a headless mode, and readSheets() passes its folder on.
    QCommandLineOption galleryWorker =
        hidden(QCommandLineOption{QStringLiteral("gallery-worker"), QString(), QStringLiteral("folder")});

    // Takes a copy, marks it and returns it, so that a member can be hidden right in its
    // initializer. It is static because it runs while the Options object is still being built.
    static QCommandLineOption hidden(QCommandLineOption option)
    {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        return option;
    }

    void addTo(QCommandLineParser &parser) const
    {
        // This list, not the order of the members, sets the order in --help. A new member must be
        // added here too, or the parser rejects the option as unknown. Its name must differ from
        // those of the help and version options, which are registered earlier: addOption() refuses
        // a name already taken.
        for (const QCommandLineOption *option :
             {&render, &keys, &window, &shots, &zoom, &storyboard, &compare, &threshold, &out, &gallery, &jobs,
              &timeout, &shard, &merge, &check, &format, &pack, &force, &galleryWorker})
            parser.addOption(*option);
    }
    // True when an option that selects a mode without a window is set. Options that only adjust a
    // mode, such as --keys or --jobs, do not count, and neither do --check and --pack, which
    // ParseCommandLine() settles before it relies on this answer.
    bool headless(const QCommandLineParser &parser) const
    {
        for (const QCommandLineOption *mode :
             {&render, &shots, &storyboard, &compare, &gallery, &merge, &galleryWorker}) {
            if (parser.isSet(*mode))
                return true;
        }
        return false;
    }
    // Reads the values of the sheet and gallery options; the usage error's text, or empty.
    QString readSheets(const QCommandLineParser &parser, HeadlessRequest &request) const;
};

// Runs for every headless mode, not just the sheets and the gallery: options that were not given
// yield their defaults or an empty text, which pass, while a bad --threshold is refused beside
// --render too. Fields are stored before they are checked, so after an error the request is partly
// filled and must not be used. The first error found is the one returned.
QString Options::readSheets(const QCommandLineParser &parser, HeadlessRequest &request) const
{
    const auto invalid = [](const QCommandLineOption &option, const QString &value) {
        // Both texts go into one arg() call, which replaces the markers in a single pass: a "%2"
        // typed by the user as part of the value stays as it is.
        return QCoreApplication::translate("SheetsCommandLine", "Invalid value for --%1: '%2'")
            .arg(option.names().constFirst(), value);
    };
    bool ok = false;
    request.storyboardPath = parser.value(storyboard);
    request.compareFolder = parser.value(compare);
    request.thresholdPercent = parser.value(threshold).toDouble(&ok);
    // written so that "nan", which no comparison holds for, is refused too
    if (!ok || !(request.thresholdPercent >= 0 && request.thresholdPercent <= 100))
        return invalid(threshold, parser.value(threshold));
    request.outFolder = parser.value(out);
    request.galleryFolder = parser.value(gallery);
    // idealThreadCount() can give -1 where the number of cores cannot be detected; max() turns
    // that into one job.
    request.jobs = std::max(1, QThread::idealThreadCount());
    if (parser.isSet(jobs)) {
        request.jobs = parser.value(jobs).toInt(&ok);
        // A value from 1 to 256 is taken. "0", "257" and "two" are refused rather than moved into
        // the range.
        if (!ok || request.jobs < 1 || request.jobs > 256)
            return invalid(jobs, parser.value(jobs));
    }
    request.timeoutSeconds = parser.value(timeout).toDouble(&ok);
    if (!ok || !(request.timeoutSeconds > 0) || request.timeoutSeconds > 86400)
        return invalid(timeout, parser.value(timeout));
    // Without --shard the request keeps its own initial shard values.
    if (parser.isSet(shard)) {
        const QStringList parts = parser.value(shard).split(QLatin1Char('/'));
        bool okShards = false;
        // value() gives an empty text for a missing part, where indexing would run past the end;
        // toInt() then fails on it. Each part has its own flag, since a second conversion into the
        // same one would hide a failure of the first.
        request.shard = parts.value(0).toInt(&ok);
        request.shards = parts.value(1).toInt(&okShards);
        // Parts count from 1: "2/3" is the second of three, and "3/3" the last. "0/3", "4/3", "2"
        // and "1/2/3" are all refused.
        if (parts.size() != 2 || !ok || !okShards || request.shards < 1 || request.shard < 1 ||
            request.shard > request.shards)
            return invalid(shard, parser.value(shard));
    }
    request.mergeFolder = parser.value(merge);
    request.galleryWorkerFolder = parser.value(galleryWorker);
    // The names are checked while the arguments are read, so a wrong extension is told before any
    // skin is loaded. An option that is not set is skipped, as its empty value would fail the
    // check.
    for (const QCommandLineOption *picture : {&render, &storyboard}) {
        if (parser.isSet(*picture) && !WritesPicture(parser.value(*picture)))
            return QCoreApplication::translate("SheetsCommandLine", "--%1 writes %2 files, named so; not '%3'")
                .arg(picture->names().constFirst(), PictureExtensions().join(QStringLiteral(", ")),
                     parser.value(*picture));
    }
    return {};
}

// The window's own keys and menus, after the options.
QString windowHelp()
{
    // The opening newline leaves a blank line after the forms. The first four blocks do not end in
    // a newline, so one is joined on after each; the last two bring their own. A block added here
    // has to keep to one of the two ways, or lines run together or gaps appear.
    return QLatin1Char('\n') +
           QCoreApplication::translate("Zoom",
                                       "In the window (a right click on the phone opens its menu):\n"
                                       "  F8                 Problems: the skin's problems, as --check lists them\n"
                                       "  Ctrl++             Zoom: the screen area in a window of its own\n"
                                       "In the zoom window:\n"
                                       "  Ctrl++, Ctrl+-     zoom in, zoom out (1x to 8x; or the wheel with Ctrl)\n"
                                       "  Ctrl+0             1x\n"
                                       "  Ctrl+G             one-pixel grid, from 4x\n"
                                       "  Ctrl+C, Ctrl+click copy the colour under the pointer as the skin writes it\n"
                                       "  Esc                close") +
           QLatin1Char('\n') +
           QCoreApplication::translate("Keyboard", "The phone's keys from the keyboard, in the main window:\n"
                                                   "  Up, Down           the up and down keys\n"
                                                   "  Left, Right        the left and right keys\n"
                                                   "  Enter              the centre key\n"
                                                   "  F1, F2             the left and right soft keys\n"
                                                   "  F3                 the menu key\n"
                                                   "  Esc                the red key") +
           QLatin1Char('\n') +
           QCoreApplication::translate(
               "SheetsCommandLine",
               "The phone's menu also holds \"Save storyboard...\": it asks where and at which zoom to save the "
               "storyboard, first offering the sshots folder at 1x.") +
           QLatin1Char('\n') +
           QCoreApplication::translate(
               "PackCommandLine",
               "The phone's menu also holds \"Export skin archive...\": it asks where, then checks and packs the skin "
               "as --pack does, asking first when the check finds errors.") +
           QLatin1Char('\n') +
           QCoreApplication::translate("Workbench",
                                       "Positions (the phone's menu, the zoom window's menu and its panel):\n"
                                       "  Ctrl+E             edit positions: drag an outlined element, its right edge\n"
                                       "                     for a width; arrows move the selected one by 1, with\n"
                                       "                     Shift by 10\n"
                                       "  Ctrl+P             the positions panel beside the zoom window's picture\n"
                                       "  Ctrl+Z, Ctrl+Shift+Z  undo, redo every tuning change (every window)\n") +
           QCoreApplication::translate("Saving",
                                       "Saving (the main, tuning and zoom windows, the positions panel):\n"
                                       "  Ctrl+S             save the skin: asks first, keeps the first version as\n"
                                       "                     a backup, keeps what another program changed meanwhile\n"
                                       "  a window closed with changes not saved asks: save, discard or cancel\n");
}

// Builds the list from UsageForms(), so the help shows the very texts that other callers get; two
// spaces indent each form.
QString formsHelp()
{
    QString text = QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "Forms:") + QLatin1Char('\n');
    for (const QString &form : UsageForms())
        text += QStringLiteral("  ") + form + QLatin1Char('\n');
    return text;
}

} // namespace

QStringList UsageForms()
{
    // Written by hand and not derived from Options: a new mode, or a new option of a mode, has to
    // be entered here as well. The texts are not translated, since option names are the same in
    // every language.
    return {
        QStringLiteral("lspreview [skin.lss]"),
        QStringLiteral("lspreview --render OUT [--window] [--keys KEYS] [--zoom N] skin.lss"),
        QStringLiteral("lspreview --shots FOLDER [--zoom N] skin.lss"),
        QStringLiteral("lspreview --storyboard OUT [--zoom N] skin.lss"),
        QStringLiteral("lspreview --compare FOLDER [--threshold PERCENT] [--out FOLDER] skin.lss"),
        QStringLiteral("lspreview --check [--format text|json] PATH..."),
        QStringLiteral("lspreview --gallery FOLDER [--jobs N] [--timeout SECONDS] [--shard K/N] ROOT..."),
        QStringLiteral("lspreview --merge FOLDER GALLERY..."),
        QStringLiteral("lspreview --pack OUT.zip [--force] skin.lss"),
        QStringLiteral("lspreview --help | --version"),
    };
}

// Each case returns as soon as it is recognised, so the order decides what wins when options are
// mixed: a parse error comes before --help, and --check before every other mode. Past a case, the
// code relies on that option not being set.
CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Previews skins of the Larkspinner phone media player as the phone shows them."));
    // With parse() these two are only recognised; their texts are produced below, by asking
    // whether the returned options are set.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Has to live as long as the queries below, which look options up in the parser through these
    // same objects.
    const Options options;
    options.addTo(parser);
    // Serves the help text only: the parser does not enforce the number of positional arguments,
    // so each mode checks the count it needs.
    parser.addPositionalArgument(
        QStringLiteral("skin"),
        QCoreApplication::translate("CommandLine",
                                    "The skin configuration file (.lss) to show, or an archive (.zip, .tar, .tar.gz, "
                                    ".tar.bz2) that holds it, shown read-only; ARCHIVE#INNER/PATH.lss names one skin "
                                    "of several. Every mode takes a skin in an archive."),
        QStringLiteral("[skin.lss]"));

    // Starts with the Window action, which is what stays when no case below sets another.
    CommandLine line;
    // parse() returns false on an unknown option or a missing value, where process() would print
    // the message and end the program itself.
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::UsageError;
        line.text = parser.errorText();
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.text = parser.helpText() + formsHelp() + windowHelp() + ReloadHelp() + ProblemsHelp();
        return line;
    }
    if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = QStringLiteral("Orvanta LSPreview 0.97\n");
        return line;
    }
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(options.check)) {
        // Read only under --check. When --format is not given this is the option's default,
        // "text", which passes the comparison.
        const QString format = parser.value(options.format);
        if (format != QLatin1String("text") && format != QLatin1String("json")) {
            line.action = CommandLine::Action::UsageError;
            line.text =
                QCoreApplication::translate("CheckCommandLine", "Unknown format '%1': text or json").arg(format);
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
    // constFirst() must not be called on an empty list, and the window may be started without a
    // skin, so an empty path stands for none given.
    line.skinPath = positional.isEmpty() ? QString() : positional.constFirst();
    if (parser.isSet(options.pack)) {
        // Starts as a usage error; only the last branch, reached when no condition objects, turns
        // it into Pack. A condition added to the chain needs a message but no action of its own.
        line.action = CommandLine::Action::UsageError;
        const QString out = parser.value(options.pack);
        // Only the last suffix counts, without regard to case: "skin.ZIP" is taken, "skin.zip.bak"
        // is not.
        if (QFileInfo(out).suffix().toLower() != QLatin1String("zip"))
            line.text = QCoreApplication::translate("PackCommandLine", "--pack writes a .zip file, named so; not '%1'")
                            .arg(out);
        else if (positional.size() != 1)
            line.text = QCoreApplication::translate("PackCommandLine", "--pack packs one skin (.lss)");
        else if (options.headless(parser) || parser.isSet(options.zoom) || parser.isSet(options.keys))
            line.text = QCoreApplication::translate("PackCommandLine", "--pack goes with --force only");
        else
            line.action = CommandLine::Action::Pack;
        // Filled by position: the skin, the file to write, then the force flag. The first two are
        // both texts, so swapping them would still compile.
        line.pack = {line.skinPath, out, parser.isSet(options.force)};
        return line;
    }
    // --pack has returned by now, so a --force seen here has nothing to act on; it is refused
    // instead of being silently ignored.
    if (parser.isSet(options.force)) {
        line.action = CommandLine::Action::UsageError;
        line.text = QCoreApplication::translate("PackCommandLine", "--force goes with --pack.");
        return line;
    }
    if (parser.isSet(options.zoom) && !options.headless(parser)) {
        line.action = CommandLine::Action::UsageError;
        line.text = QCoreApplication::translate("Zoom", "--zoom goes with --render, --shots or --storyboard.");
        return line;
    }
    // The action is still Window and skinPath is set, which is all that the window needs from
    // here.
    if (!options.headless(parser))
        return line;

    line.action = CommandLine::Action::Headless;
    // A reference into the result, so what is stored through it, by readSheets() too, is part of
    // the line returned.
    HeadlessRequest &request = line.headless;
    request.skinPath = line.skinPath;
    // An option that was not given yields an empty text, so renderPath stays empty when another
    // mode was asked for; the same holds for shotsFolder.
    request.renderPath = parser.value(options.render);
    // Empty parts are dropped: "left,,up," gives left and up. The names themselves are not checked
    // here.
    if (parser.isSet(options.keys))
        request.keys = parser.value(options.keys).split(QLatin1Char(','), Qt::SkipEmptyParts);
    request.window = parser.isSet(options.window);
    request.shotsFolder = parser.value(options.shots);
    if (parser.isSet(options.zoom)) {
        bool whole = false;
        const QString value = parser.value(options.zoom);
        request.zoom = value.toInt(&whole);
        // toInt() clears the flag for "2.5", "2x" or an empty value, so these are refused like 0
        // and anything above MaxZoom.
        if (!whole || request.zoom < 1 || request.zoom > MaxZoom) {
            // There is no return here: the rest of the request is still read, and an error from
            // readSheets() then replaces this message. Without one, this error stands.
            line.action = CommandLine::Action::UsageError;
            // Chained arg() calls fill the lowest marker left, so the limit must come before the
            // value.
            line.text = QCoreApplication::translate("Zoom", "--zoom takes a whole number from 1 to %1, not '%2'.")
                            .arg(MaxZoom)
                            .arg(value);
        }
    }
    // the folders and roots of the gallery modes come after their options, as skins would
    request.roots = positional;
    // Both lists get all the positional arguments, whichever mode is set, and skinPath holds the
    // first of the same arguments.
    request.mergedFolders = positional;
    // Comes last because its error has to override the Headless action set above.
    const QString error = options.readSheets(parser, request);
    if (!error.isEmpty()) {
        line.action = CommandLine::Action::UsageError;
        line.text = error;
    }
    return line;
}

} // namespace lsp
