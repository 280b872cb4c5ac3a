/*
 * Qt Test program that checks window geometry on two levels: table tests hand plain rectangles and
 * sizes to PlaceBeside and SizeToAsk, while the others open real windows through openMainWindow
 * and compare the frames or sizes read back. Before each data row init builds a fresh temporary
 * program directory, dialogs and preview; cleanup takes them down again, users before what they
 * use. The program's main describes the screens to Qt before the application object exists,
 * because the platform is chosen in its constructor.
 */
#include "app/lspapplication.h"
#include "app/positionspanel.h"
#include "app/problemswindow.h"
#include "app/tfrm_main.h"
#include "app/zoomview.h"
#include "app/zoomwindow.h"
#include "fakedialogs.h"
#include "placement/windowplacer.h"
#include "preview/preview.h"
#include "skinfixture.h"
#include "tuning/tfrm_tune.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace lsp;

// Where the program's windows open: beside the main window, on its screen, wholly on it.
// Run on two screens side by side, the second one lower and smaller, once unscaled and
// once with every window scaled by 1.5.
class TstWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around every data row, and pairs a test with its table by the
    // _data suffix. Private slots are run as tests, so a helper such as openMainWindow has to stay
    // outside this section.
    void init();
    void cleanup();
    void placeBeside_data();
    void placeBeside();
    void windowsOpenOnTheMainWindowsScreen_data();
    void windowsOpenOnTheMainWindowsScreen();
    void zoomWindowGrowsOnTheScreen();
    void rememberedSizeIsStable();
    void sizeToAsk_data();
    void sizeToAsk();
    void noScrollBarsWhereThereIsRoom_data();
    void noScrollBarsWhereThereIsRoom();

private:
    // A main window showing the large example skin, with its tuning window, its frame's
    // top-right corner at `corner`.
    void openMainWindow(QPoint topRight);

    // Holds the program directory and zoom.ini. It lives for one data row, so settings carry over
    // between main windows opened within a row but not from one row to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<Preview> m_preview;
    std::unique_ptr<Tfrm_main> m_window;
    // Set anew by each openMainWindow, and nothing here deletes it: the main window is passed to
    // its constructor. Don't use it once m_window has been reset.
    Tfrm_tune *m_tune = nullptr;
};

namespace {

const QString kSkin = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");

// The screen that the main window is put on: the second where there are two.
QScreen *MainScreen()
{
    // With a single screen the last is also the first, so the tests still run there.
    return QGuiApplication::screens().constLast();
}

// Frame in global coordinates, window decoration included. windowHandle() is null until the native
// window exists, so callers first wait for the window to be exposed.
QRect FrameOf(const QWidget &window)
{
    return window.windowHandle()->frameGeometry();
}

} // namespace

void TstWindowPlacement::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The trailing slash matters: "default" is appended directly to this path below.
    m_program = m_dir->path() + QStringLiteral("/program/");
    QVERIFY(
        fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/resources/default"), m_program + QStringLiteral("default")));
    m_dialogs = std::make_unique<FakeDialogs>();
    // The application gets a plain pointer while m_dialogs keeps ownership, so cleanup has to
    // clear it before freeing the dialogs. The cast relies on main having created an
    // LspApplication.
    static_cast<LspApplication *>(qApp)->setDialogs(m_dialogs.get());
    m_preview = std::make_unique<Preview>(m_program, *m_dialogs);
}

void TstWindowPlacement::cleanup()
{
    // The window refers to the preview and the preview to the dialogs, so they go in that order;
    // the directory goes last.
    m_window.reset();
    m_preview.reset();
    static_cast<LspApplication *>(qApp)->setDialogs(nullptr);
    m_dialogs.reset();
    m_dir.reset();
}

void TstWindowPlacement::openMainWindow(QPoint topRight)
{
    m_window = std::make_unique<Tfrm_main>(*m_preview, SettingsFile(m_program));
    // The same path at every call within a row, so a second main window finds what the first one
    // stored there.
    m_window->setZoomSettings(ZoomSettings(m_dir->path() + QStringLiteral("/zoom.ini")));
    m_tune = new Tfrm_tune(*m_preview, m_window->sb_tune, m_window->sb_save, m_window.get());
    m_window->setTuneWindow(m_tune);
    m_window->FormCreate(kSkin);
    m_window->show();
    // The native window and its frame margins can be relied on only after exposure; the offset
    // computed below depends on both.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // by the client area, whose offset in the frame the window manager has told; to a
    // pixel, for the rounding of scaled frames
    const QRect frame = FrameOf(*m_window);
    const QPoint inFrame = m_window->geometry().topLeft() - frame.topLeft();
    m_window->setGeometry(QRect(topRight - QPoint(frame.width() - 1, 0) + inFrame, m_window->size()));
    // The window may take its new position late, hence the polling. A distance of 2 allows one
    // pixel off on both axes.
    QTRY_VERIFY((FrameOf(*m_window).topRight() - topRight).manhattanLength() <= 2);
}

void TstWindowPlacement::placeBeside_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("rightOnly");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QRect>("placed");
    const QRect screen(0, 0, 1280, 800);
    const QRect second(1280, 100, 1024, 768);
    // Spans x 545 to 734, which leaves 545 pixels free on either side of the 1280 wide screen. A
    // window placed right of it starts at 735.
    const QRect centred(545, 208, 190, 385);
    const QRect atRightEdge(1090, 208, 190, 385);
    // The width fits, as 735 + 500 = 1235. The height doesn't, as 208 + 600 = 808 passes 800, so
    // the top moves up to 200.
    QTest::newRow("right of it") << centred << QSize(500, 600) << screen << false << QList<QRect>()
                                 << QRect(735, 200, 500, 600);
    // Nothing is free on the right, as 1090 + 190 = 1280, so the left edge is 1090 - 544 = 546.
    // The top is 800 - 702 = 98.
    QTest::newRow("at the right edge: left of it")
        << atRightEdge << QSize(544, 702) << screen << false << QList<QRect>() << QRect(546, 98, 544, 702);
    // The second screen ends at x 2304 and y 868, so the limits must come from its own origin:
    // 2114 - 544 = 1570 and 868 - 702 = 166.
    QTest::newRow("left, on the second screen") << QRect(2114, 300, 190, 385) << QSize(544, 702) << second << false
                                                << QList<QRect>() << QRect(1570, 166, 544, 702);
    // Both sides have 545 pixels here, fewer than the 640 needed. The tie goes to the right, with
    // the frame flush to the screen edge: 1280 - 640 = 640.
    QTest::newRow("no room on either side: over it, on the side with more")
        << centred << QSize(640, 300) << screen << false << QList<QRect>() << QRect(640, 208, 640, 300);
    // The right side would fit but starts at 735, where the other window stands; the left gives
    // 545 - 500 = 45.
    QTest::newRow("a side where it covers no other window")
        << centred << QSize(500, 300) << screen << false << QList<QRect>{QRect(735, 208, 266, 385)}
        << QRect(45, 208, 500, 300);
    // On the left the frame would cover y 208 to 507 and meet the second rectangle, which ends at
    // y 299. With both sides covered, the usual preference for the right holds.
    QTest::newRow("covering one either way: right")
        << centred << QSize(500, 300) << screen << false
        << QList<QRect>{QRect(735, 208, 266, 385), QRect(0, 0, 545, 300)} << QRect(735, 208, 500, 300);
    QTest::newRow("main window above the screen's top")
        << QRect(300, -50, 190, 385) << QSize(500, 300) << screen << false << QList<QRect>() << QRect(490, 0, 500, 300);
    QTest::newRow("tuning: against the right edge")
        << centred << QSize(266, 385) << screen << true << QList<QRect>() << QRect(735, 208, 266, 385);
    // Right only, so it overlaps the main window instead of changing sides: 1280 - 266 = 1014.
    QTest::newRow("tuning at the right edge: moved only as far as needed")
        << atRightEdge << QSize(266, 385) << screen << true << QList<QRect>() << QRect(1014, 208, 266, 385);
    // Beside it at 1500 + 190 = 1690 there is room, but 600 + 385 passes the bottom at 868, so the
    // top becomes 868 - 385 = 483.
    QTest::newRow("tuning on the second screen, low") << QRect(1500, 600, 190, 385) << QSize(266, 385) << second << true
                                                      << QList<QRect>() << QRect(1690, 483, 266, 385);
}

void TstWindowPlacement::placeBeside()
{
    QFETCH(QRect, main);
    QFETCH(QSize, frame);
    QFETCH(QRect, available);
    QFETCH(bool, rightOnly);
    QFETCH(QList<QRect>, others);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceBeside(main, frame, available, rightOnly ? BesideSide::Right : BesideSide::RightOrLeft, others),
             placed);
}

void TstWindowPlacement::windowsOpenOnTheMainWindowsScreen_data()
{
    QTest::addColumn<QString>("window");
    // True where the window must touch the main window's left side without overlap. The rows with
    // false are checked only for staying on the screen, tuning also for its corner and height.
    QTest::addColumn<bool>("beside");
    QTest::newRow("zoom") << "zoom" << true;
    QTest::newRow("zoom with the positions panel") << "positions" << false;
    QTest::newRow("problems") << "problems" << true;
    QTest::newRow("tuning") << "tuning" << false;
}

void TstWindowPlacement::windowsOpenOnTheMainWindowsScreen()
{
    QFETCH(QString, window);
    QFETCH(bool, beside);
    const QRect available = MainScreen()->availableGeometry();
    // At the right edge there is no room to the right, so a window that may go on either side has
    // to open on the left.
    openMainWindow(QPoint(available.right(), available.top() + 20));
    const QRect main = FrameOf(*m_window);

    QWidget *opened = nullptr;
    if (window == QLatin1String("zoom")) {
        m_window->showZoomWindow();
        opened = m_window->zoomWindow();
    } else if (window == QLatin1String("positions")) {
        m_window->editPositions();
        opened = m_window->zoomWindow();
    } else if (window == QLatin1String("problems")) {
        m_window->showProblems();
        opened = m_window->problemsWindow();
    } else {
        QTest::mouseClick(m_window->sb_tune, Qt::LeftButton);
        opened = m_tune;
    }
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    const QRect frame = FrameOf(*opened);
    QVERIFY2(
        available.contains(frame),
        qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    if (beside) {
        QVERIFY(!frame.intersects(main));
        // QRect::right() is the last pixel inside, so frames that touch without a gap differ by
        // one: a main window at 2114 means a right of 2113.
        QCOMPARE(frame.right(), main.left() - 1);
    }
    if (window == QLatin1String("tuning")) {
        // Tuning stays on the right even without room there, so it lies over the main window with
        // the right edges aligned.
        QCOMPARE(frame.topRight(), main.topRight());
        QCOMPARE(opened->height(), m_window->height());
    }
    // at the next opening, where the user left it on the main window's screen; left on
    // another screen, beside the main window again
    if (window != QLatin1String("zoom") && window != QLatin1String("problems"))
        return;
    // Returns the result instead of checking it, because a failed QVERIFY leaves only the function
    // it stands in; at the call it ends the test.
    const auto reopen = [this, &window, opened] {
        if (window == QLatin1String("zoom"))
            m_window->showZoomWindow();
        else
            m_window->showProblems();
        return QTest::qWaitForWindowExposed(opened);
    };
    // Moves toward the screen's centre on each axis, so the shifted frame stays on the screen and
    // needs no correction. At a scale of 1.5, 20 and 10 become 30 and 15 whole device pixels,
    // which keeps the comparison exact.
    const QPoint shift(frame.center().x() < available.center().x() ? 20 : -20,
                       frame.center().y() < available.center().y() ? 10 : -10);
    opened->hide();
    opened->move(opened->pos() + shift);
    QVERIFY(reopen());
    QCOMPARE(FrameOf(*opened), frame.translated(shift));
    if (QGuiApplication::screens().size() < 2)
        return;
    opened->hide();
    // The main window is on the last screen, so with two screens the primary one counts as
    // another.
    opened->move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QVERIFY(reopen());
    QCOMPARE(FrameOf(*opened), frame);
}

void TstWindowPlacement::zoomWindowGrowsOnTheScreen()
{
    const QRect available = MainScreen()->availableGeometry();
    openMainWindow(QPoint(available.right(), available.top()));
    m_window->showZoomWindow();
    ZoomWindow *zoom = m_window->zoomWindow();
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    // A known starting zoom, so that the frame measured next is smaller than the one at 3.
    zoom->setZoom(1);
    // a window at the screen's bottom right corner grows inward, the panel and the zoom alike
    const QRect frame = FrameOf(*zoom);
    // Adding the distance between the two corners to the position moves the frame's bottom right
    // corner onto the screen's, whatever the window's size.
    zoom->move(zoom->pos() + available.bottomRight() - frame.bottomRight());
    QTRY_COMPARE(FrameOf(*zoom).bottomRight(), available.bottomRight());
    zoom->setPanelShown(true);
    QTRY_VERIFY(available.contains(FrameOf(*zoom)));
    // Staying on the screen would also hold for a window that never grew, so the growth is checked
    // separately: width for the panel, height for the zoom.
    QVERIFY(FrameOf(*zoom).width() > frame.width());
    zoom->setZoom(3);
    QTRY_VERIFY(available.contains(FrameOf(*zoom)));
    QCOMPARE(FrameOf(*zoom).bottomRight(), available.bottomRight());
    QVERIFY(zoom->height() > frame.height());
}

void TstWindowPlacement::rememberedSizeIsStable()
{
    const QRect available = MainScreen()->availableGeometry();
    // three starts of the program, each opening the workbench, which closes with the program
    QList<QSize> sizes;
    for (int start = 0; start < 3; ++start) {
        // openMainWindow constructs the new window before the assignment destroys the old one;
        // without this reset two starts would overlap.
        m_window.reset();
        openMainWindow(QPoint(available.right(), available.top()));
        m_window->editPositions();
        QVERIFY(QTest::qWaitForWindowExposed(m_window->zoomWindow()));
        QVERIFY(available.contains(FrameOf(*m_window->zoomWindow())));
        sizes.append(m_window->zoomWindow()->size());
        m_window->close();
    }
    // Both are compared with the first size, so a drift of one pixel per start would show as 1 and
    // then 2.
    QCOMPARE(sizes.at(1), sizes.at(0));
    QCOMPARE(sizes.at(2), sizes.at(0));

    // without the panel, the window takes the picture's size again
    m_window.reset();
    openMainWindow(QPoint(available.right(), available.top()));
    m_window->showZoomWindow();
    ZoomWindow *zoom = m_window->zoomWindow();
    QVERIFY(QTest::qWaitForWindowExposed(zoom));
    // Derived from the remembered width by taking off the panel's preferred width and 6 pixels;
    // sizeHint serves because the panel isn't shown in this start.
    const int withoutPanel = sizes.at(0).width() - zoom->positionsPanel()->sizeHint().width() - 6;
    // give or take the device pixel of a scaled window's size step
    QVERIFY2(qAbs(zoom->width() - withoutPanel) <= 1, qPrintable(QString::number(zoom->width())));
}

void TstWindowPlacement::sizeToAsk_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("asked");
    const QSize wanted(130, 200);
    const QSize room(800, 600);
    QTest::newRow("unscaled") << wanted << room << 1.0 << wanted;
    // 130 x 1.5 = 195 is odd, so one more is asked for: 131. The height stays, as 200 x 1.5 = 300
    // is even.
    QTest::newRow("1.5: 195 device pixels would be given 194") << wanted << room << 1.5 << QSize(131, 200);
    QTest::newRow("1.5: 201 device pixels would be given 200") << QSize(134, 201) << room << 1.5 << QSize(135, 201);
    QTest::newRow("1.25: in steps of one") << wanted << room << 1.25 << wanted;
    QTest::newRow("2") << wanted << room << 2.0 << wanted;
    QTest::newRow("more than the room") << QSize(900, 700) << room << 1.5 << room;
    // 798 x 1.5 = 1197 is odd, and 799 still fits into 800. In the next row the room ends at 798,
    // so the size is left as it is.
    QTest::newRow("1.5, the step within the room") << QSize(798, 600) << room << 1.5 << QSize(799, 600);
    QTest::newRow("1.5, no room for the step") << QSize(798, 600) << QSize(798, 600) << 1.5 << QSize(798, 600);
}

void TstWindowPlacement::sizeToAsk()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, room);
    QFETCH(qreal, ratio);
    QFETCH(QSize, asked);
    QCOMPARE(SizeToAsk(wanted, room, ratio), asked);
}

void TstWindowPlacement::noScrollBarsWhereThereIsRoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
}

void TstWindowPlacement::noScrollBarsWhereThereIsRoom()
{
    QFETCH(int, zoom);
    // the first screen has room for the picture at 3x at either scale
    openMainWindow(QGuiApplication::primaryScreen()->availableGeometry().topRight() + QPoint(0, 50));
    m_window->showZoomWindow();
    ZoomWindow *window = m_window->zoomWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Goes to a different level first (1 to 2, 2 to 3, 3 to 1), so that the next call is a real
    // change of zoom even for the level the window opened with.
    window->setZoom(zoom % 3 + 1);
    window->setZoom(zoom);
    const auto *scroll = window->findChild<QScrollArea *>();
    // expandedTo takes the larger value per axis, so equality means the picture fits in both: a
    // 390x310 view in a 400x300 viewport gives 400x310 and fails. Polled, since the layout may
    // settle later.
    QTRY_COMPARE(scroll->viewport()->size().expandedTo(window->view()->size()), scroll->viewport()->size());
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    QVERIFY(!scroll->verticalScrollBar()->isVisible());
}

// Offscreen, two screens side by side, the second to the right of the first, lower and
// smaller; on any other platform, its own screens.
int main(int argc, char **argv)
{
    // Declared before the application, so the directory and its configuration file outlive it.
    QTemporaryDir dir;
    const QString configuration = dir.path() + QStringLiteral("/screens.json");
    fixture::WriteBytes(configuration, R"({"screens": [
        {"name": "first", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "second", "x": 1280, "y": 150, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96}
    ]})");
    // Has to come before the LspApplication, whose construction loads the platform plugin. Only
    // the exact value "offscreen" is replaced, so a platform given with its own options is kept.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toUtf8());
    LspApplication app(argc, argv);
    TstWindowPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowplacement.moc"
