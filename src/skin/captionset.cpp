#include "skin/captionset.h"

#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"
#include "skin/textcodec.h"
#include "skin/userdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace lsp {

namespace {

constexpr std::array<int, CaptionSet::EntryCount> kLineOfEntry = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 30, 32, 33, 34, 40, 54, 87, 90, 128,
};

// The platform's existence test takes only files, so a folder of that name is missing too.
bool IsFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

// A caption file lives in the skin folder itself: a name that reaches elsewhere is
// treated as a file the skin folder does not have.
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

QString CaptionSet::FallbackCaption()
{
    return QStringLiteral("Надпись");
}

CaptionSet CaptionSet::Fallback()
{
    CaptionSet captions;
    captions.m_entries.fill(FallbackCaption());
    return captions;
}

const std::array<int, CaptionSet::EntryCount> &CaptionSet::LineOfEntry()
{
    return kLineOfEntry;
}

CaptionSet CaptionSet::Read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    LineReader reader(file);
    CaptionSet captions;
    // The entries are in line order, so one pass reads them; lines past the last entry
    // are never touched.
    int line = 0;
    for (std::size_t entry = 0; entry < kLineOfEntry.size(); ++entry) {
        for (; line < kLineOfEntry[entry]; ++line)
            reader.skipLine();
        captions.m_entries[entry] = DecodeSkinText(reader.readLine());
        ++line;
    }
    return captions;
}

QString CaptionFilePath(const QByteArray &line9, const QString &skinFolder, const QString &programFolder)
{
    if (line9 == "default")
        return programFolder + QStringLiteral("default/lang.txt");
    const QString name = DecodeSkinText(line9);
    return IsPlainFileName(name) ? SkinFilePath(skinFolder, name) : QString();
}

CaptionSet LoadCaptions(const QByteArray &line9, const QString &skinFolder, const QString &programFolder,
                        UserDialogs &dialogs)
{
    const QString path = CaptionFilePath(line9, skinFolder, programFolder);
    if (!path.isEmpty() && IsFile(path))
        return CaptionSet::Read(path);
    if (line9 == "default")
        dialogs.showMessage(QStringLiteral("Не найден lang.txt в папке \\default !"));
    else
        dialogs.showMessage(QStringLiteral("Не найден ") + DecodeSkinText(line9) + QStringLiteral("в папке скина!"));
    return CaptionSet::Fallback();
}

} // namespace lsp
