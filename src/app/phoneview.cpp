/*
 * Draws the preview's picture stack and translates between widget positions, device pixels and
 * phone pixels. Mouse positions go through phonePixelAt(), which undoes the block size and origin
 * that paintEvent() draws with, so a click lands on the pixel seen under the pointer. Presses and
 * releases then go to the mouse helper, while moves only choose the cursor. A change of the stack
 * asks for a repaint, and a single-shot timer removes the outline that outlineSlot() lays over the
 * picture.
 */
#include "app/phoneview.h"

#include "preview/preview.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace lsp {

PhoneView::PhoneView(Preview &preview, QWidget *parent) : QWidget(parent), m_preview(preview), m_mouse(preview)
{
    // Without tracking, move events come only while a button is held, and the cursor would not
    // follow what lies under it.
    setMouseTracking(true);
    connect(&m_preview, &Preview::stackChanged, this, qOverload<>(&QWidget::update));
    m_outlineTimer = new QTimer(this);
    m_outlineTimer->setSingleShot(true);
    m_outlineTimer->setInterval(1500);
    connect(m_outlineTimer, &QTimer::timeout, this, [this] {
        m_outline = QRect();
        update();
    });
}

QRect PhoneView::outlineOf(const PhoneModel &phone, const QString &name) const
{
    const ImageSlot *slot = phone.stack.find(name);
    if (!slot || !slot->visible())
        return {};
    // Where the picture shows: the control, cut at its picture's size.
    const QRect drawn = slot->drawnRect();
    // Clipped to this widget, so a slot wholly outside it gives an empty rectangle, which
    // outlineSlot() takes as not shown.
    return (drawn.isEmpty() ? slot->rect() : drawn).intersected(rect());
}

bool PhoneView::outlineSlot(const QString &name)
{
    const QRect outline = outlineOf(m_preview, name);
    if (outline.isEmpty())
        return false;
    m_outline = outline;
    // Starting a running timer restarts it, so a second outline also gets its full 1.5 seconds.
    m_outlineTimer->start();
    update();
    return true;
}

namespace {

// Whether the program runs with a platform, and so with its palette.
bool hasPlatform()
{
    // The cast gives null for a plain QCoreApplication and when there is no application object.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QColor PhoneView::backgroundColour()
{
    return hasPlatform() ? QGuiApplication::palette().color(QPalette::Button) : QColor(0xef, 0xef, 0xef);
}

QColor PhoneView::frameColour()
{
    return hasPlatform() ? QGuiApplication::palette().color(QPalette::WindowText) : QColor(Qt::black);
}

// A ratio of 1.5 gives 1, 2.75 gives 2 and 0.8 gives 1; the result is never 0, so phonePixelAt()
// can divide by it.
int PhoneView::devicePixelsPerPixel(qreal ratio)
{
    // a ratio such as 1.9999999 from a rounded screen size still counts as 2
    return std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
}

// With the frame's centre at x 100 and a ratio of 1.5 the block is 1, so the origin is 150 - 100 =
// 50 device pixels. At a whole ratio it is 0.
QPoint PhoneView::deviceOrigin() const
{
    const qreal ratio = devicePixelRatioF();
    const int block = devicePixelsPerPixel(ratio);
    // the frame's centre stays where it is at the ratio's own size
    const QPointF centre = QRectF(m_preview.stack.Shape).center();
    return QPointF(centre * ratio - centre * block).toPoint();
}

QPoint PhoneView::phonePixelAt(const QPointF &position) const
{
    const qreal ratio = devicePixelRatioF();
    const int block = devicePixelsPerPixel(ratio);
    const QPointF device = position * ratio - QPointF(deviceOrigin());
    // A bare cast would round towards zero: device x -1 with blocks of 2 must give -1, left of the
    // phone, and not column 0.
    return QPoint(static_cast<int>(std::floor(device.x() / block)), static_cast<int>(std::floor(device.y() / block)));
}

void PhoneView::paintPhone(QPainter &painter) const
{
    PaintStack(painter, m_preview.stack, backgroundColour(), frameColour());
    if (!m_outline.isEmpty()) {
        // Two colours, so that the outline shows on any picture.
        painter.setPen(QPen(Qt::red, 1));
        // A one-pixel pen draws a rectangle one larger than its size, so the frame lies just
        // outside the slot: for x 10 and width 5 its sides are at 9 and 15.
        painter.drawRect(m_outline.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(Qt::yellow, 1, Qt::DotLine));
        painter.drawRect(m_outline.adjusted(-1, -1, 0, 0));
    }
}

void PhoneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        paintPhone(painter);
        return;
    }
    QImage phone(PictureStack::ClientWidth, PictureStack::ClientHeight, QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the image that it draws on is read and
        // replaced.
        QPainter onPhone(&phone);
        paintPhone(onPhone);
    }
    phone = Magnify(phone, devicePixelsPerPixel(ratio));
    // With the ratio set, one image pixel covers one device pixel and Qt does no scaling of its
    // own. The position passed to drawImage() is in widget units, hence the division by the ratio.
    phone.setDevicePixelRatio(ratio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), backgroundColour());
    painter.drawImage(QPointF(deviceOrigin()) / ratio, phone);
}

void PhoneView::mousePressEvent(QMouseEvent *event)
{
    // the right button opens the phone's menu and presses no key
    if (event->button() == Qt::RightButton)
        return;
    m_mouse.press(phonePixelAt(event->position()));
}

void PhoneView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint position = phonePixelAt(event->position());
    if (event->button() != Qt::RightButton)
        m_mouse.release(position, (event->buttons() & ~Qt::RightButton) != Qt::NoButton);
    updateCursor(position);
}

void PhoneView::mouseMoveEvent(QMouseEvent *event)
{
    updateCursor(phonePixelAt(event->position()));
}

void PhoneView::updateCursor(const QPoint &position)
{
    if (m_mouse.clickableAt(position))
        setCursor(Qt::PointingHandCursor);
    else if (m_mouse.selectionBarAt(position))
        setCursor(Qt::DragMoveCursor);
    else
        unsetCursor();
}

} // namespace lsp
