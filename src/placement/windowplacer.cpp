#include "placement/windowplacer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace lsp {

namespace {

// The length that a window is given when it asks for `asked` logical pixels at a device
// pixel ratio: whole device pixels, in steps of the ratio rounded (the size increment that
// a scaled window asks of an X11 window manager), back in logical pixels.
int GivenLength(int asked, qreal ratio)
{
    const int step = std::max(1, qRound(ratio));
    return qRound(qRound(asked * ratio) / step * step / ratio);
}

int LengthToAsk(int wanted, int room, qreal ratio)
{
    for (int asked = wanted; asked <= room; ++asked) {
        if (GivenLength(asked, ratio) >= wanted)
            return asked;
    }
    return room;
}

} // namespace

QSize SizeToAsk(QSize wanted, QSize room, qreal ratio)
{
    return QSize(LengthToAsk(wanted.width(), room.width(), ratio), LengthToAsk(wanted.height(), room.height(), ratio));
}

QRect KeptWithin(const QRect &frame, const QRect &available)
{
    QRect kept = frame;
    if (kept.right() > available.right())
        kept.moveRight(available.right());
    if (kept.bottom() > available.bottom())
        kept.moveBottom(available.bottom());
    if (kept.left() < available.left())
        kept.moveLeft(available.left());
    if (kept.top() < available.top())
        kept.moveTop(available.top());
    return kept;
}

QRect PlaceBeside(const QRect &main, QSize frame, const QRect &available, BesideSide side, const QList<QRect> &others)
{
    const QRect right(QPoint(main.right() + 1, main.top()), frame);
    if (side == BesideSide::Right)
        return KeptWithin(right, available);
    const QRect left(QPoint(main.left() - frame.width(), main.top()), frame);

    // a side has room when the window needs to move only up or down to stay on the screen
    QList<QRect> withRoom;
    for (const QRect &beside : {right, left}) {
        if (beside.left() >= available.left() && beside.right() <= available.right())
            withRoom.append(KeptWithin(beside, available));
    }
    for (const QRect &beside : withRoom) {
        if (std::none_of(others.cbegin(), others.cend(),
                         [&beside](const QRect &other) { return other.intersects(beside); }))
            return beside;
    }
    if (!withRoom.isEmpty())
        return withRoom.first();
    const int roomRight = available.right() - main.right();
    const int roomLeft = main.left() - available.left();
    return KeptWithin(roomRight >= roomLeft ? right : left, available);
}

WindowPlacer::WindowPlacer(QWidget &window, BesideSide side) : QObject(&window), m_window(window), m_side(side)
{
    // the window's handle exists from its first showing on, and its exposure tells the frame
    m_window.installEventFilter(this);
}

QRect WindowPlacer::frameOf(const QWidget &window)
{
    // The window system's own record of the frame: the widget's copy of it can lag behind
    // when the window manager framed the window after it was first placed.
    if (const QWindow *handle = window.windowHandle())
        return handle->frameGeometry();
    return window.frameGeometry();
}

QScreen *WindowPlacer::screenOf(const QWidget &main)
{
    if (QScreen *screen = QGuiApplication::screenAt(frameOf(main).center()))
        return screen;
    if (QScreen *screen = main.screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

QMargins WindowPlacer::frameMargins(const QWidget *main) const
{
    if (m_frameKnown)
        return m_frame;
    if (const QWindow *handle = m_window.windowHandle(); handle && m_window.isVisible()) {
        if (const QMargins frame = handle->frameMargins(); !frame.isNull())
            return frame;
    }
    if (const QWindow *handle = main ? main->windowHandle() : nullptr)
        return handle->frameMargins();
    return m_frame;
}

QScreen *WindowPlacer::targetScreen(const QWidget *main) const
{
    // a placed window grows on the screen where it is; one about to open opens on the main
    // window's
    QScreen *screen = nullptr;
    if ((m_placed && m_window.isVisible()) || !main)
        screen = QGuiApplication::screenAt(frameOf(m_window).center());
    if (!screen && main)
        screen = screenOf(*main);
    if (!screen)
        screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    return screen;
}

QSize WindowPlacer::room(const QWidget *main) const
{
    const QScreen *screen = targetScreen(main);
    if (!screen)
        return {};
    QSize room = screen->availableGeometry().size().shrunkBy(frameMargins(main));
    // on a scaled screen the sizes in logical pixels are rounded: a pixel to spare for that
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio))
        room -= QSize(1, 1);
    return room;
}

int WindowPlacer::roomBeside(const QWidget &main) const
{
    const QScreen *screen = screenOf(main);
    if (!screen)
        return 0;
    const QRect available = screen->availableGeometry();
    const QRect frame = frameOf(main);
    int room = available.right() - frame.right();
    if (m_side == BesideSide::RightOrLeft)
        room = std::max(room, frame.left() - available.left());
    const QMargins margins = frameMargins(&main);
    return room - margins.left() - margins.right();
}

void WindowPlacer::placeBeside(const QWidget &main)
{
    m_main = &main;
    if (!m_frameKnown)
        m_frame = frameMargins(&main);
    place();
    m_placed = true;
    m_placing = true;
}

void WindowPlacer::placeOnOpening(const QWidget &main)
{
    const QScreen *screen = screenOf(main);
    const QRect frame = m_window.geometry().marginsAdded(frameMargins(&main));
    if (m_placed && screen && screen->availableGeometry().contains(frame)) {
        m_main = &main;
        return;
    }
    placeBeside(main);
}

void WindowPlacer::resize(QSize wanted, const QWidget *main)
{
    QSize size = wanted;
    if (const QScreen *screen = targetScreen(main)) {
        size = SizeToAsk(wanted, room(main), screen->devicePixelRatio());
    }
    const QRect client = m_window.geometry();
    if (m_placed && main && client.marginsAdded(frameMargins(main)).right() < frameOf(*main).left())
        m_window.setGeometry(QRect(QPoint(client.right() + 1 - size.width(), client.top()), size));
    else
        m_window.resize(size);
    if (m_placed && m_window.isVisible())
        keepOnScreen(main);
}

void WindowPlacer::keepOnScreen(const QWidget *main)
{
    const QMargins margins = frameMargins(main);
    const QRect frame = m_window.geometry().marginsAdded(margins);
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen && main)
        screen = screenOf(*main);
    if (!screen)
        return;
    const QRect kept = KeptWithin(frame, screen->availableGeometry());
    if (kept != frame)
        m_window.setGeometry(kept.marginsRemoved(margins));
}

void WindowPlacer::place()
{
    const QScreen *screen = m_main ? screenOf(*m_main) : nullptr;
    if (!screen)
        return;
    const QRect frame = PlaceBeside(frameOf(*m_main), m_window.size().grownBy(m_frame), screen->availableGeometry(),
                                    m_side, otherWindows());
    m_window.setGeometry(frame.marginsRemoved(m_frame));
}

QList<QRect> WindowPlacer::otherWindows() const
{
    QList<QRect> frames;
    for (const QWidget *other : m_main->findChildren<QWidget *>()) {
        if (other != &m_window && other->windowType() == Qt::Window && other->isVisible())
            frames.append(frameOf(*other));
    }
    return frames;
}

bool WindowPlacer::eventFilter(QObject *watched, QEvent *event)
{
    QWindow *handle = m_window.windowHandle();
    if (watched == &m_window && event->type() == QEvent::Show && handle) {
        handle->installEventFilter(this);
    } else if (m_placing && watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        const QMargins frame = handle->frameMargins();
        // No frame while the stand-in has one: not framed yet, the stand-in stays.
        if (!frame.isNull() || m_frame.isNull()) {
            m_placing = false;
            m_frameKnown = true;
            if (frame != m_frame) {
                m_frame = frame;
                place();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace lsp
