#pragma once

namespace lsp {

class Preview;
class ImageSlot;

// The phone's keys: the soft keys reached through the soft bar, the menu key reached
// through the menu icon, the up, down and red keys, and the one-shot timer. A press
// shows a pressed picture; a release moves between the screens and composes.
// Positions are in the clicked control's own coordinates.
class PhoneKeys {
public:
    explicit PhoneKeys(Preview &preview) : m_preview(preview) {}

    // Routed by x: up to the left pressed picture's width to the left soft key, from
    // there plus the menu icon's width on to the right soft key.
    void ic_softbarMouseDown(int x, int y);
    void ic_softbarMouseUp(int x, int y);

    void leftsoftMouseDown();
    void leftsoftMouseUp();
    void rightsoftMouseDown();
    void rightsoftMouseUp();
    void menukeyMouseDown();
    void menukeyMouseUp();
    void upkeyMouseUp();
    void downkeyMouseUp();
    void redkeyMouseUp();
    void TimerTimer();

private:
    void pressSoftKey(ImageSlot &pressed, bool left);
    void PressedLabel(ImageSlot &pressed, bool left);

    Preview &m_preview;
};

} // namespace lsp
