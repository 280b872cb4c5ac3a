#pragma once

#include "app/phonemouse.h"
#include "editing/movableelements.h"
#include "skin/skinconfig.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace lsp {

class Preview;

// The phone's screen area at a whole-number zoom: every skin pixel a block of whole
// device pixels, never smoothed, with an optional one-pixel grid between the blocks.
// It follows every composition. Clicks reach the soft bar and the menu icon as in the
// main window; a click with Ctrl asks for the pixel's colour instead. While positions are
// edited, the movable elements of the screen are outlined: a drag moves one in whole skin
// pixels (its right edge: changes its width), the arrow keys move the selected one by 1
// and with Shift by 10; the phone's own clicks work outside them.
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

    // The pointer's global place while it is over the view, or nullopt. The view reads the
    // pixel under it again whenever the picture moves or changes its zoom under it.
    void setPointer(std::optional<QPointF> global);

    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    // The element under a skin pixel, the smallest where several are; `onRightEdge` tells
    // whether the pixel is the element's right edge that sizes it.
    std::optional<MovableElement> elementAt(QPoint pixel, bool *onRightEdge = nullptr) const;
    // The line of the selected element; -1 when none is.
    int selectedLine() const { return m_selected; }
    void selectLine(int line);
    // Moves the selected element by `delta` as one step.
    void moveSelected(QPoint delta);

Q_SIGNALS:
    // The pointer moved onto a skin pixel, or left the picture (nullopt).
    void pointed(std::optional<QPoint> pixel);
    void colourCopyClicked(QPoint pixel);
    void selectionChanged(int line);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void stackChanged();
    void pointAgain();
    // The window position of the phone under a point of the view, inside the screen
    // area or not.
    QPoint windowPointAt(const QPointF &position) const;

    void drawOutlines(QPainter &painter) const;
    std::optional<MovableElement> selectedElement() const;
    // The element's lines with the drag so far applied to the lines at its start.
    void dragTo(QPoint windowPoint);

    Preview &m_preview;
    PhoneMouse m_mouse;
    bool m_editing = false;
    int m_selected = -1;
    // A drag: the element, the lines when it began, where it began and what it moves.
    std::optional<MovableElement> m_dragged;
    SkinConfig m_dragStartLines;
    QPoint m_dragStart;
    bool m_dragEdge = false;
    std::optional<QPointF> m_pointer;
    std::optional<QPoint> m_pointedPixel;
    int m_zoom = 1;
    bool m_grid = false;
    QSize m_screenSize;
};

} // namespace lsp
