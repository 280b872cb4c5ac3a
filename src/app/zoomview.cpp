/*
 * Shows the preview's screen area magnified, reports the pixel under the pointer, and lets the
 * user select and move elements. Painting, size and hit testing all derive from block(), the
 * device pixels per preview pixel, so they must keep using it together. A mouse event goes either
 * to the phone through m_mouse or, in editing mode over an element, into a drag. Drags and arrow
 * keys change configuration lines through the TuningHistory of PreviewTuning, and
 * Preview::stackChanged leads back to a repaint.
 */
#include "app/zoomview.h"

#include "app/phoneview.h"
#include "editing/previewtuning.h"
#include "preview/preview.h"
#include "skin/lsperror.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace lsp {

namespace {

// A grid pixel is its block's colour made darker on light colours and lighter on dark
// ones, so that the lines show on any colour and keep its hue.
QRgb gridColour(QRgb colour)
{
    // Lightness is judged once for the whole colour, so all three channels shift the same way. On
    // a light colour 200 becomes 125; on a dark one 40 becomes 40 + 80 = 120.
    const auto shift = [light = qGray(colour) >= 128](int channel) {
        return light ? channel * 5 / 8 : channel + (255 - channel) * 3 / 8;
    };
    return qRgb(shift(qRed(colour)), shift(qGreen(colour)), shift(qBlue(colour)));
}

// Recolours the top row and left column of each block in place: with block 8, rows and columns 0,
// 8, 16 and so on. The cast needs a picture with 32 bits per pixel, and `block` must not be 0.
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
    // Without tracking, move events arrive only while a button is held, and the pointed pixel and
    // the cursor would not follow a plain hover.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_screenSize = m_preview.screenRect().size();
    connect(&m_preview, &Preview::stackChanged, this, &ZoomView::stackChanged);
}

void ZoomView::stackChanged()
{
    // a layout switch changes the screen area's size
    if (m_preview.screenRect().size() != m_screenSize) {
        // Stored before resize(), since sizeHint() computes from m_screenSize.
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
    // The pointer has not moved, but another pixel may now lie under it.
    pointAgain();
}

void ZoomView::setPointer(std::optional<QPointF> global)
{
    m_pointer = global;
    pointAgain();
}

// Maps the remembered global position to a pixel again and emits only when the pixel changed, so a
// move and a resize in a row do not repeat the signal.
void ZoomView::pointAgain()
{
    if (!m_pointer)
        return;
    const std::optional<QPoint> pixel = pixelAt(mapFromGlobal(*m_pointer));
    if (pixel != m_pointedPixel) {
        m_pointedPixel = pixel;
        Q_EMIT pointed(pixel);
    }
}

// Moving the widget under a resting pointer brings no mouse move of its own, so the pixel is
// looked up here.
void ZoomView::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    pointAgain();
}

void ZoomView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    pointAgain();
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
    // The grid is drawn after magnifying, so its lines are one device pixel wide. The threshold
    // compares the zoom, not the block size, and so does not depend on the display's ratio.
    if (m_grid && m_zoom >= GridFromZoom)
        drawGrid(picture, block());
    return picture;
}

QSize ZoomView::sizeHint() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize device = m_screenSize * block();
    // Rounded up so that the last column and row are not cut off: 500 device pixels at a ratio of
    // 1.5 give 334, not 333.
    return QSize(static_cast<int>(std::ceil(device.width() / ratio)),
                 static_cast<int>(std::ceil(device.height() / ratio)));
}

// Converts a widget position to the preview window's coordinates; the result may lie outside the
// screen area, which a drag needs. With block 4 and ratio 1, (9.5, 3) falls in pixel (2, 0).
// Rounding down sends -1 to pixel -1, where truncation would give 0, a pixel inside.
QPoint ZoomView::windowPointAt(const QPointF &position) const
{
    const QPointF device = position * devicePixelRatioF();
    return m_preview.screenRect().topLeft() + QPoint(static_cast<int>(std::floor(device.x() / block())),
                                                     static_cast<int>(std::floor(device.y() / block())));
}

// Counts from the screen area's own corner, unlike windowPointAt(), and gives nullopt outside that
// area.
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
    // Makes one picture pixel cover one device pixel; otherwise a ratio of 2 would draw the
    // already magnified picture twice as large.
    shown.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(QPoint(0, 0), shown);
    if (m_editing)
        drawOutlines(painter);
}

void ZoomView::drawOutlines(QPainter &painter) const
{
    // Each outline runs just outside the element's blocks, so it covers none of its pixels.
    const qreal scale = block() / devicePixelRatioF();
    // One device pixel in widget units. Moving the rectangle out by half of it puts the pen's
    // inner edge on the blocks' border.
    const qreal pen = 1.0 / devicePixelRatioF();
    for (const MovableElement &element : MovableElements(m_preview)) {
        const bool selected = element.line == m_selected;
        const QRectF blocks(element.rect.x() * scale, element.rect.y() * scale, element.rect.width() * scale,
                            element.rect.height() * scale);
        const QRectF outline = blocks.adjusted(-pen / 2, -pen / 2, pen / 2, pen / 2);
        // The solid black line lies under the dashes and shows in their gaps, so the outline
        // stands out on light and dark pictures.
        painter.setPen(QPen(Qt::black, pen));
        painter.drawRect(outline);
        painter.setPen(QPen(selected ? QColor(255, 140, 0) : QColor(0, 220, 255), pen, Qt::DashLine));
        painter.drawRect(outline);
        if (element.hasRightEdge()) {
            const qreal handle = std::max<qreal>(3, scale);
            painter.fillRect(QRectF(blocks.right() - handle / 2, blocks.center().y() - handle, handle, 2 * handle),
                             selected ? QColor(255, 140, 0) : QColor(0, 220, 255));
        }
    }
}

void ZoomView::setEditing(bool editing)
{
    if (m_editing == editing)
        return;
    m_editing = editing;
    // Arrow keys reach the widget only with focus, which it takes just while editing.
    setFocusPolicy(editing ? Qt::StrongFocus : Qt::NoFocus);
    if (!editing)
        selectLine(-1);
    update();
}

// Of the elements under the pixel the one with the smallest area wins, so a small one inside a
// large one stays reachable; on a tie the first is kept. `onRightEdge` may be null, and is set to
// false when nothing is found.
std::optional<MovableElement> ZoomView::elementAt(QPoint pixel, bool *onRightEdge) const
{
    std::optional<MovableElement> found;
    bool edge = false;
    for (const MovableElement &element : MovableElements(m_preview)) {
        // the right edge is its last column and the one beyond, so a field of width 0 can grow
        const bool atEdge = element.hasRightEdge() &&
                            (pixel.x() == element.rect.right() || pixel.x() == element.rect.right() + 1) &&
                            pixel.y() >= element.rect.top() && pixel.y() <= element.rect.bottom();
        if (!element.rect.contains(pixel) && !atEdge)
            continue;
        // QRect::right() is x + width - 1. At x = 10 a width of 5 gives the edge columns 14 and
        // 15, and a width of 0 gives 9 and 10, although contains() fails for an empty rectangle.
        const auto area = [](const QRect &rect) { return rect.width() * rect.height(); };
        if (!found || area(element.rect) < area(found->rect)) {
            found = element;
            edge = atEdge;
        }
    }
    if (onRightEdge)
        *onRightEdge = edge;
    return found;
}

// Looks the element up anew by its line, so its rectangle is current after a move; nullopt when no
// element has that line.
std::optional<MovableElement> ZoomView::selectedElement() const
{
    for (const MovableElement &element : MovableElements(m_preview)) {
        if (element.line == m_selected)
            return element;
    }
    return std::nullopt;
}

// -1 means no selection. The early return also stops a loop when a receiver of selectionChanged
// selects the same line again.
void ZoomView::selectLine(int line)
{
    if (m_selected == line)
        return;
    m_selected = line;
    update();
    Q_EMIT selectionChanged(line);
}

void ZoomView::moveSelected(QPoint delta)
{
    const std::optional<MovableElement> element = selectedElement();
    if (!element)
        return;
    try {
        PreviewTuning::of(m_preview).history().setLines(MovedLines(m_preview.config, *element, delta, false),
                                                        tr("Move %1").arg(element->name));
    } catch (const Error &) {
        // a line that does not convert is not rewritten
    }
}

// Needs m_dragged to be set. The shift is measured from the press and applied to the lines saved
// then, so the steps of a drag do not add up.
void ZoomView::dragTo(QPoint windowPoint)
{
    const QPoint delta = windowPoint - m_dragStart;
    TuningHistory::Lines lines;
    // The starting text of each bound line goes in first, so a line that MovedLines() leaves out
    // returns to it instead of keeping an earlier step's value.
    for (const ElementBinding &binding : m_dragged->bindings)
        lines.insert(binding.line, m_dragStartLines[binding.line]);
    try {
        const TuningHistory::Lines moved = MovedLines(m_dragStartLines, *m_dragged, delta, m_dragEdge);
        for (auto it = moved.cbegin(); it != moved.cend(); ++it)
            lines.insert(it.key(), it.value());
    } catch (const Error &) {
        // Nothing is written for this step; the lines stay as the previous one left them.
        return;
    }
    PreviewTuning::of(m_preview).history().setLines(lines, QString());
}

void ZoomView::keyPressEvent(QKeyEvent *event)
{
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint delta;
    switch (event->key()) {
    case Qt::Key_Left:
        delta = {-step, 0};
        break;
    case Qt::Key_Right:
        delta = {step, 0};
        break;
    case Qt::Key_Up:
        delta = {0, -step};
        break;
    case Qt::Key_Down:
        delta = {0, step};
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // During a drag the arrows are refused, because the next dragTo() starts from the saved lines
    // and would overwrite the step.
    if (!m_editing || m_selected < 0 || m_dragged) {
        QWidget::keyPressEvent(event);
        return;
    }
    moveSelected(delta);
}

void ZoomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Checked first, so a Ctrl click copies a colour in editing mode too and neither selects nor
    // presses anything.
    if (event->modifiers() & Qt::ControlModifier) {
        if (const std::optional<QPoint> pixel = pixelAt(event->position()))
            Q_EMIT colourCopyClicked(*pixel);
        return;
    }
    if (m_editing) {
        bool edge = false;
        const std::optional<QPoint> pixel = pixelAt(event->position());
        if (const std::optional<MovableElement> element = pixel ? elementAt(*pixel, &edge) : std::nullopt) {
            selectLine(element->line);
            m_dragged = element;
            m_dragEdge = edge;
            m_dragStart = windowPointAt(event->position());
            // Saved before the gesture begins, as the base for every dragTo() until the release.
            m_dragStartLines = m_preview.config;
            PreviewTuning::of(m_preview).history().beginGesture(
                (edge ? tr("Resize %1") : tr("Move %1")).arg(element->name));
            return;
        }
        // A press beside all elements drops the selection and still goes on to the phone below.
        selectLine(-1);
    }
    m_mouse.press(windowPointAt(event->position()));
}

void ZoomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragged) {
        // The last step comes before the reset, as dragTo() reads m_dragged, and before
        // endGesture(), so that it belongs to the same gesture.
        dragTo(windowPointAt(event->position()));
        m_dragged.reset();
        PreviewTuning::of(m_preview).history().endGesture();
        return;
    }
    m_mouse.release(windowPointAt(event->position()), event->buttons() != Qt::NoButton);
}

void ZoomView::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->globalPosition();
    // Kept up to date here so that pointAgain() does not announce the same pixel again after a
    // resize.
    m_pointedPixel = pixelAt(event->position());
    if (m_dragged) {
        dragTo(windowPointAt(event->position()));
        Q_EMIT pointed(pixelAt(event->position()));
        return;
    }
    bool edge = false;
    const std::optional<QPoint> pixel = pixelAt(event->position());
    // An element under the pointer takes precedence over a clickable spot of the phone, as it does
    // in mousePressEvent().
    if (m_editing && pixel && elementAt(*pixel, &edge))
        setCursor(edge ? Qt::SizeHorCursor : Qt::SizeAllCursor);
    else if (m_mouse.clickableAt(windowPointAt(event->position())))
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::CrossCursor);
    Q_EMIT pointed(pixelAt(event->position()));
}

void ZoomView::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // Both are forgotten, so a later move or resize of the widget does not report a pixel for a
    // pointer that has left.
    m_pointer.reset();
    m_pointedPixel.reset();
    Q_EMIT pointed(std::nullopt);
}

} // namespace lsp
