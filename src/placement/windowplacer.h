#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

class QScreen;
class QWidget;

namespace lsp {

// The sides of the main window that a window may stand on.
enum class BesideSide {
    // against the main window's right edge (the tuning window)
    Right,
    // right of the main window where there is room, else left of it
    RightOrLeft,
};

// The rule by which every window of the program opens: a window whose frame is `frame`
// large stands next to the main window's frame `main`, its top at the main window's top,
// wholly within `available` (the main window's screen less its panels) when it fits
// there. Where no allowed side has room it stays on the side with the most and is moved
// only as far as needed to stay on the screen, over the main window. With RightOrLeft, a
// side where it covers none of `others` (the program's other open windows' frames) comes
// first. Returns the window's frame.
QRect PlaceBeside(const QRect &main, QSize frame, const QRect &available, BesideSide side,
                  const QList<QRect> &others = {});

// `frame` moved the least that puts it wholly within `available`; a frame larger than
// `available` has its top-left corner on it.
QRect KeptWithin(const QRect &frame, const QRect &available);

// The client size to ask of the window system for a window to be given at least `wanted`
// logical pixels at a device pixel ratio, or `room` where that is more than there is.
// Windows come in whole device pixels, and a scaled window in steps of the ratio rounded
// (the size increment that it asks of an X11 window manager), so that at 1.5 a window
// asked for 130 pixels would be given 129.
QSize SizeToAsk(QSize wanted, QSize room, qreal ratio);

// Places one window of the program by the rule above, by the frames as the window manager
// draws them. A window manager frames a window only when it maps it, and drops the frame
// when it is hidden, so a window's own frame is not known before it shows. The frame it
// had last stands for it, and at the first opening the main window's, drawn by the same
// window manager; the client area is placed from that, so that the window comes up in its
// place without a jump, and it is placed again once it is exposed should its frame turn
// out otherwise.
class WindowPlacer : public QObject {
    Q_OBJECT
public:
    WindowPlacer(QWidget &window, BesideSide side);

    // Stands the window (shown, or about to be) beside `main`.
    void placeBeside(const QWidget &main);
    // As placeBeside at the first opening, and whenever the window's frame is no longer
    // wholly on the main window's screen; otherwise it stays where the user left it.
    void placeOnOpening(const QWidget &main);
    // Gives the window's client area `wanted`, or as much of it as its screen has room
    // for; on a scaled screen, at least `wanted` of whole device pixels where there is
    // room. A window that stands left of the main window grows and shrinks on its left,
    // away from the main window; a placed window that is shown is then moved the least
    // that keeps its frame wholly on its screen.
    void resize(QSize wanted, const QWidget *main);

    // The window's frame widths as last known, or what stands for them.
    QMargins frameMargins(const QWidget *main) const;
    // The most that the window's client area may take: on its own screen once it is placed
    // and shown (or without a main window), else on the main window's; empty when there is
    // no screen.
    QSize room(const QWidget *main) const;
    // The widest client area that stands beside `main` on its screen, on a side the window
    // may take.
    int roomBeside(const QWidget &main) const;

    // The screen that holds the main window's frame.
    static QScreen *screenOf(const QWidget &main);
    // A window's frame as the window system has it.
    static QRect frameOf(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The screen whose room the window has: its own once placed and shown, else the main
    // window's.
    QScreen *targetScreen(const QWidget *main) const;
    void place();
    void keepOnScreen(const QWidget *main);
    // The frames of the program's other open windows.
    QList<QRect> otherWindows() const;

    QWidget &m_window;
    BesideSide m_side;
    QPointer<const QWidget> m_main;
    QMargins m_frame;
    bool m_frameKnown = false;
    // whether the placement awaits the exposure that tells the frame
    bool m_placing = false;
    bool m_placed = false;
};

} // namespace lsp
