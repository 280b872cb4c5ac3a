#include "sheets/screentour.h"

#include "preview/preview.h"
#include "render/picturecache.h"
#include "render/picturestack.h"
#include "skin/lsperror.h"
#include "skin/userdialogs.h"

#include <QSet>

#include <memory>
#include <optional>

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

// Passes each text on once.
class OnceDialogs : public UserDialogs {
public:
    explicit OnceDialogs(UserDialogs &dialogs) : m_dialogs(dialogs) {}
    void showMessage(const QString &text) override
    {
        if (first(text))
            m_dialogs.showMessage(text);
    }
    void showError(const QString &text) override
    {
        if (first(text))
            m_dialogs.showError(text);
    }
    bool confirm(const QString &text) override { return m_dialogs.confirm(text); }
    std::optional<QString> chooseSkinFile() override { return m_dialogs.chooseSkinFile(); }

private:
    bool first(const QString &text)
    {
        if (m_told.contains(text))
            return false;
        m_told.insert(text);
        return true;
    }
    UserDialogs &m_dialogs;
    QSet<QString> m_told;
};

} // namespace

void ScreenTour::tour(const QString &skinPath, bool holdKeys, QList<ScreenPicture> &pictures)
{
    QStringList held{QString()};
    if (holdKeys)
        held += HeldKeys();
    OnceDialogs dialogs(m_dialogs);
    // A fresh start is a phone of its own: a load on a phone that showed another screen
    // keeps what that screen left (the timer's first pass done, sizes that compositions
    // fixed, the pressed pictures read). The phones share the decoded pictures, so that
    // each picture is decoded once per tour however many starts read it, and the skin's
    // files, each read once per tour: every start sees the skin as the first one did.
    const std::shared_ptr<PictureCache> decoded = m_pictures ? m_pictures : std::make_shared<PictureCache>();
    const auto files = m_files ? m_files : std::make_shared<SkinFolderIndex>();
    files->settle();
    std::unique_ptr<Preview> preview;
    // The keys clicked since the start, when nothing is held down.
    std::optional<QStringList> clicked;
    QStringList fileKeys;
    for (const QStringList &keys : KeysToScreens()) {
        for (const QString &key : held) {
            if (!clicked || keys.mid(0, clicked->size()) != *clicked) {
                preview = std::make_unique<Preview>(m_programFolder, dialogs);
                preview->usePictureCache(decoded);
                preview->useFolderIndex(files);
                preview->setSkinFilePath(skinPath);
                RunReported(dialogs, [&] { preview->LoadSkin(); });
                RunReported(dialogs, [&] { preview->fireTimerIfEnabled(); });
                clicked = QStringList();
            }
            for (const QString &click : keys.mid(clicked->size())) {
                RunReported(dialogs, [&] { preview->keys.Click(click); });
                RunReported(dialogs, [&] { preview->fireTimerIfEnabled(); });
            }
            clicked = keys;
            m_hasSkin = m_hasSkin || preview->hasSkin();
            m_info = preview->info;
            bool shows = true;
            if (!key.isEmpty()) {
                RunReported(dialogs, [&] { shows = hold(*preview, key); });
                clicked.reset();
            }
            if (!shows)
                continue;
            if (key.isEmpty()) {
                const QString &screen = preview->state.CurrentScreen;
                fileKeys.append(screen.isEmpty() || fileKeys.contains(screen)
                                    ? QStringLiteral("screen%1").arg(fileKeys.size() + 1)
                                    : screen);
            }
            pictures.append({preview->state.CurrentScreen, key,
                             RenderRect(preview->stack, preview->screenRect(), m_background, m_frame),
                             fileKeys.constLast()});
        }
    }
}

} // namespace lsp
