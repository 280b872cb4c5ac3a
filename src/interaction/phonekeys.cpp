#include "interaction/phonekeys.h"

#include "render/phonemodel.h"
#include "render/phonetext.h"
#include "render/picturelayer.h"
#include "render/textlayer.h"

#include <QFileInfo>

namespace lsp {

void PhoneKeys::ic_softbarMouseDown(int x, int)
{
    const int L = m_phone.stack.ic_leftpr.width();
    const int M = m_phone.stack.ic_menu.width();
    if (x <= L)
        leftsoftMouseDown();
    if (x >= L + M)
        rightsoftMouseDown();
}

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
    pressed.setPicture(PhoneModel::loadPicture(file), file);
    if (p.state.CurrentScreen != Screen::Background) {
        const int bottom = s.p_screen.height() + p.state.OriginY;
        const int softBarWidth = s.ic_softbar.width();
        const int x = left ? p.state.OriginX : p.state.OriginX + softBarWidth - pressed.width();
        pressed.moveTo(x, bottom - pressed.height());
        s.ic_menu.moveTo(p.state.OriginX + PictureLayer::CentreOnSoftBar(softBarWidth, s.ic_menu.width()),
                         bottom - s.ic_menu.height());
        pressed.show();
        s.ic_menu.show();
    }
    PressedLabel(pressed, left);
    p.repaint();
}

void PhoneKeys::PressedLabel(ImageSlot &pressed, bool left)
{
    PhoneModel &p = m_phone;
    const QString &screen = p.state.CurrentScreen;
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
    QString &screen = p.state.CurrentScreen;
    if (screen == Screen::Background) {
        p.repaint();
        return;
    }
    if (screen == Screen::Browser || screen == Screen::PlayerMax)
        screen = Screen::PlayerMin;
    else if (screen == Screen::PlayerMin)
        screen = Screen::PlayerMax;
    else if (screen == Screen::Options)
        screen = p.state.PreviousScreen;
    p.ComposePictureLayer();
}

void PhoneKeys::rightsoftMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.ic_rightpr.hide();
    QString &screen = p.state.CurrentScreen;
    if (screen == Screen::PlayerMin || screen == Screen::PlayerMax)
        screen = Screen::Browser;
    p.ComposePictureLayer();
}

void PhoneKeys::menukeyMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.ic_menupr.hide();
    QString &screen = p.state.CurrentScreen;
    if (screen == Screen::Browser || screen == Screen::PlayerMin || screen == Screen::PlayerMax) {
        p.state.PreviousScreen = screen;
        screen = Screen::Options;
    }
    p.ComposePictureLayer();
}

void PhoneKeys::upkeyMouseUp()
{
    PhoneModel &p = m_phone;
    const QString &screen = p.state.CurrentScreen;
    if (screen != Screen::Background && screen != Screen::PlayerMin)
        return;
    p.state.IsPaused = !p.state.IsPaused;
    p.ComposePictureLayer();
}

void PhoneKeys::downkeyMouseUp()
{
    PhoneModel &p = m_phone;
    if (p.state.CurrentScreen != Screen::Background)
        return;
    p.state.CurrentScreen = p.state.PreviousScreen == Screen::Options ? Screen::Browser : p.state.PreviousScreen;
    p.ComposePictureLayer();
}

void PhoneKeys::redkeyMouseUp()
{
    PhoneModel &p = m_phone;
    p.stack.txt_layer.fill(0xff00ff00u);
    p.repaint();
    if (p.state.CurrentScreen != Screen::Background)
        p.state.PreviousScreen = p.state.CurrentScreen;
    p.state.CurrentScreen = Screen::Background;
    const QString wallpaper =
        p.defaultFile(p.state.LargeLayout ? QStringLiteral("screen.png") : QStringLiteral("screen_s.png"));
    if (QFileInfo(wallpaper).isFile())
        p.stack.p_screen.setPicture(PhoneModel::loadPicture(wallpaper), wallpaper);
    p.ComposePictureLayer();
}

void PhoneKeys::TimerTimer()
{
    PhoneModel &p = m_phone;
    p.Timer.stop();
    p.stack.p_screen.fill(ToQColor(p.palette[SkinPalette::BackColor]).rgb());
    p.repaint();
    if (p.state.TimerStarted)
        p.ComposePictureLayer();
}

const QStringList &PhoneKeys::KeyNames()
{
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

} // namespace lsp
