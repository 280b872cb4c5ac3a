#include "skin/settingsfile.h"

#include "skin/atomicwrite.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lsp {

SettingsFile::SettingsFile(QString programFolder) : m_programFolder(std::move(programFolder))
{}

QString SettingsFile::path() const
{
    return m_programFolder + QStringLiteral("lsp.ini");
}

std::optional<QString> SettingsFile::readLastSkin() const
{
    QFile file;
    QString reason;
    // A folder, a FIFO or a device of that name is no settings file: it counts as missing.
    switch (OpenRegularFile(file, path(), &reason)) {
    case OpenResult::Missing:
    case OpenResult::Outside:
        return std::nullopt;
    case OpenResult::Failed:
        throw Error(QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path()), reason));
    case OpenResult::Opened:
        break;
    }
    // A path is short; a huge file must not be read whole.
    QByteArray line = file.readLine(64 * 1024);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

void SettingsFile::writeLastSkin(const QString &skinFilePath) const
{
    // the user's configuration folder may not exist yet
    QDir().mkpath(QFileInfo(path()).absolutePath());
    // A path typed relative to the folder the program was started in means nothing to a
    // start from elsewhere (the desktop's menu): the file holds where it leads from here.
    const QString remembered = skinFilePath.isEmpty() ? QString() : QFileInfo(skinFilePath).absoluteFilePath();
    WriteFileAtomically(path(), QDir::toNativeSeparators(remembered).toLocal8Bit());
}

} // namespace lsp
