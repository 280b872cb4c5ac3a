/*
 * Drives the skin previewer's main window with synthetic mouse and keyboard events and checks the
 * resulting screen, pictures, files and messages. Most tests open a skin through one of two
 * helpers, which build fake dialogs, then the preview, then the window; a real press or key goes
 * into the widgets, and the outcome is read from the preview's state and layer stack or from what
 * the fake dialogs recorded. The preview's timer is fired by hand between steps, so a test need
 * not wait for it. Every test and data row works in its own temporary folder, where a copy of the
 * default skin folder stands in for the installed program. The headless runs are checked against
 * the same window, pixel by pixel.
 */
#include "app/headless.h"
#include "app/keypictures.h"
#include "app/phonekeybutton.h"
#include "app/phoneview.h"
#include "app/positionspanel.h"
#include "app/problemswindow.h"
#include "app/storyboarddialog.h"
#include "app/tfrm_main.h"
#include "app/zoomview.h"
#include "app/zoomwindow.h"
#include "archivemaker.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "render/screenshot.h"
#include "sheets/storyboard.h"
#include "skinfixture.h"
#include "tuning/controlflash.h"
#include "tuning/tfrm_tune.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

using namespace lsp;

// The main window as the user meets it: the soft bar, the menu icon and the phone keys
// under the mouse, and the screenshot button.
class TstPhoneWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() before every test function and again for each data row, and cleanup()
    // after each, even when a check failed. No window or file is therefore carried from one row to
    // the next.
    void init();
    void cleanup();
    void softBarAndMenuRouting_data();
    void softBarAndMenuRouting();
    void handCursor_data();
    void handCursor();
    void phoneKeyPlaces_data();
    void phoneKeyPlaces();
    void phoneKeyPictures_data();
    void phoneKeyPictures();
    void phoneKeyClicks_data();
    void phoneKeyClicks();
    void keyboardKeysAreClicks_data();
    void keyboardKeysAreClicks();
    void keyboardOneKeyAtATime_data();
    void keyboardOneKeyAtATime();
    void storyboardAsksWhereAndAtWhichZoom_data();
    void storyboardAsksWhereAndAtWhichZoom();
    void exportArchive_data();
    void exportArchive();
    void exportArchivedSkin_data();
    void exportArchivedSkin();
    void screenshotEqualsTheWindow_data();
    void screenshotEqualsTheWindow();
    void screenshotFailureIsReported();
    void headlessShotsOfTheFiveScreens();
    void headlessWindowRender();
    void problemRowsLeadToTheirPlace_data();
    void problemRowsLeadToTheirPlace();
    void problemColumnsSort();

private:
    void openWindow(const QString &skin);
    // The large example skin with a problem of every kind of row, in the window with the
    // tuning window and its Problems window open.
    void openProblemSkin();
    void applyKeys(const QStringList &keys);
    QPoint at(const QString &where) const;
    // The phone (and the key buttons held) after each press and each release of `steps`:
    // keyboard keys, or the mouse on a key button or at a place of at().
    QStringList pressAndRelease(const QStringList &steps, bool keyboard, QList<QImage> &pictures);

    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends in a slash, so file and folder names are appended to it directly, as in m_program +
    // "sshots".
    QString m_program;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<Preview> m_preview;
    std::unique_ptr<Tfrm_main> m_window;
    // Set by openProblemSkin() alone; it stays null in tests that go through openWindow().
    std::unique_ptr<Tfrm_tune> m_tune;
};

namespace {

// Both %1 places take the same name: "midnight" gives examples/midnight/midnight.lss under the
// source folder.
QString ExampleSkin(const QString &name)
{
    return QStringLiteral(LSP_SOURCE_DIR "/examples/%1/%1.lss").arg(name);
}

} // namespace

void TstPhoneWindow::init()
{
    // The folder comes first because every path a test writes to, the program folder included, is
    // built from its path. QTemporaryDir removes the folder with its contents when it is
    // destroyed.
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = m_dir->path() + QStringLiteral("/program/");
    // the program's default folder, so that the small skin finds its captions
    QVERIFY(
        fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/resources/default"), m_program + QStringLiteral("default")));
}

void TstPhoneWindow::cleanup()
{
    // Takes things down in the reverse of the order they were built in: the tuning window was
    // given the main window and two of its buttons, the main window the preview, and the preview
    // the dialogs. The folder goes last, after the objects that were given paths in it.
    m_tune.reset();
    m_window.reset();
    m_preview.reset();
    m_dialogs.reset();
    m_dir.reset();
}

void TstPhoneWindow::openWindow(const QString &skin)
{
    // Fresh dialogs mean empty lists of messages, errors and questions, so the counts a test
    // checks later start from zero at each call.
    m_dialogs = std::make_unique<FakeDialogs>();
    m_preview = std::make_unique<Preview>(m_program, *m_dialogs);
    m_window = std::make_unique<Tfrm_main>(*m_preview, SettingsFile(m_program));
    // A name with a slash is taken as a path, to a skin file or an archive, and a bare name as one
    // of the examples. "midnight" is looked up through ExampleSkin(), while a copy in the
    // temporary folder is passed on as it is.
    m_window->FormCreate(skin.contains(QLatin1Char('/')) ? skin : ExampleSkin(skin));
    m_window->show();
    // Mouse events and grabs need a window that is really on show. A failed QVERIFY here leaves
    // this helper but not the test that called it.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_preview->fireTimerIfEnabled();
    QCOMPARE(m_preview->state.CurrentScreen, Screen::Browser);
    // Loading an example must be silent: a message here would also shift the messages that later
    // checks read by index.
    QCOMPARE(m_dialogs->messages, QStringList());
}

// "left" is a whole click of the left soft key, "leftdown" only its press.
void TstPhoneWindow::applyKeys(const QStringList &keys)
{
    // Goes straight to the preview's key handlers, past the widgets, so that a test reaches its
    // starting screen without depending on the mouse or keyboard path it is about to check. From
    // the first screen, {"menu", "red"} passes through options and ends on background. A name not
    // listed here presses nothing.
    PhoneKeys &k = m_preview->keys;
    for (const QString &key : keys) {
        if (key == QLatin1String("left")) {
            k.leftsoftMouseDown();
            k.leftsoftMouseUp();
        } else if (key == QLatin1String("leftdown")) {
            k.leftsoftMouseDown();
        } else if (key == QLatin1String("menu")) {
            k.menukeyMouseDown();
            k.menukeyMouseUp();
        } else if (key == QLatin1String("red")) {
            // The release by itself is enough to bring up the idle screen, so no press is sent.
            k.redkeyMouseUp();
        }
        // Runs after each key rather than once at the end, so that the next key meets the screen
        // its predecessor led to.
        m_preview->fireTimerIfEnabled();
    }
}

// Window positions on and around the soft bar.
QPoint TstPhoneWindow::at(const QString &where) const
{
    // The positions come from the loaded skin's own layout, so the same names work for the large
    // and the small skin. They are worked out at the moment of the call and follow the stack as it
    // then is.
    const QRect bar = m_preview->stack.ic_softbar.rect();
    // QRect::bottom() is the last row inside the rectangle, so this is the row above it. A bar at
    // top 100 with height 20 has bottom() 119 and y 118.
    const int y = bar.bottom() - 1;
    if (where == QLatin1String("left"))
        return {bar.left() + 2, y};
    if (where == QLatin1String("right"))
        return {bar.right() - 2, y};
    // Three pixels out is just past the edge, at the same height as the bar, so a release there
    // differs from one on the bar in its x alone.
    if (where == QLatin1String("left of the bar"))
        return {bar.left() - 3, y};
    if (where == QLatin1String("right of the bar"))
        return {bar.right() + 3, y};
    if (where == QLatin1String("menu"))
        return m_preview->stack.ic_menu.rect().center();
    if (where == QLatin1String("selector"))
        return m_preview->stack.ic_selector.rect().center();
    if (where == QLatin1String("selector icon"))
        return m_preview->stack.ic_ls_picture.rect().center();
    if (where == QLatin1String("screen"))
        return m_preview->screenRect().center();
    // A fixed point in the window, inside the first tool bar button, whose rectangle
    // headlessWindowRender() takes as 31 by 31 at (5, 5).
    if (where == QLatin1String("tool bar"))
        return {20, 20};
    // An unknown name gives the point (0, 0), not a failure, so a misspelt name in a data row
    // shows up as a wrong outcome.
    return {};
}

void TstPhoneWindow::softBarAndMenuRouting_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("leftPressedShown");

    // The same rows run for both skins, with the same expected screens, so that the routing is
    // shown not to hang on one layout.
    for (const QString &skin : {QStringLiteral("midnight"), QStringLiteral("daylight")}) {
        const QByteArray s = skin.toLatin1() + ": ";
        QTest::newRow(s + "left stretch") << skin << QStringList() << "left"
                                          << "left"
                                          << "player_min" << false;
        // Starts on the small player, since the right soft key leads back from there to the
        // browser; from the browser itself a working key and a dead one could look alike.
        QTest::newRow(s + "right stretch") << skin << QStringList{"left"} << "right"
                                           << "right"
                                           << "browser" << false;
        QTest::newRow(s + "menu icon") << skin << QStringList() << "menu"
                                       << "menu"
                                       << "options" << false;
        // The press decides which key it is. The release still completes the click three pixels
        // outside the bar, unlike an ordinary button, which drops a click released off it.
        QTest::newRow(s + "released left of the bar") << skin << QStringList() << "left"
                                                      << "left of the bar"
                                                      << "player_min" << false;
        QTest::newRow(s + "right press released right of the bar") << skin << QStringList{"left"} << "right"
                                                                   << "right of the bar"
                                                                   << "browser" << false;
        // the left key's press, the right key's release: the left picture stays up
        QTest::newRow(s + "left press released over the right stretch") << skin << QStringList{"left"} << "left"
                                                                        << "right"
                                                                        << "browser" << true;
        QTest::newRow(s + "menu press released over the tool bar") << skin << QStringList() << "menu"
                                                                   << "tool bar"
                                                                   << "options" << false;
        // a shown pressed picture takes the click and has nothing to do with it
        QTest::newRow(s + "pressed picture covers the bar") << skin << QStringList{"leftdown"} << "left"
                                                            << "left"
                                                            << "browser" << true;
        QTest::newRow(s + "screen takes no click") << skin << QStringList() << "screen"
                                                   << "screen"
                                                   << "browser" << false;
        // The red key leads to the idle screen first. The click then lands where the bar's
        // rectangle lies, but nothing there takes it, and the screen stays.
        QTest::newRow(s + "no bar on background") << skin << QStringList{"red"} << "left"
                                                  << "left"
                                                  << "background" << false;
    }
}

void TstPhoneWindow::softBarAndMenuRouting()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, before);
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QString, screen);
    QFETCH(bool, leftPressedShown);
    openWindow(skin);
    applyKeys(before);

    // the phone fills the window, so its positions are the window's; the release goes
    // to it wherever it happens, as the mouse's grab sends it
    QTest::mousePress(m_window->phone, Qt::LeftButton, {}, at(press));
    // Position and target are separate matters here: the event is sent to the phone widget even
    // when the point lies over the tool bar.
    QTest::mouseRelease(m_window->phone, Qt::LeftButton, {}, at(release));
    QCOMPARE(m_preview->state.CurrentScreen, screen);
    // Tells a finished click from a half-finished one: the left pressed picture is still up in the
    // rows where the left key got its press but not its own release.
    QCOMPARE(m_preview->stack.ic_leftpr.visible(), leftPressedShown);
    // Holds in every row, also in those that pressed the right or the menu key: their pressed
    // pictures must be gone again after the release.
    QVERIFY(!m_preview->stack.ic_rightpr.visible());
    QVERIFY(!m_preview->stack.ic_menupr.visible());
    QVERIFY(m_dialogs->errors.isEmpty());
}

void TstPhoneWindow::handCursor_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("shape");
    QTest::newRow("soft bar") << QStringList() << "right" << int(Qt::PointingHandCursor);
    QTest::newRow("menu icon") << QStringList() << "menu" << int(Qt::PointingHandCursor);
    QTest::newRow("screen") << QStringList() << "screen" << int(Qt::ArrowCursor);
    // The selection bar can be dragged, which has a cursor of its own, distinct from the hand over
    // things to click.
    QTest::newRow("selection bar") << QStringList() << "selector" << int(Qt::DragMoveCursor);
    QTest::newRow("list icon over the selection bar") << QStringList() << "selector icon" << int(Qt::ArrowCursor);
    // The pressed left picture covers the bar at this point, so the hand that the bar would give
    // must be gone.
    QTest::newRow("pressed picture") << QStringList{"leftdown"} << "left" << int(Qt::ArrowCursor);
}

void TstPhoneWindow::handCursor()
{
    QFETCH(QStringList, before);
    QFETCH(QString, where);
    QFETCH(int, shape);
    openWindow(QStringLiteral("midnight"));
    applyKeys(before);
    QTest::mouseMove(m_window->phone, at(where));
    // The cursor may change only once the move has been through the event loop, so this retries
    // until the shape matches or the time runs out.
    QTRY_COMPARE(int(m_window->phone->cursor().shape()), shape);
    // Proves that the icon's centre really lies over the selection bar. Without it the arrow could
    // come from a spot beside the bar, and the row would say nothing about which of the two wins.
    if (where == QLatin1String("selector icon"))
        QVERIFY(m_preview->stack.ic_selector.rect().contains(at(where)));
}

void TstPhoneWindow::phoneKeyPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Places are in window coordinates, as x, y, width and height. The red key's rectangle is used
    // again in headlessWindowRender(), so a key that moves must be changed in both.
    QTest::newRow("upkey") << "upkey" << QRect(80, 275, 26, 21);
    QTest::newRow("downkey") << "downkey" << QRect(80, 320, 26, 20);
    QTest::newRow("redkey") << "redkey" << QRect(140, 295, 40, 30);
    QTest::newRow("greenkey") << "greenkey" << QRect(5, 295, 40, 30);
    QTest::newRow("leftkey") << "leftkey" << QRect(55, 295, 20, 26);
    QTest::newRow("rightkey") << "rightkey" << QRect(110, 295, 20, 26);
    QTest::newRow("centerkey") << "centerkey" << QRect(85, 300, 16, 16);
}

void TstPhoneWindow::phoneKeyPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    openWindow(QStringLiteral("daylight"));
    // The buttons are found by object name, so these names are part of what the tests rely on;
    // phoneKeyClicks() and pressAndRelease() look them up the same way.
    const auto *key = m_window->findChild<PhoneKeyButton *>(name);
    QVERIFY(key);
    QCOMPARE(key->geometry(), place);
    QVERIFY(key->isVisible());

    // the picture's background is left out: the key's corner shows the window under it
    const QImage window = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QColor(window.pixel(place.topLeft())), PhoneView::backgroundColour());
    // bottomRight() is the last pixel inside the rectangle: for the up key (80 + 26 - 1, 275 + 21
    // - 1), which is (105, 295). The test so stays on the button itself and not beside it.
    QCOMPARE(QColor(window.pixel(place.bottomRight())), PhoneView::backgroundColour());
    // The counterpart of the two corner checks: without it a button that drew nothing at all would
    // pass.
    QVERIFY(QColor(window.pixel(place.center())) != PhoneView::backgroundColour());
}

void TstPhoneWindow::phoneKeyPictures_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QRgb>("inside");
    // the colour that marks each picture, sampled where the shape is solid
    QTest::newRow("up: blue triangle") << int(KeyPicture::Up) << qRgb(40, 100, 220);
    QTest::newRow("down: blue triangle") << int(KeyPicture::Down) << qRgb(40, 100, 220);
    QTest::newRow("left: blue triangle") << int(KeyPicture::Left) << qRgb(40, 100, 220);
    QTest::newRow("right: blue triangle") << int(KeyPicture::Right) << qRgb(40, 100, 220);
    QTest::newRow("centre: orange button") << int(KeyPicture::Centre) << qRgb(250, 150, 20);
    QTest::newRow("green receiver") << int(KeyPicture::Green) << qRgb(40, 180, 60);
    QTest::newRow("red receiver") << int(KeyPicture::Red) << qRgb(215, 35, 30);
}

void TstPhoneWindow::phoneKeyPictures()
{
    QFETCH(int, which);
    QFETCH(QRgb, inside);
    // The column carries the enum as an int, and it is turned back here.
    const QImage picture = DrawKeyPicture(KeyPicture(which));
    QCOMPARE(picture.size(), QSize(23, 22));
    QVERIFY(picture.colorCount() <= 16);
    // The lower left pixel stands for the background. The upper left and the lower right, (22, 21)
    // in a picture of 23 by 22, must have the same colour, so the shape may not reach those
    // corners.
    const QRgb background = picture.pixel(0, picture.height() - 1);
    QCOMPARE(picture.pixel(0, 0), background);
    QCOMPARE(picture.pixel(22, 21), background);
    int marked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        // Adds 1 for each pixel of exactly the marking colour and 0 for the others, so blended or
        // shaded pixels do not count.
        for (int x = 0; x < picture.width(); ++x)
            marked += picture.pixel(x, y) == inside;
    }
    // Asks for 20 of the 506 pixels: enough to show a solid area of the colour without fixing the
    // shape. The count found is printed on failure.
    QVERIFY2(marked >= 20, qPrintable(QString::number(marked)));
}

void TstPhoneWindow::phoneKeyClicks_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("releasedElsewhere");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("paused");
    QTest::newRow("red") << QStringList() << "redkey" << false << "background" << false;
    QTest::newRow("red released off the key") << QStringList() << "redkey" << true << "background" << false;
    // Left goes to the small player and red to the idle screen, so down has a player to return to,
    // and returns there rather than to the browser.
    QTest::newRow("down leaves background")
        << QStringList{"left", "red"} << "downkey" << false << "player_min" << false;
    // Options is not returned to: after menu and red, down leads to the browser.
    QTest::newRow("down after options") << QStringList{"menu", "red"} << "downkey" << false << "browser" << false;
    QTest::newRow("down elsewhere does nothing") << QStringList() << "downkey" << false << "browser" << false;
    // Up changes the pause flag and leaves the screen alone, so these rows need both expected
    // columns to tell it from a key that does nothing.
    QTest::newRow("up pauses on background") << QStringList{"red"} << "upkey" << false << "background" << true;
    QTest::newRow("up pauses on player_min") << QStringList{"left"} << "upkey" << false << "player_min" << true;
    QTest::newRow("up on browser does nothing") << QStringList() << "upkey" << false << "browser" << false;
    QTest::newRow("green does nothing") << QStringList() << "greenkey" << false << "browser" << false;
    QTest::newRow("left does nothing") << QStringList() << "leftkey" << false << "browser" << false;
    QTest::newRow("right does nothing") << QStringList() << "rightkey" << false << "browser" << false;
    QTest::newRow("centre does nothing") << QStringList() << "centerkey" << false << "browser" << false;
}

void TstPhoneWindow::phoneKeyClicks()
{
    QFETCH(QStringList, before);
    QFETCH(QString, key);
    QFETCH(bool, releasedElsewhere);
    QFETCH(QString, screen);
    QFETCH(bool, paused);
    openWindow(QStringLiteral("midnight"));
    applyKeys(before);
    auto *button = m_window->findChild<PhoneKeyButton *>(key);
    QVERIFY(button);
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    // The button must look held between the events. pressAndRelease() reads the same isDown() to
    // note which keys are held.
    QVERIFY(button->isDown());
    // The point is relative to the button, so this is 60 pixels left of its corner and 150 above
    // it, well off the key. The red key must act all the same.
    QTest::mouseRelease(button, Qt::LeftButton, {}, releasedElsewhere ? QPoint(-60, -150) : centre);
    QVERIFY(!button->isDown());
    QCOMPARE(m_preview->state.CurrentScreen, screen);
    QCOMPARE(m_preview->state.IsPaused, paused);
}

namespace {

// Turns the names used in the data rows into Qt keys. A name not in the table gives
// Qt::Key_unknown.
Qt::Key KeyOf(const QString &name)
{
    static const QHash<QString, Qt::Key> keys = {
        {"F1", Qt::Key_F1},       {"F2", Qt::Key_F2},         {"F3", Qt::Key_F3},     {"Escape", Qt::Key_Escape},
        {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},     {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
        {"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return},
    };
    return keys.value(name, Qt::Key_unknown);
}

} // namespace

QStringList TstPhoneWindow::pressAndRelease(const QStringList &steps, bool keyboard, QList<QImage> &pictures)
{
    // Grows by two entries a step, in step with `pictures`: the even index is the state while
    // held, the odd one the state after the release. For the keys F1 and Up the list is "", "",
    // "upkey", "", since a soft key has no button of its own.
    QStringList held;
    // Takes one record: the phone drawn from the layer stack, and the names of the buttons that
    // are down. The buttons are widgets apart from that stack, so they are noted by name.
    const auto note = [&] {
        pictures << RenderClientArea(m_preview->stack, PhoneView::backgroundColour(), PhoneView::frameColour());
        QStringList down;
        for (const PhoneKeyButton *button : m_window->findChildren<PhoneKeyButton *>()) {
            if (button->isDown())
                down << button->objectName();
        }
        // Sorted, so that the text does not depend on the order in which the child widgets are
        // found.
        down.sort();
        held << down.join(QLatin1Char('+'));
    };
    for (const QString &step : steps) {
        // Null for "left", "right" and "menu", which are places on the phone and not buttons; such
        // steps go to the phone widget through at(). The keyboard branch makes no use of it.
        auto *button = m_window->findChild<PhoneKeyButton *>(step);
        if (keyboard) {
            // Keys are sent to the window itself and not to a button, since the window is what
            // turns them into phone keys.
            QTest::keyPress(m_window.get(), KeyOf(step));
            note();
            QTest::keyRelease(m_window.get(), KeyOf(step));
        } else if (button) {
            QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
            note();
            QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        } else {
            QTest::mousePress(m_window->phone, Qt::LeftButton, {}, at(step));
            note();
            QTest::mouseRelease(m_window->phone, Qt::LeftButton, {}, at(step));
        }
        // The timer runs before the second record and not before the first, so the held picture
        // shows the press alone, and the released one the screen it led to. Both kinds of run must
        // do this at the same point, or their pictures could not be compared.
        m_preview->fireTimerIfEnabled();
        note();
    }
    return held;
}

void TstPhoneWindow::keyboardKeysAreClicks_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("keys");
    // Step for step the mouse's counterpart of `keys`. The two lists must have the same length,
    // since every step adds two records to the run it belongs to.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("paused");
    for (const QString &skin : {QStringLiteral("midnight"), QStringLiteral("daylight")}) {
        const QByteArray s = skin.toLatin1() + ": ";
        // Browser to small player to large player: the second press shows that the key acts again
        // once it has been let go.
        QTest::newRow(s + "F1, the left soft key, twice")
            << skin << QStringList{"F1", "F1"} << QStringList{"left", "left"} << "player_max" << false;
        QTest::newRow(s + "F2, the right soft key")
            << skin << QStringList{"F1", "F2"} << QStringList{"left", "right"} << "browser" << false;
        QTest::newRow(s + "F3, the menu key, then back")
            << skin << QStringList{"F1", "F3", "F1"} << QStringList{"left", "menu", "left"} << "player_min" << false;
        QTest::newRow(s + "F3 on options shows no pressed picture")
            << skin << QStringList{"F3", "F3"} << QStringList{"menu", "menu"} << "options" << false;
        // Through options and the idle screen back to the browser, so that both a soft key and two
        // of the key buttons take part in one run.
        QTest::newRow(s + "Esc, the red key, and Down")
            << skin << QStringList{"F3", "Escape", "Down"} << QStringList{"menu", "redkey", "downkey"} << "browser"
            << false;
        QTest::newRow(s + "Up pauses on the small player")
            << skin << QStringList{"F1", "Up"} << QStringList{"left", "upkey"} << "player_min" << true;
        // Return and Enter are different Qt keys and both stand for the centre key, hence the name
        // "centerkey" twice.
        QTest::newRow(s + "Left, Right and Enter do nothing but look pressed")
            << skin << QStringList{"Left", "Right", "Return", "Enter"}
            << QStringList{"leftkey", "rightkey", "centerkey", "centerkey"} << "browser" << false;
        // no soft bar and no menu icon to click on the idle screen
        QTest::newRow(s + "soft keys on the idle screen")
            << skin << QStringList{"Escape", "F1", "F2", "F3", "Up"}
            << QStringList{"redkey", "left", "right", "menu", "upkey"} << "background" << true;
    }
}

void TstPhoneWindow::keyboardKeysAreClicks()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, clicks);
    QFETCH(QString, screen);
    QFETCH(bool, paused);
    openWindow(skin);
    QList<QImage> clicked;
    // The mouse run comes first and serves as the model for the keyboard run. Each has a newly
    // opened window, so that neither starts from the screen or the pause state the other left.
    const QStringList heldByClicks = pressAndRelease(clicks, false, clicked);
    openWindow(skin);
    QList<QImage> typed;
    const QStringList heldByKeys = pressAndRelease(keys, true, typed);

    // Looks at the second run, the typed one, because openWindow() has replaced the preview. The
    // clicked run is tied to it by the comparison of pictures and held buttons below.
    QCOMPARE(m_preview->state.CurrentScreen, screen);
    QCOMPARE(m_preview->state.IsPaused, paused);
    QCOMPARE(heldByKeys, heldByClicks);
    QCOMPARE(typed.size(), clicked.size());
    // The message tells the step and its half: i = 3 reads "picture 4 of ... (released)", the
    // release of the second step.
    for (qsizetype i = 0; i < typed.size(); ++i)
        QVERIFY2(
            typed.at(i) == clicked.at(i),
            qPrintable(
                QStringLiteral("picture %1 of %2 (%3)").arg(i + 1).arg(typed.size()).arg(i % 2 ? "released" : "held")));
    QVERIFY(m_dialogs->errors.isEmpty());
}

void TstPhoneWindow::keyboardOneKeyAtATime_data()
{
    // "+K" presses K, "-K" releases it, "*K" is the pair of events that a key held down
    // repeats, "^K" presses and releases K with Ctrl, "!" takes the focus to another window
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("leftPressedShown");
    // A press without a release changes the picture and not the screen: a soft key acts when it is
    // let go.
    QTest::newRow("held down") << QStringList{"+F1"} << "browser" << true;
    // Were each repeated release taken for a real one, F1 would act several times and leave the
    // small player behind. It must act once, at the final release.
    QTest::newRow("held down, repeating") << QStringList{"+F1", "*F1", "*F1", "*F1", "-F1"} << "player_min" << false;
    // F2 comes and goes while F1 is held and must be ignored. F1's own release still counts
    // afterwards, which takes the phone to the small player.
    QTest::newRow("a second key while one is held") << QStringList{"+F1", "+F2", "-F2", "-F1"} << "player_min" << false;
    QTest::newRow("a key button while a soft key is held")
        << QStringList{"+F1", "+Escape", "-Escape", "-F1"} << "player_min" << false;
    QTest::newRow("with Ctrl, no phone key") << QStringList{"^F1", "^Escape"} << "browser" << false;
    // Ends like a normal release, on the small player with no pressed picture: no release event
    // may ever reach a window that has lost the focus, so the key has to be let go there and then.
    QTest::newRow("the focus lost lets the key go") << QStringList{"+F1", "!"} << "player_min" << false;
    // The lost focus finishes the first F1 on the small player, and the second F1 goes on to the
    // large one. A key still thought held would block it.
    QTest::newRow("and the next key acts") << QStringList{"+F1", "!", "+F1", "-F1"} << "player_max" << false;
}

void TstPhoneWindow::keyboardOneKeyAtATime()
{
    QFETCH(QStringList, events);
    QFETCH(QString, screen);
    QFETCH(bool, leftPressedShown);
    openWindow(QStringLiteral("midnight"));
    for (const QString &event : events) {
        // For "!" the rest is empty and the key is Qt::Key_unknown, which the last branch does not
        // use.
        const Qt::Key key = KeyOf(event.mid(1));
        if (event.startsWith(QLatin1Char('+'))) {
            QTest::keyPress(m_window.get(), key);
        } else if (event.startsWith(QLatin1Char('-'))) {
            QTest::keyRelease(m_window.get(), key);
        } else if (event.startsWith(QLatin1Char('*'))) {
            // The final argument marks the event as an auto-repeat, which is what tells it from a
            // real release. It is built by hand because QTest's key functions send plain presses
            // and releases.
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(m_window.get(), &release);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(m_window.get(), &press);
        } else if (event.startsWith(QLatin1Char('^'))) {
            QTest::keyClick(m_window.get(), key, Qt::ControlModifier);
        } else {
            // Sent straight to the window, so the row needs no second window and no real change of
            // focus.
            QEvent deactivate(QEvent::WindowDeactivate);
            QApplication::sendEvent(m_window.get(), &deactivate);
        }
        m_preview->fireTimerIfEnabled();
    }
    QCOMPARE(m_preview->state.CurrentScreen, screen);
    QCOMPARE(m_preview->stack.ic_leftpr.visible(), leftPressedShown);
    // Matters for the row that presses Escape while F1 is held: the ignored key must not leave its
    // button looking pressed.
    QVERIFY(!m_window->redkey->isDown());
}

void TstPhoneWindow::storyboardAsksWhereAndAtWhichZoom_data()
{
    // An empty `file` leaves the offered path as it is, and an empty `saved` means that nothing
    // may be written. Both are relative to the temporary folder.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("saved");
    QTest::newRow("as offered") << "" << 1 << false << false << "program/sshots/Midnight_storyboard_0.png";
    QTest::newRow("elsewhere at 3x, the extension added") << "out/board" << 3 << false << false << "out/board.png";
    QTest::newRow("over a file, replaced") << "out/board.png" << 2 << true << true << "out/board.png";
    QTest::newRow("over a file, kept") << "out/board.png" << 2 << true << false << "";
}

void TstPhoneWindow::storyboardAsksWhereAndAtWhichZoom()
{
    QFETCH(QString, file);
    QFETCH(int, zoom);
    QFETCH(bool, exists);
    QFETCH(bool, replace);
    QFETCH(QString, saved);
    openWindow(QStringLiteral("midnight"));
    const QString root = m_dir->path() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(root + QStringLiteral("out")));
    if (exists) {
        // Known contents, so that a file that was kept can be told from one written over.
        QFile old(root + file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }

    QString offered;
    int offeredZoom = 0;
    // the dialog and its question are modal: they are answered from the event loop they run
    QTimer::singleShot(0, this, [&] {
        // Runs inside the dialog's own event loop, where the dialog is the active modal widget.
        // Anything else on top fails the cast and so the check.
        auto *dialog = qobject_cast<StoryboardDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->path();
        offeredZoom = dialog->zoom();
        if (!file.isEmpty())
            dialog->findChild<QLineEdit *>()->setText(QDir::toNativeSeparators(root + file));
        // Set before Save is clicked below, as the click takes the values that the fields hold at
        // that moment.
        dialog->findChild<QSpinBox *>()->setValue(zoom);
        // Must be arranged before the Save click: that click opens the question, which runs an
        // event loop of its own, and does not return until it is answered.
        if (exists) {
            QTimer::singleShot(0, this, [&, dialog] {
                auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(question);
                question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
                // a file kept: the dialog stays open for another name, or a cancel
                if (!replace)
                    QTimer::singleShot(0, dialog, &QDialog::reject);
            });
        }
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
    });
    // Comes back once the dialog has closed, so `offered` and `offeredZoom` are filled in by the
    // next line. The lambda can hold them by reference for the same reason.
    m_window->act_storyboard->trigger();

    QCOMPARE(offered, m_program + QStringLiteral("sshots/Midnight_storyboard_0.png"));
    QCOMPARE(offeredZoom, 1);
    // Refusing to replace the file must leave no trace: no message about saving, and the old
    // contents unchanged.
    if (saved.isEmpty()) {
        QVERIFY(m_dialogs->messages.isEmpty());
        QFile old(root + file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        return;
    }
    QCOMPARE(m_dialogs->messages, QStringList{QStringLiteral("Сохранено:\n") + QDir::toNativeSeparators(root + saved)});
    // The size expected comes from the layout for the large skin's 176 by 205 screen at the chosen
    // zoom, so a zoom that was shown but not applied is caught.
    QCOMPARE(QImage(root + saved).size(), StoryboardLayout(QSize(176, 205), zoom).size());

    // the next time: a free name in the folder chosen, at the zoom chosen
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<StoryboardDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->path();
        offeredZoom = dialog->zoom();
        dialog->reject();
    });
    m_window->act_storyboard->trigger();
    // In sshots the number 0 was taken by the first save, so 1 is offered. In the folder "out" the
    // file saved is board.png, which takes no number, so 0 is still free.
    QCOMPARE(offered, QFileInfo(root + saved).absolutePath() +
                          QStringLiteral("/Midnight_storyboard_%1.png").arg(saved.contains("sshots") ? 1 : 0));
    // The zoom is remembered along with the folder: 3 after the row that saved at 3x.
    QCOMPARE(offeredZoom, zoom);
    // The second dialog was cancelled, so the one message is still that of the first save.
    QCOMPARE(m_dialogs->messages.size(), 1);
}

void TstPhoneWindow::exportArchive_data()
{
    // A file to delete from the copied skin so that it has an error; empty for a skin left whole.
    // An empty `message` means that no archive may appear.
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("packAnyway");
    QTest::addColumn<QString>("message");

    QTest::newRow("a skin without errors") << QString() << true << false << QStringLiteral("Packed 31 files into ");
    // The answer to the question is set to yes here, to show that cancelling the file dialog ends
    // the export before that answer can matter.
    QTest::newRow("the dialog cancelled") << QString() << false << true << QString();
    // One file fewer than in the whole skin: the missing picture brings 31 down to 30.
    QTest::newRow("errors, packed all the same")
        << QStringLiteral("ic_top.png") << true << true << QStringLiteral("Packed 30 files into ");
    QTest::newRow("errors, not packed") << QStringLiteral("ic_top.png") << true << false << QString();
}

void TstPhoneWindow::exportArchive()
{
    QFETCH(QString, removed);
    QFETCH(bool, chosen);
    QFETCH(bool, packAnyway);
    QFETCH(QString, message);

    const QString skin = m_dir->filePath(QStringLiteral("skins/midnight"));
    // A copy, because a row may delete a picture from it, and the example itself must stay as it
    // is for the other tests.
    QVERIFY(fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"), skin));
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(skin + QLatin1Char('/') + removed));
    openWindow(skin + QStringLiteral("/midnight.lss"));
    const QString archive = m_dir->filePath(QStringLiteral("shared/midnight.zip"));
    QVERIFY(QDir().mkpath(QFileInfo(archive).absolutePath()));
    // Left unset, the fake file dialog answers as if it had been cancelled.
    if (chosen)
        m_dialogs->archiveAnswer = archive;
    m_dialogs->confirmAnswer = packAnyway;
    m_window->act_exportArchive->trigger();

    // The name offered lies beside the skin's folder and not in it: skins/midnight/ gives
    // skins/midnight.zip. The offer is recorded in every row, the cancelled one too.
    QCOMPARE(m_dialogs->offeredArchives, QStringList{m_dir->filePath(QStringLiteral("skins/midnight.zip"))});
    QCOMPARE(m_dialogs->errors, QStringList());
    // a skin with errors is packed only when the author says so, having seen them
    QCOMPARE(m_dialogs->questions.size(), chosen && !removed.isEmpty() ? 1 : 0);
    if (!m_dialogs->questions.isEmpty())
        QVERIFY2(m_dialogs->questions.constFirst().contains(QStringLiteral("/ic_top.png: error: ")),
                 qPrintable(m_dialogs->questions.constFirst()));
    if (message.isEmpty()) {
        QCOMPARE(m_dialogs->messages, QStringList());
        QVERIFY(!QFileInfo::exists(archive));
        return;
    }
    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY2(m_dialogs->messages.constFirst().startsWith(message + QDir::toNativeSeparators(archive)),
             qPrintable(m_dialogs->messages.constFirst()));
    // what was left out is told as --pack tells it
    QVERIFY(m_dialogs->messages.constFirst().contains(QStringLiteral("/ic_idleplay.gif: note: Left out")));
    // The signature that opens a ZIP file's first entry. It shows that an archive was written, not
    // that its entries are right.
    QVERIFY(fixture::ReadBytes(archive).startsWith("PK\x03\x04"));
}

// A skin read from an archive is offered beside the archive, never beside the private
// folder that its files are unpacked in nor in the archive's own place, and its files are
// told by their names in the archive.
void TstPhoneWindow::exportArchivedSkin_data()
{
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<QString>("offeredName");
    QTest::newRow("archive of another name") << "collection.zip"
                                             << "midnight.zip";
    // The plain name is the archive being read, so the offer gets "-packed" added and cannot point
    // at its own source.
    QTest::newRow("archive of the skin's name") << "midnight.zip"
                                                << "midnight-packed.zip";
}

void TstPhoneWindow::exportArchivedSkin()
{
    QFETCH(QString, archiveName);
    QFETCH(QString, offeredName);
    const QString archive = m_dir->filePath(QStringLiteral("skins/") + archiveName);
    QVERIFY(QDir().mkpath(QFileInfo(archive).absolutePath()));
    {
        // The block ends the file's life, which flushes and closes it, before openWindow() reads
        // the archive.
        QFile file(archive);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QList<ZipItem> items;
        const QDir example(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"));
        // Every file goes under "midnight/" in the archive. That folder is part of the name that
        // the message is expected to give, as in "#midnight/ic_idleplay.gif".
        for (const QString &name : example.entryList(QDir::Files))
            items.append({"midnight/" + name.toUtf8(), fixture::ReadBytes(example.filePath(name))});
        file.write(MakeZip(items));
    }
    openWindow(archive);
    const QString packed = m_dir->filePath(QStringLiteral("shared/midnight.zip"));
    QVERIFY(QDir().mkpath(QFileInfo(packed).absolutePath()));
    m_dialogs->archiveAnswer = packed;
    m_window->act_exportArchive->trigger();

    // "skins" is where the source archive stands; the export itself goes to "shared", so the offer
    // and the chosen place are told apart.
    QCOMPARE(m_dialogs->offeredArchives, QStringList{m_dir->filePath(QStringLiteral("skins/") + offeredName)});
    QCOMPARE(m_dialogs->errors, QStringList());
    QCOMPARE(m_dialogs->messages.size(), 1);
    const QString told = m_dialogs->messages.constFirst();
    QVERIFY2(told.startsWith(QStringLiteral("Packed 31 files into ") + QDir::toNativeSeparators(packed)),
             qPrintable(told));
    QVERIFY2(
        told.contains(QDir::toNativeSeparators(archive) + QStringLiteral("#midnight/ic_idleplay.gif: note: Left out")),
        qPrintable(told));
    QVERIFY(fixture::ReadBytes(packed).startsWith("PK\x03\x04"));
}

void TstPhoneWindow::screenshotEqualsTheWindow_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("large layout") << "midnight"
                                  << "Midnight" << QSize(176, 205);
    QTest::newRow("small layout") << "daylight"
                                  << "Daylight" << QSize(128, 149);
}

void TstPhoneWindow::screenshotEqualsTheWindow()
{
    QFETCH(QString, skin);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    openWindow(skin);
    // Moves to the small player, which is where "player_min" in the expected file name comes from.
    applyKeys({QStringLiteral("left")});

    QTest::mouseClick(m_window->sb_sshot, Qt::LeftButton);
    const QString first = m_program + QStringLiteral("sshots/") + name + QStringLiteral("_player_min_0.png");
    // value(0) gives an empty text when there is no message, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(m_dialogs->messages.value(0), QStringLiteral("Сохранено:\n") + QDir::toNativeSeparators(first));
    // Pictures read from a file and grabbed from the window may differ in pixel format. Both are
    // brought to RGB32, so that the comparison is about colours alone.
    const QImage shot = QImage(first).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), size);
    // what an unobscured window shows there: the screen area, soft bar included, and
    // not the status strip above it
    const QImage window = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot, window.copy(m_preview->screenRect()));

    // Calls the handler directly, where the first shot went through a mouse click. With _0 taken,
    // the next file is _1, and the same screen must give the same pixels.
    m_window->sb_sshotClick();
    const QString second = m_program + QStringLiteral("sshots/") + name + QStringLiteral("_player_min_1.png");
    QCOMPARE(m_dialogs->messages.value(1), QStringLiteral("Сохранено:\n") + QDir::toNativeSeparators(second));
    QCOMPARE(QImage(second).convertToFormat(QImage::Format_RGB32), shot);
}

void TstPhoneWindow::screenshotFailureIsReported()
{
    openWindow(QStringLiteral("midnight"));
    // a file stands where the folder should be made
    QFile blocker(m_program + QStringLiteral("sshots"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The handler is run inside RunReported(), which must turn its failure into one recorded error
    // and return false. The error has to name the path that stood in the way.
    QVERIFY(!RunReported(*m_dialogs, [&] { m_window->sb_sshotClick(); }));
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_dialogs->errors.size(), 1);
    QVERIFY2(m_dialogs->errors.constFirst().contains(QDir::toNativeSeparators(m_program + QStringLiteral("sshots"))),
             qPrintable(m_dialogs->errors.constFirst()));
}

void TstPhoneWindow::headlessShotsOfTheFiveScreens()
{
    HeadlessRequest request;
    request.skinPath = ExampleSkin(QStringLiteral("midnight"));
    // This folder does not exist yet; the run has to make it.
    request.shotsFolder = m_dir->path() + QStringLiteral("/shots");
    // 0 is the result of a run that succeeded.
    QCOMPARE(RunHeadless(request, m_program), 0);
    QStringList names = QDir(request.shotsFolder).entryList(QDir::Files, QDir::Name);
    // Sorted by name, the list is compared whole, so one shot too many fails as well as one too
    // few.
    QCOMPARE(names, QStringList({"Midnight_background_0.png", "Midnight_browser_0.png", "Midnight_options_0.png",
                                 "Midnight_player_max_0.png", "Midnight_player_min_0.png"}));

    // a second run numbers on
    QCOMPARE(RunHeadless(request, m_program), 0);
    QVERIFY(QFileInfo::exists(request.shotsFolder + QStringLiteral("/Midnight_options_1.png")));

    // each is the screen reached by the same keys in the window
    openWindow(QStringLiteral("midnight"));
    applyKeys({QStringLiteral("left"), QStringLiteral("left")});
    const QImage window = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QImage(request.shotsFolder + QStringLiteral("/Midnight_player_max_0.png"))
                 .convertToFormat(QImage::Format_RGB32),
             window.copy(m_preview->screenRect()));
}

void TstPhoneWindow::headlessWindowRender()
{
    HeadlessRequest request;
    request.skinPath = ExampleSkin(QStringLiteral("daylight"));
    request.keys = QStringList{QStringLiteral("menu")};
    request.renderPath = m_dir->path() + QStringLiteral("/window.png");
    // Chooses between the whole window and the phone's screen alone; the same skin and key are
    // rendered both ways so that the two can be compared.
    request.window = true;
    QCOMPARE(RunHeadless(request, m_program), 0);
    const QImage whole = QImage(request.renderPath).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole.size(), QSize(Tfrm_main::ClientWidth, Tfrm_main::ClientHeight));

    request.window = false;
    request.renderPath = m_dir->path() + QStringLiteral("/screen.png");
    QCOMPARE(RunHeadless(request, m_program), 0);
    const QImage screen = QImage(request.renderPath).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.size(), QSize(128, 149));
    // The small skin's screen lies at (31, 81) in the window, so the piece cut out covers x 31 to
    // 158 and y 81 to 229. It must equal the picture rendered without the window.
    QCOMPARE(whole.copy(QRect(QPoint(31, 81), screen.size())), screen);

    // the window's own parts are there too: a phone key and the tool bar's first button
    openWindow(QStringLiteral("daylight"));
    applyKeys({QStringLiteral("menu")});
    const QImage shown = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The red key's rectangle, as listed in phoneKeyPlaces_data(), and below it the first tool bar
    // button's. Only these pieces are compared with the window on show.
    QCOMPARE(whole.copy(QRect(140, 295, 40, 30)), shown.copy(QRect(140, 295, 40, 30)));
    QCOMPARE(whole.copy(QRect(5, 5, 31, 31)), shown.copy(QRect(5, 5, 31, 31)));
}

namespace {

// Takes the file URLs that the program gives the desktop to open.
class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name, "open", so the slot cannot be renamed without this text.
    // Being a slot, it also needs Q_OBJECT.
    DesktopOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler is set for the whole process, so it is taken back before the object it calls is
    // gone.
    ~DesktopOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// The row of the first problem of that code.
QTreeWidgetItem *RowOf(ProblemsWindow &problems, const QString &code)
{
    for (int row = 0; row < problems.list()->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = problems.list()->topLevelItem(row);
        // A row carries the index of its problem in column 0, since sorting can put rows in
        // another order than problems() has. Going by the row number would pick the wrong problem
        // after a sort.
        if (problems.problems().at(item->data(0, Qt::UserRole).toInt()).code == code)
            return item;
    }
    return nullptr;
}

QStringList MenuTexts(QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Separators are skipped and the default entry gets a star, so one list of texts checks
        // the entries, their order and which of them a double click takes.
        if (!action->isSeparator())
            texts << (action == menu->defaultAction() ? QStringLiteral("*") : QString()) + action->text();
    }
    return texts;
}

} // namespace

void TstPhoneWindow::openProblemSkin()
{
    const QString folder = m_dir->path() + QStringLiteral("/skin");
    QVERIFY(fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"), folder));
    // the text colour is the background's: texts that cannot be seen, told on line 2
    const QString lss = folder + QStringLiteral("/midnight.lss");
    // Split at the line feed alone, each line keeps its carriage return. That is why the line put
    // in by hand below ends in one too.
    QList<QByteArray> lines = fixture::ReadBytes(lss).split('\n');
    lines[1] = lines[0];
    // the play-state icon far off the players' notify bar: line 5 puts it out of sight
    lines[4] = "500;500\r";
    QVERIFY(fixture::WriteFile(lss, lines.join('\n')));
    // a pixel of the idle screen's logo in its key colour, inside the picture
    QImage logo = QImage(folder + QStringLiteral("/ic_idlelogo.png")).convertToFormat(QImage::Format_RGB32);
    // The lower left pixel gives the key colour.
    const QRgb key = logo.pixel(0, logo.height() - 1);
    // True when neither the pixel nor any of its four neighbours has the key colour, so a keyed
    // pixel put there is enclosed by the picture and does not join its background.
    const auto inside = [&](int x, int y) {
        for (const QPoint p : {QPoint(x, y), QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)}) {
            if (logo.pixel(p) == key)
                return false;
        }
        return true;
    };
    bool keyed = false;
    // Both loops leave out the outermost rows and columns, so that the neighbours exist: with a
    // height of 10, y runs from 1 to 8. They stop at the first fitting pixel, as one is enough.
    for (int y = 1; y + 1 < logo.height() && !keyed; ++y) {
        for (int x = 1; x + 1 < logo.width() && !keyed; ++x) {
            if (inside(x, y)) {
                logo.setPixel(x, y, key);
                keyed = true;
            }
        }
    }
    // A logo with no such spot would give no "key-inside" problem, and the failure would otherwise
    // turn up far from its cause.
    QVERIFY(keyed);
    QVERIFY(logo.save(folder + QStringLiteral("/ic_idlelogo.png")));
    // The missing file gives the problem that has no line or picture to lead to, just a folder.
    QVERIFY(QFile::remove(folder + QStringLiteral("/Info.txt")));

    m_dialogs = std::make_unique<FakeDialogs>();
    m_preview = std::make_unique<Preview>(m_program, *m_dialogs);
    m_window = std::make_unique<Tfrm_main>(*m_preview, SettingsFile(m_program));
    // Made after the main window, whose tune and save buttons it is given, and made known to it
    // before the skin is loaded, so that the problem rows have a tuning window to lead to.
    m_tune = std::make_unique<Tfrm_tune>(*m_preview, m_window->sb_tune, m_window->sb_save, m_window.get());
    m_window->setTuneWindow(m_tune.get());
    // Keeps the zoom window's settings in the temporary folder, out of reach of the user's own and
    // of other rows.
    m_window->setZoomSettings(ZoomSettings(m_dir->path() + QStringLiteral("/zoom.ini")));
    m_window->FormCreate(lss);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_preview->fireTimerIfEnabled();
    // Comes after loading, so the list has the problems planted above.
    m_window->showProblems();
    QVERIFY(m_window->problemsWindow()->isVisible());
}

void TstPhoneWindow::problemRowsLeadToTheirPlace_data()
{
    QTest::addColumn<QString>("code");
    // the row's context menu, the double click's entry starred
    QTest::addColumn<QStringList>("menu");
    QTest::newRow("colour line: its tuning control")
        << "text-invisible" << QStringList{"*Show in the tuning window", "Show in folder", "Copy"};
    QTest::newRow("position line: its element on the workbench")
        << "misplaced" << QStringList{"*Select on the workbench", "Show in folder", "Copy"};
    QTest::newRow("picture: outlined on a screen that shows it")
        << "key-inside" << QStringList{"*Outline on the phone", "Show in folder", "Copy"};
    // With no place in the window to go to, opening the folder moves up to be the default entry.
    QTest::newRow("file: its folder") << "info-missing" << QStringList{"*Show in folder", "Copy"};
}

// A double click on a row takes the first place its menu offers, and that place is
// reached: the tuning window on the line's control, framed for a moment; the workbench
// on the element, with the phone on a screen that draws it; the picture outlined on a
// screen that shows it; the file's folder in the desktop's file manager.
void TstPhoneWindow::problemRowsLeadToTheirPlace()
{
    QFETCH(QString, code);
    QFETCH(QStringList, menu);
    openProblemSkin();
    ProblemsWindow &problems = *m_window->problemsWindow();
    QTreeWidgetItem *row = RowOf(problems, code);
    QVERIFY2(row, qPrintable(code));
    QMenu *shown = problems.contextMenuFor(row);
    QCOMPARE(MenuTexts(shown), menu);
    // contextMenuFor() leaves the menu to its caller, so it is deleted here, before the row is
    // activated.
    delete shown;

    // In place before the row is activated, so that a folder opened by it is recorded and not
    // shown on the real desktop. It lasts to the end of the test.
    DesktopOpener desktop;
    const QString skinFolder = m_dir->path() + QStringLiteral("/skin");
    // The signal is emitted directly, because whether one click or two activates a row can depend
    // on the platform's style.
    Q_EMIT problems.list()->itemActivated(row, 0);
    // Drops the star: "*Show in folder" becomes "Show in folder". The first entry of the expected
    // menu so also says which branch below is checked.
    const QString target = menu.constFirst().mid(1);
    if (target == QLatin1String("Show in the tuning window")) {
        QVERIFY(m_tune->isVisible());
        QCOMPARE(m_tune->PgC->currentWidget(), m_tune->ts_colors);
        QCOMPARE(m_tune->focusWidget()->objectName(), QStringLiteral("cb_text"));
        const ControlFlash *flash = m_tune->findChild<ControlFlash *>();
        QVERIFY(flash && flash->isVisible());
        QCOMPARE(flash->control()->objectName(), QStringLiteral("cb_text"));
        QVERIFY(flash->geometry().contains(flash->control()->geometry()));
        // The frame goes away by itself. Its object must be gone, not merely hidden, within five
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!m_tune->findChild<ControlFlash *>(), 5000);
    } else if (target == QLatin1String("Select on the workbench")) {
        ZoomWindow *zoom = m_window->zoomWindow();
        QVERIFY(zoom && zoom->isVisible());
        QVERIFY(zoom->view()->editing());
        QVERIFY(zoom->positionsPanel()->isVisible());
        // the browser draws no play-state icon: the phone went to the small player
        QCOMPARE(m_preview->state.CurrentScreen, Screen::PlayerMin);
        QCOMPARE(zoom->view()->selectedLine(), 4);
        // the line's boxes under the screen shown, of the two screens that list it
        const QList<QSpinBox *> boxes = zoom->positionsPanel()->boxes(4, 0);
        QCOMPARE(boxes.size(), 2);
        // Of the line's two boxes the second gets the focus, and the frame must be round that same
        // box.
        QCOMPARE(zoom->positionsPanel()->focusWidget(), boxes.at(1));
        const ControlFlash *flash = boxes.at(1)->parentWidget()->findChild<ControlFlash *>();
        QVERIFY(flash && flash->isVisible());
        QCOMPARE(flash->control(), boxes.at(1));
    } else if (target == QLatin1String("Outline on the phone")) {
        // the logo is the idle screen's
        QCOMPARE(m_preview->state.CurrentScreen, Screen::Background);
        // One pixel up and left of the logo, so the red found there belongs to the outline and not
        // to the picture.
        const QPoint corner = m_preview->stack.ic_idlelogo.rect().topLeft() - QPoint(1, 1);
        const QImage outlined = m_window->phone->grab().toImage();
        QCOMPARE(outlined.pixelColor(corner), QColor(Qt::red));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->phone->grab().toImage().pixelColor(corner) != QColor(Qt::red), 5000);
    } else {
        QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(skinFolder)});
    }
    // The rows that lead to a place in the program must not open the file manager as well.
    if (target != QLatin1String("Show in folder"))
        QVERIFY(desktop.opened.isEmpty());
}

// A click on a column's header sorts the rows by it, a second the other way round: the
// severity from errors to notes, the line by its number, the file as the check orders it.
void TstPhoneWindow::problemColumnsSort()
{
    openProblemSkin();
    ProblemsWindow &problems = *m_window->problemsWindow();
    QTreeWidget *list = problems.list();
    QHeaderView *header = list->header();
    // The texts of one column from top to bottom, as they stand in the list at the time of the
    // call.
    const auto column = [&](int section) {
        QStringList texts;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            texts << list->topLevelItem(row)->text(section);
        return texts;
    };
    // The rows as problem indexes from top to bottom. Unlike texts, these tell apart rows that
    // read the same, so two orders can be compared exactly.
    const auto indexes = [&] {
        QList<int> order;
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            order << list->topLevelItem(row)->data(0, Qt::UserRole).toInt();
        return order;
    };
    const auto clickHeader = [&](int section) {
        // A header takes its mouse events on the viewport, so the click goes there, four pixels in
        // from the section's left edge.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 4, header->height() / 2));
    };
    QList<int> checkOrder;
    for (int i = 0; i < problems.problems().size(); ++i)
        checkOrder << i;
    // Before a click on any header the rows stand as the check delivered them: 0, 1, 2 and so on.
    QCOMPARE(indexes(), checkOrder);
    // With a few rows a sorted order could come about by chance.
    QVERIFY(problems.problems().size() > 5);

    const auto rank = [](const QString &severity) {
        // Gives 0 for an error, 1 for a warning and 2 for a note, so "sorted by severity" becomes
        // "ranks do not fall". By the texts themselves, note would come before warning.
        return QStringList{QStringLiteral("error"), QStringLiteral("warning"), QStringLiteral("note")}.indexOf(
            severity);
    };
    clickHeader(0);
    QList<int> ranks;
    for (const QString &severity : column(0))
        ranks << rank(severity);
    QVERIFY(std::is_sorted(ranks.cbegin(), ranks.cend()));
    // This skin has no errors, so warnings come first. Finding a note at the end shows that there
    // were two kinds to sort.
    QCOMPARE(ranks.constFirst(), 1);
    QCOMPARE(ranks.constLast(), 2);
    clickHeader(0);
    ranks.clear();
    for (const QString &severity : column(0))
        ranks << rank(severity);
    // Read from the back, the ranks must not fall: the second click on the same header has turned
    // the order round.
    QVERIFY(std::is_sorted(ranks.crbegin(), ranks.crend()));

    // by number: 5 before 2 would be a text's order
    clickHeader(2);
    QList<int> numbers;
    // A text that is no number counts as 0 here, so a row without a line must stand ahead of the
    // numbered ones.
    for (const QString &line : column(2))
        numbers << line.toInt();
    QVERIFY(std::is_sorted(numbers.cbegin(), numbers.cend()));
    QVERIFY(numbers.contains(2) && numbers.contains(5));

    clickHeader(3);
    const QStringList texts = column(3);
    // Compared as the user's language orders text, not by character codes.
    QVERIFY(std::is_sorted(texts.cbegin(), texts.cend(),
                           [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; }));

    // Leads back to the order the check gave, which is therefore also the order of files and need
    // not be that of their names.
    clickHeader(1);
    QCOMPARE(indexes(), checkOrder);

    // a refresh keeps the order the user chose
    clickHeader(2);
    const QList<int> byLine = indexes();
    // The files have not changed, so loading again finds the same problems and the indexes before
    // and after can be compared.
    m_preview->LoadSkin();
    QCOMPARE(indexes(), byLine);
}

// Supplies main() with an application object for the widgets. The classes with Q_OBJECT are
// defined in this source file, so the generated code has to be included after them.
QTEST_MAIN(TstPhoneWindow)
#include "tst_phonewindow.moc"
