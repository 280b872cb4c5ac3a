#pragma once

#include "fakedialogs.h"
#include "preview/preview.h"
#include "render/phonetext.h"
#include "skin/captionset.h"
#include "skin/colournotation.h"
#include "skinfixture.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

// A synthetic skin for the text layer and the phone keys: solid pictures of distinct
// sizes, a distinct text colour on every colour line, ASCII captions from a caption
// file of the skin, and an empty program folder. Texts are found by their colour.
namespace phoneskin {

// The colour lines, as the skin writes them (blue, green, red).
inline QMap<int, QByteArray> Colours()
{
    return {
        {0, "402010"},  // background
        {1, "0000C0"},  // text
        {2, "00C0C0"},  // selected text
        {33, "00C000"}, // soft-key label
        {34, "C00000"}, // pressed soft-key label
        {35, "C000C0"}, // title
        {36, "0060C0"}, // playlist
        {37, "C06000"}, // selected playlist row
        {38, "60C000"}, // mark
        {39, "00C060"}, // artist
        {40, "C0C000"}, // song
        {41, "6000C0"}, // time
        {42, "C0C0C0"}, // counter
    };
}

// The colour that the text layer draws for a colour line.
inline QRgb Rgb(int line)
{
    return lsp::ToQColor(lsp::ConfigTextToColour(Colours().value(line))).rgb();
}

// Caption entries, ASCII. Entries 4 and 20 (the titles) are seven characters long.
inline QMap<int, QByteArray> Captions()
{
    return {
        {0, "Choose"}, {1, "Back"},   {2, "Close"},   {4, "Options"},  {5, "Shuffle"}, {6, "Equal"},
        {7, "Repeat"}, {8, "Skin"},   {9, "Sleep"},   {10, "Setup"},   {11, "About"},  {12, "Mini"},
        {16, "Play"},  {17, "Files"}, {18, "Player"}, {20, "Browser"},
    };
}

// A caption file of 129 lines with `entries` on the lines of their caption entries.
inline QByteArray CaptionFileBytes(const QMap<int, QByteArray> &entries)
{
    QList<QByteArray> lines(129);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        lines[lsp::CaptionSet::LineOfEntry().at(static_cast<std::size_t>(it.key()))] = it.value();
    return lines.join("\r\n");
}

// Configuration of the synthetic skin. In "player_max" (notify bar at the top) the
// artist stands at y 2, the song at 20, time and counter at 38; the playlist starts
// at S + A = 60.
inline QMap<int, QByteArray> Lines()
{
    QMap<int, QByteArray> lines = fixture::ValidLines();
    const QMap<int, QByteArray> colours = Colours();
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        lines[it.key()] = it.value();
    lines[3] = "60";
    lines[4] = "2;3";
    lines[5] = "10;40;2";
    lines[6] = "10;40;20";
    lines[7] = "60;40;38";
    lines[8] = "150;20;38";
    lines[9] = "lang.txt";
    lines[12] = "0;0";
    lines[13] = "7;0";
    lines[23] = "true";
    return lines;
}

// Picture sizes: the list icons differ in width so that every browser row has its own x.
inline QMap<QString, QSize> LargePictures()
{
    return {
        {"ic_softbar", {176, 19}}, {"ic_top", {176, 20}},      {"ic_notify", {176, 30}},   {"ic_menu", {21, 19}},
        {"ic_menupr", {23, 17}},   {"ic_leftpr", {40, 19}},    {"ic_rightpr", {70, 19}},   {"ic_pls_slct", {15, 15}},
        {"ic_scr_top", {8, 50}},   {"ic_scr_bottom", {8, 10}}, {"ic_selector", {170, 20}}, {"ic_ls_folder", {16, 16}},
        {"ic_ls_file", {14, 16}},  {"ic_ls_music", {18, 16}},  {"ic_ls_text", {12, 16}},   {"ic_ls_picture", {20, 16}},
        {"ic_pl_ps", {12, 12}},    {"ic_pl_pl", {12, 12}},     {"ic_pl_ep", {12, 12}},     {"ic_fcheck", {10, 10}},
        {"ic_fcheck2", {10, 10}},  {"ic_fcheck3", {10, 10}},
    };
}

inline QMap<QString, QSize> SmallPictures()
{
    return {
        {"ic_softbar", {128, 16}}, {"ic_top", {128, 18}},      {"ic_notify", {128, 24}},   {"ic_menu", {20, 16}},
        {"ic_menupr", {22, 14}},   {"ic_leftpr", {36, 16}},    {"ic_rightpr", {60, 16}},   {"ic_pls_slct", {12, 12}},
        {"ic_scr_top", {6, 40}},   {"ic_scr_bottom", {6, 10}}, {"ic_selector", {120, 16}}, {"ic_ls_folder", {13, 13}},
        {"ic_ls_file", {11, 13}},  {"ic_ls_music", {15, 13}},  {"ic_ls_text", {9, 13}},    {"ic_ls_picture", {17, 13}},
        {"ic_pl_ps", {10, 10}},    {"ic_pl_pl", {10, 10}},     {"ic_pl_ep", {10, 10}},     {"ic_fcheck", {8, 8}},
        {"ic_fcheck2", {8, 8}},    {"ic_fcheck3", {8, 8}},
    };
}

// A skin folder and a program folder in a temporary directory, and a preview that has
// loaded the skin and let its first timer pass run, as the window would have.
class Skin {
public:
    Skin(const QMap<int, QByteArray> &lines, const QMap<QString, QSize> &pictures)
    {
        m_program = m_dir.path() + QStringLiteral("/program/");
        QDir().mkpath(m_program + QStringLiteral("default"));
        const QString folder = m_dir.path() + QStringLiteral("/skin/");
        fixture::WriteFile(folder + QStringLiteral("skin.lss"), fixture::ConfigBytes(lines));
        fixture::WriteFile(folder + QStringLiteral("lang.txt"), CaptionFileBytes(Captions()));
        int hue = 0;
        for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
            // Pale, half-saturated colours: never one of the text colours.
            fixture::WriteSolidPng(folder + it.key() + QStringLiteral(".png"), it.value().width(), it.value().height(),
                                   QColor::fromHsv(hue, 90, 230));
            hue = (hue + 17) % 360;
        }
        m_skinPath = folder + QStringLiteral("skin.lss");
        preview = std::make_unique<lsp::Preview>(m_program, dialogs);
        preview->setSkinFilePath(m_skinPath);
        preview->LoadSkin();
        preview->fireTimerIfEnabled();
    }

    QString skinFolder() const { return QFileInfo(m_skinPath).absolutePath() + QLatin1Char('/'); }
    QString programFolder() const { return m_program; }

    FakeDialogs dialogs;
    std::unique_ptr<lsp::Preview> preview;

private:
    QTemporaryDir m_dir;
    QString m_program;
    QString m_skinPath;
};

// Moves the preview to `screen` and composes it twice, as a key and the timer's pass
// after it would (the second "player_min" pass tests the list against its own bar).
inline void Show(lsp::Preview &preview, const QString &screen)
{
    preview.state.CurrentScreen = screen;
    preview.ComposePictureLayer();
    preview.ComposePictureLayer();
}

// The bounding box of the pixels of one exact colour inside `within` (the whole
// picture when empty).
inline QRect BoxOf(const QImage &picture, QRgb colour, QRect within = QRect())
{
    const QRect area = within.isNull() ? picture.rect() : within.intersected(picture.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((picture.pixel(x, y) | 0xff000000u) == (colour | 0xff000000u))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

inline QSet<QRgb> ColoursOf(const QImage &picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y) | 0xff000000u);
    }
    return colours;
}

// A text drawn with its cell at (x, y) has its first glyph pixel a little right of x
// and, for capitals and digits, a little below y.
inline bool StartsAt(const QRect &box, int x, int y)
{
    return !box.isNull() && box.left() >= x && box.left() <= x + 3 && box.top() > y && box.top() <= y + 5;
}

// Where the glyphs of `text` begin inside its cell, drawn alone in the phone's face.
inline QPoint GlyphOffset(const QString &text, int points, bool bold)
{
    QImage probe(200, 40, QImage::Format_RGB32);
    probe.fill(0xff000000u);
    lsp::DrawPhoneText(probe, 0, 0, text, points, bold, 0xffffffffu);
    return BoxOf(probe, 0xffffffffu).topLeft();
}

// The glyphs in `box` are those of `text` with its cell exactly at (x, y).
inline bool DrawnAt(const QRect &box, int x, int y, const QString &text, int points, bool bold)
{
    return !box.isNull() && box.topLeft() == QPoint(x, y) + GlyphOffset(text, points, bold);
}

} // namespace phoneskin
