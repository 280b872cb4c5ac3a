#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

// The phone's texts as the system's font set-up draws them: the Liberation Sans faces
// through fontconfig and FreeType, full hinting, no antialiasing, no kerning. The glyph
// tables that the program carries were drawn from this on a default Debian 12, and the
// tests hold the tables to it there.
namespace systemtext {

inline QFont Font(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

// One line with the top-left corner of its first character cell at (x, y).
inline void Draw(QImage &surface, int x, int y, const QString &text, const QFont &font, QRgb colour)
{
    QPainter painter(&surface);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(x, y + QFontMetrics(font).ascent(), text);
}

// Whether the faces drawn here are the ones the tables came from.
inline bool HasTheFaces()
{
    return QFontInfo(Font(15, true)).family() == QLatin1String("Liberation Sans") &&
           QFontInfo(Font(11, false)).family() == QLatin1String("Liberation Sans");
}

} // namespace systemtext
