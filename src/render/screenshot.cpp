#include "render/screenshot.h"

#include "render/tbitmapplus.h"
#include "skin/lsperror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace lsp {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("lsp::Screenshot", text);
}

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
    return QFileInfo(folder).isDir() ? QString() : tr("it is not a folder");
}

} // namespace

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
    return safe;
}

QString Screenshot::FileName(int n, const QString &skinName, const QString &screen)
{
    const QString prefix = SafeName(skinName) + QLatin1Char('_') + screen + QLatin1Char('_');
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
        if (exists ? !exists(path) : !QFileInfo::exists(path))
            return path;
    }
    throw Error(tr("Cannot save a screenshot in %1: all %2 file names are taken")
                    .arg(QDir::toNativeSeparators(folder))
                    .arg(NumberCount));
}

QString Screenshot::Save(const QImage &picture, const QString &folder, const QString &skinName, const QString &screen)
{
    const QString reason = makeFolder(folder);
    if (!reason.isEmpty())
        throw Error(tr("Cannot create the folder %1: %2").arg(QDir::toNativeSeparators(folder), reason));
    const QString path = QFileInfo(FreePath(folder, skinName, screen)).absoluteFilePath();
    TBitmapPlus bitmap;
    bitmap.setImage(picture);
    QString error;
    if (!bitmap.SaveToImageFile(path, &error))
        throw Error(error);
    return path;
}

} // namespace lsp
