#pragma once

#include <QPoint>

namespace lsp {

class ImageSlot;
class Preview;

// The mouse on the phone, in window coordinates of the phone: presses and releases on
// the soft bar and the menu icon go to the phone's keys. The main window's phone and
// the zoom window each have one, so a click does the same in both.
class PhoneMouse {
public:
    explicit PhoneMouse(Preview &preview) : m_preview(preview) {}

    // The topmost shown control that takes clicks at a window position: the soft bar,
    // the menu icon or one of the pressed pictures over them; nullptr elsewhere.
    const ImageSlot *controlAt(QPoint position) const;
    // True over the soft bar and the menu icon, where the pointer becomes a hand.
    bool clickableAt(QPoint position) const;
    // True over the selection bar of a list where no other picture covers it, where the
    // pointer becomes the drag pointer.
    bool selectionBarAt(QPoint position) const;

    void press(QPoint position);
    // `buttonsStillDown`: other buttons remain pressed, so the pressed control keeps
    // the next release too.
    void release(QPoint position, bool buttonsStillDown);
    // A reload released every key: the release of a press made before it acts on nothing.
    void forgetPress() { m_pressed = nullptr; }

private:
    Preview &m_preview;
    // The control that took the last press; its release goes to it wherever the
    // pointer is by then.
    const ImageSlot *m_pressed = nullptr;
};

} // namespace lsp
