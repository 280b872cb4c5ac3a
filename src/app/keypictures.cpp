/*
 * Draws the key pictures with QPainter on a 32-bit canvas and converts the result to an indexed
 * image. The shapes take their colours from one table of sixteen, which is also the palette of the
 * finished image.
 */
#include "app/keypictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace lsp {

namespace {

constexpr int kWidth = 23;
constexpr int kHeight = 22;

// Sixteen colours; the last one is the background that the buttons leave out.
const QList<QRgb> kColours = {
    qRgb(0, 0, 0),       qRgb(0, 40, 120),    qRgb(40, 100, 220),  qRgb(192, 192, 192),
    qRgb(0, 100, 20),    qRgb(40, 180, 60),   qRgb(150, 235, 150), qRgb(130, 0, 0),
    qRgb(215, 35, 30),   qRgb(250, 140, 130), qRgb(170, 80, 0),    qRgb(250, 150, 20),
    qRgb(255, 215, 130), qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(128, 128, 0),
};

// Values are indexes into kColours, so the two change together: Green is 5, the sixth entry,
// qRgb(40, 180, 60).
enum Colour {
    DarkBlue = 1,
    Blue = 2,
    DarkGreen = 4,
    Green = 5,
    LightGreen = 6,
    DarkRed = 7,
    Red = 8,
    LightRed = 9,
    DarkOrange = 10,
    Orange = 11,
    LightOrange = 12,
    Background = 15
};

QColor colour(Colour c)
{
    return QColor::fromRgb(kColours[c]);
}

// Pixel art: no smoothing, so that every pixel keeps one of the sixteen colours.
void triangle(QPainter &p, const QPolygon &corners)
{
    p.setPen(colour(DarkBlue));
    p.setBrush(colour(Blue));
    p.drawPolygon(corners);
}

void centre(QPainter &p)
{
    p.setPen(colour(DarkOrange));
    p.setBrush(colour(Orange));
    p.drawEllipse(QPoint(11, 11), 7, 7);
    // Without a pen the highlight gets no dark outline of its own.
    p.setPen(Qt::NoPen);
    p.setBrush(colour(LightOrange));
    p.drawEllipse(QPoint(9, 8), 2, 2);
}

// A receiver lying on its back: the two ends, and the grip between them arched upwards.
void receiver(QPainter &p, Colour dark, Colour body, Colour light)
{
    // An outer arc from left to right, then a flatter one back. At mid-curve they reach y = 6.25
    // and y = 10.75, which leaves the grip about 4.5 pixels thick.
    QPainterPath grip;
    grip.moveTo(2, 13);
    grip.cubicTo(5, 4, 17, 4, 20, 13);
    grip.lineTo(15, 13);
    grip.cubicTo(14, 10, 8, 10, 7, 13);
    grip.closeSubpath();
    p.setPen(colour(dark));
    p.setBrush(colour(body));
    p.drawPath(grip);
    // The outline adds a pixel to width and height: this end covers x 1 to 7 and y 12 to 16. Drawn
    // after the grip, it hides the grip's foot.
    p.drawRect(1, 12, 6, 4);
    p.drawRect(15, 12, 6, 4);
    p.setPen(colour(light));
    p.drawLine(7, 7, 15, 7);
}

} // namespace

QImage DrawKeyPicture(KeyPicture which)
{
    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
    canvas.fill(kColours[Background]);
    {
        // The inner block ends the painter before the canvas is converted.
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        switch (which) {
        case KeyPicture::Up:
            triangle(p, QPolygon({QPoint(4, 15), QPoint(18, 15), QPoint(11, 5)}));
            break;
        case KeyPicture::Down:
            triangle(p, QPolygon({QPoint(4, 6), QPoint(18, 6), QPoint(11, 16)}));
            break;
        case KeyPicture::Left:
            triangle(p, QPolygon({QPoint(15, 4), QPoint(15, 18), QPoint(6, 11)}));
            break;
        case KeyPicture::Right:
            triangle(p, QPolygon({QPoint(7, 4), QPoint(7, 18), QPoint(16, 11)}));
            break;
        case KeyPicture::Centre:
            centre(p);
            break;
        case KeyPicture::Green:
            // lifted: the receiver tilted up towards the ear
            p.translate(11.5, 11);
            // Turns anticlockwise about (11.5, 11), the middle of the 23 by 22 canvas; without the
            // two shifts it would turn about the top-left corner.
            p.rotate(-30);
            p.translate(-11.5, -11);
            receiver(p, DarkGreen, Green, LightGreen);
            break;
        case KeyPicture::Red:
            receiver(p, DarkRed, Red, LightRed);
            break;
        }
    }
    // Without smoothing the pixels already have palette colours, so the conversion has nothing to
    // dither.
    return canvas.convertToFormat(QImage::Format_Indexed8, kColours, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace lsp
