/*
 * Runs the headless gallery modes and returns their exit codes. RunGallery finds the skins, hands
 * its shard to GalleryRunner along with this program's own path and the worker arguments, and
 * writes the page; RunGalleryWorker is the mode those arguments select. RunMerge builds one page
 * from gallery data already written. Both page-making modes return 2 when there is nothing to work
 * on and 1 when something failed, and they keep standard output for the page's path.
 */
#include "app/consoledialogs.h"
#include "app/phoneview.h"
#include "app/sheetmodes.h"
#include "sheets/gallerypage.h"
#include "sheets/galleryrenderer.h"
#include "sheets/galleryrunner.h"
#include "skin/lsperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <algorithm>

namespace lsp {

namespace {

// Returns 1 when the page cannot be written, but also after writing it when an entry failed or a
// part was unread, so a printed path does not mean success.
int writePage(const QString &folder, const QList<GalleryEntry> &entries, const QString &dataFileName,
              const QList<UnreadPart> &unread = {})
{
    try {
        GalleryPage::Write(folder, entries, dataFileName, unread);
    } catch (const Error &e) {
        ConsoleDialogs::print(stderr, e.message());
        return 1;
    }
    ConsoleDialogs::print(stdout,
                          QDir::toNativeSeparators(QDir(folder).absoluteFilePath(QStringLiteral("index.html"))));
    const bool anyFailed =
        std::any_of(entries.begin(), entries.end(), [](const GalleryEntry &entry) { return entry.failed(); });
    return anyFailed || !unread.isEmpty() ? 1 : 0;
}

} // namespace

int RunGallery(const HeadlessRequest &request)
{
    if (request.roots.isEmpty()) {
        ConsoleDialogs::print(stderr, QCoreApplication::translate(
                                          "lsp::GalleryMode", "No roots given: name the folders to search for skins"));
        return 2;
    }
    const QList<GallerySkin> all = FindGallerySkins(request.roots);
    // Tested on the whole list, before sharding, so a shard that receives no skins is not reported
    // as an error here. The output folder is not created until skins are found.
    if (all.isEmpty()) {
        ConsoleDialogs::print(
            stderr, QCoreApplication::translate("lsp::GalleryMode", "No skin configuration files (.lss) under %1")
                        .arg(QDir::toNativeSeparators(request.roots.join(QStringLiteral(", ")))));
        return 2;
    }
    // Made absolute because the workers receive it as an argument.
    const QString folder = QDir(request.galleryFolder).absolutePath();
    if (!QDir().mkpath(folder)) {
        ConsoleDialogs::print(stderr, QCoreApplication::translate("lsp::GalleryMode", "Cannot create the folder %1")
                                          .arg(QDir::toNativeSeparators(folder)));
        return 1;
    }
    GalleryRunner::Options options;
    options.program = QCoreApplication::applicationFilePath();
    options.arguments = {QStringLiteral("--gallery-worker"), folder};
    // Renderers beyond a few a core only wait for one, each holding a process's memory.
    const int bound = 4 * std::max(1, QThread::idealThreadCount());
    options.jobs = std::min(request.jobs, bound);
    if (request.jobs > bound)
        ConsoleDialogs::print(
            stderr, QCoreApplication::translate("lsp::GalleryMode",
                                                "--jobs %1 is more than four renderers a core: %2 run at once")
                        .arg(request.jobs)
                        .arg(bound));
    options.timeoutSeconds = request.timeoutSeconds;
    // Must outlive the run, whose callback holds it by reference.
    GalleryProgress progress(stderr);
    const QList<GalleryEntry> entries =
        GalleryRunner::Run(GalleryShard(all, request.shard, request.shards), options,
                           [&progress](int done, int total) { progress.report(done, total); });
    return writePage(folder, entries, GalleryPage::DataFileName(request.shard, request.shards));
}

int RunMerge(const HeadlessRequest &request)
{
    const GalleryParts parts = GalleryPage::Read(request.mergeFolder, request.mergedFolders);
    // Stops only when no folders to merge were named; otherwise an empty result still goes on to
    // write a page.
    if (parts.entries.isEmpty() && parts.unread.isEmpty() && request.mergedFolders.isEmpty()) {
        ConsoleDialogs::print(stderr,
                              QCoreApplication::translate("lsp::GalleryMode", "No gallery data (gallery*.json) in %1")
                                  .arg(QDir::toNativeSeparators(request.mergeFolder)));
        return 2;
    }
    // Every part that could not be read is told, and the page is made of the others.
    for (const UnreadPart &part : parts.unread)
        ConsoleDialogs::print(stderr, QCoreApplication::translate("lsp::GalleryMode", "Cannot merge %1: %2")
                                          .arg(QDir::toNativeSeparators(part.path), part.reason));
    const QString folder = QDir(request.mergeFolder).absolutePath();
    // Comes after reading, since the data may come from other folders and this one need not exist
    // yet.
    if (!QDir().mkpath(folder)) {
        ConsoleDialogs::print(stderr, QCoreApplication::translate("lsp::GalleryMode", "Cannot create the folder %1")
                                          .arg(QDir::toNativeSeparators(folder)));
        return 1;
    }
    // Passing the unread parts makes the exit code 1 even when every merged entry succeeded.
    return writePage(folder, parts.entries, QString(), parts.unread);
}

int RunGalleryWorker(const HeadlessRequest &request, const QString &programFolder)
{
    const GalleryRenderer renderer(programFolder, request.galleryWorkerFolder, PhoneView::backgroundColour(),
                                   PhoneView::frameColour());
    // Standard input and output are handed to the renderer, so nothing else in this mode should
    // print to standard output.
    return renderer.Serve(stdin, stdout);
}

} // namespace lsp
