/*
 * Builds small skins from generated configuration lines and pictures, shows a screen of the
 * preview and reads the text layer back pixel by pixel. Each text is recognised by the colour of
 * its configuration line, so a test looks for the box or the bands of one colour and compares
 * their place with the expected cell. Most tests come in pairs: the slot ending in _data fills a
 * table, and Qt Test runs its partner once per row. A test that changes the configuration or a
 * picture of a loaded skin must draw again before it reads the layer.
 */
#include "phoneskin.h"
#include "preview/preview.h"
#include "render/phonetext.h"
#include "render/textlayer.h"
#include "skin/lsperror.h"

#include <QTest>

using namespace lsp;
using namespace phoneskin;

namespace {

// The alpha byte is 0xff because pixels read from an RGB32 picture always come back opaque; a
// value without it would never compare equal.
const QRgb kBlack = 0xff000000u;
const QRgb kWhite = 0xffffffffu;

// Converting to RGB32 gives the layer one pixel format, in which pixels compare directly with
// opaque colour values whatever format the picture itself has.
QImage Layer(const Preview &preview)
{
    return preview.stack.txt_layer.picture().convertToFormat(QImage::Format_RGB32);
}

// The rows of `picture` between x0 and x1 that hold `colour`, grouped into bands; the
// top row of each band, from the top.
QList<int> BandTops(const QImage &picture, QRgb colour, int x0, int x1)
{
    QList<int> tops;
    bool inBand = false;
    for (int y = 0; y < picture.height(); ++y) {
        const bool hit = !BoxOf(picture, colour, QRect(x0, y, x1 - x0, 1)).isNull();
        // A band opens only on the first row that holds the colour after one that does not, and a
        // single empty row closes it. Colour in rows 44 to 52 and 64 to 72 gives {44, 64}; two
        // texts whose glyph rows touch would count as one.
        if (hit && !inBand)
            tops << y;
        inBand = hit;
    }
    return tops;
}

// Band tops that match the cells at `ys`: each band starts a little below its cell's top.
bool BandsMatch(const QList<int> &tops, QList<int> ys)
{
    // The bands arrive from the top down, so the expected cells have to be in the same order
    // before they are compared index by index. The list is taken by value, which leaves the
    // caller's order alone.
    std::sort(ys.begin(), ys.end());
    if (tops.size() != ys.size())
        return false;
    for (int i = 0; i < ys.size(); ++i) {
        // Glyphs begin below the top of their cell, so equality is refused. For a cell at 42 the
        // band may start at 43 to 47.
        if (tops[i] <= ys[i] || tops[i] > ys[i] + 5)
            return false;
    }
    return true;
}

QString Describe(const QList<int> &values)
{
    QStringList parts;
    for (const int v : values)
        parts << QString::number(v);
    return parts.join(QLatin1Char(' '));
}

// A text of one colour on the row whose cell starts at (x, y); the search starts one
// column left of x, so that texts on the row's left do not count.
bool RowAt(const QImage &layer, QRgb colour, int x, int y, const QString &text, int points, bool bold)
{
    // The strip is 16 pixels high, so the rows above and below stay out of the box as long as they
    // keep at least that distance. It runs on to the right edge and takes in anything else of the
    // same colour there.
    return DrawnAt(BoxOf(layer, colour, QRect(x - 1, y, layer.width(), 16)), x, y, text, points, bold);
}

int NotifyTop(const Preview &preview)
{
    // Slots are placed in window coordinates while the layer counts from its own top, so the
    // screen's origin has to come off before the two can be compared.
    return preview.stack.ic_notify.top() - preview.state.OriginY;
}

} // namespace

class TstTextLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellTopLeftAndNoBlending_data();
    void cellTopLeftAndNoBlending();
    void titleX_data();
    void titleX();
    void titleOnTheLayer_data();
    void titleOnTheLayer();
    void fieldPlacement_data();
    void fieldPlacement();
    void oneOrTwoFields_data();
    void oneOrTwoFields();
    void timeField_data();
    void timeField();
    void fieldSizes_data();
    void fieldSizes();
    void counterField_data();
    void counterField();
    void playerMaxPlaylist_data();
    void playerMaxPlaylist();
    void playerMinPlaylistAndTitle_data();
    void playerMinPlaylistAndTitle();
    void playerMinRowsFollowTheirIcons_data();
    void playerMinRowsFollowTheirIcons();
    void browserRows_data();
    void browserRows();
    void optionsRows_data();
    void optionsRows();
    void backgroundShadowAndClock_data();
    void backgroundShadowAndClock();
    void softKeyLabels_data();
    void softKeyLabels();
    void markNumber_data();
    void markNumber();
    void markNumberCellErases();
    void menuIconCentred_data();
    void menuIconCentred();
    void playerMaxToBrowserLeavesNothing();
    void numbersAtTheLimits_data();
    void numbersAtTheLimits();
    void conversionErrorStopsTheTexts_data();
    void conversionErrorStopsTheTexts();
    void exampleSkinsNeverBlend_data();
    void exampleSkinsNeverBlend();
};

void TstTextLayer::cellTopLeftAndNoBlending_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    for (const int points : {8, 9, 10, 11}) {
        QTest::addRow("%d pt regular", points) << points << false;
        QTest::addRow("%d pt bold", points) << points << true;
    }
}

// Draws straight onto a plain surface, without a skin, to pin down the two drawing functions that
// the other tests use as their measure.
void TstTextLayer::cellTopLeftAndNoBlending()
{
    QFETCH(int, points);
    QFETCH(bool, bold);
    const QRgb ground = qRgb(16, 32, 64);
    const QRgb ink = qRgb(200, 180, 20);
    QImage surface(120, 40, QImage::Format_RGB32);
    surface.fill(ground);
    DrawPhoneText(surface, 7, 9, QStringLiteral("HAT 1 Папка"), points, bold, ink);
    const QRect box = BoxOf(surface, ink);
    QVERIFY2(StartsAt(box, 7, 9), qPrintable(QStringLiteral("glyphs start at %1, %2").arg(box.left()).arg(box.top())));
    // Exact equality of the sets is what rules out smoothing: one pixel mixed from ground and ink
    // would add a third colour. It also fails if nothing was drawn, since ink would then be
    // absent.
    QCOMPARE(ColoursOf(surface), (QSet<QRgb>{ground, ink}));

    const QRgb cell = qRgb(90, 90, 90);
    QImage opaque(120, 40, QImage::Format_RGB32);
    opaque.fill(ground);
    DrawPhoneTextOpaque(opaque, 7, 9, QStringLiteral("1"), points, bold, ink, cell);
    QCOMPARE(ColoursOf(opaque), (QSet<QRgb>{ground, ink, cell}));
    // The filled cell must start exactly at the given point, unlike the glyphs, which start
    // somewhere inside it. Ink is united with the fill because glyph pixels cover parts of the
    // cell.
    const QRect cellBox = BoxOf(opaque, cell) | BoxOf(opaque, ink);
    QCOMPARE(cellBox.topLeft(), QPoint(7, 9));
}

void TstTextLayer::titleX_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("x");
    // The rows fit width / 2 - (7 * length - 1) / 2 with both divisions cut towards zero. Here
    // that is 88 - 48 / 2 = 64, and 8 characters give 88 - 27 = 61.
    QTest::newRow("large, 7 characters") << 176 << 7 << 64;
    QTest::newRow("small, 7 characters") << 128 << 7 << 40;
    // An empty title has no width to take off, so it starts at the middle of the screen: 176 / 2 =
    // 88.
    QTest::newRow("large, empty title") << 176 << 0 << 88;
    QTest::newRow("small, empty title") << 128 << 0 << 64;
    QTest::newRow("large, 8 characters") << 176 << 8 << 61;
    // A title too long for the screen is not held at the left edge: 88 - 209 / 2 = 88 - 104 = -16,
    // so both its ends are cut off.
    QTest::newRow("wider than the screen") << 176 << 30 << -16;
}

void TstTextLayer::titleX()
{
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(int, x);
    QCOMPARE(TextLayer::TitleX(width, length), x);
}

void TstTextLayer::titleOnTheLayer_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("large browser") << true << Screen::Browser << 64 << 2;
    QTest::newRow("large options") << true << Screen::Options << 64 << 2;
    QTest::newRow("large player_min") << true << Screen::PlayerMin << 64 << 2;
    QTest::newRow("small browser") << false << Screen::Browser << 40 << 1;
    QTest::newRow("small options") << false << Screen::Options << 40 << 1;
    QTest::newRow("small player_min") << false << Screen::PlayerMin << 40 << 1;
}

void TstTextLayer::titleOnTheLayer()
{
    QFETCH(bool, large);
    QFETCH(QString, screen);
    QFETCH(int, x);
    QFETCH(int, y);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    // Nothing tells the preview which layout to use; it has to find out from the pictures. If it
    // chose the other one, the expected positions below would mean nothing.
    QCOMPARE(bool(skin.preview->state.LargeLayout), large);
    Show(*skin.preview, screen);
    const QRect box = BoxOf(Layer(*skin.preview), Rgb(35));
    const QString title = skin.preview->captions[screen == Screen::Options ? 4 : 20];
    // The expected x of 64 and 40 holds for seven characters only, as in the titleX() table. A
    // caption of another length has to fail here rather than look like a misplaced title.
    QCOMPARE(title.size(), 7);
    QVERIFY2(DrawnAt(box, x, y, title, large ? 11 : 10, true),
             qPrintable(QStringLiteral("title at %1, %2").arg(box.left()).arg(box.top())));
}

void TstTextLayer::fieldPlacement_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("fieldLine");
    QTest::addColumn<QByteArray>("fieldValue");
    QTest::addColumn<int>("optionLine");
    QTest::addColumn<QByteArray>("line18");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    const QString track = QStringLiteral("Artist3 - Song3");
    const QString artist = QStringLiteral("Artist3");
    const QString song = QStringLiteral("Song3");
    const QString time = QStringLiteral("0:33/2:45");

    // Half the field is 20 and half the estimated text 52, so the offset is -32. "player_max" uses
    // its absolute value, which moves the text right to 10 + 32 = 42 instead of left.
    QTest::newRow("player_max: artist at 10 + |20 - 52|")
        << Screen::PlayerMax << 5 << QByteArray("10;40;3") << 14 << QByteArray("false") << 42 << track;
    QTest::newRow("player_max: 'Artist3' estimated 54")
        << Screen::PlayerMax << 5 << QByteArray("10;40;3") << 14 << QByteArray("true") << 17 << artist;
    // Where the field is wider than the text the sign makes no difference: 10 + (100 - 52) = 58.
    QTest::newRow("player_max: wide artist field")
        << Screen::PlayerMax << 5 << QByteArray("10;200;3") << 14 << QByteArray("false") << 58 << track;
    QTest::newRow("player_max: line 16 does not centre the artist")
        << Screen::PlayerMax << 5 << QByteArray("10;40;3") << 16 << QByteArray("false") << 10 << track;
    QTest::newRow("player_max: song by line 15")
        << Screen::PlayerMax << 6 << QByteArray("10;40;20") << 15 << QByteArray("true") << 13 << song;
    QTest::newRow("player_max: time by line 16")
        << Screen::PlayerMax << 7 << QByteArray("60;40;38") << 16 << QByteArray("false") << 70 << time;
    QTest::newRow("player_max: counter by line 17") << Screen::PlayerMax << 8 << QByteArray("150;20;38") << 17
                                                    << QByteArray("false") << 151 << QStringLiteral("6/4");
    QTest::newRow("player_min: artist at 10 + (20 - 52), cut at the left")
        << Screen::PlayerMin << 5 << QByteArray("10;40;3") << 16 << QByteArray("false") << -22 << track;
    QTest::newRow("player_min: 'Artist3' estimated 48")
        << Screen::PlayerMin << 5 << QByteArray("10;40;3") << 16 << QByteArray("true") << 6 << artist;
    QTest::newRow("player_min: song by line 16")
        << Screen::PlayerMin << 6 << QByteArray("10;60;20") << 16 << QByteArray("true") << 23 << song;
    QTest::newRow("player_min: time by line 16")
        << Screen::PlayerMin << 7 << QByteArray("60;100;38") << 16 << QByteArray("false") << 80 << time;
    QTest::newRow("player_min: line 14 is not consulted")
        << Screen::PlayerMin << 5 << QByteArray("10;40;3") << 14 << QByteArray("false") << 10 << track;
}

// Shows the same screen twice, first with the centring line as the basic lines have it and then
// with "true", and compares the two positions of one field.
void TstTextLayer::fieldPlacement()
{
    QFETCH(QString, screen);
    QFETCH(int, fieldLine);
    QFETCH(QByteArray, fieldValue);
    QFETCH(int, optionLine);
    QFETCH(QByteArray, line18);
    QFETCH(int, x);
    QFETCH(QString, text);
    const int colourLine = fieldLine + 34;
    const QList<QByteArray> parts = fieldValue.split(';');
    const int fieldX = parts[0].toInt();
    const int fieldY = parts[2].toInt();

    QMap<int, QByteArray> lines = Lines();
    lines[fieldLine] = fieldValue;
    lines[18] = line18;
    Skin skin(lines, LargePictures());
    Preview &preview = *skin.preview;

    Show(preview, screen);
    const QRect uncentred = BoxOf(Layer(preview), Rgb(colourLine));
    // The entry is changed in the loaded configuration, and showing the screen again is enough for
    // it to take effect. The skin is not loaded a second time.
    preview.config[optionLine] = "true";
    Show(preview, screen);
    const QRect box = BoxOf(Layer(preview), Rgb(colourLine));
    QVERIFY(!uncentred.isNull());
    QVERIFY(!box.isNull());

    // The glyphs move as a whole by the centring offset.
    QCOMPARE(box.right() - uncentred.right(), x - fieldX);
    const int y = NotifyTop(preview) + fieldY;
    if (x >= 0) {
        QVERIFY2(DrawnAt(box, x, y, text, 11, true),
                 qPrintable(QStringLiteral("field at %1, %2").arg(box.left()).arg(box.top())));
    } else {
        // With its start cut off the text cannot be matched at x, so what remains must reach
        // column 0 and lie at the right height.
        QCOMPARE(box.left(), 0);
        QVERIFY(box.top() > y && box.top() <= y + 5);
    }
}

void TstTextLayer::oneOrTwoFields_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QByteArray>("line18");
    QTest::addColumn<bool>("twoFields");
    for (const QString &screen : {Screen::PlayerMax, Screen::PlayerMin}) {
        const QByteArray name = screen.toLatin1();
        QTest::addRow("%s, \"true\"", name.constData()) << screen << QByteArray("true") << true;
        QTest::addRow("%s, \"True\"", name.constData()) << screen << QByteArray("True") << true;
        QTest::addRow("%s, \"t\"", name.constData()) << screen << QByteArray("t") << true;
        // Words beginning with "t" in either case count as true here, while "yes", "1" and an
        // empty line count as false and keep artist and song in one field.
        QTest::addRow("%s, \"yes\"", name.constData()) << screen << QByteArray("yes") << false;
        QTest::addRow("%s, \"1\"", name.constData()) << screen << QByteArray("1") << false;
        QTest::addRow("%s, empty", name.constData()) << screen << QByteArray() << false;
    }
}

void TstTextLayer::oneOrTwoFields()
{
    QFETCH(QString, screen);
    QFETCH(QByteArray, line18);
    QFETCH(bool, twoFields);
    QMap<int, QByteArray> lines = Lines();
    // The first picture is taken with a plain "false" and serves as the measure for the joined
    // text; the line under test then goes into the same loaded skin.
    lines[18] = "false";
    Skin skin(lines, LargePictures());
    Preview &preview = *skin.preview;
    Show(preview, screen);
    const QRect oneField = BoxOf(Layer(preview), Rgb(39));

    preview.config[18] = line18;
    Show(preview, screen);
    const QImage layer = Layer(preview);
    const QRect artist = BoxOf(layer, Rgb(39));
    const QRect song = BoxOf(layer, Rgb(40));
    QVERIFY(!artist.isNull());
    QCOMPARE(!song.isNull(), twoFields);
    if (twoFields) {
        // "Artist3" alone is far narrower than "Artist3 - Song3".
        QVERIFY(artist.width() < oneField.width() - 20);
        QVERIFY(DrawnAt(song, 10, NotifyTop(preview) + 20, QStringLiteral("Song3"), 11, true));
    } else {
        // Equal boxes mean that the unrecognised value gives the same joined text in the same
        // place as "false", and not merely some text in the artist's colour.
        QCOMPARE(artist, oneField);
    }
}

void TstTextLayer::timeField_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QByteArray>("line22");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("text");
    // Field 60;40;38 centred by line 16, with the estimated width 61 for "1" and 26
    // otherwise: "player_max" takes the offset's absolute value, "player_min" its sign.
    const struct {
        const char *line22;
        int maxX;
        int minX;
        const char *text;
    } modes[] = {
        {"1", 70, 50, "0:33/2:45"}, {"2", 67, 67, "0:33"}, {"3", 67, 67, "2:45"}, {"4", 0, 0, ""},
        {"1 ", 0, 0, ""},           {"", 0, 0, ""},
    };
    for (const auto &mode : modes) {
        QTest::addRow("player_max, \"%s\"", mode.line22)
            << Screen::PlayerMax << QByteArray(mode.line22) << mode.maxX << QString::fromLatin1(mode.text);
        QTest::addRow("player_min, \"%s\"", mode.line22)
            << Screen::PlayerMin << QByteArray(mode.line22) << mode.minX << QString::fromLatin1(mode.text);
    }
}

void TstTextLayer::timeField()
{
    QFETCH(QString, screen);
    QFETCH(QByteArray, line22);
    QFETCH(int, x);
    QFETCH(QString, text);
    QMap<int, QByteArray> lines = Lines();
    lines[22] = line22;
    // Centring is switched on so that the estimated width shows in x. In mode "1" the offset is 20
    // - 30 = -10, giving 70 on "player_max" and 50 on "player_min"; for 26 it is 20 - 13 = 7,
    // giving 67 on both.
    lines[16] = "true";
    Skin skin(lines, LargePictures());
    Show(*skin.preview, screen);
    const QRect box = BoxOf(Layer(*skin.preview), Rgb(41));
    // Only the exact values "1", "2" and "3" show a time. "4", an empty line and "1 " with its
    // trailing blank must leave no pixel of the time's colour.
    QCOMPARE(!box.isNull(), !text.isEmpty());
    if (!text.isEmpty()) {
        QVERIFY2(DrawnAt(box, x, NotifyTop(*skin.preview) + 38, text, 11, true),
                 qPrintable(QStringLiteral("time at %1, %2").arg(box.left()).arg(box.top())));
    }
}

// The small layout uses the smaller size on "player_max" only; "player_min" stays at 11 points in
// both layouts.
void TstTextLayer::fieldSizes_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("points");
    QTest::newRow("large player_max: 11 pt") << true << Screen::PlayerMax << 11;
    QTest::newRow("small player_max: 10 pt") << false << Screen::PlayerMax << 10;
    QTest::newRow("large player_min: 11 pt") << true << Screen::PlayerMin << 11;
    QTest::newRow("small player_min: 11 pt") << false << Screen::PlayerMin << 11;
}

void TstTextLayer::fieldSizes()
{
    QFETCH(bool, large);
    QFETCH(QString, screen);
    QFETCH(int, points);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Show(*skin.preview, screen);
    const QRect box = BoxOf(Layer(*skin.preview), Rgb(39));
    const QString text = QStringLiteral("Artist3 - Song3");
    QVERIFY(DrawnAt(box, 10, NotifyTop(*skin.preview) + 2, text, points, true));

    // The text is drawn a second time by itself, and the sizes of the two boxes must agree
    // exactly. That tells 10 points from 11 where a look at the starting corner alone might not.
    QImage alone(200, 40, QImage::Format_RGB32);
    alone.fill(0xff000000u);
    DrawPhoneText(alone, 0, 0, text, points, true, 0xffffffffu);
    QCOMPARE(box.size(), BoxOf(alone, 0xffffffffu).size());
}

void TstTextLayer::counterField_data()
{
    QTest::addColumn<QByteArray>("line23");
    QTest::addColumn<bool>("shown");
    QTest::newRow("\"true\"") << QByteArray("true") << true;
    QTest::newRow("\"T\"") << QByteArray("T") << true;
    QTest::newRow("\"false\"") << QByteArray("false") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TstTextLayer::counterField()
{
    QFETCH(QByteArray, line23);
    QFETCH(bool, shown);
    QMap<int, QByteArray> lines = Lines();
    // The measure is a skin with the counter on, so the later comparison shows what switching it
    // off changes.
    lines[23] = "true";
    Skin skin(lines, LargePictures());
    Preview &preview = *skin.preview;
    Show(preview, Screen::PlayerMax);
    const QImage before = Layer(preview);

    preview.config[23] = line23;
    Show(preview, Screen::PlayerMax);
    const QImage layer = Layer(preview);
    const QRect counter = BoxOf(layer, Rgb(42));
    QCOMPARE(!counter.isNull(), shown);
    if (shown)
        QVERIFY(DrawnAt(counter, 150, 38, QStringLiteral("6/4"), 11, true));
    // Hiding the counter must not shift anything else: the artist, the time and the unselected
    // playlist rows keep the very same boxes.
    for (const int other : {39, 41, 36})
        QCOMPARE(BoxOf(layer, Rgb(other)), BoxOf(before, Rgb(other)));
}

void TstTextLayer::playerMaxPlaylist_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("selectedY");
    QTest::addColumn<QString>("selected");
    // S + A = 60 - 20, Px = 7.
    QTest::newRow("large: five rows and the selected one")
        << true << QList<int>{42, 62, 82, 122, 142}
        << QStringList{"Artist0 - Song0", "Artist1 - Song1", "Artist2 - Song2", "Artist4 - Song4", "Artist5 - Song5"}
        << 102 << QStringLiteral("Artist3 - Song3");
    QTest::newRow("small: three rows and the selected one")
        << false << QList<int>{42, 62, 82} << QStringList{"Artist0 - Song0", "Artist1 - Song1", "Artist2 - Song3"}
        << 102 << QStringLiteral("Artist3 - Song2");
}

void TstTextLayer::playerMaxPlaylist()
{
    QFETCH(bool, large);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, texts);
    QFETCH(int, selectedY);
    QFETCH(QString, selected);
    QMap<int, QByteArray> lines = Lines();
    // Only the number before ";" moves the list: -20 shifts the rows up and 7 sets their x. The 99
    // and the 1 are there to show up if the second number were used by mistake.
    lines[12] = "-20;99";
    lines[13] = "7;1";
    Skin skin(lines, large ? LargePictures() : SmallPictures());
    Show(*skin.preview, Screen::PlayerMax);
    const QImage layer = Layer(*skin.preview);
    const int points = large ? 11 : 10;
    // Searching the whole width also catches rows that should not be there, since the number of
    // bands has to match as well as their places.
    const QList<int> tops = BandTops(layer, Rgb(36), 0, layer.width());
    QVERIFY2(BandsMatch(tops, rows), qPrintable(Describe(tops)));
    for (int k = 0; k < rows.size(); ++k)
        QVERIFY2(RowAt(layer, Rgb(36), 7, rows[k], texts[k], points, true), qPrintable(texts[k]));
    QCOMPARE(BandTops(layer, Rgb(37), 0, layer.width()).size(), 1);
    QVERIFY(RowAt(layer, Rgb(37), 7, selectedY, selected, points, true));
}

void TstTextLayer::playerMinPlaylistAndTitle_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QByteArray>("line3");
    QTest::addColumn<QByteArray>("line12");
    // Window top of the play-state icon, relative to OriginY.
    QTest::addColumn<int>("iconTop");
    QTest::addColumn<bool>("playlist");
    QTest::addColumn<bool>("title");

    // In the large layout the list appears when S + A is greater than the icon's top plus 65, and
    // the title when that top is greater than 20. Here 60 > 200 fails and 135 > 20 holds, so only
    // the title shows.
    QTest::newRow("large: 40 + 20 is not greater than 200")
        << true << QByteArray("40") << QByteArray("20;x") << 200 - 65 << false << true;
    QTest::newRow("large: equal is not greater")
        << true << QByteArray("40") << QByteArray("20;0") << 60 - 65 << false << false;
    // One pixel less than the row before: 60 > 59 holds and the list appears. The pair fixes the
    // comparison as strictly greater.
    QTest::newRow("large: rows from S + A")
        << true << QByteArray("40") << QByteArray("20;0") << 59 - 65 << true << false;
    // Top 20 against 21 in the next row marks the edge for the title. The list stays away in both,
    // because 60 is not greater than 85 or 86.
    QTest::newRow("large: icon level with the title bar hides the title")
        << true << QByteArray("40") << QByteArray("20;0") << 20 << false << false;
    QTest::newRow("large: icon below the title bar shows it")
        << true << QByteArray("40") << QByteArray("20;0") << 21 << false << true;
    QTest::newRow("small: rows from the notify bar's window top")
        << false << QByteArray("40") << QByteArray("-150;0") << -191 - 81 << true << false;
}

void TstTextLayer::playerMinPlaylistAndTitle()
{
    QFETCH(bool, large);
    QFETCH(QByteArray, line3);
    QFETCH(QByteArray, line12);
    QFETCH(int, iconTop);
    QFETCH(bool, playlist);
    QFETCH(bool, title);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    Show(preview, Screen::PlayerMin);
    // The screen is shown first with valid basic lines, and only then are the two lines and the
    // icon changed. The positions under test therefore do not influence how the pictures were laid
    // out.
    preview.config[3] = line3;
    preview.config[12] = line12;
    ImageSlot &icon = preview.stack.ic_pl_ps;
    icon.moveTo(icon.left(), preview.state.OriginY + iconTop);
    // Only the texts are drawn again, so that they meet the icon where the test has put it and not
    // where composing the picture layer would place it.
    preview.textLayer.DrawTexts(large);

    const QImage layer = Layer(preview);
    QCOMPARE(!BoxOf(layer, Rgb(35)).isNull(), title);
    const QList<int> tops = BandTops(layer, Rgb(36), 0, layer.width());
    const QRect selected = BoxOf(layer, Rgb(37));
    if (!playlist) {
        QVERIFY2(tops.isEmpty(), qPrintable(Describe(tops)));
        QVERIFY(selected.isNull());
        return;
    }
    const int A = line12.split(';').first().toInt();
    const int base = large ? line3.toInt() + A : preview.stack.ic_notify.top() + A;
    const QList<int> rows = large ? QList<int>{2, 22, 42, 82, 102} : QList<int>{2, 29, 83};
    const QStringList texts = large ? QStringList{"Artist0 - Song0", "Artist1 - Song1", "Artist2 - Song2",
                                                  "Artist4 - Song4", "Artist5 - Song5"}
                                    : QStringList{"Artist0 - Song0", "Artist1 - Song1", "Artist2 - Song3"};
    QList<int> visible;
    for (int k = 0; k < rows.size(); ++k) {
        const int y = base + rows[k];
        // A row whose 16-pixel cell does not fit above the bottom edge may be cut or missing, so
        // it is not checked. The selected row gets the same treatment below.
        if (y + 16 > layer.height())
            continue;
        visible << y;
        QVERIFY2(RowAt(layer, Rgb(36), 7, y, texts[k], 11, true), qPrintable(texts[k]));
    }
    // Rows cut off at the bottom can still leave a band. They come after the complete ones, so
    // comparing only as many bands as there are complete rows leaves them out.
    QVERIFY2(BandsMatch(tops.mid(0, visible.size()), visible), qPrintable(Describe(tops)));
    const int selectedY = base + (large ? 62 : 56);
    if (selectedY + 16 <= layer.height()) {
        QVERIFY(RowAt(layer, Rgb(37), 7, selectedY,
                      large ? QStringLiteral("Artist3 - Song3") : QStringLiteral("Artist3 - Song2"), 11, true));
    }
}

void TstTextLayer::playerMinRowsFollowTheirIcons_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("row");
    QTest::newRow("ic_ls_folder hidden: no \"Папка\"") << QStringLiteral("ic_ls_folder") << 0;
    QTest::newRow("ic_ls_file hidden: no \"Файл\"") << QStringLiteral("ic_ls_file") << 1;
    QTest::newRow("ic_ls_music hidden: no \"Музыка\"") << QStringLiteral("ic_ls_music") << 2;
    QTest::newRow("ic_ls_text hidden: no \"Текст\"") << QStringLiteral("ic_ls_text") << 3;
    QTest::newRow("ic_ls_picture hidden: no \"Картинка\"") << QStringLiteral("ic_ls_picture") << 4;
}

void TstTextLayer::playerMinRowsFollowTheirIcons()
{
    QFETCH(QString, icon);
    QFETCH(int, row);
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    Show(preview, Screen::PlayerMin);
    // Hiding a single icon must take away the label beside it and no other. As only the texts are
    // drawn again, nothing gets a chance to show the icon once more.
    preview.stack.find(icon)->hide();
    preview.textLayer.DrawTexts(true);

    const QImage layer = Layer(preview);
    const int T = preview.stack.ic_top.height();
    const int ys[5] = {T + 5, T + 25, T + 45, T + 85, T + 65};
    const QRgb colours[5] = {Rgb(1), Rgb(1), Rgb(1), Rgb(1), Rgb(2)};
    for (int k = 0; k < 5; ++k) {
        const bool present = !BoxOf(layer, colours[k], QRect(0, ys[k], layer.width(), 16)).isNull();
        QCOMPARE(present, k != row);
    }
}

void TstTextLayer::browserRows_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QList<int>>("offsets");
    // folder, file, music, text, picture
    QTest::newRow("large") << true << QList<int>{5, 25, 45, 85, 65};
    QTest::newRow("small") << false << QList<int>{1, 25, 48, 94, 71};
}

void TstTextLayer::browserRows()
{
    QFETCH(bool, large);
    QFETCH(QList<int>, offsets);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    // A new skin starts on the browser screen, so the layer is read without showing anything
    // first. This check guards that assumption.
    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
    const QImage layer = Layer(preview);
    const PictureStack &s = preview.stack;
    const int T = s.ic_top.height();
    const ImageSlot *icons[5] = {&s.ic_ls_folder, &s.ic_ls_file, &s.ic_ls_music, &s.ic_ls_text, &s.ic_ls_picture};
    const QString texts[5] = {QStringLiteral("Папка"), QStringLiteral("Файл"), QStringLiteral("Музыка"),
                              QStringLiteral("Текст"), QStringLiteral("Картинка")};
    for (int k = 0; k < 5; ++k) {
        const int y = T + offsets[k];
        const QRect box = BoxOf(layer, k == 4 ? Rgb(2) : Rgb(1), QRect(0, y, layer.width(), 16));
        // A label starts 7 pixels to the right of its own icon's width, so icons of different
        // widths give labels that do not line up.
        QVERIFY2(DrawnAt(box, icons[k]->width() + 7, y, texts[k], 10, false),
                 qPrintable(QStringLiteral("row %1 at %2, %3").arg(k).arg(box.left()).arg(box.top())));
    }
    // Four bands in the normal colour and one in the selected colour leave no room for extra rows
    // or for a row drawn in both colours.
    QCOMPARE(BandTops(layer, Rgb(1), 0, layer.width()).size(), 4);
    QCOMPARE(BandTops(layer, Rgb(2), 0, layer.width()).size(), 1);
}

void TstTextLayer::optionsRows_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("markX");
    QTest::newRow("large: eight rows with \"Larkspinner\"")
        << true << QList<int>{5, 25, 45, 85, 105, 125, 145} << 65 << 160;
    // ">" at W - w(ic_scr_bottom) - 5 = 128 - 6 - 5.
    QTest::newRow("small: seven rows") << false << QList<int>{4, 20, 36, 68, 84, 100} << 52 << 117;
}

void TstTextLayer::optionsRows()
{
    QFETCH(bool, large);
    QFETCH(QList<int>, rows);
    QFETCH(int, selected);
    QFETCH(int, markX);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    Show(preview, Screen::Options);
    const QImage layer = Layer(preview);
    const int T = preview.stack.ic_top.height();
    QList<int> ys;
    for (const int offset : rows)
        ys << T + offset;

    // Captions and ">" marks share a colour and a height, so the layer is split just left of markX
    // and each half must show the full set of rows. For the small layout markX is 117.
    const QList<int> texts = BandTops(layer, Rgb(1), 0, markX - 1);
    QVERIFY2(BandsMatch(texts, ys), qPrintable(Describe(texts)));
    const QList<int> marks = BandTops(layer, Rgb(1), markX, layer.width());
    QVERIFY2(BandsMatch(marks, ys), qPrintable(Describe(marks)));

    const Preview &p = preview;
    // The captions follow the order on the screen, not their numbers. Entry 8 is absent because it
    // is the selected row, and the last text is reached only in the large layout, which has seven
    // unselected rows against six.
    const QStringList captions{p.captions[6],
                               p.captions[7],
                               p.captions[5],
                               p.captions[9],
                               p.captions[10],
                               p.captions[11],
                               QStringLiteral("Larkspinner")};
    const QString mark = QStringLiteral(">");
    for (int k = 0; k < ys.size(); ++k) {
        // The strip searched from the caption runs on to the right edge, so its box includes the
        // row's ">" as well. The mark is therefore checked separately, from its own x.
        QVERIFY2(RowAt(layer, Rgb(1), 2, ys[k], captions[k], 10, false), qPrintable(captions[k]));
        QVERIFY2(RowAt(layer, Rgb(1), markX, ys[k], mark, 10, false), qPrintable(captions[k]));
    }
    QCOMPARE(BandTops(layer, Rgb(2), 0, layer.width()).size(), 1);
    QVERIFY(RowAt(layer, Rgb(2), 2, T + selected, p.captions[8], 10, false));
    QVERIFY(RowAt(layer, Rgb(2), markX, T + selected, mark, 10, false));
}

void TstTextLayer::backgroundShadowAndClock_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QPoint>("white");
    QTest::addColumn<bool>("clock");
    QTest::newRow("large: no clock") << true << QPoint(60, 3) << false;
    QTest::newRow("small: clock at 93, 117") << false << QPoint(5, 1) << true;
}

void TstTextLayer::backgroundShadowAndClock()
{
    QFETCH(bool, large);
    QFETCH(QPoint, white);
    QFETCH(bool, clock);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    Show(preview, Screen::Background);
    const QImage layer = Layer(preview);
    // These are the only three colours allowed: the background, the black shadow and the white
    // text. A smoothed edge between any two of them would add a fourth.
    QCOMPARE(ColoursOf(layer), (QSet<QRgb>{Rgb(0), kBlack, kWhite}));

    const QRect track(0, 0, layer.width(), large ? 20 : 16);
    const QString sample = large ? QStringLiteral("Artist3 - Song3") : QStringLiteral("Artist2 - Song2");
    QVERIFY(DrawnAt(BoxOf(layer, kWhite, track), white.x(), white.y(), sample, large ? 10 : 8, true));
    // The shadow is the same text moved by one pixel right and down, so its box starts at (61, 4)
    // for white text at (60, 3).
    QVERIFY(StartsAt(BoxOf(layer, kBlack, track), white.x() + 1, white.y() + 1));
    // The area starts below the strip used for the track, so white pixels found here can only
    // belong to a clock. The large layout must have none.
    const QRect clockArea(85, 110, layer.width() - 85, layer.height() - 110);
    QCOMPARE(!BoxOf(layer, kWhite, clockArea).isNull(), clock);
    if (clock) {
        QVERIFY(DrawnAt(BoxOf(layer, kWhite, clockArea), 93, 117, QStringLiteral("12:21"), 8, true));
        QVERIFY(StartsAt(BoxOf(layer, kBlack, clockArea), 94, 118));
    }
    QVERIFY(!preview.stack.ic_softbar.visible());
}

void TstTextLayer::softKeyLabels_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("leftEntry");
    QTest::addColumn<int>("rightEntry");
    QTest::addColumn<int>("points");
    const struct {
        QString screen;
        int left;
        int right;
    } screens[] = {
        {Screen::Browser, 18, 1},
        {Screen::PlayerMin, 16, 2},
        {Screen::PlayerMax, 12, 17},
        {Screen::Options, 0, 1},
    };
    for (const bool large : {true, false}) {
        for (const auto &row : screens) {
            // Labels are smaller only in the small layout, and there the options screen is the
            // exception that keeps 11 points.
            const int points = large || row.screen == Screen::Options ? 11 : 10;
            QTest::addRow("%s %s", large ? "large" : "small", qPrintable(row.screen))
                << large << row.screen << row.left << row.right << points;
        }
    }
}

void TstTextLayer::softKeyLabels()
{
    QFETCH(bool, large);
    QFETCH(QString, screen);
    QFETCH(int, leftEntry);
    QFETCH(int, rightEntry);
    QFETCH(int, points);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    Show(preview, screen);

    const QImage bar = preview.stack.ic_softbar.picture().convertToFormat(QImage::Format_RGB32);
    // The bar is loaded again from the skin's folder to have it without labels; the one in the
    // stack has already been drawn on.
    const QImage plain = Preview::loadPicture(skin.skinFolder() + QStringLiteral("ic_softbar.png"))
                             .convertToFormat(QImage::Format_RGB32);
    // The sizes are compared first because the loops below read both pictures at the same
    // coordinates.
    QCOMPARE(bar.size(), plain.size());
    QVERIFY(preview.stack.ic_softbar.visible());
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            // A pixel may differ from the plain bar only by having the label colour. This finds
            // smoothed edges even where the bar's own picture has many colours.
            if (bar.pixel(x, y) != plain.pixel(x, y))
                QCOMPARE(bar.pixel(x, y), Rgb(33));
        }
    }

    const QPoint left = large ? QPoint(10, 2) : QPoint(2, 1);
    const QPoint right = large ? QPoint(bar.width() - 60, 2) : QPoint(bar.width() - 48, 1);
    // The left search ends where the right label's cell begins, so neither box can take in the
    // other label. On a large bar 176 wide that border is 176 - 60 = 116.
    const QRect leftBox = BoxOf(bar, Rgb(33), QRect(0, 0, right.x(), bar.height()));
    const QRect rightBox = BoxOf(bar, Rgb(33), QRect(right.x(), 0, bar.width(), bar.height()));
    QVERIFY2(StartsAt(leftBox, left.x(), left.y()), qPrintable(QString::number(leftBox.left())));
    QVERIFY2(StartsAt(rightBox, right.x(), right.y()), qPrintable(QString::number(rightBox.left())));

    // The very captions, bold, at the layout's size.
    QImage expected = plain;
    // Drawing the expected captions on the plain bar and comparing whole pictures also catches a
    // wrong caption or size that happens to start in the right place.
    DrawPhoneText(expected, left.x(), left.y(), preview.captions[leftEntry], points, true, Rgb(33));
    DrawPhoneText(expected, right.x(), right.y(), preview.captions[rightEntry], points, true, Rgb(33));
    QCOMPARE(bar, expected.convertToFormat(QImage::Format_RGB32));
}

void TstTextLayer::markNumber_data()
{
    QTest::addColumn<int>("markWidth");
    QTest::addColumn<int>("scrollWidth");
    QTest::addColumn<int>("x");
    // x = W - w(ic_scr_bottom) - round(0.6 w(ic_pls_slct))
    QTest::newRow("15 and 8 wide: 159") << 15 << 8 << 159;
    // 0.6 * 14 = 8.4 becomes 8, so x = 176 - 8 - 8 = 160. The next row has 0.6 * 16 = 9.6, which
    // becomes 10 and gives 158; together they show rounding to the nearest, not cutting off.
    QTest::newRow("14 wide: 8.4 rounds down") << 14 << 8 << 160;
    QTest::newRow("16 wide: 9.6 rounds up") << 16 << 8 << 158;
    QTest::newRow("scroll bar 12 wide") << 15 << 12 << 155;
}

void TstTextLayer::markNumber()
{
    QFETCH(int, markWidth);
    QFETCH(int, scrollWidth);
    QFETCH(int, x);
    QMap<QString, QSize> pictures = LargePictures();
    pictures[QStringLiteral("ic_pls_slct")] = QSize(markWidth, 15);
    pictures[QStringLiteral("ic_scr_bottom")] = QSize(scrollWidth, 10);
    // Both ends of the scroll bar get the same width, so the pictures still fit each other when
    // the width under test changes.
    pictures[QStringLiteral("ic_scr_top")] = QSize(scrollWidth, 50);
    Skin skin(Lines(), pictures);
    Show(*skin.preview, Screen::PlayerMax);
    const QRect box = BoxOf(Layer(*skin.preview), Rgb(38));
    QVERIFY2(DrawnAt(box, x, 62, QStringLiteral("1"), 11, true),
             qPrintable(QStringLiteral("mark at %1, %2").arg(box.left()).arg(box.top())));
}

void TstTextLayer::markNumberCellErases()
{
    // The first playlist row runs under the mark number: the number's cell, filled with
    // the background colour, cuts a gap into it.
    QMap<int, QByteArray> lines = Lines();
    lines[13] = "140;0";
    Skin skin(lines, LargePictures());
    Show(*skin.preview, Screen::PlayerMax);
    const QImage layer = Layer(*skin.preview);
    // 159 is the mark's x for pictures 15 and 8 wide, as in the markNumber() table. The cell's
    // size is measured from the text itself, so the test does not depend on the font's exact
    // width.
    const QRect cell(QPoint(159, 62), PhoneTextCells(QStringLiteral("1"), 11, true));
    QVERIFY(BoxOf(layer, Rgb(36), cell).isNull());
    QVERIFY(!BoxOf(layer, Rgb(38), cell).isNull());
    // The row must be visible in columns 140 to 158 and again right of the cell. Without these two
    // checks an empty cell could simply mean that the row never reached it.
    QVERIFY(!BoxOf(layer, Rgb(36), QRect(140, 62, 159 - 140, cell.height())).isNull());
    QVERIFY(!BoxOf(layer, Rgb(36), QRect(cell.right() + 1, 62, 176, cell.height())).isNull());
    // The background colour has to touch all four edges of the cell. That can only happen if the
    // cell is filled after the playlist row has been drawn.
    QCOMPARE(BoxOf(layer, Rgb(0), cell), cell);
}

void TstTextLayer::menuIconCentred_data()
{
    QTest::addColumn<int>("softBarWidth");
    QTest::addColumn<int>("iconWidth");
    QTest::addColumn<int>("d");
    // An exact half goes to the even neighbour: (176 - 21) / 2 = 77.5 gives 78, while 76.5 in the
    // next row gives 76. Always rounding up or always cutting off would fail one of the two.
    QTest::newRow("176 and 21: 77.5 gives 78") << 176 << 21 << 78;
    QTest::newRow("176 and 23: 76.5 gives 76") << 176 << 23 << 76;
    QTest::newRow("176 and 22: 77") << 176 << 22 << 77;
    QTest::newRow("128 and 25: 51.5 gives 52") << 128 << 25 << 52;
}

void TstTextLayer::menuIconCentred()
{
    QFETCH(int, softBarWidth);
    QFETCH(int, iconWidth);
    QFETCH(int, d);
    QMap<QString, QSize> pictures = softBarWidth > 128 ? LargePictures() : SmallPictures();
    pictures[QStringLiteral("ic_softbar")].setWidth(softBarWidth);
    pictures[QStringLiteral("ic_menu")].setWidth(iconWidth);
    Skin skin(Lines(), pictures);
    Preview &preview = *skin.preview;
    Show(preview, Screen::PlayerMax);
    const ImageSlot &menu = preview.stack.ic_menu;
    QVERIFY(menu.visible());
    QCOMPARE(menu.left() - preview.state.OriginX, d);
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge. The
    // icon must end exactly where the screen picture ends.
    QCOMPARE(menu.rect().bottom() + 1, preview.state.OriginY + preview.stack.p_screen.height());
}

void TstTextLayer::numbersAtTheLimits_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("otherLine");
    QTest::addColumn<QByteArray>("otherText");
    // the colour line of the text that lies beyond the 32-bit range and must not show
    QTest::addColumn<int>("colourLine");
    QTest::addColumn<bool>("shows");

    // S + A + the row's offset: 2^32 beyond the range would wrap to the top of the screen
    QTest::newRow("playlist past the upper limit")
        << Screen::PlayerMax << 3 << QByteArray("2147483647") << 12 << QByteArray("2147483647;0") << 36 << false;
    // "$80000000" is read as hexadecimal and stands for -2147483648 in 32 bits. The first row
    // would be at -4294967296 + 2, which wraps to 2 and would be visible at the top.
    QTest::newRow("playlist past the lower limit")
        << Screen::PlayerMax << 3 << QByteArray("-2147483648") << 12 << QByteArray("$80000000;0") << 36 << false;
    // The two numbers cancel out to 0, so the first row is at 2 and must show. This keeps large
    // numbers from being refused or cut off before they are added.
    QTest::newRow("playlist just inside the limit")
        << Screen::PlayerMax << 3 << QByteArray("2147483647") << 12 << QByteArray("-2147483647;0") << 36 << true;
    QTest::newRow("mini playlist past the upper limit")
        << Screen::PlayerMin << 3 << QByteArray("2147483647") << 12 << QByteArray("2147483647;0") << 36 << false;
    // the field's x plus its centring offset, and the notify bar's top plus its y
    QTest::newRow("artist past the upper limit")
        << Screen::PlayerMax << 5 << QByteArray("2147483647;2147483647;0") << 14 << QByteArray("true") << 39 << false;
    QTest::newRow("artist past the lower limit")
        << Screen::PlayerMin << 5 << QByteArray("0;0;-2147483648") << 3 << QByteArray("2147483647") << 39 << false;
}

// Sums of the skin's numbers that lie beyond the 32-bit range are held at its ends, far
// off the screen, instead of wrapping round onto it; sums inside the range are exact.
void TstTextLayer::numbersAtTheLimits()
{
    QFETCH(QString, screen);
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(int, otherLine);
    QFETCH(QByteArray, otherText);
    QFETCH(int, colourLine);
    QFETCH(bool, shows);
    QMap<int, QByteArray> lines = Lines();
    lines[line] = text;
    lines[otherLine] = otherText;
    Skin skin(lines, LargePictures());
    // A skin that failed to load would also show no text, and the rows that expect none would then
    // pass for the wrong reason.
    QVERIFY(skin.dialogs.errors.isEmpty());
    Show(*skin.preview, screen);
    const QRect box = BoxOf(Layer(*skin.preview), Rgb(colourLine));
    QVERIFY2(box.isNull() != shows, qPrintable(QStringLiteral("%1,%2").arg(box.left()).arg(box.top())));
}

// Goes to "player_max" and back with the soft keys and compares the browser screen with its first
// appearance, since both the layer and the soft bar are drawn on again and again.
void TstTextLayer::playerMaxToBrowserLeavesNothing()
{
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    const QImage browserLayer = Layer(preview);
    const QImage browserBar = preview.stack.ic_softbar.picture().convertToFormat(QImage::Format_RGB32);

    preview.keys.leftsoftMouseUp();
    preview.keys.leftsoftMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMax);
    // Makes sure that there was something to leave behind; without the playlist on the layer the
    // comparison below would prove little.
    QVERIFY(!BoxOf(Layer(preview), Rgb(36)).isNull());
    preview.keys.rightsoftMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);

    const QImage layer = Layer(preview);
    for (const int line : {36, 37, 38, 39, 40, 41, 42})
        QVERIFY2(BoxOf(layer, Rgb(line)).isNull(), qPrintable(QString::number(line)));
    // The colour checks before this name the line whose text stayed behind. The whole picture is
    // compared as well, to catch leftovers in colours that both screens use.
    QCOMPARE(layer, browserLayer);
    QCOMPARE(preview.stack.ic_softbar.picture().convertToFormat(QImage::Format_RGB32), browserBar);
}

// Each row spoils one number and lists the colours already drawn by then and those that must be
// missing, which fixes the drawing order.
void TstTextLayer::conversionErrorStopsTheTexts_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<int>>("missing");

    // "10;40" has no third number, so the empty text after the second one is what fails to
    // convert. The artist comes first, and nothing of this screen is drawn.
    QTest::newRow("player_max: line 5 \"10;40\"")
        << Screen::PlayerMax << 5 << QByteArray("10;40") << QStringLiteral("'' is not a valid integer value")
        << QList<int>{} << QList<int>{39, 40, 41, 42, 36, 38};
    QTest::newRow("player_max: line 7 not a number")
        << Screen::PlayerMax << 7 << QByteArray("x;40;38") << QStringLiteral("'x' is not a valid integer value")
        << QList<int>{39} << QList<int>{41, 42, 36, 37, 38};
    // Without a ";" the number is not read as 7: the empty text in the message shows that the
    // separator is needed. The fields are drawn by then, the playlist and the mark number are not.
    QTest::newRow("player_max: line 13 without \";\"")
        << Screen::PlayerMax << 13 << QByteArray("7") << QStringLiteral("'' is not a valid integer value")
        << QList<int>{39, 41, 42} << QList<int>{36, 37, 38};
    // The title and the artist come before the song on "player_min", so they are on the layer when
    // the song's missing width stops the drawing; the time would have come after it.
    QTest::newRow("player_min: line 6 \"10;;20\"")
        << Screen::PlayerMin << 6 << QByteArray("10;;20") << QStringLiteral("'' is not a valid integer value")
        << QList<int>{35, 39} << QList<int>{41};
}

void TstTextLayer::conversionErrorStopsTheTexts()
{
    QFETCH(QString, screen);
    QFETCH(int, line);
    QFETCH(QByteArray, value);
    QFETCH(QString, message);
    QFETCH(QList<int>, drawn);
    QFETCH(QList<int>, missing);
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    QVERIFY(!BoxOf(Layer(preview), Rgb(1)).isNull());
    // The wrong value goes into the configuration after loading, so it is the composition that
    // meets it and not the loading of the skin.
    preview.config[line] = value;
    preview.state.CurrentScreen = screen;
    try {
        // The composition is called directly so that the exception arrives here and its message
        // can be compared word for word.
        preview.ComposePictureLayer();
        QFAIL("the composition did not fail");
    } catch (const Error &error) {
        QCOMPARE(error.message(), message);
    }

    const QImage layer = Layer(preview);
    for (const int colourLine : drawn)
        QVERIFY2(!BoxOf(layer, Rgb(colourLine)).isNull(), qPrintable(QString::number(colourLine)));
    for (const int colourLine : missing)
        QVERIFY2(BoxOf(layer, Rgb(colourLine)).isNull(), qPrintable(QString::number(colourLine)));
    // The browser's texts were on the layer before, so their absence shows that it is emptied
    // before the first number is read. "player_min" is left out because it uses the same colour
    // for its own rows.
    if (screen == Screen::PlayerMax)
        QVERIFY(BoxOf(layer, Rgb(1)).isNull());
    // The soft bar was reloaded by the picture layer and got no labels.
    QVERIFY(BoxOf(preview.stack.ic_softbar.picture().convertToFormat(QImage::Format_RGB32), Rgb(33)).isNull());
}

// Each row gives a skin, the keys that lead from the browser to the screen, the colour lines that
// may appear there and whether the shadow's black and white are allowed too.
void TstTextLayer::exampleSkinsNeverBlend_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("colourLines");
    QTest::addColumn<bool>("shadow");
    for (const QString &skin : {QStringLiteral("midnight"), QStringLiteral("daylight")}) {
        const QByteArray name = skin.toLatin1();
        QTest::addRow("%s browser", name.constData()) << skin << QStringList{} << QList<int>{0, 1, 2, 35} << false;
        QTest::addRow("%s player_min", name.constData())
            << skin << QStringList{"left"} << QList<int>{0, 1, 2, 35, 36, 37, 39, 40, 41} << false;
        QTest::addRow("%s player_max", name.constData())
            << skin << QStringList{"left", "left"} << QList<int>{0, 36, 37, 38, 39, 40, 41, 42} << false;
        QTest::addRow("%s options", name.constData())
            << skin << QStringList{"menu"} << QList<int>{0, 1, 2, 35} << false;
        QTest::addRow("%s background", name.constData()) << skin << QStringList{"red"} << QList<int>{0} << true;
    }
}

void TstTextLayer::exampleSkinsNeverBlend()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, colourLines);
    QFETCH(bool, shadow);
    const QString folder = QStringLiteral(LSP_SOURCE_DIR "/examples/") + skin + QLatin1Char('/');
    FakeDialogs dialogs;
    Preview preview(QStringLiteral(LSP_SOURCE_DIR "/resources/"), dialogs);
    preview.setSkinFilePath(folder + skin + QStringLiteral(".lss"));
    preview.LoadSkin();
    // The test fires the preview's timer by hand instead of waiting for it, once after loading and
    // again after each key, so each step is finished before the next begins.
    preview.fireTimerIfEnabled();
    for (const QString &key : keys) {
        // Only these three names press a key; any other text in the table would be passed over
        // without a failure.
        if (key == QLatin1String("left"))
            preview.keys.leftsoftMouseUp();
        else if (key == QLatin1String("menu"))
            preview.keys.menukeyMouseUp();
        else if (key == QLatin1String("red"))
            preview.keys.redkeyMouseUp();
        preview.fireTimerIfEnabled();
    }

    QSet<QRgb> allowed;
    for (const int line : colourLines) {
        for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
            // Several palette entries may take their colour from one line, so the search goes
            // through the whole table and does not stop at the first match.
            if (SkinPalette::LineOfEntry[entry] == line)
                allowed.insert(ToQColor(preview.palette[SkinPalette::Entry(entry)]).rgb());
        }
    }
    if (shadow)
        allowed += QSet<QRgb>{kBlack, kWhite};
    const QSet<QRgb> used = ColoursOf(Layer(preview));
    // A layer with the background alone would pass the colour check below, so at least two colours
    // are required first.
    QVERIFY2(used.size() > 1, "the screen shows no text");
    for (const QRgb colour : used)
        QVERIFY2(allowed.contains(colour), qPrintable(QStringLiteral("blended pixel %1").arg(colour, 8, 16)));

    // The soft bar is hidden on the background screen, so there are no labels to examine.
    if (shadow)
        return;
    const QImage bar = preview.stack.ic_softbar.picture().convertToFormat(QImage::Format_RGB32);
    const QImage plain =
        Preview::loadPicture(folder + QStringLiteral("ic_softbar.png")).convertToFormat(QImage::Format_RGB32);
    const QRgb label = ToQColor(preview.palette[SkinPalette::SoftColor]).rgb();
    QCOMPARE(bar.size(), plain.size());
    int labelPixels = 0;
    for (int y = 0; y < bar.height(); ++y) {
        for (int x = 0; x < bar.width(); ++x) {
            // A label pixel that falls on a bar pixel of the same colour cannot be told apart and
            // is not counted. The count therefore only has to be above zero.
            if (bar.pixel(x, y) == plain.pixel(x, y))
                continue;
            QCOMPARE(bar.pixel(x, y), label);
            ++labelPixels;
        }
    }
    QVERIFY(labelPixels > 0);
}

// Drawing text needs fonts and so a GUI application object, which this macro creates before the
// tests run.
QTEST_MAIN(TstTextLayer)
#include "tst_textlayer.moc"
