#pragma once

#include "render/imageslot.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>

class QPainter;

namespace lsp {

// The main window's picture stack: the screen surfaces, the image slots and the text
// layer, in their order of creation, which decides what covers what. Positions are
// pixels of the main window's client area.
class PictureStack {
public:
    static constexpr int ClientWidth = 187;
    static constexpr int ClientHeight = 363;

    PictureStack();
    PictureStack(const PictureStack &) = delete;
    PictureStack &operator=(const PictureStack &) = delete;

    // The frame around the phone screen.
    QRect Shape{4, 49, 178, 222};

    ImageSlot p_screen;
    ImageSlot p_top;
    ImageSlot ic_bg;
    ImageSlot ic_idlelogo;
    ImageSlot ic_idleffwd;
    ImageSlot ic_top;
    ImageSlot ic_scr_top;
    ImageSlot ic_scr_bottom;
    ImageSlot play;
    ImageSlot paused;
    ImageSlot ic_idlepause;
    ImageSlot ic_idleplay;
    ImageSlot ic_idlerew;
    ImageSlot ic_softbar;
    ImageSlot ic_menu;
    ImageSlot ic_leftpr;
    ImageSlot ic_rightpr;
    ImageSlot ic_menupr;
    ImageSlot ic_notify;
    ImageSlot ic_selector;
    ImageSlot ic_pls_slct;
    ImageSlot ic_ls_folder;
    ImageSlot ic_ls_file;
    ImageSlot ic_ls_picture;
    ImageSlot ic_ls_text;
    ImageSlot ic_pl_ps;
    ImageSlot ic_pl_ep;
    ImageSlot ic_ls_music;
    ImageSlot ic_pl_pl;
    ImageSlot ic_fcheck;
    ImageSlot ic_fcheck2;
    ImageSlot ic_fcheck3;
    ImageSlot txt_layer;

    static constexpr int SlotCount = 33;
    // Bottom to top.
    const std::array<ImageSlot *, SlotCount> &order() const { return m_order; }
    // The slot of that name, or nullptr.
    ImageSlot *find(const QString &name) const;
    // Every slot and the frame made as they are in `other`.
    void assignFrom(const PictureStack &other);

private:
    std::array<ImageSlot *, SlotCount> m_order;
};

// Draws the window's client area: the background, the frame and every shown control
// from the bottom of the stack to the top, at a whole-number scale without smoothing.
// The window paints with it and the headless renderer renders with it, so the two
// cannot differ.
void PaintStack(QPainter &painter, const PictureStack &stack, const QColor &background, const QColor &frame);

// The client area as the window draws its phone (without the window's buttons).
QImage RenderClientArea(const PictureStack &stack, const QColor &background, const QColor &frame, int scale = 1);

// A rectangle of the client area, such as the screen area that screenshots save.
QImage RenderRect(const PictureStack &stack, const QRect &rect, const QColor &background, const QColor &frame);

// The largest zoom of the zoom window and of the command line's pictures.
constexpr int MaxZoom = 8;

// The picture with every pixel made a `factor` x `factor` block of its colour (32-bit
// RGB); a factor below 2 gives the picture as it is.
QImage Magnify(const QImage &picture, int factor);

} // namespace lsp
