#include "app/phonemouse.h"

#include "preview/preview.h"

namespace lsp {

const ImageSlot *PhoneMouse::controlAt(QPoint position) const
{
    const PictureStack &s = m_preview.stack;
    // top to bottom: the pressed pictures have no handlers, but they cover what lies
    // beneath them
    for (const ImageSlot *slot : {&s.ic_menupr, &s.ic_rightpr, &s.ic_leftpr, &s.ic_menu, &s.ic_softbar}) {
        if (slot->visible() && slot->contains(position))
            return slot;
    }
    return nullptr;
}

bool PhoneMouse::clickableAt(QPoint position) const
{
    const ImageSlot *control = controlAt(position);
    return control == &m_preview.stack.ic_softbar || control == &m_preview.stack.ic_menu;
}

bool PhoneMouse::selectionBarAt(QPoint position) const
{
    if (controlAt(position))
        return false;
    const PictureStack &s = m_preview.stack;
    const auto &order = s.order();
    // the topmost picture under the pointer; the text layer lies over everything but
    // takes no part in the mouse
    for (auto slot = order.rbegin(); slot != order.rend(); ++slot) {
        if (*slot != &s.txt_layer && (*slot)->visible() && (*slot)->rect().contains(position))
            return *slot == &s.ic_selector;
    }
    return false;
}

void PhoneMouse::press(QPoint position)
{
    m_pressed = controlAt(position);
    const PictureStack &s = m_preview.stack;
    if (m_pressed == &s.ic_softbar) {
        const QPoint local = position - s.ic_softbar.rect().topLeft();
        m_preview.keys.ic_softbarMouseDown(local.x(), local.y());
    } else if (m_pressed == &s.ic_menu) {
        m_preview.keys.menukeyMouseDown();
    }
}

void PhoneMouse::release(QPoint position, bool buttonsStillDown)
{
    const ImageSlot *pressed = m_pressed;
    if (!buttonsStillDown)
        m_pressed = nullptr;
    const PictureStack &s = m_preview.stack;
    // measured from where the control is now: the press may have moved it
    if (pressed == &s.ic_softbar) {
        const QPoint local = position - s.ic_softbar.rect().topLeft();
        m_preview.keys.ic_softbarMouseUp(local.x(), local.y());
    } else if (pressed == &s.ic_menu) {
        m_preview.keys.menukeyMouseUp();
    }
}

} // namespace lsp
