/*
 * Runs the modes that show no window and turns their outcome into an exit status. RunHeadless
 * passes gallery, merge and worker requests on at once; for the rest it checks the keys and the
 * skin, then hands over to a sheet mode or renders one picture itself. RunCheck searches its paths
 * before it checks anything and prints one list at the end. Skins are opened through a
 * SkinPathAlias, which must live as long as the skin or a message about it is in use.
 */
#include "app/headless.h"

#include "app/consoledialogs.h"
#include "app/sheetmodes.h"

#include "app/phoneview.h"
#include "app/tfrm_main.h"
#include "check/checkreport.h"
#include "check/skincheck.h"
#include "preview/preview.h"
#include "render/screenshot.h"
#include "render/tbitmapplus.h"
#include "sheets/screentour.h"
#include "skin/filenamebytes.h"
#include "skin/settingsfile.h"
#include "skin/skinarchive.h"
#include "skin/skinpathalias.h"
#include "skin/skinsearch.h"
#include "skin/userdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace lsp {

namespace {

// Loads the skin as the program does when started with it, with the timer fired as the
// window's event loop would, and clicks the keys.
void loadAndClick(Preview &preview, ConsoleDialogs &dialogs, const QString &skinPath, const QStringList &keys)
{
    preview.setSkinFilePath(skinPath);
    RunReported(dialogs, [&] { preview.LoadSkin(); });
    RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
    for (const QString &key : keys) {
        RunReported(dialogs, [&] { preview.keys.Click(key); });
        // The timer gets its turn after each key too: for keys A and B the order is load, timer,
        // A, timer, B, timer. Without it, B would be clicked on a screen still waiting for A's
        // timer.
        RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
    }
}

// Enlarges after rendering, so zoom never reaches the drawing code: a screen 100 pixels wide gives
// a picture 300 wide at zoom 3.
QImage screenArea(const Preview &preview, int zoom)
{
    return Magnify(
        RenderRect(preview.stack, preview.screenRect(), PhoneView::backgroundColour(), PhoneView::frameColour()), zoom);
}

int writeShots(const HeadlessRequest &request, const QString &programFolder, ConsoleDialogs &dialogs)
{
    // absolutePath drops a closing slash, so `out` and `out/` give the same folder text once one
    // is appended.
    const QString folder = QDir(request.shotsFolder).absolutePath() + QLatin1Char('/');
    ScreenTour tour(programFolder, dialogs, PhoneView::backgroundColour(), PhoneView::frameColour());
    // Must come before hasSkin and info, which are asked about the skin that this call loads.
    const QList<ScreenPicture> shots = tour.FiveScreens(request.skinPath);
    // a skin that did not load has nothing to show: its error is reported already
    if (!tour.hasSkin())
        return 1;
    for (const ScreenPicture &shot : shots) {
        // One RunReported for each picture, and the path is printed after Save returns: a save
        // that throws prints no path.
        RunReported(dialogs, [&] {
            const QString path =
                Screenshot::Save(Magnify(shot.picture, request.zoom), folder, tour.info().SkinName, shot.fileKey,
                                 Durability::Regenerable);
            ConsoleDialogs::print(stdout, QDir::toNativeSeparators(path));
        });
    }
    return dialogs.errors > 0 ? 1 : 0;
}

// What could not be checked at all: a skin that cannot be read, a folder that cannot be
// searched, a path without skins. Told on standard error too, where a script's log
// shows it whatever it does with the list.
CheckedSkin unchecked(const QString &path, const QString &code, const QString &message, bool counted)
{
    ConsoleDialogs::print(stderr, message);
    Problem problem;
    problem.file = path;
    problem.code = code;
    problem.message = message;
    CheckedSkin skin{path, {problem}};
    // False where the entry stands for a folder or a path, true for a skin that was found but
    // could not be read.
    skin.counted = counted;
    return skin;
}

// The paths of the list are the real names, whose odd bytes its forms write themselves.
CheckedSkin checkFound(const SkinSearch::Found &found, const QString &programFolder)
{
    const QString path = QDir::toNativeSeparators(found.path);
    // Tested before the problem text, which both cases carry: in the other order an unreadable
    // folder would be listed, and counted, as an unreadable skin.
    if (found.folder)
        return unchecked(path, QStringLiteral("folder-unreadable"), found.problem, false);
    if (!found.problem.isEmpty())
        return unchecked(path, QStringLiteral("unreadable"), found.problem, true);
    const SkinPathAlias skin(found.path);
    if (!skin.error().isEmpty())
        return unchecked(path, QStringLiteral("unreadable"), skin.error(), true);
    QList<Problem> problems = SkinCheck::Check(skin.path(), programFolder);
    // The check saw only the alias's path, so file and message are turned back into the real name
    // here, while the alias still exists.
    for (Problem &problem : problems) {
        problem.file = skin.real(problem.file);
        problem.message = skin.shown(problem.message);
    }
    return {found.path, problems};
}

// Only a fatal note, after which Qt ends the program, is worth a line of its own.
void QtNote(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtFatalMsg)
        return;
    const QByteArray line = text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
}

} // namespace

HeadlessEnvironment::HeadlessEnvironment(bool widgets)
{
    // Replaces a platform the user may have set. Qt reads the variable when a GUI application is
    // constructed, so this object has to exist before that.
    qputenv("QT_QPA_PLATFORM", widgets ? "offscreen" : "minimal");
    qInstallMessageHandler(QtNote);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // QTemporaryDir replaces the X's with random characters, so runs side by side get a folder
        // each. If it cannot be created, the variable stays as it was.
        m_runtimeFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/lspreview-XXXXXX"));
        if (m_runtimeFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtimeFolder->path()));
    }
}

HeadlessEnvironment::~HeadlessEnvironment()
{
    // The folder itself is removed after this body, when the member is destroyed; by then the
    // variable no longer names it.
    if (m_runtimeFolder)
        qunsetenv("XDG_RUNTIME_DIR");
}

std::optional<int> NoSkinToRead(const QString &skinPath, const SkinPathAlias &skin)
{
    if (!skin.error().isEmpty()) {
        ConsoleDialogs::print(stderr, skin.error());
        return 1;
    }
    if (QFileInfo(skin.path()).isFile())
        return std::nullopt;
    // Messages name the path as the user gave it, not the alias's path that was just tested.
    const QString shownSkin = QDir::toNativeSeparators(ShownFileName(skinPath));
    const QString reason = SkinSearch::WhyNotRegular(skinPath);
    ConsoleDialogs::print(stderr, reason.isEmpty() ? QStringLiteral("No skin configuration file at %1").arg(shownSkin)
                                                   : SkinSearch::tr("Cannot read %1: %2").arg(shownSkin, reason));
    return 2;
}

int RunHeadless(const HeadlessRequest &request, const QString &programFolder)
{
    // These three need neither keys nor a skin path, so they leave before both are checked. The
    // order decides when several are set: gallery, then merge, then worker.
    if (!request.galleryFolder.isEmpty())
        return RunGallery(request);
    if (!request.mergeFolder.isEmpty())
        return RunMerge(request);
    if (!request.galleryWorkerFolder.isEmpty())
        return RunGalleryWorker(request, programFolder);
    // One unknown key ends the run before the skin is opened. The comparison is case-sensitive.
    for (const QString &key : request.keys) {
        if (!PhoneKeys::KeyNames().contains(key)) {
            std::fprintf(stderr, "Unknown key '%s': the keys are %s\n", key.toLocal8Bit().constData(),
                         PhoneKeys::KeyNames().join(QLatin1Char(',')).toLocal8Bit().constData());
            return 2;
        }
    }
    if (request.skinPath.isEmpty()) {
        std::fprintf(stderr, "No skin given: name a skin configuration file (.lss)\n");
        return 2;
    }
    const QString shownSkin = QDir::toNativeSeparators(ShownFileName(request.skinPath));
    const SkinPathAlias skin(request.skinPath);
    if (const std::optional<int> status = NoSkinToRead(request.skinPath, skin))
        return *status;
    // the modes open the skin where they can name it, and say its own name
    HeadlessRequest reached = request;
    // Only the path differs from the request. It may lead to an unpacked copy, so `skin` has to
    // outlive every mode called below.
    reached.skinPath = skin.path();

    ConsoleDialogs dialogs(shownSkin);
    // The dialogs are given the alias's address; being declared after it, they are destroyed
    // first.
    dialogs.showPathsOf(&skin);
    if (!request.shotsFolder.isEmpty())
        return writeShots(reached, programFolder, dialogs);
    if (!request.storyboardPath.isEmpty())
        return RunStoryboard(reached, programFolder, dialogs);
    if (!request.compareFolder.isEmpty())
        return RunCompare(reached, programFolder, dialogs);

    Preview preview(programFolder, dialogs);
    TBitmapPlus picture;
    if (request.window) {
        // the real window, never shown: drawn as it would be on screen, with its tool
        // bar, phone keys and status bar
        Tfrm_main window(preview, SettingsFile(programFolder));
        // The window is built on the preview before the load and grabbed after the last key, so
        // the picture shows the final state.
        loadAndClick(preview, dialogs, reached.skinPath, request.keys);
        picture.setImage(Magnify(window.grab().toImage(), request.zoom));
    } else {
        loadAndClick(preview, dialogs, reached.skinPath, request.keys);
        picture.setImage(screenArea(preview, request.zoom));
    }
    // a picture that the same command makes again: written whole, but not synced
    QString error;
    // Saved even if loading or a key reported an error, so status 1 can come with a picture
    // written.
    if (!picture.SaveToImageFile(request.renderPath, &error, Durability::Regenerable))
        dialogs.showError(error);
    return dialogs.errors > 0 ? 1 : 0;
}

int RunCheck(const CheckRequest &request, const QString &programFolder)
{
    // A first pass over all paths: a wrong one, even the last, returns 2 before any skin is
    // checked or any list printed.
    QList<SkinSearch> searches;
    for (const QString &path : request.paths) {
        SkinSearch search = SkinSearch::Under(path);
        // A folder passes under any name, while a file must have the name of a skin or an archive.
        if (search.root == SkinSearch::Root::Missing ||
            (search.root == SkinSearch::Root::File && !SkinSearch::IsSkinFileName(path) &&
             !SkinArchive::IsArchiveName(path))) {
            std::fprintf(stderr, "%s is neither a skin configuration file (.lss), an archive nor a folder\n",
                         QDir::toNativeSeparators(ShownFileName(path)).toLocal8Bit().constData());
            return 2;
        }
        searches.append(std::move(search));
    }
    QList<CheckedSkin> checked;
    bool anyError = false;
    // By index, because searches[i] belongs to request.paths[i], whose text the entry for a path
    // without skins needs.
    for (qsizetype i = 0; i < searches.size(); ++i) {
        for (const SkinSearch::Found &found : searches.at(i).found)
            checked.append(checkFound(found, programFolder));
        // Asked separately from the loop above, since `found` may hold nothing but unreadable
        // folders.
        if (!searches.at(i).foundSkin()) {
            const QString path = QDir::toNativeSeparators(request.paths.at(i));
            checked.append(
                unchecked(path, QStringLiteral("no-skins"),
                          QCoreApplication::translate("lsp::CheckMode", "No skin configuration file (.lss) under %1")
                              .arg(ShownFileName(path)),
                          false));
        }
    }
    for (const CheckedSkin &skin : checked)
        anyError = anyError || CountProblems(skin.problems).errors > 0;
    const QByteArray out = request.json ? FormatProblemsJson(checked) : FormatProblemsText(checked);
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    std::fflush(stdout);
    return anyError ? 1 : 0;
}

} // namespace lsp
