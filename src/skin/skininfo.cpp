#include "skin/skininfo.h"

#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/textcodec.h"

#include <QDir>
#include <QFile>

namespace lsp {

QString SkinInfo::StatusText() const
{
    return SkinName + QStringLiteral(" v.") + SkinVersion + QStringLiteral(" Автор: ") + SkinAuthor;
}

SkinInfo SkinInfo::Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    LineReader reader(file);
    SkinInfo info;
    info.SkinName = DecodeSkinText(reader.readLine());
    info.SkinAuthor = DecodeSkinText(reader.readLine());
    info.SkinVersion = DecodeSkinText(reader.readLine());
    return info;
}

QString MissingInfoText()
{
    return QStringLiteral("Файл info.txt отсутствует");
}

} // namespace lsp
