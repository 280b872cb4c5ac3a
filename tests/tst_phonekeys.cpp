/*
 * Drives the phone's preview through its key handlers on small synthetic skins and checks which
 * screen it reaches, which pictures it shows and where, and whether it drew anything anew. Most
 * tests put the phone on a screen with Show(), stop the timer and mark the text layer, then send a
 * key and read state, stack and Timer. Click() gives a key as a user's click does, while the
 * handlers ending in MouseDown and MouseUp allow a look at the phone between press and release.
 * The timer is stopped or fired by hand, except in timerFires(), which lets the event loop run it.
 */
#include "phoneskin.h"
#include "preview/keystoshow.h"
#include "preview/preview.h"
#include "render/phonetext.h"
#include "render/picturelayer.h"

#include <QSignalSpy>
#include <QTest>

using namespace lsp;
using namespace phoneskin;

namespace {

// Not a colour of the synthetic skin: a text layer that still holds it after a key was
// not composed again.
const QRgb kUntouched = 0xff123456u;

// Call this right before the action under test: a composition that happens in between would wipe
// the mark.
void MarkTextLayer(Preview &preview)
{
    preview.stack.txt_layer.fill(kUntouched);
}

// A composition clears the text layer with the background colour before drawing the
// texts; nothing else puts that colour into its top-left pixel.
bool Composed(const Preview &preview)
{
    // The answer means something only after MarkTextLayer(), since without the mark the pixel may
    // still hold the background from an earlier composition.
    return preview.stack.txt_layer.picture().pixel(0, 0) == Rgb(0);
}

// An unknown key name marks the test as failed, but QFAIL leaves only this helper, so the calling
// test carries on with its next line.
void Click(Preview &preview, const QString &key)
{
    if (!preview.keys.Click(key))
        QFAIL(qPrintable(QStringLiteral("unknown key ") + key));
}

// QImage treats different formats as different pictures, so both sides of a comparison go through
// here.
QImage Rgb32(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_RGB32);
}

// The skin's own picture of a slot, as the skin folder holds it.
QImage SkinPicture(const Skin &skin, const QString &slot)
{
    // The folder's name is joined to the slot's without a separator, so skinFolder() has to end
    // with one.
    return Rgb32(Preview::loadPicture(skin.skinFolder() + slot + QStringLiteral(".png")));
}

// The first row below the phone's screen. QRect::bottom() is the last row inside a rectangle, so a
// picture resting on the lower edge satisfies bottom() + 1 == ScreenBottom().
int ScreenBottom(const Preview &preview)
{
    return preview.stack.p_screen.height() + preview.state.OriginY;
}

} // namespace

// Each test function builds a new Skin for each of its rows, so nothing a key changes carries over
// and the rows can run alone or in any order.
class TstPhoneKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transitions_data();
    void transitions();
    void redThenDown_data();
    void redThenDown();
    void softBarRouting_data();
    void softBarRouting();
    void pressLeftReleaseRight();
    void pressedSoftKey_data();
    void pressedSoftKey();
    void pressedPictureMissing();
    void menuKeyPress_data();
    void menuKeyPress();
    void menuOffsets_data();
    void menuOffsets();
    void timerFires();
    void keysToShowAPicture_data();
    void keysToShowAPicture();
};

void TstPhoneKeys::transitions_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("previousBefore");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("previousAfter");
    QTest::addColumn<bool>("pauseToggled");
    QTest::addColumn<bool>("redraw");

    const QString bg = Screen::Background;
    const QString br = Screen::Browser;
    const QString pmin = Screen::PlayerMin;
    const QString pmax = Screen::PlayerMax;
    const QString opt = Screen::Options;
    // One line for a key on a screen: the state before, the key, the state after, whether pause
    // flips and whether the texts are drawn anew. PreviousScreen changes only where menu opens the
    // options and where red leaves for the background; the browser rows start with it empty to
    // show that left and right do not fill it in. From the background, down returns to the
    // previous screen, but to the browser if that was the options.
    const struct {
        const char *name;
        QString before;
        QString previous;
        const char *key;
        QString after;
        QString previousAfter;
        bool pause;
        bool redraw;
    } rows[] = {
        {"background left: nothing", bg, pmax, "left", bg, pmax, false, false},
        {"background right: redraw only", bg, pmax, "right", bg, pmax, false, true},
        {"background menu: redraw only", bg, pmax, "menu", bg, pmax, false, true},
        {"background up: pause", bg, pmax, "up", bg, pmax, true, true},
        {"background down: back to player_max", bg, pmax, "down", pmax, pmax, false, true},
        {"background down: back to player_min", bg, pmin, "down", pmin, pmin, false, true},
        {"background down: options gives browser", bg, opt, "down", br, opt, false, true},
        {"background red: previous kept", bg, pmin, "red", bg, pmin, false, true},

        {"browser left: player_min", br, QString(), "left", pmin, QString(), false, true},
        {"browser right: redraw only", br, QString(), "right", br, QString(), false, true},
        {"browser menu: options", br, QString(), "menu", opt, br, false, true},
        {"browser up: nothing", br, QString(), "up", br, QString(), false, false},
        {"browser down: nothing", br, QString(), "down", br, QString(), false, false},
        {"browser red: background", br, QString(), "red", bg, br, false, true},

        {"player_min left: player_max", pmin, br, "left", pmax, br, false, true},
        {"player_min right: browser", pmin, br, "right", br, br, false, true},
        {"player_min menu: options", pmin, br, "menu", opt, pmin, false, true},
        {"player_min up: pause", pmin, br, "up", pmin, br, true, true},
        {"player_min down: nothing", pmin, br, "down", pmin, br, false, false},
        {"player_min red: background", pmin, br, "red", bg, pmin, false, true},

        {"player_max left: player_min", pmax, br, "left", pmin, br, false, true},
        {"player_max right: browser", pmax, br, "right", br, br, false, true},
        {"player_max menu: options", pmax, br, "menu", opt, pmax, false, true},
        {"player_max up: nothing", pmax, br, "up", pmax, br, false, false},
        {"player_max down: nothing", pmax, br, "down", pmax, br, false, false},
        {"player_max red: background", pmax, br, "red", bg, pmax, false, true},

        {"options left: back to browser", opt, br, "left", br, br, false, true},
        {"options left: back to player_min", opt, pmin, "left", pmin, pmin, false, true},
        {"options left: back to player_max", opt, pmax, "left", pmax, pmax, false, true},
        {"options right: redraw only", opt, pmax, "right", opt, pmax, false, true},
        {"options menu: redraw only", opt, pmax, "menu", opt, pmax, false, true},
        {"options up: nothing", opt, pmax, "up", opt, pmax, false, false},
        {"options down: nothing", opt, pmax, "down", opt, pmax, false, false},
        {"options red: background", opt, pmax, "red", bg, opt, false, true},
    };
    // Each row runs once playing and once paused. The ending of its name is the only record of
    // which, and transitions() reads it back from there.
    for (const bool paused : {false, true}) {
        for (const auto &row : rows) {
            QTest::addRow("%s%s", row.name, paused ? ", paused" : "")
                << row.before << row.previous << QString::fromLatin1(row.key) << row.after << row.previousAfter
                << row.pause << row.redraw;
        }
    }
}

void TstPhoneKeys::transitions()
{
    QFETCH(QString, before);
    QFETCH(QString, previousBefore);
    QFETCH(QString, key);
    QFETCH(QString, after);
    QFETCH(QString, previousAfter);
    QFETCH(bool, pauseToggled);
    QFETCH(bool, redraw);
    // Must match the ending that transitions_data() gives the row's name; otherwise the paused
    // rows would silently run as playing ones.
    const bool paused = QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String(", paused"));

    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    preview.state.PreviousScreen = previousBefore;
    preview.state.IsPaused = paused;
    Show(preview, before);
    // A timer that was already running would make the check on the left key meaningless. The mark
    // follows last, so that the click alone can remove it.
    preview.Timer.stop();
    MarkTextLayer(preview);

    Click(preview, key);
    QCOMPARE(preview.state.CurrentScreen, after);
    QCOMPARE(preview.state.PreviousScreen, previousAfter);
    // Two unequal booleans give true, so this flips the starting value exactly when the row says
    // so: paused and toggled gives playing.
    QCOMPARE(bool(preview.state.IsPaused), paused != pauseToggled);
    QCOMPARE(Composed(preview), redraw);
    // Every release of the left soft key starts the timer, and no other key does.
    QCOMPARE(preview.Timer.isActive(), key == QLatin1String("left"));
    // A press may have shown one of these pictures, but after the full click all three must be
    // hidden again.
    QVERIFY(!preview.stack.ic_leftpr.visible());
    QVERIFY(!preview.stack.ic_rightpr.visible());
    QVERIFY(!preview.stack.ic_menupr.visible());
}

void TstPhoneKeys::redThenDown_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("screen");
    // Left leads to player_min and menu to the options; red then stores the options as the
    // previous screen. Down does not return to them but gives the browser, and player_min is
    // forgotten.
    QTest::newRow("options, red, down: browser") << QStringList{"left", "menu", "red", "down"} << Screen::Browser;
    QTest::newRow("player_max, red, red, down: player_max")
        << QStringList{"left", "left", "red", "red", "down"} << Screen::PlayerMax;
    // Up on the background flips the pause and must leave the stored screen as it is, so down
    // still finds player_min.
    QTest::newRow("player_min, red, up, down: player_min")
        << QStringList{"left", "red", "up", "down"} << Screen::PlayerMin;
}

void TstPhoneKeys::redThenDown()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, screen);
    Skin skin(Lines(), LargePictures());
    for (const QString &key : keys) {
        Click(*skin.preview, key);
        // No event loop runs between the clicks, so a timer started by the left key is dealt with
        // here before the next key comes.
        skin.preview->fireTimerIfEnabled();
    }
    QCOMPARE(skin.preview->state.CurrentScreen, screen);
}

void TstPhoneKeys::softBarRouting_data()
{
    QTest::addColumn<bool>("pressedBefore");
    QTest::addColumn<int>("L");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("key");
    // The soft bar has three stretches. Up to and including L is the left key, from L + M on is
    // the right key, and what lies between does nothing. With L = 51 and M = 21, 51 is left, 52 to
    // 71 are nothing and 72 is right. Positions before the bar's start or past its end count for
    // the nearer key.
    const struct {
        const char *at;
        const char *key;
    } places[] = {
        {"0", "left"},    {"L", "left"},  {"L+1", "none"},      {"L+M-1", "none"},
        {"L+M", "right"}, {"-7", "left"}, {"width+9", "right"}, {"width-1", "right"},
    };
    for (const bool pressed : {false, true}) {
        // 51 until the left pressed picture is first loaded, then that picture's width.
        const int L = pressed ? 40 : 51;
        for (const auto &place : places) {
            QTest::addRow("%s x = %s: %s", pressed ? "after a left press," : "first press,", place.at, place.key)
                << pressed << L << QString::fromLatin1(place.at) << QString::fromLatin1(place.key);
        }
    }
}

void TstPhoneKeys::softBarRouting()
{
    QFETCH(bool, pressedBefore);
    QFETCH(int, L);
    QFETCH(QString, at);
    QFETCH(QString, key);
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    PictureStack &s = preview.stack;
    // One full press loads the pressed picture and so changes its width. The release also moves
    // the phone to player_min, hence the return to the browser.
    if (pressedBefore) {
        preview.keys.leftsoftMouseDown();
        preview.keys.leftsoftMouseUp();
        Show(preview, Screen::Browser);
    }
    preview.Timer.stop();
    // The places are worked out from these widths, so both are confirmed before use; a change in
    // the synthetic skin shows up here and not as an odd routing failure.
    QCOMPARE(s.ic_leftpr.width(), L);
    const int M = s.ic_menu.width();
    QCOMPARE(M, 21);
    // Turns the rows' place names into numbers. A name missing from this map would give 0 and
    // quietly test the left key, so the two lists must be kept in step.
    const QMap<QString, int> xs = {
        {"0", 0},
        {"L", L},
        {"L+1", L + 1},
        {"L+M-1", L + M - 1},
        {"L+M", L + M},
        {"-7", -7},
        {"width+9", s.ic_softbar.width() + 9},
        {"width-1", s.ic_softbar.width() - 1},
    };
    const int x = xs.value(at);

    // A press shows the pressed picture of the key it reaches.
    preview.keys.ic_softbarMouseDown(x, 5);
    QCOMPARE(s.ic_leftpr.visible(), key == QLatin1String("left"));
    QCOMPARE(s.ic_rightpr.visible(), key == QLatin1String("right"));
    // The press is not followed by its release here, so the pictures are hidden by hand before the
    // release is tested on its own.
    s.ic_leftpr.hide();
    s.ic_rightpr.hide();

    // A release on "player_min" moves to "player_max" (left), "browser" (right) or nowhere.
    Show(preview, Screen::PlayerMin);
    // The press itself can move the border: the first one on the left key loads the picture and
    // narrows the stretch from 51 to 40. A press elsewhere leaves it alone.
    QCOMPARE(s.ic_leftpr.width(), key == QLatin1String("left") ? 40 : L);
    const int releaseL = s.ic_leftpr.width();
    // Places named by the border are worked out again for the new width. After a first left press,
    // the old 51 would fall between 40 and 61, where a release does nothing, while the row means
    // the last position of the left key. Places at the ends of the bar keep their number.
    const int releaseX = at == QLatin1String("L")       ? releaseL
                         : at == QLatin1String("L+1")   ? releaseL + 1
                         : at == QLatin1String("L+M-1") ? releaseL + M - 1
                         : at == QLatin1String("L+M")   ? releaseL + M
                                                        : x;
    MarkTextLayer(preview);
    preview.keys.ic_softbarMouseUp(releaseX, 5);
    const QString expected = key == QLatin1String("left")    ? Screen::PlayerMax
                             : key == QLatin1String("right") ? Screen::Browser
                                                             : Screen::PlayerMin;
    QCOMPARE(preview.state.CurrentScreen, expected);
    // A release between the keys must not only stay on the screen but also leave the texts
    // undrawn.
    QCOMPARE(Composed(preview), key != QLatin1String("none"));
    QCOMPARE(preview.Timer.isActive(), key == QLatin1String("left"));
}

// A release is routed by its own position, whatever key the press had reached: pressed on the left
// and released on the right acts as the right key.
void TstPhoneKeys::pressLeftReleaseRight()
{
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    Show(preview, Screen::PlayerMin);
    preview.Timer.stop();
    preview.keys.ic_softbarMouseDown(3, 5);
    QVERIFY(preview.stack.ic_leftpr.visible());
    preview.keys.ic_softbarMouseUp(preview.stack.ic_softbar.width() - 2, 5);
    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
    // The right key's release hides its own picture only; the redraw leaves the left one.
    QVERIFY(preview.stack.ic_leftpr.visible());
    QVERIFY(!preview.Timer.isActive());
    // Composing the picture layer again does not hide the left picture either, so it stays until
    // something hides it explicitly.
    preview.ComposePictureLayer();
    QVERIFY(preview.stack.ic_leftpr.visible());
}

void TstPhoneKeys::pressedSoftKey_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("left");
    QTest::addColumn<int>("entry");
    // The numbers are indexes into the preview's captions for the label on each key. Since 0 is a
    // valid index, -1 stands for a key without a label.
    const struct {
        QString screen;
        int left;
        int right;
    } screens[] = {
        {Screen::Browser, 18, 1}, {Screen::PlayerMin, 16, 2},   {Screen::PlayerMax, 12, 17},
        {Screen::Options, 0, 1},  {Screen::Background, -1, -1},
    };
    for (const bool large : {true, false}) {
        for (const auto &row : screens) {
            for (const bool left : {true, false}) {
                QTest::addRow("%s %s, %s key", large ? "large" : "small", qPrintable(row.screen),
                              left ? "left" : "right")
                    << large << row.screen << left << (left ? row.left : row.right);
            }
        }
    }
}

void TstPhoneKeys::pressedSoftKey()
{
    QFETCH(bool, large);
    QFETCH(QString, screen);
    QFETCH(bool, left);
    QFETCH(int, entry);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    PictureStack &s = preview.stack;
    const QString name = left ? QStringLiteral("ic_leftpr") : QStringLiteral("ic_rightpr");
    ImageSlot &pressed = *s.find(name);
    // The label of an earlier press on another screen must not survive the next press.
    Show(preview, screen == Screen::Options ? Screen::Browser : Screen::Options);
    if (left)
        preview.keys.leftsoftMouseDown();
    else
        preview.keys.rightsoftMouseDown();
    // Hidden by hand so that its visibility further down is the work of the second press.
    pressed.hide();
    Show(preview, screen);

    if (left)
        preview.keys.leftsoftMouseDown();
    else
        preview.keys.rightsoftMouseDown();

    const QImage plain = SkinPicture(skin, name);
    QCOMPARE(pressed.rect().size(), plain.size());
    // The expected picture is built independently: the skin's own file with the caption drawn on
    // it.
    QImage expected = plain;
    if (entry >= 0) {
        // The left label starts at a fixed distance from the left edge. The right one starts at a
        // fixed distance from the right edge, 60 pixels or 48, so its place moves with the
        // picture's width.
        const int x = left ? (large ? 10 : 2) : plain.width() - (large ? 60 : 48);
        DrawPhoneText(expected, x, large ? 2 : 1, preview.captions[entry], large ? 11 : 10, true, Rgb(34));
    }
    QCOMPARE(Rgb32(pressed.picture()), Rgb32(expected));
    // The synthetic picture has a single colour, so a label adds exactly one more. Blended edges
    // would bring in further colours, and an earlier label left behind would show where no label
    // is expected.
    QCOMPARE(ColoursOf(Rgb32(pressed.picture())),
             entry >= 0 ? (QSet<QRgb>{plain.pixel(0, 0), Rgb(34)}) : QSet<QRgb>{plain.pixel(0, 0)});

    // On the background the picture is still prepared, as checked above, but it stays hidden, so
    // its position and release are not tested.
    if (screen == Screen::Background) {
        QVERIFY(!pressed.visible());
        return;
    }
    QVERIFY(pressed.visible());
    // The left picture starts at the soft bar's left edge; the right one ends at the bar's right
    // edge, so its own width decides where it starts.
    const int left0 = preview.state.OriginX + (left ? 0 : s.ic_softbar.width() - pressed.width());
    QCOMPARE(pressed.rect(), QRect(left0, ScreenBottom(preview) - pressed.height(), plain.width(), plain.height()));
    // The press must also leave the menu icon visible, centred on the soft bar and resting on the
    // screen's lower edge.
    QVERIFY(s.ic_menu.visible());
    QCOMPARE(s.ic_menu.left(),
             preview.state.OriginX + PictureLayer::CentreOnSoftBar(s.ic_softbar.width(), s.ic_menu.width()));
    QCOMPARE(s.ic_menu.rect().bottom() + 1, ScreenBottom(preview));

    // The release hides the picture again.
    if (left)
        preview.keys.leftsoftMouseUp();
    else
        preview.keys.rightsoftMouseUp();
    QVERIFY(!pressed.visible());
}

void TstPhoneKeys::pressedPictureMissing()
{
    // Without "ic_leftpr.png" the control keeps its size: the left stretch stays 51 wide.
    QMap<QString, QSize> pictures = LargePictures();
    pictures.remove(QStringLiteral("ic_leftpr"));
    Skin skin(Lines(), pictures);
    Preview &preview = *skin.preview;
    // Position 51 is the last one of the left stretch at its starting width. Had the failed load
    // set the width to 0, the right key would begin at 21 and this press would go there, leaving
    // the phone on the browser.
    preview.keys.ic_softbarMouseDown(51, 5);
    QCOMPARE(preview.stack.ic_leftpr.width(), 51);
    QVERIFY(preview.stack.ic_leftpr.picture().isNull());
    preview.keys.ic_softbarMouseUp(51, 5);
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMin);
}

void TstPhoneKeys::menuKeyPress_data()
{
    QTest::addColumn<bool>("large");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("shown");
    for (const bool large : {true, false}) {
        const char *layout = large ? "large" : "small";
        QTest::addRow("%s browser", layout) << large << Screen::Browser << true;
        QTest::addRow("%s player_min", layout) << large << Screen::PlayerMin << true;
        QTest::addRow("%s player_max", layout) << large << Screen::PlayerMax << true;
        // On the options and the background the press must show nothing, and menuKeyPress() also
        // checks that the hidden picture has not moved.
        QTest::addRow("%s options: nothing", layout) << large << Screen::Options << false;
        QTest::addRow("%s background: nothing", layout) << large << Screen::Background << false;
    }
}

void TstPhoneKeys::menuKeyPress()
{
    QFETCH(bool, large);
    QFETCH(QString, screen);
    QFETCH(bool, shown);
    Skin skin(Lines(), large ? LargePictures() : SmallPictures());
    Preview &preview = *skin.preview;
    PictureStack &s = preview.stack;
    Show(preview, screen);
    // Taken before the press, so that the rows expecting nothing can prove the picture was neither
    // shown nor moved.
    const QRect parked = s.ic_menupr.rect();
    preview.keys.menukeyMouseDown();
    QCOMPARE(s.ic_menupr.visible(), shown);
    if (!shown) {
        QCOMPARE(s.ic_menupr.rect(), parked);
        return;
    }
    // Centred by its own width; its top level with the menu icon's top.
    QCOMPARE(s.ic_menupr.left(),
             preview.state.OriginX + PictureLayer::CentreOnSoftBar(s.ic_softbar.width(), s.ic_menupr.width()));
    QCOMPARE(s.ic_menupr.top(), ScreenBottom(preview) - s.ic_menu.height());
    // Guards the check above: with equal heights, lining up the tops could not be told from lining
    // up the bottoms.
    QVERIFY(s.ic_menupr.height() != s.ic_menu.height());
    QCOMPARE(Rgb32(s.ic_menupr.picture()), SkinPicture(skin, QStringLiteral("ic_menupr")));
    preview.keys.menukeyMouseUp();
    QVERIFY(!s.ic_menupr.visible());
    // The release opens the options from any of the three screens that show the picture.
    QCOMPARE(preview.state.CurrentScreen, Screen::Options);
}

void TstPhoneKeys::menuOffsets_data()
{
    // Centring leaves halves here, which are rounded to the even number: (101 - 76) / 2 = 12.5
    // gives 12, and (103 - 76) / 2 = 13.5 gives 14. Both rows are needed, since cutting off would
    // give 12 and 13, and rounding halves up 13 and 14.
    QTest::addColumn<int>("softBarWidth");
    QTest::addColumn<int>("offset");
    QTest::newRow("101 wide: 12.5 gives 12") << 101 << 12;
    QTest::newRow("103 wide: 13.5 gives 14") << 103 << 14;
}

void TstPhoneKeys::menuOffsets()
{
    QFETCH(int, softBarWidth);
    QFETCH(int, offset);
    QMap<QString, QSize> pictures = SmallPictures();
    // Only the bar's width varies. The icon and its pressed picture share a width of 76, so one
    // expected offset holds for both.
    pictures[QStringLiteral("ic_softbar")] = QSize(softBarWidth, 16);
    pictures[QStringLiteral("ic_menu")] = QSize(76, 16);
    pictures[QStringLiteral("ic_menupr")] = QSize(76, 14);
    Skin skin(Lines(), pictures);
    Preview &preview = *skin.preview;
    PictureStack &s = preview.stack;
    QCOMPARE(s.ic_menu.left() - preview.state.OriginX, offset);
    preview.keys.menukeyMouseDown();
    QCOMPARE(s.ic_menupr.left() - preview.state.OriginX, offset);
    // Moved away on purpose: the icon can be back at its offset only if the press of the left key
    // places it again.
    s.ic_menu.moveTo(0, 0);
    preview.keys.leftsoftMouseDown();
    QCOMPARE(s.ic_menu.left() - preview.state.OriginX, offset);
}

void TstPhoneKeys::timerFires()
{
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    QVERIFY(!preview.Timer.isActive());
    // Two releases without a press are enough to walk from the browser through player_min to
    // player_max. The second one starts a timer that is already running, which restarts it, so a
    // single timeout is expected below.
    preview.keys.leftsoftMouseUp();
    preview.keys.leftsoftMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMax);
    QVERIFY(preview.Timer.isActive());
    QCOMPARE(preview.Timer.interval(), 10);
    QVERIFY(preview.Timer.isSingleShot());

    // "player_max" leaves the screen picture as it was: the timer's fill shows.
    preview.stack.p_screen.fill(kUntouched);
    MarkTextLayer(preview);
    // The timer cannot fire before the event loop runs, which first happens in the wait below, so
    // the spy misses nothing by starting here.
    QSignalSpy fired(&preview.Timer, &QTimer::timeout);
    QVERIFY(fired.wait(1000));
    QCOMPARE(fired.size(), 1);
    QVERIFY(!preview.Timer.isActive());
    // The marking colour is gone from the whole screen picture and the background colour alone is
    // left, so the timer has filled all of it.
    QCOMPARE(ColoursOf(Rgb32(preview.stack.p_screen.picture())), QSet<QRgb>{Rgb(0)});
    QVERIFY(Composed(preview));
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMax);
    // Waits five more intervals of 10 milliseconds to show that the timer does not fire again.
    QVERIFY(!fired.wait(50));
}

void TstPhoneKeys::keysToShowAPicture_data()
{
    // The keys in before bring the phone to its starting point; keys is the answer expected from
    // there.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("slot");
    // "none": no state of the keys shows it
    QTest::addColumn<QStringList>("keys");
    // An empty list is an answer, saying that no key is needed. It differs from "none", which says
    // that no keys lead there.
    QTest::newRow("shown already") << QStringList() << "ic_menu" << QStringList();
    QTest::newRow("idle logo from the browser") << QStringList() << "ic_idlelogo" << QStringList{"red"};
    // From the options, the first left goes back to the browser and the second on to player_min,
    // where the bar is visible.
    QTest::newRow("notify bar from the options") << QStringList{"menu"} << "ic_notify" << QStringList{"left", "left"};
    // Left leads to player_min and up flips the pause, so the search has to follow the pause state
    // and not just the screens.
    QTest::newRow("pause icon of the small player") << QStringList() << "ic_pl_pl" << QStringList{"left", "up"};
    QTest::newRow("held key's picture: never after a click") << QStringList() << "ic_leftpr" << QStringList{"none"};
}

// The shortest run of keys to a screen that shows a picture, found on a copy of the
// phone: the phone stays where it is until the keys are clicked on it.
void TstPhoneKeys::keysToShowAPicture()
{
    QFETCH(QStringList, before);
    QFETCH(QString, slot);
    QFETCH(QStringList, keys);
    Skin skin(Lines(), LargePictures());
    Preview &preview = *skin.preview;
    for (const QString &key : before) {
        Click(preview, key);
        preview.fireTimerIfEnabled();
    }
    // State and screen picture are copied before the search, to prove afterwards that it left the
    // phone alone.
    const PreviewState state = preview.state;
    const QImage shown = preview.stack.p_screen.picture();
    // The test takes the phone as a parameter, so the same function judges the states tried in the
    // search and, at the end, the real preview. The slot must exist, since what find() returns is
    // used unchecked.
    const PhoneTest shows = [&slot](const PhoneModel &phone) { return phone.stack.find(slot)->visible(); };

    const std::optional<QStringList> found = KeysToShow(preview, shows);
    // Having no answer is turned into the rows' "none", so one comparison covers both outcomes and
    // an empty list is not mistaken for a failure.
    QCOMPARE(found.value_or(QStringList{QStringLiteral("none")}), keys);
    QCOMPARE(preview.state.CurrentScreen, state.CurrentScreen);
    QCOMPARE(preview.state.IsPaused, state.IsPaused);
    QCOMPARE(preview.stack.p_screen.picture(), shown);

    // This call does click the keys on the real phone, and its result must agree with the search.
    // Without an answer the phone has to stay on its screen.
    QCOMPARE(ShowOnPhone(preview, shows), found.has_value());
    if (found)
        QVERIFY(shows(preview));
    else
        QCOMPARE(preview.state.CurrentScreen, state.CurrentScreen);
}

QTEST_MAIN(TstPhoneKeys)
#include "tst_phonekeys.moc"
