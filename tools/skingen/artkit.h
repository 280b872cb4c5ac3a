#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace lsp::skingen {

// Drawing helpers shared by the default folder and the example skins.

// A transparent ARGB canvas (or one filled with `fill`).
QImage Canvas(int width, int height, const QColor &fill = Qt::transparent);

// Pictures that the preview colour-keys by their bottom-left pixel are flattened onto
// white when loaded: on a dark skin a soft edge would turn into a pale halo, so such
// pictures get hard edges (every pixel fully opaque or fully transparent).
void HardenEdges(QImage &image);

// An opaque pure white pixel inside a keyed picture would be punched out with the
// white key, so the few that a gradient or highlight produces are nudged off white.
void KeepOffKey(QImage &image);

QPainterPath RoundedRect(const QRectF &rect, qreal radius);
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
