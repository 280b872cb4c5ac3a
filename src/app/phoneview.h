#pragma once

#include <QRect>
#include <QTimer>
#include <QWidget>

namespace lsp {

class ImageSlot;
class Preview;

// The mock phone: paints what the preview composed, at its window places, and passes
// mouse presses and releases on the soft bar and the menu icon to the phone's keys.
class PhoneView : public QWidget {
    Q_OBJECT
public:
    explicit PhoneView(Preview &preview, QWidget *parent = nullptr);

    // The window's button face under the phone and the frame's window-text colour; the
    // headless renderer draws with the same two.
    static QColor backgroundColour();
    static QColor frameColour();

    // The topmost shown control that takes clicks at a window position: the soft bar,
    // the menu icon or one of the pressed pictures over them; nullptr elsewhere.
    const ImageSlot *controlAt(const QPoint &position) const;

    // Outlines the place of an image slot for a moment; false when the slot is not on
    // the phone now.
    bool outlineSlot(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateCursor(const QPoint &position);

    Preview &m_preview;
    // The control that took the last press; its release goes to it wherever the
    // pointer is by then.
    const ImageSlot *m_pressed = nullptr;
    QRect m_outline;
    QTimer *m_outlineTimer = nullptr;
};

} // namespace lsp
