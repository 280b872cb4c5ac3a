/*
 * Writes one skin to disk, opens it in a fresh preview for each data row, and checks what
 * ReadPixel reports for chosen window points. The slot rows start from a known slot and offset,
 * then compare the reported colour with a full render of the stack. The text rows go the other
 * way: they render the screen, search it for a colour reserved for one text, and ask for the
 * reading at that point. initTestCase must run first, because openAt loads the skin it leaves in
 * m_skin.
 */
#include "fakedialogs.h"
#include "previewfixture.h"
#include "render/pixelreading.h"

#include <QTest>

using namespace lsp;
using namespace fixture;

// Which slot, picture file and text the inspector names for a pixel of the screen,
// read from the stack and from the texts' own placements.
class TstPixelReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void slotPixels_data();
    void slotPixels();
    void textPixels_data();
    void textPixels();

private:
    void openAt(const QStringList &keys);

    PreviewRig m_rig;
    QString m_skin;
    FakeDialogs m_dialogs;
    // Declared last so that it is destroyed before m_rig and m_dialogs, which it is built from.
    std::unique_ptr<Preview> m_preview;
};

namespace {

// Both backdrop colours go to ReadPixel and RenderRect alike; with different values the colour
// comparison in slotPixels would mean nothing.
constexpr QRgb kGrey = 0xff808080u;
constexpr QRgb kBlack = 0xff000000u;

// Text colours that no picture of the fixture has.
const QMap<int, QByteArray> kTextColours = {
    {33, "00FFFF"}, // soft-key labels: yellow
    {35, "FF00FF"}, // title: magenta
    {37, "0080FF"}, // selected playlist row: orange
    {39, "FFFF00"}, // artist: cyan
};

QRgb ColourOfLine(int line)
{
    return ToQColor(ConfigTextToColour(kTextColours.value(line))).rgb();
}

} // namespace

void TstPixelReading::initTestCase()
{
    QMap<int, QByteArray> lines = PictureLines();
    // Replaces the colours on these lines, so that finding one on the screen identifies its text.
    for (auto it = kTextColours.cbegin(); it != kTextColours.cend(); ++it)
        lines[it.key()] = it.value();
    // the menu icon's three left columns are its key colour: the soft bar shows there
    const QList<Picture> pictures = With(SkinPictures(), {"ic_menu.png", {25, 12}, true, QColor(), 3});
    m_skin = m_rig.writeSkin(QStringLiteral("reading"), lines, pictures);
}

void TstPixelReading::openAt(const QStringList &keys)
{
    m_preview = std::make_unique<Preview>(m_rig.programFolder(), m_dialogs);
    load(*m_preview, m_skin);
    // The timer is fired by hand after loading and after each key, so the state is advanced
    // without waiting in an event loop.
    m_preview->fireTimerIfEnabled();
    for (const QString &key : keys) {
        QVERIFY(m_preview->keys.Click(key));
        m_preview->fireTimerIfEnabled();
    }
}

void TstPixelReading::slotPixels_data()
{
    QTest::addColumn<QString>("pointed");
    QTest::addColumn<QPoint>("inPointed");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("file");

    QTest::newRow("menu icon") << "ic_menu" << QPoint(10, 5) << "ic_menu"
                               << "ic_menu.png";
    // Column 1 lies within the keyed columns 0 to 2, so the expected slot differs from the pointed
    // one; column 10 in the row above lies outside them.
    QTest::newRow("menu icon keyed away shows the soft bar") << "ic_menu" << QPoint(1, 5) << "ic_softbar"
                                                             << "ic_softbar.png";
    QTest::newRow("title strip") << "ic_top" << QPoint(170, 3) << "ic_top"
                                 << "ic_top.png";
    QTest::newRow("program picture beneath the screen") << "p_top" << QPoint(3, 3) << "p_top"
                                                        << "default/top.png";
}

void TstPixelReading::slotPixels()
{
    QFETCH(QString, pointed);
    QFETCH(QPoint, inPointed);
    QFETCH(QString, slot);
    QFETCH(QString, file);
    openAt({});
    const PictureStack &stack = m_preview->stack;
    // Offsets are relative to the pointed slot, while ReadPixel takes window coordinates. The name
    // must exist in the stack, since the result of find is used directly.
    const QPoint window = stack.find(pointed)->rect().topLeft() + inPointed;
    const PixelReading reading = ReadPixel(stack, window, kGrey, kBlack);

    QVERIFY(reading.slot);
    QCOMPARE(reading.slot->name(), slot);
    QVERIFY2(reading.file.endsWith(QLatin1Char('/') + file), qPrintable(reading.file));
    // Measured from the slot that answered, not the one pointed at; the two differ in the
    // keyed-away row.
    QCOMPARE(reading.inPicture, window - reading.slot->rect().topLeft());
    QCOMPARE(reading.point, window - m_preview->screenRect().topLeft());
    QVERIFY(!reading.text);
    const QImage shown = RenderRect(stack, stack.Shape, QColor(kGrey), QColor(kBlack));
    // The rendered image starts at 0,0, so the shape's corner is subtracted from the window point.
    QCOMPARE(reading.colour, shown.pixel(window - stack.Shape.topLeft()));
}

void TstPixelReading::textPixels_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("colourLine");
    QTest::addColumn<QString>("slot");
    // A caption entry (>= 0) or, when -1, `literal`.
    QTest::addColumn<int>("caption");
    QTest::addColumn<QString>("literal");
    QTest::addColumn<QList<int>>("placingLines");

    QTest::newRow("title") << QStringList() << 35 << "txt_layer" << 20 << QString() << QList<int>();
    QTest::newRow("soft-key label on the soft bar")
        << QStringList() << 33 << "ic_softbar" << 18 << QString() << QList<int>();
    const QStringList playerMax = {QStringLiteral("left"), QStringLiteral("left")};
    // This row and the next expect the same string, so only the colour line and the placing lines
    // tell the two texts apart.
    QTest::newRow("artist field") << playerMax << 39 << "txt_layer" << -1 << "Artist3 - Song3" << QList<int>{5};
    QTest::newRow("selected playlist row")
        << playerMax << 37 << "txt_layer" << -1 << "Artist3 - Song3" << QList<int>{3, 12, 13};
}

void TstPixelReading::textPixels()
{
    QFETCH(QStringList, keys);
    QFETCH(int, colourLine);
    QFETCH(QString, slot);
    QFETCH(int, caption);
    QFETCH(QString, literal);
    QFETCH(QList<int>, placingLines);
    openAt(keys);

    // the first pixel of the text's own colour
    const QImage screen = RenderScreen(*m_preview);
    QPoint found(-1, -1);
    // Scans row by row from the top; a negative x means nothing found yet, and ends the outer loop
    // once a match is set.
    for (int y = 0; y < screen.height() && found.x() < 0; ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            // Alpha is forced to opaque so that only red, green and blue decide the match.
            if ((screen.pixel(x, y) | 0xff000000u) == ColourOfLine(colourLine)) {
                found = QPoint(x, y);
                break;
            }
        }
    }
    QVERIFY2(found.x() >= 0, "the text is not on the screen");

    const PixelReading reading = ReadPixel(m_preview->stack, m_preview->screenRect().topLeft() + found, kGrey, kBlack);
    QCOMPARE(reading.point, found);
    QCOMPARE(reading.colour, ColourOfLine(colourLine));
    QVERIFY(reading.slot);
    QCOMPARE(reading.slot->name(), slot);
    QVERIFY(reading.text);
    // Captions are looked up in the running preview, so the expected text follows what it loaded.
    QCOMPARE(reading.text->text, caption >= 0 ? m_preview->captions[caption] : literal);
    QCOMPARE(reading.text->colourLine, colourLine);
    QCOMPARE(reading.text->placingLines, placingLines);

    // the pixel beside the glyphs, in the slot's own colour, is no text's
    const ImageSlot &surface = *reading.slot;
    // Walks right along the same row, starting on the found pixel itself and passing over those in
    // the text colour. The first pixel of another colour settles the check; it may belong to a
    // different text, but not to this one.
    for (int x = reading.inPicture.x(); x < surface.width(); ++x) {
        const QPoint beside = surface.rect().topLeft() + QPoint(x, reading.inPicture.y());
        const PixelReading other = ReadPixel(m_preview->stack, beside, kGrey, kBlack);
        if (other.colour != ColourOfLine(colourLine)) {
            QVERIFY2(!other.text || other.text->colourLine != colourLine, qPrintable(QString::number(x)));
            return;
        }
    }
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not a header.
QTEST_MAIN(TstPixelReading)
#include "tst_pixelreading.moc"
