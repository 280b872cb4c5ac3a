#include "skin/skinfiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lsp {

QString SkinFilePath(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;

    // Only a missing file costs a listing of the folder.
    const QStringList entries = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString match;
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Two names that differ only in letter case: neither is the one meant.
        if (!match.isEmpty())
            return exact;
        match = entry;
    }
    return match.isEmpty() ? exact : folder + match;
}

QString FolderPart(const QString &path)
{
    qsizetype last = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (last < 0 && path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter())
        last = 1;
    return path.left(last + 1);
}

} // namespace lsp
