#include "skin/skininfo.h"

#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/textcodec.h"

#include <QDir>
#include <QFile>

namespace lsp {

QString SkinInfo::StatusText() const
{
    return SkinName + QStringLiteral(" v.") + SkinVersion + QStringLiteral(" Автор: ") + SkinAuthor;
}

namespace {

// A name, author or version longer than this is cut: the status bar shows a few dozen
// characters, and a line of megabytes laid out in it (and in its tool tip) takes
// gigabytes and half a minute.
constexpr qsizetype kMaxFieldLength = 256;

QString Field(const QByteArray &line)
{
    QString text = DecodeSkinText(line);
    if (text.size() > kMaxFieldLength)
        text.truncate(text.at(kMaxFieldLength - 1).isHighSurrogate() ? kMaxFieldLength - 1 : kMaxFieldLength);
    return text;
}

} // namespace

SkinInfo SkinInfo::Read(const QString &path, int *cutAtLine, const QString &within)
{
    QFile file;
    OpenForReading(file, path, within);
    LineReader reader(file);
    SkinInfo info;
    info.SkinName = Field(reader.readLine());
    info.SkinAuthor = Field(reader.readLine());
    info.SkinVersion = Field(reader.readLine());
    if (cutAtLine)
        *cutAtLine = reader.cutAtLine();
    return info;
}

QString MissingInfoText()
{
    return QStringLiteral("Файл info.txt отсутствует");
}

} // namespace lsp
