#include "check/skincheck.h"

#include "preview/preview.h"
#include "render/picturelayer.h"
#include "render/tbitmapplus.h"
#include "skin/captionset.h"
#include "skin/colournotation.h"
#include "skin/convert.h"
#include "skin/linereader.h"
#include "skin/linesplit.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"
#include "skin/skininfo.h"
#include "skin/textcodec.h"
#include "skin/userdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <vector>

namespace lsp {

QString Problem::SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error:
        return QStringLiteral("error");
    case Severity::Warning:
        return QStringLiteral("warning");
    case Severity::Note:
        break;
    }
    return QStringLiteral("note");
}

namespace {

using Severity = Problem::Severity;

// The tuning window's controls, by the configuration line that each edits.
struct TuningControl {
    int line;
    const char *name;
};
constexpr TuningControl kOptionControls[] = {
    {32, "chk_smallicons"},   {31, "chk_png"},        {30, "chk_centersoft"},  {26, "chk_altvol"},
    {18, "chk_onefield"},     {23, "chk_showcounter"}, {19, "chk_bg"},          {17, "chk_centercounter"},
    {16, "chk_centertime"},   {15, "chk_centersong"},  {14, "chk_centerartist"},
};
constexpr int kTimeModeLine = 22;
constexpr const char *kColourControls[SkinPalette::EntryCount] = {
    "cb_back", "cb_text", "cb_act", "cb_soft", "cb_softpr", "cb_title", "cb_pls",
    "cb_plssel", "cb_plsact", "cb_artist", "cb_song", "cb_time", "cb_counter"};

// The loader's messages are the check's to report, not a user's to click away.
class QuietDialogs : public UserDialogs {
public:
    void showMessage(const QString &text) override { messages.append(text); }
    void showError(const QString &text) override { messages.append(text); }
    bool confirm(const QString &) override { return false; }
    std::optional<QString> chooseSkinFile() override { return std::nullopt; }

    QStringList messages;
};

// A colour as the skin writes it (blue, green, red) and in plain words.
QString hexColour(QRgb rgb)
{
    return SkinCheck::tr("%1 (red %2, green %3, blue %4)")
        .arg(QString::fromLatin1(ColourToConfigText(FromQColor(QColor(rgb)))))
        .arg(qRed(rgb))
        .arg(qGreen(rgb))
        .arg(qBlue(rgb));
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString screenList(const QStringList &screens)
{
    QStringList names;
    for (const QString &screen : screens)
        names.append(quoted(screen));
    return names.join(QStringLiteral(", "));
}

// The format that a file name's extension promises, as the image reader names formats.
QByteArray formatOfSuffix(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "jpeg";
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return "tiff";
    return suffix.toLatin1();
}

bool isPictureName(const QString &fileName)
{
    static const QSet<QString> suffixes = {QStringLiteral("png"), QStringLiteral("gif"), QStringLiteral("jpg"),
                                           QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("tif"),
                                           QStringLiteral("tiff")};
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

bool isStrayName(const QString &fileName)
{
    const QString lower = fileName.toLower();
    static const QSet<QString> caches = {QStringLiteral("thumbs.db"), QStringLiteral("ehthumbs.db"),
                                         QStringLiteral("desktop.ini"), QStringLiteral(".ds_store")};
    return caches.contains(lower) || lower.endsWith(QLatin1String(".bak")) || lower.endsWith(QLatin1Char('~')) ||
           lower.endsWith(QLatin1String(".orig")) || lower.endsWith(QLatin1String(".tmp")) ||
           lower.startsWith(QLatin1String("._"));
}

// Found by its exact name, only by ignoring letter case, or not at all.
enum class Found { Exact, ByCase, Missing };

Found findSkinFile(const QString &folder, const QString &name, QString *path)
{
    *path = SkinFilePath(folder, name);
    if (!QFileInfo(*path).isFile())
        return Found::Missing;
    return QFileInfo(*path).fileName() == name ? Found::Exact : Found::ByCase;
}

class Checker {
public:
    Checker(const QString &skinPath, const QString &programFolder)
        : m_path(skinPath), m_programFolder(programFolder), m_dialogs(), m_preview(programFolder, m_dialogs)
    {
        m_folder = FolderPart(skinPath);
        m_preview.setSkinFilePath(skinPath);
    }

    QList<Problem> run();

private:
    void add(const QString &file, int line, Severity severity, const char *code, const QString &message,
             const QString &slot = {})
    {
        Problem problem;
        problem.file = QDir::toNativeSeparators(file);
        problem.line = line;
        problem.severity = severity;
        problem.code = QLatin1String(code);
        problem.message = message;
        problem.slot = slot;
        problem.configLine = file == m_path && line > 0 ? line - 1 : -1;
        m_problems.append(problem);
    }
    void addLine(int configLine, Severity severity, const char *code, const QString &message)
    {
        add(m_path, configLine + 1, severity, code, message);
    }
    QString skinPath(const QString &name) const { return m_folder + name; }

    void checkConfigurationFile();
    void checkTuningConversions();
    void checkCaptions();
    void checkInformation();
    bool load();
    void checkScreens();
    void composeScreen(const QString &screen);
    void checkScreenPictures(const QString &screen);
    void checkScreenTexts(const QString &screen);
    void checkPictureFiles();
    void checkKeyColour(const ImageSlot &slot, const QImage &picture, const QString &file, const QImage &raw);
    void checkSizes();
    void checkFolder();
    void reportConversions();
    void reportScreenFindings();

    // Runs a step of the preview, and while it fails on a line, puts in that line a
    // value that converts and runs it again, so that every failing line is found. A
    // failure counts for its line once the changed line lets the step get past it; one
    // that no value of the line cures is reported without a line. False when the step
    // could not be run through.
    template <typename Step> bool runThrough(const QString &where, Step &&step);

    QString m_path;
    QString m_folder;
    QString m_programFolder;
    QuietDialogs m_dialogs;
    Preview m_preview;
    SkinConfig m_fileConfig;
    QList<Problem> m_problems;
    QSet<QString> m_readFiles;

    struct Conversion {
        int line;
        QString message;
        QStringList where;
    };
    std::vector<Conversion> m_conversions;
    // Findings of the screens, one per slot or line, with the screens where they show.
    struct ScreenFinding {
        Severity severity;
        const char *code;
        QString slot;
        int line = -1;
        QString message;
        QStringList screens;
    };
    QMap<QString, ScreenFinding> m_findings;
    void screenFinding(const QString &key, const QString &screen, ScreenFinding finding);
};

template <typename Step> bool Checker::runThrough(const QString &where, Step &&step)
{
    static const QByteArray kCures[] = {"0", "0;0", "0;0;0"};
    QMap<int, int> cure;       // line -> index of the value it holds now
    QMap<int, QString> failed; // line -> the message it first failed with
    const auto record = [&](int line) {
        const QString &message = failed[line];
        auto known = std::find_if(m_conversions.begin(), m_conversions.end(),
                                  [&](const Conversion &c) { return c.line == line && c.message == message; });
        if (known == m_conversions.end()) {
            m_conversions.push_back({line, message, {}});
            known = m_conversions.end() - 1;
        }
        if (!known->where.contains(where))
            known->where.append(where);
    };
    for (int attempt = 0; attempt < 4 * SkinConfig::LineCount; ++attempt) {
        m_preview.config.clearLastRead();
        try {
            step();
            for (auto it = failed.cbegin(); it != failed.cend(); ++it)
                record(it.key());
            return true;
        } catch (const Error &e) {
            const int line = m_preview.config.lastRead();
            if (line >= 0 && cure.contains(line)) {
                // Still failing on a line already given a value: the next form of value.
                if (++cure[line] < int(std::size(kCures))) {
                    m_preview.config[line] = kCures[cure[line]];
                    continue;
                }
                failed.remove(line);
            } else if (line >= 0) {
                failed.insert(line, e.message());
                cure.insert(line, 0);
                m_preview.config[line] = kCures[0];
                continue;
            }
            for (auto it = failed.cbegin(); it != failed.cend(); ++it)
                if (it.key() != line)
                    record(it.key());
            m_conversions.push_back({-1, e.message(), {where}});
            return false;
        } catch (const std::exception &e) {
            m_conversions.push_back({-1, QString::fromLocal8Bit(e.what()), {where}});
            return false;
        }
    }
    return false;
}

void Checker::checkConfigurationFile()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        add(m_path, 0, Severity::Error, "unreadable",
            SkinCheck::tr("Cannot open %1: %2").arg(QDir::toNativeSeparators(m_path), file.errorString()));
        return;
    }
    // Only the part that the reader takes: a Ctrl-Z ends the file.
    QByteArray bytes = file.read(64 * 1024 * 1024);
    const qsizetype end = bytes.indexOf('\x1a');
    if (end >= 0)
        bytes.truncate(end);

    if (bytes.startsWith("\xEF\xBB\xBF"))
        add(m_path, 1, Severity::Error, "bom",
            SkinCheck::tr("The file starts with a byte-order mark, which becomes part of line 1 and spoils its "
                          "colour: save it without one"));

    int lines = 0;
    int crlf = 0;
    int lf = 0;
    int firstLoneCr = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lines;
            if (i > 0 && bytes[i - 1] == '\r')
                ++crlf;
            else
                ++lf;
        } else if (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n') && firstLoneCr == 0) {
            firstLoneCr = lines + 1;
        }
    }
    // A last line without a break is a line too.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        ++lines;
    if (lines < SkinConfig::LineCount)
        add(m_path, 0, Severity::Warning, "line-count",
            SkinCheck::tr("The file has %1 lines, not 43: lines %2 to 43 are read as empty and a save adds them")
                .arg(lines)
                .arg(lines + 1));
    else if (lines > SkinConfig::LineCount)
        add(m_path, SkinConfig::LineCount + 1, Severity::Warning, "line-count",
            SkinCheck::tr("The file has %1 lines, not 43: lines 44 to %1 are never read and a save drops them")
                .arg(lines));
    if (crlf > 0 && lf > 0)
        add(m_path, 0, Severity::Warning, "mixed-line-breaks",
            SkinCheck::tr("Mixed line breaks: %1 lines end in CR LF, %2 in LF alone").arg(crlf).arg(lf));
    if (firstLoneCr > 0)
        add(m_path, firstLoneCr, Severity::Warning, "lone-cr",
            SkinCheck::tr("A CR without LF is no line break here: it is left out and the line goes on"));
}

void Checker::checkTuningConversions()
{
    // The tuning window reads the option lines as booleans and line 22 as an integer
    // when it shows a skin; a line it cannot read stops it (and a load while it is open).
    for (const TuningControl &control : kOptionControls) {
        try {
            StrToBool(m_fileConfig[control.line]);
        } catch (const Error &e) {
            addLine(control.line, Severity::Warning, "tuning-conversion",
                    SkinCheck::tr("%1 (the tuning window cannot show this skin)").arg(e.message()));
        }
    }
    try {
        StrToInt(m_fileConfig[kTimeModeLine]);
    } catch (const Error &e) {
        addLine(kTimeModeLine, Severity::Warning, "tuning-conversion",
                SkinCheck::tr("%1 (the tuning window cannot show this skin)").arg(e.message()));
    }
}

void Checker::checkCaptions()
{
    constexpr int kCaptionLine = 9;
    const QByteArray &line9 = m_fileConfig[kCaptionLine];
    QuietDialogs dialogs;
    try {
        LoadCaptions(line9, m_folder, m_programFolder, dialogs);
    } catch (const Error &e) {
        addLine(kCaptionLine, Severity::Error, "caption-unreadable", e.message());
        return;
    }
    for (const QString &message : std::as_const(dialogs.messages))
        addLine(kCaptionLine, line9 == "default" ? Severity::Warning : Severity::Error, "caption-missing",
                SkinCheck::tr("%1 (every caption shows \"%2\")").arg(message, CaptionSet::FallbackCaption()));
    if (!dialogs.messages.isEmpty())
        return;

    QString path;
    if (line9 == "default") {
        path = m_programFolder + QStringLiteral("default/lang.txt");
    } else {
        const QString name = DecodeSkinText(line9);
        if (findSkinFile(m_folder, name, &path) == Found::ByCase)
            addLine(kCaptionLine, Severity::Warning, "caption-case",
                    SkinCheck::tr("The caption file is found only as %1, by ignoring letter case: the phone's file "
                                  "system and Windows may find it, Linux does not")
                        .arg(QFileInfo(path).fileName()));
        m_readFiles.insert(QFileInfo(path).fileName().toLower());
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    LineReader reader(file);
    QByteArray all;
    int lines = 0;
    while (!reader.atEnd() && lines <= CaptionSet::LineOfEntry().back()) {
        all += reader.readLine() + '\n';
        ++lines;
    }
    const QString shown = line9 == "default" ? QDir::toNativeSeparators(path) : path;
    const bool utf8 = DecodeSkinText(all) != DecodeCp1251(all);
    add(shown, 0, Severity::Note, "caption-encoding",
        utf8 ? SkinCheck::tr("The caption file is read as UTF-8") : SkinCheck::tr("The caption file is read as Windows-1251"));
    QStringList empty;
    for (int entry = 0; entry < CaptionSet::EntryCount; ++entry) {
        if (CaptionSet::LineOfEntry()[std::size_t(entry)] >= lines)
            empty.append(QString::number(CaptionSet::LineOfEntry()[std::size_t(entry)] + 1));
    }
    if (!empty.isEmpty())
        add(shown, lines, Severity::Warning, "caption-short",
            SkinCheck::tr("The caption file has %1 lines, not 129: the captions of lines %2 come out empty")
                .arg(lines)
                .arg(empty.join(QStringLiteral(", "))));
}

void Checker::checkInformation()
{
    const QString name = QStringLiteral("Info.txt");
    QString path;
    switch (findSkinFile(m_folder, name, &path)) {
    case Found::Missing:
        add(skinPath(name), 0, Severity::Warning, "info-missing",
            SkinCheck::tr("No Info.txt: the status bar shows \"%1\" and screenshots keep the previous skin's name")
                .arg(MissingInfoText()));
        return;
    case Found::ByCase:
        add(path, 0, Severity::Warning, "info-case",
            SkinCheck::tr("Info.txt is found only as %1, by ignoring letter case: the phone's file system and "
                          "Windows may find it, Linux does not")
                .arg(QFileInfo(path).fileName()));
        break;
    case Found::Exact:
        break;
    }
    m_readFiles.insert(QFileInfo(path).fileName().toLower());
    SkinInfo info;
    try {
        info = SkinInfo::Read(path);
    } catch (const Error &e) {
        add(path, 0, Severity::Error, "info-unreadable", e.message());
        return;
    }
    const QString fields[] = {info.SkinName, info.SkinAuthor, info.SkinVersion};
    const QString names[] = {SkinCheck::tr("name"), SkinCheck::tr("author"), SkinCheck::tr("version")};
    for (int i = 0; i < 3; ++i) {
        if (fields[i].trimmed().isEmpty())
            add(path, i + 1, Severity::Warning, "info-field-empty",
                SkinCheck::tr("Line %1 should hold the skin's %2 and is empty").arg(i + 1).arg(names[i]));
    }
}

bool Checker::load()
{
    m_preview.config = m_fileConfig;
    // The screens are composed from the lines as the file has them: a line that failed
    // while loading fails there again, on every screen that reads it.
    return runThrough(SkinCheck::tr("loading"), [this] { m_preview.LoadConfiguredSkin(); });
}

void Checker::screenFinding(const QString &key, const QString &screen, ScreenFinding finding)
{
    auto known = m_findings.find(key);
    if (known == m_findings.end())
        known = m_findings.insert(key, std::move(finding));
    if (!known->screens.contains(screen))
        known->screens.append(screen);
}

void Checker::composeScreen(const QString &screen)
{
    m_preview.state.CurrentScreen = screen;
    // Twice, as the timer composes once more: the second pass places the list against
    // the notify bar that the first one drew.
    m_preview.ComposePictureLayer();
    m_preview.ComposePictureLayer();
}

void Checker::checkScreens()
{
    for (const QString &screen :
         {Screen::Background, Screen::Browser, Screen::PlayerMin, Screen::PlayerMax, Screen::Options}) {
        m_preview.config = m_fileConfig;
        if (!runThrough(screen, [&] { composeScreen(screen); }))
            continue;
        checkScreenPictures(screen);
        checkScreenTexts(screen);
    }
    m_preview.config = m_fileConfig;
}

void Checker::checkScreenPictures(const QString &screen)
{
    const PictureStack &s = m_preview.stack;
    const QRect screenRect = m_preview.screenRect();
    for (const ImageSlot *slot : s.order()) {
        if (!slot->visible() || !slot->name().startsWith(QLatin1String("ic_")) || slot == &s.ic_bg ||
            slot->picture().isNull())
            continue;
        const QRect drawn = slot->rect().intersected(QRect(slot->rect().topLeft(), slot->picture().size()));
        if (!drawn.isEmpty() && !screenRect.contains(drawn)) {
            const QRect inside = drawn.intersected(screenRect);
            const int outside = drawn.width() * drawn.height() - inside.width() * inside.height();
            screenFinding(QStringLiteral("cut ") + slot->name(), screen,
                          {Severity::Warning, "picture-cut", slot->name(), -1,
                           SkinCheck::tr("%1 is cut at the screen's edge: %2 of its pixels lie outside the %3x%4 "
                                         "screen")
                               .arg(slot->name())
                               .arg(outside)
                               .arg(screenRect.width())
                               .arg(screenRect.height() + s.p_top.height()),
                           {}});
        }
        // A bar fixed larger than its picture leaves a gap that shows what lies beneath;
        // keyed pictures (the selection bar) are see-through anyway.
        const QSize picture = slot->picture().size();
        if (!slot->keyed() && (slot->width() > picture.width() || slot->height() > picture.height())) {
            screenFinding(QStringLiteral("uncovered ") + slot->name(), screen,
                          {Severity::Warning, "bar-size", slot->name(), -1,
                           SkinCheck::tr("%1 stands %2x%3 pixels large but its picture is %4x%5: the rest shows "
                                         "what lies beneath")
                               .arg(slot->name())
                               .arg(slot->width())
                               .arg(slot->height())
                               .arg(picture.width())
                               .arg(picture.height()),
                           {}});
        }
    }
}

void Checker::checkScreenTexts(const QString &screen)
{
    PictureStack &s = m_preview.stack;
    const SkinPalette palette = m_preview.palette;
    const QRect screenRect = m_preview.screenRect();

    // What lies under the texts: the screen without the text layer, and the soft bar's
    // own picture before its labels.
    const bool layerShown = s.txt_layer.visible();
    s.txt_layer.hide();
    const QImage beneath = RenderRect(s, screenRect, Qt::black, Qt::black).convertToFormat(QImage::Format_RGB32);
    s.txt_layer.setVisible(layerShown);
    const QImage bar = m_preview.readPicture(m_preview.skinFile(QStringLiteral("ic_softbar.png")))
                           .convertToFormat(QImage::Format_RGB32);
    const QPoint layerAt = s.txt_layer.rect().topLeft() - screenRect.topLeft();

    // The same screen once more with a colour of its own for every entry, so that each
    // text pixel tells which colour line drew it.
    SkinPalette probe;
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        probe.colours[std::size_t(entry)] = ColourValue(0x102030u + 0x0b0b0bu * ColourValue(entry));
    m_preview.palette = probe;
    try {
        m_preview.ComposePictureLayer();
    } catch (const Error &) {
    }
    m_preview.palette = palette;

    QHash<QRgb, int> entryOfProbe;
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        entryOfProbe.insert(ToQColor(probe.colours[std::size_t(entry)]).rgb(), entry);

    struct Count {
        int pixels = 0;
        int hidden = 0;
    };
    std::array<Count, SkinPalette::EntryCount> counts{};
    const auto tally = [&](const QImage &drawn, const QImage &under, const QPoint &offset) {
        const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const auto found = entryOfProbe.constFind(image.pixel(x, y));
                if (found == entryOfProbe.cend() || *found == SkinPalette::BackColor)
                    continue;
                const QPoint at(x + offset.x(), y + offset.y());
                if (!under.rect().contains(at))
                    continue;
                Count &count = counts[std::size_t(*found)];
                ++count.pixels;
                const QRgb real = ToQColor(palette[SkinPalette::Entry(*found)]).rgb();
                if (real == ToQColor(palette[SkinPalette::BackColor]).rgb() || under.pixel(at) == real)
                    ++count.hidden;
            }
        }
    };
    tally(s.txt_layer.picture(), beneath, layerAt);
    if (s.ic_softbar.visible())
        tally(s.ic_softbar.picture(), bar, QPoint(0, 0));

    // A colour line that does not convert holds a stand-in colour here: nothing to say.
    const auto failed = [this](int line) {
        return std::any_of(m_conversions.cbegin(), m_conversions.cend(),
                           [line](const Conversion &c) { return c.line == line; });
    };
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
        const Count &count = counts[std::size_t(entry)];
        const int line = SkinPalette::LineOfEntry[std::size_t(entry)];
        if (count.pixels == 0 || count.hidden < count.pixels || failed(line) ||
            failed(SkinPalette::LineOfEntry[SkinPalette::BackColor]))
            continue;
        const QRgb colour = ToQColor(palette[SkinPalette::Entry(entry)]).rgb();
        const QString why =
            colour == ToQColor(palette[SkinPalette::BackColor]).rgb()
                ? SkinCheck::tr("it is the background colour of line 1, which the text layer leaves out")
                : SkinCheck::tr("it is drawn on its own colour %1").arg(hexColour(colour));
        screenFinding(QStringLiteral("text %1").arg(line, 2, 10, QLatin1Char('0')), screen,
                      {Severity::Warning, "text-invisible", {}, line,
                       SkinCheck::tr("The texts in the colour of this line cannot be seen: %1").arg(why), {}});
    }
    // The probe colours must not stay on the screen.
    try {
        m_preview.ComposePictureLayer();
    } catch (const Error &) {
    }
}

void Checker::checkPictureFiles()
{
    const QList<Preview::SkinPicture> pictures = Preview::SkinPictures(m_fileConfig);
    for (const Preview::SkinPicture &picture : pictures) {
        QString path;
        const Found found = findSkinFile(m_folder, picture.file, &path);
        const ImageSlot *slot = m_preview.stack.find(picture.slot);
        if (found == Found::Missing) {
            QString message = SkinCheck::tr("%1 is missing: %2 shows nothing").arg(picture.file, picture.slot);
            if (picture.slot == QLatin1String("ic_softbar"))
                message += SkinCheck::tr(", and without a soft bar the layout is not chosen by it");
            if (picture.file.endsWith(QLatin1String(".gif")) &&
                QFileInfo(SkinFilePath(m_folder, picture.slot + QStringLiteral(".png"))).isFile())
                message += SkinCheck::tr(" (the PNG file is there: line 32 set to true reads it)");
            if (picture.file == QLatin1String("ic_bg.png"))
                message += SkinCheck::tr(" (line 20 asks for it)");
            add(skinPath(picture.file), 0, Severity::Error, "picture-missing", message, picture.slot);
            continue;
        }
        m_readFiles.insert(QFileInfo(path).fileName().toLower());
        if (found == Found::ByCase)
            add(path, 0, Severity::Warning, "picture-case",
                SkinCheck::tr("%1 is found only as %2, by ignoring letter case: the phone's file system and Windows "
                              "may find it, Linux does not")
                    .arg(picture.file, QFileInfo(path).fileName()),
                picture.slot);

        // The load put the picture in its slot already (the soft bar's is drawn on since).
        const bool inSlot = slot && !picture.onPress && slot != &m_preview.stack.ic_softbar;
        const QImage loaded = inSlot ? slot->picture() : PhoneModel::loadPicture(path);
        if (loaded.isNull() || loaded.width() == 0 || loaded.height() == 0) {
            add(path, 0, Severity::Error, "picture-undecodable",
                SkinCheck::tr("%1 cannot be read as a picture (or is larger than %2 pixels a side): %3 shows nothing")
                    .arg(QFileInfo(path).fileName())
                    .arg(TBitmapPlus::MaxSide)
                    .arg(picture.slot),
                picture.slot);
            continue;
        }
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        const QByteArray content = reader.format();
        if (!content.isEmpty() && content != formatOfSuffix(path))
            add(path, 0, Severity::Warning, "picture-format",
                SkinCheck::tr("%1 holds a %2 picture, not what its name says").arg(QFileInfo(path).fileName(),
                                                                                    QString::fromLatin1(content).toUpper()),
                picture.slot);
        if (reader.imageCount() > 1)
            add(path, 0, Severity::Note, "picture-animated",
                SkinCheck::tr("%1 has %2 frames: only the first one shows").arg(QFileInfo(path).fileName()).arg(reader.imageCount()),
                picture.slot);
        if (slot && slot->keyed()) {
            // The file's own alpha, which the load flattens on white.
            QImageReader rawReader(path);
            checkKeyColour(*slot, loaded, path, rawReader.read());
        }
    }
}

void Checker::checkKeyColour(const ImageSlot &slot, const QImage &picture, const QString &file, const QImage &raw)
{
    const int w = picture.width();
    const int h = picture.height();
    // The slot's own rule takes the key: the bottom-left pixel.
    ImageSlot probe(slot.name(), true, QRect(0, 0, w, h));
    probe.setPicture(picture);
    const std::optional<QRgb> keyed = probe.keyColour();
    if (!keyed)
        return;
    const QRgb key = *keyed | 0xff000000u;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QImage alpha = raw.isNull() ? QImage() : raw.convertToFormat(QImage::Format_ARGB32);
    const bool hasAlpha = !alpha.isNull() && alpha.size() == image.size() && raw.hasAlphaChannel();
    const QString name = QFileInfo(file).fileName();

    if (hasAlpha) {
        const int cornerAlpha = qAlpha(alpha.pixel(0, h - 1));
        if (cornerAlpha > 0 && cornerAlpha < 255)
            add(file, 0, Severity::Warning, "key-half-transparent",
                SkinCheck::tr("The bottom-left pixel of %1 is half transparent: flattened on white it gives the key "
                              "colour %2, and only pixels of exactly that colour vanish")
                    .arg(name, hexColour(key)),
                slot.name());
    }

    // Key pixels that vanish but were not meant to: opaque ones in a picture with
    // transparency, otherwise those not joined to the key-coloured ground at the edges.
    std::vector<char> ground(std::size_t(w) * std::size_t(h), 0);
    const auto isKey = [&](int x, int y) { return (image.pixel(x, y) | 0xff000000u) == key; };
    int keyPixels = 0;
    if (!hasAlpha) {
        std::vector<QPoint> todo;
        for (int x = 0; x < w; ++x)
            for (int y : {0, h - 1})
                todo.emplace_back(x, y);
        for (int y = 0; y < h; ++y)
            for (int x : {0, w - 1})
                todo.emplace_back(x, y);
        while (!todo.empty()) {
            const QPoint p = todo.back();
            todo.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h)
                continue;
            char &mark = ground[std::size_t(p.y()) * std::size_t(w) + std::size_t(p.x())];
            if (mark || !isKey(p.x(), p.y()))
                continue;
            mark = 1;
            todo.emplace_back(p.x() + 1, p.y());
            todo.emplace_back(p.x() - 1, p.y());
            todo.emplace_back(p.x(), p.y() + 1);
            todo.emplace_back(p.x(), p.y() - 1);
        }
    }
    int inside = 0;
    QPoint first;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isKey(x, y))
                continue;
            ++keyPixels;
            const bool meant = hasAlpha ? qAlpha(alpha.pixel(x, y)) == 255
                                        : !ground[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            if (meant && !(x == 0 && y == h - 1)) {
                if (inside++ == 0)
                    first = QPoint(x, y);
            }
        }
    }
    if (inside > 0)
        add(file, 0, Severity::Warning, "key-inside",
            SkinCheck::tr("%1 pixels of %2 have the key colour %3 of its bottom-left pixel and vanish on the phone "
                          "(the first at %4, %5)")
                .arg(inside)
                .arg(name, hexColour(key))
                .arg(first.x())
                .arg(first.y()),
            slot.name());
    else if (keyPixels == 1)
        add(file, 0, Severity::Warning, "key-corner-only",
            SkinCheck::tr("No pixel of %1 but the bottom-left one has its key colour %2: that corner pixel vanishes "
                          "and nothing else does")
                .arg(name, hexColour(key)),
            slot.name());
}

void Checker::checkSizes()
{
    const PictureStack &s = m_preview.stack;
    const bool large = m_preview.state.LargeLayout;
    const int W = s.p_screen.width();
    const int H = s.p_screen.height();
    const QString layout = large ? SkinCheck::tr("large layout (176x220)") : SkinCheck::tr("small layout (128x160)");
    const QString softBar = skinPath(QStringLiteral("ic_softbar.png"));
    const QString barPath = SkinFilePath(m_folder, QStringLiteral("ic_softbar.png"));
    const int barWidth = s.ic_softbar.picture().width();
    if (barWidth > 0) {
        add(barPath, 0, Severity::Note, "layout",
            SkinCheck::tr("The soft bar is %1 pixels wide: the skin shows in the %2").arg(barWidth).arg(layout),
            QStringLiteral("ic_softbar"));
        if (barWidth != W)
            add(barPath, 0, Severity::Warning, "bar-size",
                SkinCheck::tr("The soft bar is %1 pixels wide, the screen of the %2 is %3").arg(barWidth).arg(layout).arg(W),
                QStringLiteral("ic_softbar"));
    } else {
        add(softBar, 0, Severity::Note, "layout", SkinCheck::tr("Without a soft bar picture the skin shows in the %1").arg(layout),
            QStringLiteral("ic_softbar"));
    }

    const auto picturePath = [this](const ImageSlot &slot) { return SkinFilePath(m_folder, slot.name() + QStringLiteral(".png")); };
    if (IsOptionOn(m_fileConfig[19]) && !s.ic_bg.picture().isNull()) {
        const QSize size = s.ic_bg.picture().size();
        if (size.width() < W || size.height() < H)
            add(picturePath(s.ic_bg), 0, Severity::Warning, "background-size",
                SkinCheck::tr("The background is %1x%2, smaller than the %3x%4 screen area of the %5: the rest shows "
                              "the program's own picture")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(W)
                    .arg(H)
                    .arg(layout),
                s.ic_bg.name());
        else if (size.width() > W || size.height() > H)
            add(picturePath(s.ic_bg), 0, Severity::Note, "background-size",
                SkinCheck::tr("The background is %1x%2, larger than the %3x%4 screen area of the %5: it is cut")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(W)
                    .arg(H)
                    .arg(layout),
                s.ic_bg.name());
    }
    for (const ImageSlot *bar : {&s.ic_top, &s.ic_notify}) {
        const int width = bar->picture().width();
        if (width > 0 && width < W)
            add(picturePath(*bar), 0, Severity::Warning, "bar-size",
                SkinCheck::tr("%1 is %2 pixels wide, narrower than the %3 pixels of the %4")
                    .arg(bar->name())
                    .arg(width)
                    .arg(W)
                    .arg(layout),
                bar->name());
    }
    const int pitch = PictureLayer::RowPitch(large);
    QList<const ImageSlot *> rowIcons = {&s.ic_fcheck, &s.ic_fcheck2, &s.ic_fcheck3};
    if (IsOptionOn(m_fileConfig[32]))
        rowIcons += {&s.ic_ls_folder, &s.ic_ls_file, &s.ic_ls_music, &s.ic_ls_picture, &s.ic_ls_text};
    for (const ImageSlot *icon : std::as_const(rowIcons)) {
        const int height = icon->picture().height();
        if (height > pitch)
            add(picturePath(*icon), 0, Severity::Warning, "row-overlap",
                SkinCheck::tr("%1 is %2 pixels high, more than the %3 pixels between rows of the %4: the rows overlap")
                    .arg(icon->name())
                    .arg(height)
                    .arg(pitch)
                    .arg(layout),
                icon->name());
    }
    // The notify bar's fields: x and width from the screen's left edge.
    for (int line = 5; line <= 8; ++line) {
        try {
            const FieldParts parts = SplitField(m_fileConfig[line]);
            const int x = StrToInt(parts.x);
            const int w = StrToInt(parts.w);
            const int y = StrToInt(parts.y);
            if (x < 0 || w < 0 || y < 0 || qint64(x) + w > W)
                addLine(line, Severity::Warning, "field-outside",
                        SkinCheck::tr("The field from x %1, %2 wide, at y %3 lies outside the %4 pixels of the %5")
                            .arg(x)
                            .arg(w)
                            .arg(y)
                            .arg(W)
                            .arg(layout));
        } catch (const Error &) {
        }
    }
}

void Checker::checkFolder()
{
    const QDir folder(m_folder.isEmpty() ? QStringLiteral(".") : m_folder);
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    const QString lssName = QFileInfo(m_path).fileName();
    for (const QString &entry : entries) {
        if (isStrayName(entry)) {
            add(skinPath(entry), 0, Severity::Note, "stray-file",
                SkinCheck::tr("%1 looks like a backup or a cache, not part of the skin").arg(entry));
        } else if (isPictureName(entry) && !m_readFiles.contains(entry.toLower()) && entry != lssName) {
            add(skinPath(entry), 0, Severity::Note, "picture-unused",
                SkinCheck::tr("%1 is never read with the options as they are").arg(entry));
        }
    }
}

void Checker::reportConversions()
{
    for (const Conversion &conversion : m_conversions) {
        QStringList screens = conversion.where;
        const bool onLoad = screens.removeAll(SkinCheck::tr("loading")) > 0;
        QString message = conversion.message;
        if (onLoad && screens.isEmpty())
            message = SkinCheck::tr("%1 (the skin does not load)").arg(message);
        else if (!screens.isEmpty())
            message = SkinCheck::tr("%1 (on screens %2)").arg(message, screenList(screens));
        if (conversion.line >= 0)
            addLine(conversion.line, Severity::Error, "conversion", message);
        else
            add(m_path, 0, Severity::Error, "load-failed", message);
    }
}

void Checker::reportScreenFindings()
{
    for (const ScreenFinding &finding : std::as_const(m_findings)) {
        const QString message = SkinCheck::tr("%1 (on screens %2)").arg(finding.message, screenList(finding.screens));
        if (finding.line >= 0)
            addLine(finding.line, finding.severity, finding.code, message);
        else
            add(SkinFilePath(m_folder, finding.slot + QStringLiteral(".png")), 0, finding.severity, finding.code,
                message, finding.slot);
    }
}

QList<Problem> Checker::run()
{
    checkConfigurationFile();
    if (!m_problems.isEmpty() && m_problems.constFirst().code == QLatin1String("unreadable"))
        return m_problems;
    try {
        m_fileConfig = SkinConfig::Read(m_path);
    } catch (const Error &e) {
        add(m_path, 0, Severity::Error, "unreadable", e.message());
        return m_problems;
    }
    m_readFiles.insert(QFileInfo(m_path).fileName().toLower());
    checkTuningConversions();
    checkCaptions();
    checkInformation();
    if (load()) {
        checkSizes();
        checkScreens();
    }
    reportConversions();
    reportScreenFindings();
    checkPictureFiles();
    checkFolder();

    std::stable_sort(m_problems.begin(), m_problems.end(), [](const Problem &a, const Problem &b) {
        const int byFile = QString::compare(a.file, b.file);
        if (byFile != 0)
            return byFile < 0;
        return a.line < b.line;
    });
    return m_problems;
}

} // namespace

QList<Problem> SkinCheck::Check(const QString &skinPath, const QString &programFolder)
{
    return Checker(skinPath, programFolder).run();
}

QString SkinCheck::TuningControlOfLine(int line)
{
    for (const TuningControl &control : kOptionControls) {
        if (control.line == line)
            return QLatin1String(control.name);
    }
    if (line == kTimeModeLine)
        return QStringLiteral("rg_time");
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
        if (SkinPalette::LineOfEntry[std::size_t(entry)] == line)
            return QLatin1String(kColourControls[entry]);
    }
    return {};
}

} // namespace lsp
