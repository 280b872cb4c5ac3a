/*
 * Flips the phone between two fixed layouts by toggling one flag and choosing the sizes and places
 * from its new value. The origin goes into the shared state first, because the strip, the screen
 * and the text layer are placed from it, and the layout's own composer runs last.
 */
#include "interaction/layoutswitch.h"

#include "render/phonemodel.h"

namespace lsp {

void LayoutSwitch::sb_sizeClick()
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const bool large = !p.state.LargeLayout;
    p.state.LargeLayout = large;
    m_caption = large ? QStringLiteral("176x220") : QStringLiteral("128x160");
    // The strip and the screen meet without a gap inside a frame one pixel larger on each side.
    // Large: 50 + 15 = 65 and 15 + 205 = 220; small: 70 + 11 = 81 and 11 + 149 = 160.
    s.Shape = large ? QRect(4, 49, 178, 222) : QRect(30, 69, 130, 162);
    p.state.OriginX = large ? 5 : 31;
    p.state.OriginY = large ? 65 : 81;
    s.p_screen.moveTo(p.state.OriginX, p.state.OriginY);
    s.p_screen.setHeight(large ? 205 : 149);
    s.p_screen.setWidth(large ? 176 : 128);
    s.p_top.moveTo(p.state.OriginX, large ? 50 : 70);
    s.p_top.setHeight(large ? 15 : 11);
    s.p_top.setWidth(large ? 176 : 128);

    p.placeDefaultPicture(s.p_top, large ? QStringLiteral("top.png") : QStringLiteral("top_s.png"));
    p.placeDefaultPicture(s.p_screen, large ? QStringLiteral("screen.png") : QStringLiteral("screen_s.png"));

    s.txt_layer.moveTo(p.state.OriginX, p.state.OriginY);
    s.txt_layer.setWidth(large ? 176 : 128);
    s.txt_layer.fill(0xff00ff00u);
    p.repaint();

    if (large)
        p.ComposeLarge();
    else
        p.ComposeSmall();
}

} // namespace lsp
