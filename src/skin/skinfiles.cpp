/*
 * Turns a name in a skin folder into a path without regard to letter case, and reads and
 * classifies files for a skin load. Before settle(), find, read and kind ask the disk at each
 * call; afterwards each looks in its own hash first and stores what it had to find out. read also
 * fills the hash that kind answers from. The folder listing behind find is a separate cache, used
 * in both states.
 */
#include "skin/skinfiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace lsp {

QString SkinFolderIndex::find(const QString &folder, const QString &name)
{
    if (!m_settled)
        return lookUp(folder, name);
    // A file name cannot hold a NUL, so the joined key is unambiguous: "a" with "bc" and "ab" with
    // "c" stay two keys.
    const QString key = folder + QChar(0) + name;
    const auto known = m_found.constFind(key);
    if (known != m_found.cend())
        return *known;
    const QString path = lookUp(folder, name);
    m_found.insert(key, path);
    return path;
}

FileBytes SkinFolderIndex::read(const QString &path, qint64 maxBytes, const QString &within)
{
    if (!m_settled)
        return ReadRegularFile(path, maxBytes, within);
    // The limit and the enclosing folder belong to the key because both can change the result for
    // the same path.
    const QString key = path + QChar(0) + within + QChar(0) + QString::number(maxBytes);
    const auto known = m_read.constFind(key);
    if (known != m_read.cend())
        return *known;
    FileBytes file = ReadRegularFile(path, maxBytes, within);
    // what the read found out tells the kind; a failed open tells nothing of where the file leads
    const QString kindKey = path + QChar(0) + within;
    if (file.status == FileBytes::Missing)
        m_kinds.insert(kindKey, Kind::Missing);
    else if (file.status == FileBytes::Outside)
        m_kinds.insert(kindKey, Kind::Outside);
    else if (file.status != FileBytes::Failed)
        m_kinds.insert(kindKey, Kind::Inside);
    // A file that would pass the budget is still returned, just not kept, and a smaller one read
    // later may still fit.
    if (m_readBytes + file.bytes.size() <= BudgetBytes) {
        m_readBytes += file.bytes.size();
        m_read.insert(key, file);
    }
    return file;
}

SkinFolderIndex::Kind SkinFolderIndex::kind(const QString &path, const QString &within)
{
    const auto lookAt = [&] {
        if (!IsRegularFile(path))
            return Kind::Missing;
        return within.isEmpty() || LiesInside(path, within) ? Kind::Inside : Kind::Outside;
    };
    if (!m_settled)
        return lookAt();
    const QString key = path + QChar(0) + within;
    const auto known = m_kinds.constFind(key);
    if (known != m_kinds.cend())
        return *known;
    const Kind found = lookAt();
    m_kinds.insert(key, found);
    return found;
}

QString SkinFolderIndex::lookUp(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;

    // Only a missing file needs the listing.
    if (!m_listed || m_folder != folder) {
        // Only one folder's listing is held, so lookups that alternate between two folders list
        // each of them again.
        m_entries.clear();
        const QStringList entries =
            QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // "Back.bmp" and "BACK.BMP" share the key "back.bmp": the second empties the value, and a
        // third spelling leaves it empty.
        for (const QString &entry : entries) {
            const QString key = entry.toCaseFolded();
            const auto known = m_entries.find(key);
            if (known == m_entries.end())
                m_entries.insert(key, entry);
            else
                known.value().clear();
        }
        m_folder = folder;
        m_listed = true;
    }
    const QString match = m_entries.value(name.toCaseFolded());
    // An unknown name and an ambiguous one both give an empty match, so the caller gets the exact
    // path, which did not exist a moment ago.
    return match.isEmpty() ? exact : folder + match;
}

QString SkinFilePath(const QString &folder, const QString &name)
{
    SkinFolderIndex index;
    return index.find(folder, name);
}

QString FolderPart(const QString &path)
{
#ifdef Q_OS_WIN
    qsizetype last = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (last < 0 && path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter())
        last = 1;
#else
    // A backslash is an ordinary character of a file name here.
    const qsizetype last = path.lastIndexOf(QLatin1Char('/'));
#endif
    // Without a separator last is -1 and the result is empty; "skins/a.lss" gives last = 5 and
    // "skins/".
    return path.left(last + 1);
}

} // namespace lsp
