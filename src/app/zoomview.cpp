#include "app/zoomview.h"

#include "app/phoneview.h"
#include "preview/preview.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lsp {

namespace {

// A grid pixel is its block's colour made darker on light colours and lighter on dark
// ones, so that the lines show on any colour and keep its hue.
QRgb gridColour(QRgb colour)
{
    const auto shift = [light = qGray(colour) >= 128](int channel) {
        return light ? channel * 5 / 8 : channel + (255 - channel) * 3 / 8;
    };
    return qRgb(shift(qRed(colour)), shift(qGreen(colour)), shift(qBlue(colour)));
}

void drawGrid(QImage &picture, int block)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const bool gridRow = y % block == 0;
        for (int x = 0; x < picture.width(); ++x) {
            if (gridRow || x % block == 0)
                line[x] = gridColour(line[x]);
        }
    }
}

} // namespace

ZoomView::ZoomView(Preview &preview, QWidget *parent) : QWidget(parent), m_preview(preview), m_mouse(preview)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_screenSize = m_preview.screenRect().size();
    connect(&m_preview, &Preview::stackChanged, this, &ZoomView::stackChanged);
}

void ZoomView::stackChanged()
{
    // a layout switch changes the screen area's size
    if (m_preview.screenRect().size() != m_screenSize) {
        m_screenSize = m_preview.screenRect().size();
        updateGeometry();
        resize(sizeHint());
    }
    update();
}

void ZoomView::setZoom(int zoom)
{
    m_zoom = std::clamp(zoom, 1, MaxZoom);
    updateGeometry();
    resize(sizeHint());
    update();
}

void ZoomView::setGridShown(bool shown)
{
    m_grid = shown;
    update();
}

int ZoomView::block() const
{
    return PhoneView::devicePixelsPerPixel(m_zoom * devicePixelRatioF());
}

QImage ZoomView::picture() const
{
    QImage picture = Magnify(
        RenderRect(m_preview.stack, m_preview.screenRect(), PhoneView::backgroundColour(), PhoneView::frameColour()),
        block());
    if (m_grid && m_zoom >= GridFromZoom)
        drawGrid(picture, block());
    return picture;
}

QSize ZoomView::sizeHint() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = m_screenSize * block();
    return QSize(static_cast<int>(std::ceil(device.width() / ratio)),
                 static_cast<int>(std::ceil(device.height() / ratio)));
}

QPoint ZoomView::windowPointAt(const QPointF &position) const
{
    const QPointF device = position * devicePixelRatioF();
    return m_preview.screenRect().topLeft() + QPoint(static_cast<int>(std::floor(device.x() / block())),
                                                     static_cast<int>(std::floor(device.y() / block())));
}

std::optional<QPoint> ZoomView::pixelAt(const QPointF &position) const
{
    const QPoint pixel = windowPointAt(position) - m_preview.screenRect().topLeft();
    if (!QRect(QPoint(0, 0), m_preview.screenRect().size()).contains(pixel))
        return std::nullopt;
    return pixel;
}

void ZoomView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.fillRect(rect(), PhoneView::backgroundColour());
    QImage shown = picture();
    shown.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPoint(0, 0), shown);
}

void ZoomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        if (const std::optional<QPoint> pixel = pixelAt(event->position()))
            Q_EMIT colourCopyClicked(*pixel);
        return;
    }
    m_mouse.press(windowPointAt(event->position()));
}

void ZoomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_mouse.release(windowPointAt(event->position()), event->buttons() != Qt::NoButton);
}

void ZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_mouse.clickableAt(windowPointAt(event->position())))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::CrossCursor);
    Q_EMIT pointed(pixelAt(event->position()));
}

void ZoomView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Q_EMIT pointed(std::nullopt);
}

} // namespace lsp
