/*
 * Drives the skin tuning window as a user would: lines of a skin file fill the controls, clicks
 * change those lines as undoable steps, and the save button writes them back. Nearly every test
 * builds its own TuningSetup on a skin in a temporary directory, then compares configuration
 * lines, palette, rendered screen and the bytes on disk. Fake dialogs give the prepared answers
 * and keep what was asked or reported. Lines are numbered from 0, and colours are hexadecimal with
 * red in the lowest byte, so "0000FF" is red and "FF0000" blue. The application object made in
 * main must exist before a setup does.
 */
#include "app/lspapplication.h"
#include "app/phoneview.h"
#include "app/tfrm_main.h"
#include "editing/previewtuning.h"
#include "fakedialogs.h"
#include "filesizelimit.h"
#include "preview/preview.h"
#include "render/picturestack.h"
#include "skin/skinsaver.h"
#include "skinfixture.h"
#include "tuning/tfrm_tune.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWindow>

using namespace lsp;

namespace {

using Lines = QMap<int, QByteArray>;

// Returns a marker for a file that cannot be opened, so that a test can tell a missing backup from
// an empty one, which would give an empty array.
QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The number of pixels of one colour inside the phone's screen area.
int ScreenPixelsOf(const Preview &preview, QColor colour)
{
    // The image is rendered from the picture stack and not grabbed from the window, so the count
    // does not depend on what the desktop shows or covers.
    const QImage image = RenderClientArea(preview.stack, PhoneView::backgroundColour(), PhoneView::frameColour());
    const QRect screen = preview.screenRect();
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops; with < one row and one column would be lost.
    for (int y = screen.top(); y <= screen.bottom(); ++y) {
        for (int x = screen.left(); x <= screen.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

// Picks an entry of a colour box as a user does: opens the list and clicks the entry.
void PickEntry(ColourBox *box, const QString &name)
{
    // The match is on the start of the text, so "Custom" finds "Custom...".
    const int index = box->findText(name, Qt::MatchStartsWith);
    // A failed QVERIFY returns from this helper only. The calling test is marked as failed but
    // goes on, so later failures in it may merely follow from this one.
    QVERIFY2(index >= 0, qPrintable(name));
    box->showPopup();
    QAbstractItemView *list = box->view();
    QVERIFY(list->isVisible());
    // The index has to be taken from the list's own model, and the click goes to the viewport
    // because visualRect() gives viewport coordinates.
    const QPoint centre = list->visualRect(list->model()->index(index, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    // A closed list shows that the click landed on an entry; only then can the box have taken the
    // choice.
    QVERIFY(!list->isVisible());
}

} // namespace

// The main window, its tuning window and a skin without pictures, whose screen shows
// the background colour. The program's boundary reports into `dialogs`.
class TuningSetup {
public:
    explicit TuningSetup(const Lines &overrides = {})
        : preview(QCoreApplication::applicationDirPath() + QLatin1Char('/'), dialogs),
          window(preview, SettingsFile(dir.path() + QLatin1Char('/'))),
          tune(preview, window.sb_tune, window.sb_save, &window)
    {
        static_cast<LspApplication *>(qApp)->setDialogs(&dialogs);
        window.setTuneWindow(&tune);
        skinPath = writeSkin(QStringLiteral("blue"), overrides);
        window.FormCreate(skinPath);
        window.show();
    }
    // The application holds a pointer to a member of this object, so the pointer is cleared before
    // the members are destroyed. The next setup installs its own dialogs.
    ~TuningSetup() { static_cast<LspApplication *>(qApp)->setDialogs(nullptr); }

    // Puts the skin into a folder of its own under the temporary directory, so several skins can
    // exist side by side and the files a save leaves next to one are easy to list. The path is
    // returned but not loaded; the caller does that.
    QString writeSkin(const QString &name, const Lines &overrides)
    {
        Lines lines = fixture::ValidLines();
        // operator[] adds a line that the valid set lacks and replaces one that it has.
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            lines[it.key()] = it.value();
        const QString path = dir.path() + QLatin1Char('/') + name + QStringLiteral("/skin.lss");
        fixture::WriteFile(path, fixture::ConfigBytes(lines));
        return path;
    }

    // The button works as a switch: it opens the window when that is hidden and hides it when it
    // is open. While the save button stands in its place, it is not there for a user to click.
    void clickTune() { QTest::mouseClick(window.sb_tune, Qt::LeftButton); }
    void clickSave() { QTest::mouseClick(window.sb_save, Qt::LeftButton); }

    // The order of these members matters. They are built from top to bottom, so the directory
    // exists before the window's settings path is made from it, and the dialogs before the preview
    // that takes them. They are destroyed in reverse, so the tuning window goes while the main
    // window, its buttons and the preview still exist.
    QTemporaryDir dir;
    FakeDialogs dialogs;
    Preview preview;
    Tfrm_main window;
    Tfrm_tune tune;
    // The file loaded by the constructor; it stays the same when a test later loads another skin.
    QString skinPath;
};

// Qt Test runs each private slot as a test, in the order declared, and takes a slot with the
// suffix _data as the source of rows for the test of that name. A test with rows runs once per
// row, each time with a new setup, so rows cannot influence each other.
class TstTuning : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAndPages();
    void controlsFollowUndo();
    void positionSavedWithoutTheWindow();
    void controlPlaces_data();
    void controlPlaces();
    void colourBoxEntries();
    void tuneButtonShowsBesideAndHides();
    void optionLinesFillAndStore_data();
    void optionLinesFillAndStore();
    void enableRulesOfTheFill_data();
    void enableRulesOfTheFill();
    void clickRulesKeepTheMarks();
    void timeGroup_data();
    void timeGroup();
    void colourLinesFillAndStore();
    void chosenColourRedrawsAtOnce();
    void customColourFromTheDialog_data();
    void customColourFromTheDialog();
    void lineThatDoesNotConvertLeavesTheOthers_data();
    void lineThatDoesNotConvertLeavesTheOthers();
    void saveAfterALineThatDoesNotConvert();
    void skinLoadedWhileOpenIsShown();
    void saveAnswers_data();
    void saveAnswers();
    void secondSaveKeepsTheFirstBackup();
    void failedSaveIsReportedAndLosesNothing();
    void saveOntoTheFileAsItIsNow_data();
    void saveOntoTheFileAsItIsNow();
    void closeWithChangesAsks_data();
    void closeWithChangesAsks();
    void revertThatLeavesNothingChanged();
};

void TstTuning::windowAndPages()
{
    TuningSetup setup;
    Tfrm_tune &tune = setup.tune;
    // "[*]" stands for the mark of changes not saved
    QCOMPARE(tune.windowTitle(), QStringLiteral("Настройка скина[*]"));
    // This is the size before the first opening. Once opened, the window takes the main window's
    // height and keeps only the width of 264.
    QCOMPARE(tune.size(), QSize(264, 352));
    QVERIFY(tune.isWindow());
    QVERIFY(!(tune.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(tune.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(tune.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!tune.isVisible());

    QCOMPARE(tune.PgC->count(), 4);
    const QStringList captions = {"Параметры", "Цвета", "Позиции", "Размеры"};
    const QStringList names = {"ts_options", "ts_colors", "ts_positions", "ts_sizes"};
    // Captions and object names are checked at the same index, which also fixes the order of the
    // pages.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(tune.PgC->tabText(i), captions[i]);
        QCOMPARE(tune.PgC->widget(i)->objectName(), names[i]);
    }
    QCOMPARE(tune.PgC->currentIndex(), 0);
    // Every tab is shown at once, without scrolling.
    QVERIFY(tune.PgC->tabBar()->sizeHint().width() <= tune.width());
    QCOMPARE(tune.Label1->text(), QStringLiteral("В разработке..."));
    QCOMPARE(tune.Label2->text(), QStringLiteral("В разработке..."));
    QVERIFY(tune.lll->text().isEmpty());
}

void TstTuning::controlPlaces_data()
{
    // Each row gives a control's object name, its parent's, its place relative to that parent, and
    // its caption. A width of -1 means that only the position counts, as for labels that take
    // their size from their text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("GroupBox14") << "GroupBox14"
                                << "ts_options" << QRect(10, 0, 236, 176) << "Надписи";
    QTest::newRow("chk_centerartist") << "chk_centerartist"
                                      << "GroupBox14" << QRect(5, 15, 216, 17) << "Центрировать поле \"Артист\"";
    QTest::newRow("chk_onefield") << "chk_onefield"
                                  << "GroupBox14" << QRect(5, 35, 226, 17)
                                  << "Текст \"Артист\" и \"Песня\" в одном поле";
    QTest::newRow("chk_centersong") << "chk_centersong"
                                    << "GroupBox14" << QRect(10, 50, 216, 17) << "Центрировать поле \"Песня\"";
    QTest::newRow("chk_centertime") << "chk_centertime"
                                    << "GroupBox14" << QRect(5, 70, 226, 17) << "Центрировать поле \"Время/Громкость\"";
    QTest::newRow("chk_altvol") << "chk_altvol"
                                << "GroupBox14" << QRect(5, 85, 226, 17) << "Выводить информацию в поле \"Артист\"";
    QTest::newRow("chk_showcounter") << "chk_showcounter"
                                     << "GroupBox14" << QRect(5, 105, 201, 17) << "Отображать поле \"Счетчик\"";
    QTest::newRow("chk_centercounter") << "chk_centercounter"
                                       << "GroupBox14" << QRect(10, 120, 176, 17) << "Центрировать поле \"Счетчик\"";
    QTest::newRow("chk_centersoft") << "chk_centersoft"
                                    << "GroupBox14" << QRect(5, 155, 206, 17) << "Центрировать надписи на кнопках";
    QTest::newRow("rg_time") << "rg_time"
                             << "ts_options" << QRect(10, 175, 236, 81) << "Отображение времени";
    QTest::newRow("chk_png") << "chk_png"
                             << "ts_options" << QRect(15, 260, 216, 17) << "Иконки png в фоновом режиме";
    QTest::newRow("chk_smallicons") << "chk_smallicons"
                                    << "ts_options" << QRect(15, 275, 116, 17) << "Иконки в списке";
    QTest::newRow("chk_bg") << "chk_bg"
                            << "ts_options" << QRect(15, 290, 181, 17) << "Фоновая картинка (ic_bg.png)";

    // One entry describes a colour group and the box inside it. The groups share one size and the
    // boxes one position and height, so only the group's place and the box's width vary.
    struct Colour {
        const char *group;
        QPoint place;
        const char *caption;
        const char *box;
        int width;
    };
    const Colour colours[] = {
        {"GroupBox1", {5, 10}, "Фон", "cb_back", 101},
        {"GroupBox5", {130, 10}, "Заголовок", "cb_title", 96},
        {"GroupBox2", {5, 55}, "Текст", "cb_text", 96},
        {"GroupBox3", {130, 55}, "Выделенный текст", "cb_act", 101},
        {"GroupBox9", {5, 100}, "Кнопка", "cb_soft", 96},
        {"GroupBox4", {130, 100}, "Нажатая кнопка", "cb_softpr", 101},
        {"GroupBox6", {5, 145}, "Плейлист", "cb_pls", 101},
        {"GroupBox7", {130, 145}, "Выделен. плейлист", "cb_plsact", 96},
        {"GroupBox8", {5, 190}, "\"Артист\"", "cb_artist", 101},
        {"GroupBox10", {130, 190}, "\"Песня\"", "cb_song", 96},
        {"GroupBox11", {5, 235}, "\"Время/громкость\"", "cb_time", 96},
        {"GroupBox12", {130, 235}, "\"Счетчик песен\"", "cb_counter", 96},
        {"GroupBox13", {5, 280}, "Пометка", "cb_plssel", 96},
    };
    // Every entry yields two rows. GroupBox1 at (5, 10) is 121 by 41, so it ends before x = 126
    // and y = 51, which leaves 4 pixels to the column at 130 and to the row at 55. Its box cb_back
    // sits at (10, 15) inside the group and ends at x = 111, still within the 121.
    for (const Colour &c : colours) {
        QTest::newRow(c.group) << c.group << "ts_colors" << QRect(c.place, QSize(121, 41))
                               << QString::fromUtf8(c.caption);
        // The caption is left empty because a combo box is none of the kinds whose text
        // controlPlaces compares.
        QTest::newRow(c.box) << c.box << c.group << QRect(10, 15, c.width, 22) << "";
    }
    QTest::newRow("lll") << "lll"
                         << "ts_colors" << QRect(140, 295, -1, -1) << "";
    QTest::newRow("Label1") << "Label1"
                            << "ts_positions" << QRect(85, 155, -1, -1) << "В разработке...";
    QTest::newRow("Label2") << "Label2"
                            << "ts_sizes" << QRect(85, 155, -1, -1) << "В разработке...";
}

void TstTuning::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    TuningSetup setup;
    // Searching by name covers all levels below the window, so the parent is compared separately;
    // a control in the wrong group would otherwise be found just as well.
    auto *control = setup.tune.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    if (place.width() < 0)
        QCOMPARE(control->pos(), place.topLeft());
    else
        QCOMPARE(control->geometry(), place);
    // Check boxes are buttons and are caught by this first branch. A control of another kind
    // passes without a look at its caption.
    if (auto *box = qobject_cast<QAbstractButton *>(control))
        QCOMPARE(box->text(), caption);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        QCOMPARE(group->title(), caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
}

void TstTuning::colourBoxEntries()
{
    // The box is used alone, without a skin or a main window, so what is tested here is its own
    // behaviour.
    ColourBox box;
    QStringList entries;
    for (int i = 0; i < box.count(); ++i) {
        entries << box.itemText(i);
        QVERIFY(!box.itemIcon(i).isNull());
    }
    QCOMPARE(entries, (QStringList{"Custom...", "Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                                   "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"}));

    // The spy is attached before the calls to setColour, which must not emit the signal. If
    // filling the box did, opening a skin would count as the user choosing colours.
    QSignalSpy chosen(&box, &ColourBox::colourChosen);
    box.setColour(0xC0C0C0);
    QCOMPARE(box.currentText(), QStringLiteral("Silver"));
    // A colour outside the sixteen named ones selects entry 0, while colour() still returns the
    // exact value and not that of a near neighbour.
    box.setColour(0xC0DCC0);
    QCOMPARE(box.currentText(), QStringLiteral("Custom..."));
    QCOMPARE(box.colour(), ColourValue(0xC0DCC0));
    // Entry 0 must show the colour in use. The pixel (9, 6) is the middle of the 18 by 12 picture,
    // away from a border that might be drawn around it.
    QCOMPARE(box.itemIcon(0).pixmap(18, 12).toImage().pixelColor(9, 6), ToQColor(0xC0DCC0));
    QCOMPARE(chosen.count(), 0);

    PickEntry(&box, "Purple");
    QCOMPARE(chosen.count(), 1);
    // The signal carries the value of the clicked entry, so a receiver need not ask the box for
    // it.
    QCOMPARE(chosen.at(0).at(0).value<ColourValue>(), ColourValue(0x800080));
}

void TstTuning::tuneButtonShowsBesideAndHides()
{
    TuningSetup setup;
    setup.clickTune();
    QVERIFY(setup.tune.isVisible());
    QVERIFY(setup.window.sb_save->isVisible());
    QVERIFY(!setup.window.sb_tune->isVisible());
    QCOMPARE(setup.window.sb_save->geometry(), QRect(80, 5, 31, 31));
    QCOMPARE(setup.tune.windowType(), Qt::Window);

    // Every opening stands the window against the main window's right frame edge, top
    // to top, with the main window's client height, wherever the main window went.
    for (const QPoint mainPlace : {QPoint(40, 30), QPoint(300, 120)}) {
        // Closing first brings the tuning button back and makes the next click an opening, which
        // is when the window is placed.
        setup.tune.close();
        setup.window.move(mainPlace);
        setup.clickTune();
        // The position of the native window and the size of its frame are dependable only once the
        // window system has shown it.
        QVERIFY(QTest::qWaitForWindowExposed(&setup.tune));
        const QRect mainFrame = setup.window.windowHandle()->frameGeometry();
        // left + width is the first column beyond the frame. QRect::right() would be one less: for
        // a frame at 40 that is 300 wide, 339 instead of 340, and the windows would overlap by a
        // column.
        QCOMPARE(setup.tune.windowHandle()->frameGeometry().topLeft(),
                 QPoint(mainFrame.left() + mainFrame.width(), mainFrame.top()));
        QCOMPARE(setup.tune.size(), QSize(264, setup.window.height()));
    }

    // The close box only hides the window, which runs the hide step: a line the author
    // did not set keeps its bytes.
    setup.preview.config[32] = "1";
    setup.tune.close();
    QVERIFY(!setup.tune.isVisible());
    QVERIFY(setup.window.sb_tune->isVisible());
    QVERIFY(!setup.window.sb_save->isVisible());
    QCOMPARE(setup.preview.config[32], QByteArray("1"));
    QVERIFY(setup.dialogs.errors.isEmpty());
}

void TstTuning::optionLinesFillAndStore_data()
{
    // Rows cover both notations of an option. Words are read without regard to case, and numbers
    // count as on when they are not zero: "-2.5e1" is -25 and therefore on, "0.0" is off. Each
    // line is also paired with the check box that shows it.
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checked");
    QTest::newRow("\"1\" is on") << 32 << QByteArray("1") << "chk_smallicons" << true;
    QTest::newRow("\"0\" is off") << 31 << QByteArray("0") << "chk_png" << false;
    QTest::newRow("\"-2.5e1\" is on") << 30 << QByteArray("-2.5e1") << "chk_centersoft" << true;
    QTest::newRow("\"TRUE\" is on") << 26 << QByteArray("TRUE") << "chk_altvol" << true;
    QTest::newRow("\"True\" on line 18") << 18 << QByteArray("True") << "chk_onefield" << true;
    QTest::newRow("\"False\" on line 23") << 23 << QByteArray("False") << "chk_showcounter" << false;
    QTest::newRow("line 19") << 19 << QByteArray("true") << "chk_bg" << true;
    QTest::newRow("line 17") << 17 << QByteArray("1") << "chk_centercounter" << true;
    QTest::newRow("line 16") << 16 << QByteArray("true") << "chk_centertime" << true;
    QTest::newRow("line 15") << 15 << QByteArray("true") << "chk_centersong" << true;
    QTest::newRow("line 14") << 14 << QByteArray("0.0") << "chk_centerartist" << false;
}

void TstTuning::optionLinesFillAndStore()
{
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, control);
    QFETCH(bool, checked);
    // The skin is loaded with just one line altered, so an error or a wrong mark can come only
    // from that line.
    TuningSetup setup({{line, text}});
    setup.clickTune();
    QVERIFY(setup.dialogs.errors.isEmpty());
    auto *box = setup.tune.findChild<QCheckBox *>(control);
    QVERIFY(box);
    QCOMPARE(box->isChecked(), checked);
    // hiding writes nothing the author did not set ("1" stays "1", which the phone reads
    // as off)
    setup.tune.hide();
    QCOMPARE(setup.preview.config[line], text);
}

void TstTuning::enableRulesOfTheFill_data()
{
    QTest::addColumn<QByteArray>("line18");
    QTest::addColumn<QByteArray>("line23");
    QTest::addColumn<bool>("centersongEnabled");
    QTest::addColumn<bool>("altvolEnabled");
    QTest::addColumn<bool>("centercounterEnabled");
    QTest::newRow("true, true") << QByteArray("true") << QByteArray("true") << false << true << true;
    // Only the exact "true" disables the song box; only the exact "false" the counter box.
    QTest::newRow("True, False") << QByteArray("True") << QByteArray("False") << true << true << true;
    QTest::newRow("1, 0") << QByteArray("1") << QByteArray("0") << true << true << true;
    QTest::newRow("false, false") << QByteArray("false") << QByteArray("false") << true << false << false;
}

void TstTuning::enableRulesOfTheFill()
{
    QFETCH(QByteArray, line18);
    QFETCH(QByteArray, line23);
    QFETCH(bool, centersongEnabled);
    QFETCH(bool, altvolEnabled);
    QFETCH(bool, centercounterEnabled);
    // Only the fill on opening is tested here. After a click the boxes follow other rules, which
    // clickRulesKeepTheMarks covers.
    TuningSetup setup({{18, line18}, {23, line23}});
    setup.clickTune();
    QCOMPARE(setup.tune.chk_centersong->isEnabled(), centersongEnabled);
    QCOMPARE(setup.tune.chk_altvol->isEnabled(), altvolEnabled);
    QCOMPARE(setup.tune.chk_centercounter->isEnabled(), centercounterEnabled);
}

void TstTuning::clickRulesKeepTheMarks()
{
    TuningSetup setup({{18, "false"}, {23, "true"}, {17, "true"}, {15, "true"}});
    setup.clickTune();
    Tfrm_tune &tune = setup.tune;
    setup.tune.PgC->setCurrentIndex(0);
    // Without a position, mouseClick takes the centre of the widget. A box 226 wide would be hit
    // at x = 113, which can lie past the end of a short caption, where a check box ignores clicks.
    // The point (6, 8) is on the mark itself, at half the height of 17.
    const auto click = [](QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8)); };

    click(tune.chk_onefield);
    QVERIFY(tune.chk_onefield->isChecked());
    // Disabling leaves the mark alone: the song box is grey but still checked, so the choice is
    // there again when the box is enabled.
    QVERIFY(!tune.chk_centersong->isEnabled());
    QVERIFY(tune.chk_centersong->isChecked());
    QVERIFY(tune.chk_altvol->isEnabled());

    click(tune.chk_showcounter);
    QVERIFY(!tune.chk_showcounter->isChecked());
    QVERIFY(!tune.chk_centercounter->isEnabled());
    QVERIFY(tune.chk_centercounter->isChecked());

    // Disabled boxes are stored all the same.
    tune.hide();
    QCOMPARE(setup.preview.config[18], QByteArray("true"));
    QCOMPARE(setup.preview.config[23], QByteArray("false"));
    QCOMPARE(setup.preview.config[17], QByteArray("true"));
    QCOMPARE(setup.preview.config[15], QByteArray("true"));
}

void TstTuning::timeGroup_data()
{
    // The item is the line's number less one, held to the last of three: "3" gives 2, and so does
    // "7". Anything below 1 selects none, shown as -1. The lowest integer is a case of its own
    // because taking one from it would overflow a 32-bit int.
    QTest::addColumn<QByteArray>("line22");
    QTest::addColumn<int>("item");
    QTest::newRow("0: none") << QByteArray("0") << -1;
    QTest::newRow("1") << QByteArray("1") << 0;
    QTest::newRow("2") << QByteArray("2") << 1;
    QTest::newRow("3") << QByteArray("3") << 2;
    QTest::newRow("7: the last") << QByteArray("7") << 2;
    QTest::newRow("-5: none") << QByteArray("-5") << -1;
    QTest::newRow("lowest integer: none") << QByteArray("-2147483648") << -1;
}

void TstTuning::timeGroup()
{
    QFETCH(QByteArray, line22);
    QFETCH(int, item);
    // Line 22 of the first skin selects the second item, so that "none" has to clear it.
    TuningSetup setup({{22, "2"}});
    setup.clickTune();
    QCOMPARE(setup.tune.timeItemIndex(), 1);
    setup.tune.hide();
    // Changed while the window is hidden, since the controls are filled on opening. The second
    // opening must replace the earlier selection.
    setup.preview.config[22] = line22;
    setup.clickTune();
    QCOMPARE(setup.tune.timeItemIndex(), item);
    setup.tune.hide();
    // Hiding must not write back what the group shows. "7" appears as the third item, but the line
    // stays "7" and does not become "3".
    QCOMPARE(setup.preview.config[22], line22);
}

void TstTuning::colourLinesFillAndStore()
{
    // Four notations are mixed on purpose: lower case, upper case, and "80" without leading zeros,
    // which is 0x000080 and so half red, the entry Maroon.
    TuningSetup setup({{0, "c0c0c0"}, {35, "80"}, {37, "0000ff"}, {38, "00FF00"}});
    // A palette entry changed without the window (as a load that stopped at a line leaves
    // the entries after it) is not what its line says: the line stays.
    setup.preview.palette[SkinPalette::TextColor] = 0x123456;
    setup.clickTune();
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Silver"));
    QCOMPARE(setup.tune.cb_title->currentText(), QStringLiteral("Maroon"));
    // Lines 37 and 38 belong to the selected playlist entry and the mark.
    QCOMPARE(setup.tune.cb_plsact->currentText(), QStringLiteral("Red"));
    QCOMPARE(setup.tune.cb_plssel->currentText(), QStringLiteral("Lime"));
    QCOMPARE(setup.tune.cb_text->currentText(), QStringLiteral("Black"));
    setup.tune.hide();
    // nothing chosen, nothing written: each line keeps its notation
    QCOMPARE(setup.preview.config[0], QByteArray("c0c0c0"));
    QCOMPARE(setup.preview.config[35], QByteArray("80"));
    QCOMPARE(setup.preview.config[37], QByteArray("0000ff"));
    QCOMPARE(setup.preview.config[38], QByteArray("00FF00"));
    QCOMPARE(setup.preview.config[1], QByteArray(fixture::ValidLines()[1]));
    // Opening and hiding alone must leave the history unmodified, otherwise closing the program
    // would ask about changes nobody made.
    QVERIFY(!PreviewTuning::of(setup.preview).history().modified());
}

void TstTuning::controlsFollowUndo()
{
    TuningSetup setup;
    // The reference stays in use for the whole test, so the steps that the controls add are seen
    // through the same stack that undoes them.
    QUndoStack &steps = PreviewTuning::of(setup.preview).history().undoStack();
    setup.clickTune();
    QTest::mouseClick(setup.tune.chk_centersoft, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(setup.preview.config[30], QByteArray("true"));
    PickEntry(setup.tune.cb_back, "Red");
    QTest::mouseClick(setup.tune.rg_timeItems[2], Qt::LeftButton, {}, QPoint(6, 8));
    // Each control action makes exactly one step. If a colour made one for the palette and another
    // for its line, a single undo would leave the two apart.
    QCOMPARE(steps.count(), 3);

    // Steps come off in reverse order: first the time item, then the colour, then the check box.
    // After each one both the configuration and the control are compared, because the controls
    // must follow changes they did not start.
    steps.undo();
    QCOMPARE(setup.preview.config[22], QByteArray("1"));
    QVERIFY(setup.tune.rg_timeItems[0]->isChecked());
    steps.undo();
    QCOMPARE(setup.preview.palette[SkinPalette::BackColor], ColourValue(0xFF0000));
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Blue"));
    QCOMPARE(ScreenPixelsOf(setup.preview, Qt::red), 0);
    steps.undo();
    QVERIFY(!setup.tune.chk_centersoft->isChecked());
    QCOMPARE(setup.preview.config[30], QByteArray("false"));
    // filling the controls again made no step of its own
    QCOMPARE(steps.count(), 3);

    // Two redos restore the check box and the colour; the time item stays undone.
    steps.redo();
    steps.redo();
    QVERIFY(setup.tune.chk_centersoft->isChecked());
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Red"));
    QVERIFY(ScreenPixelsOf(setup.preview, Qt::red) > 0);
    // the colour's line follows at once, with the window shown or hidden
    QCOMPARE(setup.preview.config[0], QByteArray("0000FF"));
    setup.tune.hide();
    QCOMPARE(setup.preview.config[0], QByteArray("0000FF"));
    // The window is hidden now, yet undo still restores the line with its original bytes, so the
    // history does not depend on the controls.
    steps.undo();
    QCOMPARE(setup.preview.config[0], QByteArray("FF0000"));
}

void TstTuning::positionSavedWithoutTheWindow()
{
    // options written as "1" and colours in lower case: a save must not restate them
    TuningSetup setup({{14, "1"}, {39, "00ff00"}});
    const QByteArray loaded = ReadBytes(setup.skinPath);
    QVERIFY(setup.window.sb_tune->isVisible());
    // Goes straight to the history, without the tuning window being opened. A change made this way
    // must still bring up the save button.
    PreviewTuning::of(setup.preview).history().setLine(5, "6;100;2", QStringLiteral("move"));
    QVERIFY(setup.window.sb_save->isVisible());
    QVERIFY(!setup.window.sb_tune->isVisible());
    setup.clickSave();
    QByteArray expected = loaded;
    // The line breaks on both sides are part of the pattern, so only a whole line can match;
    // "15;100;2", for example, would not. Everything else in the file has to stay byte for byte.
    expected.replace("\r\n5;100;2\r\n", "\r\n6;100;2\r\n");
    QCOMPARE(ReadBytes(setup.skinPath), expected);
    QVERIFY(!setup.window.sb_save->isVisible());
    QVERIFY(setup.window.sb_tune->isVisible());
}

void TstTuning::chosenColourRedrawsAtOnce()
{
    TuningSetup setup;
    setup.clickTune();
    // Establishes the starting state. Without it, the later check for no blue pixels could pass on
    // a screen that never had them.
    QVERIFY(ScreenPixelsOf(setup.preview, Qt::blue) > 0);
    QCOMPARE(ScreenPixelsOf(setup.preview, Qt::red), 0);

    PickEntry(setup.tune.cb_back, "Red");
    QCOMPARE(setup.preview.palette[SkinPalette::BackColor], ColourValue(0x0000FF));
    QCOMPARE(setup.tune.lll->text(), QStringLiteral("clRed"));
    QCOMPARE(ScreenPixelsOf(setup.preview, Qt::blue), 0);
    // More than a hundred rows' worth of pixels: on a screen 240 wide, over 24000. A few red
    // pixels elsewhere in the skin cannot satisfy this.
    QVERIFY(ScreenPixelsOf(setup.preview, Qt::red) > setup.preview.screenRect().width() * 100);
    // The line takes it at once, as one step.
    QCOMPARE(setup.preview.config[0], QByteArray("0000FF"));

    setup.tune.hide();
    QCOMPARE(setup.preview.config[0], QByteArray("0000FF"));
    // Opening again fills the box from the configuration, so this shows that the choice was kept
    // outside the control.
    setup.clickTune();
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Red"));
}

void TstTuning::customColourFromTheDialog_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TstTuning::customColourFromTheDialog()
{
    QFETCH(bool, confirmed);
    TuningSetup setup({{39, "FFFFFF"}});
    QList<QColor> asked;
    // Stands in for the system's colour dialog, which would wait for a user. It records the colour
    // it was opened with and answers with a colour, or with no value for a cancelled dialog.
    setup.tune.setColourDialog([&](const QColor &initial) -> std::optional<QColor> {
        asked << initial;
        if (!confirmed)
            return std::nullopt;
        return QColor(192, 220, 192);
    });
    setup.clickTune();
    PickEntry(setup.tune.cb_artist, "Custom");
    QCOMPARE(asked, QList<QColor>{QColor(Qt::white)});
    if (confirmed) {
        // 192, 220, 192 is C0, DC, C0 in hexadecimal. It is none of the named entries, so the box
        // stays on "Custom...", although the label has a name for it.
        QCOMPARE(setup.tune.cb_artist->currentText(), QStringLiteral("Custom..."));
        QCOMPARE(setup.preview.palette[SkinPalette::ArtistColor], ColourValue(0xC0DCC0));
        QCOMPARE(setup.tune.lll->text(), QStringLiteral("clMoneyGreen"));
    } else {
        // The click had already moved the box to "Custom...", so cancelling must put the former
        // entry back, and neither the palette nor the line may change.
        QCOMPARE(setup.tune.cb_artist->currentText(), QStringLiteral("White"));
        QCOMPARE(setup.preview.palette[SkinPalette::ArtistColor], ColourValue(0xFFFFFF));
        QVERIFY(setup.tune.lll->text().isEmpty());
    }
    setup.tune.hide();
    QCOMPARE(setup.preview.config[39], confirmed ? QByteArray("C0DCC0") : QByteArray("FFFFFF"));
}

void TstTuning::lineThatDoesNotConvertLeavesTheOthers_data()
{
    // The messages quote the text that failed to convert. A colour gets a '$' in front before
    // conversion, so an empty line is quoted as '$' alone. The "2 " row shows that a trailing
    // blank is not stripped.
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("colour line empty") << 33 << QByteArray() << "'$' is not a valid integer value";
    QTest::newRow("option line yes") << 26 << QByteArray("yes") << "'yes' is not a valid boolean value";
    QTest::newRow("line 22 not an integer") << 22 << QByteArray("2 ") << "'2 ' is not a valid integer value";
}

void TstTuning::lineThatDoesNotConvertLeavesTheOthers()
{
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    TuningSetup setup({{18, "true"}, {32, "false"}, {22, "2"}});
    // The first opening fills the controls with known values. Whatever the second one shows
    // differently must then come from the changed lines.
    setup.clickTune();
    setup.tune.hide();
    // The lines change; each is shown on its own, whatever line does not convert.
    setup.preview.config[0] = "00FF00";
    setup.preview.config[42] = "00FF00";
    setup.preview.config[32] = "true";
    setup.preview.config[18] = "false";
    setup.preview.config[22] = "3";
    setup.preview.config[line] = text;

    setup.clickTune();
    QCOMPARE(setup.dialogs.errors, QStringList{message});
    QVERIFY(setup.tune.isVisible());
    QVERIFY(setup.window.sb_save->isVisible());
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Lime"));
    QCOMPARE(setup.tune.cb_counter->currentText(), QStringLiteral("Lime"));
    QVERIFY(setup.tune.chk_smallicons->isChecked());
    QVERIFY(!setup.tune.chk_onefield->isChecked());
    QCOMPARE(setup.tune.timeItemIndex(), line == 22 ? -1 : 2);
}

void TstTuning::saveAfterALineThatDoesNotConvert()
{
    // the load stops at line 35, so the palette's later entries are not the lines'
    TuningSetup setup({{35, "xyz"}, {39, "00FF00"}});
    const QByteArray loaded = ReadBytes(setup.skinPath);
    // This error comes from the load in the constructor. Opening the window reads the lines again
    // and reports the same line a second time.
    QCOMPARE(setup.dialogs.errors.size(), 1);
    setup.clickTune();
    QCOMPARE(setup.dialogs.errors.size(), 2);
    QCOMPARE(setup.dialogs.errors.last(), QStringLiteral("'$xyz' is not a valid integer value"));
    QCOMPARE(setup.tune.cb_artist->currentText(), QStringLiteral("Lime"));
    PickEntry(setup.tune.cb_back, "Red");
    setup.clickSave();
    // only the line the author set is written
    QByteArray expected = loaded;
    expected.replace(0, 6, "0000FF");
    QCOMPARE(ReadBytes(setup.skinPath), expected);
}

void TstTuning::skinLoadedWhileOpenIsShown()
{
    TuningSetup setup({{0, "FF0000"}});
    setup.clickTune();
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Blue"));
    const QString other = setup.writeSkin(QStringLiteral("red"), {{0, "0000FF"}, {32, "false"}});
    // Only the path changes here; the controls follow with LoadSkin, without the window being
    // closed and opened again.
    setup.preview.setSkinFilePath(other);
    setup.preview.LoadSkin();
    QCOMPARE(setup.tune.cb_back->currentText(), QStringLiteral("Red"));
    QVERIFY(!setup.tune.chk_smallicons->isChecked());

    // A skin whose option line does not convert stops the load at the refresh.
    const QString broken = setup.writeSkin(QStringLiteral("broken"), {{31, "maybe"}});
    setup.preview.setSkinFilePath(broken);
    // Called directly and not from an event handler, so the exception reaches the test instead of
    // being turned into a message by the application.
    QVERIFY_THROWS_EXCEPTION(Error, setup.preview.LoadSkin());
}

void TstTuning::saveAnswers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TstTuning::saveAnswers()
{
    QFETCH(bool, yes);
    TuningSetup setup;
    const QByteArray loaded = ReadBytes(setup.skinPath);
    // Has to be set before the click, since the fake dialog answers at once while the save is
    // running.
    setup.dialogs.confirmAnswer = yes;
    setup.clickTune();
    PickEntry(setup.tune.cb_back, "Red");
    QTest::mouseClick(setup.tune.chk_smallicons, Qt::LeftButton, {}, QPoint(6, 8));
    setup.clickSave();

    QCOMPARE(setup.dialogs.questions, QStringList{"Сохранить изменения в текущем скине?"});
    QVERIFY(setup.tune.isVisible());
    // The two buttons take turns. After a yes nothing is left to save, so the tuning button
    // returns even though the window is still open; after a no the save button stays.
    QCOMPARE(setup.window.sb_save->isVisible(), !yes);
    QCOMPARE(setup.window.sb_tune->isVisible(), yes);
    QVERIFY(setup.dialogs.errors.isEmpty());
    if (!yes) {
        QVERIFY(setup.dialogs.messages.isEmpty());
        QCOMPARE(ReadBytes(setup.skinPath), loaded);
        // Declining must leave no trace on disk: the file is unchanged and no backup has been
        // made.
        QCOMPARE(ReadBytes(BackupPath(setup.skinPath)), QByteArray("<missing>"));
        // the colour chosen stays, not saved
        QCOMPARE(setup.preview.config[0], QByteArray("0000FF"));
        QVERIFY(PreviewTuning::of(setup.preview).history().modified());
        return;
    }
    QCOMPARE(setup.dialogs.messages, QStringList{"Изменения сохранены."});
    // The backup holds the bytes from before the save, so the old skin can be restored by copying
    // it back.
    QCOMPARE(ReadBytes(BackupPath(setup.skinPath)), loaded);
    const SkinConfig saved = SkinConfig::Read(setup.skinPath);
    QCOMPARE(saved[0], QByteArray("0000FF"));
    QCOMPARE(saved[32], QByteArray("false"));
    QCOMPARE(saved[3], setup.preview.config[3]);
    QCOMPARE(ReadBytes(setup.skinPath), setup.preview.config.ToBytes());
}

void TstTuning::secondSaveKeepsTheFirstBackup()
{
    TuningSetup setup;
    const QByteArray loaded = ReadBytes(setup.skinPath);
    setup.clickTune();
    PickEntry(setup.tune.cb_back, "Red");
    setup.clickSave();
    // After a save the tuning button hides the window; the next one shows it again.
    setup.clickTune();
    QVERIFY(!setup.tune.isVisible());
    setup.clickTune();
    QVERIFY(setup.tune.isVisible());
    PickEntry(setup.tune.cb_back, "Purple");
    setup.clickSave();

    QCOMPARE(setup.dialogs.messages, (QStringList{"Изменения сохранены.", "Изменения сохранены."}));
    // The backup still has the bytes first loaded, not the red version that the first save wrote.
    // Replacing it at each save would lose the original after the second.
    QCOMPARE(ReadBytes(BackupPath(setup.skinPath)), loaded);
    QCOMPARE(SkinConfig::Read(setup.skinPath)[0], QByteArray("800080"));
}

void TstTuning::failedSaveIsReportedAndLosesNothing()
{
    TuningSetup setup;
    const QByteArray loaded = ReadBytes(setup.skinPath);
    setup.clickTune();
    PickEntry(setup.tune.cb_back, "Red");
    {
        // The limit of 16 bytes is far below the size of a skin, so writing fails partway. The
        // object lives only in this block, which ends the limit before the checks run.
        const FileSizeLimit diskFull(16);
        setup.clickSave();
    }

    QCOMPARE(setup.dialogs.errors.size(), 1);
    // Only the beginning is compared, because the reason after the colon is worded by the system.
    // The whole message is printed if the check fails.
    QVERIFY2(setup.dialogs.errors[0].startsWith("Cannot write " + QDir::toNativeSeparators(setup.skinPath) + ": "),
             qPrintable(setup.dialogs.errors[0]));
    QVERIFY(setup.dialogs.messages.isEmpty());
    QCOMPARE(ReadBytes(setup.skinPath), loaded);
    QCOMPARE(ReadBytes(BackupPath(setup.skinPath)), QByteArray("<missing>"));
    // Hidden files are listed too, so a temporary file left over from the failed attempt would be
    // noticed.
    QCOMPARE(QDir(QFileInfo(setup.skinPath).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"skin.lss"});
}

// A line of a configuration's bytes set to other bytes.
QByteArray WithLine(QByteArray bytes, int line, const QByteArray &text)
{
    // Splitting at the line feed leaves a carriage return at the end of each line except the last,
    // number 42, which has no line end. The new text must bring its own, or that one line would
    // end differently from the rest.
    QList<QByteArray> lines = bytes.split('\n');
    lines[line] = text + (line < 42 ? "\r" : "");
    return lines.join('\n');
}

void TstTuning::saveOntoTheFileAsItIsNow_data()
{
    QTest::addColumn<QByteArray>("here");
    QTest::addColumn<int>("diskLine");
    QTest::addColumn<QByteArray>("disk");
    QTest::addColumn<bool>("keepHere");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<bool>("conflictAsked");
    // line 5 set here to "9;100;2"; the disk's change is on line 40 or on line 5 itself
    QTest::newRow("changed here only") << QByteArray("9;100;2") << -1 << QByteArray() << true
                                       << QByteArray("9;100;2") << false;
    QTest::newRow("another line changed on disk") << QByteArray("9;100;2") << 40 << QByteArray("00FFFF") << true
                                                  << QByteArray("9;100;2") << false;
    QTest::newRow("same line, same bytes on disk") << QByteArray("9;100;2") << 5 << QByteArray("9;100;2") << true
                                                   << QByteArray("9;100;2") << false;
    QTest::newRow("same line, other bytes, keep here") << QByteArray("9;100;2") << 5 << QByteArray("7;100;2")
                                                       << true << QByteArray("9;100;2") << true;
    QTest::newRow("same line, other bytes, keep the disk's") << QByteArray("9;100;2") << 5 << QByteArray("7;100;2")
                                                             << false << QByteArray("7;100;2") << true;
}

void TstTuning::saveOntoTheFileAsItIsNow()
{
    QFETCH(QByteArray, here);
    QFETCH(int, diskLine);
    QFETCH(QByteArray, disk);
    QFETCH(bool, keepHere);
    QFETCH(QByteArray, saved);
    QFETCH(bool, conflictAsked);
    TuningSetup setup;
    PreviewTuning::of(setup.preview).history().setLine(5, here, QStringLiteral("move"));
    // The file is altered after the skin was loaded and changed here, as another program would do
    // it, so the save meets bytes it has not seen.
    QByteArray onDisk = ReadBytes(setup.skinPath);
    if (diskLine >= 0)
        onDisk = WithLine(onDisk, diskLine, disk);
    fixture::WriteBytes(setup.skinPath, onDisk);

    // the save's own question first, then the one about the line changed on both sides
    setup.dialogs.confirmAnswers = {true, keepHere};
    QVERIFY(setup.window.saveSkin());
    QByteArray expected = WithLine(onDisk, 5, saved);
    QCOMPARE(ReadBytes(setup.skinPath), expected);
    QCOMPARE(setup.dialogs.questions.size(), conflictAsked ? 2 : 1);
    if (conflictAsked) {
        QCOMPARE(setup.dialogs.questions.last(),
                 QStringLiteral("Changed both here and in the file on disk since it was loaded:\n"
                                "line 6: here \"9;100;2\", on disk \"7;100;2\"\n"
                                "Save the values set here? No keeps the file's values for these lines."));
    }
    // the phone shows what was saved, and nothing is left unsaved
    QCOMPARE(setup.preview.config.ToBytes(), expected);
    QVERIFY(!PreviewTuning::of(setup.preview).history().modified());
    QVERIFY(!setup.window.isWindowModified());
}

void TstTuning::closeWithChangesAsks_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    using Choice = UserDialogs::SaveChoice;
    // Cancel is the answer that would keep the window open. That it closes all the same shows that
    // no question was asked when there was nothing to save.
    QTest::newRow("nothing changed") << false << int(Choice::Cancel) << true << false;
    QTest::newRow("save") << true << int(Choice::Save) << true << true;
    QTest::newRow("discard") << true << int(Choice::Discard) << true << false;
    QTest::newRow("cancel") << true << int(Choice::Cancel) << false << false;
}

void TstTuning::closeWithChangesAsks()
{
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    TuningSetup setup;
    const QByteArray loaded = ReadBytes(setup.skinPath);
    setup.clickTune();
    if (changed)
        PickEntry(setup.tune.cb_back, "Red");
    // Both windows carry the mark of unsaved changes, since either of them may be the one in
    // front.
    QCOMPARE(setup.window.isWindowModified(), changed);
    QCOMPARE(setup.tune.isWindowModified(), changed);
    // The row holds the choice as a plain int, so it is turned back into the enum here.
    setup.dialogs.saveAnswer = UserDialogs::SaveChoice(answer);

    // the tool bar's close button, as the close box and the window manager
    QTest::mouseClick(setup.window.SpeedButton5, Qt::LeftButton);
    QCOMPARE(setup.window.isVisible(), !closed);
    if (changed) {
        // One question only: choosing to save here must not lead to the save button's own question
        // as well.
        QCOMPARE(setup.dialogs.questions.size(), 1);
        QCOMPARE(setup.dialogs.questions.constFirst(),
                 QStringLiteral("The changes of the tuning window are not saved in %1. Save them before closing?")
                     .arg(QDir::toNativeSeparators(setup.skinPath)));
    } else {
        QVERIFY(setup.dialogs.questions.isEmpty());
    }
    QByteArray expected = loaded;
    if (saved)
        expected.replace(0, 6, "0000FF");
    QCOMPARE(ReadBytes(setup.skinPath), expected);
    QVERIFY(setup.dialogs.errors.isEmpty());
}

void TstTuning::revertThatLeavesNothingChanged()
{
    TuningSetup setup;
    PreviewTuning &tuning = PreviewTuning::of(setup.preview);
    tuning.history().setLine(5, "9;100;2", QStringLiteral("move"));
    QVERIFY(setup.window.sb_save->isVisible());
    QVERIFY(setup.window.isWindowModified());
    // The revert is a step in the history and does not empty it. The state counts as unmodified
    // because the lines equal the file's again, even though two steps lie on the stack.
    tuning.revertToFile();
    QVERIFY(setup.window.sb_tune->isVisible());
    QVERIFY(!setup.window.sb_save->isVisible());
    QVERIFY(!setup.window.isWindowModified());
    // undone, the change is back, and so is the save button
    tuning.history().undoStack().undo();
    QVERIFY(setup.window.sb_save->isVisible());
}

// The program's own application object, so that failures of handlers reach its
// boundary as they do in the program.
int main(int argc, char **argv)
{
    // QTEST_MAIN would create a plain QApplication, and the cast in TuningSetup would then be
    // invalid. The object also has to exist before the first widget is built.
    LspApplication app(argc, argv);
    TstTuning test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tuning.moc"
