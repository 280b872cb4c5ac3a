/*
 * Makes the contents of the default folder: a caption list read from the program's resources, and
 * eight pictures painted in code. Write drives it all, checking the captions before anything goes
 * to the writer, then passing on a large and a small version of each picture. The picture
 * functions share no changing state and return opaque RGB32 images, so each can be called by
 * itself. Wallpaper scales its scene from fractions of the size, while StatusStrip and StripIcon
 * use fixed pixel positions chosen by a flag.
 */
#include "defaultfolder.h"

#include "artkit.h"
#include "skin/lsperror.h"
#include "skinwriter.h"

#include <QFile>
#include <QPainter>
#include <QRadialGradient>

#include <cstdint>

namespace lsp::skingen {

namespace {

const QColor StripInk(0xE3, 0xE7, 0xEE);

// A small deterministic generator, so that the stars land on the same pixels on every
// machine that regenerates the pictures.
class Sparkle {
public:
    explicit Sparkle(std::uint32_t seed) : m_state(seed) {}
    double Next()
    {
        // Unsigned arithmetic wraps modulo 2 to the 32nd by definition, so overflow here is part
        // of the sequence.
        m_state = m_state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, so the result runs from 0 up to but not including 1.
        // A state of 0x80000000 gives 0.5.
        return static_cast<double>(m_state >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Points are fractions of the picture, listed from left to right. At 128 by 149, {0.18, 0.62}
// lands at (23.04, 92.38). The path starts and ends in the bottom corners, so everything below the
// ridge line is filled.
QPainterPath Ridge(int width, int height, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.moveTo(0, height);
    for (const QPointF &point : points)
        path.lineTo(point.x() * width, point.y() * height);
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

QStringList DefaultFolder::Captions()
{
    QFile file(QStringLiteral(":/captions/default.txt"));
    // Text mode turns CRLF into LF, so the split leaves no carriage return on a caption.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("The caption list is missing from the program"));
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A final newline yields an empty last entry, which would inflate the count that Write checks.
    // Blank lines in the middle stay, so later captions keep their positions.
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QImage DefaultFolder::Wallpaper(int width, int height)
{
    QImage image = Canvas(width, height, Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(0x1C, 0x26, 0x48));
    sky.setColorAt(0.45, QColor(0x45, 0x47, 0x78));
    sky.setColorAt(0.72, QColor(0xC9, 0x7B, 0x74));
    // Below this stop the gradient holds its last colour down to the bottom edge.
    sky.setColorAt(0.85, QColor(0xF0, 0xA6, 0x72));
    painter.fillRect(image.rect(), sky);

    Sparkle sparkle(1251);
    // The star count follows the width: 29 at 176 and 21 at 128. They stay in the top 40 percent
    // of the picture.
    for (int i = 0; i < width / 6; ++i) {
        const QPointF at(sparkle.Next() * width, sparkle.Next() * height * 0.4);
        painter.setPen(Qt::NoPen);
        // Next() stays below 1, so the alpha lies between 60 and 179.
        painter.setBrush(QColor(255, 255, 240, 60 + static_cast<int>(sparkle.Next() * 120)));
        painter.drawEllipse(at, 0.6, 0.6);
    }

    const QPointF sunCentre(width * 0.68, height * 0.70);
    QRadialGradient glow(sunCentre, width * 0.35);
    glow.setColorAt(0.0, QColor(255, 214, 160, 150));
    // The same colour at alpha 0 fades the glow out without a visible rim, and filling the whole
    // picture changes nothing beyond the radius.
    glow.setColorAt(1.0, QColor(255, 214, 160, 0));
    painter.fillRect(image.rect(), glow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFF, 0xE2, 0xB0));
    painter.drawEllipse(sunCentre, width * 0.075, width * 0.075);

    // Ridges go from far to near, each covering part of what is behind it. At the sun's x of 0.68
    // this first one stands at about 0.667 of the height, above the sun's centre at 0.70, so the
    // sun looks half set.
    painter.setBrush(QColor(0x6E, 0x5A, 0x86));
    painter.drawPath(
        Ridge(width, height,
              {{0.0, 0.70}, {0.18, 0.62}, {0.34, 0.69}, {0.52, 0.58}, {0.74, 0.70}, {0.90, 0.64}, {1.0, 0.68}}));
    painter.setBrush(QColor(0x43, 0x3A, 0x66));
    painter.drawPath(
        Ridge(width, height,
              {{0.0, 0.76}, {0.14, 0.72}, {0.30, 0.80}, {0.46, 0.73}, {0.64, 0.81}, {0.82, 0.74}, {1.0, 0.79}}));
    painter.setBrush(QColor(0x27, 0x22, 0x45));
    painter.drawPath(
        Ridge(width, height, {{0.0, 0.86}, {0.22, 0.82}, {0.42, 0.88}, {0.60, 0.84}, {0.80, 0.90}, {1.0, 0.85}}));
    painter.setBrush(QColor(0x15, 0x12, 0x2A));
    painter.drawPath(Ridge(width, height, {{0.0, 0.94}, {0.30, 0.91}, {0.55, 0.95}, {0.78, 0.92}, {1.0, 0.96}}));
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage DefaultFolder::StatusStrip(int width, int height, bool large)
{
    QImage image = Canvas(width, height, Qt::black);
    QPainter painter(&image);
    painter.fillRect(image.rect(), VerticalGradient(height, QColor(0x33, 0x37, 0x40), QColor(0x16, 0x18, 0x1D)));
    painter.fillRect(0, height - 1, width, 1, QColor(0x0B, 0x0C, 0x0F));

    // signal bars, the last one weak
    const int barWidth = large ? 2 : 1;
    // The first row below the bars, so they share a baseline: a large bar of height 3 fills rows 9
    // to 11.
    const int bottom = large ? 12 : 9;
    const int heights[] = {large ? 3 : 2, large ? 5 : 3, large ? 7 : 5, large ? 9 : 6};
    for (int i = 0; i < 4; ++i) {
        const QColor ink = i == 3 ? QColor(0x6B, 0x72, 0x80) : StripInk;
        painter.fillRect(3 + i * (barWidth + 1), bottom - heights[i], barWidth, heights[i], ink);
    }

    // battery, three quarters full
    const QRect body = large ? QRect(150, 4, 18, 8) : QRect(107, 3, 15, 6);
    painter.setPen(StripInk);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one column and one row more than the rectangle's size, so it is shrunk
    // to cover exactly the body.
    painter.drawRect(body.adjusted(0, 0, -1, -1));
    // QRect::right() is the last column inside, so the cap starts one further: 150 + 18 - 1 + 1 =
    // 168 in the large strip.
    painter.fillRect(body.right() + 1, body.top() + 2, large ? 2 : 1, body.height() - 4, StripInk);
    const QRect inside = body.adjusted(2, 2, -2, -2);
    // Multiplying before dividing keeps the integer result close: 14 columns give 10, and the
    // small battery's 11 give 8.
    painter.fillRect(QRect(inside.topLeft(), QSize(inside.width() * 3 / 4, inside.height())), QColor(0x7C, 0xD6, 0x7C));
    // DrawPixelDigits opens its own painter, and an image can have one active painter at a time.
    painter.end();

    const QString clock = QStringLiteral("12:21");
    const int scale = large ? 2 : 1;
    const int clockRight = body.left() - (large ? 7 : 5);
    // The clock is aligned by its right end, left of the battery: large 143 - 34 = 109, small 102
    // - 17 = 85.
    DrawPixelDigits(image, clockRight - PixelDigitsWidth(clock, scale), large ? 3 : 3, clock, scale, StripInk);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage DefaultFolder::StripIcon(bool large, bool pause)
{
    // drawn on white: the preview leaves out the colour of the bottom-left pixel
    QImage image = large ? Canvas(11, 15, Qt::white) : Canvas(9, 11, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StripInk);
    // The box leaves a margin on every side, so the bottom-left pixel stays pure white, and the
    // ink differs from white.
    const QRectF box = large ? QRectF(2, 3, 7, 9) : QRectF(2, 2, 5, 7);
    painter.drawPath(pause ? PauseGlyph(box) : PlayGlyph(box));
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

void DefaultFolder::Write(SkinWriter &writer)
{
    QStringList captions = Captions();
    if (captions.size() < 184)
        throw Error(QStringLiteral("The caption list has %1 lines, fewer than 184").arg(captions.size()));
    writer.TextFile(QStringLiteral("lang.txt"), captions);

    // The flag has to suit the width: the large battery reaches column 169, which would fall
    // outside a strip 128 wide.
    writer.Png(QStringLiteral("top"), StatusStrip(176, 15, true), SkinWriter::Keying::None);
    writer.Png(QStringLiteral("top_s"), StatusStrip(128, 11, false), SkinWriter::Keying::None);
    writer.Png(QStringLiteral("screen"), Wallpaper(176, 205), SkinWriter::Keying::None);
    writer.Png(QStringLiteral("screen_s"), Wallpaper(128, 149), SkinWriter::Keying::None);
    writer.Png(QStringLiteral("play"), StripIcon(true, false), SkinWriter::Keying::Keyed);
    writer.Png(QStringLiteral("pause"), StripIcon(true, true), SkinWriter::Keying::Keyed);
    writer.Png(QStringLiteral("play_s"), StripIcon(false, false), SkinWriter::Keying::Keyed);
    writer.Png(QStringLiteral("pause_s"), StripIcon(false, true), SkinWriter::Keying::Keyed);
}

} // namespace lsp::skingen
