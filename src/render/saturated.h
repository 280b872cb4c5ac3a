#pragma once

#include <QRect>
#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace lsp {

// Positions and sizes are sums of numbers from the skin's lines, which may lie anywhere in
// the 32-bit range. They are added in 64 bits, and a result beyond the 32-bit range is
// held at its nearest end instead of wrapping round; a result inside the range is the
// exact sum, as it always was.
inline int Saturated(qint64 value)
{
    return static_cast<int>(
        std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Farther than this from the origin (in either direction, on either axis), nothing drawn
// can reach a surface of the phone or the window, whose pictures and texts are at most a
// few thousand pixels large; drawing there is left out, so that no drawing arithmetic
// comes near the 32-bit limits.
constexpr int FarAway = 1 << 20;

inline bool IsFarAway(qint64 x, qint64 y)
{
    return x < -FarAway || x > FarAway || y < -FarAway || y > FarAway;
}

// The pixels of a rectangle, counted from its corners in 64 bits: the width and height
// of a rectangle that spans much of the 32-bit range (a picture placed at its end) do
// not fit an int.
inline qint64 PixelArea(const QRect &rect)
{
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return 0;
    return (qint64(rect.right()) - rect.left() + 1) * (qint64(rect.bottom()) - rect.top() + 1);
}

} // namespace lsp
