#include "render/picturestack.h"

#include "render/saturated.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace lsp {

namespace {

// Slots start empty, 51 by 16 pixels, outside the client area.
const QRect kParked(250, 400, 51, 16);

// The picture as drawn: cut at the control's size, with the key colour left out.
QImage drawnPicture(const ImageSlot &slot)
{
    const QImage &picture = slot.picture();
    const QRect part = QRect(QPoint(0, 0), picture.size()).intersected(QRect(QPoint(0, 0), slot.size()));
    QImage cut = picture.copy(part);
    const std::optional<QRgb> key = slot.keyColour();
    if (!key)
        return cut;
    cut = cut.convertToFormat(QImage::Format_ARGB32);
    const int width = cut.width();
    for (int y = 0; y < cut.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(cut.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if ((line[x] | 0xff000000u) == *key)
                line[x] = 0;
        }
    }
    return cut;
}

// The 32-bit RGB picture that `painter` paints on, where it paints only by moving whole
// pixels, unclipped, opaque colours over: there a control's picture is copied in rather
// than drawn, which draws the same pixels without the painter's conversions and its
// threads. Null anywhere else.
QImage *copiedInto(QPainter &painter, QPoint *offset)
{
    QPaintDevice *device = painter.device();
    if (!device || device->devType() != QInternal::Image || painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()) || std::abs(transform.dx()) > 1e6 ||
        std::abs(transform.dy()) > 1e6)
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    // a shared picture would be copied at the first write, away from the painter
    if (image->format() != QImage::Format_RGB32 || !image->isDetached())
        return nullptr;
    *offset = QPoint(int(transform.dx()), int(transform.dy()));
    return image;
}

// The colours of a palette picture's `part`, or nothing where one of its colours is not
// opaque (drawn blended) or a pixel has no colour in the palette (which the painter and
// the conversions each make up in their own way): those are drawn, not copied.
std::optional<QList<QRgb>> opaqueColours(const QImage &picture, const QRect &part)
{
    const QList<QRgb> colours = picture.colorTable();
    for (const QRgb colour : colours) {
        if (qAlpha(colour) != 255)
            return std::nullopt;
    }
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uchar *line = picture.constScanLine(y);
        if (*std::max_element(line + part.left(), line + part.right() + 1) >= colours.size())
            return std::nullopt;
    }
    return colours;
}

// Copies `width` pixels, each `step` elements of `in` long and read by `colour`, to
// `out`, leaving out those of the key colour.
template <typename Element, typename Colour>
void copyRow(const Element *in, QRgb *out, int width, std::optional<QRgb> key, Colour colour, int step = 1)
{
    if (!key) {
        for (int x = 0; x < width; ++x, in += step)
            out[x] = colour(in);
        return;
    }
    for (int x = 0; x < width; ++x, in += step) {
        const QRgb c = colour(in);
        if (c != *key)
            out[x] = c;
    }
}

// Copies the slot's picture, cut at its size and without its key colour, into `target`
// with the client area's origin at `offset`, as the painter draws it; false, and nothing
// copied, for the pictures that are not opaque and whole pixels of 32-bit RGB, 24-bit
// RGB or a palette.
bool copiedSlot(QImage &target, QPoint offset, const ImageSlot &slot)
{
    const QImage &picture = slot.picture();
    const QImage::Format format = picture.format();
    const QRect part = QRect(QPoint(0, 0), picture.size()).intersected(QRect(QPoint(0, 0), slot.size()));
    std::optional<QList<QRgb>> palette;
    if (format == QImage::Format_Indexed8) {
        palette = opaqueColours(picture, part);
        if (!palette)
            return false;
    } else if (format != QImage::Format_RGB32 && format != QImage::Format_RGB888) {
        return false;
    }
    const QPoint at = slot.topLeft() + offset;
    const QRect drawn = part.translated(at).intersected(target.rect());
    if (drawn.isEmpty())
        return true;
    const std::optional<QRgb> key = slot.keyColour();
    const int width = drawn.width();
    const int fromX = drawn.left() - at.x();
    const QRgb *colours = palette ? palette->constData() : nullptr;
    uchar *bits = target.bits();
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const uchar *in = picture.constScanLine(y - at.y());
        auto *out = reinterpret_cast<QRgb *>(bits + y * target.bytesPerLine()) + drawn.left();
        const auto rgb32 = [](const QRgb *pixel) { return *pixel | 0xff000000u; };
        const auto rgb888 = [](const uchar *pixel) { return qRgb(pixel[0], pixel[1], pixel[2]); };
        const auto indexed = [colours](const uchar *pixel) { return colours[*pixel]; };
        if (format == QImage::Format_RGB32)
            copyRow(reinterpret_cast<const QRgb *>(in) + fromX, out, width, key, rgb32);
        else if (format == QImage::Format_RGB888)
            copyRow(in + 3 * fromX, out, width, key, rgb888, 3);
        else
            copyRow(in + fromX, out, width, key, indexed);
    }
    return true;
}

} // namespace

PictureStack::PictureStack()
    : p_screen(QStringLiteral("p_screen"), false, QRect(5, 65, 176, 205)),
      p_top(QStringLiteral("p_top"), false, QRect(5, 50, 176, 15)), ic_bg(QStringLiteral("ic_bg"), false, kParked),
      ic_idlelogo(QStringLiteral("ic_idlelogo"), true, kParked),
      ic_idleffwd(QStringLiteral("ic_idleffwd"), true, kParked), ic_top(QStringLiteral("ic_top"), false, kParked),
      ic_scr_top(QStringLiteral("ic_scr_top"), false, kParked),
      ic_scr_bottom(QStringLiteral("ic_scr_bottom"), false, kParked), play(QStringLiteral("play"), true, kParked),
      paused(QStringLiteral("paused"), true, kParked), ic_idlepause(QStringLiteral("ic_idlepause"), true, kParked),
      ic_idleplay(QStringLiteral("ic_idleplay"), true, kParked),
      ic_idlerew(QStringLiteral("ic_idlerew"), true, kParked), ic_softbar(QStringLiteral("ic_softbar"), false, kParked),
      ic_menu(QStringLiteral("ic_menu"), true, kParked), ic_leftpr(QStringLiteral("ic_leftpr"), false, kParked),
      ic_rightpr(QStringLiteral("ic_rightpr"), false, kParked), ic_menupr(QStringLiteral("ic_menupr"), true, kParked),
      ic_notify(QStringLiteral("ic_notify"), false, kParked), ic_selector(QStringLiteral("ic_selector"), true, kParked),
      ic_pls_slct(QStringLiteral("ic_pls_slct"), true, kParked),
      ic_ls_folder(QStringLiteral("ic_ls_folder"), true, kParked),
      ic_ls_file(QStringLiteral("ic_ls_file"), true, kParked),
      ic_ls_picture(QStringLiteral("ic_ls_picture"), true, kParked),
      ic_ls_text(QStringLiteral("ic_ls_text"), true, kParked), ic_pl_ps(QStringLiteral("ic_pl_ps"), true, kParked),
      ic_pl_ep(QStringLiteral("ic_pl_ep"), true, kParked), ic_ls_music(QStringLiteral("ic_ls_music"), true, kParked),
      ic_pl_pl(QStringLiteral("ic_pl_pl"), true, kParked), ic_fcheck(QStringLiteral("ic_fcheck"), true, kParked),
      ic_fcheck2(QStringLiteral("ic_fcheck2"), true, kParked), ic_fcheck3(QStringLiteral("ic_fcheck3"), true, kParked),
      txt_layer(QStringLiteral("txt_layer"), true, QRect(5, 65, 176, 186)),
      m_order{&p_screen,      &p_top,      &ic_bg,         &ic_idlelogo,  &ic_idleffwd, &ic_top,      &ic_scr_top,
              &ic_scr_bottom, &play,       &paused,        &ic_idlepause, &ic_idleplay, &ic_idlerew,  &ic_softbar,
              &ic_menu,       &ic_leftpr,  &ic_rightpr,    &ic_menupr,    &ic_notify,   &ic_selector, &ic_pls_slct,
              &ic_ls_folder,  &ic_ls_file, &ic_ls_picture, &ic_ls_text,   &ic_pl_ps,    &ic_pl_ep,    &ic_ls_music,
              &ic_pl_pl,      &ic_fcheck,  &ic_fcheck2,    &ic_fcheck3,   &txt_layer}
{
    // The screen surfaces and the text layer are always shown; the layout and the text
    // layer set their sizes, not their pictures.
    p_screen.show();
    p_top.show();
    txt_layer.show();
    p_screen.stopFollowingPicture();
    p_top.stopFollowingPicture();
    txt_layer.stopFollowingPicture();
}

ImageSlot *PictureStack::find(const QString &name) const
{
    for (ImageSlot *slot : m_order) {
        if (slot->name() == name)
            return slot;
    }
    return nullptr;
}

void PictureStack::assignFrom(const PictureStack &other)
{
    Shape = other.Shape;
    for (std::size_t i = 0; i < m_order.size(); ++i)
        *m_order.at(i) = *other.m_order.at(i);
}

void PaintStack(QPainter &painter, const PictureStack &stack, const QColor &background, const QColor &frame)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(0, 0, PictureStack::ClientWidth, PictureStack::ClientHeight), background);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(stack.Shape.adjusted(0, 0, -1, -1));
    QPoint offset;
    QImage *target = copiedInto(painter, &offset);
    for (const ImageSlot *slot : stack.order()) {
        if (!slot->visible() || slot->picture().isNull() || slot->width() <= 0 || slot->height() <= 0 ||
            IsFarAway(slot->left(), slot->top()))
            continue;
        if (!target || !copiedSlot(*target, offset, *slot))
            painter.drawImage(slot->topLeft(), drawnPicture(*slot));
    }
}

QImage RenderClientArea(const PictureStack &stack, const QColor &background, const QColor &frame, int scale)
{
    QImage image(PictureStack::ClientWidth * scale, PictureStack::ClientHeight * scale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintStack(painter, stack, background, frame);
    return image;
}

QImage RenderRect(const PictureStack &stack, const QRect &rect, const QColor &background, const QColor &frame)
{
    QImage image(rect.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.translate(-rect.topLeft());
    PaintStack(painter, stack, background, frame);
    painter.end();
    return image;
}

QImage Magnify(const QImage &picture, int factor)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    if (factor < 2 || source.isNull())
        return source;
    // Copied block by block rather than drawn scaled, so that no sampling rule can put
    // a pixel's colour into its neighbour's block.
    QImage magnified(source.width() * factor, source.height() * factor, QImage::Format_RGB32);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(magnified.scanLine(y * factor));
        for (int x = 0; x < width; ++x)
            std::fill_n(out + x * factor, factor, in[x]);
        for (int copy = 1; copy < factor; ++copy)
            std::copy_n(out, width * factor, reinterpret_cast<QRgb *>(magnified.scanLine(y * factor + copy)));
    }
    return magnified;
}

} // namespace lsp
