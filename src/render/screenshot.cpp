#include "render/screenshot.h"

#include "render/tbitmapplus.h"
#include "skin/atomicwrite.h"
#include "skin/lsperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace lsp {

namespace {

bool isForbidden(QChar c)
{
    static const QString kForbidden = QStringLiteral("/\\:*?\"<>|");
    return kForbidden.contains(c) || c.category() == QChar::Other_Control;
}

// Creates the folder with its parents; the reason when that fails, empty otherwise.
QString makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return {};
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    return QFileInfo(folder).isDir() ? QString() : Screenshot::tr("it is not a folder");
}

// Anything at the name takes it: a symbolic link, even one that leads nowhere, would
// otherwise carry the picture to wherever it points.
bool NameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString Screenshot::AllNamesTaken(const QString &folder)
{
    return tr("Cannot save a screenshot in %1: all %2 file names are taken")
        .arg(QDir::toNativeSeparators(folder))
        .arg(NumberCount);
}

QString Screenshot::Folder(const QString &programFolder)
{
    return programFolder + QStringLiteral("sshots/");
}

QString Screenshot::SafeName(const QString &skinName)
{
    QString safe = skinName;
    for (QChar &c : safe) {
        if (isForbidden(c))
            c = QLatin1Char('_');
    }
    // "." and ".." would name hidden files (or none at all)
    for (QChar &c : safe) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('_');
    }
    return safe;
}

QString Screenshot::NamePart(const QString &skinName, const QString &screen)
{
    // Every name of the screen must fit the file system's limit of a file name, the
    // longest prefixed one (number 999) included; a name is cut by whole characters.
    const QString rest = QLatin1Char('_') + screen + QStringLiteral("_999.png");
    QString name = SafeName(skinName.left(MaxFileNameBytes));
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    while (!name.isEmpty() && QFile::encodeName(name + rest).size() > MaxFileNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

QString Screenshot::FileName(int n, const QString &skinName, const QString &screen)
{
    const QString prefix = NamePart(skinName, screen) + QLatin1Char('_') + screen + QLatin1Char('_');
    QString name = QString::number(n);
    // with an empty skin name and screen the prefix is two underscores, so a one-digit
    // number takes it twice
    while (name.size() < 4)
        name.prepend(prefix);
    return name + QStringLiteral(".png");
}

QString Screenshot::FreePath(const QString &folder, const QString &skinName, const QString &screen,
                             const ExistsCheck &exists)
{
    for (int n = 0; n < NumberCount; ++n) {
        const QString path = folder + FileName(n, skinName, screen);
        if (exists ? !exists(path) : !NameTaken(path))
            return path;
    }
    throw Error(AllNamesTaken(folder));
}

QString Screenshot::Save(const QImage &picture, const QString &folder, const QString &skinName, const QString &screen,
                         Durability durability)
{
    const QString reason = makeFolder(folder);
    if (!reason.isEmpty())
        throw Error(tr("Cannot create the folder %1: %2").arg(QDir::toNativeSeparators(folder), reason));
    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    QByteArray bytes;
    // A name taken between the search and the write (another program saving there) sends
    // the picture to the next free number; nothing is ever replaced.
    for (int attempt = 0; attempt < NumberCount; ++attempt) {
        const QString path = QFileInfo(FreePath(folder, skinName, screen)).absoluteFilePath();
        if (bytes.isEmpty()) {
            QString error;
            bytes = bitmap.EncodeForFile(path, &error);
            if (bytes.isEmpty())
                throw Error(error);
        }
        if (WriteNewFile(path, bytes, durability))
            return path;
    }
    throw Error(AllNamesTaken(folder));
}

} // namespace lsp
