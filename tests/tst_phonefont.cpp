/*
 * Compares text drawn from the program's own glyph tables with the same text drawn through the
 * system's fonts, checks which characters have a glyph, and renders whole screens under altered
 * font settings. The first two tests run once for each entry of kFaces, with the entry's index as
 * their data, and rest on the helpers in the unnamed namespace. The last one starts the program
 * with its own configuration folders and compares the pictures it writes with those of a run in
 * the ordinary environment.
 */
#include "programrun.h"
#include "render/phonecoverage.h"
#include "render/phoneface.h"
#include "render/phonetext.h"
#include "skin/textcodec.h"
#include "../tools/phoneglyphs/systemtext.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <random>

using namespace lsp;

// The phone's texts come from the glyph tables the program carries: on a machine set up
// as the tables were drawn (a default Debian 12) they are the system's very pixels, and
// no font set-up of the user's or the machine's changes a pixel of the phone.
class TstPhoneFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tablesAreTheSystemsPixels_data();
    void tablesAreTheSystemsPixels();
    void coverageAndTheBox_data();
    void coverageAndTheBox();
    void fontSetUpsChangeNoPixel_data();
    void fontSetUpsChangeNoPixel();

private:
    // Holds the configuration, cache and pictures of fontSetUpsChangeNoPixel(), one subfolder for
    // each row, and is deleted with the test object.
    QTemporaryDir m_dir;
};

namespace {

// One face under both of its measures: the phone's drawing functions take points, the system's
// font takes pixels.
struct Face {
    int points;
    int pixels;
    bool bold;
};

// The pixel sizes are the point sizes at 96 dots per inch, rounded: 8 points give 10.67, so 11; 10
// give 13.33, so 13; 11 give 14.67, so 15. A wrong pair would compare two different sizes and fail
// nearly everywhere.
const QList<Face> kFaces = {{8, 11, false}, {8, 11, true},  {9, 12, false},  {9, 12, true},
                            {10, 13, false}, {10, 13, true}, {11, 15, false}, {11, 15, true}};

// Expands the coverage table into single characters. Both ends of a range belong to it, and codes
// that Unicode leaves unassigned, or that are halves of a surrogate pair, are passed over because
// no text can hold them as characters.
QList<char32_t> coveredCharacters()
{
    QList<char32_t> characters;
    for (const CodeRange &range : kPhoneTextCoverage) {
        for (char32_t code = range.first; code <= range.last; ++code) {
            if (QChar::category(code) != QChar::Other_NotAssigned && !QChar::isSurrogate(code))
                characters.append(code);
        }
    }
    return characters;
}

// What the system lays out otherwise than glyph by glyph, left to right: the marks that
// it places over the letter before them, the controls that reorder what follows, and
// U+009C, where it ends a text (its mark between variants of a text).
bool laidOutBySystem(char32_t code)
{
    // These characters are left out of the pixel comparison only; coverageAndTheBox() still
    // demands a glyph for each of them that is covered.
    return QChar::category(code) == QChar::Mark_NonSpacing || QChar::category(code) == QChar::Mark_Enclosing ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) || code == 0x200F ||
           code == 0x9C;
}

// A code above U+FFFF becomes two QChars here, so the result may be longer than one although it is
// a single character.
QString text(char32_t code)
{
    return QString::fromUcs4(&code, 1);
}

QImage blank()
{
    // Both drawings start from the same opaque ground, so any pixel that differs comes from the
    // text.
    QImage surface(260, 48, QImage::Format_RGB32);
    surface.fill(0xff102030u);
    return surface;
}

// The pixels that differ between the tables' text and the system's, as a message.
QString differenceOf(const QString &line, const Face &face)
{
    // Position, text and colour are the same for both drawings; only the source of the glyphs
    // differs.
    QImage carried = blank();
    DrawPhoneText(carried, 9, 11, line, face.points, face.bold, 0xfff0e010u);
    QImage system = blank();
    systemtext::Draw(system, 9, 11, line, systemtext::Font(face.pixels, face.bold), 0xfff0e010u);
    const int systemWidth = QFontMetrics(systemtext::Font(face.pixels, face.bold)).horizontalAdvance(line);
    // Equal pixels are not enough: a wrong advance after the last character, or after a space at
    // the end, shows in no pixel and is caught by the width. An empty result means no difference,
    // and the callers test for just that.
    if (carried == system && PhoneTextCells(line, face.points, face.bold).width() == systemWidth)
        return {};
    // Control characters and spaces cannot be told apart in a printed line, so the message also
    // gives the codes, padded to four digits: a tab reads U+0009.
    QStringList codes;
    for (const char32_t code : line.toUcs4())
        codes << QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0'));
    return QStringLiteral("%1 (%2): width %3, the system's %4")
        .arg(line, codes.join(QLatin1Char(' ')))
        .arg(PhoneTextCells(line, face.points, face.bold).width())
        .arg(systemWidth);
}

// A row for each of the phone's faces.
void addFaceRows()
{
    // The row carries an index into kFaces instead of the face itself. Size and weight go into the
    // row's name, as in "8 pt (11 px) bold", which keeps the names distinct.
    QTest::addColumn<int>("face");
    for (qsizetype i = 0; i < kFaces.size(); ++i)
        QTest::addRow("%d pt (%d px)%s", kFaces.at(i).points, kFaces.at(i).pixels, kFaces.at(i).bold ? " bold" : "")
            << int(i);
}

const QString kMidnight = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");
const QString kDaylight = QStringLiteral(LSP_SOURCE_DIR "/examples/daylight/daylight.lss");

} // namespace

void TstPhoneFont::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TstPhoneFont::tablesAreTheSystemsPixels_data()
{
    addFaceRows();
}

// Every covered character alone and between others, and random lines of them with tabs,
// as the system drew them when the tables were made. Skipped where the system's fonts are
// not those (the phone's pixels do not depend on it; only this comparison does).
void TstPhoneFont::tablesAreTheSystemsPixels()
{
    QFETCH(int, face);
    // A FONTCONFIG_FILE in the environment replaces the system's font settings, so even with the
    // right fonts installed the system's drawing would no longer be a valid reference.
    if (!systemtext::HasTheFaces() || !qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        QSKIP("The system draws no Liberation Sans here (fonts-liberation2 is not installed)");
    const Face &which = kFaces.at(face);
    QStringList wrong;
    // Collects the characters that pass the filter, so that the random lines below are built from
    // the same set.
    QList<char32_t> laidOut;
    for (const char32_t code : coveredCharacters()) {
        if (laidOutBySystem(code))
            continue;
        laidOut.append(code);
        // Alone, a character shows its own pixels and width; between H and x, it also shows that
        // the next letter starts where the system starts it.
        for (const QString &line : {text(code), QStringLiteral("H") + text(code) + QStringLiteral("x")}) {
            const QString difference = differenceOf(line, which);
            if (!difference.isEmpty())
                wrong << difference;
        }
    }
    // The seed depends on the face alone and the generator's sequence is fixed by the C++
    // standard, so a failing line comes back on every run.
    std::mt19937 random(1234u + uint(face));
    for (int i = 0; i < 400; ++i) {
        QString line;
        const int length = 1 + int(random() % 24);
        // About one character in twelve is a tab. How wide a tab is depends on where it starts, so
        // tabs at random places try many distances to the next stop. The list must not be empty
        // here, as its size is the divisor.
        for (int c = 0; c < length; ++c)
            line += random() % 12 == 0 ? QStringLiteral("\t") : text(laidOut.at(random() % laidOut.size()));
        const QString difference = differenceOf(line, which);
        if (!difference.isEmpty())
            wrong << difference;
    }
    // Plain lines in Latin and Cyrillic, with tabs at the start and doubled in the middle, cases
    // that random text seldom brings together.
    for (const QString &line : {QStringLiteral("Song1 - Artist1"), QStringLiteral("Папка 1"),
                                QStringLiteral("\tтаб\t\tконец"), QStringLiteral("12:34 / 56:07")}) {
        const QString difference = differenceOf(line, which);
        if (!difference.isEmpty())
            wrong << difference;
    }
    // Differences are gathered instead of stopping at the first, so the message can show a
    // pattern; it is cut to twelve entries to stay readable.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 12).join(QLatin1Char('\n'))));
}

void TstPhoneFont::coverageAndTheBox_data()
{
    addFaceRows();
}

// Whatever a Windows-1251 caption file holds, and the covered ranges, have glyphs of
// their own; any other character is the box, once for each character.
void TstPhoneFont::coverageAndTheBox()
{
    QFETCH(int, face);
    const Face &which = kFaces.at(face);
    const PhoneFace &phone = PhoneFace::of(which.points, which.bold);
    QByteArray everyByte;
    // All 256 values are run, not just the letters. That takes in the control codes and 0x98,
    // which Windows-1251 leaves undefined: whatever the decoder makes of them needs a glyph too.
    for (int byte = 0; byte < 256; ++byte)
        everyByte.append(char(byte));
    for (const char32_t code : DecodeCp1251(everyByte).toUcs4())
        QVERIFY2(phone.holds(code), qPrintable(QStringLiteral("U+%1").arg(uint(code), 4, 16)));
    for (const char32_t code : coveredCharacters())
        QVERIFY2(phone.holds(code), qPrintable(QStringLiteral("U+%1").arg(uint(code), 4, 16)));

    const auto drawn = [&which](const QString &line) {
        QImage surface = blank();
        DrawPhoneText(surface, 3, 4, line, which.points, which.bold, 0xffffffffu);
        return surface;
    };
    // U+E000 is a private-use code outside the coverage, so it serves as the pattern for the box.
    // The letters on both sides show that the box also takes up the right room.
    const QString box = QStringLiteral("a") + QChar(0xE000) + QStringLiteral("b");
    // A symbol, a Chinese character, a character stored as two QChars and a lone half of a pair.
    // The third must give one box, not two, and the last must not swallow the b after it.
    const QList<QString> outside = {QStringLiteral("a\u266Bb"), QStringLiteral("a\u4E2Db"),
                                    QStringLiteral("a") + text(0x1F600) + QStringLiteral("b"),
                                    QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")};
    for (const QString &line : outside) {
        QCOMPARE(drawn(line), drawn(box));
        QCOMPARE(PhoneTextCells(line, which.points, which.bold), PhoneTextCells(box, which.points, which.bold));
    }
    // Had the box no pixels, the comparisons above could all pass on blank gaps. Here it must
    // differ from a space.
    QVERIFY(drawn(box) != drawn(QStringLiteral("a b")));
}

void TstPhoneFont::fontSetUpsChangeNoPixel_data()
{
    QTest::addColumn<QString>("userConf");
    QTest::addColumn<QString>("systemConf");
    // The opening shared by the settings files below; each row adds its rules and closes the
    // fontconfig element.
    const QString head = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>");
    // A user's file that changes how glyphs are drawn once the font has been chosen: smoothing,
    // hinting and subpixel order.
    QTest::newRow("antialiasing, autohinting, slight hinting, subpixel order")
        << head + QStringLiteral("<match target=\"font\">"
                                 "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
                                 "<edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>"
                                 "<edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>"
                                 "<edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>"
                                 "<edit name=\"rgba\" mode=\"assign\"><const>rgb</const></edit>"
                                 "<edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>"
                                 "</match></fontconfig>")
        << QString();
    // This rule works on the request, before a font is chosen, and its strong binding puts the
    // replacement ahead of the family asked for.
    QTest::newRow("the phone's family another font")
        << head + QStringLiteral("<match target=\"pattern\"><test name=\"family\"><string>Liberation Sans</string>"
                                 "</test><edit name=\"family\" mode=\"assign\" binding=\"strong\">"
                                 "<string>DejaVu Serif</string></edit></match></fontconfig>")
        << QString();
    // This text replaces the whole system configuration instead of adding to it, so DejaVu's
    // folder is the only one that fontconfig searches.
    QTest::newRow("a system without the Liberation fonts")
        << QString()
        << head + QStringLiteral("<dir>/usr/share/fonts/truetype/dejavu</dir></fontconfig>");
}

// Every screen of both example skins, drawn headless and by the window's widgets, under
// font set-ups that change the system's text: the same pixels as under none.
void TstPhoneFont::fontSetUpsChangeNoPixel()
{
    QFETCH(QString, userConf);
    QFETCH(QString, systemConf);
    // A folder for each row, with a number made from its tag, keeps one row's settings and font
    // cache away from the next.
    const QString root = m_dir.filePath(QString::number(QTest::currentDataTag() ? qHash(QTest::currentDataTag()) : 0));
    // fontconfig looks for the user's fonts.conf below the first folder and may keep its cache
    // below the second. Pointing both into the test's folder shuts out the files of whoever runs
    // the test.
    QHash<QString, QString> variables{{QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config")},
                                      {QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache")}};
    QVERIFY(QDir().mkpath(root + QStringLiteral("/config/fontconfig")));
    // The file object goes out of scope at the return, which closes the file, so its text is on
    // disk before the program starts.
    const auto write = [](const QString &path, const QString &text) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    };
    if (!userConf.isEmpty())
        QVERIFY(write(root + QStringLiteral("/config/fontconfig/fonts.conf"), userConf));
    if (!systemConf.isEmpty()) {
        QVERIFY(write(root + QStringLiteral("/fonts.conf"), systemConf));
        // Set for the row with a system file alone; the other rows keep the machine's
        // configuration and add the user's file to it.
        variables.insert(QStringLiteral("FONTCONFIG_FILE"), root + QStringLiteral("/fonts.conf"));
    }

    // The keys are pressed from the browser, where the phone starts. For the options, left and
    // left lead through player_min to player_max, right goes back to the browser and menu opens
    // the options; one more red leads to the background.
    const QList<QPair<QString, QString>> screens = {{QStringLiteral("browser"), QString()},
                                                    {QStringLiteral("player_min"), QStringLiteral("left")},
                                                    {QStringLiteral("player_max"), QStringLiteral("left,left")},
                                                    {QStringLiteral("options"), QStringLiteral("left,left,right,menu")},
                                                    {QStringLiteral("background"),
                                                     QStringLiteral("left,left,right,menu,red")}};
    for (const QString &skin : {kMidnight, kDaylight}) {
        const bool large = skin == kMidnight;
        // the phone's screen inside the window's client area
        const QRect screen = large ? QRect(5, 65, 176, 205) : QRect(31, 81, 128, 149);
        for (const auto &[name, keys] : screens) {
            const QString plain = root + QStringLiteral("/plain.png");
            const QString headless = root + QStringLiteral("/headless.png");
            const QString window = root + QStringLiteral("/window.png");
            // The reference is drawn without the changed variables, and once for each screen, so
            // the test needs no stored pictures.
            QCOMPARE(RunProgram({QStringLiteral("--render"), plain, QStringLiteral("--keys"), keys, skin}).exitCode, 0);
            QCOMPARE(RunProgram({QStringLiteral("--render"), headless, QStringLiteral("--keys"), keys, skin}, 300, {},
                                variables)
                         .exitCode,
                     0);
            QCOMPARE(RunProgram({QStringLiteral("--render"), window, QStringLiteral("--window"), QStringLiteral("--keys"),
                                 keys, skin},
                                300, {}, variables)
                         .exitCode,
                     0);
            // QImage counts pictures in different formats as unequal even when they look the same,
            // so all three are brought to one format first.
            const QImage expected = QImage(plain).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(QImage(headless).convertToFormat(QImage::Format_RGB32) == expected,
                     qPrintable(QFileInfo(skin).baseName() + QLatin1Char(' ') + name + QStringLiteral(" headless")));
            // The window's picture is larger than the phone's screen, so the screen's rectangle is
            // cut out before comparing.
            QVERIFY2(QImage(window).convertToFormat(QImage::Format_RGB32).copy(screen) == expected,
                     qPrintable(QFileInfo(skin).baseName() + QLatin1Char(' ') + name + QStringLiteral(" in the window")));
        }
    }
}

// The comparison with the system's text uses fonts and font metrics, which need a GUI application.
QTEST_MAIN(TstPhoneFont)
#include "tst_phonefont.moc"
