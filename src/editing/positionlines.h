#pragma once

#include "editing/lineform.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// A number of a position line: its label and the least value the phone can use (sizes
// and margins cannot go below 0; places can, off the screen's edge).
struct PositionPart {
    QString label;
    int minimum;
    int maximum;
};

// A configuration line that places or sizes something on the phone.
struct PositionLine {
    int line;
    LineShape shape;
    QString label;
    QList<PositionPart> parts;
    // The screens that draw with it, as ScreenName strings.
    QStringList screens;
};

// Every position line, in line order. Labels are translated.
const QList<PositionLine> &PositionLines();
// The position line of a configuration line; nullptr when the line places nothing.
const PositionLine *FindPositionLine(int line);

} // namespace lsp
