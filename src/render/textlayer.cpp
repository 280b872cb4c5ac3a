/*
 * Places the sample texts of whichever screen is current and draws them on the text layer and the
 * soft bar. DrawTexts gives the layer a fresh background-coloured picture, then picks one screen
 * method by CurrentScreen; a name it doesn't know leaves the bare background. Screen methods work
 * out positions in 64 bits and pass them through text or field to Draw, which paints a text and
 * then notes its placement on the slot. Later texts paint over earlier ones, so the order of rows
 * and calls matters. Both player screens and the others read their sizes from slots that must
 * already have their dimensions.
 */
#include "render/textlayer.h"

#include "render/phonemodel.h"
#include "render/phonetext.h"
#include "render/picturelayer.h"
#include "render/saturated.h"
#include "skin/convert.h"
#include "skin/linesplit.h"

#include <cmath>
#include <cstdlib>

namespace lsp {

namespace {

constexpr QRgb kBlack = 0xff000000u;
constexpr QRgb kWhite = 0xffffffffu;

} // namespace

QString TextLayer::TimeText(const QByteArray &mode)
{
    // The value is matched as a whole, so "01" or "1 " gives no time just as an empty value does.
    // The empty result still goes through field, but Draw notes nothing for it.
    if (mode == "1")
        return QStringLiteral("0:33/2:45");
    if (mode == "2")
        return QStringLiteral("0:33");
    if (mode == "3")
        return QStringLiteral("2:45");
    return {};
}

int TextLayer::TitleX(int width, int length)
{
    // Counts 7 pixels a character less one for the last gap, in 64 bits so that a long title can't
    // overflow. For width 176 and 10 characters the estimate is 69 and x is 88 - 34 = 54. Both
    // halves are cut to whole numbers separately, and a title wider than the surface gets a
    // negative x.
    const qint64 estimate = 7 * qint64(length) - 1;
    return Saturated(width / 2 - estimate / 2);
}

void TextLayer::Draw(ImageSlot &surface, TextPlacement placement)
{
    // The opaque call also fills the character cells with cellColour, wiping what was drawn there
    // before. The choice must match the one in TextPlacement::covers, which draws the text again
    // to find its pixels.
    if (placement.opaque)
        DrawPhoneTextOpaque(surface.picture(), placement.at.x(), placement.at.y(), placement.text, placement.points,
                            placement.bold, placement.colour, placement.cellColour);
    else
        DrawPhoneText(surface.picture(), placement.at.x(), placement.at.y(), placement.text, placement.points,
                      placement.bold, placement.colour);
    // The placement is moved away here, so this has to stay after the drawing. Empty texts and
    // slots without a picture leave no note, since no pixel could belong to them.
    if (!placement.text.isEmpty() && !surface.picture().isNull())
        surface.noteText(std::move(placement));
}

void TextLayer::text(qint64 x, qint64 y, const QString &line, int points, bool bold, int colourEntry,
                     const QList<int> &placingLines)
{
    // The entry serves twice: it picks the colour from the palette, and through LineOfEntry the
    // configuration line noted with the text. Pass a SkinPalette entry here, not a configuration
    // line number.
    const QRgb colour = 0xff000000u | ToQColor(m_phone.palette[SkinPalette::Entry(colourEntry)]).rgb();
    Draw(m_phone.stack.txt_layer, {line, QPoint(Saturated(x), Saturated(y)), points, bold, colour,
                                   SkinPalette::LineOfEntry[colourEntry], placingLines});
}

void TextLayer::DrawTexts(bool large)
{
    PhoneModel &p = m_phone;
    ImageSlot &layer = p.stack.txt_layer;
    // The width has to be set before the picture is made, because the picture takes its size from
    // the layer. A layer without area still gets a 1x1 picture, as a QImage of no size would be
    // null and couldn't be painted on.
    layer.setWidth(p.stack.p_screen.width());
    {
        // made apart and let go, so that the layer's picture is its own and the texts
        // draw on it without copying it first
        QImage surface(layer.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        surface.fill(ToQColor(p.palette[SkinPalette::BackColor]));
        layer.setPicture(surface);
    }
    p.repaint();

    const QString &screen = p.state.CurrentScreen;
    if (screen == Screen::Background)
        background(large);
    else if (screen == Screen::Browser)
        browser(large, false);
    else if (screen == Screen::PlayerMin)
        playerMin(large);
    else if (screen == Screen::PlayerMax)
        playerMax(large);
    else if (screen == Screen::Options)
        options(large);
    p.repaint();
}

void TextLayer::background(bool large)
{
    ImageSlot &layer = m_phone.stack.txt_layer;
    const QString track = large ? QStringLiteral("Artist3 - Song3") : QStringLiteral("Artist2 - Song2");
    const QString time = QStringLiteral("0:33/2:45");
    const QString clock = QStringLiteral("12:21");
    // Neither a colour line nor placing lines are passed, so these texts are noted as fixed in
    // both colour and place.
    const auto fixed = [&layer](int x, int y, const QString &line, int points, QRgb colour) {
        Draw(layer, {line, QPoint(x, y), points, true, colour});
    };
    // A shadowed text: everything in black first, then in white one pixel up and left
    // and one point smaller.
    if (large) {
        fixed(61, 4, track, 11, kBlack);
        fixed(61, 22, time, 11, kBlack);
        fixed(60, 3, track, 10, kWhite);
        fixed(60, 21, time, 10, kWhite);
    } else {
        // The small layout also draws the clock, which the large one leaves out. All the black
        // texts come before the white ones, so no shadow can cover a white glyph.
        fixed(6, 2, track, 9, kBlack);
        fixed(6, 16, time, 9, kBlack);
        fixed(94, 118, clock, 9, kBlack);
        fixed(5, 1, track, 8, kWhite);
        fixed(5, 15, time, 8, kWhite);
        fixed(93, 117, clock, 8, kWhite);
    }
}

void TextLayer::browser(bool large, bool onlyShownRows)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const int W = s.p_screen.width();
    const int T = s.ic_top.height();
    const QString &title = p.captions[20];
    // playerMin calls this with onlyShownRows set, to get just the rows whose icons are visible.
    // It draws its own title and soft-key labels, which would otherwise be drawn twice.
    if (!onlyShownRows)
        text(TitleX(W, title.size()), large ? 2 : 1, title, large ? 11 : 10, true, SkinPalette::TitleColor);

    struct Row {
        const ImageSlot &icon;
        QString label;
        int yLarge;
        int ySmall;
        int colour;
    };
    // The y values are offsets below ic_top: with T = 16 the third row lies at 61 in the large
    // layout and at 64 in the small one. The row in ActTextColor stands last, out of its order on
    // the screen, so it is drawn over its neighbours.
    const Row rows[] = {
        {s.ic_ls_folder, QStringLiteral("Папка"), 5, 1, SkinPalette::TextColor},
        {s.ic_ls_file, QStringLiteral("Файл"), 25, 25, SkinPalette::TextColor},
        {s.ic_ls_music, QStringLiteral("Музыка"), 45, 48, SkinPalette::TextColor},
        {s.ic_ls_text, QStringLiteral("Текст"), 85, 94, SkinPalette::TextColor},
        {s.ic_ls_picture, QStringLiteral("Картинка"), 65, 71, SkinPalette::ActTextColor},
    };
    for (const Row &row : rows) {
        if (onlyShownRows && !row.icon.visible())
            continue;
        text(row.icon.width() + 7, T + (large ? row.yLarge : row.ySmall), row.label, 10, false, row.colour);
    }
    if (!onlyShownRows)
        softKeyLabels(large, 18, 1, large ? 11 : 10);
}

void TextLayer::field(int line, const QString &label, int estimate, bool centred, bool absolute, int points,
                      int colourEntry)
{
    PhoneModel &p = m_phone;
    const FieldParts parts = SplitField(p.config[line]);
    const int x = StrToInt(parts.x);
    const int w = StrToInt(parts.w);
    const int y = StrToInt(parts.y);
    int offset = 0;
    if (centred) {
        // With w = 100 and an estimate of 105 this is 50 - 52 = -2, which moves a text too wide
        // for its field to the left. With `absolute`, as playerMax asks, it becomes 2 and moves
        // the text to the right instead.
        offset = w / 2 - estimate / 2;
        if (absolute)
            offset = std::abs(offset);
    }
    // Slot positions include the window's origin, while the text layer counts from the screen's
    // own top, so OriginY is taken off before the field's y is added.
    const qint64 notifyTop = qint64(p.stack.ic_notify.top()) - p.state.OriginY;
    text(qint64(x) + offset, notifyTop + y, label, points, true, colourEntry, {line});
}

void TextLayer::playerMin(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const int T = s.ic_top.height();
    const int W = s.p_screen.width();
    // Draws the title only while ic_pl_ps starts below the bottom edge of ic_top. The comparison
    // is strict: with T = 16 and OriginY = 0, a top of 16 already drops the title.
    if (s.ic_pl_ps.top() > qint64(T) + p.state.OriginY) {
        const QString &title = p.captions[20];
        text(TitleX(W, title.size()), large ? 2 : 1, title, large ? 11 : 10, true, SkinPalette::TitleColor);
    }
    browser(large, true);

    const bool twoFields = IsOptionOn(p.config[18]);
    // One option centres all three fields here, whereas playerMax reads a separate line for each
    // of its fields.
    const bool centred = IsOptionOn(p.config[16]);
    const QByteArray &timeMode = p.config[22];
    field(5, twoFields ? QStringLiteral("Artist3") : QStringLiteral("Artist3 - Song3"), twoFields ? 48 : 105, centred,
          false, 11, SkinPalette::ArtistColor);
    field(6, twoFields ? QStringLiteral("Song3") : QString(), 34, centred, false, 11, SkinPalette::SongColor);
    field(7, TimeText(timeMode), timeMode == "1" ? 61 : 26, centred, false, 11, SkinPalette::TimeColor);

    const int S = StrToInt(p.config[3]);
    const int A = StrToInt(BeforeSemicolon(p.config[12]));
    // The list is drawn only when its start lies beyond the top of ic_pl_ps; with S = 20, A = 10
    // and a top of 30 nothing is drawn.
    if (qint64(S) + A > s.ic_pl_ps.top()) {
        // The small layout counts its rows from the notify bar's window top.
        const qint64 base = (large ? qint64(S) : qint64(s.ic_notify.top())) + A;
        struct Row {
            const char *large;
            const char *small;
            int yLarge;
            int ySmall;
            int colour;
        };
        // A null small label leaves the row out of the small layout, so its ySmall of 0 is never
        // used. The labels differ by layout because the active row is the fourth in the large one
        // (62) and the third in the small one (56). It comes last so that it is drawn on top.
        const Row rows[] = {
            {"Artist0 - Song0", "Artist0 - Song0", 2, 2, SkinPalette::PlsColor},
            {"Artist1 - Song1", "Artist1 - Song1", 22, 29, SkinPalette::PlsColor},
            {"Artist2 - Song2", "Artist2 - Song3", 42, 83, SkinPalette::PlsColor},
            {"Artist4 - Song4", nullptr, 82, 0, SkinPalette::PlsColor},
            {"Artist5 - Song5", nullptr, 102, 0, SkinPalette::PlsColor},
            {"Artist3 - Song3", "Artist3 - Song2", 62, 56, SkinPalette::PlsActColor},
        };
        for (const Row &row : rows) {
            const char *label = large ? row.large : row.small;
            if (label)
                text(7, base + (large ? row.yLarge : row.ySmall), QString::fromLatin1(label), 11, true, row.colour,
                     {3, 12});
        }
    }
    softKeyLabels(large, 16, 2, large ? 11 : 10);
}

void TextLayer::playerMax(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const int points = large ? 11 : 10;
    const bool twoFields = IsOptionOn(p.config[18]);
    const QByteArray &timeMode = p.config[22];
    field(5, twoFields ? QStringLiteral("Artist3") : QStringLiteral("Artist3 - Song3"), twoFields ? 54 : 105,
          IsOptionOn(p.config[14]), true, points, SkinPalette::ArtistColor);
    field(6, twoFields ? QStringLiteral("Song3") : QString(), 34, IsOptionOn(p.config[15]), true, points,
          SkinPalette::SongColor);
    field(7, TimeText(timeMode), timeMode == "1" ? 61 : 26, IsOptionOn(p.config[16]), true, points,
          SkinPalette::TimeColor);
    field(8, IsOptionOn(p.config[23]) ? QStringLiteral("6/4") : QString(), 19, IsOptionOn(p.config[17]), true, points,
          SkinPalette::CounterColor);

    const int S = StrToInt(p.config[3]);
    const int A = StrToInt(BeforeSemicolon(p.config[12]));
    const int Px = StrToInt(BeforeSemicolon(p.config[13]));
    struct Row {
        const char *large;
        const char *small;
        int y;
        int colour;
    };
    // Unlike playerMin, one y serves both layouts: in the small one the active row stays at 62 and
    // only the two rows below it are missing.
    const Row rows[] = {
        {"Artist0 - Song0", "Artist0 - Song0", 2, SkinPalette::PlsColor},
        {"Artist1 - Song1", "Artist1 - Song1", 22, SkinPalette::PlsColor},
        {"Artist2 - Song2", "Artist2 - Song3", 42, SkinPalette::PlsColor},
        {"Artist4 - Song4", nullptr, 82, SkinPalette::PlsColor},
        {"Artist5 - Song5", nullptr, 102, SkinPalette::PlsColor},
        {"Artist3 - Song3", "Artist3 - Song2", 62, SkinPalette::PlsActColor},
    };
    for (const Row &row : rows) {
        const char *label = large ? row.large : row.small;
        if (label)
            text(Px, qint64(S) + A + row.y, QString::fromLatin1(label), points, true, row.colour, {3, 12, 13});
    }

    // The mark number erases what lies inside its character cell with the background.
    const int r = static_cast<int>(std::nearbyint(0.6 * s.ic_pls_slct.width()));
    TextPlacement mark(
        QStringLiteral("1"),
        QPoint(Saturated(qint64(s.p_screen.width()) - s.ic_scr_bottom.width() - r), Saturated(qint64(S) + A + 2)),
        points, true, ToQColor(p.palette[SkinPalette::PlsSelColor]).rgb(),
        SkinPalette::LineOfEntry[SkinPalette::PlsSelColor], {3, 12});
    mark.opaque = true;
    mark.cellColour = ToQColor(p.palette[SkinPalette::BackColor]).rgb();
    // Drawn after the rows, because the mark shares its y with the first one; the other way round,
    // a long label would run over the mark instead of being cut by its cell.
    Draw(s.txt_layer, mark);

    ImageSlot &menu = s.ic_menu;
    // Centred by the widths of the soft bar and the menu, with its lower edge on the bottom of the
    // screen. The origin is added because slots are placed in window coordinates.
    menu.moveTo(p.state.OriginX + PictureLayer::CentreOnSoftBar(s.ic_softbar.width(), menu.width()),
                p.state.OriginY + s.p_screen.height() - menu.height());
    menu.show();

    softKeyLabels(large, 12, 17, points);
}

void TextLayer::options(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const int W = s.p_screen.width();
    const int T = s.ic_top.height();
    const QString &title = p.captions[4];
    text(TitleX(W, title.size()), large ? 2 : 1, title, large ? 11 : 10, true, SkinPalette::TitleColor);

    struct Row {
        QString label;
        int yLarge;
        int ySmall;
        int colour;
    };
    // A ySmall of -1 marks a row that only the large layout has. The active row is again last, out
    // of its order on the screen.
    QList<Row> rows = {
        {p.captions[6], 5, 4, SkinPalette::TextColor},
        {p.captions[7], 25, 20, SkinPalette::TextColor},
        {p.captions[5], 45, 36, SkinPalette::TextColor},
        {p.captions[9], 85, 68, SkinPalette::TextColor},
        {p.captions[10], 105, 84, SkinPalette::TextColor},
        {p.captions[11], 125, 100, SkinPalette::TextColor},
        {QStringLiteral("Larkspinner"), 145, -1, SkinPalette::TextColor},
        {p.captions[8], 65, 52, SkinPalette::ActTextColor},
    };
    // Fixed in the large layout, but counted from the right edge in the small one: with W = 132
    // and a 4 pixel wide ic_scr_bottom the marks stand at 123.
    const int markX = large ? 160 : W - s.ic_scr_bottom.width() - 5;
    for (const Row &row : rows) {
        if (!large && row.ySmall < 0)
            continue;
        const int y = T + (large ? row.yLarge : row.ySmall);
        text(2, y, row.label, 10, false, row.colour);
        text(markX, y, QStringLiteral(">"), 10, false, row.colour);
    }
    softKeyLabels(large, 0, 1, 11);
}

void TextLayer::softKeyLabels(bool large, int leftEntry, int rightEntry, int points)
{
    PhoneModel &p = m_phone;
    // Comes first, since the labels go onto the bar's fresh picture: drawn earlier they would be
    // lost, and without it they would pile up on the old ones. The bar's width is read only
    // afterwards.
    p.pictureLayer.PlaceSoftBar();
    ImageSlot &bar = p.stack.ic_softbar;
    const QRgb colour = ToQColor(p.palette[SkinPalette::SoftColor]).rgb();
    // `points` counts in the small layout only; the large one uses 11 whatever the caller passes.
    const int size = large ? 11 : points;
    const int barWidth = bar.width();
    const int y = large ? 2 : 1;
    // Positions are relative to the bar, not to the screen. The right label starts a fixed
    // distance before the bar's end whatever its length, for example at 176 - 60 = 116 in the
    // large layout.
    const std::pair<int, int> labels[] = {{leftEntry, large ? 10 : 2}, {rightEntry, barWidth - (large ? 60 : 48)}};
    for (const auto &[entry, x] : labels)
        Draw(bar,
             {p.captions[entry], QPoint(x, y), size, true, colour, SkinPalette::LineOfEntry[SkinPalette::SoftColor]});
}

} // namespace lsp
