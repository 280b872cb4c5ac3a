#include "midnightskin.h"

#include "artkit.h"
#include "defaultfolder.h"
#include "exampleskin.h"

#include <QRadialGradient>

#include <cstdint>
#include <map>

namespace lsp::skingen {

namespace {

const QColor NightDeep(0x0A, 0x0D, 0x17);
const QColor Panel(0x1E, 0x28, 0x48);
const QColor PanelDeep(0x12, 0x18, 0x2C);
const QColor Edge(0x34, 0x47, 0x7A);
const QColor Accent(0x2E, 0x9B, 0xFF);
const QColor AccentDeep(0x1A, 0x56, 0xB5);
const QColor Cyan(0x7F, 0xD4, 0xFF);
const QColor Amber(0xFF, 0xC8, 0x50);
const QColor Ink(0xC8, 0xD2, 0xE6);
const QColor InkBright(0xEE, 0xF3, 0xFF);

// Soft-bar geometry: the pressed halves are 64 pixels wide and the menu key, 25 wide,
// is centred at 75.5, which the preview rounds to 76.
constexpr int BarWidth = 176;
constexpr int BarHeight = 19;
constexpr int PressedWidth = 64;

class Midnight final : public ExampleSkin {
public:
    Midnight()
        : ExampleSkin({
              .name = QStringLiteral("Midnight"),
              .edges = Edges::Hard,
              .screenHeight = 205,
              .listIconSize = 16,
              .playGlyph = QRectF(10, 7, 9, 12),
              .pauseGlyph = QRectF(8, 7, 10, 12),
              .skipGlyph = QRectF(6, 8, 14, 10),
          })
    {}

private:
    QImage Background() const override
    {
        return Opaque(QSize(176, 205), VerticalGradient(205, QColor(0x17, 0x1E, 0x36), NightDeep),
                      [](QPainter &painter) {
                          QRadialGradient glow(QPointF(150, 18), 130);
                          glow.setColorAt(0.0, QColor(0x2C, 0x42, 0x80, 110));
                          glow.setColorAt(1.0, QColor(0x2C, 0x42, 0x80, 0));
                          painter.fillRect(QRect(0, 0, 176, 205), glow);
                          // a sparse, dim star field: enough to read as night, too faint to fight the texts
                          std::uint32_t state = 20120;
                          auto next = [&state] {
                              state = state * 1664525u + 1013904223u;
                              return static_cast<int>(state >> 16);
                          };
                          for (int i = 0; i < 46; ++i) {
                              const int x = next() % 176;
                              const int y = next() % 205;
                              const int alpha = 35 + next() % 70;
                              painter.fillRect(x, y, 1, 1, QColor(0xDD, 0xE6, 0xFF, alpha));
                          }
                      });
    }

    QImage TitleBar() const override
    {
        return OpaqueBar(QSize(176, 20), VerticalGradient(20, QColor(0x24, 0x33, 0x60), QColor(0x13, 0x1A, 0x31)),
                         {{{0, 0, 176, 1}, Edge}, {{0, 18, 176, 1}, NightDeep}, {{0, 19, 176, 1}, Accent}});
    }

    QImage ScrollBar(int height, bool withThumb) const override
    {
        const ScrollStyle style{
            .width = 7,
            .ground = PanelDeep,
            .rules = {{0, NightDeep}, {3, QColor(0x1A, 0x22, 0x3A)}},
            .thumbLeft = QColor(0x6D, 0xBA, 0xFF),
            .thumbRight = AccentDeep,
            .thumbInset = 3,
            .thumbWidth = 4.5,
            .thumbRadius = 2,
        };
        return ScrollTrack(style, height, withThumb);
    }

    QImage SoftBar() const override
    {
        QList<Band> bands{{{0, 0, BarWidth, 1}, Edge}};
        for (const int x : {PressedWidth, BarWidth - PressedWidth - 1}) {
            bands << Band{{x, 4, 1, BarHeight - 8}, QColor(0x2A, 0x36, 0x58)};
            bands << Band{{x + 1, 4, 1, BarHeight - 8}, QColor(0x08, 0x0A, 0x12)};
        }
        return OpaqueBar(QSize(BarWidth, BarHeight), VerticalGradient(BarHeight, QColor(0x1E, 0x28, 0x46), NightDeep),
                         bands);
    }

    QImage PressedHalf(bool left) const override
    {
        return OpaqueBar(
            QSize(PressedWidth, BarHeight),
            VerticalGradient(BarHeight, QColor(0x30, 0x8E, 0xF0), QColor(0x16, 0x4C, 0xA2)),
            {{{0, 0, PressedWidth, 1}, Cyan}, {{left ? PressedWidth - 1 : 0, 1, 1, BarHeight - 1}, NightDeep}});
    }

    QImage MenuKey(bool pressed) const override
    {
        return Drawn(QSize(25, BarHeight), [pressed](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.5, 1.5, 24, 16), 4, QPen(pressed ? Cyan : QColor(0x3A, 0x4A, 0x74), 1.0),
                           pressed ? VerticalGradient(BarHeight, QColor(0x3A, 0xA6, 0xFF), AccentDeep)
                                   : VerticalGradient(BarHeight, QColor(0x26, 0x32, 0x54), PanelDeep));
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (const int y : {5, 9, 13})
                painter.fillRect(8, y, 9, 2, pressed ? InkBright : Ink);
        });
    }

    // 44 pixels high: artist (and the counter) on a first row at y 4, song and time on a
    // second row at y 22, the play-state icon at (5, 13), and a progress bar at y 40, clear
    // of the texts so that it does not read as an underline.
    QImage NotifyBar() const override
    {
        return OpaqueBar(QSize(176, 44), VerticalGradient(44, Panel, PanelDeep),
                         {
                             {{0, 0, 176, 1}, Edge},
                             {{0, 43, 176, 1}, Accent},
                             {{5, 40, 166, 2}, NightDeep},
                             {{5, 40, 33, 2}, Cyan}, // 0:33 of 2:45
                         });
    }

    // As wide as the bar in the full player (soft bar 176 - right margin 2 - scroll bar 7);
    // the other lists give it a wider control, which shows the picture unchanged.
    QImage Selector() const override
    {
        return Drawn(QSize(167, 18), [](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0, 0, 167, 18), 3, Qt::NoPen,
                           VerticalGradient(18, QColor(0x33, 0x93, 0xF5), AccentDeep));
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(2, 1, 163, 1, QColor(0x7C, 0xC2, 0xFF));
        });
    }

    // The playlist mark: an amber-rimmed badge with a pointer; the preview writes the
    // number "1" six pixels in, on the dark part of the badge.
    QImage PlaylistMark() const override
    {
        return Drawn(QSize(15, 16), [](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.5, 1.5, 14, 13), 3, QPen(Amber, 1.0), Panel);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Amber);
            painter.drawPolygon(QPolygonF{QPointF(2, 5), QPointF(5, 8), QPointF(2, 11)});
        });
    }

    QImage PlayState(const QString &which) const override
    {
        return Drawn(QSize(16, 16), [&which](QPainter &painter) {
            painter.setPen(Qt::NoPen);
            if (which == QLatin1String("ep")) {
                const int heights[] = {7, 12, 9, 5};
                for (int i = 0; i < 4; ++i) {
                    painter.fillRect(1 + i * 4, 14 - heights[i], 3, heights[i], Cyan);
                    painter.fillRect(1 + i * 4, 13 - heights[i], 3, 1, Amber);
                }
            } else {
                painter.setBrush(Cyan);
                painter.drawPath(which == QLatin1String("ps") ? PauseGlyph(QRectF(3, 3, 10, 10))
                                                              : PlayGlyph(QRectF(4, 2, 9, 12)));
            }
        });
    }

    QImage IdleKey(const QPainterPath &glyph) const override
    {
        return Drawn(QSize(26, 26), [&glyph](QPainter &painter) {
            DrawRoundedBox(painter, QRectF(0.6, 0.6, 24.8, 24.8), 6, QPen(Accent, 1.2),
                           VerticalGradient(26, QColor(0x26, 0x35, 0x5E), PanelDeep));
            painter.setPen(Qt::NoPen);
            painter.setBrush(InkBright);
            painter.drawPath(glyph);
        });
    }

    // A crescent moon with two stars.
    QImage IdleLogo() const override
    {
        return Drawn(QSize(26, 26), [](QPainter &painter) {
            QPainterPath moon;
            moon.addEllipse(QPointF(12, 14), 10.5, 10.5);
            QPainterPath bite;
            bite.addEllipse(QPointF(17, 10), 9, 9);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Amber);
            painter.drawPath(moon.subtracted(bite));
            painter.setBrush(Cyan);
            for (const QPointF &star : {QPointF(20.5, 19.5), QPointF(23, 4)}) {
                const qreal r = star.y() > 10 ? 3.2 : 2.2;
                const qreal x = star.x();
                const qreal y = star.y();
                painter.drawPath(ClosedPath({{x, y - r},
                                             {x + r * 0.3, y - r * 0.3},
                                             {x + r, y},
                                             {x + r * 0.3, y + r * 0.3},
                                             {x, y + r},
                                             {x - r * 0.3, y + r * 0.3},
                                             {x - r, y},
                                             {x - r * 0.3, y - r * 0.3}}));
            }
        });
    }

    // 10 by 13: a 9-pixel box two rows below the top, so that it sits level with the
    // capitals of the row text.
    QImage CheckMark(int kind) const override
    {
        return Drawn(QSize(10, 13), [kind](QPainter &painter) {
            // the box keeps to whole pixels; only the tick is smoothed
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Cyan);
            painter.setBrush(PanelDeep);
            painter.drawRect(0, 2, 8, 8);
            if (kind == 1) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(QPen(Amber, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                painter.drawPolyline(QPolygonF{QPointF(2, 6), QPointF(4, 8), QPointF(8.5, 2.5)});
            } else if (kind == 2) {
                painter.fillRect(3, 5, 3, 3, Cyan);
            }
        });
    }

    IconInks ListInks() const override
    {
        return {
            .outline = NightDeep,
            .paper = QColor(0xD5, 0xDE, 0xEF),
            .paperShade = QColor(0x8F, 0xA0, 0xC0),
            .folder = QColor(0xF2, 0xB8, 0x4B),
            .folderDark = QColor(0xB8, 0x7E, 0x1E),
            .music = QColor(0x39, 0xC2, 0xFF),
            .musicDark = NightDeep,
            .sky = QColor(0x3D, 0x7F, 0xD0),
            .hill = QColor(0x4C, 0xC3, 0x8A),
            .sun = Amber,
            .lines = QColor(0x4A, 0x5B, 0x80),
        };
    }

    QStringList Captions() const override
    {
        QStringList lines = DefaultFolder::Captions();
        // the skin speaks in a voice of its own on the lines that the player shows
        const std::map<int, QString> own{
            {1, QStringLiteral("ОК")},     {2, QStringLiteral("Назад")},       {3, QStringLiteral("Обзор")},
            {5, QStringLiteral("Меню")},   {6, QStringLiteral("Вперемешку")},  {12, QStringLiteral("О плеере")},
            {30, QStringLiteral("Мини")},  {40, QStringLiteral("Плеер")},      {54, QStringLiteral("Обзор")},
            {87, QStringLiteral("Старт")}, {128, QStringLiteral("Медиатека")},
        };
        for (const auto &[index, text] : own)
            lines[index] = text;
        return lines;
    }

    QList<QByteArray> Configuration() const override
    {
        return {
            "20120E",            // 0 background (BBGGRR)
            "E6D2C8",            // 1 text
            "FFFFFF",            // 2 highlighted text
            "44",                // 3 notify bar height
            "5;13",              // 4 play-state icon in the notify bar
            "26;112;4",          // 5 artist field x;w;y
            "26;72;22",          // 6 song field
            "100;72;22",         // 7 time field
            "140;32;4",          // 8 counter field
            "lang_midnight.txt", // 9 caption file
            "0",                 // 10
            "0",                 // 11
            "2;20",              // 12 playlist below the notify bar
            "10;20",             // 13 playlist left edge
            "true",              // 14 centre artist
            "true",              // 15 centre song
            "false",             // 16 centre time
            "false",             // 17 centre counter
            "true",              // 18 artist and song as two fields
            "true",              // 19 background picture
            "1;2",               // 20 selection bar margins
            "3;3",               // 21
            "1",                 // 22 time: elapsed/remaining
            "true",              // 23 counter shown
            "true",              // 24
            "false",             // 25
            "false",             // 26 information in the artist field
            "0",                 // 27
            "0",                 // 28
            "2;22;42;62;82;102", // 29
            "false",             // 30 centre soft-key captions
            "true",              // 31 PNG idle icons
            "true",              // 32 list icons
            "F5E4DC",            // 33 soft-key captions
            "50C8FF",            // 34 pressed soft-key captions
            "FFFFFF",            // 35 titles
            "C4A89A",            // 36 playlist
            "FFFFFF",            // 37 selected playlist entry
            "50C8FF",            // 38 mark
            "FFD47F",            // 39 artist
            "FAF5F2",            // 40 song
            "50C8FF",            // 41 time
            "B89A8C",            // 42 counter
        };
    }
};

} // namespace

void MidnightSkin::Write(SkinWriter &writer)
{
    Midnight().Write(writer);
}

} // namespace lsp::skingen
