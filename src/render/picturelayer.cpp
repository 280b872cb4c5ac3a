/*
 * Arranges the image slots of a phone for its current screen, in a large or a small layout.
 * Compose hides the slots, lets one screen method place and show its own, then clears the text
 * layer and has the texts drawn. The screen methods share helpers that measure from the sizes of
 * the title, soft bar and scroll bar slots. Margins and heights come from the skin's configuration
 * as text, so the order in which they are converted decides what is already placed when one fails.
 * NotifyY in the phone's state carries the notify bar's place from one composition to the next.
 */
#include "render/picturelayer.h"

#include "render/phonemodel.h"
#include "render/saturated.h"
#include "skin/colournotation.h"
#include "skin/convert.h"
#include "skin/linesplit.h"

#include <algorithm>
#include <cmath>

namespace lsp {

namespace {

constexpr QRgb kLime = 0xff00ff00u;

struct RowOffsets {
    int r[5];
};
constexpr RowOffsets kLargeRows{{5, 25, 45, 65, 85}};
constexpr RowOffsets kSmallRows{{2, 26, 49, 72, 95}};

// ABOVE NOTIFY: the control's top is above the notify bar by more than two pixels and
// half its own height.
bool PassesAboveNotify(const ImageSlot &slot, int notifyY)
{
    // Both sides are window coordinates. With the bar at 186 and a slot 16 high the limit is 186 -
    // 2 - 8 = 176, so a top of 175 passes and 176 does not.
    return slot.top() < qint64(notifyY) - 2 - slot.height() / 2;
}

} // namespace

int PictureLayer::CentreOnSoftBar(int softBarWidth, int width)
{
    // std::nearbyint rounds half-way values to the even neighbour in the default mode.
    return static_cast<int>(std::nearbyint(softBarWidth / 2.0 - width / 2.0));
}

int PictureLayer::RowPitch(bool large)
{
    const RowOffsets &offsets = large ? kLargeRows : kSmallRows;
    // The large rows are 20 apart throughout; the small ones are 24, 23, 23 and 23 apart, so their
    // pitch is 23.
    int pitch = offsets.r[1] - offsets.r[0];
    for (int k = 2; k < 5; ++k)
        pitch = std::min(pitch, offsets.r[k] - offsets.r[k - 1]);
    return pitch;
}

void PictureLayer::place(ImageSlot &slot, qint64 x, qint64 y)
{
    slot.moveTo(Saturated(m_phone.state.OriginX + x), Saturated(m_phone.state.OriginY + y));
}

void PictureLayer::Compose(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    // The flag stays set after the first composition, so the one that follows the timer does not
    // start it again.
    if (!p.state.TimerStarted)
        p.Timer.start();
    p.state.TimerStarted = true;

    // Hiding comes before the screen methods because they mostly just show slots, and rows reads
    // the icons' visibility. The five slots left out keep the visibility they had.
    for (ImageSlot *slot : s.order()) {
        if (slot != &s.p_screen && slot != &s.p_top && slot != &s.txt_layer && slot != &s.ic_leftpr &&
            slot != &s.ic_rightpr)
            slot->hide();
    }

    const QString &screen = p.state.CurrentScreen;
    if (screen == Screen::Background)
        background(large);
    else if (screen == Screen::PlayerMax)
        playerMax(large);
    else if (screen == Screen::Browser)
        browser(large);
    else if (screen == Screen::Options)
        options(large);
    else if (screen == Screen::PlayerMin)
        playerMin(large);

    // The texts go onto a freshly filled layer, or those of the last composition would remain
    // under them. This also happens for a screen name that matched none above.
    clearText();
    p.textLayer.DrawTexts(large);
}

void PictureLayer::PlaceSoftBar()
{
    PhoneModel &p = m_phone;
    ImageSlot &bar = p.stack.ic_softbar;
    const QString file = p.skinFile(QStringLiteral("ic_softbar.png"));
    // The picture is set before the bar is moved, since its height decides the place: on a screen
    // 205 high, a bar of 19 stands 186 below the corner.
    bar.setPicture(p.readSkinPicture(file), file);
    bar.moveTo(p.state.OriginX, Saturated(qint64(p.state.OriginY) + p.stack.p_screen.height() - bar.height()));
    bar.show();
}

void PictureLayer::showBackground()
{
    PhoneModel &p = m_phone;
    // With the option off, ic_bg stays hidden and the colour goes straight into p_screen,
    // replacing the pixels there.
    if (IsOptionOn(p.config[19])) {
        place(p.stack.ic_bg, 0, 0);
        p.stack.ic_bg.show();
    } else {
        p.stack.p_screen.fill(ToQColor(p.palette[SkinPalette::BackColor]).rgb());
    }
}

void PictureLayer::showTitle()
{
    place(m_phone.stack.ic_top, 0, 0);
    m_phone.stack.ic_top.show();
}

void PictureLayer::clearText()
{
    m_phone.stack.txt_layer.fill(kLime);
    m_phone.repaint();
}

void PictureLayer::selector(int y)
{
    PhoneModel &p = m_phone;
    ImageSlot &bar = p.stack.ic_selector;
    // Size-following goes off before the margins are read, so a margin that does not
    // convert still leaves the bar fixed at its size.
    bar.stopFollowingPicture();
    const int a = StrToInt(BeforeSemicolon(p.config[20]));
    const int b = StrToInt(AfterSemicolon(p.config[20]));
    // Margins of 4 and 6 on a bar of 176 leave a selector 166 wide, starting at x = 4. Showing it
    // is left to the caller, as playerMin does so on a condition.
    bar.setWidth(Saturated(qint64(p.stack.ic_softbar.width()) - a - b));
    place(bar, a, y);
}

void PictureLayer::scrollBar()
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const int W = s.p_screen.width();
    const int H = s.p_screen.height();
    const int T = s.ic_top.height();
    const int S = s.ic_softbar.height();
    place(s.ic_scr_top, qint64(W) - s.ic_scr_top.width(), T);
    s.ic_scr_top.stopFollowingPicture();
    s.ic_scr_top.setHeight(50);
    s.ic_scr_top.show();
    // Placed by the upper part's width, so both parts share a left edge.
    place(s.ic_scr_bottom, qint64(W) - s.ic_scr_top.width(), qint64(T) + s.ic_scr_top.height());
    s.ic_scr_bottom.stopFollowingPicture();
    // The lower part takes what the title, the upper part and the soft bar leave: 205 - 16 - 50 -
    // 19 = 120.
    s.ic_scr_bottom.setHeight(Saturated(qint64(H) - T - s.ic_scr_top.height() - S));
    s.ic_scr_bottom.show();
}

void PictureLayer::status(bool large)
{
    PhoneModel &p = m_phone;
    ImageSlot &icon = p.state.IsPaused ? p.stack.paused : p.stack.play;
    // Moved directly rather than through place, because p_top.top() is already a window coordinate
    // and the origin must not be added twice.
    icon.moveTo(p.state.OriginX + (large ? 80 : 60), p.stack.p_top.top());
    icon.show();
}

void PictureLayer::menu()
{
    PhoneModel &p = m_phone;
    // The bar is reloaded before the icon is centred on its width. The screen methods call menu
    // last, so selector and scrollBar have by then used the size the bar had before this reload.
    PlaceSoftBar();
    ImageSlot &icon = p.stack.ic_menu;
    place(icon, CentreOnSoftBar(p.stack.ic_softbar.width(), icon.width()),
          qint64(p.stack.p_screen.height()) - icon.height());
    icon.show();
}

void PictureLayer::rows(bool large, bool aboveNotifyOnly, int notifyY)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const RowOffsets &offsets = large ? kLargeRows : kSmallRows;
    const int T = s.ic_top.height();
    const bool iconsOn = IsOptionOn(p.config[32]);
    const auto passes = [notifyY](const ImageSlot &slot) { return PassesAboveNotify(slot, notifyY); };

    ImageSlot *const icons[5] = {&s.ic_ls_folder, &s.ic_ls_file, &s.ic_ls_music, &s.ic_ls_picture, &s.ic_ls_text};
    ImageSlot *const checks[3] = {&s.ic_fcheck, &s.ic_fcheck2, &s.ic_fcheck3};
    for (int k = 0; k < 5; ++k) {
        const qint64 y = qint64(T) + offsets.r[k];
        if (iconsOn) {
            // The icon is placed before the test, which reads its new top; one that fails is moved
            // but stays hidden.
            place(*icons[k], 5, y);
            if (!aboveNotifyOnly || passes(*icons[k]))
                icons[k]->show();
        }
        // Over the notify bar a check mark goes only where its row's icon is shown; it is
        // not even moved otherwise.
        if (k < 3 && (!aboveNotifyOnly || icons[k]->visible())) {
            // The width of ic_fcheck serves all three marks, so their left edges line up. With the
            // icons switched off none is visible, and the notify bar case then shows no marks
            // either.
            place(*checks[k], qint64(s.p_screen.width()) - s.ic_scr_bottom.width() - s.ic_fcheck.width(), y);
            checks[k]->show();
        }
    }
}

void PictureLayer::background(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    p.placeDefaultPicture(s.p_screen, large ? QStringLiteral("screen.png") : QStringLiteral("screen_s.png"));
    status(large);
    const QPoint playAt = large ? QPoint(75, 40) : QPoint(48, 40);
    // The reverse of the status icon: play while paused, pause while playing.
    ImageSlot &playIcon = p.state.IsPaused ? s.ic_idleplay : s.ic_idlepause;
    place(playIcon, playAt.x(), playAt.y());
    playIcon.show();
    place(s.ic_idlerew, large ? 30 : 15, large ? 90 : 65);
    s.ic_idlerew.show();
    place(s.ic_idleffwd, large ? 116 : 80, large ? 90 : 65);
    s.ic_idleffwd.show();
    place(s.ic_idlelogo, large ? 75 : 48, large ? 135 : 95);
    s.ic_idlelogo.show();
}

void PictureLayer::playerMax(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    // The numbers are read as the bar uses them: the right margin for its width, then the
    // left margin and the notify height for its place; a failing one stops right there.
    s.ic_selector.stopFollowingPicture();
    s.ic_selector.setWidth(
        Saturated(qint64(s.ic_softbar.width()) - StrToInt(AfterSemicolon(p.config[20])) - s.ic_scr_top.width()));
    const int a = StrToInt(BeforeSemicolon(p.config[20]));
    const int n = StrToInt(p.config[3]);
    // The left margin counts in both directions: a notify height of 30 and a margin of 4 put the
    // selector at x = 4, y = 95.
    place(s.ic_selector, a, qint64(n) + a + 61);
    s.ic_selector.show();

    scrollBar();

    // Kept as a window coordinate, for playerMin to test against before it stores its own.
    p.state.NotifyY = p.state.OriginY;
    place(s.ic_notify, 0, 0);
    s.ic_notify.show();

    status(large);

    place(s.ic_pl_ep, p.state.PlayStateIconX, p.state.PlayStateIconY);
    s.ic_pl_ep.show();

    const int c = StrToInt(BeforeSemicolon(p.config[12]));
    place(s.ic_pls_slct, qint64(s.ic_softbar.width()) - s.ic_scr_bottom.width() - s.ic_pls_slct.width(),
          qint64(n) + c + 1);
    s.ic_pls_slct.show();

    menu();
}

void PictureLayer::browser(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    clearText();
    showBackground();
    if (large)
        p.placeDefaultPicture(s.p_top, QStringLiteral("top.png"));
    showTitle();
    const int T = s.ic_top.height();
    if (large) {
        selector(T + 64);
    } else {
        // The small layout reads no margins here and leaves the selector's width alone. Its 72 is
        // the offset of the third small row, while the large layout's 64 is one pixel above the
        // fourth large row.
        place(s.ic_selector, 0, T + 72);
    }
    s.ic_selector.show();
    scrollBar();
    rows(large, false, 0);
    menu();
}

void PictureLayer::options(bool large)
{
    PictureStack &s = m_phone.stack;
    clearText();
    showBackground();
    showTitle();
    selector(s.ic_top.height() + (large ? 64 : 50));
    s.ic_selector.show();
    menu();
}

void PictureLayer::playerMin(bool large)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    // The tests against the notify bar use where the last composition put it.
    const int notifyY = p.state.NotifyY;
    if (large) {
        s.p_screen.fill(ToQColor(p.palette[SkinPalette::BackColor]).rgb());
        p.repaint();
    }
    clearText();
    showBackground();
    showTitle();
    const int T = s.ic_top.height();
    selector(T + (large ? 64 : 61));
    if (PassesAboveNotify(s.ic_selector, notifyY))
        s.ic_selector.show();
    scrollBar();
    rows(large, true, notifyY);

    const int H = s.p_screen.height();
    const int S = s.ic_softbar.height();
    // Converted only after the list is placed, so a height that fails leaves the rows composed and
    // the notify bar untouched.
    const int n = StrToInt(p.config[3]);
    const qint64 notifyTop = qint64(H) - S - n;
    // On a screen of 205 with a soft bar of 19 and a notify height of 30, the bar's top is 156
    // from the corner; with the origin at 65, 221 is stored.
    p.state.NotifyY = Saturated(p.state.OriginY + notifyTop);
    place(s.ic_notify, 0, notifyTop);
    s.ic_notify.stopFollowingPicture();
    s.ic_notify.setHeight(n);
    s.ic_notify.show();

    status(large);

    ImageSlot &stateIcon = p.state.IsPaused ? s.ic_pl_pl : s.ic_pl_ps;
    // The icon's y counts from the notify bar's top, as in playerMax, where that top is the
    // screen's corner.
    place(stateIcon, p.state.PlayStateIconX, notifyTop + p.state.PlayStateIconY);
    stateIcon.show();

    menu();
}

} // namespace lsp
