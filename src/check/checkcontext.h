#pragma once

#include "check/problem.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"
#include "skin/skinfiles.h"
#include "skin/userdialogs.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QRgb>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace lsp::checking {

// Found by its exact name, only by ignoring letter case, or not at all; or found as a
// link that leads outside the skin folder, which the preview does not read (it is
// missing there) and which findSkinFile reports.
enum class Found { Exact, ByCase, Missing, Outside };

// What the parts of a skin check share: where the skin's files are, its lines as the
// file has them, the files that the skin reads and the problems found so far.
class CheckContext {
public:
    // `skinFiles`: see `files`; a fresh index when null.
    CheckContext(const QString &skinPath, const QString &programFolder,
                 std::shared_ptr<SkinFolderIndex> skinFiles = {});

    const QString path;
    // The skin folder with its trailing separator, as the preview looks files up in it.
    const QString folder;
    const QString programFolder;
    SkinConfig config;
    QList<Problem> problems;
    // Lower-case names of the files of the skin folder that the skin reads.
    QSet<QString> readFiles;
    // The files of the skin folder that the skin reads, by the name the phone looks for
    // (which may differ from the file's own in letter case) to the path found.
    QMap<QString, QString> reads;
    // The skin folder, listed once for all the names that are not there exactly, and its
    // files, each read once for every phone of the check and the check's own looks
    // (settled): they all judge the skin as it was at its first reading.
    const std::shared_ptr<SkinFolderIndex> files;

    void add(const QString &file, int line, Problem::Severity severity, const char *code, const QString &message,
             const QString &slot = {});
    // A problem of a configuration line, counted from 0.
    void addLine(int configLine, Problem::Severity severity, const char *code, const QString &message);
    QString skinPath(const QString &name) const { return folder + name; }
    // Records that the skin reads the file found at `path` for the phone's `name`.
    void markRead(const QString &name, const QString &path);
    // A file of the skin folder as the preview finds it; `path` is the path it takes.
    Found findSkinFile(const QString &name, QString *path);
    // The folder that the skin's own files must lie in.
    QString confinement() const;

private:
    QSet<QString> m_reportedOutside;
};

// The loader's messages are the check's to report, not a user's to click away.
class QuietDialogs : public UserDialogs {
public:
    void showMessage(const QString &text) override { messages.append(text); }
    void showError(const QString &text) override { messages.append(text); }
    bool confirm(const QString &) override { return false; }
    // A skin file that vanished while it was checked fails the check; the preview would
    // otherwise ask again for ever.
    std::optional<QString> chooseSkinFile() override
    {
        throw Error(QCoreApplication::translate("lsp::SkinCheck", "The skin configuration file is gone"));
    }

    QStringList messages;
};

// A colour as the skin writes it (blue, green, red) and in plain words.
QString ColourText(QRgb rgb);
// "\"browser\", \"options\"".
QString ScreenList(const QStringList &screens);

} // namespace lsp::checking
