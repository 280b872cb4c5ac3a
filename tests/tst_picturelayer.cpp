/*
 * These tests write a skin into a temporary folder, load it into a Preview, compose one of its
 * screens, and check which slots are visible, where they lie and which colour reaches a given
 * pixel. Loading composes the browser screen by itself; other screens go through the helper that
 * sets the current screen and composes again without a new load. Positions, widths and the place
 * of the notify bar therefore carry over from one composition to the next, and several tests
 * depend on how often and in which order they compose. The last test leaves the Preview aside and
 * checks the cache of decoded pictures.
 */
#include "fakedialogs.h"
#include "previewfixture.h"

#include "preview/preview.h"
#include "render/picturelayer.h"
#include "skin/lsperror.h"

#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace lsp;
using fixture::BackgroundColour;
using fixture::load;
using fixture::Picture;
using fixture::PictureColour;
using fixture::ScreenPixel;
using fixture::ScreenPos;

namespace {

// The screen name has to be in the state before the call, because the composition reads it from
// there. Nothing is loaded or reset here: the bar position and control widths left by earlier
// compositions stay in force.
void compose(Preview &preview, const QString &screen)
{
    preview.state.CurrentScreen = screen;
    preview.ComposePictureLayer();
}

// An empty result means that the composition ran to its end. Only Error is caught, so an exception
// of another type leaves the test function.
QString failureOf(Preview &preview, const QString &screen)
{
    try {
        compose(preview, screen);
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

// The slots that every composition hides before it shows those of its screen.
QList<const ImageSlot *> hiddenSlots(const PictureStack &s)
{
    // The list holds addresses inside the stack, so the Preview that owns it must outlive the
    // list.
    return {&s.ic_bg,       &s.ic_top,        &s.ic_scr_top,   &s.ic_scr_bottom, &s.play,        &s.paused,
            &s.ic_idlelogo, &s.ic_idleffwd,   &s.ic_idlepause, &s.ic_idleplay,   &s.ic_idlerew,  &s.ic_softbar,
            &s.ic_menu,     &s.ic_menupr,     &s.ic_notify,    &s.ic_selector,   &s.ic_pls_slct, &s.ic_ls_folder,
            &s.ic_ls_file,  &s.ic_ls_picture, &s.ic_ls_text,   &s.ic_pl_ps,      &s.ic_pl_ep,    &s.ic_ls_music,
            &s.ic_pl_pl,    &s.ic_fcheck,     &s.ic_fcheck2,   &s.ic_fcheck3};
}

// The list rows in their order on the screen: folder, file, music, picture, text.
QList<const ImageSlot *> rowIcons(const PictureStack &s)
{
    return {&s.ic_ls_folder, &s.ic_ls_file, &s.ic_ls_music, &s.ic_ls_picture, &s.ic_ls_text};
}

// The marks come in row order as well: mark k stands beside row icon k, which lets the tests
// compare both lists with the same row positions.
QList<const ImageSlot *> checkMarks(const PictureStack &s)
{
    return {&s.ic_fcheck, &s.ic_fcheck2, &s.ic_fcheck3};
}

// The result is a snapshot in the order of the list and has to be taken again after each
// composition. The parameter name works only where Qt's keyword macros are switched off, since Qt
// otherwise defines slots as an empty macro; the class below uses Q_SLOTS for the same reason.
QList<bool> visibility(const QList<const ImageSlot *> &slots)
{
    QList<bool> shown;
    for (const ImageSlot *slot : slots)
        shown << slot->visible();
    return shown;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix _data first to fill the
// table of the test of that name. The two names must match, and so must the column names and types
// that QFETCH asks for.
class TstPictureLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodedPicturesReused();
    void menuIconIsCentredOnTheSoftBar_data();
    void menuIconIsCentredOnTheSoftBar();
    void browserPlacesRowsSelectorAndScrollBar_data();
    void browserPlacesRowsSelectorAndScrollBar();
    void playerMaxPlacesItsBars_data();
    void playerMaxPlacesItsBars();
    void playerMinShowsOnlyWhatIsAboveTheNotifyBar_data();
    void playerMinShowsOnlyWhatIsAboveTheNotifyBar();
    void firstPlayerMinTestsAgainstTheOldBarUntilTheTimerPass();
    void listIconsOff_data();
    void listIconsOff();
    void smallBrowserKeepsTheWidthThatOptionsGave();
    void scrollBarKeepsItsFirstWidthAcrossSkins_data();
    void scrollBarKeepsItsFirstWidthAcrossSkins();
    void unknownScreenHidesEverySlot();
    void selectorLineWithoutSemicolon_data();
    void selectorLineWithoutSemicolon();
    void backgroundPictureOrColour_data();
    void backgroundPictureOrColour();
    void idleScreen_data();
    void idleScreen();
    void keyedSlotLeavesOutItsBottomLeftColour();
    void menuIconKeepsItsLoadTimeKey();
    void softBarIsReadAgainAtEveryComposition();
};

// The rows pin down that an exact half goes to the even neighbour. (176 - 25) / 2 = 75.5 becomes
// 76, while (176 - 27) / 2 = 74.5 becomes 74. Rounding halves up would fail the second row, and
// cutting them off would fail the first.
void TstPictureLayer::menuIconIsCentredOnTheSoftBar_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("menuWidth");
    QTest::addColumn<int>("expectedX");

    QTest::newRow("large, 25 wide: 75.5 goes to 76") << 176 << 25 << 76;
    QTest::newRow("large, 27 wide: 74.5 goes to 74") << 176 << 27 << 74;
    QTest::newRow("small, 25 wide: 51.5 goes to 52") << 128 << 25 << 52;
    QTest::newRow("small, 23 wide: 52.5 goes to 52") << 128 << 23 << 52;
    QTest::newRow("101-wide bar, 76-wide icon: 12.5 goes to 12") << 101 << 76 << 12;
    QTest::newRow("103-wide bar, 76-wide icon: 13.5 goes to 14") << 103 << 76 << 14;
}

// The position is checked three ways: from the placed slot, from the centring function called
// directly, and from the drawn pixels just inside and just outside the icon.
void TstPictureLayer::menuIconIsCentredOnTheSoftBar()
{
    QFETCH(int, barWidth);
    QFETCH(int, menuWidth);
    QFETCH(int, expectedX);

    fixture::PreviewRig rig;
    QVERIFY(rig.isValid());
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview,
         rig.writeSkin("skin", fixture::PictureLines(),
                       fixture::With(fixture::SkinPictures(barWidth), {"ic_menu.png", {menuWidth, 12}, true})));

    const int H = preview.stack.p_screen.height();
    QVERIFY(preview.stack.ic_menu.visible());
    // The icon is 12 high and stands on the bottom edge of the screen, hence the top at H - 12.
    QCOMPARE(ScreenPos(preview, preview.stack.ic_menu), QPoint(expectedX, H - 12));
    QCOMPARE(PictureLayer::CentreOnSoftBar(barWidth, menuWidth), expectedX);
    // Column 0 is passed over because the icon is keyed on its bottom-left pixel and lets the bar
    // through there.
    QCOMPARE(ScreenPixel(preview, expectedX + 1, H - 6), PictureColour("ic_menu.png"));
    QCOMPARE(ScreenPixel(preview, expectedX - 1, H - 6), PictureColour("ic_softbar.png"));
    QCOMPARE(ScreenPixel(preview, expectedX + menuWidth, H - 6), PictureColour("ic_softbar.png"));
}

// In the large layout the rows start 5 below the title and are 20 apart, with the selector 64
// below the title: 20 + 64 = 84. The small layout has its own row positions and a selector 72
// below the title.
void TstPictureLayer::browserPlacesRowsSelectorAndScrollBar_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QList<int>>("rowTops");
    QTest::addColumn<QPoint>("selectorAt");
    QTest::addColumn<int>("selectorWidth");

    // Line 20 "3;4"; title 20 high, scroll bar and check marks 6 and 10 wide.
    QTest::newRow("large") << 176 << QList<int>{25, 45, 65, 85, 105} << QPoint(3, 84) << 176 - 3 - 4;
    QTest::newRow("small: selection bar at x 0, width of its picture")
        << 128 << QList<int>{22, 46, 69, 92, 115} << QPoint(0, 92) << 120;
}

// No composition is asked for here: what is checked is the browser screen that loading leaves
// behind.
void TstPictureLayer::browserPlacesRowsSelectorAndScrollBar()
{
    QFETCH(int, barWidth);
    QFETCH(QList<int>, rowTops);
    QFETCH(QPoint, selectorAt);
    QFETCH(int, selectorWidth);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(), fixture::SkinPictures(barWidth)));
    const PictureStack &s = preview.stack;
    QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
    const int W = s.p_screen.width();
    const int H = s.p_screen.height();

    const QList<const ImageSlot *> icons = rowIcons(s);
    const QStringList iconFiles = {"ic_ls_folder.png", "ic_ls_file.png", "ic_ls_music.png", "ic_ls_picture.png",
                                   "ic_ls_text.png"};
    for (int k = 0; k < 5; ++k) {
        QVERIFY2(icons[k]->visible(), qPrintable(icons[k]->name()));
        QCOMPARE(ScreenPos(preview, *icons[k]), QPoint(5, rowTops[k]));
        // The probe lies 8 pixels into the icon, away from its edges and its key colour.
        QCOMPARE(ScreenPixel(preview, 5 + 8, rowTops[k] + 8), PictureColour(iconFiles[k]));
    }
    const QList<const ImageSlot *> checks = checkMarks(s);
    const QStringList checkFiles = {"ic_fcheck.png", "ic_fcheck2.png", "ic_fcheck3.png"};
    // The marks stand directly left of the scroll bar: in the large layout 176 - 6 - 10 = 160, so
    // they end where the bar begins at 170.
    const int checkX = W - 6 - 10;
    for (int k = 0; k < 3; ++k) {
        QVERIFY(checks[k]->visible());
        QCOMPARE(ScreenPos(preview, *checks[k]), QPoint(checkX, rowTops[k]));
        QCOMPARE(ScreenPixel(preview, checkX + 5, rowTops[k] + 5), PictureColour(checkFiles[k]));
    }

    QVERIFY(s.ic_selector.visible());
    QCOMPARE(ScreenPos(preview, s.ic_selector), selectorAt);
    QCOMPARE(s.ic_selector.width(), selectorWidth);
    // The probe has to miss the row icon drawn near the same height, so it lies 50 pixels to the
    // right of the bar's start but still within the 120-wide picture.
    QCOMPARE(ScreenPixel(preview, selectorAt.x() + 50, selectorAt.y() + 8), PictureColour("ic_selector.png"));

    // rect() counts from the origin of the whole preview, so the screen's corner is added;
    // ScreenPos and ScreenPixel count from that corner.
    QCOMPARE(s.ic_scr_top.rect(), QRect(s.p_screen.left() + W - 6, s.p_screen.top() + 20, 6, 50));
    // The lower part fills what the title, the upper part and the soft bar leave: with a screen
    // 205 high, 205 - 20 - 50 - 20 = 115, from row 70 to row 184.
    QCOMPARE(s.ic_scr_bottom.rect(), QRect(s.p_screen.left() + W - 6, s.p_screen.top() + 70, 6, H - 20 - 50 - 20));
    QCOMPARE(ScreenPixel(preview, W - 3, 69), PictureColour("ic_scr_top.png"));
    QCOMPARE(ScreenPixel(preview, W - 3, 70), PictureColour("ic_scr_bottom.png"));
    // The lower part is cut where the soft bar begins.
    QCOMPARE(ScreenPixel(preview, W - 3, H - 21), PictureColour("ic_scr_bottom.png"));
    QCOMPARE(ScreenPixel(preview, W - 3, H - 20), PictureColour("ic_softbar.png"));

    QVERIFY(s.ic_top.visible());
    QCOMPARE(ScreenPixel(preview, W / 2, 10), PictureColour("ic_top.png"));
    QVERIFY(!s.ic_bg.visible());
    QVERIFY(!s.ic_notify.visible());
    // This point is clear of icons, marks and selector, so with the background picture hidden it
    // must show the plain colour.
    QCOMPARE(ScreenPixel(preview, 60, 50), BackgroundColour());
}

// The status icon is placed from the screen's left edge, which is at 5 in the large layout and 31
// in the small one, plus 80 or 60.
void TstPictureLayer::playerMaxPlacesItsBars_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("statusLeft");

    QTest::newRow("large") << 176 << 5 + 80;
    QTest::newRow("small") << 128 << 31 + 60;
}

void TstPictureLayer::playerMaxPlacesItsBars()
{
    QFETCH(int, barWidth);
    QFETCH(int, statusLeft);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    // n = 18, line 20 "3;4", line 12 "4;0", line 4 "2;3".
    load(preview, rig.writeSkin("skin", fixture::PictureLines(), fixture::SkinPictures(barWidth)));
    compose(preview, Screen::PlayerMax);
    const PictureStack &s = preview.stack;

    QVERIFY(s.ic_selector.visible());
    // 82 is 18 + 64, the same distance that the large browser keeps below its title. Both layouts
    // share this position.
    QCOMPARE(ScreenPos(preview, s.ic_selector), QPoint(3, 82));
    // The right margin and the scroll bar are taken off, but not the left margin: 176 - 4 - 6 =
    // 166. The browser and options screens subtract both margins and leave the scroll bar out.
    QCOMPARE(s.ic_selector.width(), barWidth - 4 - 6);
    QCOMPARE(ScreenPixel(preview, 60, 90), PictureColour("ic_selector.png"));

    QVERIFY(s.ic_notify.visible());
    QCOMPARE(ScreenPos(preview, s.ic_notify), QPoint(0, 0));
    // No "player_min" has fixed its height yet: the height of its picture.
    QCOMPARE(s.ic_notify.height(), 30);
    // This position matters beyond the present screen: the next "player_min" tests its rows
    // against it before it moves the bar down.
    QCOMPARE(preview.state.NotifyY, preview.state.OriginY);
    QCOMPARE(ScreenPixel(preview, 40, 25), PictureColour("ic_notify.png"));

    QVERIFY(s.ic_pl_ep.visible());
    QCOMPARE(ScreenPos(preview, s.ic_pl_ep), QPoint(2, 3));
    QVERIFY(s.ic_pls_slct.visible());
    QCOMPARE(ScreenPos(preview, s.ic_pls_slct), QPoint(barWidth - 6 - 5, 18 + 4 + 1));
    QCOMPARE(ScreenPixel(preview, barWidth - 6 - 5 + 2, 25), PictureColour("ic_pls_slct.png"));

    QVERIFY(s.play.visible());
    QVERIFY(!s.paused.visible());
    QCOMPARE(s.play.rect().topLeft(), QPoint(statusLeft, s.p_top.top()));
    QVERIFY(s.ic_scr_top.visible());
    QVERIFY(s.ic_menu.visible());
    QVERIFY(s.ic_softbar.visible());
    QVERIFY(!s.ic_top.visible());
    QVERIFY(!s.ic_bg.visible());
}

// The last row lies 85 below the title, so a title of 71 puts it at 156, the last position that
// passes, and a title of 72 at 157, the first that fails. The fourth row is then at 137 and still
// shows.
void TstPictureLayer::playerMinShowsOnlyWhatIsAboveTheNotifyBar_data()
{
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<QList<bool>>("iconsShown");

    // Notify bar at 205 - 20 - 18 = 167; a 16-pixel icon passes while its top is below
    // 167 - 2 - 8 = 157.
    QTest::newRow("title 20: last row at 105") << 20 << QList<bool>{true, true, true, true, true};
    QTest::newRow("title 71: last row at 156") << 71 << QList<bool>{true, true, true, true, true};
    QTest::newRow("title 72: last row at 157") << 72 << QList<bool>{true, true, true, true, false};
}

// The title's height moves the whole list while the notify bar stays put, which brings the last
// row exactly to the limit.
void TstPictureLayer::playerMinShowsOnlyWhatIsAboveTheNotifyBar()
{
    QFETCH(int, titleHeight);
    QFETCH(QList<bool>, iconsShown);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(),
                                fixture::With(fixture::SkinPictures(), {"ic_top.png", {176, titleHeight}})));
    // This first pass may hide rows, because the bar has no valid place yet; its use here is to
    // put the bar at 167.
    compose(preview, Screen::PlayerMin);
    // The second composition tests against the bar that the first one placed.
    compose(preview, Screen::PlayerMin);
    const PictureStack &s = preview.stack;

    QCOMPARE(s.ic_notify.rect(), QRect(5, 65 + 167, 176, 18));
    QVERIFY(s.ic_notify.visible());
    QCOMPARE(preview.state.NotifyY, 65 + 167);
    // The notify picture, 30 high, is cut at the bar's height of 18.
    QCOMPARE(ScreenPixel(preview, 120, 184), PictureColour("ic_notify.png"));
    // Row 184 is the last of the bar, 167 + 17, and at row 185 the soft bar begins, since 205 - 20
    // = 185.
    QCOMPARE(ScreenPixel(preview, 120, 185), PictureColour("ic_softbar.png"));

    QCOMPARE(visibility(rowIcons(s)), iconsShown);
    QCOMPARE(visibility(checkMarks(s)), iconsShown.mid(0, 3));
    // The slot is placed even when it stays hidden, so its position is checked in every row of the
    // table.
    QCOMPARE(ScreenPos(preview, s.ic_ls_text), QPoint(5, titleHeight + 85));
    // With a title of 72 the probe is at row 165, still above the bar at 167. A hidden icon
    // therefore leaves the background colour there and not the colour of the bar.
    QCOMPARE(ScreenPixel(preview, 13, titleHeight + 85 + 8),
             iconsShown[4] ? PictureColour("ic_ls_text.png") : BackgroundColour());

    QVERIFY(s.ic_selector.visible());
    QCOMPARE(ScreenPos(preview, s.ic_selector), QPoint(3, titleHeight + 64));
    QVERIFY(s.ic_pl_ps.visible());
    QVERIFY(!s.ic_pl_pl.visible());
    QCOMPARE(ScreenPos(preview, s.ic_pl_ps), QPoint(2, 167 + 3));
    QVERIFY(s.play.visible());
}

// A composition tests the list against the bar's former position and only then moves the bar. The
// first "player_min" after another screen therefore shows no list, and the pass run by the timer,
// which finds the bar in place, brings it back.
void TstPictureLayer::firstPlayerMinTestsAgainstTheOldBarUntilTheTimerPass()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines()));
    const PictureStack &s = preview.stack;
    // The slots are held by pointer, so the same list gives the current visibility after each step
    // below.
    const QList<const ImageSlot *> listSlots = rowIcons(s) + checkMarks(s) + QList<const ImageSlot *>{&s.ic_selector};
    const QList<bool> none(listSlots.size(), false);
    const QList<bool> all(listSlots.size(), true);
    // A pass still due after the load is run now, so that it is not mistaken for the one that
    // follows the key press.
    preview.fireTimerIfEnabled();

    // "browser" to "player_min" right after the load: the bar was never placed (0).
    preview.keys.leftsoftMouseDown();
    preview.keys.leftsoftMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMin);
    QCOMPARE(visibility(listSlots), none);
    QVERIFY(s.ic_notify.visible());
    QVERIFY(preview.Timer.isActive());
    // The old position was 0, above every row; now the bar is at 167 and the rows from 25 to 105
    // pass the test.
    preview.fireTimerIfEnabled();
    QCOMPARE(visibility(listSlots), all);

    // Through "player_max", which puts the bar at the top of the screen.
    preview.keys.leftsoftMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMax);
    QCOMPARE(preview.state.NotifyY, preview.state.OriginY);
    preview.fireTimerIfEnabled();
    preview.keys.leftsoftMouseUp();
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMin);
    // With the bar at the top edge the limit is 0 - 2 - 8 = -10, which no row can lie above.
    QCOMPARE(visibility(listSlots), none);
    // The probe is the middle of the first row icon: the title's 20, the 5 pixels below it and 8
    // into the icon.
    QCOMPARE(ScreenPixel(preview, 13, 20 + 5 + 8), BackgroundColour());
    preview.fireTimerIfEnabled();
    QCOMPARE(visibility(listSlots), all);
    QCOMPARE(ScreenPixel(preview, 13, 20 + 5 + 8), PictureColour("ic_ls_folder.png"));
}

void TstPictureLayer::listIconsOff_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("checksShown");

    QTest::newRow("browser keeps its check marks") << Screen::Browser << true;
    QTest::newRow("player_min shows none") << Screen::PlayerMin << false;
}

void TstPictureLayer::listIconsOff()
{
    QFETCH(QString, screen);
    QFETCH(bool, checksShown);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[32] = "false";
    load(preview, rig.writeSkin("skin", lines));
    compose(preview, screen);
    compose(preview, screen);

    QCOMPARE(visibility(rowIcons(preview.stack)), QList<bool>(5, false));
    QCOMPARE(visibility(checkMarks(preview.stack)), QList<bool>(3, checksShown));
    QCOMPARE(ScreenPixel(preview, 13, 20 + 5 + 8), BackgroundColour());
    QCOMPARE(ScreenPixel(preview, 176 - 6 - 10 + 5, 20 + 5 + 5),
             checksShown ? PictureColour("ic_fcheck.png") : BackgroundColour());
}

// The small browser moves the selector bar but leaves its width alone, so the width depends on the
// screen shown before: 120 straight after loading, 128 - 3 - 4 = 121 once the options screen has
// set it.
void TstPictureLayer::smallBrowserKeepsTheWidthThatOptionsGave()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(), fixture::SkinPictures(128)));
    QVERIFY(!preview.state.LargeLayout);
    const ImageSlot &bar = preview.stack.ic_selector;
    QCOMPARE(bar.width(), 120);

    compose(preview, Screen::Options);
    QCOMPARE(ScreenPos(preview, bar), QPoint(3, 20 + 50));
    QCOMPARE(bar.width(), 128 - 3 - 4);

    compose(preview, Screen::Browser);
    QVERIFY(bar.visible());
    QCOMPARE(ScreenPos(preview, bar), QPoint(0, 20 + 72));
    // A composition that reset the width to the picture's would give 120 here.
    QCOMPARE(bar.width(), 128 - 3 - 4);
    QCOMPARE(ScreenPixel(preview, 1, 20 + 72 + 8), PictureColour("ic_selector.png"));
}

// The control covers columns 170 to 175. A 10-wide picture still fills column 175, while a 3-wide
// one ends at column 172, so 172 shows the picture and 175 the background.
void TstPictureLayer::scrollBarKeepsItsFirstWidthAcrossSkins_data()
{
    QTest::addColumn<int>("newWidth");
    QTest::addColumn<int>("probeX");
    QTest::addColumn<bool>("newPictureThere");

    // The control stays 6 wide at x 170: a wider picture is cut, a narrower one leaves a strip.
    QTest::newRow("wider picture, cut") << 10 << 175 << true;
    QTest::newRow("narrower picture, inside") << 3 << 172 << true;
    QTest::newRow("narrower picture, uncovered strip") << 3 << 175 << false;
}

// Both skins are loaded into the same Preview, since the width fixed by the first one lives in the
// slots and would be lost with a new object.
void TstPictureLayer::scrollBarKeepsItsFirstWidthAcrossSkins()
{
    QFETCH(int, newWidth);
    QFETCH(int, probeX);
    QFETCH(bool, newPictureThere);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("first", fixture::PictureLines()));

    // Colours of their own tell the second skin's pictures from the first's, which have the same
    // file names.
    const QColor newTop(200, 120, 10);
    const QColor newBottom(10, 120, 200);
    QList<Picture> second = fixture::SkinPictures();
    second = fixture::With(second, {"ic_scr_top.png", {newWidth, 50}, false, newTop});
    second = fixture::With(second, {"ic_scr_bottom.png", {newWidth, 120}, false, newBottom});
    load(preview, rig.writeSkin("second", fixture::PictureLines(), second));

    const PictureStack &s = preview.stack;
    QCOMPARE(s.ic_scr_top.width(), 6);
    QCOMPARE(s.ic_scr_bottom.width(), 6);
    QCOMPARE(ScreenPos(preview, s.ic_scr_top), QPoint(170, 20));
    QCOMPARE(ScreenPos(preview, s.ic_scr_bottom), QPoint(170, 70));
    // The marks are measured from the control's width of 6, not from the new picture: a width of
    // 10 or 3 would put them at 156 or 163.
    QCOMPARE(ScreenPos(preview, s.ic_fcheck), QPoint(176 - 6 - 10, 25));
    // Row 30 lies in the upper part, which covers rows 20 to 69, and row 100 in the lower part,
    // which begins at 70.
    QCOMPARE(ScreenPixel(preview, probeX, 30), newPictureThere ? newTop : BackgroundColour());
    QCOMPARE(ScreenPixel(preview, probeX, 100), newPictureThere ? newBottom : BackgroundColour());
}

void TstPictureLayer::unknownScreenHidesEverySlot()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines()));
    PictureStack &s = preview.stack;
    // Shown by hand, so that finding it visible afterwards proves that the composition leaves it
    // alone.
    s.ic_leftpr.show();

    // Screen names are compared with their case: the capital letter makes this a name that no
    // screen has. The slots shown by the load are hidden and none are shown in their place.
    compose(preview, QStringLiteral("Browser"));

    for (const ImageSlot *slot : hiddenSlots(s))
        QVERIFY2(!slot->visible(), qPrintable(slot->name()));
    // The surfaces, the text layer and the pressed soft keys keep their visibility.
    QVERIFY(s.p_screen.visible());
    QVERIFY(s.p_top.visible());
    QVERIFY(s.txt_layer.visible());
    QVERIFY(s.ic_leftpr.visible());
    QVERIFY(!s.ic_rightpr.visible());
    // This guards the helper's list itself: a slot dropped from it by mistake would otherwise go
    // untested without notice.
    QCOMPARE(hiddenSlots(s).size(), 28);
}

void TstPictureLayer::selectorLineWithoutSemicolon_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("fails");

    for (const int barWidth : {176, 128}) {
        const char *layout = barWidth > 128 ? "large" : "small";
        QTest::addRow("%s background", layout) << barWidth << Screen::Background << false;
        QTest::addRow("%s browser", layout) << barWidth << Screen::Browser << (barWidth > 128);
        QTest::addRow("%s options", layout) << barWidth << Screen::Options << true;
        QTest::addRow("%s player_min", layout) << barWidth << Screen::PlayerMin << true;
        QTest::addRow("%s player_max", layout) << barWidth << Screen::PlayerMax << true;
    }
}

void TstPictureLayer::selectorLineWithoutSemicolon()
{
    QFETCH(int, barWidth);
    QFETCH(QString, screen);
    QFETCH(bool, fails);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(), fixture::SkinPictures(barWidth)));
    // Changed only after loading, because the load composes the browser and in the large layout
    // would already fail on this line.
    preview.config[20] = "5";

    // Without a semicolon the text counts as the right margin and the left one is empty, which is
    // why the message quotes an empty string.
    QCOMPARE(failureOf(preview, screen), fails ? QStringLiteral("'' is not a valid integer value") : QString());
    // A failed composition stops before the soft bar and the menu icon are placed.
    QCOMPARE(preview.stack.ic_menu.visible(), !fails && screen != Screen::Background);
    const ImageSlot &bar = preview.stack.ic_selector;
    if (fails) {
        // The bar stopped following its picture before the margin failed; "player_max"
        // had already set its width from the right margin.
        QVERIFY(!bar.followsPicture());
        // The right margin is 5 here, so in the large layout the width is 176 - 5 - 6 = 165. An
        // error does not undo what the composition had done before it.
        if (screen == Screen::PlayerMax)
            QCOMPARE(bar.width(), barWidth - 5 - 6);
    }
}

void TstPictureLayer::backgroundPictureOrColour_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("pictureOn");

    for (const QString &screen : {Screen::Browser, Screen::Options, Screen::PlayerMin}) {
        QTest::addRow("%s, picture on", qPrintable(screen)) << screen << true;
        QTest::addRow("%s, picture off", qPrintable(screen)) << screen << false;
    }
}

// The setting is tested on three screens, each time with a fresh load and a single composition.
void TstPictureLayer::backgroundPictureOrColour()
{
    QFETCH(QString, screen);
    QFETCH(bool, pictureOn);

    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[19] = pictureOn ? "True" : "false";
    load(preview, rig.writeSkin("skin", lines));
    compose(preview, screen);

    QCOMPARE(preview.stack.ic_bg.visible(), pictureOn);
    if (pictureOn)
        QCOMPARE(ScreenPos(preview, preview.stack.ic_bg), QPoint(0, 0));
    // The point has to be free on all three screens: it is below the selector bars, right of the
    // row icons and above the notify bar at 167.
    QCOMPARE(ScreenPixel(preview, 100, 140), pictureOn ? PictureColour("ic_bg.png") : BackgroundColour());
}

void TstPictureLayer::idleScreen_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("defaultFolder");
    QTest::addColumn<QPoint>("playAt");
    QTest::addColumn<QPoint>("rewAt");
    QTest::addColumn<QPoint>("ffwdAt");
    QTest::addColumn<QPoint>("logoAt");

    const QPoint largePlay(75, 40), largeRew(30, 90), largeFfwd(116, 90), largeLogo(75, 135);
    // Each layout has fixed positions of its own, and neither pausing nor a missing wallpaper
    // moves the icons.
    const QPoint smallPlay(48, 40), smallRew(15, 65), smallFfwd(80, 65), smallLogo(48, 95);
    QTest::newRow("large, playing") << 176 << false << true << largePlay << largeRew << largeFfwd << largeLogo;
    QTest::newRow("large, paused") << 176 << true << true << largePlay << largeRew << largeFfwd << largeLogo;
    QTest::newRow("small, playing") << 128 << false << true << smallPlay << smallRew << smallFfwd << smallLogo;
    QTest::newRow("large, no wallpaper") << 176 << false << false << largePlay << largeRew << largeFfwd << largeLogo;
}

void TstPictureLayer::idleScreen()
{
    QFETCH(int, barWidth);
    QFETCH(bool, paused);
    QFETCH(bool, defaultFolder);
    QFETCH(QPoint, playAt);
    QFETCH(QPoint, rewAt);
    QFETCH(QPoint, ffwdAt);
    QFETCH(QPoint, logoAt);

    fixture::PreviewRig rig(defaultFolder);
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(), fixture::SkinPictures(barWidth)));
    PictureStack &s = preview.stack;
    const QColor leftOver(90, 30, 60);
    // Filled after loading, so that nothing drawn during the load covers it. If no wallpaper is
    // drawn, this colour must still be there at the end.
    s.p_screen.fill(leftOver.rgb());
    preview.state.IsPaused = paused;
    compose(preview, Screen::Background);

    // The large icon offers the action that is possible next: play while paused, pause while
    // playing. The small status icon checked further down shows the present state instead.
    const ImageSlot &shownPlay = paused ? s.ic_idleplay : s.ic_idlepause;
    const ImageSlot &hiddenPlay = paused ? s.ic_idlepause : s.ic_idleplay;
    QVERIFY(shownPlay.visible());
    QVERIFY(!hiddenPlay.visible());
    QCOMPARE(ScreenPos(preview, shownPlay), playAt);
    QCOMPARE(ScreenPos(preview, s.ic_idlerew), rewAt);
    QCOMPARE(ScreenPos(preview, s.ic_idleffwd), ffwdAt);
    QCOMPARE(ScreenPos(preview, s.ic_idlelogo), logoAt);
    QCOMPARE(ScreenPixel(preview, playAt.x() + 10, playAt.y() + 9),
             PictureColour(paused ? "ic_idleplay.png" : "ic_idlepause.png"));
    QCOMPARE(ScreenPixel(preview, rewAt.x() + 10, rewAt.y() + 9), PictureColour("ic_idlerew.png"));
    QCOMPARE(ScreenPixel(preview, ffwdAt.x() + 10, ffwdAt.y() + 9), PictureColour("ic_idleffwd.png"));
    QCOMPARE(ScreenPixel(preview, logoAt.x() + 15, logoAt.y() + 10), PictureColour("ic_idlelogo.png"));

    // The wallpaper of the layout, or what the screen last held when there is none.
    const QColor wallpaper = !defaultFolder ? leftOver : PictureColour(barWidth > 128 ? "screen.png" : "screen_s.png");
    // The probe near the lower left corner is clear of the four icons. It would lie on the soft
    // bar if this screen showed one.
    QCOMPARE(ScreenPixel(preview, 10, s.p_screen.height() - 10), wallpaper);

    const ImageSlot &status = paused ? s.paused : s.play;
    QVERIFY(status.visible());
    QVERIFY(!(paused ? s.play : s.paused).visible());
    QCOMPARE(status.rect().topLeft(), QPoint(preview.state.OriginX + (barWidth > 128 ? 80 : 60), s.p_top.top()));
    for (const ImageSlot *slot : {&s.ic_softbar, &s.ic_menu, &s.ic_top, &s.ic_bg, &s.ic_selector})
        QVERIFY2(!slot->visible(), qPrintable(slot->name()));
}

// The picture is 120 wide with 40 white columns on its left, on a control 169 wide at x 3. That
// gives three zones: keyed up to column 42, coloured up to 122, and empty up to 171, each probed
// once at row 92.
void TstPictureLayer::keyedSlotLeavesOutItsBottomLeftColour()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(),
                                fixture::With(fixture::SkinPictures(), {"ic_selector.png", {120, 16}, true, {}, 40})));
    const ImageSlot &bar = preview.stack.ic_selector;
    QCOMPARE(ScreenPos(preview, bar), QPoint(3, 84));
    QCOMPARE(bar.width(), 169);

    // The white columns of the key show the screen beneath; past the picture's right edge
    // the control shows what lies beneath as well.
    QCOMPARE(ScreenPixel(preview, 3 + 30, 92), BackgroundColour());
    QCOMPARE(ScreenPixel(preview, 3 + 50, 92), PictureColour("ic_selector.png"));
    QCOMPARE(ScreenPixel(preview, 3 + 140, 92), BackgroundColour());

    // The key is the bottom-left pixel as it is at each draw.
    preview.stack.ic_selector.picture().setPixel(0, 15, qRgb(255, 0, 0));
    // No composition runs between the change and this check, so the key is read while drawing. Red
    // is now the key and vanishes, and the white columns, no longer keyed, become visible.
    QCOMPARE(ScreenPixel(preview, 3, 84 + 15), BackgroundColour());
    QCOMPARE(ScreenPixel(preview, 3 + 30, 92), QColor(Qt::white));
}

// This icon differs from the other keyed slots: its key is fixed when the skin is loaded, so
// drawing on the bottom-left pixel later does not change what is left out.
void TstPictureLayer::menuIconKeepsItsLoadTimeKey()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    load(preview, rig.writeSkin("skin", fixture::PictureLines(),
                                fixture::With(fixture::SkinPictures(), {"ic_menu.png", {25, 12}, true, {}, 4})));
    const int x = 76;
    const int y = 205 - 12;
    QCOMPARE(ScreenPos(preview, preview.stack.ic_menu), QPoint(x, y));
    // Column 2 is one of the 4 white columns and lets the soft bar through; column 10 is in the
    // coloured part.
    QCOMPARE(ScreenPixel(preview, x + 2, y + 5), PictureColour("ic_softbar.png"));
    QCOMPARE(ScreenPixel(preview, x + 10, y + 5), PictureColour("ic_menu.png"));

    // Drawn on after loading: white stays the key, the new bottom-left colour shows.
    preview.stack.ic_menu.picture().setPixel(0, 11, qRgb(255, 0, 0));
    QCOMPARE(ScreenPixel(preview, x, y + 11), QColor(Qt::red));
    QCOMPARE(ScreenPixel(preview, x + 2, y + 5), PictureColour("ic_softbar.png"));
}

// Three changes are made in turn, to the picture in memory, to the bytes of the file and to the
// file's existence, and each must take effect at the next composition without loading the skin
// again.
void TstPictureLayer::softBarIsReadAgainAtEveryComposition()
{
    fixture::PreviewRig rig;
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    const QString path = rig.writeSkin("skin", fixture::PictureLines());
    load(preview, path);
    // Column 120 is right of the menu icon, which ends before column 101, and row 202 lies inside
    // the bar's rows 185 to 204.
    const QPoint probe(120, 205 - 3);
    QCOMPARE(ScreenPixel(preview, probe.x(), probe.y()), PictureColour("ic_softbar.png"));

    // What was drawn on the bar is gone at the next composition.
    {
        // The inner block ends the painter before the picture is drawn or replaced; a QPainter
        // must not stay active on an image that is read or swapped.
        QPainter painter(&preview.stack.ic_softbar.picture());
        painter.fillRect(0, 0, 176, 20, Qt::red);
    }
    QCOMPARE(ScreenPixel(preview, probe.x(), probe.y()), QColor(Qt::red));
    preview.ComposePictureLayer();
    QCOMPARE(ScreenPixel(preview, probe.x(), probe.y()), PictureColour("ic_softbar.png"));

    // A file changed on disk shows at the next composition, also at the same size.
    const QColor changed(250, 200, 0);
    QVERIFY(fixture::WriteSolidPng(QFileInfo(path).path() + "/ic_softbar.png", 176, 20, changed));
    preview.ComposePictureLayer();
    QCOMPARE(ScreenPixel(preview, probe.x(), probe.y()), changed);
    // With the file gone the picture becomes null, but the slot keeps its last width. Code that
    // uses the slot's width must not take it as proof that there is a picture.
    QVERIFY(QFile::remove(QFileInfo(path).path() + "/ic_softbar.png"));
    preview.ComposePictureLayer();
    QVERIFY(preview.stack.ic_softbar.picture().isNull());
    QCOMPARE(preview.stack.ic_softbar.width(), 176);
}

namespace {

// A picture of noise, which a PNG file cannot make much smaller than its pixels.
bool WriteNoisePng(const QString &path, int width, int height, quint32 seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The same seed gives the same picture and another seed a different one, so the test can
    // produce changed bytes at an unchanged size and path.
    quint32 state = seed;
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // The unsigned product wraps modulo 2 to the power 32, which the language defines, so
            // the sequence is the same on every platform.
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat quickly, the lowest one merely alternating
            // between 0 and 1, and would compress well. The shift keeps the upper 24 bits for the
            // colour, and the top byte makes the pixel opaque.
            line[x] = 0xff000000u | (state >> 8);
        }
    }
    return image.save(path, "PNG");
}

} // namespace

// The pictures that every composition reads (the soft bar, the default pictures) are
// decoded once while their bytes stay the same, whatever their size, and the decoded
// pictures kept take no more than their budget.
void TstPictureLayer::decodedPicturesReused()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    lsp::PhoneModel model(folder.path() + QLatin1Char('/'));
    const QString big = folder.filePath(QStringLiteral("ic_softbar.png"));
    QVERIFY(WriteNoisePng(big, 1024, 400, 1));
    // Noise of three bytes a pixel comes to 1024 * 400 * 3 = 1,228,800 bytes, above the 1,048,576
    // asked for here. This makes sure that the check below is made with a large file.
    QVERIFY(QFileInfo(big).size() > 1024 * 1024);
    const QImage first = model.readPicture(big);
    QCOMPARE(first.size(), QSize(1024, 400));
    // Copies of a QImage that share their data have the same cacheKey, while a new decoding gets a
    // new one. Equal keys thus prove that the kept picture was returned.
    QCOMPARE(model.readPicture(big).cacheKey(), first.cacheKey());

    // changed bytes are decoded afresh
    QVERIFY(WriteNoisePng(big, 1024, 400, 2));
    const QImage changed = model.readPicture(big);
    QVERIFY(changed.cacheKey() != first.cacheKey());
    // The different pixel shows that the new content was read, not just that a new image object
    // was made.
    QVERIFY(changed.pixel(0, 0) != first.pixel(0, 0));

    // more than the budget: the picture used longest ago gives way, the last one stays,
    // and so does one used all along, however long ago it was first decoded
    const qsizetype cost = QFileInfo(big).size() + changed.sizeInBytes();
    // The division gives the number of pictures that fit, and two more are written. If 10 fitted,
    // there would be 12 new pictures and the big one, 13 in all, so the earliest of the new ones
    // must have been dropped.
    const int count = int(lsp::PictureCache::BudgetBytes / cost) + 2;
    // Only the keys are stored, not the images, so that the test itself does not keep the decoded
    // pictures alive.
    QList<qint64> keys;
    for (int i = 0; i < count; ++i) {
        const QString path = folder.filePath(QStringLiteral("p%1.png").arg(i));
        QVERIFY(WriteNoisePng(path, 1024, 400, 10 + i));
        keys << model.readPicture(path).cacheKey();
        // Reading the big picture in each round makes it recently used again. Were pictures
        // dropped by the time of their first decoding, it would be the first to go and this check
        // would fail.
        QCOMPARE(model.readPicture(big).cacheKey(), changed.cacheKey());
    }
    const QString last = folder.filePath(QStringLiteral("p%1.png").arg(count - 1));
    // The last picture is checked before the first, because reading a dropped picture decodes it
    // again and may push another one out.
    QCOMPARE(model.readPicture(last).cacheKey(), keys.last());
    QVERIFY(model.readPicture(folder.filePath(QStringLiteral("p0.png"))).cacheKey() != keys.first());
}

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included here, after the class definition.
QTEST_MAIN(TstPictureLayer)
#include "tst_picturelayer.moc"
