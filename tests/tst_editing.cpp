/*
 * Checks the editing of a skin's position and colour lines from single numbers in a line up to a
 * mouse drag on a loaded preview. The first tests work on bare text through WithLinePart and
 * LinePart, the next on a TuningHistory bound to a local config and palette, and the last on a
 * whole Preview. In the drag test an element found by MovableElements is moved by MovedLines, the
 * result goes through the history, and the outline is compared with where the picture stack really
 * drew the element. Undo must bring back the earlier bytes, and a saved file may differ only in
 * the moved line.
 */
#include "editing/lineform.h"
#include "editing/movableelements.h"
#include "editing/positionlines.h"
#include "editing/previewtuning.h"
#include "editing/tuninghistory.h"
#include "fakedialogs.h"
#include "previewfixture.h"
#include "skin/lsperror.h"

#include <QSignalSpy>
#include <QTest>

using namespace lsp;

class TestEditing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void linePartKeepsForm_data();
    void linePartKeepsForm();
    void brokenLineIsNotRewritten();
    void everyPositionLineReadsBack();
    void stepsUndoAndRedo();
    void gestureIsOneStep();
    void revertToFile();
    void dragMovesTheElement_data();
    void dragMovesTheElement();
    void saveChangesOnlyTheMovedLine();
};

namespace {

using Lines = TuningHistory::Lines;

// Where the render put an element, from the screen area's top-left corner: the slot that
// the line places, or the first text that the element's lines placed.
QRect Rendered(const Preview &preview, int line)
{
    const PictureStack &s = preview.stack;
    const QPoint screen = preview.screenRect().topLeft();
    // Slots know their own rectangle, which is in the stack's coordinates. Subtracting the
    // screen's corner makes it comparable with the rectangles of MovableElements.
    if (line == 3)
        return s.ic_notify.rect().translated(-screen);
    // The play-state icon has one slot per player screen, so the current screen decides which of
    // the two is measured.
    if (line == 4)
        return (preview.state.CurrentScreen == Screen::PlayerMax ? s.ic_pl_ep : s.ic_pl_ps).rect().translated(-screen);
    if (line == 20)
        return s.ic_selector.rect().translated(-screen);
    const QList<int> placing = line == 12 ? QList<int>{3, 12, 13} : QList<int>{line};
    for (const TextPlacement &text : s.txt_layer.texts()) {
        // Only the position of a text is known here, so its size is given as 0 by 0. Callers use
        // that size to tell a text from a slot.
        if (text.placingLines == placing)
            return QRect(text.at + s.txt_layer.rect().topLeft() - screen, QSize(0, 0));
    }
    // The size of -1 by -1 means "not drawn". It is neither valid nor equal to the 0 by 0 of a
    // text, so the drag test's check rejects it.
    return QRect(0, 0, -1, -1);
}

std::optional<MovableElement> Element(const Preview &preview, int line)
{
    // The element is returned as a copy, so a caller can keep using it as the starting point while
    // the preview changes.
    for (const MovableElement &element : MovableElements(preview)) {
        if (element.line == line)
            return element;
    }
    return std::nullopt;
}

} // namespace

void TestEditing::linePartKeepsForm_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    // The shapes travel through the table as int, which needs no metatype registration, and the
    // test casts them back.
    const int integer = int(LineShape::Integer), pair = int(LineShape::Pair), triple = int(LineShape::Triple),
              head = int(LineShape::ListHead);
    QTest::newRow("integer") << QByteArray("20") << integer << 0 << 27 << QByteArray("27");
    QTest::newRow("pair, second") << QByteArray("5;3") << pair << 1 << 12 << QByteArray("5;12");
    QTest::newRow("triple x") << QByteArray("5;100;3") << triple << 0 << -4 << QByteArray("-4;100;3");
    // The middle number of a triple is the width; x is part 0 and y is part 2.
    QTest::newRow("triple width") << QByteArray("5;100;3") << triple << 1 << 90 << QByteArray("5;90;3");
    QTest::newRow("triple y") << QByteArray("5;100;3") << triple << 2 << 17 << QByteArray("5;100;17");
    QTest::newRow("blanks before") << QByteArray("  5; 100; 3") << triple << 1 << 7 << QByteArray("  5; 7; 3");
    QTest::newRow("dollar hex, upper") << QByteArray("$1A;2") << pair << 0 << 0x2B << QByteArray("$2B;2");
    QTest::newRow("0x hex, lower") << QByteArray("0xa;2") << pair << 0 << 0xfc << QByteArray("0xfc;2");
    // A negative value under a hex prefix without a minus is written as 32-bit two's complement,
    // so -1 becomes FFFFFFFF and must read back as -1. The next row has a minus in the text
    // already and keeps that form instead.
    QTest::newRow("hex, negative wraps") << QByteArray("$10;2") << pair << 0 << -1 << QByteArray("$FFFFFFFF;2");
    QTest::newRow("hex with minus") << QByteArray("-$10;2") << pair << 0 << -3 << QByteArray("-$3;2");
    QTest::newRow("explicit plus") << QByteArray("+5;2") << pair << 0 << 6 << QByteArray("+6;2");
    QTest::newRow("plus turns minus") << QByteArray("+5;2") << pair << 0 << -6 << QByteArray("-6;2");
    // The padded width is kept: three digits "005" with the value 12 give "012", not "12" or
    // "0012".
    QTest::newRow("leading zeros") << QByteArray("005;2") << pair << 0 << 12 << QByteArray("012;2");
    QTest::newRow("list head keeps tail") << QByteArray("20;1;2;3") << head << 0 << 25 << QByteArray("25;1;2;3");
    // INT_MIN is the edge case of writing a sign and a magnitude, since 2147483648 does not fit an
    // int.
    QTest::newRow("int range end") << QByteArray("0") << integer << 0 << INT_MIN << QByteArray("-2147483648");
}

void TestEditing::linePartKeepsForm()
{
    QFETCH(QByteArray, line);
    QFETCH(int, shape);
    QFETCH(int, part);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    const QByteArray edited = WithLinePart(line, LineShape(shape), part, value);
    QCOMPARE(edited, expected);
    // Reading the number back proves that the kept notation still means the value, which matters
    // for the hex rows.
    QCOMPARE(LinePart(edited, LineShape(shape), part), value);
}

void TestEditing::brokenLineIsNotRewritten()
{
    // The unreadable "x" is the very part being replaced, and the edit is refused all the same. In
    // the line below it is a missing second number that stops an edit of the first.
    QVERIFY_THROWS_EXCEPTION(Error, WithLinePart("5;x;3", LineShape::Triple, 1, 4));
    QVERIFY_THROWS_EXCEPTION(Error, WithLinePart("5", LineShape::Pair, 0, 4));
}

void TestEditing::everyPositionLineReadsBack()
{
    // Each number of each line changes only itself.
    for (const PositionLine &position : PositionLines()) {
        // The sample numbers count up from 1, so an untouched part must still read as its index
        // plus one. Editing part 1 of a triple gives "1;41;3", where parts 0 and 2 read 1 and 3.
        const QByteArray line = position.shape == LineShape::Triple     ? "1;2;3"
                                : position.shape == LineShape::Pair     ? "1;2"
                                : position.shape == LineShape::ListHead ? "1;9"
                                                                        : "1";
        for (int part = 0; part < position.parts.size(); ++part) {
            const QByteArray edited = WithLinePart(line, position.shape, part, 40 + part);
            for (int other = 0; other < position.parts.size(); ++other)
                QCOMPARE(LinePart(edited, position.shape, other), other == part ? 40 + part : other + 1);
        }
    }
    QCOMPARE(FindPositionLine(20)->parts.size(), 2);
    QVERIFY(!FindPositionLine(9));
}

void TestEditing::stepsUndoAndRedo()
{
    SkinConfig config;
    config[5] = "5;100;3";
    config[39] = "0000FF";
    SkinPalette palette;
    // The history works on the caller's config and palette, so both must outlive it. The lines are
    // filled in first, because these contents are the unmodified state that undo returns to.
    TuningHistory history(config, palette);
    QSignalSpy changed(&history, &TuningHistory::linesChanged);

    history.setLine(5, "9;100;3", "move");
    history.setLine(39, "00FF00", "colour");
    history.setLine(39, "00FF00", "no change");
    QCOMPARE(history.undoStack().count(), 2);
    QCOMPARE(palette[SkinPalette::ArtistColor], ColourValue(0x00FF00));
    QVERIFY(history.modified());

    history.undoStack().undo();
    QCOMPARE(config[39], QByteArray("0000FF"));
    // A colour line has two copies of its state, the text and the palette entry, and undo has to
    // restore both.
    QCOMPARE(palette[SkinPalette::ArtistColor], ColourValue(0x0000FF));
    history.undoStack().undo();
    QCOMPARE(config[5], QByteArray("5;100;3"));
    QVERIFY(!history.modified());
    history.undoStack().redo();
    QCOMPARE(config[5], QByteArray("9;100;3"));
    // Two edits, two undos and one redo make five signals; the call that changed nothing sent
    // none.
    QCOMPARE(changed.count(), 5);
    QCOMPARE(changed.last().first().value<QList<int>>(), QList<int>{5});
}

void TestEditing::gestureIsOneStep()
{
    SkinConfig config;
    config[4] = "10;2";
    SkinPalette palette;
    TuningHistory history(config, palette);
    history.beginGesture("drag");
    // Twenty moves, from 11 to 30, fall between begin and end. They must take effect in the config
    // yet leave a single step, so one undo goes back to 10 and not to 29.
    for (int x = 11; x <= 30; ++x)
        history.setLine(4, QByteArray::number(x) + ";2", QString());
    history.endGesture();
    QCOMPARE(config[4], QByteArray("30;2"));
    QCOMPARE(history.undoStack().count(), 1);
    history.undoStack().undo();
    QCOMPARE(config[4], QByteArray("10;2"));

    // A gesture that ends where it began leaves no step.
    history.beginGesture("drag back");
    history.setLine(4, "11;2", QString());
    history.setLine(4, "10;2", QString());
    history.endGesture();
    // The index is checked because the count could not tell. The undone drag still waits for redo,
    // so the count is 1, and a new step would replace it and leave 1 as well, but would move the
    // index to 1.
    QCOMPARE(history.undoStack().index(), 0);
}

void TestEditing::revertToFile()
{
    SkinConfig disk;
    disk[20] = "4;4";
    disk[0] = "not a colour";
    SkinConfig config = disk;
    SkinPalette palette;
    // This start colour differs from the FFFFFF set below, so the check after the revert shows
    // that the last convertible colour stays and not the first.
    palette[SkinPalette::BackColor] = 0x123456;
    TuningHistory history(config, palette);
    history.setLine(20, "6;2", "margins");
    history.setLine(0, "FFFFFF", "back");
    history.revertTo(disk, "revert");
    QCOMPARE(config.ToBytes(), disk.ToBytes());
    // An unconvertible colour line keeps the colour shown.
    QCOMPARE(palette[SkinPalette::BackColor], ColourValue(0xFFFFFF));
    // A single undo takes the revert back and returns to the edited text, not to the file's.
    history.undoStack().undo();
    QCOMPARE(config[20], QByteArray("6;2"));
}

void TestEditing::dragMovesTheElement_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("line");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("rightEdge");
    QTest::addColumn<Lines>("expected");
    QTest::addColumn<QPoint>("moved");
    // Change in the outline's width, which is not 0 only when a right edge is dragged.
    QTest::addColumn<int>("widened");

    // The skin's lines: fields "5;100;2", "5;100;8", "120;50;2", "120;50;8", play-state
    // offset "2;3", notify bar 18, playlist 4 and 7, margins "3;4".
    QTest::newRow("artist field") << Screen::PlayerMax << 5 << QPoint(3, 4) << false << Lines{{5, "8;100;6"}}
                                  << QPoint(3, 4) << 0;
    QTest::newRow("counter field") << Screen::PlayerMax << 8 << QPoint(-5, 1) << false << Lines{{8, "115;50;9"}}
                                   << QPoint(-5, 1) << 0;
    // Dragging the right edge changes the width alone: 50 - 10 = 40, while x, y and the vertical
    // part of the drag are left out.
    QTest::newRow("time field's right edge")
        << Screen::PlayerMax << 7 << QPoint(-10, 3) << true << Lines{{7, "120;40;2"}} << QPoint(0, 0) << -10;
    QTest::newRow("song field over the list")
        << Screen::PlayerMin << 6 << QPoint(2, -3) << false << Lines{{6, "7;100;5"}} << QPoint(2, -3) << 0;
    QTest::newRow("play-state icon") << Screen::PlayerMax << 4 << QPoint(5, 6) << false << Lines{{4, "7;9"}}
                                     << QPoint(5, 6) << 0;
    QTest::newRow("play-state icon over the list")
        << Screen::PlayerMin << 4 << QPoint(-1, 2) << false << Lines{{4, "1;5"}} << QPoint(-1, 2) << 0;
    // The number grows as the bar goes up: 18 - (-5) = 23. The bar does not move sideways, so the
    // 7 has no effect.
    QTest::newRow("notify bar over the list")
        << Screen::PlayerMin << 3 << QPoint(7, -5) << false << Lines{{3, "23"}} << QPoint(0, -5) << 0;
    QTest::newRow("playlist") << Screen::PlayerMax << 12 << QPoint(2, 3) << false << Lines{{12, "7;0"}, {13, "9;0"}}
                              << QPoint(2, 3) << 0;
    // Moving the bar shifts both margins in opposite directions, 3 + 2 = 5 and 4 - 2 = 2, which
    // keeps its width. The 9 down is ignored.
    QTest::newRow("selection bar") << Screen::Options << 20 << QPoint(2, 9) << false << Lines{{20, "5;2"}}
                                   << QPoint(2, 0) << 0;
    // The left margin cannot go below 0, so a drag of -5 ends at -3. The right margin follows the
    // move actually made, 4 + 3 = 7, and the width stays.
    QTest::newRow("selection bar stops at the left edge")
        << Screen::Options << 20 << QPoint(-5, 0) << false << Lines{{20, "0;7"}} << QPoint(-3, 0) << 0;
    // Here only the right margin changes, 4 + 3 = 7, and the bar becomes 3 narrower.
    QTest::newRow("selection bar's right edge")
        << Screen::Options << 20 << QPoint(-3, 0) << true << Lines{{20, "3;7"}} << QPoint(0, 0) << -3;
}

void TestEditing::dragMovesTheElement()
{
    QFETCH(QString, screen);
    QFETCH(int, line);
    QFETCH(QPoint, delta);
    QFETCH(bool, rightEdge);
    QFETCH(Lines, expected);
    QFETCH(QPoint, moved);
    QFETCH(int, widened);

    fixture::PreviewRig rig;
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[18] = "true"; // the song field has a text of its own
    lines[23] = "true"; // and so has the counter
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    fixture::load(preview, rig.writeSkin("skin", lines));
    preview.state.CurrentScreen = screen;
    // The stack must be composed for the chosen screen before it is measured, since the outlines
    // and the drawn positions both depend on that screen.
    preview.ComposePictureLayer();
    const QByteArray before = preview.config.ToBytes();

    std::optional<MovableElement> element = Element(preview, line);
    QVERIFY(element);
    const QRect drawn = Rendered(preview, line);
    QVERIFY(drawn.isValid() || drawn.size() == QSize(0, 0));
    // the outline stands where the render drew the element, and is as large as a slot
    QCOMPARE(element->rect.topLeft(), drawn.topLeft());
    if (drawn.isValid())
        QCOMPARE(element->rect.size(), drawn.size());
    const int width = element->rect.width();

    // a drag, pixel by pixel, is one step
    TuningHistory &history = PreviewTuning::of(preview).history();
    // Each move is worked out from this copy and the whole distance so far, not from the previous
    // move. Rounded quarter steps therefore do not add up to an error, and the fourth step is
    // exactly delta.
    const SkinConfig start = preview.config;
    history.beginGesture(QStringLiteral("drag"));
    for (int step = 1; step <= 4; ++step)
        history.setLines(MovedLines(start, *element, delta * step / 4, rightEdge), QString());
    history.endGesture();
    QCOMPARE(history.undoStack().count(), 1);

    // Comparing the whole config with the start plus the expected lines also catches a drag that
    // touches some other line.
    SkinConfig wanted = start;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        wanted[it.key()] = it.value();
    QCOMPARE(preview.config.ToBytes(), wanted.ToBytes());
    // Nothing is recomposed by hand here, so this also checks that a change through the history
    // redraws the preview.
    QCOMPARE(Rendered(preview, line).topLeft(), drawn.topLeft() + moved);
    // The old element is a copy from before the drag, so the outline is looked up again.
    element = Element(preview, line);
    QVERIFY(element);
    QCOMPARE(element->rect.topLeft(), drawn.topLeft() + moved);
    QCOMPARE(element->rect.width(), width + widened);
    if (drawn.isValid())
        QCOMPARE(Rendered(preview, line).size(), element->rect.size());

    history.undoStack().undo();
    QCOMPARE(preview.config.ToBytes(), before);
    QCOMPARE(Rendered(preview, line).topLeft(), drawn.topLeft());
}

void TestEditing::saveChangesOnlyTheMovedLine()
{
    fixture::PreviewRig rig;
    QMap<int, QByteArray> lines = fixture::PictureLines();
    // This line mixes a leading blank, a hex number, an inner blank and leading zeros, so the
    // saved text shows whether the form of each number survives a move.
    lines[5] = " $05; 100;002";
    // The byte 0xff is not valid UTF-8, so the line would come back altered if it were decoded as
    // such on the way through load and save.
    lines[10] = "any bytes \xff";
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    const QString path = rig.writeSkin("skin", lines);
    fixture::load(preview, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    preview.state.CurrentScreen = Screen::PlayerMax;
    preview.ComposePictureLayer();

    TuningHistory &history = PreviewTuning::of(preview).history();
    history.setLines(MovedLines(preview.config, *Element(preview, 5), QPoint(11, -1), false), QStringLiteral("move"));
    // back to the file's bytes as one step, and forward again
    PreviewTuning::of(preview).revertToFile();
    QCOMPARE(preview.config.ToBytes(), original);
    // The undo takes back the revert, not the move, so the config to be saved holds the moved line
    // again.
    history.undoStack().undo();
    preview.config.Write(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = original;
    // 5 + 11 = 16 is $10 in hex, and 2 - 1 = 1 keeps its three digits as 001. The rest of the
    // expected bytes are those of the original file.
    expected.replace(" $05; 100;002", " $10; 100;001");
    QCOMPARE(file.readAll(), expected);
    file.close();
}

// QTEST_MAIN supplies main(), which runs the private slots. The moc output is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
