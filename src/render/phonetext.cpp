#include "render/phonetext.h"

#include "render/saturated.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace lsp {

namespace {

// More characters than any phone surface can show: at least one pixel each, and the
// widest surface is a few hundred pixels. Laying out a caption of megabytes would take
// gigabytes, so only its start is drawn.
constexpr qsizetype kMaxDrawnCharacters = 1024;

QString drawnPart(const QString &text)
{
    if (text.size() <= kMaxDrawnCharacters)
        return text;
    qsizetype end = kMaxDrawnCharacters;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

void makeDrawable(QImage &surface)
{
    if (surface.format() != QImage::Format_RGB32)
        surface = surface.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QFont PhoneFont(int points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setKerning(false);
    return font;
}

void DrawPhoneText(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour)
{
    if (text.isEmpty() || surface.isNull() || IsFarAway(x, y))
        return;
    makeDrawable(surface);
    QPainter painter(&surface);
    const QFont font = PhoneFont(points, bold);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(x, y + QFontMetrics(font).ascent(), drawnPart(text));
}

void DrawPhoneTextOpaque(QImage &surface, int x, int y, const QString &text, int points, bool bold, QRgb colour,
                         QRgb cellColour)
{
    if (text.isEmpty() || surface.isNull() || IsFarAway(x, y))
        return;
    makeDrawable(surface);
    const QFont font = PhoneFont(points, bold);
    const QFontMetrics metrics(font);
    {
        QPainter painter(&surface);
        painter.fillRect(QRect(x, y, metrics.horizontalAdvance(drawnPart(text)), metrics.height()),
                         QColor::fromRgb(cellColour));
    }
    DrawPhoneText(surface, x, y, text, points, bold, colour);
}

} // namespace lsp
