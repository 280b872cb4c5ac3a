#include "fakedialogs.h"
#include "preview/preview.h"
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

using namespace lsp;

// Storyboards by their pixels, and the comparison with reference screens in the core and
// through the program's exit statuses.
class TstSheets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tourAsFreshStarts_data();
    void tourAsFreshStarts();
    void storyboardLayout_data();
    void storyboardLayout();
    void compareResults_data();
    void compareResults();
    void differencePicture();
    void compareProgram_data();
    void compareProgram();
    void usageErrors_data();
    void usageErrors();
};

namespace {

const QString kMidnight = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");
const QString kDaylight = QStringLiteral(LSP_SOURCE_DIR "/examples/daylight/daylight.lss");

QString programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Pixels of the rectangle that are not the sheet's ground.
int inked(const QImage &sheet, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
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

} // namespace

// The tour reaches some screens by clicking on from the last one; every picture must be
// what a fresh start and that screen's keys give, and a message of the loads is told once.
void TstSheets::tourAsFreshStarts_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("large layout") << kMidnight << QByteArray();
    QTest::newRow("small layout") << kDaylight << QByteArray();
    QTest::newRow("background colour that does not convert") << kMidnight << QByteArray("zz");
}

void TstSheets::tourAsFreshStarts()
{
    QFETCH(QString, skin);
    QFETCH(QByteArray, firstLine);
    QTemporaryDir folder;
    if (!firstLine.isEmpty()) {
        QVERIFY(fixture::CopyFiles(QFileInfo(skin).path(), folder.path()));
        skin = folder.filePath(QFileInfo(skin).fileName());
        QFile lss(skin);
        QVERIFY(lss.open(QIODevice::ReadOnly));
        QByteArray bytes = lss.readAll();
        lss.close();
        bytes = firstLine + bytes.mid(bytes.indexOf('\r'));
        QVERIFY(QFile::remove(skin));
        QVERIFY(lss.open(QIODevice::WriteOnly) && lss.write(bytes) == bytes.size());
        lss.close();
    }

    FakeDialogs dialogs;
    ScreenTour tour(programFolder(), dialogs, Qt::gray, Qt::black);
    const QList<ScreenPicture> pictures = tour.FiveScreens(skin);
    QCOMPARE(pictures.size(), ScreenTour::KeysToScreens().size());
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        FakeDialogs fresh;
        Preview preview(programFolder(), fresh);
        preview.setSkinFilePath(skin);
        RunReported(fresh, [&] { preview.LoadSkin(); });
        RunReported(fresh, [&] { preview.fireTimerIfEnabled(); });
        for (const QString &key : ScreenTour::KeysToScreens().at(i)) {
            RunReported(fresh, [&] { preview.keys.Click(key); });
            RunReported(fresh, [&] { preview.fireTimerIfEnabled(); });
        }
        QCOMPARE(pictures.at(i).screen, preview.state.CurrentScreen);
        QVERIFY2(pictures.at(i).picture == RenderRect(preview.stack, preview.screenRect(), Qt::gray, Qt::black),
                 qPrintable(pictures.at(i).screen));
        if (i == 0) {
            QCOMPARE(dialogs.errors.size(), firstLine.isEmpty() ? 0 : 1);
            QCOMPARE(fresh.errors.size(), dialogs.errors.size());
        }
    }
    QCOMPARE(dialogs.errors.size(), firstLine.isEmpty() ? 0 : 1);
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
    QFETCH(QString, skin);
    QFETCH(int, zoom);
    QFETCH(QSize, screen);
    FakeDialogs dialogs;
    ScreenTour tour(programFolder(), dialogs, Qt::gray, Qt::black);
    const QList<ScreenPicture> pictures = tour.ScreensAndHeldKeys(skin);
    QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join('\n')));
    // the soft keys show on four screens, the menu key on the three with a menu icon
    QCOMPARE(pictures.size(), 5 + 4 + 4 + 3);

    const QImage sheet = Storyboard::Compose(tour.info(), pictures, zoom);
    const StoryboardLayout layout(screen, zoom);
    QCOMPARE(sheet.size(), layout.size());
    QVERIFY(inked(sheet, layout.headerRect()) > 0);

    // the cells that have a picture, by row (screen) and column (nothing, left, right, menu held)
    const QList<QList<bool>> filled = {
        {true, true, true, true},  {true, true, true, true},    {true, true, true, true},
        {true, true, true, false}, {true, false, false, false},
    };
    int index = 0;
    for (int row = 0; row < StoryboardLayout::Rows; ++row) {
        for (int column = 0; column < StoryboardLayout::Columns; ++column) {
            const QRect panel = layout.panelRect(row, column);
            const QRect label = layout.labelRect(row, column);
            const QString cell = QStringLiteral("row %1 column %2").arg(row).arg(column);
            if (!filled[row][column]) {
                QVERIFY2(inked(sheet, panel) == 0, qPrintable(cell));
                QVERIFY2(inked(sheet, label) == 0, qPrintable(cell));
                continue;
            }
            const ScreenPicture &picture = pictures.at(index++);
            QCOMPARE(picture.heldKey, column == 0 ? QString() : ScreenTour::HeldKeys().at(column - 1));
            // every phone pixel a zoom x zoom block at the panel's place
            QCOMPARE(sheet.copy(panel), Magnify(picture.picture, zoom));
            QVERIFY2(inked(sheet, label) > 0, qPrintable(cell));
        }
        // the gap under a row's labels is bare
        const QRect below = layout.labelRect(row, 0).translated(0, layout.labelRect(row, 0).height());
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

    const QImage green = solid(10, 20, qRgb(0, 200, 0));
    QImage onePixel = green;
    onePixel.setPixel(3, 4, qRgb(1, 200, 0));
    QImage quarter = green;
    QPainter(&quarter).fillRect(0, 0, 10, 5, Qt::red);
    QTest::newRow("same") << green << green << 0.0 << "same" << true;
    QTest::newRow("alpha only differs") << green.convertToFormat(QImage::Format_ARGB32) << green << 0.0 << "same"
                                        << true;
    QTest::newRow("one pixel, no threshold") << green << onePixel << 0.0 << "1 pixels changed (0.50%)" << false;
    QTest::newRow("one pixel within 0.5%") << green << onePixel << 0.5 << "1 pixels changed (0.50%)" << true;
    QTest::newRow("a quarter beyond 20%") << green << quarter << 20.0 << "50 pixels changed (25.00%)" << false;
    QTest::newRow("missing") << QImage() << green << 100.0 << "missing reference" << false;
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
    QImage reference = solid(4, 3, qRgb(0, 0, 0));
    reference.setPixel(1, 1, qRgb(255, 255, 255));
    QImage actual = solid(5, 2, qRgb(0, 0, 0));
    const QImage difference = Comparison::DifferencePicture(reference, actual);
    QCOMPARE(difference.size(), QSize(5, 3));
    // the changed pixel, and those that only one of the two has
    for (const QPoint point : {QPoint(1, 1), QPoint(4, 0), QPoint(0, 2)})
        QCOMPARE(difference.pixel(point), Comparison::ChangeColour());
    // the rest is the reference dimmed: black fades to a grey, not to the change colour
    const QRgb dimmedBlack = difference.pixel(0, 0);
    QVERIFY(dimmedBlack != qRgb(0, 0, 0) && dimmedBlack != Comparison::ChangeColour());
    QCOMPARE(qRed(dimmedBlack), qGreen(dimmedBlack));
}

void TstSheets::compareProgram_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("browserLine");

    QTest::newRow("unchanged") << "" << QStringList() << 0 << "Midnight_browser_0: same";
    QTest::newRow("one block painted") << "paint" << QStringList() << 1
                                       << "Midnight_browser_0: 100 pixels changed (0.28%)";
    QTest::newRow("one block within the threshold")
        << "paint" << QStringList{"--threshold", "0.5"} << 0 << "Midnight_browser_0: 100 pixels changed (0.28%)";
    QTest::newRow("reference removed") << "remove" << QStringList{"--threshold", "100"} << 1
                                       << "Midnight_browser_0: missing reference";
    QTest::newRow("reference of the other size")
        << "resize" << QStringList() << 1 << "Midnight_browser_0: size differs 176x205 vs 128x149";
    QTest::newRow("no reference folder") << "folder" << QStringList() << 2 << "";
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
    }
    const QString folder = change == QLatin1String("folder") ? work.filePath(QStringLiteral("none")) : references;

    const ProgramRun run = RunProgram(QStringList{QStringLiteral("--compare"), folder, QStringLiteral("--out"), out} +
                                      options + QStringList{kMidnight});
    QCOMPARE(run.exitCode, status);
    if (browserLine.isEmpty())
        return;
    const QStringList lines = QString::fromLocal8Bit(run.out).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), browserLine);
    for (const QString &line : lines.mid(1))
        QVERIFY2(line.endsWith(QLatin1String(": same")), qPrintable(line));

    // pictures only for the screen that differs: as rendered, and the difference unless
    // there is nothing to compare with
    const QDir outFolder(out);
    QStringList expected;
    if (change == QLatin1String("paint") || change == QLatin1String("resize"))
        expected = QStringList{"Midnight_browser_0.actual.png", "Midnight_browser_0.diff.png"};
    else if (change == QLatin1String("remove"))
        expected = QStringList{"Midnight_browser_0.actual.png"};
    QCOMPARE(outFolder.entryList(QDir::Files, QDir::Name), expected);
    if (change == QLatin1String("paint")) {
        const QImage difference(outFolder.filePath(QStringLiteral("Midnight_browser_0.diff.png")));
        QCOMPARE(difference.pixel(25, 35), Comparison::ChangeColour());
        QVERIFY(difference.pixel(5, 5) != Comparison::ChangeColour());
        QCOMPARE(QImage(outFolder.filePath(QStringLiteral("Midnight_browser_0.actual.png"))).size(), QSize(176, 205));
    }
}

void TstSheets::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QString out = QDir::temp().filePath(QStringLiteral("lsp-usage-never-written"));
    QTest::newRow("zoom 0") << QStringList{"--storyboard", out + ".png", "--zoom", "0", kMidnight};
    QTest::newRow("zoom not a number") << QStringList{"--storyboard", out + ".png", "--zoom", "x", kMidnight};
    QTest::newRow("threshold below 0") << QStringList{"--compare", out, "--threshold", "-1", kMidnight};
    QTest::newRow("no jobs") << QStringList{"--gallery", out, "--jobs", "0", LSP_SOURCE_DIR "/examples"};
    QTest::newRow("no time") << QStringList{"--gallery", out, "--timeout", "0", LSP_SOURCE_DIR "/examples"};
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
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFileInfo::exists(arguments.at(1)));
}

QTEST_MAIN(TstSheets)
#include "tst_sheets.moc"
