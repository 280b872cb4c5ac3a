#include "editing/positionlines.h"

#include "skin/previewstate.h"

#include <QCoreApplication>

namespace lsp {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PositionLines", text);
}

constexpr int kFarPlace = 999;

PositionPart place(const char *label)
{
    return {tr(label), -kFarPlace, kFarPlace};
}

PositionPart size(const char *label)
{
    return {tr(label), 0, kFarPlace};
}

QList<PositionLine> makeLines()
{
    const QStringList players = {Screen::PlayerMax, Screen::PlayerMin};
    const QStringList lists = {Screen::PlayerMax, Screen::PlayerMin, Screen::Browser, Screen::Options};
    const auto field = [&](int line, const char *label, QStringList screens) {
        return PositionLine{line, LineShape::Triple, tr(label), {place("x"), size("width"), place("y")}, screens};
    };
    return {
        {3, LineShape::Integer, tr("Notify bar height"), {size("height")}, players},
        {4, LineShape::Pair, tr("Play-state icon"), {place("x"), place("y")}, players},
        field(5, "Artist field", players),
        field(6, "Song field", players),
        field(7, "Time/Volume field", players),
        field(8, "Counter field", {Screen::PlayerMax}),
        {12, LineShape::ListHead, tr("Playlist below the notify bar"), {place("distance")}, players},
        {13, LineShape::ListHead, tr("Playlist texts"), {place("x")}, {Screen::PlayerMax}},
        {20, LineShape::Pair, tr("Selection bar margins"), {size("left"), size("right")}, lists},
    };
}

} // namespace

const QList<PositionLine> &PositionLines()
{
    // Built at first use, after the translations are installed.
    static const QList<PositionLine> lines = makeLines();
    return lines;
}

const PositionLine *FindPositionLine(int line)
{
    for (const PositionLine &position : PositionLines()) {
        if (position.line == line)
            return &position;
    }
    return nullptr;
}

} // namespace lsp
