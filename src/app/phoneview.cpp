#include "app/phoneview.h"

#include "preview/preview.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace lsp {

PhoneView::PhoneView(Preview &preview, QWidget *parent) : QWidget(parent), m_preview(preview)
{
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

bool PhoneView::outlineSlot(const QString &name)
{
    const ImageSlot *slot = m_preview.stack.find(name);
    if (!slot || !slot->visible())
        return false;
    // Where the picture shows: the control, cut at its picture's size.
    const QRect drawn = slot->rect().intersected(QRect(slot->rect().topLeft(), slot->picture().size()));
    m_outline = (drawn.isEmpty() ? slot->rect() : drawn).intersected(rect());
    if (m_outline.isEmpty())
        return false;
    m_outlineTimer->start();
    update();
    return true;
}

QColor PhoneView::backgroundColour()
{
    return QGuiApplication::palette().color(QPalette::Button);
}

QColor PhoneView::frameColour()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

const ImageSlot *PhoneView::controlAt(const QPoint &position) const
{
    const PictureStack &s = m_preview.stack;
    // top to bottom: the pressed pictures have no handlers, but they cover what lies
    // beneath them
    for (const ImageSlot *slot : {&s.ic_menupr, &s.ic_rightpr, &s.ic_leftpr, &s.ic_menu, &s.ic_softbar}) {
        if (slot->visible() && slot->rect().contains(position))
            return slot;
    }
    return nullptr;
}

void PhoneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintStack(painter, m_preview.stack, backgroundColour(), frameColour());
    if (!m_outline.isEmpty()) {
        // Two colours, so that the outline shows on any picture.
        painter.setPen(QPen(Qt::red, 1));
        painter.drawRect(m_outline.adjusted(-1, -1, 0, 0));
        painter.setPen(QPen(Qt::yellow, 1, Qt::DotLine));
        painter.drawRect(m_outline.adjusted(-1, -1, 0, 0));
    }
}

void PhoneView::mousePressEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    m_pressed = controlAt(position);
    const PictureStack &s = m_preview.stack;
    if (m_pressed == &s.ic_softbar) {
        const QPoint local = position - s.ic_softbar.rect().topLeft();
        m_preview.keys.ic_softbarMouseDown(local.x(), local.y());
    } else if (m_pressed == &s.ic_menu) {
        m_preview.keys.menukeyMouseDown();
    }
}

void PhoneView::mouseReleaseEvent(QMouseEvent *event)
{
    const ImageSlot *pressed = m_pressed;
    if (event->buttons() == Qt::NoButton)
        m_pressed = nullptr;
    const QPoint position = event->position().toPoint();
    const PictureStack &s = m_preview.stack;
    // measured from where the control is now: the press may have moved it
    if (pressed == &s.ic_softbar) {
        const QPoint local = position - s.ic_softbar.rect().topLeft();
        m_preview.keys.ic_softbarMouseUp(local.x(), local.y());
    } else if (pressed == &s.ic_menu) {
        m_preview.keys.menukeyMouseUp();
    }
    updateCursor(position);
}

void PhoneView::mouseMoveEvent(QMouseEvent *event)
{
    updateCursor(event->position().toPoint());
}

void PhoneView::updateCursor(const QPoint &position)
{
    const ImageSlot *control = controlAt(position);
    const bool hand = control == &m_preview.stack.ic_softbar || control == &m_preview.stack.ic_menu;
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

} // namespace lsp
