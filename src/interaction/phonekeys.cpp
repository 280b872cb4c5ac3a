/*
 * Turns key presses and releases into pictures on the phone and moves between its screens. A soft
 * or menu key's press shows a pressed picture; its release hides that, lets the table in Next
 * change the shared state and composes from the result. Next touches nothing but the state it is
 * given, so KeysToReach can run the same table on copies to search for a sequence of keys.
 */
#include "interaction/phonekeys.h"

#include "render/phonemodel.h"
#include "render/phonetext.h"
#include "render/picturelayer.h"
#include "render/textlayer.h"

#include <QSet>

#include <optional>

namespace lsp {

// With a left picture 40 wide and a menu icon 30 wide, x up to 40 is the left key, x from 70 on is
// the right key, and 41 to 69 does nothing here.
void PhoneKeys::ic_softbarMouseDown(int x, int)
{
    const int L = m_phone.stack.ic_leftpr.width();
    const int M = m_phone.stack.ic_menu.width();
    if (x <= L)
        leftsoftMouseDown();
    if (x >= L + M)
        rightsoftMouseDown();
}

// The release is routed by its own x, with the widths measured again, and not by which key went
// down.
void PhoneKeys::ic_softbarMouseUp(int x, int)
{
    const int L = m_phone.stack.ic_leftpr.width();
    const int M = m_phone.stack.ic_menu.width();
    if (x <= L)
        leftsoftMouseUp();
    if (x >= L + M)
        rightsoftMouseUp();
}

void PhoneKeys::pressSoftKey(ImageSlot &pressed, bool left)
{
    PhoneModel &p = m_phone;
    PictureStack &s = p.stack;
    const QString file = p.skinFile(pressed.name() + QStringLiteral(".png"));
    // The picture is set before anything is placed, because the position below is worked out from
    // the slot's width and height.
    pressed.setPicture(p.readSkinPicture(file), file);
    if (p.state.CurrentScreen != Screen::Background) {
        // The pictures stand on the screen's lower edge, which is 65 + 205 = 270 in the large
        // layout. A right picture 60 wide on a bar 176 wide with origin 5 starts at 5 + 176 - 60 =
        // 121.
        const int bottom = s.p_screen.height() + p.state.OriginY;
        const int softBarWidth = s.ic_softbar.width();
        const int x = left ? p.state.OriginX : p.state.OriginX + softBarWidth - pressed.width();
        pressed.moveTo(x, bottom - pressed.height());
        s.ic_menu.moveTo(p.state.OriginX + PictureLayer::CentreOnSoftBar(softBarWidth, s.ic_menu.width()),
                         bottom - s.ic_menu.height());
        pressed.show();
        s.ic_menu.show();
    }
    // The label is drawn onto the pressed slot itself, so it has to come after the picture was
    // set.
    PressedLabel(pressed, left);
    p.repaint();
}

void PhoneKeys::PressedLabel(ImageSlot &pressed, bool left)
{
    PhoneModel &p = m_phone;
    const QString &screen = p.state.CurrentScreen;
    // Stays -1 on a screen without soft key captions, such as the background, and then no label is
    // drawn. The other values are indexes into the captions.
    int entry = -1;
    if (screen == Screen::Browser)
        entry = left ? 18 : 1;
    else if (screen == Screen::PlayerMin)
        entry = left ? 16 : 2;
    else if (screen == Screen::PlayerMax)
        entry = left ? 12 : 17;
    else if (screen == Screen::Options)
        entry = left ? 0 : 1;
    if (entry < 0)
        return;
    const bool large = p.state.LargeLayout;
    // The right label is measured from the picture's right edge: in the large layout a picture 80
    // wide puts it at 80 - 60 = 20.
    const int x = left ? (large ? 10 : 2) : pressed.width() - (large ? 60 : 48);
    TextLayer::Draw(pressed, {p.captions[entry], QPoint(x, large ? 2 : 1), large ? 11 : 10, true,
                              ToQColor(p.palette[SkinPalette::SoftPrColor]).rgb(),
                              SkinPalette::LineOfEntry[SkinPalette::SoftPrColor]});
}

void PhoneKeys::leftsoftMouseDown()
{
    pressSoftKey(m_phone.stack.ic_leftpr, true);
}

void PhoneKeys::rightsoftMouseDown()
{
    pressSoftKey(m_phone.stack.ic_rightpr, false);
}

void PhoneKeys::menukeyMouseDown()
{
    PhoneModel &p = m_phone;
    const QString &screen = p.state.CurrentScreen;
    // These are the screens on which Next accepts the menu key, so the pressed icon does not
    // appear where the release would change nothing.
    if (screen != Screen::PlayerMin && screen != Screen::Browser && screen != Screen::PlayerMax)
        return;
    PictureStack &s = p.stack;
    s.ic_menupr.moveTo(p.state.OriginX + PictureLayer::CentreOnSoftBar(s.ic_softbar.width(), s.ic_menupr.width()),
                       s.p_screen.height() + p.state.OriginY - s.ic_menu.height());
    s.ic_menupr.show();
    p.repaint();
}

void PhoneKeys::leftsoftMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.ic_leftpr.hide();
    p.Timer.start();
    // The left key has no transition on the background screen, so hiding the picture is all there
    // is to draw; the timer has been started in either case.
    if (p.state.CurrentScreen == Screen::Background) {
        p.repaint();
        return;
    }
    Next(QStringLiteral("left"), p.state);
    p.ComposePictureLayer();
}

void PhoneKeys::rightsoftMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.ic_rightpr.hide();
    // The result of Next is not asked for: even when the key changes nothing, the picture just
    // hidden calls for a new composition.
    Next(QStringLiteral("right"), p.state);
    p.ComposePictureLayer();
}

void PhoneKeys::menukeyMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.ic_menupr.hide();
    Next(QStringLiteral("menu"), p.state);
    p.ComposePictureLayer();
}

void PhoneKeys::upkeyMouseUp()
{
    // This key has no pressed picture to remove, so a composition is needed just when the state
    // changed.
    if (Next(QStringLiteral("up"), m_phone.state))
        m_phone.ComposePictureLayer();
}

void PhoneKeys::downkeyMouseUp()
{
    if (Next(QStringLiteral("down"), m_phone.state))
        m_phone.ComposePictureLayer();
}

void PhoneKeys::redkeyMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.txt_layer.fill(0xff00ff00u);
    p.repaint();
    Next(QStringLiteral("red"), p.state);
    // The layout's default screen picture is put back before composing, so the background screen
    // does not start from the picture of the screen that was left.
    p.placeDefaultPicture(p.stack.p_screen,
                          p.state.LargeLayout ? QStringLiteral("screen.png") : QStringLiteral("screen_s.png"));
    p.ComposePictureLayer();
}

void PhoneKeys::TimerTimer()
{
    PhoneModel &p = m_phone;
    // Stopping the timer on its first tick is what makes it one-shot; the next release of the left
    // key starts it again.
    p.Timer.stop();
    p.stack.p_screen.fill(ToQColor(p.palette[SkinPalette::BackColor]).rgb());
    p.repaint();
    if (p.state.TimerStarted)
        p.ComposePictureLayer();
}

const QStringList &PhoneKeys::KeyNames()
{
    // The order matters: KeysToReach tries the keys in this order, and that settles which of
    // several equally short runs it returns.
    static const QStringList names = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("menu"),
                                      QStringLiteral("up"),   QStringLiteral("down"),  QStringLiteral("red")};
    return names;
}

bool PhoneKeys::Click(const QString &key)
{
    if (key == QLatin1String("left")) {
        leftsoftMouseDown();
        leftsoftMouseUp();
    } else if (key == QLatin1String("right")) {
        rightsoftMouseDown();
        rightsoftMouseUp();
    } else if (key == QLatin1String("menu")) {
        menukeyMouseDown();
        menukeyMouseUp();
    } else if (key == QLatin1String("up")) {
        upkeyMouseUp();
    } else if (key == QLatin1String("down")) {
        downkeyMouseUp();
    } else if (key == QLatin1String("red")) {
        redkeyMouseUp();
    } else {
        return false;
    }
    return true;
}

bool PhoneKeys::Next(const QString &key, PreviewState &state)
{
    // A reference into the state, so assigning to it changes the screen at once. The branches that
    // remember the old screen must therefore store it in PreviousScreen before they assign.
    QString &screen = state.CurrentScreen;
    const bool onPlayer = screen == Screen::PlayerMin || screen == Screen::PlayerMax;
    if (key == QLatin1String("left")) {
        if (screen == Screen::Browser || screen == Screen::PlayerMax)
            screen = Screen::PlayerMin;
        else if (screen == Screen::PlayerMin)
            screen = Screen::PlayerMax;
        else if (screen == Screen::Options)
            screen = state.PreviousScreen;
        else
            return false;
    } else if (key == QLatin1String("right")) {
        if (!onPlayer)
            return false;
        screen = Screen::Browser;
    } else if (key == QLatin1String("menu")) {
        if (!onPlayer && screen != Screen::Browser)
            return false;
        state.PreviousScreen = screen;
        screen = Screen::Options;
    } else if (key == QLatin1String("up")) {
        if (screen != Screen::Background && screen != Screen::PlayerMin)
            return false;
        // Playback toggles without a change of screen, on the background and on PlayerMin alone.
        state.IsPaused = !state.IsPaused;
    } else if (key == QLatin1String("down")) {
        if (screen != Screen::Background)
            return false;
        // The red key pressed on Options stores Options itself, overwriting the screen to return
        // to. Coming back to Options would leave the left key leading from Options to Options, so
        // Browser is shown instead.
        screen = state.PreviousScreen == Screen::Options ? Screen::Browser : state.PreviousScreen;
    } else if (key == QLatin1String("red")) {
        if (screen == Screen::Background)
            return false;
        state.PreviousScreen = screen;
        screen = Screen::Background;
    } else {
        return false;
    }
    return true;
}

namespace {

// Joins the three fields that Next reads or writes, so two states with the same key react alike to
// each run of keys.
QString StateKey(const PreviewState &state)
{
    return state.CurrentScreen + QLatin1Char('|') + state.PreviousScreen + QLatin1Char('|') +
           QLatin1Char(state.IsPaused ? '1' : '0');
}

} // namespace

QStringList PhoneKeys::KeysToReach(const PreviewState &target)
{
    // Breadth first from a fresh load over the few dozen states the keys can make.
    PreviewState start;
    start.CurrentScreen = Screen::Browser;
    struct Reached {
        PreviewState state;
        QStringList keys;
    };
    QList<Reached> queue{{start, {}}};
    QSet<QString> seen{StateKey(start)};
    std::optional<QStringList> sameScreenAndPause;
    std::optional<QStringList> sameScreen;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        // A copy and not a reference, because appending to the queue below can move its elements.
        const Reached reached = queue.at(i);
        const PreviewState &s = reached.state;
        if (s.CurrentScreen == target.CurrentScreen) {
            // Runs are visited in order of length, so the first full match is a shortest one. The
            // background with PlayerMin to come back to, still playing, is reached by left and
            // then red.
            if (s.PreviousScreen == target.PreviousScreen && s.IsPaused == target.IsPaused)
                return reached.keys;
            // The two fallbacks keep their first hit, which for the same reason is a shortest run.
            if (!sameScreenAndPause && s.IsPaused == target.IsPaused)
                sameScreenAndPause = reached.keys;
            if (!sameScreen)
                sameScreen = reached.keys;
        }
        for (const QString &key : KeyNames()) {
            PreviewState next = s;
            if (!Next(key, next) || seen.contains(StateKey(next)))
                continue;
            // A state is marked when it is queued, not when it is visited, so it enters the queue
            // once; as the states are finite, the search ends.
            seen.insert(StateKey(next));
            queue.append({next, reached.keys + QStringList{key}});
        }
    }
    // An empty list also means that the fresh state itself matched, so it does not tell a caller
    // that the screen cannot be reached.
    return sameScreenAndPause.value_or(sameScreen.value_or(QStringList()));
}

} // namespace lsp
