#include "sheets/screentour.h"

#include "preview/preview.h"
#include "render/picturestack.h"
#include "skin/lsperror.h"
#include "skin/userdialogs.h"

namespace lsp {

ScreenTour::ScreenTour(QString programFolder, UserDialogs &dialogs, QColor background, QColor frame)
    : m_programFolder(std::move(programFolder)), m_dialogs(dialogs), m_background(background), m_frame(frame)
{}

const QList<QStringList> &ScreenTour::KeysToScreens()
{
    static const QList<QStringList> keys = {
        {},
        {QStringLiteral("left")},
        {QStringLiteral("left"), QStringLiteral("left")},
        {QStringLiteral("menu")},
        {QStringLiteral("red")},
    };
    return keys;
}

const QStringList &ScreenTour::HeldKeys()
{
    static const QStringList keys = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("menu")};
    return keys;
}

QList<ScreenPicture> ScreenTour::FiveScreens(const QString &skinPath)
{
    QList<ScreenPicture> pictures;
    tour(skinPath, false, pictures);
    return pictures;
}

QList<ScreenPicture> ScreenTour::ScreensAndHeldKeys(const QString &skinPath)
{
    QList<ScreenPicture> pictures;
    tour(skinPath, true, pictures);
    return pictures;
}

namespace {

// Holds a key down: its press without the release. True when its pressed picture shows.
bool hold(Preview &preview, const QString &key)
{
    PictureStack &s = preview.stack;
    if (key == QLatin1String("left")) {
        preview.keys.leftsoftMouseDown();
        return s.ic_leftpr.visible();
    }
    if (key == QLatin1String("right")) {
        preview.keys.rightsoftMouseDown();
        return s.ic_rightpr.visible();
    }
    preview.keys.menukeyMouseDown();
    return s.ic_menupr.visible();
}

} // namespace

void ScreenTour::tour(const QString &skinPath, bool holdKeys, QList<ScreenPicture> &pictures)
{
    QStringList held{QString()};
    if (holdKeys)
        held += HeldKeys();
    // One preview loads the skin afresh for every picture, as a new one would: the load
    // resets the screen, the layout and the pictures, and pictures whose bytes it read
    // before are not decoded again.
    Preview preview(m_programFolder, m_dialogs);
    for (const QStringList &keys : KeysToScreens()) {
        for (const QString &key : held) {
            // a key held for the last picture is let go, as its release would hide it
            for (ImageSlot *pressed : {&preview.stack.ic_leftpr, &preview.stack.ic_rightpr, &preview.stack.ic_menupr})
                pressed->hide();
            preview.setSkinFilePath(skinPath);
            RunReported(m_dialogs, [&] { preview.LoadSkin(); });
            RunReported(m_dialogs, [&] { preview.fireTimerIfEnabled(); });
            for (const QString &click : keys) {
                RunReported(m_dialogs, [&] { preview.keys.Click(click); });
                RunReported(m_dialogs, [&] { preview.fireTimerIfEnabled(); });
            }
            m_hasSkin = m_hasSkin || preview.hasSkin();
            m_info = preview.info;
            bool shows = true;
            if (!key.isEmpty())
                RunReported(m_dialogs, [&] { shows = hold(preview, key); });
            if (!shows)
                continue;
            pictures.append({preview.state.CurrentScreen, key,
                             RenderRect(preview.stack, preview.screenRect(), m_background, m_frame)});
        }
    }
}

} // namespace lsp
