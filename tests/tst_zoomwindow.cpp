/*
 * Drives a ZoomWindow over a real Preview and compares what it shows with a plain render enlarged
 * by Magnify, so the expected pictures are computed and not stored. Each data row starts from a
 * freshly loaded skin on the browser screen, with its settings in a temporary folder. Input goes
 * in as Qt mouse, key and wheel events, and the results are read from the preview's state, its
 * config lines, the undo stack, the inspector's text or the clipboard. The same magnification is
 * then checked without a window, through the command line parser and the headless renderer.
 */
#include "app/commandline.h"
#include "app/headless.h"
#include "app/phoneview.h"
#include "app/positionspanel.h"
#include "app/tfrm_main.h"
#include "app/zoomview.h"
#include "app/zoomwindow.h"
#include "editing/lineform.h"
#include "editing/previewtuning.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "skin/colournotation.h"
#include "skinfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

using namespace lsp;

// The zoom window over the main window's phone, and --zoom of the headless pictures.
class TstZoomWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init and cleanup around each row of a data table, not once per test function,
    // so no row sees the zoom, grid or screen left by another.
    void init();
    void cleanup();
    // QtTest pairs a function with its table by the _data suffix. Renaming one of the two without
    // the other leaves the test without its rows, and QFETCH then fails.
    void pictureIsTheRenderMagnified_data();
    void pictureIsTheRenderMagnified();
    void gridFromZoomFour_data();
    void gridFromZoomFour();
    void clicksReachThePhone_data();
    void clicksReachThePhone();
    void inspectorAndCopy();
    void zoomKeysAndSettings();
    void zoomKeepsThePixelUnderThePointer();
    void fittingZoom_data();
    void fittingZoom();
    void menuOpensTheZoomWindow();
    void zoomOption_data();
    void zoomOption();
    void headlessPicturesMagnified();
    void positionsByDragAndPanel();
    void undoAndSaveFromASpinBox();

private:
    QImage screenArea() const;

    // The window refers to the preview and the preview is built on the dialogs, so the fields are
    // declared in the order in which they are made, and destruction in reverse order is valid too.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<Preview> m_preview;
    std::unique_ptr<ZoomWindow> m_zoom;
};

namespace {

// The tests depend on this skin's content: it starts on the browser screen, "left" leads to
// player_min, "menu" leads to options, and its config line with index 6 holds three numbers. An
// edit to the example can break them.
const QString kSkin = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");

} // namespace

void TstZoomWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = m_dir->path() + QStringLiteral("/program/");
    // A failed check returns from init at once, and QtTest then skips the test function, so no
    // test runs with the fields below still null.
    QVERIFY(
        fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/resources/default"), m_program + QStringLiteral("default")));
    m_dialogs = std::make_unique<FakeDialogs>();
    m_preview = std::make_unique<Preview>(m_program, *m_dialogs);
    m_preview->setSkinFilePath(kSkin);
    m_preview->LoadSkin();
    // Firing the timer by hand does its pending work now, without an event loop, so the tests can
    // read the picture straight after init.
    m_preview->fireTimerIfEnabled();
    // The settings file does not exist yet in the new folder, so the window begins with its
    // defaults. The 8x picture row relies on that, as a grid left on would change its pixels.
    m_zoom = std::make_unique<ZoomWindow>(*m_preview, ZoomSettings(m_dir->path() + QStringLiteral("/zoom.ini")));
}

void TstZoomWindow::cleanup()
{
    // Taken down in the reverse order of init: the window before the preview it refers to, and the
    // folder last, since QTemporaryDir deletes its contents when it goes.
    m_zoom.reset();
    m_preview.reset();
    m_dialogs.reset();
    m_dir.reset();
}

// Gives the expected picture at 1x from the current state of the stack, so it must be called after
// the key or click under test. It uses the colours of PhoneView because the view has to match it
// pixel for pixel, also where the skin draws nothing.
QImage TstZoomWindow::screenArea() const
{
    return RenderRect(m_preview->stack, m_preview->screenRect(), PhoneView::backgroundColour(),
                      PhoneView::frameColour());
}

void TstZoomWindow::pictureIsTheRenderMagnified_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("1x browser") << 1 << QStringList();
    QTest::newRow("3x player_min") << 3 << QStringList{"left"};
    QTest::newRow("8x options") << 8 << QStringList{"menu"};
}

void TstZoomWindow::pictureIsTheRenderMagnified()
{
    QFETCH(int, zoom);
    QFETCH(QStringList, keys);
    // Set before the keys are pressed, so the picture compared below is one that reached an
    // already magnified view.
    m_zoom->setZoom(zoom);
    // the window follows the compositions that come after it was opened
    for (const QString &key : keys) {
        QVERIFY(m_preview->keys.Click(key));
        m_preview->fireTimerIfEnabled();
    }
    const QImage expected = Magnify(screenArea(), zoom);
    QCOMPARE(m_zoom->view()->size(), expected.size());
    // QCOMPARE on images also compares their formats, and a grabbed pixmap may come back in
    // another one, hence the conversion.
    QCOMPARE(m_zoom->view()->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
}

void TstZoomWindow::gridFromZoomFour_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("drawn");
    // 3 and 4 are the two sides of the limit: at 3x a grid line would take 5 of the 9 pixels of a
    // block, at 4x it takes 7 of 16.
    QTest::newRow("3x: no grid") << 3 << false;
    QTest::newRow("4x: grid") << 4 << true;
    QTest::newRow("8x: grid") << 8 << true;
}

void TstZoomWindow::gridFromZoomFour()
{
    QFETCH(int, zoom);
    QFETCH(bool, drawn);
    m_zoom->setZoom(zoom);
    // Checked even where the action is disabled: at 3x the choice may be on and still must not
    // show in the picture.
    m_zoom->gridAction()->setChecked(true);
    QCOMPARE(m_zoom->gridAction()->isEnabled(), drawn);
    const QImage plain = Magnify(screenArea(), zoom);
    const QImage shown = m_zoom->view()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!drawn) {
        QCOMPARE(shown, plain);
        return;
    }
    // one pixel along the top and left of every block, the rest of the block untouched
    int gridPixels = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Each skin pixel is a block of zoom by zoom, so its first column and first row are
            // where the remainder is 0. At 4x, x = 8 is a line and x = 9 to 11 are not.
            const bool line = x % zoom == 0 || y % zoom == 0;
            if (!line)
                QCOMPARE(shown.pixel(x, y), plain.pixel(x, y));
            else if (shown.pixel(x, y) != plain.pixel(x, y))
                ++gridPixels;
        }
    }
    // Total pixels less the inside of the blocks. Both sides of the picture are multiples of zoom,
    // so the divisions are exact; at 4x each block of 16 has 3 * 3 = 9 inside and 7 on the lines.
    // Equality means the grid changes the colour at each line pixel, whatever lies below it.
    const int linePixels =
        shown.width() * shown.height() - shown.width() * shown.height() / zoom / zoom * (zoom - 1) * (zoom - 1);
    QCOMPARE(gridPixels, linePixels);
}

void TstZoomWindow::clicksReachThePhone_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("xInControl");
    QTest::addColumn<QString>("screen");
    // The soft bar is one wide control, so the place inside it decides which key is meant; x = 3
    // falls on the left one.
    QTest::newRow("left soft key") << "ic_softbar" << 3 << "player_min";
    QTest::newRow("menu icon") << "ic_menu" << 5 << "options";
}

void TstZoomWindow::clicksReachThePhone()
{
    QFETCH(QString, control);
    QFETCH(int, xInControl);
    QFETCH(QString, screen);
    const int zoom = 3;
    m_zoom->setZoom(zoom);
    const ImageSlot *slot = m_preview->stack.find(control);
    // Slots are placed in the coordinates of the whole phone, while the view starts at the
    // screen's corner, so that corner is subtracted.
    const QPoint pixel = slot->rect().topLeft() + QPoint(xInControl, 4) - m_preview->screenRect().topLeft();
    // The extra (1, 1) aims at the middle of the 3 by 3 block. Skin pixel (10, 20) is clicked at
    // (31, 61), which must come back as (10, 20) after the division by 3.
    QTest::mouseClick(m_zoom->view(), Qt::LeftButton, Qt::NoModifier, pixel * zoom + QPoint(1, 1));
    QCOMPARE(m_preview->state.CurrentScreen, screen);
}

void TstZoomWindow::inspectorAndCopy()
{
    const int zoom = 2;
    m_zoom->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_zoom.get()));
    m_zoom->setZoom(zoom);
    // a pixel of the menu icon's picture
    const ImageSlot &menu = m_preview->stack.ic_menu;
    // Kept relative to the icon because the inspector reports two positions: the pixel on the
    // screen and the pixel inside the picture it comes from.
    const QPoint inMenu(menu.width() / 2, menu.height() / 2);
    const QPoint pixel = menu.rect().topLeft() + inMenu - m_preview->screenRect().topLeft();
    const QRgb colour = screenArea().pixel(pixel);
    const QString notation = QString::fromLatin1(ColourToConfigText(FromQColor(QColor(colour))));

    // The hover sets the pixel that both the inspector and copyColour work on, so it has to come
    // before them.
    QTest::mouseMove(m_zoom->view(), pixel * zoom);
    const QString line = m_zoom->inspector()->text();
    QVERIFY2(line.startsWith(QStringLiteral("x %1, y %2; %3  %4; ")
                                 .arg(pixel.x())
                                 .arg(pixel.y())
                                 .arg(notation, QColor(colour).name().toUpper())),
             qPrintable(line));
    QVERIFY2(line.contains(QStringLiteral("menu icon from ic_menu.png at %1, %2").arg(inMenu.x()).arg(inMenu.y())),
             qPrintable(line));

    // Emptied first, so that text left from earlier cannot pass for a fresh copy.
    QGuiApplication::clipboard()->clear();
    m_zoom->copyColour();
    QCOMPARE(QGuiApplication::clipboard()->text(), notation);

    // a click with Ctrl copies and presses nothing
    QGuiApplication::clipboard()->clear();
    // A point on the soft bar near the one that opens player_min in the click test, so an
    // unchanged screen shows that Ctrl kept the press from the phone.
    const QPoint bar = m_preview->stack.ic_softbar.rect().topLeft() + QPoint(2, 2) - m_preview->screenRect().topLeft();
    QTest::mouseClick(m_zoom->view(), Qt::LeftButton, Qt::ControlModifier, bar * zoom);
    QCOMPARE(m_preview->state.CurrentScreen, QStringLiteral("browser"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromLatin1(ColourToConfigText(FromQColor(QColor(screenArea().pixel(bar))))));
}

void TstZoomWindow::zoomKeysAndSettings()
{
    m_zoom->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_zoom.get()));
    m_zoom->setZoom(2);
    QTest::keyClick(m_zoom.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(m_zoom->zoom(), 3);
    QTest::keyClick(m_zoom.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_zoom->zoom(), 2);
    QTest::keyClick(m_zoom.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(m_zoom->zoom(), 1);
    // the wheel zooms with Ctrl only, over the picture or beside it
    const auto wheel = [this](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(5, 5);
        QWheelEvent event(at, m_zoom->view()->parentWidget()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_zoom->view()->parentWidget(), &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(m_zoom->zoom(), 2);
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(m_zoom->zoom(), 1);
    wheel(120, Qt::NoModifier);
    QCOMPARE(m_zoom->zoom(), 1);
    // Twelve steps from 1x would give 13x, so the count is large enough to run into the upper
    // limit and show that zoomIn stops there.
    for (int i = 0; i < 12; ++i)
        m_zoom->zoomIn();
    QCOMPARE(m_zoom->zoom(), MaxZoom);
    m_zoom->setZoom(5);
    QTest::keyClick(m_zoom.get(), Qt::Key_G, Qt::ControlModifier);
    QVERIFY(m_zoom->gridAction()->isChecked());
    m_zoom->resize(300, 280);
    m_zoom->hide();

    // a new window comes back as the last one was left
    ZoomWindow again(*m_preview, ZoomSettings(m_dir->path() + QStringLiteral("/zoom.ini")));
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QCOMPARE(again.zoom(), 5);
    QVERIFY(again.gridAction()->isChecked());
    QCOMPARE(again.size(), QSize(300, 280));
}

void TstZoomWindow::zoomKeepsThePixelUnderThePointer()
{
    m_zoom->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_zoom.get()));
    ZoomView *view = m_zoom->view();
    QWidget *area = view->parentWidget();
    const auto underPointer = [view](QPointF global) { return view->pixelAt(view->mapFromGlobal(global)); };
    // The semicolon after y ends the number, so an expected "y 1" does not match a reading of "y
    // 12".
    const auto readsPixel = [this](QPoint pixel) {
        return m_zoom->inspector()->text().startsWith(QStringLiteral("x %1, y %2;").arg(pixel.x()).arg(pixel.y()));
    };

    // Ctrl and the wheel, the picture larger than its area both ways: the window keeps its
    // size, the skin pixel under the pointer stays under it, and the inspector reads it
    m_zoom->setZoom(5);
    // Waits for the layout to settle. If the picture fitted its area there would be nothing to
    // scroll, and the pixel could not be held under the pointer.
    QTRY_VERIFY(area->width() < view->width() && area->height() < view->height());
    const QSize size = m_zoom->size();
    // A third of the width is off the centre on purpose: a zoom about the middle of the area would
    // move this pixel away and fail.
    const QPointF at(area->width() / 3.0, area->height() / 2.0);
    const QPointF global = area->mapToGlobal(at);
    QTest::mouseMove(view, view->mapFrom(area, at.toPoint()));
    const std::optional<QPoint> pixel = underPointer(global);
    QVERIFY(pixel);
    // From 5x the steps give 6x, 7x and 6x again, so the pixel is held both on the way in and on
    // the way out.
    for (const int delta : {120, 120, -120}) {
        QWheelEvent wheel(at, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(area, &wheel);
        QCOMPARE(underPointer(global), pixel);
        QVERIFY2(readsPixel(*pixel), qPrintable(m_zoom->inspector()->text()));
    }
    QCOMPARE(m_zoom->zoom(), 6);
    QCOMPARE(m_zoom->size(), size);

    // a zoom by the keys with the pointer at rest: the inspector reads the pixel now under it
    m_zoom->setZoom(2);
    QTest::mouseMove(view, QPoint(view->width() / 3, view->height() / 3));
    // Taken in global coordinates before the zoom, because the view may be resized and moved by it
    // while the pointer stays where it is on the desktop.
    const QPointF resting = view->mapToGlobal(QPointF(view->width() / 3, view->height() / 3));
    const std::optional<QPoint> before = underPointer(resting);
    QVERIFY(before && readsPixel(*before));
    QTest::keyClick(m_zoom.get(), Qt::Key_Plus, Qt::ControlModifier);
    const std::optional<QPoint> after = underPointer(resting);
    // The pixel has to differ here. Otherwise an inspector that kept its old text would pass the
    // next check.
    QVERIFY(after && *after != *before);
    QVERIFY2(readsPixel(*after), qPrintable(m_zoom->inspector()->text()));
}

void TstZoomWindow::fittingZoom_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("zoom");
    const QSize large(176, 205);
    // What the window needs beside the picture, 12 wide and 100 high. fittingZoom() passes the
    // same numbers again, so both places must change together.
    const QSize extra(12, 100);
    QTest::newRow("1280x1024") << large << QSize(1280, 1024) << 1.0 << 4;
    // 4x needs 704 + 12 by 820 + 100, which is 716 by 920 and just fits. With 919 in the next row
    // it drops to 3x.
    QTest::newRow("exactly 4x") << large << QSize(176 * 4, 205 * 4) + extra << 1.0 << 4;
    QTest::newRow("one pixel short of 4x") << large << QSize(176 * 4, 205 * 4 - 1) + extra << 1.0 << 3;
    QTest::newRow("small layout on 1280x1024") << QSize(128, 149) << QSize(1280, 1024) << 1.0 << 6;
    // Not even 1x fits in 100 by 100, yet the result stays at 1; in the next row 8000 by 8000
    // would hold far more than the limit of 8.
    QTest::newRow("tiny screen") << large << QSize(100, 100) << 1.0 << 1;
    QTest::newRow("huge screen") << large << QSize(8000, 8000) << 1.0 << 8;
    // 5x at 1.5 is 7 device pixels a skin pixel, 957 logical pixels high
    QTest::newRow("ratio 1") << large << QSize(1280, 1100) << 1.0 << 4;
    // 5 * 1.5 = 7.5 is cut to 7 device pixels, and 205 * 7 / 1.5 rounds up to 957. With the extra
    // 100 that is 1057, within 1100; at ratio 1 the same zoom needs 1125 and falls back to 4x.
    QTest::newRow("ratio 1.5") << large << QSize(1280, 1100) << 1.5 << 5;
}

void TstZoomWindow::fittingZoom()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, available);
    QFETCH(qreal, ratio);
    QFETCH(int, zoom);
    QCOMPARE(ZoomWindow::fittingZoom(screen, QSize(12, 100), available, ratio), zoom);
}

void TstZoomWindow::menuOpensTheZoomWindow()
{
    Tfrm_main window(*m_preview, SettingsFile(m_program));
    // Without a file of its own the main window would not be tied to this test's folder; the
    // second window below gets another name so the two do not share a state.
    window.setZoomSettings(ZoomSettings(m_dir->path() + QStringLiteral("/main-zoom.ini")));
    QAction *zoom = nullptr;
    for (QAction *action : window.phone->actions()) {
        if (action->text() == QStringLiteral("Zoom"))
            zoom = action;
    }
    QVERIFY(zoom);
    QCOMPARE(window.phone->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(zoom->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Plus)));
    // The zoom window is made on demand, so zoomWindow() is null until the action or
    // editPositions() has run.
    QVERIFY(!window.zoomWindow());
    zoom->trigger();
    QVERIFY(window.zoomWindow());
    QVERIFY(window.zoomWindow()->isVisible());

    // opened first by "Edit positions", its Ctrl+S is the main window's save as well
    Tfrm_main workbench(*m_preview, SettingsFile(m_program));
    workbench.setZoomSettings(ZoomSettings(m_dir->path() + QStringLiteral("/workbench-zoom.ini")));
    workbench.editPositions();
    QVERIFY(workbench.zoomWindow()->positionsPanel()->isVisible());
    // Answers no to each question, so the count of questions is what shows that a save was asked
    // for.
    m_dialogs->confirmAnswer = false;
    // nothing to save, nothing asked
    QVERIFY(!workbench.zoomWindow()->saveAction()->isEnabled());
    // Triggering a disabled QAction emits nothing, so this has to leave the list of questions
    // empty.
    workbench.zoomWindow()->saveAction()->trigger();
    QCOMPARE(m_dialogs->questions.size(), 0);
    // The edit goes through the history, which is what makes the save available; writing to the
    // config directly would not test that link.
    PreviewTuning::of(*m_preview).history().setLine(5, "9;100;2", QStringLiteral("move"));
    workbench.zoomWindow()->saveAction()->trigger();
    QCOMPARE(m_dialogs->questions.size(), 1);
}

void TstZoomWindow::zoomOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("error");
    const QString skin = QStringLiteral("a.lss");
    QTest::newRow("render") << QStringList{"--render", "o.png", "--zoom", "3", skin} << 3 << QString();
    QTest::newRow("shots") << QStringList{"--shots", "d", "--zoom", "8", skin} << 8 << QString();
    QTest::newRow("no zoom") << QStringList{"--render", "o.png", skin} << 1 << QString();
    // In rows with an error the zoom of 0 is a filler, since zoomOption() returns before comparing
    // it. An empty error marks a command line that must parse.
    QTest::newRow("zero") << QStringList{"--render", "o.png", "--zoom", "0", skin} << 0
                          << "--zoom takes a whole number from 1 to 8, not '0'.";
    QTest::newRow("nine") << QStringList{"--render", "o.png", "--zoom", "9", skin} << 0
                          << "--zoom takes a whole number from 1 to 8, not '9'.";
    QTest::newRow("not a number") << QStringList{"--render", "o.png", "--zoom", "2x", skin} << 0
                                  << "--zoom takes a whole number from 1 to 8, not '2x'.";
    QTest::newRow("without a picture") << QStringList{"--zoom", "2", skin} << 0
                                       << "--zoom goes with --render, --shots or --storyboard.";
}

void TstZoomWindow::zoomOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, zoom);
    QFETCH(QString, error);
    // The first entry stands for the program's name, as in a real argument list, and is not read
    // as an option.
    const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("lspreview")} + arguments);
    if (!error.isEmpty()) {
        QCOMPARE(line.action, CommandLine::Action::UsageError);
        QCOMPARE(line.text, error);
        return;
    }
    QCOMPARE(line.action, CommandLine::Action::Headless);
    QCOMPARE(line.headless.zoom, zoom);
}

void TstZoomWindow::headlessPicturesMagnified()
{
    HeadlessRequest request;
    request.skinPath = kSkin;
    request.keys = QStringList{QStringLiteral("left")};
    request.renderPath = m_dir->path() + QStringLiteral("/one.png");
    // zoom is left at its default here, so the first picture also serves as the 1x reference for
    // the 3x one.
    QCOMPARE(RunHeadless(request, m_program), 0);
    const QImage one = QImage(request.renderPath).convertToFormat(QImage::Format_RGB32);
    request.zoom = 3;
    request.renderPath = m_dir->path() + QStringLiteral("/three.png");
    QCOMPARE(RunHeadless(request, m_program), 0);
    QCOMPARE(QImage(request.renderPath).convertToFormat(QImage::Format_RGB32), Magnify(one, 3));

    // the whole window too
    request.window = true;
    request.zoom = 2;
    request.renderPath = m_dir->path() + QStringLiteral("/window.png");
    QCOMPARE(RunHeadless(request, m_program), 0);
    QCOMPARE(QImage(request.renderPath).size(), QSize(Tfrm_main::ClientWidth * 2, Tfrm_main::ClientHeight * 2));

    HeadlessRequest shots;
    shots.skinPath = kSkin;
    shots.shotsFolder = m_dir->path() + QStringLiteral("/shots");
    shots.zoom = 2;
    QCOMPARE(RunHeadless(shots, m_program), 0);
    const QImage browser(shots.shotsFolder + QStringLiteral("/Midnight_browser_0.png"));
    // screenArea() shows the fixture's preview, which has had no key pressed and is still on the
    // browser screen, so it can stand as the reference for that shot.
    QCOMPARE(browser.convertToFormat(QImage::Format_RGB32), Magnify(screenArea(), 2));
}

void TstZoomWindow::positionsByDragAndPanel()
{
    const int zoom = 3;
    m_zoom->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_zoom.get()));
    m_zoom->setZoom(zoom);
    // The screen is set directly and not through keys, so the composition must be asked for by
    // hand before the elements of this screen are looked up.
    m_preview->state.CurrentScreen = Screen::PlayerMax;
    m_preview->ComposePictureLayer();
    m_zoom->setPanelShown(true);
    m_zoom->setEditing(true);
    QUndoStack &steps = PreviewTuning::of(*m_preview).history().undoStack();
    const QByteArray song = m_preview->config[6];
    const auto part = [this](int index) { return LinePart(m_preview->config[6], LineShape::Triple, index); };
    // The line holds x, width and y in that order, so y is part 2 and part 1 is the width.
    const int x = part(0), y = part(2);

    std::optional<MovableElement> element;
    // Keeps the last element found on line index 6, and stays empty if there is none, which the
    // check after it catches.
    for (const MovableElement &each : MovableElements(*m_preview))
        element = each.line == 6 ? each : element;
    QVERIFY(element);
    // One skin pixel inside the outline, then the middle of its 3 by 3 block, so that rounding
    // cannot put the press outside the element.
    const QPoint grab = (element->rect.topLeft() + QPoint(1, 1)) * zoom + QPoint(1, 1);
    QTest::mouseMove(m_zoom->view(), grab);
    QVERIFY2(m_zoom->inspector()->text().startsWith(QStringLiteral("Song field, line 7")),
             qPrintable(m_zoom->inspector()->text()));
    // a drag over several pixels is one step
    QTest::mousePress(m_zoom->view(), Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(m_zoom->view(), grab + QPoint(step, step) * zoom);
    // The moves end at (4, 4) but the button is released at (4, 2), so the result must follow the
    // release: x + 4 and y + 2.
    QTest::mouseRelease(m_zoom->view(), Qt::LeftButton, {}, grab + QPoint(4, 2) * zoom);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(part(0), x + 4);
    QCOMPARE(part(2), y + 2);
    QCOMPARE(m_zoom->view()->selectedLine(), 6);
    QCOMPARE(m_zoom->positionsPanel()->boxes(6, 0).first()->value(), x + 4);

    // Shift+arrow moves the selected element by ten
    QTest::keyClick(m_zoom->view(), Qt::Key_Left, Qt::ShiftModifier);
    // The drag left x + 4, and ten to the left makes x - 6.
    QCOMPARE(part(0), x - 6);
    QCOMPARE(steps.count(), 2);

    // a box of the panel changes its number; a value the line cannot hold is refused
    QSpinBox *width = m_zoom->positionsPanel()->boxes(6, 1).first();
    width->setValue(-5);
    // -5 ends as 0 in the line, the lowest width that it takes.
    QCOMPARE(part(1), 0);
    // Three undos for three steps: the width, the arrow key and the whole drag. The complete line
    // is compared afterwards, so its text has to return exactly, not just its numbers.
    steps.undo();
    steps.undo();
    steps.undo();
    QCOMPARE(m_preview->config[6], song);
    QCOMPARE(m_zoom->positionsPanel()->boxes(6, 0).first()->value(), x);

    // outside the outlines the phone's keys still work
    const ImageSlot &menu = m_preview->stack.ic_menu;
    // Editing is still on here, so this press shows that the mode takes over the mouse within the
    // outlines and leaves the rest to the phone.
    const QPoint inMenu = menu.rect().center() - m_preview->screenRect().topLeft();
    QTest::mouseClick(m_zoom->view(), Qt::LeftButton, {}, inMenu * zoom + QPoint(1, 1));
    QVERIFY(m_preview->state.CurrentScreen != Screen::PlayerMax);
}

void TstZoomWindow::undoAndSaveFromASpinBox()
{
    m_zoom->show();
    m_zoom->setPanelShown(true);
    m_zoom->activateWindow();
    // Focus and shortcuts need an active window, so being exposed is not enough in this test.
    QVERIFY(QTest::qWaitForWindowActive(m_zoom.get()));
    const auto x = [this] { return LinePart(m_preview->config[6], LineShape::Triple, 0); };
    const QByteArray song = m_preview->config[6];
    const int before = x();
    QSpinBox *box = m_zoom->positionsPanel()->boxes(6, 0).first();
    box->setFocus();
    // With the old text selected, the typed digits replace it; without this they would be added to
    // the old number.
    box->selectAll();
    QTest::keyClicks(box, QString::number(before + 3));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(x(), before + 3);

    // the keys of the history, not of the box's text
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_preview->config[6], song);
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(x(), before + 3);
    // Undone once more so that Ctrl+Y has a step to redo; Ctrl+Shift+Z and Ctrl+Y are two keys for
    // the same thing.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(x(), before + 3);

    // a number typed and not taken yet is taken before the save
    QSignalSpy saves(m_zoom->saveAction(), &QAction::triggered);
    box->selectAll();
    // No Return follows, so the number is still just text in the box when Ctrl+S arrives. The key
    // itself must make the box hand it over, giving before + 5.
    QTest::keyClicks(box, QString::number(before + 5));
    QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), 1);
    QCOMPARE(x(), before + 5);
    QVERIFY(m_zoom->isWindowModified());
}

// Makes the QApplication that widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstZoomWindow)
#include "tst_zoomwindow.moc"
