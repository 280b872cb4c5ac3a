#include "render/imageslot.h"

namespace lsp {

ImageSlot::ImageSlot(QString name, bool keyed, QRect rect) : m_name(std::move(name)), m_rect(rect), m_keyed(keyed)
{}

void ImageSlot::setPicture(const QImage &picture, const QString &source)
{
    m_picture = picture;
    m_source = source;
    m_texts.clear();
    if (m_followsPicture && !picture.isNull() && picture.width() > 0 && picture.height() > 0)
        m_rect.setSize(picture.size());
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
    if (m_picture.isNull())
        m_picture = QImage(m_rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    else if (m_picture.format() != QImage::Format_RGB32)
        m_picture = m_picture.convertToFormat(QImage::Format_RGB32);
    m_picture.fill(colour | 0xff000000u);
    m_source.clear();
    m_texts.clear();
}

} // namespace lsp
