/*
 * Checks how screenshots get their file names, are saved beside earlier ones and are encoded as
 * PNG. The name tests give Screenshot::FileName and FreePath fixed input and compare whole names;
 * the saving tests let Save write below a temporary folder of their own and read the result back
 * through Qt. Failures are expected as a thrown Error, whose message is searched. The encoder test
 * needs no files: it decodes the bytes of PngEncoder in memory and compares them with the picture
 * from Magnify. The tests share no state, so each can run alone.
 */
#include "render/picturestack.h"
#include "render/pngencoder.h"
#include "render/screenshot.h"
#include "skin/lsperror.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace lsp;

// Qt Test calls a slot once for each row that its partner ending in _data has added, and a slot
// without such a partner once. A new row needs a value for every column, in the order of the
// addColumn calls.
class TstScreenshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileName_data();
    void fileName();
    void firstFreeNumber_data();
    void firstFreeNumber();
    void allNamesTaken();
    void savesIntoNewFolder();
    void savesNextToEarlierShots();
    void takenByALink_data();
    void takenByALink();
    void everyScreenOfALongName();
    void failureNamesPathAndReason_data();
    void failureNamesPathAndReason();
    void encodedPictures_data();
    void encodedPictures();
};

namespace {

// Leaves an empty file at the path. A failed QVERIFY in here marks the test as failed but returns
// only from this helper, so the caller goes on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The one red pixel lies off the diagonal, so a picture that was flipped or had its axes swapped
// would not compare equal. It also sets the smallest size allowed: 4 wide and 5 high.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(3, 4, qRgb(250, 0, 0));
    return image;
}

} // namespace

void TstScreenshot::fileName_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("skinName");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 0 << "Neon"
                           << "browser"
                           << "Neon_browser_0.png";
    QTest::newRow("three digits") << 999 << "Neon"
                                  << "player_max"
                                  << "Neon_player_max_999.png";
    // From 1000 on, the number alone is the name. These names no longer tell skins or screens
    // apart, which the rows of firstFreeNumber rely on.
    QTest::newRow("four digits drop the prefix") << 1000 << "Neon"
                                                 << "player_max"
                                                 << "1000.png";
    QTest::newRow("largest") << 65535 << "Neon"
                             << "options"
                             << "65535.png";
    // The plain join would give "__5", three characters, and here the prefix "__" is expected
    // twice. "__42" and "_x_7" in the rows below have four characters and keep their prefix once.
    QTest::newRow("empty name and screen, one digit") << 5 << ""
                                                      << ""
                                                      << "____5.png";
    QTest::newRow("empty name and screen, two digits") << 42 << ""
                                                       << ""
                                                       << "__42.png";
    QTest::newRow("empty name and screen, three digits") << 420 << ""
                                                         << ""
                                                         << "__420.png";
    QTest::newRow("a short prefix once is enough") << 7 << ""
                                                   << "x"
                                                   << "_x_7.png";
    QTest::newRow("path separators") << 0 << "a/b\\c"
                                     << "browser"
                                     << "a_b_c_browser_0.png";
    // Each forbidden character becomes one underscore, without merging neighbours: "C:*?" turns
    // into "C___", and the separator before the screen name adds the fourth underscore.
    QTest::newRow("drive colon and wildcards") << 1 << "C:*?"
                                               << "options"
                                               << "C____options_1.png";
    QTest::newRow("quotes, brackets, bar") << 2 << "\"<x>|"
                                           << "browser"
                                           << "__x___browser_2.png";
    QTest::newRow("control characters") << 3 << QStringLiteral("a\tb\nc\x7f") << "browser"
                                        << "a_b_c__browser_3.png";
    QTest::newRow("other characters kept") << 4 << "Ночь (v2) & co."
                                           << "browser"
                                           << "Ночь (v2) & co._browser_4.png";
    QTest::newRow("dot") << 0 << "."
                         << "browser"
                         << "__browser_0.png";
    QTest::newRow("two dots") << 0 << ".."
                              << "browser"
                              << "___browser_0.png";
    // Only the dots at the start are replaced; the one inside "Neon.v2" stays.
    QTest::newRow("leading dots, no hidden file") << 0 << "..Neon.v2"
                                                  << "browser"
                                                  << "__Neon.v2_browser_0.png";
    // 255 bytes with the longest screen name and number 999: 236 bytes of the name
    QTest::newRow("too long, Latin") << 0 << QString(300, 'a') << "player_max"
                                     << QString(236, 'a') + "_player_max_0.png";
    // The limit counts bytes of UTF-8, not characters. U+0416 takes two bytes, so the 236 bytes
    // left for the name hold 118 of the 200 letters.
    QTest::newRow("too long, cut by whole characters")
        << 7 << QString(200, QChar(0x0416)) << "player_max" << QString(118, QChar(0x0416)) + "_player_max_7.png";
    // U+1F600 is two QChars and four bytes, so 236 bytes hold 59 of them. With "browser" and one
    // digit a 60th would still fit into 255 bytes; 59 shows that the room is reckoned with the
    // longest screen name and three digits whatever the screen and number are.
    QTest::newRow("too long, no half of a pair") << 1 << QString::fromUcs4(U"\U0001F600").repeated(100) << "browser"
                                                 << QString::fromUcs4(U"\U0001F600").repeated(59) + "_browser_1.png";
}

void TstScreenshot::fileName()
{
    QFETCH(int, n);
    QFETCH(QString, skinName);
    QFETCH(QString, screen);
    QFETCH(QString, expected);
    QCOMPARE(Screenshot::FileName(n, skinName, screen), expected);
}

void TstScreenshot::firstFreeNumber_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty folder") << QStringList() << "browser"
                                  << "Neon_browser_0.png";
    QTest::newRow("second") << QStringList{"Neon_browser_0.png"} << "browser"
                            << "Neon_browser_1.png";
    // The lowest free number is taken, not the one after the highest: with only number 1 present,
    // 0 is given out again.
    QTest::newRow("a deleted first comes back") << QStringList{"Neon_browser_1.png"} << "browser"
                                                << "Neon_browser_0.png";
    QTest::newRow("each screen numbers its own") << QStringList{"Neon_browser_0.png", "Neon_browser_1.png"} << "options"
                                                 << "Neon_options_0.png";
    QStringList thousand;
    // Fills the numbers 0 to 999, the whole range in which the name carries skin and screen.
    for (int n = 0; n < 1000; ++n)
        thousand << QStringLiteral("Neon_player_max_%1.png").arg(n);
    QTest::newRow("after 999 comes 1000.png") << thousand << "player_max"
                                              << "1000.png";
    // "1000.png" names neither skin nor screen, so a shot of another screen may have taken it; the
    // search has to step over it and over 1001.
    QTest::newRow("numbered names are shared") << (QStringList(thousand) << "1000.png"
                                                                         << "1001.png")
                                               << "player_max"
                                               << "1002.png";
}

void TstScreenshot::firstFreeNumber()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, screen);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // The slash at the end matters: FreePath is expected to return the folder text and the name
    // simply joined.
    const QString folder = dir.path() + QLatin1Char('/');
    for (const QString &name : existing)
        touch(folder + name);
    QCOMPARE(Screenshot::FreePath(folder, QStringLiteral("Neon"), screen), folder + expected);
}

void TstScreenshot::allNamesTaken()
{
    int asked = 0;
    // Stands in for the look at the disk, so that the end of the numbering can be reached without
    // creating 65536 files. It also counts how often it is asked.
    const auto everyNameTaken = [&](const QString &) {
        ++asked;
        return true;
    };
    try {
        Screenshot::FreePath(QStringLiteral("/shots/"), QStringLiteral("Neon"), QStringLiteral("browser"),
                             everyNameTaken);
        QFAIL("a name was chosen although all were taken");
    } catch (const Error &e) {
        // The message shows the folder as the platform writes it, so the expected text goes
        // through toNativeSeparators too.
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(QStringLiteral("/shots/"))), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QStringLiteral("65536")), qPrintable(e.message()));
    }
    // One question for each number from 0 to 65535 makes 65536; a search that gave up early or ran
    // on past the last number would change the count.
    QCOMPARE(asked, 65536);
}

void TstScreenshot::savesIntoNewFolder()
{
    QTemporaryDir dir;
    const QString folder = Screenshot::Folder(dir.path() + QLatin1Char('/'));
    QCOMPARE(folder, dir.path() + QStringLiteral("/sshots/"));
    // Folder only puts the path together. Creating the folder is left to Save, which the rest of
    // this test relies on.
    QVERIFY(!QFileInfo::exists(folder));

    const QImage shot = picture(176, 205);
    const QString path = Screenshot::Save(shot, folder, QStringLiteral("Neon"), QStringLiteral("browser"));
    QCOMPARE(path, folder + QStringLiteral("Neon_browser_0.png"));
    const QImage written(path);
    QCOMPARE(written.size(), QSize(176, 205));
    // QImage's comparison takes pictures of different formats as unequal, and the PNG reader picks
    // its own format, so the picture read back is converted to that of the original first.
    QCOMPARE(written.convertToFormat(QImage::Format_RGB32), shot);
}

void TstScreenshot::savesNextToEarlierShots()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/sshots/");
    QDir().mkpath(folder);
    touch(folder + QStringLiteral("Neon_browser_0.png"));
    const QString path = Screenshot::Save(picture(128, 149), folder, QStringLiteral("Neon"), QStringLiteral("browser"));
    QCOMPARE(path, folder + QStringLiteral("Neon_browser_1.png"));
    QCOMPARE(QImage(path).size(), QSize(128, 149));
    // The earlier shot was created empty, so a size of 0 shows that Save has not written into it.
    QCOMPARE(QFileInfo(folder + QStringLiteral("Neon_browser_0.png")).size(), 0);
}

void TstScreenshot::takenByALink_data()
{
    QTest::addColumn<bool>("leadsNowhere");
    QTest::newRow("link that leads nowhere") << true;
    QTest::newRow("link to a file") << false;
}

// A link at the next free name is taken like a file: the picture goes to the next number,
// never to where the link points.
void TstScreenshot::takenByALink()
{
    QFETCH(bool, leadsNowhere);
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/sshots/");
    QDir().mkpath(folder);
    const QString elsewhere = dir.path() + QStringLiteral("/elsewhere.png");
    if (!leadsNowhere)
        touch(elsewhere);
    // A test for existence that follows links reports a link leading nowhere as absent. Opening
    // that name for writing would then create the file at the far end, outside the folder.
    QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("Neon_browser_0.png")));
    const QString path = Screenshot::Save(picture(8, 8), folder, QStringLiteral("Neon"), QStringLiteral("browser"));
    QCOMPARE(path, folder + QStringLiteral("Neon_browser_1.png"));
    QCOMPARE(QImage(path).size(), QSize(8, 8));
    // The target must be as it was before: still absent in the first case, still there and empty
    // in the second.
    QCOMPARE(QFileInfo::exists(elsewhere), !leadsNowhere);
    if (!leadsNowhere)
        QCOMPARE(QFileInfo(elsewhere).size(), 0);
}

// 120 Cyrillic letters are 240 bytes: each screen's name is cut to fit and written.
void TstScreenshot::everyScreenOfALongName()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/sshots/");
    // 240 bytes are over the 236 that a name may take, so the name is cut to 118 letters. The
    // check for the first 100 letters below holds after that cut.
    const QString name = QString(120, QChar(0x0416));
    for (const QString &screen : {"idle", "player_max", "player_min", "browser", "options"}) {
        // The second round makes the cut name meet its own earlier file, so number 1 has to be
        // found for it.
        for (int n = 0; n < 2; ++n) {
            const QString path = Screenshot::Save(picture(8, 8), folder, name, screen);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
            QVERIFY(QFileInfo(path).fileName().startsWith(name.left(100)));
        }
    }
    // Five screens with two shots each. Fewer files would mean that a save had overwritten
    // another.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 10);
}

void TstScreenshot::failureNamesPathAndReason_data()
{
    // "blocker" is the name of a file put in the way, with an empty text for none, and "named" is
    // what the message must mention.
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("emptyPicture");
    QTest::addColumn<QString>("named");
    // a file where the folder should be: it cannot be created
    QTest::newRow("folder is a file") << "sshots" << false << "sshots";
    QTest::newRow("a parent is a file") << "parent" << false << "sshots";
    QTest::newRow("nothing to write") << "" << true << "Neon_browser_0.png";
}

void TstScreenshot::failureNamesPathAndReason()
{
    QFETCH(QString, blocker);
    QFETCH(bool, emptyPicture);
    QFETCH(QString, named);
    QTemporaryDir dir;
    if (!blocker.isEmpty())
        touch(dir.path() + QLatin1Char('/') + blocker);
    // With "parent" as a file, even the folder above "sshots" cannot be created; in the other rows
    // "sshots" lies directly in the temporary folder.
    const QString folder = dir.path() + (blocker == QLatin1String("parent") ? QStringLiteral("/parent/sshots/")
                                                                            : QStringLiteral("/sshots/"));
    try {
        Screenshot::Save(emptyPicture ? QImage() : picture(8, 8), folder, QStringLiteral("Neon"),
                         QStringLiteral("browser"));
        QFAIL("the save reported success");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        // the reason follows the path
        QVERIFY2(e.message().contains(QStringLiteral(": ")), qPrintable(e.message()));
        // A message ending in the colon and space would have a path but an empty reason.
        QVERIFY2(!e.message().endsWith(QStringLiteral(": ")), qPrintable(e.message()));
    }
    // A save that fails must not leave a file under the name it had chosen, or the next shot would
    // skip that number.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("Neon_browser_0.png")));
}

// The encoder's PNG files decode to the very pixels, every pixel a scale x scale block:
// magnified pictures are written by matching blocks and rows, others by the general
// compressor, and rows too long for the format's window fall back to it.
void TstScreenshot::encodedPictures_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("scale");
    QImage noise(61, 37, QImage::Format_RGB32);
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    QImage runs(176, 220, QImage::Format_RGB32);
    runs.fill(0xff102030u);
    {
        // The painter lives in a block of its own so that it has finished before the picture is
        // copied into the rows.
        QPainter painter(&runs);
        painter.fillRect(10, 10, 100, 3, QColor(0xff, 0, 0));
        painter.fillRect(40, 0, 1, 220, QColor(0, 0xff, 0));
        painter.drawImage(20, 50, noise);
        // Each of these rows has a colour of its own, so no row here equals the one above it.
        for (int y = 120; y < 220; ++y)
            painter.fillRect(0, y, 176, 1, QColor(y, 255 - y, y / 2));
    }
    QImage single(1, 1, QImage::Format_RGB32);
    single.fill(0xffabcdefu);
    // At three bytes a pixel a row takes 18000 bytes at 1x, which fits deflate's window of 32768
    // bytes, but 36000 at 2x and 54000 at 3x, which do not.
    QImage wide(6000, 3, QImage::Format_RGB32);
    wide.fill(0xff00ff00u);
    wide.setPixel(5999, 2, 0xff0000ffu);
    QImage alpha = noise.convertToFormat(QImage::Format_ARGB32);
    // greys whose counts grow as Fibonacci's numbers, shuffled: the best codes for them
    // are longer than the format's 15 bits, and must be cut down
    QList<int> greys;
    // The counts run 1, 1, 2, 3, 5 and so on for 24 greys, 121392 pixels in sum. Huffman codes
    // without a limit would reach 23 bits for counts like these.
    for (int grey = 0, count = 1, before = 0; grey < 24; ++grey) {
        greys.append(QList<int>(count, grey * 10));
        const int next = count + before;
        before = count;
        count = next;
    }
    // Unshuffled, each grey would form one long run that matches could cover, and the counts of
    // the single greys would no longer shape the codes.
    std::shuffle(greys.begin(), greys.end(), QRandomGenerator(11));
    // The division rounds down: 121392 pixels give 303 full rows of 400, and the last 192 are left
    // out.
    QImage skewed(400, int(greys.size() / 400), QImage::Format_RGB32);
    for (int y = 0; y < skewed.height(); ++y)
        for (int x = 0; x < skewed.width(); ++x)
            skewed.setPixel(x, y, qRgb(greys[y * 400 + x], greys[y * 400 + x], greys[y * 400 + x]));
    QTest::addRow("skewed greys 1x") << skewed << 1;
    QTest::addRow("skewed greys 2x") << skewed << 2;
    // At three bytes a pixel and one filter byte a row, 176 pixels at 8x take 4225 bytes. Eight
    // such rows are 33800 bytes, so the block row above lies outside the 32768-byte window, though
    // a single row fits.
    QTest::addRow("runs, lines and a gradient 8x (no match a block row up)") << runs << 8;
    // 270 pixels at 40x are 32400 bytes at three bytes each, just inside the window. The noise is
    // only 61 pixels wide; copy fills the part beyond its edge with black.
    QTest::addRow("rows of 32 kB at 40x") << noise.copy(0, 0, 270, 3) << 40;
    for (const int scale : {1, 2, 3}) {
        QTest::addRow("noise %dx", scale) << noise << scale;
        QTest::addRow("runs, lines and a gradient %dx", scale) << runs << scale;
        QTest::addRow("one pixel %dx", scale) << single << scale;
        QTest::addRow("rows over the window %dx", scale) << wide << scale;
        QTest::addRow("alpha dropped %dx", scale) << alpha << scale;
        QTest::addRow("24-bit rows %dx", scale) << runs.convertToFormat(QImage::Format_RGB888) << scale;
    }
}

void TstScreenshot::encodedPictures()
{
    QFETCH(QImage, image);
    QFETCH(int, scale);
    // The goal may change the size of the file and the time taken, but the pixels have to be the
    // same for both.
    for (const PngEncoder::Goal goal : {PngEncoder::Goal::SmallFile, PngEncoder::Goal::Quick}) {
        const QByteArray png = PngEncoder::Encode(image, scale, goal);
        QImage decoded;
        QVERIFY(decoded.loadFromData(png, "PNG"));
        // Alpha and the storage format are removed on both sides before the comparison, so only
        // colours and the scaling count.
        QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32),
                 Magnify(image.convertToFormat(QImage::Format_RGB32), scale));
    }
}

// Drawing into a QImage without text needs no GUI application, so a core application is enough and
// the tests run without a display.
QTEST_GUILESS_MAIN(TstScreenshot)
#include "tst_screenshot.moc"
