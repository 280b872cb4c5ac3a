#include "app/phoneview.h"

#include "skin/preview.h"

#include <QPainter>

namespace lsp {

PhoneView::PhoneView(Preview &preview, QWidget *parent) : QWidget(parent), m_preview(preview) {}

void PhoneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The frame around the phone screen, in the window-text colour with a hollow inside.
    const QRect shape = m_preview.state.LargeLayout ? QRect(4, 49, 178, 222) : QRect(30, 69, 130, 162);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(shape.adjusted(0, 0, -1, -1));
}

} // namespace lsp
