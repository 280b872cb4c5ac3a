#pragma once

#include "app/phonemouse.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace lsp {

class ImageSlot;
class PhoneModel;
class Preview;

// The mock phone: paints what the preview composed, at its window places, and passes
// mouse presses and releases on the soft bar and the menu icon to the phone's keys; the
// right button opens the phone's context menu and presses no key. The pointer takes the
// shape of the picture under it.
// On a display that scales windows by a ratio other than 1, every window pixel of the
// phone becomes a block of the largest whole number of device pixels not above the
// ratio, never smoothed, centred on the phone's frame; the rest is background.
class PhoneView : public QWidget {
    Q_OBJECT
public:
    explicit PhoneView(Preview &preview, QWidget *parent = nullptr);

    // The window's button face under the phone and the frame's window-text colour. Runs
    // without a window have no platform and draw with the two of Qt's own palette, the
    // same on every machine whatever its desktop theme.
    static QColor backgroundColour();
    static QColor frameColour();

    // Device pixels per window pixel of the phone at a device pixel ratio: the largest
    // whole number not above it, and at least 1.
    static int devicePixelsPerPixel(qreal ratio);

    // The topmost shown control that takes clicks at a window position: the soft bar,
    // the menu icon or one of the pressed pictures over them; nullptr elsewhere.
    const ImageSlot *controlAt(const QPoint &position) const { return m_mouse.controlAt(position); }

    // Where the phone's top-left window pixel lies, in device pixels of this widget.
    QPoint deviceOrigin() const;
    // The window pixel of the phone under a point of this widget.
    QPoint phonePixelAt(const QPointF &position) const;

    // A reload released every key: the release of a press made before it acts on nothing.
    void forgetPress() { m_mouse.forgetPress(); }

    // Outlines the place of an image slot for a moment; false when the slot is not on
    // the phone now.
    bool outlineSlot(const QString &name);
    // Where the outline of an image slot of that phone would be drawn in this view; empty
    // when the slot shows nowhere in it.
    QRect outlineOf(const PhoneModel &phone, const QString &name) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The hand over the soft bar and the menu icon, the drag pointer over the selection
    // bar where no picture covers it, the arrow elsewhere.
    void updateCursor(const QPoint &position);
    // The phone in window pixels: the stack and the outline over it.
    void paintPhone(QPainter &painter) const;

    Preview &m_preview;
    PhoneMouse m_mouse;
    QRect m_outline;
    QTimer *m_outlineTimer = nullptr;
};

} // namespace lsp
