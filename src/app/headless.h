#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTemporaryDir;

namespace lsp {

class SkinPathAlias;

// What the headless modes were asked to do, from the command line.
struct HeadlessRequest {
    QString skinPath;
    // --render OUT.png: the screen area after the keys.
    QString renderPath;
    QStringList keys;
    // --window with --render: the main window's whole client area instead.
    bool window = false;
    // --shots DIR: the five screens, each reached from the start as a user would, saved
    // into DIR under the screenshot command's names.
    QString shotsFolder;
    // --zoom N with --render or --shots: every skin pixel an N x N block.
    int zoom = 1;
    // --storyboard OUT.png: the screens and the held soft keys on one sheet.
    QString storyboardPath;
    // --compare REFDIR: the five screens against the references in REFDIR; the
    // pictures of the screens that differ go to --out (default: REFDIR).
    QString compareFolder;
    double thresholdPercent = 0;
    QString outFolder;
    // --gallery OUTDIR ROOT...: every skin under the roots, `jobs` at a time.
    QString galleryFolder;
    QStringList roots;
    int jobs = 1;
    double timeoutSeconds = 10;
    // --shard K/N: only the K-th of N parts of the skins.
    int shard = 1;
    int shards = 1;
    // --merge OUTDIR...: the pages of galleries joined into the first folder's.
    QString mergeFolder;
    QStringList mergedFolders;
    // The worker of a gallery: skins on standard input, rendered into this folder.
    QString galleryWorkerFolder;
};

// What a headless run sets up before the application object exists: a platform that
// needs no display, should one start (runs without a window start none, and the phone's
// texts come from the program's own glyph tables; the minimal platform, whose font
// database is empty, is named so that nothing reads the system's font set-up, most of a
// short run's time; the offscreen one where the window's widgets are drawn, which need
// the system's fonts); Qt's own notes kept off standard error, which
// carries the program's messages only (scripts take any line there for a fault); and,
// outside a desktop session, a private runtime folder for Qt, removed at the end, so that
// the run leaves nothing behind.
class HeadlessEnvironment {
public:
    explicit HeadlessEnvironment(bool widgets);
    ~HeadlessEnvironment();
    HeadlessEnvironment(const HeadlessEnvironment &) = delete;
    HeadlessEnvironment &operator=(const HeadlessEnvironment &) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_runtimeFolder;
};

// Says on standard error why a run without a window has no skin to read at `skinPath`
// (`skin` its alias, which unpacks an archive it names) and gives the exit status for it:
// 1 when the archive cannot be read, 2 when no skin configuration file is there. Nothing
// when the file is there.
std::optional<int> NoSkinToRead(const QString &skinPath, const SkinPathAlias &skin);

// Runs a headless request without a window: loads the skin as the program does when
// started with it, fires the one-shot timer as the window's event loop would, clicks
// the keys, and writes the picture (or the five screens' pictures, whose paths go to
// standard output, one line each). Messages go to standard error, one line each.
// Returns the exit status: 0 without errors, 1 when an error was reported, 2 for a
// usage error or a missing skin.
int RunHeadless(const HeadlessRequest &request, const QString &programFolder);

// What --check was asked to check, from the command line.
struct CheckRequest {
    // .lss files, or folders searched for them with the folders below.
    QStringList paths;
    bool json = false;
};

// Checks every skin that the paths name and writes their problems to standard output,
// as text or JSON, writing nothing else. Returns 0 when no error was found (warnings and
// notes allowed), 1 when one was, 2 when a path is neither a .lss file nor a folder.
int RunCheck(const CheckRequest &request, const QString &programFolder);

// What --pack was asked to pack, from the command line.
struct PackRequest {
    QString skinPath;
    // The archive to write (a .zip).
    QString outPath;
    // Packs a skin with errors too.
    bool force = false;
};

// Checks the skin and writes its archive (see SkinPack), listing the check's errors and
// warnings, the files packed under another name and those left out on standard output
// as --check writes its lines, then one closing line. Returns 0 when packed, 1 when the
// check found errors (and `force` is off) or the archive could not be written, which
// leaves nothing half-written, 2 when the skin is no file.
int RunPack(const PackRequest &request, const QString &programFolder);

} // namespace lsp
