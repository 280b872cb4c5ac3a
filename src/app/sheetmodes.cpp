/*
 * Runs two headless modes: one composes a storyboard sheet of a skin, the other compares the
 * skin's screens with reference pictures. In both, a ScreenTour renders the screens first, then
 * the pictures are stored through save(), and the outcome becomes the exit status.
 */
#include "app/sheetmodes.h"

#include "app/consoledialogs.h"
#include "app/phoneview.h"
#include "render/screenshot.h"
#include "render/tbitmapplus.h"
#include "sheets/comparison.h"
#include "sheets/screentour.h"
#include "sheets/storyboard.h"
#include "skin/lsperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lsp {

namespace {

// A failed write leaves as an Error carrying the writer's message, so calls belong inside
// RunReported().
void save(const QImage &picture, const QString &path)
{
    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    QString error;
    // a sheet is made again at will: nothing waits for the disk
    if (!bitmap.SaveToImageFile(path, &error, Durability::Regenerable))
        throw Error(error);
}

} // namespace

int RunStoryboard(const HeadlessRequest &request, const QString &programFolder, ConsoleDialogs &dialogs)
{
    ScreenTour tour(programFolder, dialogs, PhoneView::backgroundColour(), PhoneView::frameColour());
    const QList<ScreenPicture> pictures = tour.ScreensAndHeldKeys(request.skinPath);
    RunReported(dialogs,
                [&] { save(Storyboard::Compose(tour.info(), pictures, request.zoom), request.storyboardPath); });
    // The error count decides, not the result of RunReported(), so an error counted during the
    // tour also gives 1.
    return dialogs.errors > 0 ? 1 : 0;
}

int RunCompare(const HeadlessRequest &request, const QString &programFolder, ConsoleDialogs &dialogs)
{
    const QDir references(request.compareFolder);
    // Tested before the tour, so that a wrong folder ends the run without rendering anything.
    if (!QFileInfo(request.compareFolder).isDir()) {
        ConsoleDialogs::print(stderr, QCoreApplication::translate("lsp::SheetModes", "No reference folder at %1")
                                          .arg(QDir::toNativeSeparators(request.compareFolder)));
        return 2;
    }
    // Without an output folder the results land beside the references; their longer endings keep
    // them from replacing a reference.
    const QDir out(request.outFolder.isEmpty() ? request.compareFolder : request.outFolder);

    ScreenTour tour(programFolder, dialogs, PhoneView::backgroundColour(), PhoneView::frameColour());
    const QList<ScreenPicture> pictures = tour.FiveScreens(request.skinPath);
    bool allWithin = true;
    bool written = true;
    for (const ScreenPicture &shot : pictures) {
        QString name = Screenshot::FileName(0, tour.info().SkinName, shot.fileKey);
        // Dropping the last four characters leaves a stem for three names: from "a.png" come
        // a.png, a.actual.png and a.diff.png.
        name.chop(4);
        const ReferencePicture reference =
            Comparison::ReadReference(references.filePath(name + QStringLiteral(".png")));
        const ScreenComparison result = Comparison::Compare(reference, shot.picture);
        ConsoleDialogs::print(stdout, name + QStringLiteral(": ") + result.text());
        allWithin = allWithin && result.within(request.thresholdPercent);
        // Separate from the threshold: a screen that differs but stays within it leaves the status
        // alone and still gets its pictures.
        if (result.outcome == ScreenComparison::Outcome::Same)
            continue;
        // After one failed write && skips the later ones, while the remaining screens are still
        // compared and printed.
        written = written && RunReported(dialogs, [&] {
                      if (!out.mkpath(QStringLiteral(".")))
                          throw Error(QCoreApplication::translate("lsp::SheetModes", "Cannot create the folder %1")
                                          .arg(QDir::toNativeSeparators(out.path())));
                      save(shot.picture, out.filePath(name + QStringLiteral(".actual.png")));
                      if (!reference.picture.isNull())
                          save(Comparison::DifferencePicture(reference.picture, shot.picture),
                               out.filePath(name + QStringLiteral(".diff.png")));
                  });
    }
    return allWithin && written ? 0 : 1;
}

} // namespace lsp
