/*
 * Writes small skins to disk, loads them into a Preview and compares the state, slots, palette and
 * timer left behind. The helpers give two skins different sizes and colours, so a test can tell
 * which one a value came from. In all tests but the last, a PreviewRig supplies the program folder
 * and writes the skins, FakeDialogs collects messages, and load() or failureOfLoad() runs the
 * load. The failing loads also pin the order of its steps: what comes after the failure must keep
 * its old value. The last test works on SkinFolderIndex alone.
 */
#include "fakedialogs.h"
#include "previewfixture.h"

#include "preview/preview.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"

#include <QTest>

using namespace lsp;
using fixture::load;
using fixture::Picture;
using fixture::PictureColour;
using fixture::ScreenPixel;

namespace {

// Turns the outcome of a load into a text that QCOMPARE can check: the message of an Error, or an
// empty string when the load went through. Exceptions of other types pass on to the caller.
QString failureOfLoad(Preview &preview, const QString &path)
{
    try {
        load(preview, path);
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

// The pictures of a skin whose soft bar is `barWidth` wide, or that has none (0).
QList<Picture> picturesWithBar(int barWidth)
{
    // The set without a bar is otherwise the set for 128, so its missing file is the one
    // difference from a small skin.
    if (barWidth == 0)
        return fixture::Without(fixture::SkinPictures(128), "ic_softbar.png");
    return fixture::SkinPictures(barWidth);
}

// The coordinates count from the picture's own corner, not from the screen's as in ScreenPixel(),
// so this reads a slot's picture whether or not the slot is visible or covered.
QColor pictureColourAt(const ImageSlot &slot, int x, int y)
{
    return slot.picture().pixelColor(x, y);
}

// Every colour line `line` of a skin holds a colour that tells the line and the skin.
QMap<int, QByteArray> linesWithColours(int skin)
{
    QMap<int, QByteArray> lines = fixture::ValidLines();
    for (const int line : {0, 1, 2, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42})
        lines[line] = fixture::ConfigColour(skin == 1 ? QColor(line + 1, 0, 0) : QColor(0, line + 1, 0));
    return lines;
}

ColourValue colourOfLine(int skin, int line)
{
    return skin == 1 ? ColourValue(line + 1) : ColourValue(line + 1) << 8;
}

} // namespace

// The tests share no fields: each builds its own objects, and the rig is declared before the
// preview so that the skin folders outlive it.
class TstLoadSkin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void softBarWidthChoosesTheLayout_data();
    void softBarWidthChoosesTheLayout();
    void switchingTwiceRestoresPlacesAndDefaultPictures();
    void switchWithoutDefaultFolderKeepsPictures();
    void loadEndsOnBrowserWithTheTimerStarted_data();
    void loadEndsOnBrowserWithTheTimerStarted();
    void secondLoadWhileOnOptionsReturnsToBrowser();
    void colourLineFailureLeavesThePartialState();
    void paletteTakesLine37AsSelectedEntryAndLine38AsMarks();
    void playStateOffset_data();
    void playStateOffset();
    void idleIconsComeFromPngOrGif_data();
    void idleIconsComeFromPngOrGif();
    void backgroundPictureIsReadOnlyWhenOn_data();
    void backgroundPictureIsReadOnlyWhenOn();
    void missingPictureEmptiesTheSlotAndKeepsItsSize();
    void failingTuningRefreshSkipsTheClosingComposition();
    void settledIndexReadsEachFileOnce();
};

void TstLoadSkin::softBarWidthChoosesTheLayout_data()
{
    // "large" and "barWidth" are what must hold after the last load of the row, be it the first or
    // the second.
    QTest::addColumn<int>("firstBar");
    QTest::addColumn<int>("secondBar");
    QTest::addColumn<bool>("large");
    QTest::addColumn<int>("barWidth");

    // 0: the skin has no ic_softbar.png; -1: no second skin is loaded.
    QTest::newRow("128 wide: small") << 128 << -1 << false << 128;
    // One pixel beyond 128 is enough for the large layout, so this row and the one before it mark
    // the boundary from both sides.
    QTest::newRow("129 wide: large") << 129 << -1 << true << 129;
    QTest::newRow("176 wide: large") << 176 << -1 << true << 176;
    // With no picture loaded yet the slot has its initial width of 51, which is below the boundary
    // and gives the small layout.
    QTest::newRow("none at the first load: small, 51 wide") << 0 << -1 << false << 51;
    // A missing picture leaves the slot's width at 176, and that kept width chooses the layout
    // again.
    QTest::newRow("none after a large skin: large") << 176 << 0 << true << 176;
    QTest::newRow("none after a small skin: small") << 128 << 0 << false << 128;
    QTest::newRow("small after large") << 176 << 128 << false << 128;
    QTest::newRow("large after small") << 128 << 176 << true << 176;
}

void TstLoadSkin::softBarWidthChoosesTheLayout()
{
    QFETCH(int, firstBar);
    QFETCH(int, secondBar);
    QFETCH(bool, large);
    QFETCH(int, barWidth);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("first", fixture::PictureLines(), picturesWithBar(firstBar)));
    if (secondBar >= 0)
        load(preview, rig.writeSkin("second", fixture::PictureLines(), picturesWithBar(secondBar)));

    const PictureStack &s = preview.stack;
    QCOMPARE(preview.state.LargeLayout, large);
    QCOMPARE(s.ic_softbar.width(), barWidth);
    // The height is kept like the width: 16 is the slot's initial height, seen when the first skin
    // has no bar, and 20 that of the fixture's bar picture. A second skin without a bar leaves it
    // at 20.
    const int barHeight = firstBar == 0 ? 16 : 20;
    QCOMPARE(s.ic_softbar.height(), barHeight);
    if (large) {
        QCOMPARE(QPoint(preview.state.OriginX, preview.state.OriginY), QPoint(5, 65));
        // The shape is the strip and the screen with a border of one pixel: 176 + 2 = 178 wide and
        // 15 + 205 + 2 = 222 high. The caption gives the size without the border, 15 + 205 = 220.
        QCOMPARE(s.Shape, QRect(4, 49, 178, 222));
        QCOMPARE(s.p_top.rect(), QRect(5, 50, 176, 15));
        QCOMPARE(s.p_screen.rect(), QRect(5, 65, 176, 205));
        QCOMPARE(s.txt_layer.rect(), QRect(5, 65, 176, 205 - barHeight));
        QCOMPARE(preview.layoutSwitch.sizeCaption(), QStringLiteral("176x220"));
    } else {
        QCOMPARE(QPoint(preview.state.OriginX, preview.state.OriginY), QPoint(31, 81));
        // The same sum in the small layout: 128 + 2 = 130 wide and 11 + 149 + 2 = 162 high, with
        // 11 + 149 = 160 in the caption.
        QCOMPARE(s.Shape, QRect(30, 69, 130, 162));
        QCOMPARE(s.p_top.rect(), QRect(31, 70, 128, 11));
        QCOMPARE(s.p_screen.rect(), QRect(31, 81, 128, 149));
        QCOMPARE(s.txt_layer.rect(), QRect(31, 81, 128, 149 - barHeight));
        QCOMPARE(preview.layoutSwitch.sizeCaption(), QStringLiteral("128x160"));
    }
    // The soft bar stands on the screen's bottom edge, from its kept size when its
    // picture is missing, and the menu icon is centred on that size.
    QCOMPARE(s.ic_softbar.rect().bottomLeft(), s.p_screen.rect().bottomLeft());
    // The slot's left edge is measured in the phone's picture and CentreOnSoftBar() from the
    // screen's edge, so the origin is taken off first.
    QCOMPARE(s.ic_menu.left() - preview.state.OriginX, PictureLayer::CentreOnSoftBar(barWidth, 25));
}

void TstLoadSkin::switchingTwiceRestoresPlacesAndDefaultPictures()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines()));
    PictureStack &s = preview.stack;
    // "player_max" touches neither the screen's nor the strip's picture.
    preview.state.CurrentScreen = Screen::PlayerMax;
    // The previous screen and the pause are set by hand to values a load would not leave, so the
    // end of the test can show that two switches did not touch them.
    preview.state.PreviousScreen = Screen::Options;
    preview.state.IsPaused = true;
    // The state was changed directly, so the slots follow it only after a composition.
    preview.ComposePictureLayer();
    const QRect screen = s.p_screen.rect();
    const QRect strip = s.p_top.rect();
    const QRect text = s.txt_layer.rect();
    const QRect shape = s.Shape;
    // A colour that marks the old pictures. It would still be there after the switch if the
    // default pictures were not read again for the new layout.
    s.p_screen.fill(qRgb(200, 0, 0));
    s.p_top.fill(qRgb(200, 0, 0));

    preview.sb_sizeClick();
    QVERIFY(!preview.state.LargeLayout);
    QCOMPARE(s.p_screen.rect(), QRect(31, 81, 128, 149));
    QCOMPARE(s.p_top.rect(), QRect(31, 70, 128, 11));
    QCOMPARE(s.txt_layer.rect().topLeft(), QPoint(31, 81));
    QCOMPARE(s.txt_layer.width(), 128);
    QCOMPARE(pictureColourAt(s.p_top, 5, 5), PictureColour("top_s.png"));
    QCOMPARE(ScreenPixel(preview, 60, 120), PictureColour("screen_s.png"));
    // Its composition shows the same screen in the small layout.
    QVERIFY(s.paused.visible());
    // 31 is the small layout's origin, and 70 is the top of the strip, so the icon stands in the
    // strip above the screen.
    QCOMPARE(s.paused.rect().topLeft(), QPoint(31 + 60, 70));

    preview.sb_sizeClick();
    QVERIFY(preview.state.LargeLayout);
    // The places are compared with those noted before the first switch, so a rounding or a shift
    // that built up over the two switches would show.
    QCOMPARE(s.p_screen.rect(), screen);
    QCOMPARE(s.p_top.rect(), strip);
    QCOMPARE(s.txt_layer.rect().topLeft(), text.topLeft());
    QCOMPARE(s.txt_layer.width(), text.width());
    QCOMPARE(s.Shape, shape);
    QCOMPARE(pictureColourAt(s.p_top, 5, 5), PictureColour("top.png"));
    QCOMPARE(ScreenPixel(preview, 100, 140), PictureColour("screen.png"));

    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMax);
    QCOMPARE(preview.state.PreviousScreen, Screen::Options);
    QVERIFY(preview.state.IsPaused);
}

void TstLoadSkin::switchWithoutDefaultFolderKeepsPictures()
{
    // The argument leaves out the default folder, so the load finds none of the program's own
    // pictures. It still succeeds, and the slots checked below are merely empty.
    fixture::PreviewRig rig(false);
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines()));
    PictureStack &s = preview.stack;
    QVERIFY(s.play.picture().isNull());
    QVERIFY(s.paused.picture().isNull());
    QVERIFY(s.p_top.picture().isNull());

    preview.state.CurrentScreen = Screen::PlayerMax;
    // Red and green tell the two pictures apart. With no default pictures to replace them, both
    // colours must survive the switch while the slots take the small layout's rectangles.
    s.p_screen.fill(qRgb(200, 0, 0));
    s.p_top.fill(qRgb(0, 200, 0));
    preview.sb_sizeClick();

    QVERIFY(!preview.state.LargeLayout);
    QCOMPARE(s.p_screen.rect(), QRect(31, 81, 128, 149));
    QCOMPARE(s.p_top.rect(), QRect(31, 70, 128, 11));
    QCOMPARE(s.Shape, QRect(30, 69, 130, 162));
    QCOMPARE(pictureColourAt(s.p_top, 5, 5), QColor(0, 200, 0));
    QCOMPARE(ScreenPixel(preview, 60, 120), QColor(200, 0, 0));
    // Redrawn in the new layout.
    QCOMPARE(s.ic_selector.left(), 31 + 3);
    QVERIFY(s.ic_notify.visible());
}

void TstLoadSkin::loadEndsOnBrowserWithTheTimerStarted_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QString>("playFile");
    QTest::addColumn<QString>("pauseFile");
    QTest::addColumn<QSize>("statusSize");

    // The layout chooses the files as well: a bar of 176 takes the plain names, one of 128 the
    // names with "_s", and the icon's size follows the file.
    QTest::newRow("large") << 176 << "play.png"
                           << "pause.png" << QSize(12, 10);
    QTest::newRow("small") << 128 << "play_s.png"
                           << "pause_s.png" << QSize(10, 8);
}

void TstLoadSkin::loadEndsOnBrowserWithTheTimerStarted()
{
    QFETCH(int, barWidth);
    QFETCH(QString, playFile);
    QFETCH(QString, pauseFile);
    QFETCH(QSize, statusSize);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    // Before the first load the timer is idle, so the checks after it show that the load itself
    // started it.
    QVERIFY(!preview.state.TimerStarted);
    QVERIFY(!preview.Timer.isActive());
    load(preview, rig.writeSkin("skin", fixture::PictureLines(), fixture::SkinPictures(barWidth)));

    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
    QVERIFY(preview.state.PreviousScreen.isEmpty());
    QVERIFY(!preview.state.IsPaused);
    QVERIFY(preview.state.TimerStarted);
    QVERIFY(preview.Timer.isActive());
    // A single shot of 10 ms. The load returns before the event loop can run it out, so it is
    // still active here.
    QCOMPARE(preview.Timer.interval(), 10);
    QVERIFY(preview.Timer.isSingleShot());
    QCOMPARE(QPoint(preview.state.PlayStateIconX, preview.state.PlayStateIconY), QPoint(2, 3));
    QCOMPARE(preview.statusText(), QStringLiteral("skin v.1.2 Автор: Ann"));
    QVERIFY(dialogs.messages.isEmpty());

    QCOMPARE(preview.stack.play.picture().size(), statusSize);
    QCOMPARE(pictureColourAt(preview.stack.play, 5, 5), PictureColour(playFile));
    QCOMPARE(pictureColourAt(preview.stack.paused, 5, 5), PictureColour(pauseFile));

    // Later compositions leave the timer alone; only the left soft key starts it again.
    preview.Timer.stop();
    preview.ComposePictureLayer();
    QVERIFY(!preview.Timer.isActive());
}

void TstLoadSkin::secondLoadWhileOnOptionsReturnsToBrowser()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("first", fixture::PictureLines()));
    // Three keys lead away from the state a load leaves: the left soft key opens the small player,
    // the up key pauses, and the menu key opens the options and notes the player as the previous
    // screen.
    preview.keys.leftsoftMouseUp();
    preview.keys.upkeyMouseUp();
    QVERIFY(preview.state.IsPaused);
    preview.keys.menukeyMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::Options);
    QCOMPARE(preview.state.PreviousScreen, Screen::PlayerMin);

    load(preview, rig.writeSkin("second", fixture::PictureLines()));
    // The second load must undo all three: screen, previous screen and pause. The visible title
    // and folder icon show that the browser was also drawn, not just noted in the state.
    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
    QVERIFY(preview.state.PreviousScreen.isEmpty());
    QVERIFY(!preview.state.IsPaused);
    QVERIFY(preview.stack.ic_top.visible());
    QVERIFY(preview.stack.ic_ls_folder.visible());
}

void TstLoadSkin::colourLineFailureLeavesThePartialState()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    const QList<Picture> firstPictures = fixture::SkinPictures(176);
    load(preview, rig.writeSkin("first", linesWithColours(1), firstPictures));
    // Values that a finished load would replace by the browser, no previous screen and no pause.
    // If they are still there after the failure, the steps that set them did not run.
    preview.state.CurrentScreen = Screen::Options;
    preview.state.PreviousScreen = Screen::Browser;
    preview.state.IsPaused = true;
    // The first load left the timer running. Firing it ends that run, so an active timer at the
    // end could come only from the failing load.
    preview.fireTimerIfEnabled();

    QMap<int, QByteArray> lines = linesWithColours(2);
    // G is no hexadecimal digit, so this colour line fails. The message quotes the text with the
    // "$" that is put before it for the conversion.
    lines[36] = "12G456";
    // This and the next settings each give a skipped step something to show: a new offset, a
    // background picture to read, a narrow bar for the small layout, and a title 30 high instead
    // of 20.
    lines[4] = "9;9";
    lines[19] = "true";
    QList<Picture> second = fixture::SkinPictures(128);
    second = fixture::With(second, {"ic_top.png", {128, 30}, false, QColor(10, 200, 10)});
    const QString message = failureOfLoad(preview, rig.writeSkin("second", lines, second));
    QCOMPARE(message, QStringLiteral("'$12G456' is not a valid integer value"));

    // The colour lines before the failing one are the new skin's, the rest the old one's.
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
        const int line = SkinPalette::LineOfEntry[entry];
        const int skin = line <= 35 ? 2 : 1;
        QCOMPARE(preview.palette[SkinPalette::Entry(entry)], colourOfLine(skin, line));
    }
    // Configuration, captions and information are the new skin's.
    QCOMPARE(preview.config[4], QByteArray("9;9"));
    QCOMPARE(preview.statusText(), QStringLiteral("second v.1.2 Автор: Ann"));
    // No later step ran: offset, playback state, pictures, layout, navigation.
    QCOMPARE(QPoint(preview.state.PlayStateIconX, preview.state.PlayStateIconY), QPoint(2, 3));
    QVERIFY(preview.state.IsPaused);
    QCOMPARE(preview.stack.ic_top.height(), 20);
    QCOMPARE(pictureColourAt(preview.stack.ic_top, 5, 5), PictureColour("ic_top.png"));
    // The second skin turns the background picture on and the first did not, so an empty slot
    // shows that the reading of pictures was never reached.
    QVERIFY(preview.stack.ic_bg.picture().isNull());
    QVERIFY(preview.state.LargeLayout);
    QCOMPARE(preview.stack.ic_softbar.width(), 176);
    QCOMPARE(preview.state.CurrentScreen, Screen::Options);
    QCOMPARE(preview.state.PreviousScreen, Screen::Browser);
    QVERIFY(!preview.Timer.isActive());
}

void TstLoadSkin::paletteTakesLine37AsSelectedEntryAndLine38AsMarks()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[37] = "0000FF";
    lines[38] = "FF0000";
    load(preview, rig.writeSkin("skin", lines));
    QCOMPARE(ToQColor(preview.palette[SkinPalette::PlsActColor]), QColor(Qt::red));
    QCOMPARE(ToQColor(preview.palette[SkinPalette::PlsSelColor]), QColor(Qt::blue));
}

void TstLoadSkin::playStateOffset_data()
{
    QTest::addColumn<QByteArray>("line4");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QPoint>("offset");

    // The part before the semicolon is x and the part after it y; either may carry a sign.
    QTest::newRow("7;-3") << QByteArray("7;-3") << QString() << QPoint(7, -3);
    QTest::newRow("leading blanks and sign") << QByteArray(" 7;+3") << QString() << QPoint(7, 3);
    QTest::newRow("no semicolon: the x is empty")
        << QByteArray("7") << QStringLiteral("'' is not a valid integer value") << QPoint(0, 0);
    // x is stored before y is read, so the 7 stays although the load fails on y. In the row above
    // x itself fails and both numbers keep their 0.
    QTest::newRow("nothing after the semicolon")
        << QByteArray("7;") << QStringLiteral("'' is not a valid integer value") << QPoint(7, 0);
    // Blanks are accepted before a number but not after it, and the message quotes the text with
    // its blank.
    QTest::newRow("trailing blank") << QByteArray("7;3 ") << QStringLiteral("'3 ' is not a valid integer value")
                                    << QPoint(7, 0);
}

void TstLoadSkin::playStateOffset()
{
    QFETCH(QByteArray, line4);
    QFETCH(QString, failure);
    QFETCH(QPoint, offset);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[4] = line4;
    // An expected failure that is empty means the load must succeed, so one comparison serves the
    // good and the bad rows.
    QCOMPARE(failureOfLoad(preview, rig.writeSkin("skin", lines)), failure);
    QCOMPARE(QPoint(preview.state.PlayStateIconX, preview.state.PlayStateIconY), offset);
    // A failed load stops before any picture or layout step.
    QCOMPARE(preview.stack.ic_top.picture().isNull(), !failure.isEmpty());
    QCOMPARE(preview.state.CurrentScreen, failure.isEmpty() ? Screen::Browser : QString());
    QCOMPARE(preview.state.TimerStarted, failure.isEmpty());
}

void TstLoadSkin::idleIconsComeFromPngOrGif_data()
{
    QTest::addColumn<QByteArray>("line31");
    QTest::addColumn<QSize>("size");

    // The PNGs are 20x18, the GIFs 4x4.
    QTest::newRow("false: GIF") << QByteArray("false") << QSize(4, 4);
    QTest::newRow("empty: GIF") << QByteArray() << QSize(4, 4);
    QTest::newRow("true: PNG") << QByteArray("true") << QSize(20, 18);
    QTest::newRow("True: PNG") << QByteArray("True") << QSize(20, 18);
}

void TstLoadSkin::idleIconsComeFromPngOrGif()
{
    QFETCH(QByteArray, line31);
    QFETCH(QSize, size);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[31] = line31;
    load(preview, rig.writeSkin("skin", lines));

    const PictureStack &s = preview.stack;
    // One line decides for all four icons. Picture and slot are both measured, because the slot
    // must take the size of the file that was read.
    for (const ImageSlot *slot : {&s.ic_idleffwd, &s.ic_idlepause, &s.ic_idleplay, &s.ic_idlerew}) {
        QCOMPARE(slot->picture().size(), size);
        QCOMPARE(slot->rect().size(), size);
        // The GIFs are plain red, while a PNG has the colour the fixture gives to its file name,
        // so the colour confirms what the size says. The point (2, 1) lies inside the 4x4 GIF too.
        const QColor expected = size == QSize(4, 4) ? QColor(Qt::red) : PictureColour(slot->name() + ".png");
        QCOMPARE(pictureColourAt(*slot, 2, 1), expected);
    }
}

void TstLoadSkin::backgroundPictureIsReadOnlyWhenOn_data()
{
    QTest::addColumn<QByteArray>("line19");
    QTest::addColumn<bool>("read");

    QTest::newRow("false: former picture kept") << QByteArray("false") << false;
    QTest::newRow("empty: former picture kept") << QByteArray() << false;
    // One letter is enough to switch the picture on; the word need not be complete.
    QTest::newRow("t: read") << QByteArray("t") << true;
}

void TstLoadSkin::backgroundPictureIsReadOnlyWhenOn()
{
    QFETCH(QByteArray, line19);
    QFETCH(bool, read);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QMap<int, QByteArray> lines = fixture::PictureLines();
    // The first skin has the picture on so that the slot holds one, 176x205, which the second load
    // can then keep or replace.
    lines[19] = "true";
    load(preview, rig.writeSkin("first", lines));

    lines[19] = line19;
    const QColor secondColour(30, 160, 90);
    // The second skin brings its own ic_bg.png in every row, of another size and colour. If the
    // old picture is still there, it is because the file was not read, not because it was missing.
    load(preview,
         rig.writeSkin("second", lines,
                       fixture::With(fixture::SkinPictures(), {"ic_bg.png", {100, 100}, false, secondColour})));

    const ImageSlot &bg = preview.stack.ic_bg;
    QCOMPARE(bg.picture().size(), read ? QSize(100, 100) : QSize(176, 205));
    QCOMPARE(pictureColourAt(bg, 50, 50), read ? secondColour : PictureColour("ic_bg.png"));
    // Keeping a picture is not showing it: with the line off, the slot still holds the first
    // skin's picture but is hidden.
    QCOMPARE(bg.visible(), read);
}

void TstLoadSkin::missingPictureEmptiesTheSlotAndKeepsItsSize()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("first", fixture::PictureLines()));
    load(preview,
         rig.writeSkin("second", fixture::PictureLines(), fixture::Without(fixture::SkinPictures(), "ic_top.png")));

    const ImageSlot &title = preview.stack.ic_top;
    QVERIFY(title.picture().isNull());
    // The size comes from the first skin's title, 176x20, and the slot stays visible although it
    // has nothing to draw.
    QCOMPARE(title.rect().size(), QSize(176, 20));
    QVERIFY(title.visible());
    // The list still starts below the old title's height, over the background.
    QCOMPARE(fixture::ScreenPos(preview, preview.stack.ic_ls_folder), QPoint(5, 25));
    // The point lies within the title's 20 rows, where the background shows through the empty
    // slot.
    QCOMPARE(ScreenPixel(preview, 100, 10), fixture::BackgroundColour());
    QVERIFY(dialogs.messages.isEmpty());
}

void TstLoadSkin::failingTuningRefreshSkipsTheClosingComposition()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QString screenAtRefresh;
    // The callback runs inside the load and notes the screen before it throws, which tells how far
    // the load had come. Its references stay valid because both variables live until the test
    // returns.
    preview.setTuningRefresh([&preview, &screenAtRefresh] {
        screenAtRefresh = preview.state.CurrentScreen;
        throw Error(QStringLiteral("'yes' is not a valid boolean value"));
    });
    QCOMPARE(failureOfLoad(preview, rig.writeSkin("skin", fixture::PictureLines())),
             QStringLiteral("'yes' is not a valid boolean value"));

    // Navigation was already set when the callback ran, and the failure does not take it back.
    QCOMPARE(screenAtRefresh, Screen::Browser);
    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
    // The last composition was the layout switch's, of the screen before the load (none).
    QVERIFY(!preview.stack.ic_top.visible());
    QVERIFY(!preview.stack.ic_softbar.visible());
    // The timer had been started before the refresh as well, so of the results checked here only
    // the drawing is behind.
    QVERIFY(preview.state.TimerStarted);
}

// The many loads of one check or tour see the skin as its first load read it; an index
// that is not settled reads the files as they are now.
void TstLoadSkin::settledIndexReadsEachFileOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    // QVERIFY and QCOMPARE return from the function they stand in, here the lambda: a failed write
    // is recorded, but the test goes on.
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    write(QStringLiteral("IC_BG.PNG"), "first");
    SkinFolderIndex settled;
    settled.settle();
    SkinFolderIndex fresh;
    const QString within = ConfinementOf(folder);
    // The search ignores case and gives the name as it is spelled on disk. This find and the read
    // after it must come before the files change, as they are what the settled index remembers.
    QCOMPARE(settled.find(folder, QStringLiteral("ic_bg.png")), folder + QStringLiteral("IC_BG.PNG"));
    QCOMPARE(settled.read(folder + QStringLiteral("IC_BG.PNG"), 1024, within).bytes, QByteArray("first"));

    write(QStringLiteral("IC_BG.PNG"), "second");
    // The test needs a file system that tells upper from lower case; otherwise this would
    // overwrite the first file instead of adding a second.
    write(QStringLiteral("ic_bg.png"), "exact");
    QCOMPARE(settled.find(folder, QStringLiteral("ic_bg.png")), folder + QStringLiteral("IC_BG.PNG"));
    QCOMPARE(settled.read(folder + QStringLiteral("IC_BG.PNG"), 1024, within).bytes, QByteArray("first"));
    // With both spellings in the folder the exact one is preferred. The settled index above stays
    // with the name it found when there was one file.
    QCOMPARE(fresh.find(folder, QStringLiteral("ic_bg.png")), folder + QStringLiteral("ic_bg.png"));
    QCOMPARE(fresh.read(folder + QStringLiteral("IC_BG.PNG"), 1024, within).bytes, QByteArray("second"));
    // what was too large to read is not kept as read
    QCOMPARE(settled.read(folder + QStringLiteral("ic_bg.png"), 2, within).status, FileBytes::TooLarge);

    // a file's kind too: as its read found it, while a fresh index looks again
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("secret.png"));
    // The file moves out of the folder and a link with its old name takes its place, so the path
    // still opens but leads outside.
    QVERIFY(QFile(folder + QStringLiteral("IC_BG.PNG")).rename(outside));
    QVERIFY(QFile::link(outside, folder + QStringLiteral("IC_BG.PNG")));
    // The settled index read the path while it was a plain file in the folder and keeps that
    // answer; the fresh one follows the link and finds the target elsewhere.
    QCOMPARE(settled.kind(folder + QStringLiteral("IC_BG.PNG"), within), SkinFolderIndex::Kind::Inside);
    QCOMPARE(fresh.kind(folder + QStringLiteral("IC_BG.PNG"), within), SkinFolderIndex::Kind::Outside);
    QCOMPARE(fresh.kind(folder + QStringLiteral("IC_BG.PNG"), QString()), SkinFolderIndex::Kind::Inside);
    // Absence is remembered too. This question has to come before the file is written, since it is
    // the answer the settled index repeats afterwards.
    QCOMPARE(settled.kind(folder + QStringLiteral("none.png"), within), SkinFolderIndex::Kind::Missing);
    write(QStringLiteral("none.png"), "late");
    QCOMPARE(settled.kind(folder + QStringLiteral("none.png"), within), SkinFolderIndex::Kind::Missing);
    // The fresh index had not been asked about this name before, and it sees the file that has
    // just been written.
    QCOMPARE(fresh.kind(folder + QStringLiteral("none.png"), within), SkinFolderIndex::Kind::Inside);
}

QTEST_MAIN(TstLoadSkin)
#include "tst_loadskin.moc"
