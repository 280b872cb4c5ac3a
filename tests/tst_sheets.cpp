/*
 * Checks the pictures made from skins: the tour through the phone's screens, the storyboard sheet
 * and the comparison with reference pictures. Expected pictures come by another way than the
 * tested ones, from a Preview started afresh for each picture or from the program's --render. Some
 * tests call the classes directly; others run the program and judge its exit status, its output
 * lines and the files it leaves. In these runs status 0 stands for success, 1 for a difference or
 * a stopped load and 2 for a wrong call. Skins to be altered are first copied or written anew, so
 * the examples in the source tree stay as they are.
 */
#include "app/phoneview.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "previewfixture.h"
#include "programrun.h"
#include "render/picturestack.h"
#include "sheets/comparison.h"
#include "sheets/screentour.h"
#include "sheets/storyboard.h"
#include "skinfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace lsp;

// Storyboards by their pixels, and the comparison with reference screens in the core and
// through the program's exit statuses.
class TstSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tourAsFreshStarts_data();
    void tourAsFreshStarts();
    void sheetsAsRender_data();
    void sheetsAsRender();
    void storyboardLayout_data();
    void storyboardLayout();
    void compareResults_data();
    void compareResults();
    void differencePicture();
    void compareProgram_data();
    void compareProgram();
    void screensOfALoadThatStopped();
    void usageErrors_data();
    void usageErrors();
};

namespace {

// LSP_SOURCE_DIR has to be defined by the build as a string literal, since the compiler joins it
// with the rest of the path.
const QString kMidnight = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");
const QString kDaylight = QStringLiteral(LSP_SOURCE_DIR "/examples/daylight/daylight.lss");

// A function rather than a constant like the two paths above: applicationDirPath needs the
// application object, which does not exist yet when constants are set up.
QString programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Pixels of the rectangle that are not the sheet's ground.
int inked(const QImage &sheet, const QRect &rect)
{
    // The rectangle must lie within the sheet, as QImage::pixel has no defined result outside it.
    // QRect's bottom and right are the last row and column inside, hence the <= in both loops.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        // The alpha byte is set before comparing, because only the colour decides whether a pixel
        // counts as ground.
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += (sheet.pixel(x, y) | 0xff000000u) != Storyboard::Ground() ? 1 : 0;
    }
    return count;
}

QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A skin whose background picture covers only the top of the screen, so that on the
// options screen, whose menu covers little, the screen's own backdrop shows below it.
QString writeBareMenuSkin(const fixture::PreviewRig &rig, int barWidth)
{
    // The change is made on a copy of the valid lines, so the rest of the skin stays well formed.
    QMap<int, QByteArray> lines = fixture::ValidLines();
    lines[19] = "true";
    const QList<fixture::Picture> pictures =
        fixture::With(fixture::SkinPictures(barWidth), {QStringLiteral("ic_bg.png"), QSize(barWidth, 60)});
    // The width is part of the name, as in "bare_menu_176", which keeps skins of different widths
    // apart.
    return rig.writeSkin(QStringLiteral("bare_menu_%1").arg(barWidth), lines, pictures);
}

// What a phone started afresh on the skin shows after the keys, with `held` (a soft key
// or the menu key, or none) then held down; nullopt when its pressed picture does not show.
std::optional<ScreenPicture> freshStart(UserDialogs &dialogs, const QString &skin, const QStringList &keys,
                                        const QString &held, QColor background, QColor frame)
{
    // A Preview of its own for each call: nothing from an earlier screen or key can reach the
    // picture, which is what makes it a standard for the tour.
    Preview preview(programFolder(), dialogs);
    preview.setSkinFilePath(skin);
    RunReported(dialogs, [&] { preview.LoadSkin(); });
    // The timer is fired by hand here and after each click, so that the picture does not depend on
    // how much real time passes.
    RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
    for (const QString &key : keys) {
        RunReported(dialogs, [&] { preview.keys.Click(key); });
        RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
    }
    PictureStack &s = preview.stack;
    // Stays true when no key is held, so a call with an empty "held" has a result.
    bool shows = true;
    // The key is pressed and not released, and whether its pressed picture shows is read right
    // after the press. The rendering below depends on the key still being down.
    RunReported(dialogs, [&] {
        if (held == QLatin1String("left")) {
            preview.keys.leftsoftMouseDown();
            shows = s.ic_leftpr.visible();
        } else if (held == QLatin1String("right")) {
            preview.keys.rightsoftMouseDown();
            shows = s.ic_rightpr.visible();
        } else if (held == QLatin1String("menu")) {
            preview.keys.menukeyMouseDown();
            shows = s.ic_menupr.visible();
        }
    });
    if (!shows)
        return std::nullopt;
    // CurrentScreen is read after the keys and the press, so it names the screen that the picture
    // really shows.
    return ScreenPicture{preview.state.CurrentScreen, held,
                         RenderRect(preview.stack, preview.screenRect(), background, frame),
                         preview.state.CurrentScreen};
}

// A common format is needed because QImage's comparison takes different formats as unequal. A file
// that cannot be read gives a null picture, which callers have to tell apart themselves.
QImage readRgb32(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The tour reaches some screens by clicking on from the last one and holds keys down on
// others; every picture must be what a fresh start, that screen's keys and the held key
// give, and a message of the loads is told once.
void TstSheets::tourAsFreshStarts_data()
{
    // A row names either a skin to load or, with bareMenuWidth above 0, a width for which the test
    // writes one; then this column is ignored. An empty firstLine leaves the skin's first line
    // alone.
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::addColumn<int>("bareMenuWidth");
    QTest::newRow("large layout") << kMidnight << QByteArray() << 0;
    QTest::newRow("small layout") << kDaylight << QByteArray() << 0;
    QTest::newRow("background colour that does not convert") << kMidnight << QByteArray("zz") << 0;
    QTest::newRow("menu over the backdrop, large layout") << QString() << QByteArray() << 176;
    QTest::newRow("menu over the backdrop, small layout") << QString() << QByteArray() << 128;
}

void TstSheets::tourAsFreshStarts()
{
    QFETCH(QString, skin);
    QFETCH(QByteArray, firstLine);
    QFETCH(int, bareMenuWidth);
    QTemporaryDir folder;
    const fixture::PreviewRig rig(false);
    if (bareMenuWidth > 0)
        skin = writeBareMenuSkin(rig, bareMenuWidth);
    // The skin is changed in a copy of its whole folder, since it needs its pictures beside it and
    // the example itself must not change.
    if (!firstLine.isEmpty()) {
        QVERIFY(fixture::CopyFiles(QFileInfo(skin).path(), folder.path()));
        skin = folder.filePath(QFileInfo(skin).fileName());
        QFile lss(skin);
        QVERIFY(lss.open(QIODevice::ReadOnly));
        QByteArray bytes = lss.readAll();
        lss.close();
        // Everything from the first carriage return on is kept, so only the text of the first line
        // is exchanged and its line end stays.
        bytes = firstLine + bytes.mid(bytes.indexOf('\r'));
        // With the copy removed, the write creates a new file, and permissions that the copy may
        // have brought along do not matter.
        QVERIFY(QFile::remove(skin));
        QVERIFY(lss.open(QIODevice::WriteOnly) && lss.write(bytes) == bytes.size());
        lss.close();
    }

    FakeDialogs dialogs;
    // The two colours have to be the same as those handed to freshStart below, or the pictures
    // would differ for that reason alone.
    ScreenTour tour(programFolder(), dialogs, Qt::gray, Qt::black);
    const QList<ScreenPicture> pictures = tour.FiveScreens(skin);
    QCOMPARE(pictures.size(), ScreenTour::KeysToScreens().size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        FakeDialogs fresh;
        const std::optional<ScreenPicture> expected =
            freshStart(fresh, skin, ScreenTour::KeysToScreens().at(i), QString(), Qt::gray, Qt::black);
        // No key is held here, so freshStart has a picture in each case; the check guards the
        // access that follows.
        QVERIFY(expected);
        QCOMPARE(pictures.at(i).screen, expected->screen);
        QVERIFY2(pictures.at(i).picture == expected->picture, qPrintable(pictures.at(i).screen));
        if (i == 0) {
            // The whole tour has run by now and may have told the message once, as often as a
            // single fresh start tells it, not once for each screen.
            QCOMPARE(dialogs.errors.size(), firstLine.isEmpty() ? 0 : 1);
            QCOMPARE(fresh.errors.size(), dialogs.errors.size());
        }
    }
    QCOMPARE(dialogs.errors.size(), firstLine.isEmpty() ? 0 : 1);

    // each held key where its pressed picture shows, the screen alone before it
    FakeDialogs holding;
    ScreenTour heldTour(programFolder(), holding, Qt::gray, Qt::black);
    // Starts before the first row. A list that began with a held key instead of a screen alone
    // would leave it at -1 and fail the range check below.
    qsizetype row = -1;
    qsizetype heldShown = 0;
    const QList<ScreenPicture> held = heldTour.ScreensAndHeldKeys(skin);
    for (const ScreenPicture &picture : held) {
        // A picture without a held key opens the next screen, and the ones after it with a key
        // belong to that same screen. The row therefore chooses the keys for the fresh start.
        row += picture.heldKey.isEmpty() ? 1 : 0;
        QVERIFY(row >= 0 && row < ScreenTour::KeysToScreens().size());
        FakeDialogs fresh;
        const std::optional<ScreenPicture> expected =
            freshStart(fresh, skin, ScreenTour::KeysToScreens().at(row), picture.heldKey, Qt::gray, Qt::black);
        const QString cell = picture.screen + QLatin1Char(' ') + picture.heldKey;
        // No value here means that the tour has kept a held key whose pressed picture does not
        // show on this screen.
        QVERIFY2(expected, qPrintable(cell));
        QCOMPARE(picture.screen, expected->screen);
        QVERIFY2(picture.picture == expected->picture, qPrintable(cell));
        heldShown += picture.heldKey.isEmpty() ? 0 : 1;
    }
    // The last row must have been reached, or the tour has left out screens at its end.
    QCOMPARE(row, ScreenTour::KeysToScreens().size() - 1);
    // Without this, a tour that held no keys at all would pass the loop.
    QVERIFY(heldShown > 0);
    QCOMPARE(holding.errors.size(), firstLine.isEmpty() ? 0 : 1);
}

// The sheets through the program, on a skin whose options menu leaves the backdrop in
// view: each of the shots and each storyboard cell is what --render draws after the same
// keys (a held key after them as a fresh start holds it), and --compare finds the
// --render pictures the same.
void TstSheets::sheetsAsRender_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::newRow("176x220") << 176;
    QTest::newRow("128x160") << 128;
}

void TstSheets::sheetsAsRender()
{
    QFETCH(int, barWidth);
    const fixture::PreviewRig rig(false);
    const QString skin = writeBareMenuSkin(rig, barWidth);
    QTemporaryDir work;

    QList<QImage> rendered;
    for (const QStringList &keys : ScreenTour::KeysToScreens()) {
        // The number of pictures so far serves as the file's number, so no rendering overwrites
        // another.
        const QString out = work.filePath(QStringLiteral("render%1.png").arg(rendered.size()));
        QStringList arguments{QStringLiteral("--render"), out};
        // A screen that needs no keys is rendered without the --keys option rather than with an
        // empty list.
        if (!keys.isEmpty())
            arguments << QStringLiteral("--keys") << keys.join(QLatin1Char(','));
        QCOMPARE(RunProgram(arguments << skin).exitCode, 0);
        rendered.append(readRgb32(out));
        QVERIFY(!rendered.constLast().isNull());
    }

    const ProgramRun shots = RunProgram({QStringLiteral("--shots"), work.filePath(QStringLiteral("shots")), skin});
    QCOMPARE(shots.exitCode, 0);
    // The program prints one path a line in the order of the tour, so line i belongs to the keys
    // at i and to rendered picture i.
    const QStringList shotPaths = QString::fromLocal8Bit(shots.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(shotPaths.size(), rendered.size());
    for (qsizetype i = 0; i < shotPaths.size(); ++i)
        QVERIFY2(readRgb32(shotPaths.at(i)) == rendered.at(i), qPrintable(shotPaths.at(i)));

    const QString board = work.filePath(QStringLiteral("board.png"));
    QCOMPARE(RunProgram({QStringLiteral("--storyboard"), board, skin}).exitCode, 0);
    const QImage sheet = readRgb32(board);
    // The program was given no --zoom, so this size also shows that it draws at 1x by default.
    const StoryboardLayout layout(rendered.constFirst().size(), 1);
    QCOMPARE(sheet.size(), layout.size());
    for (int row = 0; row < StoryboardLayout::Rows; ++row) {
        // Column 0 is the screen with no key held, which is just what --render draws.
        QVERIFY2(sheet.copy(layout.panelRect(row, 0)) == rendered.at(row), qPrintable(shotPaths.at(row)));
        // The held keys start in column 1, so column - 1 is the place in HeldKeys.
        for (int column = 1; column < StoryboardLayout::Columns; ++column) {
            FakeDialogs dialogs;
            // The program draws with PhoneView's colours, so the fresh start gets these instead of
            // the grey and black that the tests of the tour use.
            const std::optional<ScreenPicture> expected =
                freshStart(dialogs, skin, ScreenTour::KeysToScreens().at(row), ScreenTour::HeldKeys().at(column - 1),
                           PhoneView::backgroundColour(), PhoneView::frameColour());
            const QImage panel = sheet.copy(layout.panelRect(row, column));
            const QString cell = QStringLiteral("row %1 column %2").arg(row).arg(column);
            if (expected) {
                QVERIFY2(panel == expected->picture.convertToFormat(QImage::Format_RGB32), qPrintable(cell));
            } else {
                // Where the pressed picture does not show, the sheet must leave the cell bare and
                // not repeat the screen.
                QVERIFY2(inked(sheet, layout.panelRect(row, column)) == 0, qPrintable(cell));
            }
        }
    }

    const QString references = work.filePath(QStringLiteral("references"));
    QVERIFY(QDir().mkpath(references));
    // The comparison looks its references up by file name, so the --render pictures are saved
    // under the names of the shots.
    for (qsizetype i = 0; i < shotPaths.size(); ++i)
        QVERIFY(rendered.at(i).save(references + QLatin1Char('/') + QFileInfo(shotPaths.at(i)).fileName()));
    const ProgramRun compare = RunProgram({QStringLiteral("--compare"), references, skin});
    const QStringList lines = QString::fromLocal8Bit(compare.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), shotPaths.size());
    // Each line must report "same", not merely stay below a threshold: none was given.
    for (const QString &line : lines)
        QVERIFY2(line.endsWith(QLatin1String(": same")), qPrintable(line));
    QCOMPARE(compare.exitCode, 0);
}

void TstSheets::storyboardLayout_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("screen");
    QTest::newRow("large layout at 1x") << kMidnight << 1 << QSize(176, 205);
    QTest::newRow("small layout at 3x") << kDaylight << 3 << QSize(128, 149);
}

void TstSheets::storyboardLayout()
{
    // The zoom is applied by Compose alone; the tour's pictures stay at the phone's own size.
    QFETCH(QString, skin);
    QFETCH(int, zoom);
    QFETCH(QSize, screen);
    FakeDialogs dialogs;
    ScreenTour tour(programFolder(), dialogs, Qt::gray, Qt::black);
    const QList<ScreenPicture> pictures = tour.ScreensAndHeldKeys(skin);
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('\n')));
    // the soft keys show on four screens, the menu key on the three with a menu icon
    QCOMPARE(pictures.size(), 5 + 4 + 4 + 3);

    // The tour's info is asked for after the screens were made, when the skin has been loaded.
    const QImage sheet = Storyboard::Compose(tour.info(), pictures, zoom);
    const StoryboardLayout layout(screen, zoom);
    QCOMPARE(sheet.size(), layout.size());
    QVERIFY(inked(sheet, layout.headerRect()) > 0);

    // the cells that have a picture, by row (screen) and column (nothing, left, right, menu held)
    const QList<QList<bool>> filled = {
        {true, true, true, true},  {true, true, true, true},    {true, true, true, true},
        {true, true, true, false}, {true, false, false, false},
    };
    // Counts the pictures, not the cells: the list has no entries for empty cells. Row 3 uses 12
    // to 14, its fourth cell is skipped, and row 4 takes 15, the last of the 16.
    int index = 0;
    for (int row = 0; row < StoryboardLayout::Rows; ++row) {
        for (int column = 0; column < StoryboardLayout::Columns; ++column) {
            const QRect panel = layout.panelRect(row, column);
            const QRect label = layout.labelRect(row, column);
            const QString cell = QStringLiteral("row %1 column %2").arg(row).arg(column);
            // An empty cell must have no label either, and it leaves the index where it is.
            if (!filled[row][column]) {
                QVERIFY2(inked(sheet, panel) == 0, qPrintable(cell));
                QVERIFY2(inked(sheet, label) == 0, qPrintable(cell));
                continue;
            }
            // The order of the list is checked through the held key: nothing in column 0, then the
            // keys in the order of HeldKeys.
            const ScreenPicture &picture = pictures.at(index++);
            QCOMPARE(picture.heldKey, column == 0 ? QString() : ScreenTour::HeldKeys().at(column - 1));
            // every phone pixel a zoom x zoom block at the panel's place
            QCOMPARE(sheet.copy(panel), Magnify(picture.picture, zoom));
            QVERIFY2(inked(sheet, label) > 0, qPrintable(cell));
        }
        // the gap under a row's labels is bare
        const QRect below = layout.labelRect(row, 0).translated(0, layout.labelRect(row, 0).height());
        // The strip starts right below the labels and runs to the right edge of the sheet, 12
        // phone pixels high at the given zoom, so a label that grew too tall would leave ink in
        // it.
        QCOMPARE(inked(sheet, QRect(below.topLeft(), QSize(sheet.width() - below.left(), zoom * 12))), 0);
    }
    // the held soft key shows its pressed picture: the browser's panels with the left
    // key held and without it differ
    QVERIFY(pictures.at(0).picture != pictures.at(1).picture);
}

void TstSheets::compareResults_data()
{
    QTest::addColumn<QImage>("reference");
    QTest::addColumn<QImage>("actual");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("within");

    // 10 by 20 gives 200 pixels, so one pixel is 0.50% and the quarter of 10 by 5 is 50 pixels or
    // 25.00%.
    const QImage green = solid(10, 20, qRgb(0, 200, 0));
    QImage onePixel = green;
    // Red goes from 0 to 1 only: the smallest step in one channel already makes a changed pixel.
    onePixel.setPixel(3, 4, qRgb(1, 200, 0));
    QImage quarter = green;
    // The painter is a temporary, gone at the end of the statement, so the drawing is finished
    // before the picture is used.
    QPainter(&quarter).fillRect(0, 0, 10, 5, Qt::red);
    QTest::newRow("same") << green << green << 0.0 << "same" << true;
    QTest::newRow("alpha only differs") << green.convertToFormat(QImage::Format_ARGB32) << green << 0.0 << "same"
                                        << true;
    QTest::newRow("one pixel, no threshold") << green << onePixel << 0.0 << "1 pixels changed (0.50%)" << false;
    // The threshold is inclusive: exactly 0.5% with 0.5 allowed is still within.
    QTest::newRow("one pixel within 0.5%") << green << onePixel << 0.5 << "1 pixels changed (0.50%)" << true;
    QTest::newRow("a quarter beyond 20%") << green << quarter << 20.0 << "50 pixels changed (25.00%)" << false;
    // Even a threshold of 100 does not excuse a missing reference or, in the next row, one of
    // another size.
    QTest::newRow("missing") << QImage() << green << 100.0 << "missing reference" << false;
    // The text names the actual size first and the reference's after "vs", the other way round
    // from the arguments.
    QTest::newRow("size differs") << solid(12, 20, 0) << green << 100.0 << "size differs 10x20 vs 12x20" << false;
}

void TstSheets::compareResults()
{
    QFETCH(QImage, reference);
    QFETCH(QImage, actual);
    QFETCH(double, threshold);
    QFETCH(QString, text);
    QFETCH(bool, within);
    const ScreenComparison result = Comparison::Compare(reference, actual);
    QCOMPARE(result.text(), text);
    QCOMPARE(result.within(threshold), within);
}

void TstSheets::differencePicture()
{
    // The pictures overlap in 4 by 2 pixels; each has a part that the other lacks, the reference
    // in height and the actual one in width.
    QImage reference = solid(4, 3, qRgb(0, 0, 0));
    reference.setPixel(1, 1, qRgb(255, 255, 255));
    QImage actual = solid(5, 2, qRgb(0, 0, 0));
    const QImage difference = Comparison::DifferencePicture(reference, actual);
    // The larger of each measure: 5 wide from the actual picture, 3 high from the reference.
    QCOMPARE(difference.size(), QSize(5, 3));
    // the changed pixel, and those that only one of the two has
    for (const QPoint point : {QPoint(1, 1), QPoint(4, 0), QPoint(0, 2)})
        QCOMPARE(difference.pixel(point), Comparison::ChangeColour());
    // the rest is the reference dimmed: black fades to a grey, not to the change colour
    const QRgb dimmedBlack = difference.pixel(0, 0);
    // Two limits at once: the black must have been lightened, and a pixel that has not changed
    // must not look like a changed one.
    QVERIFY(dimmedBlack != qRgb(0, 0, 0) && dimmedBlack != Comparison::ChangeColour());
    QCOMPARE(qRed(dimmedBlack), qGreen(dimmedBlack));
}

void TstSheets::compareProgram_data()
{
    // "change" says what is done to the browser's reference before the comparison, and
    // "browserLine" is the output expected for it. A star at its end means that only the text
    // before the star is compared.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("browserLine");

    QTest::newRow("unchanged") << "" << QStringList() << 0 << "Midnight_browser_0: same";
    // A block of 10 by 10 in a picture of 176 by 205, or 36080 pixels, is 0.277%, printed as
    // 0.28%.
    QTest::newRow("one block painted") << "paint" << QStringList() << 1
                                       << "Midnight_browser_0: 100 pixels changed (0.28%)";
    QTest::newRow("one block within the threshold")
        << "paint" << QStringList{"--threshold", "0.5"} << 0 << "Midnight_browser_0: 100 pixels changed (0.28%)";
    QTest::newRow("reference removed") << "remove" << QStringList{"--threshold", "100"} << 1
                                       << "Midnight_browser_0: missing reference";
    QTest::newRow("reference of the other size")
        << "resize" << QStringList() << 1 << "Midnight_browser_0: size differs 176x205 vs 128x149";
    // A folder that does not exist counts as a wrong call, status 2, and not as five missing
    // references with status 1.
    QTest::newRow("no reference folder") << "folder" << QStringList() << 2 << "";
    // a reference that is there but cannot be read says what is wrong with it
    const QString unreadable = QStringLiteral("Midnight_browser_0: unreadable reference: ");
    QTest::newRow("reference empty") << "empty" << QStringList() << 1 << unreadable + "it is empty";
    // the decoder's own words follow in parentheses
    QTest::newRow("reference cut short") << "cut" << QStringList() << 1 << unreadable + "it is damaged or cut short (*";
    QTest::newRow("reference is text") << "text" << QStringList() << 1
                                       << unreadable + "it is no PNG, GIF, JPEG, TIFF or BMP picture";
    QTest::newRow("reference too wide") << "wide" << QStringList() << 1
                                        << unreadable + "it is 2000x10 pixels, more than 1024 on a side";
    QTest::newRow("reference too large") << "large" << QStringList() << 1
                                         << unreadable + "it is larger than 16777216 bytes";
    QTest::newRow("reference is a FIFO") << "fifo" << QStringList() << 1
                                         << unreadable + "it is a FIFO, not a regular file";
    QTest::newRow("reference links to a device")
        << "device" << QStringList() << 1 << unreadable + "it is a device, not a regular file";
    QTest::newRow("reference is a folder")
        << "mkdir" << QStringList() << 1 << unreadable + "it is a folder, not a regular file";
}

void TstSheets::compareProgram()
{
    QFETCH(QString, change);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, browserLine);

    QTemporaryDir work;
    const QString references = work.filePath(QStringLiteral("ref"));
    const QString out = work.filePath(QStringLiteral("out"));
    // The references come from the program itself, so without a change the comparison must find no
    // difference.
    QCOMPARE(RunProgram({QStringLiteral("--shots"), references, kMidnight}).exitCode, 0);
    const QString browser = references + QStringLiteral("/Midnight_browser_0.png");
    QImage reference(browser);
    QVERIFY(!reference.isNull());
    if (change == QLatin1String("paint")) {
        QPainter(&reference).fillRect(20, 30, 10, 10, Qt::magenta);
        QVERIFY(reference.save(browser));
    } else if (change == QLatin1String("remove")) {
        QVERIFY(QFile::remove(browser));
    } else if (change == QLatin1String("resize")) {
        QVERIFY(solid(128, 149, qRgb(1, 2, 3)).save(browser));
    } else if (change == QLatin1String("wide")) {
        QVERIFY(solid(2000, 10, qRgb(1, 2, 3)).save(browser));
    } else if (!change.isEmpty() && change != QLatin1String("folder")) {
        // The changes that remain need the path to be free, as a FIFO, a link or a folder cannot
        // take the place of a file that is there. The bytes are kept for the one that writes half
        // of them back.
        QFile file(browser);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        QVERIFY(QFile::remove(browser));
        if (change == QLatin1String("fifo")) {
            // Opening a FIFO for reading waits until someone writes to it, and here nobody does,
            // so the program has to notice the kind of file before it opens it.
            QCOMPARE(mkfifo(QFile::encodeName(browser).constData(), 0600), 0);
        } else if (change == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), browser));
        } else if (change == QLatin1String("mkdir")) {
            QVERIFY(QDir().mkdir(browser));
        } else {
            // Opening it creates the file again with no bytes. "empty" matches none of the
            // branches below and stays like that, while "large" is one byte over the 16777216
            // allowed.
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (change == QLatin1String("cut"))
                file.write(bytes.left(bytes.size() / 2));
            else if (change == QLatin1String("text"))
                file.write("a reference saved as text\n");
            else if (change == QLatin1String("large"))
                QVERIFY(file.resize(16 * 1024 * 1024 + 1));
        }
    }
    // "none" is never created, so the program gets a path that leads to nothing.
    const QString folder = change == QLatin1String("folder") ? work.filePath(QStringLiteral("none")) : references;

    const ProgramRun run = RunProgram(QStringList{QStringLiteral("--compare"), folder, QStringLiteral("--out"), out} +
                                      options + QStringList{kMidnight});
    QCOMPARE(run.exitCode, status);
    // A wrong call has no lines for the screens and writes no pictures, so the status is all there
    // is to check.
    if (browserLine.isEmpty())
        return;
    const QStringList lines = QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts);
    // The other four screens are still compared and reported after a bad reference; the browser
    // comes first as the first screen of the tour.
    QCOMPARE(lines.size(), 5);
    if (browserLine.endsWith(QLatin1Char('*')))
        QVERIFY2(lines.at(0).startsWith(browserLine.chopped(1)), qPrintable(lines.at(0)));
    else
        QCOMPARE(lines.at(0), browserLine);
    for (const QString &line : lines.mid(1))
        QVERIFY2(line.endsWith(QLatin1String(": same")), qPrintable(line));

    // pictures only for the screen that differs: as rendered, and the difference unless
    // there is nothing to compare with
    const QDir outFolder(out);
    // Stays empty for the unchanged references; a folder that was not created lists no files
    // either, so both cases pass.
    QStringList expected;
    // The pictures are expected for "paint" with a threshold too: it decides the status, not
    // whether a difference is written. A reference of another size can still be drawn against, an
    // unreadable one cannot.
    if (change == QLatin1String("paint") || change == QLatin1String("resize"))
        expected = QStringList{"Midnight_browser_0.actual.png", "Midnight_browser_0.diff.png"};
    else if (!change.isEmpty())
        expected = QStringList{"Midnight_browser_0.actual.png"};
    // Sorting by name puts "actual" before "diff", the order of the expected list.
    QCOMPARE(outFolder.entryList(QDir::Files, QDir::Name), expected);
    if (change == QLatin1String("paint")) {
        const QImage difference(outFolder.filePath(QStringLiteral("Midnight_browser_0.diff.png")));
        // The point (25, 35) lies in the painted block, which covers 20 to 29 across and 30 to 39
        // down; (5, 5) lies outside it.
        QCOMPARE(difference.pixel(25, 35), Comparison::ChangeColour());
        QVERIFY(difference.pixel(5, 5) != Comparison::ChangeColour());
        QCOMPARE(QImage(outFolder.filePath(QStringLiteral("Midnight_browser_0.actual.png"))).size(), QSize(176, 205));
    }
}

// A load that stops before the phone shows a screen (line 5 that does not convert) leaves
// the places of the tour without a screen's name: each still gets a file of its own, and
// the comparison finds each again.
void TstSheets::screensOfALoadThatStopped()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The whole folder is copied, because the skin needs its pictures beside it and only the copy
    // may be changed.
    const QDir example = QFileInfo(kMidnight).dir();
    for (const QString &name : example.entryList(QDir::Files))
        QVERIFY(QFile::copy(example.filePath(name), work.filePath(name)));
    const QString skin = work.filePath(QStringLiteral("midnight.lss"));
    QFile config(skin);
    QVERIFY(config.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = config.readAll().split('\n');
    config.close();
    lines[4] = "x;13\r";
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(lines.join('\n'));
    config.close();

    const QString shots = work.filePath(QStringLiteral("shots"));
    const ProgramRun run = RunProgram({QStringLiteral("--shots"), shots, skin});
    // The stopped load gives status 1, yet the files are written and their paths printed.
    QCOMPARE(run.exitCode, 1);
    QStringList expected;
    // The first four places are numbered and the last is called "background". With one shared
    // name, the files could be told apart only by their numbers, and the comparison could not find
    // each place again.
    for (const char *place : {"screen1", "screen2", "screen3", "screen4", "background"})
        expected << shots + QStringLiteral("/Midnight_%1_0.png").arg(QLatin1String(place));
    QCOMPARE(QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts), expected);

    const ProgramRun compared = RunProgram({QStringLiteral("--compare"), shots, skin});
    QCOMPARE(QString::fromLocal8Bit(compared.out).split('\n', Qt::SkipEmptyParts),
             QStringList({"Midnight_screen1_0: same", "Midnight_screen2_0: same", "Midnight_screen3_0: same",
                          "Midnight_screen4_0: same", "Midnight_background_0: same"}));
    // The same load stops here as well, but the status of a comparison speaks only of the
    // pictures, and these are the same.
    QCOMPARE(compared.exitCode, 0);
}

void TstSheets::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A path that no other test uses, so that a file found there can be put down to these calls.
    const QString out = QDir::temp().filePath(QStringLiteral("lsp-usage-never-written"));
    QTest::newRow("zoom 0") << QStringList{"--storyboard", out + ".png", "--zoom", "0", kMidnight};
    QTest::newRow("zoom not a number") << QStringList{"--storyboard", out + ".png", "--zoom", "x", kMidnight};
    QTest::newRow("threshold below 0") << QStringList{"--compare", out, "--threshold", "-1", kMidnight};
    // against a folder that is there, where only the threshold is wrong
    for (const char *threshold : {"nan", "inf", "-inf", "-0.5"})
        QTest::addRow("threshold %s", threshold)
            << QStringList{"--threshold", threshold, "--compare", QDir::tempPath(), "--out", out, kMidnight};
    // The format is chosen by the extension, so one that stands for no picture format, or a name
    // with none, has to be refused before anything is rendered.
    QTest::newRow("render to an extension of no format") << QStringList{"--render", out + ".xyz", kMidnight};
    QTest::newRow("render to a file without extension") << QStringList{"--render", out, kMidnight};
    QTest::newRow("storyboard to an extension of no format") << QStringList{"--storyboard", out + ".pdf", kMidnight};
    QTest::newRow("no jobs") << QStringList{"--gallery", out, "--jobs", "0", LSP_SOURCE_DIR "/examples"};
    QTest::newRow("no time") << QStringList{"--gallery", out, "--timeout", "0", LSP_SOURCE_DIR "/examples"};
    // Parts are written as number/count, and 3 is more than the 2 there are.
    QTest::newRow("part beyond the parts")
        << QStringList{"--gallery", out, "--shard", "3/2", LSP_SOURCE_DIR "/examples"};
    QTest::newRow("part without a slash") << QStringList{"--gallery", out, "--shard", "1", LSP_SOURCE_DIR "/examples"};
    QTest::newRow("gallery without roots") << QStringList{"--gallery", out};
    QTest::newRow("storyboard without a skin") << QStringList{"--storyboard", out + ".png"};
}

void TstSheets::usageErrors()
{
    QFETCH(QStringList, arguments);
    const ProgramRun run = RunProgram(arguments);
    // 2 keeps a wrong call apart from 1, which a comparison returns when screens differ.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    // Must stay the same as the path in the data function, or the check below would look at
    // nothing.
    const QString out = QDir::temp().filePath(QStringLiteral("lsp-usage-never-written"));
    // Arguments that do not begin with that path pass without a look at the disk. For the others
    // nothing may exist, which shows that the call was refused before it wrote anything.
    for (const QString &argument : arguments)
        QVERIFY2(!argument.startsWith(out) || !QFileInfo::exists(argument), qPrintable(argument));
}

// A GUI application is created here, unlike in the screenshot tests: Qt needs one to draw text,
// and the sheets have labels.
QTEST_MAIN(TstSheets)
#include "tst_sheets.moc"
