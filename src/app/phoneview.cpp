#include "app/phoneview.h"

#include "skin/preview.h"

#include <QGuiApplication>
#include <QPainter>

namespace lsp {

PhoneView::PhoneView(Preview &preview, QWidget *parent) : QWidget(parent), m_preview(preview)
{
    connect(&m_preview, &Preview::stackChanged, this, qOverload<>(&QWidget::update));
}

QColor PhoneView::backgroundColour()
{
    return QGuiApplication::palette().color(QPalette::Button);
}

QColor PhoneView::frameColour()
{
    return QGuiApplication::palette().color(QPalette::WindowText);
}

void PhoneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintStack(painter, m_preview.stack, backgroundColour(), frameColour());
}

} // namespace lsp
