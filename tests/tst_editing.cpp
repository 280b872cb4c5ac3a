#include "editing/lineform.h"
#include "editing/positionlines.h"
#include "editing/tuninghistory.h"
#include "skin/lsperror.h"

#include <QSignalSpy>
#include <QTest>

using namespace lsp;

class TestEditing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linePartKeepsForm_data();
    void linePartKeepsForm();
    void brokenLineIsNotRewritten();
    void everyPositionLineReadsBack();
    void stepsUndoAndRedo();
    void gestureIsOneStep();
    void revertToFile();
};

void TestEditing::linePartKeepsForm_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");

    const int integer = int(LineShape::Integer), pair = int(LineShape::Pair), triple = int(LineShape::Triple),
              head = int(LineShape::ListHead);
    QTest::newRow("integer") << QByteArray("20") << integer << 0 << 27 << QByteArray("27");
    QTest::newRow("pair, second") << QByteArray("5;3") << pair << 1 << 12 << QByteArray("5;12");
    QTest::newRow("triple x") << QByteArray("5;100;3") << triple << 0 << -4 << QByteArray("-4;100;3");
    QTest::newRow("triple width") << QByteArray("5;100;3") << triple << 1 << 90 << QByteArray("5;90;3");
    QTest::newRow("triple y") << QByteArray("5;100;3") << triple << 2 << 17 << QByteArray("5;100;17");
    QTest::newRow("blanks before") << QByteArray("  5; 100; 3") << triple << 1 << 7 << QByteArray("  5; 7; 3");
    QTest::newRow("dollar hex, upper") << QByteArray("$1A;2") << pair << 0 << 0x2B << QByteArray("$2B;2");
    QTest::newRow("0x hex, lower") << QByteArray("0xa;2") << pair << 0 << 0xfc << QByteArray("0xfc;2");
    QTest::newRow("hex, negative wraps") << QByteArray("$10;2") << pair << 0 << -1 << QByteArray("$FFFFFFFF;2");
    QTest::newRow("hex with minus") << QByteArray("-$10;2") << pair << 0 << -3 << QByteArray("-$3;2");
    QTest::newRow("explicit plus") << QByteArray("+5;2") << pair << 0 << 6 << QByteArray("+6;2");
    QTest::newRow("plus turns minus") << QByteArray("+5;2") << pair << 0 << -6 << QByteArray("-6;2");
    QTest::newRow("leading zeros") << QByteArray("005;2") << pair << 0 << 12 << QByteArray("012;2");
    QTest::newRow("list head keeps tail") << QByteArray("20;1;2;3") << head << 0 << 25 << QByteArray("25;1;2;3");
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
    QCOMPARE(LinePart(edited, LineShape(shape), part), value);
}

void TestEditing::brokenLineIsNotRewritten()
{
    QVERIFY_THROWS_EXCEPTION(Error, WithLinePart("5;x;3", LineShape::Triple, 1, 4));
    QVERIFY_THROWS_EXCEPTION(Error, WithLinePart("5", LineShape::Pair, 0, 4));
}

void TestEditing::everyPositionLineReadsBack()
{
    // Each number of each line changes only itself.
    for (const PositionLine &position : PositionLines()) {
        const QByteArray line = position.shape == LineShape::Triple  ? "1;2;3"
                                : position.shape == LineShape::Pair  ? "1;2"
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
    QCOMPARE(palette[SkinPalette::ArtistColor], ColourValue(0x0000FF));
    history.undoStack().undo();
    QCOMPARE(config[5], QByteArray("5;100;3"));
    QVERIFY(!history.modified());
    history.undoStack().redo();
    QCOMPARE(config[5], QByteArray("9;100;3"));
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
    QCOMPARE(history.undoStack().index(), 0);
}

void TestEditing::revertToFile()
{
    SkinConfig disk;
    disk[20] = "4;4";
    disk[0] = "not a colour";
    SkinConfig config = disk;
    SkinPalette palette;
    palette[SkinPalette::BackColor] = 0x123456;
    TuningHistory history(config, palette);
    history.setLine(20, "6;2", "margins");
    history.setLine(0, "FFFFFF", "back");
    history.revertTo(disk, "revert");
    QCOMPARE(config.ToBytes(), disk.ToBytes());
    // An unconvertible colour line keeps the colour shown.
    QCOMPARE(palette[SkinPalette::BackColor], ColourValue(0xFFFFFF));
    history.undoStack().undo();
    QCOMPARE(config[20], QByteArray("6;2"));
}

QTEST_GUILESS_MAIN(TestEditing)
#include "tst_editing.moc"
