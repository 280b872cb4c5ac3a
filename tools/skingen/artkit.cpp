/*
 * Builds small raster pictures with QPainter for other code to finish and save. Canvas makes the
 * image that the two wrappers, Drawn and Opaque, hand to a caller's paint callback; Drawn keeps
 * transparency, while Opaque fills a ground first and drops the alpha channel. Bars, scroll tracks
 * and icons are callbacks passed to those wrappers, and the glyph functions return bare paths that
 * the caller fills. HardenEdges, KeepOffKey and DrawPixelDigits instead change a finished image in
 * place, so no other painter may still be open on it.
 */
#include "artkit.h"

#include <QPainter>

#include <array>

namespace lsp::skingen {

QImage Canvas(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled, and painting blends with whatever
    // lies there.
    image.fill(fill);
    return image;
}

namespace {

template <typename Change> void ChangePixels(QImage &image, Change change)
{
    // The conversion makes each pixel a 32-bit QRgb with plain, unpremultiplied colour, which the
    // cast below relies on. The caller's image stays ARGB32 afterwards. A null image has height 0,
    // so the loops do nothing.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        // The non-const scanLine detaches shared pixel data, so other copies of the image keep
        // their old pixels.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = change(line[x]);
    }
}

} // namespace

void HardenEdges(QImage &image)
{
    ChangePixels(image, [](QRgb pixel) {
        // Alpha 128 becomes 255 with the colour kept, while alpha 127 becomes fully transparent
        // black.
        return qAlpha(pixel) >= 128 ? qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 255) : qRgba(0, 0, 0, 0);
    });
}

void KeepOffKey(QImage &image)
{
    // The match is exact, alpha included, so white at alpha 200 passes unchanged. Where a picture
    // gets both treatments, HardenEdges has to run first, because it can turn such a pixel into
    // opaque white.
    ChangePixels(image,
                 [](QRgb pixel) { return pixel == qRgba(255, 255, 255, 255) ? qRgba(253, 253, 253, 255) : pixel; });
}

QImage Drawn(QSize size, const Paint &paint)
{
    QImage image = Canvas(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return image;
}

QImage Opaque(QSize size, const QBrush &ground, const Paint &paint)
{
    // The black base keeps the picture opaque even where the ground is translucent: the ground
    // then blends with black, and the final conversion loses no transparency.
    QImage image = Canvas(size.width(), size.height(), Qt::black);
    QPainter painter(&image);
    painter.fillRect(image.rect(), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter has to let go of the image before it is converted.
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage OpaqueBar(QSize size, const QBrush &ground, const QList<Band> &bands)
{
    // Capturing by reference works because Opaque runs the callback before it returns. Bands are
    // filled in list order, so a later one covers an earlier one where they overlap.
    return Opaque(size, ground, [&bands](QPainter &painter) {
        for (const Band &band : bands)
            painter.fillRect(band.rect, band.colour);
    });
}

QLinearGradient VerticalGradient(int height, const QColor &top, const QColor &bottom)
{
    // The gradient is tied to the painter's y axis and not to the shape it fills. With height 16,
    // a box that starts at y 1.5 begins about 9 percent of the way from top to bottom colour.
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0.0, top);
    gradient.setColorAt(1.0, bottom);
    return gradient;
}

QImage ScrollTrack(const ScrollStyle &style, int height, bool withThumb)
{
    return Opaque(QSize(style.width, height), style.ground, [&](QPainter &painter) {
        for (const auto &[x, colour] : style.rules)
            painter.fillRect(x, 0, 1, height, colour);
        // The rules are already drawn here, so a track without a thumb still has them, and a thumb
        // covers any rule it crosses.
        if (!withThumb)
            return;
        // shaded across the same columns whatever the thumb's width
        QLinearGradient thumb(1, 0, 6, 0);
        thumb.setColorAt(0.0, style.thumbLeft);
        thumb.setColorAt(1.0, style.thumbRight);
        // The inset is taken off both ends: height 100 with inset 2.5 gives a thumb from y 2.5 to
        // 97.5. Its left edge is fixed at 1.5.
        DrawRoundedBox(painter, QRectF(1.5, style.thumbInset, style.thumbWidth, height - 2 * style.thumbInset),
                       style.thumbRadius, Qt::NoPen, thumb);
    });
}

void DrawRoundedBox(QPainter &painter, const QRectF &box, qreal radius, const QPen &rim, const QBrush &fill)
{
    // The pen and brush stay set on the caller's painter afterwards. The rim is centred on the box
    // edge, so a one-pixel rim fills whole pixels when the box lies on half coordinates such as
    // 0.5.
    painter.setPen(rim);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}

QPainterPath ClosedPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.moveTo(*points.begin());
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        path.lineTo(*point);
    // Closing adds the last edge and joins it to the first, so callers don't repeat the starting
    // point and the outline has a proper corner there.
    path.closeSubpath();
    return path;
}

QPainterPath PlayGlyph(const QRectF &box)
{
    return ClosedPath({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()});
}

QPainterPath PauseGlyph(const QRectF &box)
{
    // Two bars of 36 percent leave a gap of 28 percent: a box 10 wide gives 3.6, 2.8 and 3.6.
    const qreal bar = box.width() * 0.36;
    QPainterPath path;
    path.addRect(QRectF(box.left(), box.top(), bar, box.height()));
    path.addRect(QRectF(box.right() - bar, box.top(), bar, box.height()));
    return path;
}

QPainterPath SkipGlyph(const QRectF &box, bool forward)
{
    const qreal bar = box.width() * 0.16;
    // The bar and two triangles share the width exactly. For a box 15 wide, the bar takes 2.4 and
    // each triangle 6.3; going forward from 0, the tips are at 6.3 and 12.6, and the bar fills
    // 12.6 to 15.
    const qreal half = (box.width() - bar) / 2;
    const qreal top = box.top();
    const qreal bottom = box.bottom();
    const qreal middle = box.center().y();
    // the triangles point away from the side they start at; the stop bar stands where they point
    const qreal step = forward ? half : -half;
    const qreal start = forward ? box.left() : box.right();
    const QRectF stop(forward ? box.right() - bar : box.left(), top, bar, box.height());
    QPainterPath path;
    if (!forward)
        path.addRect(stop);
    for (int i = 0; i < 2; ++i) {
        const qreal base = start + i * step;
        path.addPolygon(QPolygonF{QPointF(base, top), QPointF(base + step, middle), QPointF(base, bottom)});
        // addPolygon leaves its subpath open, so without this a stroked glyph would lack the
        // triangle's base.
        path.closeSubpath();
    }
    if (forward)
        path.addRect(stop);
    path.setFillRule(Qt::WindingFill);
    return path;
}

namespace {

// Rows of the 3 by 5 glyphs, top to bottom, three bits each (left bit first).
struct PixelGlyph {
    QChar character;
    // Columns used, without the gap that follows the glyph.
    int width;
    // The lowest bit is the rightmost column, so octal 06 in a glyph 3 wide lights the left and
    // middle pixels.
    std::array<int, 5> rows;
};

const std::array<PixelGlyph, 11> &PixelGlyphs()
{
    // Built on the first call and kept until the program ends, so the pointers FindGlyph returns
    // stay valid.
    static const std::array<PixelGlyph, 11> glyphs{{
        {u'0', 3, {07, 05, 05, 05, 07}},
        {u'1', 3, {02, 06, 02, 02, 07}},
        {u'2', 3, {07, 01, 07, 04, 07}},
        {u'3', 3, {07, 01, 07, 01, 07}},
        {u'4', 3, {05, 05, 07, 01, 01}},
        {u'5', 3, {07, 04, 07, 01, 07}},
        {u'6', 3, {07, 04, 07, 05, 07}},
        {u'7', 3, {07, 01, 02, 02, 02}},
        {u'8', 3, {07, 05, 07, 05, 07}},
        {u'9', 3, {07, 05, 07, 01, 07}},
        {u':', 1, {0, 1, 0, 1, 0}},
    }};
    return glyphs;
}

// Returns null for a character the font lacks. Both callers skip it without leaving a space, so "1
// 2" looks like "12".
const PixelGlyph *FindGlyph(QChar character)
{
    for (const PixelGlyph &glyph : PixelGlyphs()) {
        if (glyph.character == character)
            return &glyph;
    }
    return nullptr;
}

} // namespace

int PixelDigitsWidth(const QString &text, int scale)
{
    int width = 0;
    for (const QChar character : text) {
        if (const PixelGlyph *glyph = FindGlyph(character))
            width += (glyph->width + 1) * scale;
    }
    // Each glyph was counted with a gap after it, and the last gap is taken off: "12:21" at scale
    // 1 is 4 + 4 + 2 + 4 + 4 - 1 = 17. Text with no known character gives 0 instead of a negative
    // width.
    return width > 0 ? width - scale : 0;
}

void DrawPixelDigits(QImage &image, int x, int y, const QString &text, int scale, const QColor &colour)
{
    QPainter painter(&image);
    for (const QChar character : text) {
        const PixelGlyph *glyph = FindGlyph(character);
        if (!glyph)
            continue;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < glyph->width; ++column) {
                // Column 0 tests the highest used bit: value 4 for a digit, value 1 for the colon.
                if (glyph->rows[static_cast<std::size_t>(row)] & (1 << (glyph->width - 1 - column)))
                    painter.fillRect(x + column * scale, y + row * scale, scale, scale, colour);
            }
        }
        // The same advance that PixelDigitsWidth counts, so text placed by that width ends where
        // expected.
        x += (glyph->width + 1) * scale;
    }
}

namespace {

// A new transparent icon drawn by `paint` in coordinates that run from 0 to 16.
QImage Icon(int size, const Paint &paint)
{
    return Drawn(QSize(size, size), [&](QPainter &painter) {
        // Pen widths scale too: at size 12 the factor is 0.75, and an outline of 1.0 becomes 0.75
        // pixels wide.
        painter.scale(size / 16.0, size / 16.0);
        paint(painter);
    });
}

QPen Outline(const QColor &colour)
{
    QPen pen(colour, 1.0);
    // Qt's default join would cut the corners off; a miter keeps them pointed.
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void DrawPage(QPainter &painter, const IconInks &inks)
{
    painter.setPen(Outline(inks.outline));
    painter.setBrush(inks.paper);
    painter.drawPath(ClosedPath({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}}));
    painter.setBrush(inks.paperShade);
    // The fold shares the page's slanted edge from (10.5, 1.5) to (13.5, 4.5). Its brush and the
    // outline pen remain set for the caller.
    painter.drawPath(ClosedPath({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
}

} // namespace

QImage FolderIcon(int size, const IconInks &inks)
{
    return Icon(size, [&](QPainter &painter) {
        painter.setPen(Outline(inks.outline));
        painter.setBrush(inks.folderDark);
        painter.drawPath(ClosedPath({{1.5, 13.5}, {1.5, 3.5}, {6.5, 3.5}, {8.0, 5.0}, {14.5, 5.0}, {14.5, 13.5}}));
        painter.setBrush(inks.folder);
        // Drawn second, so the front flap hides the lower part of the folder's back.
        painter.drawPath(ClosedPath({{1.5, 13.5}, {2.5, 7.5}, {15.0, 7.5}, {14.5, 13.5}}));
    });
}

QImage FileIcon(int size, const IconInks &inks)
{
    return Icon(size, [&](QPainter &painter) { DrawPage(painter, inks); });
}

QImage TextIcon(int size, const IconInks &inks)
{
    return Icon(size, [&](QPainter &painter) {
        DrawPage(painter, inks);
        painter.setPen(QPen(inks.lines, 1.0));
        for (const qreal y : {6.5, 8.5, 10.5, 12.5})
            painter.drawLine(QPointF(5.5, y), QPointF(y < 7 ? 9.0 : 11.5, y));
    });
}

QImage MusicIcon(int size, const IconInks &inks)
{
    return Icon(size, [&](QPainter &painter) {
        QPainterPath note;
        note.addRect(QRectF(5.5, 3.5, 1.5, 9.0));
        note.addRect(QRectF(12.5, 2.0, 1.5, 9.0));
        note.addPath(ClosedPath({{5.5, 3.0}, {14.0, 1.0}, {14.0, 4.0}, {5.5, 6.0}}));
        note.addEllipse(QPointF(4.3, 12.6), 2.8, 2.1);
        note.addEllipse(QPointF(11.3, 11.1), 2.8, 2.1);
        // The note's parts overlap, and the winding rule makes the overlaps solid. It has to be
        // set before simplified(), which then merges the parts so that no outline is stroked
        // inside the note.
        note.setFillRule(Qt::WindingFill);
        painter.setPen(Outline(inks.musicDark));
        painter.setBrush(inks.music);
        painter.drawPath(note.simplified());
    });
}

QImage PictureIcon(int size, const IconInks &inks)
{
    return Icon(size, [&](QPainter &painter) {
        const QRectF frame(1.5, 2.5, 13.0, 11.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(inks.sky);
        painter.drawRect(frame);
        painter.setBrush(inks.sun);
        painter.drawEllipse(QPointF(10.5, 6.0), 1.8, 1.8);
        painter.setBrush(inks.hill);
        painter.drawPath(
            ClosedPath({{1.5, 11.5}, {5.5, 7.0}, {8.5, 10.0}, {10.5, 8.5}, {14.5, 12.0}, {14.5, 13.5}, {1.5, 13.5}}));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Outline(inks.outline));
        // The frame is filled first but outlined last, since the hills reach its sides and bottom
        // and would cover the line.
        painter.drawRect(frame);
    });
}

} // namespace lsp::skingen
