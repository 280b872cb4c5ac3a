#include "artkit.h"

#include <QPainter>

#include <array>

namespace lsp::skingen {

QImage Canvas(int width, int height, const QColor &fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void HardenEdges(QImage &image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qAlpha(pixel) >= 128 ? qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), 255) : qRgba(0, 0, 0, 0);
        }
    }
}

void KeepOffKey(QImage &image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == qRgba(255, 255, 255, 255))
                line[x] = qRgba(253, 253, 253, 255);
        }
    }
}

QPainterPath RoundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath PlayGlyph(const QRectF &box)
{
    QPainterPath path;
    path.moveTo(box.left(), box.top());
    path.lineTo(box.right(), box.center().y());
    path.lineTo(box.left(), box.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath PauseGlyph(const QRectF &box)
{
    const qreal bar = box.width() * 0.36;
    QPainterPath path;
    path.addRect(QRectF(box.left(), box.top(), bar, box.height()));
    path.addRect(QRectF(box.right() - bar, box.top(), bar, box.height()));
    return path;
}

QPainterPath SkipGlyph(const QRectF &box, bool forward)
{
    const qreal bar = box.width() * 0.16;
    const qreal half = (box.width() - bar) / 2;
    const qreal top = box.top();
    const qreal bottom = box.bottom();
    const qreal middle = box.center().y();
    QPainterPath path;
    if (forward) {
        for (int i = 0; i < 2; ++i) {
            const qreal left = box.left() + i * half;
            QPolygonF triangle{QPointF(left, top), QPointF(left + half, middle), QPointF(left, bottom)};
            path.addPolygon(triangle);
            path.closeSubpath();
        }
        path.addRect(QRectF(box.right() - bar, top, bar, box.height()));
    } else {
        path.addRect(QRectF(box.left(), top, bar, box.height()));
        for (int i = 0; i < 2; ++i) {
            const qreal right = box.right() - i * half;
            QPolygonF triangle{QPointF(right, top), QPointF(right - half, middle), QPointF(right, bottom)};
            path.addPolygon(triangle);
            path.closeSubpath();
        }
    }
    path.setFillRule(Qt::WindingFill);
    return path;
}

namespace {

// Rows of the 3 by 5 glyphs, top to bottom, three bits each (left bit first).
struct PixelGlyph {
    QChar character;
    int width;
    std::array<int, 5> rows;
};

const std::array<PixelGlyph, 11> &PixelGlyphs()
{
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
                if (glyph->rows[static_cast<std::size_t>(row)] & (1 << (glyph->width - 1 - column)))
                    painter.fillRect(x + column * scale, y + row * scale, scale, scale, colour);
            }
        }
        x += (glyph->width + 1) * scale;
    }
}

namespace {

// A painter on a new transparent icon whose coordinates run from 0 to 16.
class IconPainter : public QPainter {
public:
    explicit IconPainter(QImage &image, int size) : QPainter(&image)
    {
        setRenderHint(QPainter::Antialiasing);
        scale(size / 16.0, size / 16.0);
    }
};

QPen Outline(const QColor &colour)
{
    QPen pen(colour, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QPainterPath PagePath()
{
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(10.5, 1.5);
    page.lineTo(13.5, 4.5);
    page.lineTo(13.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    return page;
}

void DrawPage(IconPainter &painter, const IconInks &inks)
{
    painter.setPen(Outline(inks.outline));
    painter.setBrush(inks.paper);
    painter.drawPath(PagePath());
    QPainterPath fold;
    fold.moveTo(10.5, 1.5);
    fold.lineTo(10.5, 4.5);
    fold.lineTo(13.5, 4.5);
    fold.closeSubpath();
    painter.setBrush(inks.paperShade);
    painter.drawPath(fold);
}

} // namespace

QImage FolderIcon(int size, const IconInks &inks)
{
    QImage image = Canvas(size, size);
    IconPainter painter(image, size);
    painter.setPen(Outline(inks.outline));
    painter.setBrush(inks.folderDark);
    QPainterPath back;
    back.moveTo(1.5, 13.5);
    back.lineTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8.0, 5.0);
    back.lineTo(14.5, 5.0);
    back.lineTo(14.5, 13.5);
    back.closeSubpath();
    painter.drawPath(back);
    painter.setBrush(inks.folder);
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(2.5, 7.5);
    front.lineTo(15.0, 7.5);
    front.lineTo(14.5, 13.5);
    front.closeSubpath();
    painter.drawPath(front);
    return image;
}

QImage FileIcon(int size, const IconInks &inks)
{
    QImage image = Canvas(size, size);
    IconPainter painter(image, size);
    DrawPage(painter, inks);
    return image;
}

QImage TextIcon(int size, const IconInks &inks)
{
    QImage image = Canvas(size, size);
    IconPainter painter(image, size);
    DrawPage(painter, inks);
    painter.setPen(QPen(inks.lines, 1.0));
    for (const qreal y : {6.5, 8.5, 10.5, 12.5})
        painter.drawLine(QPointF(5.5, y), QPointF(y < 7 ? 9.0 : 11.5, y));
    return image;
}

QImage MusicIcon(int size, const IconInks &inks)
{
    QImage image = Canvas(size, size);
    IconPainter painter(image, size);
    QPainterPath note;
    note.addRect(QRectF(5.5, 3.5, 1.5, 9.0));
    note.addRect(QRectF(12.5, 2.0, 1.5, 9.0));
    QPainterPath beam;
    beam.moveTo(5.5, 3.0);
    beam.lineTo(14.0, 1.0);
    beam.lineTo(14.0, 4.0);
    beam.lineTo(5.5, 6.0);
    beam.closeSubpath();
    note.addPath(beam);
    note.addEllipse(QPointF(4.3, 12.6), 2.8, 2.1);
    note.addEllipse(QPointF(11.3, 11.1), 2.8, 2.1);
    note.setFillRule(Qt::WindingFill);
    painter.setPen(Outline(inks.musicDark));
    painter.setBrush(inks.music);
    painter.drawPath(note.simplified());
    return image;
}

QImage PictureIcon(int size, const IconInks &inks)
{
    QImage image = Canvas(size, size);
    IconPainter painter(image, size);
    const QRectF frame(1.5, 2.5, 13.0, 11.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inks.sky);
    painter.drawRect(frame);
    painter.setBrush(inks.sun);
    painter.drawEllipse(QPointF(10.5, 6.0), 1.8, 1.8);
    QPainterPath hills;
    hills.moveTo(1.5, 11.5);
    hills.lineTo(5.5, 7.0);
    hills.lineTo(8.5, 10.0);
    hills.lineTo(10.5, 8.5);
    hills.lineTo(14.5, 12.0);
    hills.lineTo(14.5, 13.5);
    hills.lineTo(1.5, 13.5);
    hills.closeSubpath();
    painter.setBrush(inks.hill);
    painter.drawPath(hills);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Outline(inks.outline));
    painter.drawRect(frame);
    return image;
}

} // namespace lsp::skingen
