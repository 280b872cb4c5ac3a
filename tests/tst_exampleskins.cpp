/*
 * Checks the two example skins and the program's default folder as data, then uses the skins to
 * test rendering. The first tests read pictures, configuration lines, captions and sizes straight
 * from the source tree, with the same loaders that the program uses. Later ones load a skin into a
 * Preview with FakeDialogs, which collects messages, so that a load that complains fails. The last
 * two tests compare RenderRect, which may copy pictures, with a painter that has to draw them,
 * first on whole screens and then on single pictures of many formats.
 */
#include "fakedialogs.h"
#include "preview/preview.h"
#include "render/picturestack.h"
#include "render/tbitmapplus.h"
#include "skin/captionset.h"
#include "skin/colournotation.h"
#include "skin/convert.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"
#include "skin/skininfo.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTest>

using namespace lsp;

// The example skins are the README's demo and the fixtures of the end-to-end tests:
// an edit that breaks a picture, a line of a configuration or the caption file of
// one of them must fail here.
class TstExampleSkins : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictures_data();
    void pictures();
    void animatedIdleIcon();
    void configuration_data();
    void configuration();
    void captionsAndInfo_data();
    void captionsAndInfo();
    void layoutFits_data();
    void layoutFits();
    void loadsWithoutMessage_data();
    void loadsWithoutMessage();
    void defaultFolder();
    void copiedPicturesAreThoseDrawn_data();
    void copiedPicturesAreThoseDrawn();
    void copiedPictureFormats_data();
    void copiedPictureFormats();

private:
    // It is kept out of the slots section, as Qt Test would otherwise run it as a test of its own.
    static void addSkinRows();
};

namespace {

QString ExampleFolder(const QString &skin)
{
    // LSP_SOURCE_DIR must be a string literal from the build, since it is joined with the next
    // literal at compile time. The path ends in a slash, so callers append a bare file name.
    return QStringLiteral(LSP_SOURCE_DIR "/examples/") + skin + QLatin1Char('/');
}

QString ProgramFolder()
{
    return QStringLiteral(LSP_SOURCE_DIR "/resources/");
}

QImage Load(const QString &path)
{
    TBitmapPlus bitmap;
    bitmap.LoadFromImageFile(path);
    // One common format lets pixels be compared as plain numbers whatever the file held, with the
    // alpha always 0xff.
    return bitmap.image().convertToFormat(QImage::Format_RGB32);
}

SkinConfig ReadConfig(const QString &skin)
{
    // A skin's configuration carries the name of its folder, as in midnight/midnight.lss.
    return SkinConfig::Read(ExampleFolder(skin) + skin + QStringLiteral(".lss"));
}

// The pictures that the preview shows with the colour of their bottom-left pixel left out.
const QStringList &KeyedPictures()
{
    // The list is built once, so the returned reference stays valid for the whole run.
    static const QStringList names{
        QStringLiteral("ic_idlelogo.png"), QStringLiteral("ic_menu.png"),       QStringLiteral("ic_menupr.png"),
        QStringLiteral("ic_selector.png"), QStringLiteral("ic_pls_slct.png"),   QStringLiteral("ic_ls_folder.png"),
        QStringLiteral("ic_ls_file.png"),  QStringLiteral("ic_ls_picture.png"), QStringLiteral("ic_ls_text.png"),
        QStringLiteral("ic_ls_music.png"), QStringLiteral("ic_pl_ps.png"),      QStringLiteral("ic_pl_pl.png"),
        QStringLiteral("ic_pl_ep.png"),    QStringLiteral("ic_fcheck.png"),     QStringLiteral("ic_fcheck2.png"),
        QStringLiteral("ic_fcheck3.png"),
    };
    return names;
}

const QStringList &PlainPictures()
{
    static const QStringList names{
        QStringLiteral("ic_bg.png"),         QStringLiteral("ic_top.png"),     QStringLiteral("ic_scr_top.png"),
        QStringLiteral("ic_scr_bottom.png"), QStringLiteral("ic_softbar.png"), QStringLiteral("ic_leftpr.png"),
        QStringLiteral("ic_rightpr.png"),    QStringLiteral("ic_notify.png"),
    };
    return names;
}

} // namespace

void TstExampleSkins::addSkinRows()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("midnight") << QStringLiteral("midnight");
    QTest::newRow("daylight") << QStringLiteral("daylight");
}

void TstExampleSkins::pictures_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("keyed");
    // Each skin gives 8 plain pictures, 16 keyed ones and 4 idle icons in two formats, 32 rows, so
    // a missing or broken file is reported by its own name.
    for (const QString &skin : {QStringLiteral("midnight"), QStringLiteral("daylight")}) {
        for (const QString &file : PlainPictures())
            QTest::addRow("%s %s", qPrintable(skin), qPrintable(file)) << skin << file << false;
        for (const QString &file : KeyedPictures())
            QTest::addRow("%s %s", qPrintable(skin), qPrintable(file)) << skin << file << true;
        for (const char *icon : {"ic_idleffwd", "ic_idlepause", "ic_idleplay", "ic_idlerew"}) {
            // Both the PNG and the GIF of each idle icon have to be present and pass the same
            // checks.
            for (const char *extension : {".png", ".gif"}) {
                const QString file = QLatin1String(icon) + QLatin1String(extension);
                QTest::addRow("%s %s", qPrintable(skin), qPrintable(file)) << skin << file << true;
            }
        }
    }
}

void TstExampleSkins::pictures()
{
    QFETCH(QString, skin);
    QFETCH(QString, file);
    QFETCH(bool, keyed);
    const QString path = ExampleFolder(skin) + file;
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const QImage image = Load(path);
    QVERIFY2(!image.isNull() && image.width() > 0 && image.height() > 0, qPrintable(path));
    // Plain pictures are shown whole, so their corner colour does not matter and loading is
    // enough.
    if (!keyed)
        return;
    // transparent corners load as white, the key; something must remain besides it
    const QRgb key = image.pixel(0, image.height() - 1);
    QCOMPARE(key, qRgb(255, 255, 255));
    int shown = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The comparison counts as 0 or 1, so this sums the pixels that differ from the key.
        for (int x = 0; x < image.width(); ++x)
            shown += image.pixel(x, y) != key;
    }
    // More than a fifth of the picture must remain visible. A 20 by 10 picture has 200 pixels and
    // needs at least 41 of them, which catches one that is nearly all key colour.
    QVERIFY2(shown > image.width() * image.height() / 5, qPrintable(path));
}

void TstExampleSkins::animatedIdleIcon()
{
    const QString path = ExampleFolder(QStringLiteral("daylight")) + QStringLiteral("ic_idlepause.gif");
    QImageReader reader(path);
    // A GIF of one frame would make the check of the first frame below meaningless.
    QVERIFY(reader.imageCount() > 1);
    // the preview shows the first frame, and the first frame is a whole picture
    QImage first;
    QVERIFY(reader.read(&first));
    const QImage loaded = Load(path);
    // An animation frame may cover just a part of the canvas. Equal sizes, with one telling pixel
    // compared below, show that the loader gives the first frame at full size.
    QCOMPARE(loaded.size(), first.size());
    // frame 0 has the running arc at the top of the rim
    const QPoint arc(loaded.width() / 2, 2);
    QCOMPARE(loaded.pixel(arc), first.convertToFormat(QImage::Format_RGB32).pixel(arc));
    // Without this the comparison above would also pass if both pixels were merely the white key.
    QVERIFY(loaded.pixel(arc) != qRgb(255, 255, 255));
}

void TstExampleSkins::configuration_data()
{
    addSkinRows();
}

void TstExampleSkins::configuration()
{
    QFETCH(QString, skin);
    const QString path = ExampleFolder(skin) + skin + QStringLiteral(".lss");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // the form that a save writes: 43 lines, CR LF, none after the last
    QCOMPARE(bytes.count("\r\n"), 42);
    // As many LF as CR LF means that no line ends in a bare LF. With 42 separators and no line end
    // after the last line, there are 43 lines.
    QCOMPARE(bytes.count('\n'), 42);
    QVERIFY(!bytes.endsWith('\n'));

    const SkinConfig config = ReadConfig(skin);
    // The conversions throw Error on bad text, and several results below are dropped because the
    // conversion itself is the check. The catch turns the error into a failure that shows its
    // message.
    try {
        for (const int line : {0, 1, 2, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}) {
            // The size and case are checked apart from the conversion, so the colours stay in one
            // notation, six characters in upper case.
            QVERIFY2(config[line].size() == 6 && config[line] == config[line].toUpper(), config[line].constData());
            ConfigTextToColour(config[line]);
        }
        QVERIFY(StrToInt(config[3]) > 0);
        IntPart(config[4], 0);
        IntPart(config[4], 1);
        // Each of these field lines needs three numbers; a missing or unreadable one throws.
        for (const int line : {5, 6, 7, 8}) {
            for (const int part : {0, 1, 2})
                IntPart(config[line], part);
        }
        IntPart(config[12], 0);
        IntPart(config[13], 0);
        // The two margins of the selection bar must not be negative, whereas the offsets above may
        // have any sign.
        QVERIFY(IntPart(config[20], 0) >= 0);
        QVERIFY(IntPart(config[20], 1) >= 0);
    } catch (const Error &error) {
        QFAIL(qPrintable(error.message()));
    }
    QVERIFY(config[22] == "1" || config[22] == "2" || config[22] == "3");
    for (const int line : {14, 15, 16, 17, 18, 19, 23, 26, 30, 31, 32}) {
        // Options have to be spelled exactly "true" or "false" here, and the line below checks
        // that IsOptionOn reads them the same way.
        QVERIFY2(config[line] == "true" || config[line] == "false", qPrintable(QString::number(line)));
        QCOMPARE(IsOptionOn(config[line]), config[line] == "true");
    }
}

void TstExampleSkins::captionsAndInfo_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("name");
    QTest::newRow("midnight, its own caption file") << QStringLiteral("midnight") << QStringLiteral("Midnight");
    QTest::newRow("daylight, the program's captions") << QStringLiteral("daylight") << QStringLiteral("Daylight");
}

void TstExampleSkins::captionsAndInfo()
{
    QFETCH(QString, skin);
    QFETCH(QString, name);
    const SkinConfig config = ReadConfig(skin);
    FakeDialogs dialogs;
    const CaptionSet captions = LoadCaptions(config[9], ExampleFolder(skin), ProgramFolder(), dialogs);
    // A caption file that could not be used would show up here as a message, before the entries
    // are looked at.
    QCOMPARE(dialogs.messages, QStringList());
    // every entry that the text layer or a pressed soft key draws has a caption
    for (const int entry : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 20}) {
        QVERIFY2(!captions[entry].isEmpty(), qPrintable(QString::number(entry)));
        // The fallback text is not empty, so the check above would let a missing entry pass.
        QVERIFY(captions[entry] != CaptionSet::FallbackCaption());
    }

    const SkinInfo info = SkinInfo::Read(ExampleFolder(skin) + QStringLiteral("Info.txt"));
    QCOMPARE(info.SkinName, name);
    QVERIFY(!info.SkinAuthor.isEmpty());
    QVERIFY(!info.SkinVersion.isEmpty());
}

void TstExampleSkins::layoutFits_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    // Each skin stands for one layout, 176 by 205 for the large and 128 by 149 for the small.
    QTest::newRow("midnight, large") << QStringLiteral("midnight") << 176 << 205;
    QTest::newRow("daylight, small") << QStringLiteral("daylight") << 128 << 149;
}

// The sizes that the compositions assume of the pictures of each skin.
void TstExampleSkins::layoutFits()
{
    QFETCH(QString, skin);
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    const QString folder = ExampleFolder(skin);
    const SkinConfig config = ReadConfig(skin);
    const QSize softBar = Load(folder + QStringLiteral("ic_softbar.png")).size();
    QCOMPARE(softBar.width(), screenWidth);
    // The pressed soft keys and the menu picture share the bar's height, so a picture of another
    // height would not fit its strip.
    QCOMPARE(Load(folder + QStringLiteral("ic_leftpr.png")).height(), softBar.height());
    QCOMPARE(Load(folder + QStringLiteral("ic_rightpr.png")).height(), softBar.height());
    QCOMPARE(Load(folder + QStringLiteral("ic_menu.png")).height(), softBar.height());
    if (IsOptionOn(config[19]))
        QCOMPARE(Load(folder + QStringLiteral("ic_bg.png")).size(), QSize(screenWidth, screenHeight));

    const int titleHeight = Load(folder + QStringLiteral("ic_top.png")).height();
    const QSize scrollTop = Load(folder + QStringLiteral("ic_scr_top.png")).size();
    QVERIFY(scrollTop.height() >= 50);
    const QSize scrollBottom = Load(folder + QStringLiteral("ic_scr_bottom.png")).size();
    QCOMPARE(scrollBottom.width(), scrollTop.width());
    // The lower scroll bar picture has to fill the height left below the title and 50 pixels of
    // the upper one, down to the soft bar. With a title of 15 and a soft bar of 20, for example, a
    // 205 high screen needs at least 205 - 15 - 50 - 20 = 120.
    QVERIFY(scrollBottom.height() >= screenHeight - titleHeight - 50 - softBar.height());

    const QSize notify = Load(folder + QStringLiteral("ic_notify.png")).size();
    QCOMPARE(notify, QSize(screenWidth, StrToInt(config[3])));
    // the full player's selection bar is the narrowest: nothing of the picture is cut
    const int right = IntPart(config[20], 1);
    QCOMPARE(Load(folder + QStringLiteral("ic_selector.png")).width(), softBar.width() - right - scrollTop.width());
}

void TstExampleSkins::loadsWithoutMessage_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("largeLayout");
    QTest::newRow("midnight") << QStringLiteral("midnight") << QStringLiteral("Midnight v.1.0 Автор: Orvanta Team")
                              << 1;
    QTest::newRow("daylight") << QStringLiteral("daylight") << QStringLiteral("Daylight v.1.0 Автор: Orvanta Team")
                              << 0;
}

void TstExampleSkins::loadsWithoutMessage()
{
    QFETCH(QString, skin);
    QFETCH(QString, status);
    QFETCH(int, largeLayout);
    FakeDialogs dialogs;
    Preview preview(ProgramFolder(), dialogs);
    preview.setSkinFilePath(ExampleFolder(skin) + skin + QStringLiteral(".lss"));
    try {
        preview.LoadSkin();
        // The test runs no event loop, so a timer that the load has started is fired by hand
        // before the results are read.
        preview.fireTimerIfEnabled();
    } catch (const Error &error) {
        QFAIL(qPrintable(error.message()));
    }
    // Messages and errors are collected separately, and both lists must stay empty. Comparing the
    // lists prints the text if one does not.
    QCOMPARE(dialogs.messages, QStringList());
    QCOMPARE(dialogs.errors, QStringList());
    QCOMPARE(preview.statusText(), status);
    QCOMPARE(int(preview.state.LargeLayout), largeLayout);
}

void TstExampleSkins::defaultFolder()
{
    const QString folder = ProgramFolder() + QStringLiteral("default/");
    // The files with _s belong to the small layout, and the screen sizes are the same 176 by 205
    // and 128 by 149 that the example skins are checked against.
    const struct {
        const char *file;
        QSize size;
    } pictures[] = {
        {"top.png", {176, 15}},
        {"top_s.png", {128, 11}},
        {"screen.png", {176, 205}},
        {"screen_s.png", {128, 149}},
    };
    for (const auto &picture : pictures)
        QCOMPARE(Load(folder + QLatin1String(picture.file)).size(), picture.size);
    for (const char *icon : {"play.png", "pause.png", "play_s.png", "pause_s.png"}) {
        const QImage image = Load(folder + QLatin1String(icon));
        QVERIFY(!image.isNull());
        // White in the bottom-left corner is the key colour, as for the keyed pictures of the
        // skins.
        QCOMPARE(image.pixel(0, image.height() - 1), qRgb(255, 255, 255));
    }

    QFile captionFile(folder + QStringLiteral("lang.txt"));
    QVERIFY(captionFile.open(QIODevice::ReadOnly));
    QVERIFY(captionFile.readAll().count("\r\n") >= 184);
    FakeDialogs dialogs;
    const CaptionSet captions = LoadCaptions("default", QString(), ProgramFolder(), dialogs);
    QCOMPARE(dialogs.messages, QStringList());
    // A Cyrillic caption proves more than that the entry exists: it comes out right only if the
    // file's bytes are decoded with the right encoding.
    QCOMPARE(captions[20], QStringLiteral("Проводник"));
}

namespace {

// The stack as a painter draws it picture by picture: a clip keeps it from copying them.
QImage drawnStack(const PictureStack &stack, const QRect &rect)
{
    // A new QImage has undefined pixels, so the comparison relies on PaintStack covering the whole
    // rectangle.
    QImage image(rect.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    // The clip is the whole image, so it cuts nothing off. It is set before the translation and is
    // therefore in the image's own coordinates.
    painter.setClipRect(QRect(QPoint(0, 0), rect.size()));
    // Moves the rectangle's corner to the image's origin: for QRect(3, 200, 60, 50) the stack's
    // point (3, 200) lands on (0, 0).
    painter.translate(-rect.topLeft());
    PaintStack(painter, stack, QColor(0xef, 0xef, 0xef), Qt::black);
    painter.end();
    return image;
}

} // namespace

// Renderings copy the controls' pictures in where the window draws them: every screen of
// the examples comes out the same both ways, the whole client area and the screen alone.
void TstExampleSkins::copiedPicturesAreThoseDrawn_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("keys");
    for (const char *skin : {"midnight", "daylight"}) {
        const QString name = QString::fromLatin1(skin);
        // No keys are pressed in this row, so it compares the screen as it stands after loading.
        // The other rows reach their screens by the keys listed.
        QTest::addRow("%s, first screen", skin) << name << QStringList();
        QTest::addRow("%s, browser", skin) << name << QStringList{QStringLiteral("left")};
        QTest::addRow("%s, player", skin) << name << QStringList{QStringLiteral("left"), QStringLiteral("left")};
        QTest::addRow("%s, menu key", skin) << name << QStringList{QStringLiteral("menu")};
        QTest::addRow("%s, options", skin) << name << QStringList{QStringLiteral("right")};
        QTest::addRow("%s, row down and red", skin)
            << name << QStringList{QStringLiteral("left"), QStringLiteral("down"), QStringLiteral("red")};
    }
}

void TstExampleSkins::copiedPicturesAreThoseDrawn()
{
    QFETCH(QString, skin);
    QFETCH(QStringList, keys);
    FakeDialogs dialogs;
    Preview preview(ProgramFolder(), dialogs);
    preview.setSkinFilePath(ExampleFolder(skin) + skin + QStringLiteral(".lss"));
    preview.LoadSkin();
    preview.fireTimerIfEnabled();
    for (const QString &key : keys) {
        preview.keys.Click(key);
        // Firing the timer after each key finishes whatever the key left to it, so that the next
        // key and the comparison meet a settled screen.
        preview.fireTimerIfEnabled();
    }
    const PictureStack &stack = preview.stack;
    // Besides the client area, the shape and the screen, a small rectangle away from the origin
    // tests the offsets of pictures cut by its edges.
    for (const QRect &rect : {QRect(0, 0, PictureStack::ClientWidth, PictureStack::ClientHeight), stack.Shape,
                              preview.screenRect(), QRect(3, 200, 60, 50)}) {
        // Both ways get the same two colours, so a difference can only come from how the pictures
        // are put in.
        const QImage copied = RenderRect(stack, rect, QColor(0xef, 0xef, 0xef), Qt::black);
        QCOMPARE(copied, drawnStack(stack, rect));
    }
}

// Each kind of picture that a control may hold, copied where it can be and drawn where
// not, gives what the painter draws: 24- and 32-bit RGB (with a stray alpha byte), palette
// pictures (an index past the palette, a colour that is not opaque), cut at the control's
// size, keyed, and partly outside the rendered rectangle.
void TstExampleSkins::copiedPictureFormats_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("keyed");
    QTest::addColumn<QRect>("control");

    // Red follows x and green follows y, up to 220 and 200, so each pixel has a colour of its own.
    // A copy shifted by one pixel or with swapped channels shows up, and the key at the bottom
    // left matches just that one pixel.
    QImage rgb32(12, 9, QImage::Format_RGB32);
    for (int y = 0; y < rgb32.height(); ++y) {
        for (int x = 0; x < rgb32.width(); ++x)
            rgb32.setPixel(x, y, qRgb(20 * x, 25 * y, (x * y) % 2 ? 200 : 90));
    }
    QImage strayAlpha = rgb32.copy();
    // Clears the alpha byte of pixel (3, 2). RGB32 ignores that byte, so the picture must still
    // look the same, while a plain copy of the memory would carry the zero along.
    reinterpret_cast<QRgb *>(strayAlpha.scanLine(2))[3] &= 0x00ffffffu;
    QImage palette(12, 9, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(10, 20, 30)});
    for (int y = 0; y < palette.height(); ++y) {
        // The bottom-left pixel has index (0 + 16) % 4 = 0, red. When keyed, the picture therefore
        // loses a quarter of its pixels, spread over every row.
        for (int x = 0; x < palette.width(); ++x)
            palette.setPixel(x, y, (x + 2 * y) % 4);
    }
    QImage pastPalette = palette.copy();
    // Index 9 is past the four colours. It is written straight into the row because setPixel
    // refuses an index outside the colour table.
    pastPalette.scanLine(4)[5] = 9;
    QImage translucent = palette.copy();
    // Index 2 becomes half transparent blue, which must be blended with what lies below and so
    // cannot simply be copied.
    translucent.setColor(2, qRgba(0, 0, 255, 128));

    const QRect inside(40, 30, 12, 9);
    // Shows 7 by 5 of the 12 by 9 picture. The bottom-left pixel that gives the key falls in the
    // part cut off.
    const QRect cut(40, 30, 7, 5);
    // Five columns and four rows lie beyond the origin, so what stays visible is 7 by 5 and starts
    // at the picture's pixel (5, 4).
    const QRect outside(-5, -4, 12, 9);
    for (const bool keyed : {false, true}) {
        const char *how = keyed ? "keyed" : "plain";
        QTest::addRow("32-bit, %s", how) << rgb32 << keyed << inside;
        QTest::addRow("32-bit with a stray alpha byte, %s", how) << strayAlpha << keyed << inside;
        QTest::addRow("24-bit, %s", how) << rgb32.convertToFormat(QImage::Format_RGB888) << keyed << inside;
        QTest::addRow("24-bit cut, %s", how) << rgb32.convertToFormat(QImage::Format_RGB888) << keyed << cut;
        QTest::addRow("24-bit partly outside, %s", how)
            << rgb32.convertToFormat(QImage::Format_RGB888) << keyed << outside;
        QTest::addRow("palette, %s", how) << palette << keyed << inside;
        QTest::addRow("palette cut, %s", how) << palette << keyed << cut;
        QTest::addRow("palette index past its colours, %s", how) << pastPalette << keyed << inside;
        QTest::addRow("palette colour not opaque, %s", how) << translucent << keyed << inside;
        QTest::addRow("16-bit, %s", how) << rgb32.convertToFormat(QImage::Format_RGB16) << keyed << outside;
    }
}

void TstExampleSkins::copiedPictureFormats()
{
    QFETCH(QImage, picture);
    QFETCH(bool, keyed);
    QFETCH(QRect, control);
    PictureStack stack;
    // the key is the picture's bottom-left colour
    ImageSlot &slot = keyed ? stack.ic_menu : stack.ic_bg;
    slot.setPicture(picture);
    // Following has to stop before the size is set, so that the control can be 7 by 5 while its
    // picture stays 12 by 9.
    slot.stopFollowingPicture();
    slot.moveTo(control.left(), control.top());
    slot.setWidth(control.width());
    slot.setHeight(control.height());
    slot.show();
    // Large enough to hold the inner control, which ends at 52 by 39, with room around it where
    // the background must match too.
    const QRect rect(0, 0, 80, 60);
    QCOMPARE(RenderRect(stack, rect, QColor(0xef, 0xef, 0xef), Qt::black), drawnStack(stack, rect));
}

// The generated main() runs the slots in the order of their declaration, and the moc file below is
// needed because the class lives in this source file.
QTEST_MAIN(TstExampleSkins)
#include "tst_exampleskins.moc"
