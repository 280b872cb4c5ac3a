/*
 * Draws an icon with a line of text beside it and turns a left click into the clicked() signal.
 * The setters and the hover events only store state and ask for a repaint; paintEvent() draws from
 * that state.
 */
#include "app/statusmark.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace lsp {

namespace {

constexpr int kGap = 3;

} // namespace

StatusMark::StatusMark(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Ignored lets the layout give the mark whatever width is free, even less than sizeHint().
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusMark::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

void StatusMark::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

int StatusMark::iconSize() const
{
    // Follows small fonts but stops at 16: a font height of 12 gives 14, one of 20 gives 16.
    return std::min(16, fontMetrics().height() + 2);
}

QSize StatusMark::sizeHint() const
{
    return {iconSize() + kGap + fontMetrics().horizontalAdvance(m_text) + kGap,
            std::max(iconSize(), fontMetrics().height())};
}

QSize StatusMark::minimumSizeHint() const
{
    // Leaves out the text, so the bar can shrink the mark down to its icon.
    return {iconSize(), std::max(iconSize(), fontMetrics().height())};
}

void StatusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int side = iconSize();
    m_icon.paint(&painter, QRect(0, (height() - side) / 2, side, side));
    QFont font = this->font();
    font.setUnderline(m_hovered);
    painter.setFont(font);
    const QRect textRect = rect().adjusted(side + kGap, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(m_text, Qt::ElideRight, textRect.width()));
}

void StatusMark::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button while the left one is held clears this, which cancels the click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void StatusMark::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so slots run with the press already finished.
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void StatusMark::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void StatusMark::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace lsp
