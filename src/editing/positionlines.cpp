/*
 * Holds the table of the configuration lines that place or size something, built once and searched
 * by line number. Each entry gives the line's shape, its translated label, the range of each
 * number and the screens it concerns. The parts stand in the order of the numbers in the line, so
 * an index into them is also the part number that LinePart and WithLinePart take.
 */
#include "editing/positionlines.h"

#include "skin/previewstate.h"

#include <QCoreApplication>

namespace lsp {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("PositionLines", text);
}

constexpr int kFarPlace = 999;

// Positions and distances may be negative: -999 to 999.
PositionPart place(const char *label)
{
    return {translated(label), -kFarPlace, kFarPlace};
}

// Widths, heights and margins start at 0, which is what stops a drag from making them negative.
PositionPart size(const char *label)
{
    return {translated(label), 0, kFarPlace};
}

QList<PositionLine> makeLines()
{
    const QStringList players = {Screen::PlayerMax, Screen::PlayerMin};
    const QStringList lists = {Screen::PlayerMax, Screen::PlayerMin, Screen::Browser, Screen::Options};
    // The order x, width, y is that of the line, and the bindings of the fields rely on it as
    // parts 0, 1 and 2.
    const auto field = [&](int line, const char *label, QStringList screens) {
        return PositionLine{line,
                            LineShape::Triple,
                            translated(label),
                            {place(QT_TRANSLATE_NOOP("PositionLines", "x")),
                             size(QT_TRANSLATE_NOOP("PositionLines", "width")),
                             place(QT_TRANSLATE_NOOP("PositionLines", "y"))},
                            screens};
    };
    // The two ListHead entries describe just the number before the first ";"; an edit of that part
    // keeps the rest of the line as it was.
    return {
        {3,
         LineShape::Integer,
         translated(QT_TRANSLATE_NOOP("PositionLines", "Notify bar height")),
         {size(QT_TRANSLATE_NOOP("PositionLines", "height"))},
         players},
        {4,
         LineShape::Pair,
         translated(QT_TRANSLATE_NOOP("PositionLines", "Play-state icon")),
         {place(QT_TRANSLATE_NOOP("PositionLines", "x")), place(QT_TRANSLATE_NOOP("PositionLines", "y"))},
         players},
        field(5, QT_TRANSLATE_NOOP("PositionLines", "Artist field"), players),
        field(6, QT_TRANSLATE_NOOP("PositionLines", "Song field"), players),
        field(7, QT_TRANSLATE_NOOP("PositionLines", "Time/Volume field"), players),
        field(8, QT_TRANSLATE_NOOP("PositionLines", "Counter field"), {Screen::PlayerMax}),
        {12,
         LineShape::ListHead,
         translated(QT_TRANSLATE_NOOP("PositionLines", "Playlist below the notify bar")),
         {place(QT_TRANSLATE_NOOP("PositionLines", "distance"))},
         players},
        {13,
         LineShape::ListHead,
         translated(QT_TRANSLATE_NOOP("PositionLines", "Playlist texts")),
         {place(QT_TRANSLATE_NOOP("PositionLines", "x"))},
         {Screen::PlayerMax}},
        {20,
         LineShape::Pair,
         translated(QT_TRANSLATE_NOOP("PositionLines", "Selection bar margins")),
         {size(QT_TRANSLATE_NOOP("PositionLines", "left")), size(QT_TRANSLATE_NOOP("PositionLines", "right"))},
         lists},
    };
}

} // namespace

const QList<PositionLine> &PositionLines()
{
    // Built at first use, after the translations are installed.
    static const QList<PositionLine> lines = makeLines();
    // The labels keep the language of the first call. The list is not changed afterwards, so
    // pointers into it stay valid.
    return lines;
}

// Null for a line without an entry, so a caller with an arbitrary line number has to test the
// result.
const PositionLine *FindPositionLine(int line)
{
    for (const PositionLine &position : PositionLines()) {
        if (position.line == line)
            return &position;
    }
    return nullptr;
}

} // namespace lsp
