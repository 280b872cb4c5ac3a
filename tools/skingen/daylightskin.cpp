#include "daylightskin.h"

#include "artkit.h"
#include "exampleskin.h"

#include <QRadialGradient>

namespace lsp::skingen {

namespace {

const QColor Teal(0x1F, 0xA1, 0x95);
const QColor TealLight(0x2B, 0xB3, 0xA7);
const QColor TealDeep(0x13, 0x7C, 0x73);
const QColor Orange(0xE0, 0x66, 0x2B);
const QColor Slate(0x5B, 0x68, 0x78);
const QColor Line(0xC2, 0xCC, 0xD8);
const QColor Snow(0xFA, 0xFB, 0xFC);
const QColor Glyph(0xFD, 0xFD, 0xFD);

// Soft-bar geometry: pressed halves 48 wide, the menu key 23 wide centred at 52.5,
// which the preview rounds to 52 (the even neighbour).
constexpr int BarWidth = 128;
constexpr int BarHeight = 16;
constexpr int PressedWidth = 48;

class Daylight final : public ExampleSkin {
public:
    Daylight()
        : ExampleSkin({
              .name = QStringLiteral("Daylight"),
              .edges = Edges::Soft,
              .screenHeight = 149,
              .listIconSize = 12,
              .playGlyph = QRectF(11.5, 8.5, 10, 13),
              .pauseGlyph = QRectF(10.5, 9, 9, 12),
              .skipGlyph = QRectF(7.5, 10, 15, 10),
          })
    {}

private:
    // Off by default (line 19): the skin fills its screens with the background colour,
    // and this picture is there for authors who switch it on in the tuning window.
    QImage Background() const override
    {
        return Opaque(QSize(128, 149), VerticalGradient(149, QColor(0xF6, 0xF8, 0xFB), QColor(0xE2, 0xE8, 0xF0)),
                      [](QPainter &painter) {
                          const struct {
                              QPointF centre;
                              qreal radius;
                              int alpha;
                          } spots[] = {{{104, 28}, 38, 34}, {{20, 112}, 30, 26}, {{90, 126}, 20, 22}};
                          for (const auto &spot : spots) {
                              QRadialGradient light(spot.centre, spot.radius);
                              light.setColorAt(0.0, QColor(0x7F, 0xD6, 0xCB, spot.alpha));
                              light.setColorAt(1.0, QColor(0x7F, 0xD6, 0xCB, 0));
                              painter.fillRect(QRect(0, 0, 128, 149), light);
                          }
                      });
    }

    QImage TitleBar() const override
    {
        return OpaqueBar(QSize(128, 15), VerticalGradient(15, TealLight, QColor(0x16, 0x8A, 0x80)),
                         {{{0, 0, 128, 1}, QColor(0x6F, 0xD6, 0xCC)}, {{0, 14, 128, 1}, QColor(0x0F, 0x6E, 0x66)}});
    }

    QImage ScrollBar(int height, bool withThumb) const override
    {
        const ScrollStyle style{
            .width = 6,
            .ground = QColor(0xDC, 0xE3, 0xEC),
            .rules = {{0, Line}},
            .thumbLeft = TealLight,
            .thumbRight = TealDeep,
            .thumbInset = 2.5,
            .thumbWidth = 3.5,
            .thumbRadius = 1.75,
        };
        return ScrollTrack(style, height, withThumb);
    }

    QImage SoftBar() const override
    {
        QList<Band> bands{{{0, 0, BarWidth, 1}, QColor(0xAE, 0xBB, 0xCB)}};
        for (const int x : {PressedWidth + 1, BarWidth - PressedWidth - 2})
            bands << Band{{x, 3, 1, BarHeight - 6}, Line};
        return OpaqueBar(QSize(BarWidth, BarHeight),
                         VerticalGradient(BarHeight, QColor(0xFB, 0xFC, 0xFE), QColor(0xD3, 0xDB, 0xE6)), bands);
    }

    // Both halves alike.
    QImage PressedHalf(bool) const override
    {
        return OpaqueBar(QSize(PressedWidth, BarHeight), VerticalGradient(BarHeight, TealLight, TealDeep),
                         {{{0, 0, PressedWidth, 1}, QColor(0x0F, 0x6E, 0x66)}});
    }

    QImage MenuKey(bool pressed) const override
    {
        return Drawn(QSize(23, BarHeight), [pressed](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.5, 1.5, 22, 13.5), 4,
                           QPen(pressed ? TealDeep : QColor(0xAE, 0xBB, 0xCB), 1.0),
                           pressed ? VerticalGradient(BarHeight, TealLight, TealDeep)
                                   : VerticalGradient(BarHeight, Snow, QColor(0xE4, 0xEA, 0xF1)));
            painter.setPen(Qt::NoPen);
            painter.setBrush(pressed ? Glyph : Teal);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column)
                    painter.drawEllipse(QPointF(7.5 + column * 4, 4.5 + row * 3.5), 1.2, 1.2);
            }
        });
    }

    // 48 pixels high: the artist field (artist and song in one) at y 5, time at y 23, the
    // play-state icon at (3, 16), a progress bar at y 41. The height also decides what the
    // small player shows above the bar: its selection bar stands 10 pixels above the row
    // it marks, and a bar of 48 hides both, leaving the three rows above them.
    QImage NotifyBar() const override
    {
        return OpaqueBar(QSize(128, 48), VerticalGradient(48, QColor(0xFF, 0xFF, 0xFF), QColor(0xE3, 0xE9, 0xF1)),
                         {
                             {{0, 0, 128, 2}, Teal},
                             {{16, 41, 108, 2}, QColor(0xD5, 0xDC, 0xE6)},
                             {{16, 41, 22, 2}, Orange}, // 0:33 of 2:45
                             {{0, 47, 128, 1}, QColor(0xAE, 0xBB, 0xCB)},
                         });
    }

    // As wide as the bar in the full player (soft bar 128 - right margin 1 - scroll bar 6).
    QImage Selector() const override
    {
        return Drawn(QSize(121, 15), [](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0, 0, 121, 15), 4, Qt::NoPen,
                           VerticalGradient(15, TealLight, QColor(0x17, 0x87, 0x7E)));
            DrawRoundedBox(painter, QRectF(1.5, 1, 118, 6), 3, Qt::NoPen, QColor(255, 255, 255, 50));
        });
    }

    // The playlist mark: a pale tab rimmed in orange; the preview writes the orange "1"
    // four tenths of the way in.
    QImage PlaylistMark() const override
    {
        return Drawn(QSize(11, 14), [](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.5, 0.5, 10, 12.5), 3, QPen(Orange, 1.0), QColor(0xFD, 0xF0, 0xE8));
        });
    }

    QImage PlayState(const QString &which) const override
    {
        return Drawn(QSize(12, 12), [&which](QPainter &painter) {
            painter.setPen(Qt::NoPen);
            if (which == QLatin1String("ep")) {
                const qreal heights[] = {5, 9, 7, 4};
                for (int i = 0; i < 4; ++i) {
                    painter.setBrush(i % 2 ? Orange : Teal);
                    painter.drawRoundedRect(QRectF(0.5 + i * 3, 11 - heights[i], 2.2, heights[i]), 0.8, 0.8);
                }
            } else {
                painter.setBrush(Teal);
                painter.drawEllipse(QPointF(6, 6), 5.6, 5.6);
                painter.setBrush(Glyph);
                painter.drawPath(which == QLatin1String("ps") ? PauseGlyph(QRectF(3.8, 3.5, 4.4, 5))
                                                              : PlayGlyph(QRectF(4.6, 3.4, 4.2, 5.2)));
            }
        });
    }

    // A teal button inside a near-white rim: the rim takes the soft edge, so the edge
    // stays light wherever the preview's white key leaves it.
    QImage IdleKey(const QPainterPath &glyph) const override
    {
        return Drawn(QSize(30, 30), [&glyph](QPainter &painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Snow);
            painter.drawEllipse(QPointF(15, 15), 14.5, 14.5);
            QLinearGradient face(0, 3, 0, 27);
            face.setColorAt(0.0, TealLight);
            face.setColorAt(1.0, TealDeep);
            painter.setBrush(face);
            painter.drawEllipse(QPointF(15, 15), 12.3, 12.3);
            painter.setBrush(Glyph);
            painter.drawPath(glyph);
        });
    }

    // The animated pause key shown while a song plays: an orange arc runs round the rim.
    // The first frame, the one the preview shows, has the arc at the top.
    Animation IdleAnimation(IdleButton button, const QImage &key) const override
    {
        if (button != IdleButton::Pause)
            return ExampleSkin::IdleAnimation(button, key);
        Animation animation{{}, 12};
        for (int step = 0; step < 8; ++step) {
            QImage image = key;
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Orange, 2.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(QRectF(1.9, 1.9, 26.2, 26.2), (135 - step * 45) * 16, -90 * 16);
            painter.end();
            animation.frames << image;
        }
        return animation;
    }

    // A rim-white pill with the sun and two teal waves.
    QImage IdleLogo() const override
    {
        return Drawn(QSize(32, 22), [](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.5, 0.5, 31, 21), 10.5, Qt::NoPen, Snow);
            painter.setBrush(QColor(0xF5, 0xA6, 0x23));
            painter.drawEllipse(QPointF(11, 9.5), 5, 5);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Teal, 1.6, Qt::SolidLine, Qt::RoundCap));
            for (const qreal y : {14.5, 17.5}) {
                QPainterPath wave;
                wave.moveTo(5, y);
                wave.cubicTo(9, y - 2.5, 12, y + 2.5, 16, y);
                wave.cubicTo(20, y - 2.5, 23, y + 2.5, 27, y);
                painter.drawPath(wave);
            }
        });
    }

    // 9 by 12: an 8-pixel box with a row of room under it.
    QImage CheckMark(int kind) const override
    {
        return Drawn(QSize(9, 12), [kind](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.5, 1.5, 8, 8), 1.5, QPen(Teal, 1.0), Glyph);
            if (kind == 1) {
                painter.setPen(QPen(Orange, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.drawPolyline(QPolygonF{QPointF(2.5, 5.5), QPointF(4, 7.2), QPointF(7.5, 2.8)});
            } else if (kind == 2) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(Teal);
                painter.drawRect(QRectF(3, 4, 3, 3));
            }
        });
    }

    IconInks ListInks() const override
    {
        return {
            .outline = Slate,
            .paper = Glyph,
            .paperShade = QColor(0xD5, 0xDC, 0xE6),
            .folder = QColor(0xF7, 0xBE, 0x4F),
            .folderDark = QColor(0xE0, 0x9A, 0x28),
            .music = Teal,
            .musicDark = TealDeep,
            .sky = QColor(0x7C, 0xC4, 0xF2),
            .hill = QColor(0x4C, 0xB8, 0x79),
            .sun = QColor(0xF5, 0xA6, 0x23),
            .lines = QColor(0x8A, 0x96, 0xA6),
        };
    }

    QList<QByteArray> Configuration() const override
    {
        return {
            "F7F2EE",        // 0 background (BBGGRR)
            "40332A",        // 1 text
            "FFFFFF",        // 2 highlighted text
            "48",            // 3 notify bar height
            "3;16",          // 4 play-state icon in the notify bar
            "16;108;5",      // 5 artist field x;w;y
            "16;108;23",     // 6 song field (unused while line 18 is off)
            "16;108;23",     // 7 time field
            "92;32;23",      // 8 counter field
            "default",       // 9 caption file
            "0",             // 10
            "0",             // 11
            "1;23",          // 12 playlist below the notify bar
            "4;23",          // 13 playlist left edge
            "true",          // 14 centre artist
            "false",         // 15 centre song
            "true",          // 16 centre time (and every field of the small player)
            "true",          // 17 centre counter
            "false",         // 18 artist and song in one field
            "false",         // 19 background picture off: colour fill
            "0;1",           // 20 selection bar margins
            "2;2",           // 21
            "2",             // 22 time: elapsed
            "false",         // 23 no counter
            "true",          // 24
            "false",         // 25
            "true",          // 26 information in the artist field
            "0",             // 27
            "0",             // 28
            "2;25;48;71;94", // 29
            "true",          // 30 centre soft-key captions
            "false",         // 31 GIF idle icons
            "true",          // 32 list icons
            "3E3024",        // 33 soft-key captions
            "FDFDFD",        // 34 pressed soft-key captions
            "FFFFFF",        // 35 titles
            "56463A",        // 36 playlist
            "FFFFFF",        // 37 selected playlist entry
            "2B66E0",        // 38 mark
            "686F0E",        // 39 artist
            "40332A",        // 40 song
            "1E54D9",        // 41 time
            "88776B",        // 42 counter
        };
    }
};

} // namespace

void DaylightSkin::Write(SkinWriter &writer)
{
    Daylight().Write(writer);
}

} // namespace lsp::skingen
