#include "skin/captionset.h"

#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/skinfiles.h"
#include "skin/skinlimits.h"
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

// The platform's existence test takes only files, so a folder of that name is missing
// too; so are FIFOs and devices, which would block the read.
bool IsFile(const QString &path)
{
    return IsRegularFile(path);
}

// A caption file as read: whether it is there to read, its captions and where it was cut.
struct CaptionFile {
    bool found = false;
    CaptionSet captions;
    int cutAtLine = 0;
};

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

CaptionSet CaptionSet::Read(const QString &path, int *cutAtLine, const QString &within)
{
    QFile file;
    OpenForReading(file, path, within);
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
    if (cutAtLine)
        *cutAtLine = reader.cutAtLine();
    return captions;
}

QString CaptionFilePath(const QByteArray &line9, const QString &skinFolder, const QString &programFolder,
                        SkinFolderIndex *index)
{
    if (line9 == "default")
        return programFolder + QStringLiteral("default/lang.txt");
    const QString name = DecodeSkinText(line9);
    if (!IsPlainFileName(name))
        return QString();
    return index ? index->find(skinFolder, name) : SkinFilePath(skinFolder, name);
}

CaptionSet LoadCaptions(const QByteArray &line9, const QString &skinFolder, const QString &programFolder,
                        UserDialogs &dialogs, SkinFolderIndex *index)
{
    const QString path = CaptionFilePath(line9, skinFolder, programFolder, index);
    // the program's own caption file is not the skin's, and not confined to its folder
    const QString within = line9 == "default" ? QString() : ConfinementOf(skinFolder);
    const auto read = [&] {
        CaptionFile file;
        file.found = !path.isEmpty() && IsFile(path) && (within.isEmpty() || LiesInside(path, within));
        if (file.found)
            file.captions = CaptionSet::Read(path, &file.cutAtLine, within);
        return file;
    };
    const CaptionFile file =
        index ? index->remembered<CaptionFile>(QStringLiteral("captions") + QChar(0) + path + QChar(0) + within, read)
              : read();
    if (file.found) {
        if (file.cutAtLine != 0)
            dialogs.showMessage(CutFileMessage(path, file.cutAtLine));
        return file.captions;
    }
    if (line9 == "default")
        dialogs.showMessage(QStringLiteral("Не найден lang.txt в папке \\default !"));
    else
        dialogs.showMessage(QStringLiteral("Не найден ") + QuoteSkinText(DecodeSkinText(line9)) +
                            QStringLiteral("в папке скина!"));
    return CaptionSet::Fallback();
}

} // namespace lsp
