#pragma once

#include "editing/tuninghistory.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace lsp {

class PhoneModel;
class SkinConfig;

// How a number of a line follows a drag: along x, along y, or with the element's right
// edge; `sign` is -1 where the number grows the other way (a right margin, the notify
// bar's height that grows as its top goes up).
struct ElementBinding {
    enum Axis { X, Y, RightEdge };
    int line;
    int part;
    Axis axis;
    int sign = 1;
};

// Something on the screen shown that configuration lines place or size: where the
// phone draws it and the numbers that a drag changes.
struct MovableElement {
    QString name;
    // The line that names it; it may take numbers from a second line too.
    int line;
    // In pixels from the screen area's top-left corner.
    QRect rect;
    QList<ElementBinding> bindings;

    bool hasRightEdge() const;
};

// The movable elements of the screen the phone shows now, from its last composition:
// the fields x..x+w at their y under the notify bar's top, the play-state icon, the
// selection bar between its margins, the notify bar of the small player and the
// playlist of the large one.
QList<MovableElement> MovableElements(const PhoneModel &phone);

// The element that a configuration line places or sizes on the screen shown: the one it
// names, or else one that takes a number from it; nullopt when the screen has none.
std::optional<MovableElement> ElementOfLine(const PhoneModel &phone, int line);

// The lines of `config` with `element` moved by `delta` skin pixels (only its right edge,
// by delta.x(), when `rightEdge`). A move that would take a number out of its range is
// shortened on that axis, so that an element never changes size by running into a
// limit. Throws Error when a line does not convert.
TuningHistory::Lines MovedLines(const SkinConfig &config, const MovableElement &element, QPoint delta, bool rightEdge);

} // namespace lsp
