/*
 * Checks the files of one skin: the configuration file, the captions, Info.txt, the pictures, and
 * whatever else lies in the folder. The methods share the context m_c, which supplies the parsed
 * configuration and the file lookup and takes the problems found. configurationFile() works on the
 * raw bytes, while the checks of tuning, readings, colours, captions and pictures use m_c.config
 * and need it filled. pictures() hands each picture with a colour key on to keyColour(). folder()
 * calls a picture unused when m_c.readFiles lacks it, so it has to run after the methods that mark
 * files as read.
 */
#include "check/filecheck.h"

#include "check/skincheck.h"
#include "preview/preview.h"
#include "render/picturestack.h"
#include "render/pngreadthrough.h"
#include "render/tbitmapplus.h"
#include "render/textlayer.h"
#include "skin/captionset.h"
#include "skin/colournotation.h"
#include "skin/convert.h"
#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/skinfiles.h"
#include "skin/skininfo.h"
#include "skin/skinpalette.h"
#include "skin/textcodec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <vector>

namespace lsp::checking {

namespace {

using Severity = Problem::Severity;

// The format that a file name's extension promises, as the image reader names formats.
QByteArray formatOfSuffix(const QString &fileName)
{
    // The result is compared with the format found in the content, so both spellings of a format
    // must fold into one: "Bar.JPG" gives "jpg" and then "jpeg". A name without a suffix gives an
    // empty result, which equals no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return "tiff";
    return suffix.toLatin1();
}

// Goes by the suffix alone, in any letter case; the content is not opened. folder() uses it to
// pick the files worth calling unused.
bool isPictureName(const QString &fileName)
{
    static const QSet<QString> suffixes = {QStringLiteral("png"),  QStringLiteral("gif"), QStringLiteral("jpg"),
                                           QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("tif"),
                                           QStringLiteral("tiff")};
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

// Caches are matched by their whole name, backups by their ending, and "._" companions by their
// start. "ic_bg.png~" and "._ic_bg.png" both count as stray, though the second also has a
// picture's suffix, which is why folder() asks this before isPictureName().
bool isStrayName(const QString &fileName)
{
    const QString lower = fileName.toLower();
    static const QSet<QString> caches = {QStringLiteral("thumbs.db"), QStringLiteral("ehthumbs.db"),
                                         QStringLiteral("desktop.ini"), QStringLiteral(".ds_store")};
    return caches.contains(lower) || lower.endsWith(QLatin1String(".bak")) || lower.endsWith(QLatin1Char('~')) ||
           lower.endsWith(QLatin1String(".orig")) || lower.endsWith(QLatin1String(".tmp")) ||
           lower.startsWith(QLatin1String("._"));
}

// Why the loader leaves the picture file at `path` empty, in the words of the check.
QString unreadableReason(const QString &path)
{
    // The file is read a second time here, since the failed load left nothing but an empty
    // picture. The reasons come in two stages: first whether the bytes could be had at all, then,
    // only with status Read, what is wrong with them.
    const FileBytes file = ReadRegularFile(path, TBitmapPlus::MaxFileBytes);
    switch (file.status) {
    case FileBytes::Missing:
        return SkinCheck::tr("it is not a regular file");
    case FileBytes::Outside:
        return SkinCheck::tr("it leads outside the skin folder");
    case FileBytes::Failed:
        return file.error;
    case FileBytes::TooLarge:
        return SkinCheck::tr("it is larger than %1 MB").arg(TBitmapPlus::MaxFileBytes / (1024 * 1024));
    case FileBytes::Read:
        break;
    }
    const TBitmapPlus::Unreadable why = TBitmapPlus::WhyUnreadable(file.bytes);
    switch (why.reason) {
    case TBitmapPlus::Unreadable::TooLarge:
        return SkinCheck::tr("it is larger than %1 MB").arg(TBitmapPlus::MaxFileBytes / (1024 * 1024));
    case TBitmapPlus::Unreadable::UnknownFormat:
        return SkinCheck::tr("its content is no PNG, GIF, JPEG, TIFF or BMP picture");
    case TBitmapPlus::Unreadable::TooManyScans:
        return SkinCheck::tr("it is a JPEG of more than %1 scans").arg(TBitmapPlus::MaxJpegScans);
    case TBitmapPlus::Unreadable::TooManyPixels:
        return SkinCheck::tr("it is %1x%2 pixels, more than %3 a side")
            .arg(why.size.width())
            .arg(why.size.height())
            .arg(TBitmapPlus::MaxSide);
    // None shares the wording for damage: the caller already got an empty picture from this file,
    // so a reason has to be given even where the second look finds none.
    case TBitmapPlus::Unreadable::Damaged:
    case TBitmapPlus::Unreadable::None:
        break;
    }
    if (!why.decoderMessage.isEmpty())
        return SkinCheck::tr("its data is damaged: %1").arg(why.decoderMessage);
    return SkinCheck::tr("its data is damaged");
}

} // namespace

// Returns false only when the file cannot be opened, after adding the error that says why.
// Problems in the content are added too but still give true, since there is text to go on with.
// Here m_c.add takes line numbers counted from 1, with 0 for the whole file, whereas addLine in
// the methods below is given the index into m_c.config.
bool FileCheck::configurationFile()
{
    QFile file;
    QString reason;
    // as the loader reads it: a FIFO or a device is no configuration file, nor is one
    // that leads outside its folder
    const OpenResult opened = OpenRegularFile(file, m_c.path, &reason, m_c.confinement());
    if (opened == OpenResult::Outside) {
        m_c.add(m_c.path, 0, Severity::Error, "leads-outside",
                SkinCheck::tr("%1 leads outside the skin folder (to %2): it is not read")
                    .arg(QFileInfo(m_c.path).fileName(),
                         QDir::toNativeSeparators(QFileInfo(m_c.path).canonicalFilePath())));
        return false;
    }
    if (opened != OpenResult::Opened) {
        m_c.add(m_c.path, 0, Severity::Error, "unreadable",
                SkinCheck::tr("Cannot open %1: %2")
                    .arg(QDir::toNativeSeparators(m_c.path),
                         reason.isEmpty() ? SkinCheck::tr("it is not a regular file") : reason));
        return false;
    }
    // Only the part that the reader takes: a Ctrl-Z ends the file.
    QByteArray bytes = ReadAtMost(file, 64 * 1024 * 1024);
    // The cut comes before the counting, so that text behind the Ctrl-Z adds no lines: "a", LF,
    // Ctrl-Z, "b", LF counts as one line, not two.
    const qsizetype end = bytes.indexOf('\x1a');
    if (end >= 0)
        bytes.truncate(end);

    if (bytes.startsWith("\xEF\xBB\xBF"))
        m_c.add(m_c.path, 1, Severity::Error, "bom",
                SkinCheck::tr("The file starts with a byte-order mark, which becomes part of line 1 and spoils its "
                              "colour: save it without one"));

    int lines = 0;
    int crlf = 0;
    int lf = 0;
    // 0 means that none was found, as line numbers start at 1.
    int firstLoneCr = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lines;
            if (i > 0 && bytes[i - 1] == '\r')
                ++crlf;
            else
                ++lf;
        } else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n') && firstLoneCr == 0) {
            // So many breaks were passed before this CR, so it stands in the line after them. Only
            // the first one is kept, and a CR as the very last byte counts as a lone one.
            firstLoneCr = lines + 1;
        }
    }
    // A last line without a break is a line too.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++lines;
    if (lines < SkinConfig::LineCount)
        m_c.add(m_c.path, 0, Severity::Warning, "line-count",
                SkinCheck::tr("The file has %n lines, not 43: lines %1 to 43 are read as empty and a save adds them",
                              nullptr, lines)
                    .arg(lines + 1));
    else if (lines > SkinConfig::LineCount)
        m_c.add(m_c.path, SkinConfig::LineCount + 1, Severity::Warning, "line-count",
                SkinCheck::tr("The file has %n lines, not 43: lines 44 to %n are never read and a save drops them",
                              nullptr, lines));
    if (crlf > 0 && lf > 0)
        // the reader takes both breaks alike, so the phone shows nothing of it
        m_c.add(m_c.path, 0, Severity::Note, "mixed-line-breaks",
                SkinCheck::tr("Mixed line breaks: %1, %2")
                    .arg(SkinCheck::tr("%n lines end in CR LF", nullptr, crlf),
                         SkinCheck::tr("%n in LF alone", nullptr, lf)));
    if (firstLoneCr > 0)
        m_c.add(m_c.path, firstLoneCr, Severity::Warning, "lone-cr",
                SkinCheck::tr("A CR without LF is no line break here: it is left out and the line goes on"));
    return true;
}

void FileCheck::tuningConversions()
{
    // The tuning window reads its option lines as booleans and the time line as an
    // integer when it shows a skin; a line it cannot read stops it (and a load while it
    // is open).
    for (int line = 0; line < SkinConfig::LineCount; ++line) {
        // The name of the control decides the conversion: "rg_time" is tried as an integer, names
        // with "chk_" as booleans. Lines with other controls, or none, are passed over.
        const QString control = SkinCheck::TuningControlOfLine(line);
        const bool time = control == QLatin1String("rg_time");
        if (!time && !control.startsWith(QLatin1String("chk_")))
            continue;
        // The converted values are dropped; what counts is whether the conversion throws.
        // readings() relies on this report and stays silent about lines that do not convert.
        try {
            if (time)
                StrToInt(m_c.config[line]);
            else
                StrToBool(m_c.config[line]);
        } catch (const Error &e) {
            m_c.addLine(line, Severity::Warning, "tuning-conversion",
                        SkinCheck::tr("%1 (the tuning window cannot show this skin)").arg(e.message()));
        }
    }
}

void FileCheck::colours()
{
    for (const int line : SkinPalette::LineOfEntry) {
        const QByteArray &text = m_c.config[line];
        ColourValue value = 0;
        try {
            // The conversion comes first because the message below shows the converted value, the
            // colour as the preview has it, rather than the text of the line.
            value = ConfigTextToColour(text);
        } catch (const Error &) {
            continue; // told as a conversion
        }
        // Six digits or fewer pass without a word here; "12FF8040" with its eight is reported.
        if (text.size() <= 6)
            continue;
        m_c.addLine(line, Severity::Warning, "colour-digits",
                    SkinCheck::tr("The colour has %n hexadecimal digits, not six: the preview takes only the last "
                                  "six, %1, and the player may read it otherwise",
                                  nullptr, int(text.size()))
                        .arg(ColourText(ToQColor(value).rgb())));
    }
}

// Compares what the phone and the tuning window make of the same line, and reports where they
// part. Bit n of phoneReads stands for m_c.config[n]. A flag whose bit is not set is skipped,
// since the phone's reading of it does not matter then; the time line is looked at whatever its
// bit says.
void FileCheck::readings(std::uint64_t phoneReads)
{
    const auto onOff = [](bool on) { return on ? SkinCheck::tr("on") : SkinCheck::tr("off"); };
    for (int line = 0; line < SkinConfig::LineCount; ++line) {
        const QString control = SkinCheck::TuningControlOfLine(line);
        const QByteArray &value = m_c.config[line];
        // The 1 has to be 64 bits wide: the configuration has more than 32 lines, and shifting a
        // plain int that far is undefined.
        const bool readByPhone = phoneReads & (std::uint64_t{1} << line);
        if (control.startsWith(QLatin1String("chk_")) && readByPhone) {
            // The phone takes a flag by its first letter, the tuning window by the
            // platform's boolean conversion.
            bool tuning = false;
            try {
                tuning = StrToBool(value);
            } catch (const Error &) {
                continue; // told as a tuning conversion
            }
            if (tuning != IsOptionOn(value))
                m_c.addLine(line, Severity::Warning, "reading-differs",
                            SkinCheck::tr("The phone reads \"%1\" as %2, the tuning window as %3: a save from the "
                                          "tuning window writes what it shows")
                                .arg(QString::fromLatin1(value.left(80)), onOff(IsOptionOn(value)), onOff(tuning)));
        } else if (control == QLatin1String("rg_time")) {
            // A text that is not empty means that the phone draws a time, which leaves nothing to
            // tell.
            const QString drawn = TextLayer::TimeText(value);
            if (!drawn.isEmpty())
                continue;
            // The tuning window selects the choice of the number the line holds.
            QString tuning = SkinCheck::tr("selects no choice");
            try {
                const int choice = StrToInt(value);
                // The window has the choices 1 to 3. A 2 gives "selects its choice 2 and a save
                // from it writes "2"", with arg() filling both places marked %1; a 7 converts as
                // well but keeps "selects no choice".
                if (choice >= 1 && choice <= 3)
                    tuning = SkinCheck::tr("selects its choice %1 and a save from it writes \"%1\"").arg(choice);
            } catch (const Error &) {
                continue; // told as a tuning conversion
            }
            m_c.addLine(line, Severity::Warning, "time-none",
                        SkinCheck::tr("The time field shows no time for \"%1\"; the tuning window %2")
                            .arg(QString::fromLatin1(value.left(80)), tuning));
        }
    }
}

// Goes in stages, each needing the one before: load the captions as the preview does and pass on
// its complaints, find the file again to judge its name, then read its lines to judge encoding and
// length. A failed load ends the method, as does the program's own caption set.
void FileCheck::captions()
{
    constexpr int kCaptionLine = 9;
    const QByteArray &line9 = m_c.config[kCaptionLine];
    if (line9 != "default") {
        // a caption file that leads outside the skin folder is reported as such; the
        // preview tells it missing, as below
        const QString name = DecodeSkinText(line9);
        // The path found is not used. The lookup is made for the report it adds, and only for a
        // plain file name, not for one with separators or a dot name.
        QString found;
        if (!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
            !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
            m_c.findSkinFile(name, &found);
    }
    // Collects the messages that the loader would otherwise show, so that they can be added as
    // problems below.
    QuietDialogs dialogs;
    try {
        LoadCaptions(line9, m_c.folder, m_c.programFolder, dialogs);
    } catch (const Error &e) {
        m_c.addLine(kCaptionLine, Severity::Error, "caption-unreadable", e.message());
        return;
    }
    for (const QString &message : std::as_const(dialogs.messages))
        m_c.addLine(kCaptionLine, line9 == "default" ? Severity::Warning : Severity::Error, "caption-missing",
                    SkinCheck::tr("%1 (every caption shows \"%2\")").arg(message, CaptionSet::FallbackCaption()));
    // A message means that the fallback captions are in use, so there is no loaded file to judge
    // further.
    if (!dialogs.messages.isEmpty())
        return;

    // The program's own captions are the program's: nothing in them is the skin's problem,
    // nor one its author could mend.
    if (line9 == "default")
        return;
    QString path;
    const QString name = DecodeSkinText(line9);
    if (m_c.findSkinFile(name, &path) == Found::ByCase)
        m_c.addLine(kCaptionLine, Severity::Warning, "caption-case",
                    SkinCheck::tr("The caption file is found only as %1, by ignoring letter case: the phone's file "
                                  "system and Windows may find it, Linux does not")
                        .arg(QFileInfo(path).fileName()));
    m_c.markRead(name, path);

    QFile file;
    if (OpenRegularFile(file, path) != OpenResult::Opened)
        return;
    LineReader reader(file);
    QByteArray all;
    QList<QByteArray> read;
    // Reads no further than the last line that holds a caption. This takes the last element of
    // LineOfEntry() to be the highest index: with 128 there, the loop stops after 129 lines. A
    // longer file therefore never shows its real length in `lines`, which only matters for files
    // that are too short.
    while (!reader.atEnd() && read.size() <= CaptionSet::LineOfEntry().back()) {
        read.append(reader.readLine());
        all += read.constLast() + '\n';
    }
    const int lines = int(read.size());
    // The joined text is decoded both ways. If the results agree, Windows-1251 is what the preview
    // shows too and a note is enough; if they differ, the preview and the player show different
    // captions.
    if (DecodeSkinText(all) == DecodeCp1251(all)) {
        m_c.add(path, 0, Severity::Note, "caption-encoding", SkinCheck::tr("The caption file is read as Windows-1251"));
    } else {
        // The skin format's captions are Windows-1251 text; the preview shows UTF-8 as such.
        int first = 0;
        while (first < lines && DecodeSkinText(read.at(first)) == DecodeCp1251(read.at(first)))
            ++first;
        const QByteArray &differs = read.value(first);
        m_c.add(path, first < lines ? first + 1 : 0, Severity::Warning, "caption-encoding",
                SkinCheck::tr("The caption file is UTF-8, but the player reads captions as Windows-1251 and may show "
                              "them otherwise: this line shows here as \"%1\", read as Windows-1251 it is \"%2\"")
                    .arg(DecodeSkinText(differs).left(60), DecodeCp1251(differs).left(60)));
    }
    QStringList empty;
    for (int entry = 0; entry < CaptionSet::EntryCount; ++entry) {
        if (CaptionSet::LineOfEntry()[std::size_t(entry)] >= lines)
            empty.append(QString::number(CaptionSet::LineOfEntry()[std::size_t(entry)] + 1));
    }
    if (!empty.isEmpty())
        m_c.add(path, lines, Severity::Warning, "caption-short",
                SkinCheck::tr("The caption file has %n lines, not 129: the captions of lines %1 come out empty",
                              nullptr, lines)
                    .arg(empty.join(QStringLiteral(", "))));
}

void FileCheck::information()
{
    const QString name = QStringLiteral("Info.txt");
    QString path;
    switch (m_c.findSkinFile(name, &path)) {
    // findSkinFile() has already reported a file that leads outside, so a second problem would
    // only repeat it.
    case Found::Outside:
        return;
    case Found::Missing:
        m_c.add(m_c.skinPath(name), 0, Severity::Warning, "info-missing",
                SkinCheck::tr("No Info.txt: the status bar shows \"%1\" and screenshots keep the previous skin's name")
                    .arg(MissingInfoText()));
        return;
    // A file found by another letter case is still read and checked below; only the name gets a
    // warning.
    case Found::ByCase:
        m_c.add(path, 0, Severity::Warning, "info-case",
                SkinCheck::tr("Info.txt is found only as %1, by ignoring letter case: the phone's file system and "
                              "Windows may find it, Linux does not")
                    .arg(QFileInfo(path).fileName()));
        break;
    case Found::Exact:
        break;
    }
    m_c.markRead(name, path);
    SkinInfo info;
    try {
        info = SkinInfo::Read(path);
    } catch (const Error &e) {
        m_c.add(path, 0, Severity::Error, "info-unreadable", e.message());
        return;
    }
    const QString fields[] = {info.SkinName, info.SkinAuthor, info.SkinVersion};
    const QString names[] = {SkinCheck::tr("name"), SkinCheck::tr("author"), SkinCheck::tr("version")};
    for (int i = 0; i < 3; ++i) {
        if (fields[i].trimmed().isEmpty())
            m_c.add(path, i + 1, Severity::Warning, "info-field-empty",
                    SkinCheck::tr("Line %1 should hold the skin's %2 and is empty").arg(i + 1).arg(names[i]));
    }
}

// Goes through the pictures that the configuration asks for and checks in turn that each is there,
// can be decoded, and is what its name says. `loaded` holds the slots of a finished load and may
// be null: the pictures are then decoded from their files, and the key colour checks, which need a
// slot, are left out.
void FileCheck::pictures(const PictureStack *loaded)
{
    const QList<Preview::SkinPicture> pictures = Preview::SkinPictures(m_c.config);
    for (const Preview::SkinPicture &picture : pictures) {
        QString path;
        const Found found = m_c.findSkinFile(picture.file, &path);
        if (found == Found::Outside)
            continue;
        const ImageSlot *slot = loaded ? loaded->find(picture.slot) : nullptr;
        // The message is put together from what is missing plus hints that fit the case. The
        // problem is filed under the path where the picture should be, as there is no found path
        // to name.
        if (found == Found::Missing) {
            QString message = SkinCheck::tr("%1 is missing: %2 shows nothing").arg(picture.file, picture.slot);
            if (picture.slot == QLatin1String("ic_softbar"))
                message += SkinCheck::tr(", and without a soft bar the layout is not chosen by it");
            if (picture.file.endsWith(QLatin1String(".gif")) &&
                QFileInfo(m_c.files->find(m_c.folder, picture.slot + QStringLiteral(".png"))).isFile())
                message += SkinCheck::tr(" (the PNG file is there: line 32 set to true reads it)");
            if (picture.file == QLatin1String("ic_bg.png"))
                message += SkinCheck::tr(" (line 20 asks for it)");
            m_c.add(m_c.skinPath(picture.file), 0, Severity::Error, "picture-missing", message, picture.slot);
            continue;
        }
        // Done before decoding, so that a damaged picture is reported as damaged and not also by
        // folder() as unused.
        m_c.markRead(picture.file, path);
        if (found == Found::ByCase)
            m_c.add(
                path, 0, Severity::Warning, "picture-case",
                SkinCheck::tr("%1 is found only as %2, by ignoring letter case: the phone's file system and Windows "
                              "may find it, Linux does not")
                    .arg(picture.file, QFileInfo(path).fileName()),
                picture.slot);

        // The load put the picture in its slot already (the soft bar's is drawn on since).
        const bool inSlot = slot && !picture.onPress && slot != &loaded->ic_softbar;
        // From here to the end of the loop body `loaded` is this picture and hides the parameter
        // of the same name; the slots have to be reached through `slot`. Pictures shown on press,
        // and the soft bar's, are decoded from the file again because their slot does not hold
        // them as they were loaded.
        const QImage loaded = inSlot ? slot->picture() : PhoneModel::loadPicture(path);
        if (loaded.isNull() || loaded.width() == 0 || loaded.height() == 0) {
            m_c.add(path, 0, Severity::Error, "picture-undecodable",
                    SkinCheck::tr("%1 cannot be read as a picture (%2): %3 shows nothing")
                        .arg(QFileInfo(path).fileName(), unreadableReason(path), picture.slot),
                    picture.slot);
            continue;
        }
        // The bytes that the loader decoded, read by the loader's own rules (it decoded
        // them, so they are a regular file of a format it reads, within its limits). Only
        // their format, their frames (which the header tells) and the file's own alpha are
        // looked at: a PNG is read through, and its pixels kept, only where a key colour
        // is looked at and the file may have alpha.
        const QByteArray file = m_c.files->read(path, TBitmapPlus::MaxFileBytes, m_c.confinement()).bytes;
        // True only with a slot, which is what allows the dereference of `slot` in the call of
        // keyColour() below.
        const bool keyed = slot && slot->keyed();
        const bool alphaToSee = keyed && !PngReadThrough::CarriesNoAlpha(file);
        QImage decoded;
        const QByteArray bytes = alphaToSee ? TBitmapPlus::BytesToDecode(file, &decoded) : file;
        // The format comes from the content, and detection is switched off on the reader below, so
        // the reader tries that one format and nothing else.
        const QByteArray content = TBitmapPlus::FormatOfContent(bytes);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, content);
        reader.setAutoDetectImageFormat(false);
        // The limit is in megabytes. In Qt 6 this function is static, so the value holds for the
        // other image readers of the process as well.
        reader.setAllocationLimit(64);
        if (!content.isEmpty() && content != formatOfSuffix(path))
            // the image adapter reads every format it knows whatever the name says
            m_c.add(path, 0, Severity::Note, "picture-format",
                    SkinCheck::tr("%1 holds a %2 picture, not what its name says; it is read all the same")
                        .arg(QFileInfo(path).fileName(), QString::fromLatin1(content).toUpper()),
                    picture.slot);
        if (reader.imageCount() > 1)
            m_c.add(path, 0, Severity::Note, "picture-animated",
                    SkinCheck::tr("%1 has %n frames: only the first one shows", nullptr, reader.imageCount())
                        .arg(QFileInfo(path).fileName()),
                    picture.slot);
        if (keyed) {
            // The file's own alpha, which the load flattens on white.
            if (alphaToSee && decoded.isNull()) {
                // The first reader may have moved the buffer's position while it looked at the
                // header, so decoding starts again from the beginning with a fresh reader. If
                // BytesToDecode() already filled `decoded`, this is skipped.
                buffer.seek(0);
                QImageReader rawReader(&buffer, content);
                rawReader.setAutoDetectImageFormat(false);
                rawReader.setAllocationLimit(64);
                decoded = rawReader.read();
            }
            keyColour(*slot, loaded, path, decoded);
        }
    }
}

// Finds the pixels that vanish by the colour key without being meant to. `picture` is the
// flattened picture as loaded and must not be empty; `raw` is the file's picture with its alpha,
// or null where there is none to look at, in which case every pixel is taken as opaque. The pixels
// meant to vanish are marked in `ground`, and the key-coloured ones outside it are counted and
// reported.
void FileCheck::keyColour(const ImageSlot &slot, const QImage &picture, const QString &file, const QImage &raw)
{
    const int w = picture.width();
    const int h = picture.height();
    // The slot's own rule takes the key: the bottom-left pixel.
    ImageSlot probe(slot.name(), true, QRect(0, 0, w, h));
    // A slot of its own, as large as the picture, gives the key by the rule the preview uses and
    // leaves the caller's slot untouched.
    probe.setPicture(picture);
    const std::optional<QRgb> keyed = probe.keyColour();
    if (!keyed)
        return;
    // Alpha is forced to opaque here and in isKey(), so that the comparison rests on red, green
    // and blue alone.
    const QRgb key = *keyed | 0xff000000u;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QImage alpha = raw.isNull() ? QImage() : raw.convertToFormat(QImage::Format_ARGB32);
    // The two images are compared pixel by pixel at the same coordinates, so alpha of another size
    // cannot be used and is ignored.
    const bool hasAlpha = !alpha.isNull() && alpha.size() == image.size() && raw.hasAlphaChannel();
    const QString name = QFileInfo(file).fileName();

    // The corner gives the key, so its alpha decides the case: 255 is a plain colour key, anything
    // less a key that comes from transparency. The warning covers 1 to 254; at 0 the corner is
    // wholly transparent and there is nothing odd to tell.
    const int cornerAlpha = hasAlpha ? qAlpha(alpha.pixel(0, h - 1)) : 255;
    if (hasAlpha) {
        if (cornerAlpha > 0 && cornerAlpha < 255)
            m_c.add(
                file, 0, Severity::Warning, "key-half-transparent",
                SkinCheck::tr("The bottom-left pixel of %1 is half transparent: flattened on white it gives the key "
                              "colour %2, and only pixels of exactly that colour vanish")
                    .arg(name, ColourText(key)),
                slot.name());
    }

    // The pixels that vanish are those of the key colour once the picture is flattened,
    // half-transparent ones included. Meant to vanish are the transparent ones where the
    // key comes from transparency, and otherwise the key-coloured ground joined to the
    // picture's edges (the classic colour key); the rest are holes and strays.
    const bool keyedByAlpha = hasAlpha && cornerAlpha < 255;
    // One mark per pixel, row by row, at y * w + x. The index is computed as std::size_t so that
    // the product does not overflow an int.
    std::vector<char> ground(std::size_t(w) * std::size_t(h), 0);
    // Reading a row as QRgb is right only for formats of 32 bits a pixel, which is why both images
    // were converted above.
    const auto at = [](const QImage &of, int x, int y) {
        return reinterpret_cast<const QRgb *>(of.constScanLine(y))[x];
    };
    const auto isKey = [&](int x, int y) { return (at(image, x, y) | 0xff000000u) == key; };
    // Pixels less than an eighth opaque would hardly show on any ground: their vanishing
    // costs nothing.
    const auto transparent = [&](int x, int y) { return hasAlpha && qAlpha(at(alpha, x, y)) < 32; };
    // With a key from transparency the position does not matter: a pixel with alpha 31 belongs to
    // the ground wherever it lies, one with alpha 32 does not.
    if (keyedByAlpha) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ground[std::size_t(y) * std::size_t(w) + std::size_t(x)] = transparent(x, y);
    } else {
        // A flood fill with its own stack, as recursion could go as deep as the picture has
        // pixels. It starts from the whole border, not just the bottom-left corner, so that
        // key-coloured areas at other edges count as ground too.
        std::vector<QPoint> todo;
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1})
                todo.emplace_back(x, y);
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1})
                todo.emplace_back(x, y);
        // Example: in a 5x5 picture the outer ring and the centre have the key colour and the ring
        // between them does not. The 16 outer pixels are marked, while the centre at 2, 2 is never
        // reached and is later counted as inside. Neighbours are taken in four directions, so
        // areas that touch only at a corner are not joined.
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            // Neighbours are pushed without a check, so this test has to come before the index
            // into `ground` is formed.
            if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
                continue;
            char &mark = ground[std::size_t(p.y()) * std::size_t(w) + std::size_t(p.x())];
            // A marked pixel is not taken up again, which is what ends the loop.
            if (mark || !isKey(p.x(), p.y()))
                continue;
            mark = 1;
            todo.emplace_back(p.x() + 1, p.y());
            todo.emplace_back(p.x() - 1, p.y());
            todo.emplace_back(p.x(), p.y() + 1);
            todo.emplace_back(p.x(), p.y() - 1);
        }
    }
    int keyPixels = 0;
    int inside = 0;
    QPoint first;
    QRect box;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isKey(x, y))
                continue;
            ++keyPixels;
            // The bottom-left pixel is left out even when it is not marked: with a key from
            // transparency its alpha may be 32 or more, say 128, which transparent() does not
            // accept, yet it vanishes by definition of the key.
            if (ground[std::size_t(y) * std::size_t(w) + std::size_t(x)] || (x == 0 && y == h - 1))
                continue;
            // Rows are walked from the top and from the left, so this is the first such pixel in
            // reading order.
            if (inside++ == 0)
                first = QPoint(x, y);
            // Grows the box around the pixels found; the union with the initial empty rectangle is
            // the pixel itself. Pixels at 2, 1 and 5, 3 give left 2, top 1, right 5 and bottom 3,
            // since QRect counts right() and bottom() as inside.
            box |= QRect(x, y, 1, 1);
        }
    }
    // Coordinates in the message count from 0. Where several key pixels all belong to the ground,
    // neither branch applies and nothing is added, as the key then does its work.
    if (inside > 0)
        m_c.add(file, 0, Severity::Warning, "key-inside",
                SkinCheck::tr("%n pixels of %1 have the key colour %2 of its bottom-left pixel and vanish on the phone "
                              "(the first at %3, %4; all within %5, %6 to %7, %8)",
                              nullptr, inside)
                    .arg(name, ColourText(key))
                    .arg(first.x())
                    .arg(first.y())
                    .arg(box.left())
                    .arg(box.top())
                    .arg(box.right())
                    .arg(box.bottom()),
                slot.name());
    else if (keyPixels == 1)
        m_c.add(file, 0, Severity::Note, "key-corner-only",
                SkinCheck::tr("No pixel of %1 but the bottom-left one has its key colour %2: that corner pixel "
                              "vanishes and nothing else does")
                    .arg(name, ColourText(key)),
                slot.name());
}

void FileCheck::folder()
{
    const QDir folder(m_c.folder.isEmpty() ? QStringLiteral(".") : m_c.folder);
    // Hidden and system files are asked for because some stray files, such as ".DS_Store", are
    // hidden by their leading dot and would not be listed otherwise.
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const QString lssName = QFileInfo(m_c.path).fileName();
    // A file gets one note at most, with the stray names tested first. The names in m_c.readFiles
    // are looked up in lower case, so they have to be stored that way; the configuration file
    // itself is never called unused, whatever its suffix.
    for (const QString &entry : entries) {
        if (isStrayName(entry)) {
            m_c.add(m_c.skinPath(entry), 0, Severity::Note, "stray-file",
                    SkinCheck::tr("%1 looks like a backup or a cache, not part of the skin").arg(entry));
        } else if (isPictureName(entry) && !m_c.readFiles.contains(entry.toLower()) && entry != lssName) {
            m_c.add(m_c.skinPath(entry), 0, Severity::Note, "picture-unused",
                    SkinCheck::tr("%1 is never read with the options as they are").arg(entry));
        }
    }
}

} // namespace lsp::checking
