/*
 * Collects the problems of a skin check and looks up the skin's files for it. Lookups go through
 * one shared folder index, settled in the constructor before any of them. findSkinFile() only
 * classifies a file, and reports one that leads outside; callers record a file that is read with
 * markRead().
 */
#include "check/checkcontext.h"

#include "check/skincheck.h"
#include "skin/colournotation.h"
#include "skin/regularfile.h"
#include "skin/skinfiles.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>

namespace lsp::checking {

CheckContext::CheckContext(const QString &skinPath, const QString &programFolder,
                           std::shared_ptr<SkinFolderIndex> skinFiles)
    : path(skinPath), folder(FolderPart(skinPath)), programFolder(programFolder),
      files(skinFiles ? std::move(skinFiles) : std::make_shared<SkinFolderIndex>())
{
    files->settle();
}

void CheckContext::add(const QString &file, int line, Problem::Severity severity, const char *code,
                       const QString &message, const QString &slot)
{
    Problem problem;
    problem.file = QDir::toNativeSeparators(file);
    problem.line = line;
    problem.severity = severity;
    problem.code = QLatin1String(code);
    problem.message = message;
    problem.slot = slot;
    problem.configLine = file == path && line > 0 ? line - 1 : -1;
    problems.append(problem);
}

void CheckContext::addLine(int configLine, Problem::Severity severity, const char *code, const QString &message)
{
    add(path, configLine + 1, severity, code, message);
}

void CheckContext::markRead(const QString &name, const QString &path)
{
    // The name on the disk is kept in lower case here, while `reads` keeps the phone's spelling; a
    // name marked twice keeps its last path.
    readFiles.insert(QFileInfo(path).fileName().toLower());
    reads.insert(name, path);
}

Found CheckContext::findSkinFile(const QString &name, QString *path)
{
    *path = files->find(folder, name);
    const SkinFolderIndex::Kind kind = files->kind(*path, confinement());
    if (kind == SkinFolderIndex::Kind::Missing)
        return Found::Missing;
    if (kind == SkinFolderIndex::Kind::Outside) {
        // a file the skin asks for, reported here: not unused as well
        readFiles.insert(QFileInfo(*path).fileName().toLower());
        // A file can be looked up many times, but its path is reported once.
        if (!m_reportedOutside.contains(*path)) {
            m_reportedOutside.insert(*path);
            add(*path, 0, Problem::Severity::Error, "leads-outside",
                SkinCheck::tr("%1 leads outside the skin folder (to %2): it is not read, and counts as missing")
                    .arg(QFileInfo(*path).fileName(), QDir::toNativeSeparators(QFileInfo(*path).canonicalFilePath())));
        }
        return Found::Outside;
    }
    // The comparison heeds letter case: `Main.bmp` found for `main.bmp` is ByCase.
    return QFileInfo(*path).fileName() == name ? Found::Exact : Found::ByCase;
}

QString CheckContext::confinement() const
{
    return ConfinementOf(path);
}

QString ColourText(QRgb rgb)
{
    return SkinCheck::tr("%1 (red %2, green %3, blue %4)")
        .arg(QString::fromLatin1(ColourToConfigText(FromQColor(QColor(rgb)))))
        .arg(qRed(rgb))
        .arg(qGreen(rgb))
        .arg(qBlue(rgb));
}

QString ScreenList(const QStringList &screens)
{
    QStringList names;
    for (const QString &screen : screens)
        names.append(QLatin1Char('"') + screen + QLatin1Char('"'));
    return names.join(QStringLiteral(", "));
}

} // namespace lsp::checking
