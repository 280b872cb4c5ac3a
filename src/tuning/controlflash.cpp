/*
 * Lays a translucent sibling widget over a control and keeps it there until a single-shot timer
 * deletes it. An event filter on the control repeats the placement when the control moves or is
 * resized.
 */
#include "tuning/controlflash.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace lsp {

namespace {

constexpr int kMargin = 3;

} // namespace

ControlFlash *ControlFlash::Flash(QWidget *control)
{
    // The frame is made a child of the control's parent, so a control without one cannot be
    // framed.
    if (!control || !control->parentWidget())
        return nullptr;
    for (ControlFlash *earlier : control->parentWidget()->findChildren<ControlFlash *>(Qt::FindDirectChildrenOnly)) {
        if (earlier->control() == control)
            earlier->deleteLater();
    }
    return new ControlFlash(control);
}

ControlFlash::ControlFlash(QWidget *control) : QWidget(control->parentWidget()), m_control(control)
{
    setObjectName(QStringLiteral("controlFlash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    follow();
    // the control may still be laid out (a page just turned to)
    control->installEventFilter(this);
    show();
    raise();
    QTimer::singleShot(DurationMs, this, &QObject::deleteLater);
}

void ControlFlash::follow()
{
    // Control and frame share a parent, so the geometry needs no mapping: a control at (10, 20)
    // sized 100 by 17 gets a frame at (7, 17) sized 106 by 23.
    setGeometry(m_control->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
}

bool ControlFlash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        follow();
    return QWidget::eventFilter(watched, event);
}

void ControlFlash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // the colour of the selected element on the workbench, which no style's focus takes
    const QColor colour(255, 140, 0);
    QColor fill = colour;
    fill.setAlpha(48);
    painter.setPen(QPen(colour, 2));
    painter.setBrush(fill);
    // Half of the 2-pixel pen falls outside the path, and the inset of 1 keeps it within the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

} // namespace lsp
