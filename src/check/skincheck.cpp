/*
 * Runs the checks of one skin in a fixed order over one shared context, to which the file checks
 * and the preview-based checks add their problems, and sorts the collected list at the end. A
 * configuration that cannot be read ends the run early with what was found so far. A skin that
 * does not load still gets its report and the picture and folder checks, without the steps that
 * need loaded screens. The tables at the top serve a separate lookup from a configuration line to
 * the tuning window's control.
 */
#include "check/skincheck.h"

#include "check/checkcontext.h"
#include "check/filecheck.h"
#include "check/screencheck.h"
#include "skin/lsperror.h"
#include "skin/skinpalette.h"

#include <QFileInfo>

#include <algorithm>

namespace lsp {

// A value outside the enumeration also ends up as "note", since the last return is shared.
QString Problem::SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Note:
        break;
    }
    return QStringLiteral("note");
}

namespace {

// The tuning window's controls, by the configuration line that each edits.
struct TuningControl {
    int line;
    const char *name;
};
constexpr TuningControl kOptionControls[] = {
    {32, "chk_smallicons"}, {31, "chk_png"},         {30, "chk_centersoft"},   {26, "chk_altvol"},
    {18, "chk_onefield"},   {23, "chk_showcounter"}, {19, "chk_bg"},           {17, "chk_centercounter"},
    {16, "chk_centertime"}, {15, "chk_centersong"},  {14, "chk_centerartist"},
};
constexpr int kTimeModeLine = 22;
// Indexed by palette entry, so the order must follow SkinPalette::LineOfEntry. A name too few
// would still compile and leave a null pointer at the end.
constexpr const char *kColourControls[SkinPalette::EntryCount] = {
    "cb_back",   "cb_text",   "cb_act",    "cb_soft", "cb_softpr", "cb_title",  "cb_pls",
    "cb_plssel", "cb_plsact", "cb_artist", "cb_song", "cb_time",   "cb_counter"};

} // namespace

QList<Problem> SkinCheck::Check(const QString &skinPath, const QString &programFolder,
                                std::shared_ptr<PictureCache> pictures, QMap<QString, QString> *filesRead,
                                std::shared_ptr<SkinFolderIndex> skinFiles)
{
    checking::CheckContext context(skinPath, programFolder, std::move(skinFiles));
    checking::FileCheck files(context);
    if (!files.configurationFile())
        return context.problems;
    try {
        context.config = SkinConfig::Read(skinPath);
    } catch (const Error &e) {
        context.add(skinPath, 0, Problem::Severity::Error, "unreadable", e.message());
        return context.problems;
    }
    context.markRead(QFileInfo(skinPath).fileName(), skinPath);
    files.tuningConversions();
    files.colours();
    files.captions();
    files.information();

    checking::ScreenCheck screens(context);
    if (pictures)
        screens.usePictureCache(std::move(pictures));
    const bool loaded = screens.load();
    if (loaded) {
        screens.sizes();
        screens.screens();
    }
    // Runs after a failed load too, so that what the load found still reaches the list.
    screens.report();
    // Comes after screens(), because the lines read while the screens are composed count as well.
    if (loaded)
        files.readings(screens.phoneReads());
    files.pictures(loaded ? &screens.stack() : nullptr);
    files.folder();

    // Stable, so that problems of the same file and line keep the order in which the checks added
    // them.
    std::stable_sort(context.problems.begin(), context.problems.end(), [](const Problem &a, const Problem &b) {
        const int byFile = QString::compare(a.file, b.file);
        if (byFile != 0)
            return byFile < 0;
        return a.line < b.line;
    });
    // The early returns above leave the caller's map untouched.
    if (filesRead)
        *filesRead = context.reads;
    return context.problems;
}

QString SkinCheck::TuningControlOfLine(int line)
{
    for (const TuningControl &control : kOptionControls) {
        if (control.line == line)
            return QLatin1String(control.name);
    }
    if (line == kTimeModeLine)
        return QStringLiteral("rg_time");
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
        if (SkinPalette::LineOfEntry[std::size_t(entry)] == line)
            return QLatin1String(kColourControls[entry]);
    }
    return {};
}

} // namespace lsp
