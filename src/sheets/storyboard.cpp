/*
 * Lays a skin's screen pictures out as one labelled grid image. Compose walks the pictures in the
 * order in which the tour gives them, asks StoryboardLayout for each rectangle, and paints the
 * magnified picture and its texts there. The layout keeps just the magnified panel size and the
 * zoom; sheet size and rectangles are worked out from these and the constants below, so they must
 * be changed together.
 */
#include "sheets/storyboard.h"

#include "render/displaynames.h"
#include "render/phoneface.h"
#include "render/picturestack.h"

#include <QPainter>

namespace lsp {

namespace {

// In phone pixels, before the zoom; StoryboardLayout::scaled multiplies them.
constexpr int kMargin = 16;
constexpr int kGap = 12;
constexpr int kHeader = 44;
constexpr int kCaption = 18;
constexpr int kLabel = 18;

// The sheet's texts are in the phone's own faces, magnified with its screens: a sheet is
// the same on every machine, and its making reads no system font. Left-aligned and
// centred upright in `box`, cut at its edges.
void drawLabel(QImage &sheet, const QRect &box, const QString &text, int points, bool bold, int zoom)
{
    const PhoneFace &face = PhoneFace::of(points, bold);
    // Negative offset when the magnified face is taller than the box: the text then starts above
    // it and the clip cuts it.
    const int top = box.top() + (box.height() - face.height() * zoom) / 2;
    face.draw(sheet, QPoint(box.left(), top), text, Storyboard::Ink(), zoom, box);
}

} // namespace

StoryboardLayout::StoryboardLayout(QSize screenSize, int zoom) : m_panel(screenSize * zoom), m_zoom(zoom)
{}

QSize StoryboardLayout::size() const
{
    // For 176 x 205 screens at zoom 1: 32 + 36 + 4 * 176 = 772 wide and 32 + 44 + 18 + 90 + 48 + 5
    // * 205 = 1257 high.
    return {scaled(2 * kMargin + (Columns - 1) * kGap) + Columns * m_panel.width(),
            scaled(2 * kMargin + kHeader + kCaption + Rows * kLabel + (Rows - 1) * kGap) + Rows * m_panel.height()};
}

QRect StoryboardLayout::headerRect() const
{
    return {scaled(kMargin), scaled(kMargin), size().width() - scaled(2 * kMargin), scaled(kHeader)};
}

QRect StoryboardLayout::columnCaptionRect(int column) const
{
    const QRect panel = panelRect(0, column);
    return {panel.left(), panel.top() - scaled(kCaption), panel.width(), scaled(kCaption)};
}

QRect StoryboardLayout::panelRect(int row, int column) const
{
    const int left = scaled(kMargin) + column * (m_panel.width() + scaled(kGap));
    // The label belongs to the row's step: at zoom 1 and 205 high, rows start at 78, 313, 548 and
    // so on, 235 apart.
    const int top = scaled(kMargin + kHeader + kCaption) + row * (m_panel.height() + scaled(kLabel + kGap));
    return {QPoint(left, top), m_panel};
}

QRect StoryboardLayout::labelRect(int row, int column) const
{
    const QRect panel = panelRect(row, column);
    // QRect::bottom() is the last row inside the panel, hence the 1.
    return {panel.left(), panel.bottom() + 1, panel.width(), scaled(kLabel)};
}

QImage Storyboard::Compose(const SkinInfo &info, const QList<ScreenPicture> &pictures, int zoom)
{
    zoom = std::max(zoom, 1);
    // The first picture sets the panel size for the whole sheet.
    const QSize screenSize = pictures.isEmpty() ? QSize(176, 205) : pictures.constFirst().picture.size();
    const StoryboardLayout layout(screenSize, zoom);
    QImage sheet(layout.size(), QImage::Format_RGB32);
    sheet.fill(Ground());

    const QRect header = layout.headerRect();
    const QString name = info.SkinName.isEmpty() ? tr("(no name)") : info.SkinName;
    drawLabel(sheet, header.adjusted(0, 0, 0, -header.height() / 2), name, 11, true, zoom);
    drawLabel(sheet, header.adjusted(0, header.height() / 2, 0, 0),
              tr("Version %1, by %2").arg(info.SkinVersion, info.SkinAuthor), 9, false, zoom);

    const QStringList captions = {tr("screen"), tr("left soft key held"), tr("right soft key held"),
                                  tr("menu key held")};
    for (int column = 0; column < StoryboardLayout::Columns; ++column)
        drawLabel(sheet, layout.columnCaptionRect(column), captions.at(column), 8, false, zoom);

    int row = -1;
    for (const ScreenPicture &picture : pictures) {
        // The screen alone opens a row and its held keys follow it, so the order of the list
        // matters.
        if (picture.heldKey.isEmpty())
            ++row;
        // An empty key is not in the list, so indexOf gives -1 and column 0; "left" gives 1,
        // "right" 2 and "menu" 3.
        const int column = static_cast<int>(ScreenTour::HeldKeys().indexOf(picture.heldKey)) + 1;
        if (row < 0 || row >= StoryboardLayout::Rows || picture.picture.size() != screenSize)
            continue;
        const QRect panel = layout.panelRect(row, column);
        {
            // The block ends the painter before drawLabel writes to the same image.
            QPainter painter(&sheet);
            painter.drawImage(panel.topLeft(), Magnify(picture.picture, zoom));
        }
        drawLabel(sheet, layout.labelRect(row, column), DisplayNames::ofScreen(picture.screen), 8, false, zoom);
    }
    return sheet;
}

} // namespace lsp
