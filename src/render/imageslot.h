#pragma once

#include "render/textplacement.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace lsp {

// One image control of the main window: a picture drawn unscaled from its top-left
// corner, cut at the control's size. A keyed control leaves out every pixel of its key
// colour: the bottom-left pixel of its picture, taken at every draw, or fixed once when
// the picture is loaded.
class ImageSlot {
public:
    ImageSlot(QString name, bool keyed, QRect rect);

    const QString &name() const { return m_name; }
    const QImage &picture() const { return m_picture; }
    // The picture for drawing on (soft-key labels); it is detached from any copy.
    QImage &picture() { return m_picture; }

    // Puts a picture in. The control takes the picture's size unless a composition
    // fixed its size; an empty picture leaves the size as it was. `source` is the file
    // that the picture was read from, empty for a picture made in memory.
    void setPicture(const QImage &picture, const QString &source = QString());
    // The file of the picture shown; empty for a picture made in memory or filled.
    const QString &source() const { return m_source; }

    // The texts drawn on the picture since it was put in or filled, in drawing order.
    const QList<TextPlacement> &texts() const { return m_texts; }
    void noteText(TextPlacement placement) { m_texts.append(std::move(placement)); }
    // Fixes the key colour to the picture's bottom-left pixel as it is now.
    void fixKeyToPicture();

    // Place and size are kept as they were set, each anywhere in the 32-bit range (the
    // skin's numbers set them; a size may be negative, which shows nothing).
    int left() const { return m_left; }
    int top() const { return m_top; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    QPoint topLeft() const { return {m_left, m_top}; }
    QSize size() const { return {m_width, m_height}; }
    // The control's rectangle; its right and bottom edges held at the 32-bit limits
    // where they would lie beyond them.
    QRect rect() const;
    // The part of the control that its picture covers.
    QRect drawnRect() const;
    // Whether the point lies on the control.
    bool contains(const QPoint &point) const;
    void moveTo(int left, int top)
    {
        m_left = left;
        m_top = top;
    }
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }

    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    void show() { m_visible = true; }
    void hide() { m_visible = false; }

    // Once switched off, size-following stays off for the rest of the run.
    bool followsPicture() const { return m_followsPicture; }
    void stopFollowingPicture() { m_followsPicture = false; }

    bool keyed() const { return m_keyed; }
    // The colour left out when drawing; nullopt for an unkeyed control or an empty picture.
    std::optional<QRgb> keyColour() const;

    // Fills the whole picture with a colour. An empty picture first becomes one of the
    // control's size, as a canvas does when it is first drawn on. The picture then has
    // no file and no texts.
    void fill(QRgb colour);

private:
    QString m_name;
    QImage m_picture;
    QString m_source;
    QList<TextPlacement> m_texts;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_visible = false;
    bool m_followsPicture = true;
    bool m_keyed = false;
    std::optional<QRgb> m_fixedKey;
};

} // namespace lsp
