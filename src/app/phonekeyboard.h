#pragma once

#include "app/phonemouse.h"

#include <QObject>
#include <QPoint>

#include <optional>

class QKeyEvent;

namespace lsp {

class PhoneKeyButton;
class Preview;

// The phone's keys from the keyboard while the main window has the focus. Each key goes
// the mouse's way, so that the phone shows what clicks show: the arrows and Enter press
// and release the up, down, left, right and centre key buttons, Escape the red key; F1
// and F2 click the two ends of the soft bar (the left and right soft keys), F3 the menu
// icon, each only while it is shown. A press shows the pressed picture, the release
// acts. One key at a time, as with one pointer, and holding a key repeats nothing.
class PhoneKeyboard : public QObject {
    Q_OBJECT
public:
    struct Buttons {
        PhoneKeyButton *up = nullptr;
        PhoneKeyButton *down = nullptr;
        PhoneKeyButton *left = nullptr;
        PhoneKeyButton *right = nullptr;
        PhoneKeyButton *centre = nullptr;
        PhoneKeyButton *red = nullptr;
    };

    // Takes the keys of `window`'s events; the buttons are the window's.
    PhoneKeyboard(Preview &preview, const Buttons &buttons, QWidget *window);

    // A reload released every key: the release of a key held before it acts on nothing.
    void forgetPress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a keyboard key presses: a key button, or a point of the phone for the mouse.
    struct Target {
        PhoneKeyButton *button = nullptr;
        QPoint point;
    };
    std::optional<Target> targetOf(int key) const;
    bool keyPress(const QKeyEvent &event);
    bool keyRelease(const QKeyEvent &event);
    void releaseHeld();

    Preview &m_preview;
    Buttons m_buttons;
    PhoneMouse m_mouse;
    // The key held down and what it pressed; none while no key is held.
    int m_heldKey = 0;
    Target m_held;
};

} // namespace lsp
