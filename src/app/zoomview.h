#pragma once

#include "app/phonemouse.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace lsp {

class Preview;

// The phone's screen area at a whole-number zoom: every skin pixel a block of whole
// device pixels, never smoothed, with an optional one-pixel grid between the blocks.
// It follows every composition. Clicks reach the soft bar and the menu icon as in the
// main window; a click with Ctrl asks for the pixel's colour instead.
class ZoomView : public QWidget {
    Q_OBJECT
public:
    explicit ZoomView(Preview &preview, QWidget *parent = nullptr);

    // A reload released every key: the release of a press made before it acts on nothing.
    void forgetPress() { m_mouse.forgetPress(); }

    // The grid is drawn from this zoom on.
    static constexpr int GridFromZoom = 4;

    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    bool gridShown() const { return m_grid; }
    void setGridShown(bool shown);

    // Device pixels per skin pixel: the largest whole number not above the zoom times
    // the device pixel ratio (the zoom itself on an unscaled display).
    int block() const;
    // The picture as drawn, in device pixels.
    QImage picture() const;
    // The skin pixel under a point of the view, from the screen area's top-left corner;
    // nullopt outside the picture.
    std::optional<QPoint> pixelAt(const QPointF &position) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The pointer moved onto a skin pixel, or left the picture (nullopt).
    void pointed(std::optional<QPoint> pixel);
    void colourCopyClicked(QPoint pixel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void stackChanged();
    // The window position of the phone under a point of the view, inside the screen
    // area or not.
    QPoint windowPointAt(const QPointF &position) const;

    Preview &m_preview;
    PhoneMouse m_mouse;
    int m_zoom = 1;
    bool m_grid = false;
    QSize m_screenSize;
};

} // namespace lsp
