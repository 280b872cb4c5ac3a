#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

namespace lsp::skingen {

// Drawing helpers shared by the default folder and the example skins.

// A transparent ARGB canvas (or one filled with `fill`).
QImage Canvas(int width, int height, const QColor &fill = Qt::transparent);

using Paint = std::function<void(QPainter &)>;

// A transparent picture of `size` with `paint` drawn on it by an antialiasing painter.
QImage Drawn(QSize size, const Paint &paint);

// An opaque picture: `ground` (a colour or a gradient) fills it, then `paint` draws over
// it with an antialiasing painter.
QImage Opaque(QSize size, const QBrush &ground, const Paint &paint);

// A rectangle of one colour: the rules, edges and stripes of the bars.
struct Band {
    QRect rect;
    QColor colour;
};

// An opaque bar: `ground` with `bands` filled over it.
QImage OpaqueBar(QSize size, const QBrush &ground, const QList<Band> &bands);

QLinearGradient VerticalGradient(int height, const QColor &top, const QColor &bottom);

// The look of a scroll bar: its ground, the one-pixel rules down its whole length,
// and the thumb, shaded from its left edge to its right one.
struct ScrollStyle {
    int width;
    QColor ground;
    QList<std::pair<int, QColor>> rules;
    QColor thumbLeft;
    QColor thumbRight;
    qreal thumbInset; // above and below the thumb
    qreal thumbWidth;
    qreal thumbRadius;
};

QImage ScrollTrack(const ScrollStyle &style, int height, bool withThumb);

// A rounded box drawn with `rim` (Qt::NoPen for none) and filled with `fill`.
void DrawRoundedBox(QPainter &painter, const QRectF &box, qreal radius, const QPen &rim, const QBrush &fill);

// A polygon path through `points` (at least one), closed back to the first.
QPainterPath ClosedPath(std::initializer_list<QPointF> points);

// Pictures that the preview colour-keys by their bottom-left pixel are flattened onto
// white when loaded: on a dark skin a soft edge would turn into a pale halo, so such
// pictures get hard edges (every pixel fully opaque or fully transparent).
void HardenEdges(QImage &image);

// An opaque pure white pixel inside a keyed picture would be punched out with the
// white key, so the few that a gradient or highlight produces are nudged off white.
void KeepOffKey(QImage &image);

QPainterPath PlayGlyph(const QRectF &box);
QPainterPath PauseGlyph(const QRectF &box);
// Two triangles pointing left (rewind) or right (forward) with a stop bar.
QPainterPath SkipGlyph(const QRectF &box, bool forward);

// The digits and ":" of a status-strip clock in a 3 by 5 pixel font, each pixel
// drawn as a `scale` by `scale` square.
void DrawPixelDigits(QImage &image, int x, int y, const QString &text, int scale, const QColor &colour);
int PixelDigitsWidth(const QString &text, int scale);

// The colours of the list icons (folder, file, music, picture, text).
struct IconInks {
    QColor outline;
    QColor paper;
    QColor paperShade;
    QColor folder;
    QColor folderDark;
    QColor music;
    QColor musicDark;
    QColor sky;
    QColor hill;
    QColor sun;
    QColor lines;
};

// The five list icons, drawn on a 16-unit grid and scaled to `size` pixels.
QImage FolderIcon(int size, const IconInks &inks);
QImage FileIcon(int size, const IconInks &inks);
QImage MusicIcon(int size, const IconInks &inks);
QImage PictureIcon(int size, const IconInks &inks);
QImage TextIcon(int size, const IconInks &inks);

} // namespace lsp::skingen
