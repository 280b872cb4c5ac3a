/*
 * Paints a flat key from a picture and reports presses and releases as signals. Mouse events and
 * outside callers both go through press() and release(), which set the down flag, ask for a
 * repaint and then emit, so a handler already sees the new isDown(). paintEvent() reads the down
 * and hover flags and the picture that the constructor prepared once.
 */
#include "app/phonekeybutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace lsp {

namespace {

QImage withoutKeyColour(const QImage &picture)
{
    if (picture.isNull())
        return picture;
    // In this format a scan line can be read as QRgb values, and a pixel of 0 is fully
    // transparent. The comparison below is exact, so a slightly different shade of the key colour
    // stays.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = 0;
        }
    }
    return image;
}

} // namespace

PhoneKeyButton::PhoneKeyButton(const QString &name, const QRect &geometry, const QImage &picture, QWidget *parent)
    : QWidget(parent), m_picture(withoutKeyColour(picture))
{
    setObjectName(name);
    setGeometry(geometry);
    // A click or the Tab key does not give the key the focus, so keyboard events keep going where
    // they went before.
    setFocusPolicy(Qt::NoFocus);
}

void PhoneKeyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    if (m_down || m_hovered) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        painter.setPen(m_down ? dark : light);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(m_down ? light : dark);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    // centred, and cut by the key's edges where the key is smaller than its picture
    QPoint at((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
    if (m_down)
        at += QPoint(1, 1);
    painter.drawImage(at, m_picture);
}

void PhoneKeyButton::press()
{
    m_down = true;
    update();
    Q_EMIT mouseDown();
}

void PhoneKeyButton::release(bool stillDown)
{
    // With the left and middle buttons held, letting go of one leaves the key sunken, yet
    // mouseUp() is still emitted.
    m_down = stillDown;
    update();
    Q_EMIT mouseUp();
}

void PhoneKeyButton::mousePressEvent(QMouseEvent *)
{
    press();
}

void PhoneKeyButton::mouseReleaseEvent(QMouseEvent *event)
{
    // every button's release is reported, as every press is
    release(event->buttons() != Qt::NoButton);
}

void PhoneKeyButton::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void PhoneKeyButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

} // namespace lsp
