#pragma once

#include <QStringList>

namespace lsp {

class PhoneModel;
struct PreviewState;
class ImageSlot;

// The phone's keys: the soft keys reached through the soft bar, the menu key reached
// through the menu icon, the up, down and red keys, and the one-shot timer. A press
// shows a pressed picture; a release moves between the screens and composes.
// Positions are in the clicked control's own coordinates.
class PhoneKeys {
public:
    explicit PhoneKeys(PhoneModel &phone) : m_phone(phone) {}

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

    // The keys by name, as the command line and the tests click them: "left", "right",
    // "menu", "up", "down", "red".
    static const QStringList &KeyNames();
    // One click of a key by name: the press, then the release (the up, down and red keys
    // act on release only). False for a name that is not a key.
    bool Click(const QString &key);

    // What the release of a key by name does to the screen, the screen to come back to
    // and the playback state (the transition table; pictures and redraws aside). False
    // when it changes none of them.
    static bool Next(const QString &key, PreviewState &state);
    // The shortest run of keys (by name) that takes a freshly loaded skin ("browser",
    // nothing to come back to, playing) to the screen, the screen to come back to and the
    // playback state of `target`: of several equally short runs the one whose keys come
    // first in KeyNames(). A state that no run reaches gets the run to its screen and
    // playback state alone, or to its screen alone.
    static QStringList KeysToReach(const PreviewState &target);

private:
    void pressSoftKey(ImageSlot &pressed, bool left);
    void PressedLabel(ImageSlot &pressed, bool left);

    PhoneModel &m_phone;
};

} // namespace lsp
