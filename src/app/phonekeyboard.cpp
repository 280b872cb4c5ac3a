/*
 * Turns the key events of a window into presses and releases on the phone. The event filter hands
 * a key press to keyPress(), which looks up the target and remembers it with the key; the matching
 * release, or the window losing activation, ends in releaseHeld(), which acts on the remembered
 * target instead of looking it up again. So a press and its release go to the same button or point
 * even when the stack has changed between them. While a key is held, no second key can start a
 * press.
 */
#include "app/phonekeyboard.h"

#include "app/phonekeybutton.h"
#include "preview/preview.h"

#include <QKeyEvent>
#include <QWidget>

namespace lsp {

PhoneKeyboard::PhoneKeyboard(Preview &preview, const Buttons &buttons, QWidget *window)
    : QObject(window), m_preview(preview), m_buttons(buttons), m_mouse(preview)
{
    window->installEventFilter(this);
}

std::optional<PhoneKeyboard::Target> PhoneKeyboard::targetOf(int key) const
{
    const PictureStack &s = m_preview.stack;
    const auto shown = [](const ImageSlot &slot) { return slot.visible() && slot.width() > 0 && slot.height() > 0; };
    // QRect::right() is left + width - 1, so both ends lie inside the bar: a bar at x 10 and 100
    // wide is clicked at 10 and at 109.
    const QRect bar = s.ic_softbar.rect();
    switch (key) {
    case Qt::Key_Up:
        return Target{m_buttons.up, {}};
    case Qt::Key_Down:
        return Target{m_buttons.down, {}};
    case Qt::Key_Left:
        return Target{m_buttons.left, {}};
    case Qt::Key_Right:
        return Target{m_buttons.right, {}};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Target{m_buttons.centre, {}};
    case Qt::Key_Escape:
        return Target{m_buttons.red, {}};
    // where a click reaches the soft keys: the ends of the soft bar, on its middle row
    case Qt::Key_F1:
        if (shown(s.ic_softbar))
            return Target{nullptr, QPoint(bar.left(), bar.center().y())};
        break;
    case Qt::Key_F2:
        if (shown(s.ic_softbar))
            return Target{nullptr, QPoint(bar.right(), bar.center().y())};
        break;
    case Qt::Key_F3:
        if (shown(s.ic_menu))
            return Target{nullptr, s.ic_menu.rect().center()};
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool PhoneKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<const QKeyEvent &>(*event));
    case QEvent::KeyRelease:
        return keyRelease(static_cast<const QKeyEvent &>(*event));
    case QEvent::WindowDeactivate:
        // the release goes to another window now: the key is let go here
        releaseHeld();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool PhoneKeyboard::keyPress(const QKeyEvent &event)
{
    // with Ctrl, Alt or Shift the keys are the window's shortcuts, not the phone's
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (event.isAutoRepeat())
        return targetOf(event.key()).has_value() || event.key() == m_heldKey;
    // Another phone key is swallowed while one is held, but it presses nothing and is not
    // remembered, so its own release fails the test in keyRelease().
    if (m_heldKey != 0)
        return targetOf(event.key()).has_value();
    const std::optional<Target> target = targetOf(event.key());
    if (!target)
        return false;
    m_heldKey = event.key();
    m_held = *target;
    if (m_held.button)
        m_held.button->press();
    else
        m_mouse.press(m_held.point);
    return true;
}

bool PhoneKeyboard::keyRelease(const QKeyEvent &event)
{
    if (m_heldKey == 0 || event.key() != m_heldKey)
        return false;
    // Some platforms send a release with each repeat; those are taken without letting the key go.
    if (!event.isAutoRepeat())
        releaseHeld();
    return true;
}

void PhoneKeyboard::releaseHeld()
{
    if (m_heldKey == 0)
        return;
    // The held state is cleared before the release is sent, so a handler that leads back here
    // finds nothing held and the release goes out once.
    m_heldKey = 0;
    const Target held = m_held;
    m_held = {};
    if (held.button)
        held.button->release();
    else
        m_mouse.release(held.point, false);
}

void PhoneKeyboard::forgetPress()
{
    m_mouse.forgetPress();
}

} // namespace lsp
