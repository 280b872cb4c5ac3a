/*
 * Builds the icons of the tool bar and of the program. Each draw function paints one 24 by 24
 * picture on a transparent canvas, and MakeToolIcon() hands it to QIcon as the fallback for a
 * theme name. MakeProgramIcon() asks no theme and gathers renderings of one desktop icon in
 * several sizes. Nothing is cached here, and QPixmap needs a running GUI application, so both come
 * after its creation.
 */
#include "app/toolicons.h"

#include "app/desktopicons.h"

#include <QPainter>
#include <QPainterPath>

namespace lsp {

namespace {

constexpr int kSize = 24;

// A new QPixmap holds undefined pixels, so the fill has to come before any painting; what no shape
// covers then stays see-through.
QPixmap canvas()
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap drawOpen()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 84, 20), 1.2));
    p.setBrush(QColor(240, 196, 90));
    // Edges lie on half coordinates, the middles of pixels: the 1.2 wide pen at 2.5 covers 1.9 to
    // 3.1, mostly pixel column 2, which keeps the outline crisp.
    p.drawRoundedRect(QRectF(2.5, 5.5, 18, 14), 1.5, 1.5);
    p.setBrush(QColor(252, 222, 130));
    QPainterPath flap;
    flap.moveTo(5.5, 10.5);
    flap.lineTo(22.5, 10.5);
    flap.lineTo(19.5, 19.5);
    flap.lineTo(2.5, 19.5);
    flap.closeSubpath();
    p.drawPath(flap);
    return pm;
}

QPixmap drawScreenshot()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 48), 1.2));
    p.setBrush(QColor(90, 96, 110));
    p.drawRoundedRect(QRectF(2.5, 7.5, 19, 13), 2, 2);
    p.drawRect(QRectF(8.5, 4.5, 7, 3));
    p.setBrush(QColor(150, 200, 240));
    p.drawEllipse(QPointF(12, 14), 4.2, 4.2);
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(10.8, 12.8), 1.2, 1.2);
    return pm;
}

QPixmap drawTune()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor knobs[] = {QColor(220, 60, 60), QColor(60, 170, 80), QColor(60, 110, 220)};
    const double levels[] = {8, 15, 11};
    for (int i = 0; i < 3; ++i) {
        // The tracks stand at x = 5.5, 12 and 18.5. A knob reaches 3 to either side, so the first
        // one's rectangle ends at 8.5 and the second one's begins at 9.
        const double x = 5.5 + i * 6.5;
        p.setPen(QPen(QColor(70, 70, 80), 1.5));
        p.drawLine(QPointF(x, 3), QPointF(x, 21));
        p.setPen(QPen(QColor(30, 30, 36), 1));
        p.setBrush(knobs[i]);
        p.drawRoundedRect(QRectF(x - 3, levels[i] - 2, 6, 4.5), 1, 1);
    }
    return pm;
}

QPixmap drawSave()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 90), 1.2));
    p.setBrush(QColor(60, 100, 190));
    QPainterPath body;
    body.moveTo(3.5, 3.5);
    body.lineTo(17.5, 3.5);
    body.lineTo(20.5, 6.5);
    body.lineTo(20.5, 20.5);
    body.lineTo(3.5, 20.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(235, 238, 245));
    p.drawRect(QRectF(6.5, 12.5, 11, 8));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(7.5, 3.5, 8, 5));
    return pm;
}

QPixmap drawAbout()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 70, 150), 1.2));
    p.setBrush(QColor(70, 140, 230));
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 7.5), 1.6, 1.6);
    p.drawRoundedRect(QRectF(10.6, 10.5, 2.8, 8), 1, 1);
    return pm;
}

QPixmap drawClose()
{
    QPixmap pm = canvas();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(140, 20, 20), 1.2));
    p.setBrush(QColor(215, 60, 50));
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 4, 4);
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
    return pm;
}

} // namespace

QIcon MakeToolIcon(ToolIcon which)
{
    // The fallback is an ordinary argument, so it is painted even when the theme has the icon.
    // Without a default case the compiler can warn about an enumerator that has no picture; a
    // value outside the enum gives a null icon.
    switch (which) {
    case ToolIcon::Open:
        return QIcon::fromTheme(QStringLiteral("document-open"), QIcon(drawOpen()));
    case ToolIcon::Screenshot:
        return QIcon::fromTheme(QStringLiteral("camera-photo"), QIcon(drawScreenshot()));
    case ToolIcon::Tune:
        return QIcon::fromTheme(QStringLiteral("preferences-system"), QIcon(drawTune()));
    case ToolIcon::Save:
        return QIcon::fromTheme(QStringLiteral("document-save"), QIcon(drawSave()));
    case ToolIcon::About:
        return QIcon::fromTheme(QStringLiteral("help-about"), QIcon(drawAbout()));
    case ToolIcon::Close:
        return QIcon::fromTheme(QStringLiteral("application-exit"), QIcon(drawClose()));
    }
    return {};
}

QIcon MakeProgramIcon()
{
    QIcon icon;
    // With one pixmap per size QIcon can pick a close match instead of scaling a single picture.
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(DrawDesktopIcon(DesktopIcon::Program, size)));
    return icon;
}

} // namespace lsp
