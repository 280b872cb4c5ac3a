/*
 * Turns the phone's last composition into a list of draggable elements, and a drag back into
 * changed configuration lines. Each element carries bindings that say which number of which line
 * follows which axis and with what sign, so MovedLines needs no knowledge of the kinds of element.
 * The rectangles are for display and hit-testing in screen-area pixels, while the moves are
 * computed from the configuration's numbers. Every line used in a binding needs an entry in
 * PositionLines, which supplies its name, shape and ranges.
 */
#include "editing/movableelements.h"

#include "editing/positionlines.h"
#include "render/phonemodel.h"
#include "skin/convert.h"
#include "skin/linesplit.h"
#include "skin/lsperror.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cmath>

namespace lsp {

namespace {

// The context has to match the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation.
QString translated(const char *text)
{
    return QCoreApplication::translate("PositionLines", text);
}

// The height of a text line of that size, as the face draws it at 96 dots per inch.
int TextHeight(int points)
{
    // 11 points give 14.67, rounded to 15 pixels; 10 points give 13.33, rounded to 13.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QRect InScreen(const PhoneModel &phone, const QRect &windowRect)
{
    return windowRect.translated(-phone.screenRect().topLeft());
}

// A field of width 0 or less would give an empty rectangle; the top-left corner stays and the size
// grows to 1.
QRect AtLeastOnePixel(QRect rect)
{
    rect.setWidth(std::max(rect.width(), 1));
    rect.setHeight(std::max(rect.height(), 1));
    return rect;
}

void AddFields(const PhoneModel &phone, QList<MovableElement> &elements, QList<int> lines, int points)
{
    const PictureStack &s = phone.stack;
    // The texts are drawn on the text layer, under the notify bar's top as last placed.
    const QPoint layer = s.txt_layer.rect().topLeft() - phone.screenRect().topLeft();
    // Relative to the text layer, since translated(layer) below adds the layer's own offset.
    const int notifyTop = s.ic_notify.top() - phone.state.OriginY;
    for (const int line : lines) {
        // The line holds x;width;y, so y is part 2 and the width is part 1 in the bindings. A
        // number that does not convert throws, and MovableElements catches it.
        const FieldParts parts = SplitField(phone.config[line]);
        const int x = StrToInt(parts.x);
        const int w = StrToInt(parts.w);
        const int y = StrToInt(parts.y);
        elements.append(
            {FindPositionLine(line)->label,
             line,
             AtLeastOnePixel(QRect(x, notifyTop + y, w, TextHeight(points)).translated(layer)),
             {{line, 0, ElementBinding::X}, {line, 2, ElementBinding::Y}, {line, 1, ElementBinding::RightEdge}}});
    }
}

void AddPlayStateIcon(const PhoneModel &phone, QList<MovableElement> &elements, const ImageSlot &icon)
{
    elements.append({FindPositionLine(4)->label,
                     4,
                     AtLeastOnePixel(InScreen(phone, icon.rect())),
                     {{4, 0, ElementBinding::X}, {4, 1, ElementBinding::Y}}});
}

// `widthByMargins`: the bar's width is what the two margins leave of the soft bar's, so
// moving it takes from one margin what it gives to the other.
void AddSelector(const PhoneModel &phone, QList<MovableElement> &elements, bool widthByMargins)
{
    const ImageSlot &bar = phone.stack.ic_selector;
    if (!bar.visible())
        return;
    // The second number is the right margin, hence the -1: pulling the right edge 5 pixels to the
    // right lowers it by 5.
    MovableElement element{FindPositionLine(20)->label,
                           20,
                           AtLeastOnePixel(InScreen(phone, bar.rect())),
                           {{20, 0, ElementBinding::X}, {20, 1, ElementBinding::RightEdge, -1}}};
    // A second binding on the same number, used when the whole bar moves: 5 pixels to the right
    // turn margins 10 and 20 into 15 and 15, so the width stays.
    if (widthByMargins)
        element.bindings.append({20, 1, ElementBinding::X, -1});
    elements.append(element);
}

void AddPlaylist(const PhoneModel &phone, QList<MovableElement> &elements, bool large)
{
    const PictureStack &s = phone.stack;
    const QPoint layer = s.txt_layer.rect().topLeft() - phone.screenRect().topLeft();
    const int S = StrToInt(phone.config[3]);
    const int A = StrToInt(BeforeSemicolon(phone.config[12]));
    const int Px = StrToInt(BeforeSemicolon(phone.config[13]));
    // With the text height added, the rectangle is 102 + 15 = 117 pixels high in the large layout
    // and 62 + 13 = 75 in the small one.
    const int lastRow = large ? 102 : 62;
    // as wide as the widest row is estimated ("Artist0 - Song0")
    const QRect rect(Px, S + A + 2, 7 * 15 - 1, lastRow + TextHeight(large ? 11 : 10));
    elements.append({translated(QT_TRANSLATE_NOOP("PositionLines", "Playlist")),
                     12,
                     AtLeastOnePixel(rect.translated(layer)),
                     {{13, 0, ElementBinding::X}, {12, 0, ElementBinding::Y}}});
}

} // namespace

bool MovableElement::hasRightEdge() const
{
    return std::any_of(bindings.cbegin(), bindings.cend(),
                       [](const ElementBinding &binding) { return binding.axis == ElementBinding::RightEdge; });
}

QList<MovableElement> MovableElements(const PhoneModel &phone)
{
    QList<MovableElement> elements;
    const QString &screen = phone.state.CurrentScreen;
    const PictureStack &s = phone.stack;
    const bool large = phone.state.LargeLayout;
    // A line that does not convert places nothing that could be dragged.
    try {
        if (screen == Screen::PlayerMax) {
            AddSelector(phone, elements, false);
            AddPlaylist(phone, elements, large);
            AddPlayStateIcon(phone, elements, s.ic_pl_ep);
            AddFields(phone, elements, {5, 6, 7, 8}, large ? 11 : 10);
        } else if (screen == Screen::PlayerMin) {
            AddSelector(phone, elements, true);
            // The sign is -1 because the number is a height: a drag of 4 pixels up, a delta of -4,
            // adds 4 to it.
            elements.append({FindPositionLine(3)->label,
                             3,
                             AtLeastOnePixel(InScreen(phone, s.ic_notify.rect())),
                             {{3, 0, ElementBinding::Y, -1}}});
            AddPlayStateIcon(phone, elements, phone.state.IsPaused ? s.ic_pl_pl : s.ic_pl_ps);
            AddFields(phone, elements, {5, 6, 7}, 11);
        } else if (screen == Screen::Options || (screen == Screen::Browser && large)) {
            AddSelector(phone, elements, true);
        }
    } catch (const Error &) {
        // Drops the elements added before the failing line as well, so the caller gets a full list
        // or an empty one.
        elements.clear();
    }
    return elements;
}

std::optional<MovableElement> ElementOfLine(const PhoneModel &phone, int line)
{
    // Two passes, so that an element named by the line wins over one that merely takes a number
    // from it, whatever their order in the list.
    const QList<MovableElement> elements = MovableElements(phone);
    for (const MovableElement &element : elements) {
        if (element.line == line)
            return element;
    }
    for (const MovableElement &element : elements) {
        if (std::any_of(element.bindings.cbegin(), element.bindings.cend(),
                        [line](const ElementBinding &binding) { return binding.line == line; }))
            return element;
    }
    return std::nullopt;
}

TuningHistory::Lines MovedLines(const SkinConfig &config, const MovableElement &element, QPoint delta, bool rightEdge)
{
    // A drag uses either the right-edge bindings or all the others. Moving a field therefore
    // leaves its width alone, and the right edge follows x.
    const auto moves = [rightEdge](const ElementBinding &binding) {
        return rightEdge ? binding.axis == ElementBinding::RightEdge : binding.axis != ElementBinding::RightEdge;
    };
    const auto axisDelta = [delta](const ElementBinding &binding) {
        return binding.axis == ElementBinding::Y ? delta.y() : delta.x();
    };
    const auto range = [](const ElementBinding &binding) {
        return FindPositionLine(binding.line)->parts[binding.part];
    };
    const auto value = [&config](const ElementBinding &binding) {
        return LinePart(config[binding.line], FindPositionLine(binding.line)->shape, binding.part);
    };

    // The move along each axis is cut to what every number on that axis can take.
    int lowest[3] = {INT_MIN, INT_MIN, INT_MIN};
    // Indexed by ElementBinding::Axis, so a new axis needs a further entry in both arrays.
    int highest[3] = {INT_MAX, INT_MAX, INT_MAX};
    for (const ElementBinding &binding : element.bindings) {
        if (!moves(binding))
            continue;
        const PositionPart part = range(binding);
        const int now = value(binding);
        // A sign of -1 swaps the two ends, hence the min and max below. For margins 10 and 20
        // within 0 to 999, the left one allows -10 to 989 and the right one -979 to 20, together
        // -10 to 20. A drag by 50 is cut to 20 and gives 30 and 0.
        const int a = (part.minimum - now) * binding.sign;
        const int b = (part.maximum - now) * binding.sign;
        lowest[binding.axis] = std::max(lowest[binding.axis], std::min(a, b));
        highest[binding.axis] = std::min(highest[binding.axis], std::max(a, b));
    }

    TuningHistory::Lines lines;
    for (const ElementBinding &binding : element.bindings) {
        if (!moves(binding))
            continue;
        const int wanted = axisDelta(binding);
        // Zero is kept inside the limits, so a number already out of range is not pulled back by a
        // drag: 1005 with a maximum of 999 can go down but not up. It also keeps the lower bound
        // at or below the upper one, as std::clamp requires.
        const int step = std::clamp(wanted, std::min(lowest[binding.axis], 0), std::max(highest[binding.axis], 0));
        // A line whose numbers do not change is left out, so an empty result means that nothing
        // moves.
        if (step == 0)
            continue;
        const QByteArray &line = lines.contains(binding.line) ? lines[binding.line] : config[binding.line];
        lines.insert(binding.line, WithLinePart(line, FindPositionLine(binding.line)->shape, binding.part,
                                                value(binding) + step * binding.sign));
    }
    return lines;
}

} // namespace lsp
