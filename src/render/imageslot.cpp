/*
 * Holds one picture with its place, size and key colour, and works out the area it covers. A fixed
 * key colour outlives setPicture, so fixKeyToPicture has to be called after the new picture is in.
 * Edges are summed in 64 bits because place plus size can pass the int range.
 */
#include "render/imageslot.h"

#include "render/saturated.h"

namespace lsp {

ImageSlot::ImageSlot(QString name, bool keyed, QRect rect)
    : m_name(std::move(name)), m_left(rect.left()), m_top(rect.top()), m_width(rect.width()), m_height(rect.height()),
      m_keyed(keyed)
{}

void ImageSlot::setPicture(const QImage &picture, const QString &source)
{
    m_picture = picture;
    m_source = source;
    m_texts.clear();
    if (m_followsPicture && !picture.isNull() && picture.width() > 0 && picture.height() > 0) {
        m_width = picture.width();
        m_height = picture.height();
    }
}

QRect ImageSlot::rect() const
{
    // QRect's corners are inclusive, hence the -1: left 10 and width 5 give right 14.
    return QRect(QPoint(m_left, m_top),
                 QPoint(Saturated(qint64(m_left) + m_width - 1), Saturated(qint64(m_top) + m_height - 1)));
}

QRect ImageSlot::drawnRect() const
{
    const QRect picture(QPoint(m_left, m_top), QPoint(Saturated(qint64(m_left) + m_picture.width() - 1),
                                                      Saturated(qint64(m_top) + m_picture.height() - 1)));
    // A null picture has width 0, which makes the intersection empty.
    return rect().intersected(picture);
}

bool ImageSlot::contains(const QPoint &point) const
{
    // The far edges are exclusive, so a zero or negative size contains no point.
    return point.x() >= m_left && qint64(point.x()) < qint64(m_left) + m_width && point.y() >= m_top &&
           qint64(point.y()) < qint64(m_top) + m_height;
}

void ImageSlot::fixKeyToPicture()
{
    m_fixedKey.reset();
    if (!m_picture.isNull())
        m_fixedKey = m_picture.pixel(0, m_picture.height() - 1) | 0xff000000u;
}

std::optional<QRgb> ImageSlot::keyColour() const
{
    if (!m_keyed)
        return std::nullopt;
    if (m_fixedKey)
        return m_fixedKey;
    if (m_picture.isNull())
        return std::nullopt;
    return m_picture.pixel(0, m_picture.height() - 1) | 0xff000000u;
}

void ImageSlot::fill(QRgb colour)
{
    // A size of zero or less would give a null image, so it is raised to 1 x 1.
    if (m_picture.isNull())
        m_picture = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    else if (m_picture.format() != QImage::Format_RGB32)
        m_picture = m_picture.convertToFormat(QImage::Format_RGB32);
    m_picture.fill(colour | 0xff000000u);
    m_source.clear();
    m_texts.clear();
}

} // namespace lsp
