/*
 * Draws the two desktop icons by two routes. DrawDesktopIcon clears an image and first offers it
 * to drawSmall, which handles 16 and 24 pixels from tables of whole-pixel rectangles; for other
 * sizes it falls back to PaintDesktopIcon, which scales strokes laid out on a 32-unit square. Both
 * routes share the colours below, so a colour changed there changes every size, while a change of
 * shape must be made in the tables and in the strokes.
 */
#include "app/desktopicons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace lsp {

namespace {

const QColor kOutline(30, 30, 40);
const QColor kBody(60, 62, 72);
const QColor kKey(200, 200, 210);
const QColor kScreenTop(70, 150, 240);
const QColor kScreenBottom(150, 70, 220);
const QColor kPaper(250, 250, 246);
const QColor kPaperOutline(96, 98, 110);
const QColor kFold(214, 214, 222);
const QColor kSwatches[] = {QColor(220, 60, 60), QColor(60, 170, 80), QColor(240, 180, 40)};

// Blends channel by channel, with `t` from 0 (`from`) to 1 (`to`); alpha is not carried over, so
// the result is opaque.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// The phone's screen, one flat colour a row: a gradient without blended edges.
void fillScreen(QPainter &p, const QRect &screen)
{
    // Dividing by height - 1 makes the last row exactly the bottom colour: with 9 rows, row 8
    // gives 8/8. A single row takes the top colour instead of dividing by zero.
    for (int row = 0; row < screen.height(); ++row)
        p.fillRect(QRect(screen.left(), screen.top() + row, screen.width(), 1),
                   mix(kScreenTop, kScreenBottom, screen.height() > 1 ? qreal(row) / (screen.height() - 1) : 0));
}

// A play mark whose left column is `left`, `height` pixels high from `top` (odd), each
// column two pixels shorter than the one before.
void fillPlay(QPainter &p, int left, int top, int height)
{
    // A height of 5 gives columns of 5, 3 and 1 pixels, each starting one pixel lower.
    for (int column = 0; 2 * column < height; ++column)
        p.fillRect(QRect(left + column, top + column, 1, height - 2 * column), Qt::white);
}

// The whole-pixel parts of the small pictures, by size.
struct SmallProgram {
    QRect body;
    QRect screen;
    int playLeft, playTop, playHeight;
    QRect key;
};
struct SmallDocument {
    QRect page;
    // Side of the square at the page's top right corner that the fold takes up, in pixels.
    int fold;
    QRect screen;
    int playLeft, playTop, playHeight;
    int swatchTop, swatchSize;
    int swatchLefts[3];
};

void drawSmallProgram(QImage &image, const SmallProgram &parts)
{
    QPainter p(&image);
    p.fillRect(parts.body, kOutline);
    // Painting the body one pixel smaller on each side leaves the first fill visible as a
    // one-pixel outline.
    p.fillRect(parts.body.adjusted(1, 1, -1, -1), kBody);
    fillScreen(p, parts.screen);
    fillPlay(p, parts.playLeft, parts.playTop, parts.playHeight);
    p.fillRect(parts.key, kKey);
    // The painter ends before the image's pixels are set directly. Filling with a transparent
    // colour through it would change nothing, as its default mode blends over what is there.
    p.end();
    // rounded by a pixel at each corner
    for (const QPoint corner :
         {parts.body.topLeft(), parts.body.topRight(), parts.body.bottomLeft(), parts.body.bottomRight()})
        image.setPixelColor(corner, Qt::transparent);
}

void drawSmallDocument(QImage &image, const SmallDocument &parts)
{
    QPainter p(&image);
    p.fillRect(parts.page, kPaperOutline);
    p.fillRect(parts.page.adjusted(1, 1, -1, -1), kPaper);
    fillScreen(p, parts.screen);
    fillPlay(p, parts.playLeft, parts.playTop, parts.playHeight);
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRect(parts.swatchLefts[i], parts.swatchTop, parts.swatchSize, parts.swatchSize), kSwatches[i]);
    p.end();
    // the top right corner folded down: cut away above the diagonal, the flap below it
    const int foldLeft = parts.page.right() - parts.fold + 1;
    // With a fold of 4, row 2 is outline, flap, outline, clear: the left edge, the inside, the
    // diagonal, then the part cut away. The last row is all outline. This overwrites page pixels,
    // so it runs after the page is painted.
    for (int row = 0; row < parts.fold; ++row) {
        const int y = parts.page.top() + row;
        for (int x = foldLeft; x <= parts.page.right(); ++x) {
            const int along = x - foldLeft;
            QColor colour = kFold;
            if (along > row)
                colour = Qt::transparent;
            else if (along == row || x == foldLeft || row == parts.fold - 1)
                colour = kPaperOutline;
            image.setPixelColor(x, y, colour);
        }
    }
}

bool drawSmall(QImage &image, DesktopIcon which, int size)
{
    static const SmallProgram program16{QRect(3, 0, 10, 16), QRect(5, 2, 6, 9), 7, 4, 5, QRect(7, 12, 2, 2)};
    static const SmallProgram program24{QRect(5, 0, 14, 24), QRect(7, 2, 10, 14), 10, 5, 7, QRect(11, 18, 2, 3)};
    static const SmallDocument document16{QRect(2, 0, 12, 16), 4, QRect(4, 5, 8, 6), 7, 6, 4, 12, 2, {4, 7, 10}};
    static const SmallDocument document24{QRect(3, 0, 18, 24), 6, QRect(6, 7, 12, 9), 10, 8, 5, 18, 3, {6, 10, 14}};
    // Returns before touching the image, so the caller can still paint the strokes on it.
    if (size != 16 && size != 24)
        return false;
    if (which == DesktopIcon::Program)
        drawSmallProgram(image, size == 16 ? program16 : program24);
    else
        drawSmallDocument(image, size == 16 ? document16 : document24);
    return true;
}

void paintProgram(QPainter &p)
{
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kBody);
    // Half coordinates centre the one-unit pen on 7.5, covering 7 to 8, so straight edges fill
    // whole pixels at size 32.
    p.drawRoundedRect(QRectF(7.5, 1.5, 17, 29), 3.5, 3.5);
    // Gradient coordinates are in the painter's units, not relative to the shape, so 5 and 22 must
    // follow the rectangle's top and bottom (5 + 17).
    QLinearGradient screen(0, 5, 0, 22);
    screen.setColorAt(0, kScreenTop);
    screen.setColorAt(1, kScreenBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(QRectF(9.5, 5, 13, 17));
    p.setBrush(Qt::white);
    QPainterPath play;
    play.moveTo(14, 10);
    play.lineTo(19, 13.5);
    play.lineTo(14, 17);
    play.closeSubpath();
    p.drawPath(play);
    p.setBrush(kKey);
    p.drawEllipse(QPointF(16, 26.2), 1.8, 1.8);
}

void paintDocument(QPainter &p)
{
    QPainterPath page;
    // The outline cuts straight across the top right corner, leaving the area beyond the fold
    // unpainted.
    page.moveTo(5.5, 1.5);
    page.lineTo(20.5, 1.5);
    page.lineTo(26.5, 7.5);
    page.lineTo(26.5, 30.5);
    page.lineTo(5.5, 30.5);
    page.closeSubpath();
    p.setPen(QPen(kPaperOutline, 1));
    p.setBrush(kPaper);
    p.drawPath(page);
    QPainterPath flap;
    flap.moveTo(20.5, 1.5);
    flap.lineTo(20.5, 7.5);
    flap.lineTo(26.5, 7.5);
    flap.closeSubpath();
    p.setBrush(kFold);
    p.drawPath(flap);
    QLinearGradient screen(0, 10, 0, 21);
    screen.setColorAt(0, kScreenTop);
    screen.setColorAt(1, kScreenBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(screen);
    p.drawRect(QRectF(9, 10, 14, 11));
    p.setBrush(Qt::white);
    QPainterPath play;
    play.moveTo(14, 12.5);
    play.lineTo(18.5, 15.5);
    play.lineTo(14, 18.5);
    play.closeSubpath();
    p.drawPath(play);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(kSwatches[i]);
        p.drawRect(QRectF(9 + 5 * i, 24, 4, 4));
    }
}

} // namespace

QImage DrawDesktopIcon(DesktopIcon which, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, and neither route paints the whole square.
    image.fill(Qt::transparent);
    if (!drawSmall(image, which, size)) {
        QPainter p(&image);
        PaintDesktopIcon(p, which, size);
    }
    return image;
}

void PaintDesktopIcon(QPainter &p, DesktopIcon which, qreal size)
{
    // The hint, scale, pen and brush stay changed on return; a caller that paints on must save and
    // restore the painter. The scale multiplies any transform already set: size 48 gives 1.5.
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    if (which == DesktopIcon::Program)
        paintProgram(p);
    else
        paintDocument(p);
}

} // namespace lsp
