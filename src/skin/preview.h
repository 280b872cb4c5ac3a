#pragma once

#include "interaction/layoutswitch.h"
#include "interaction/phonekeys.h"
#include "render/picturelayer.h"
#include "render/picturestack.h"
#include "render/textlayer.h"
#include "skin/captionset.h"
#include "skin/previewstate.h"
#include "skin/skinconfig.h"
#include "skin/skininfo.h"
#include "skin/skinpalette.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>

namespace lsp {

class UserDialogs;

// The previewed skin and everything the mock phone shows of it: the configuration,
// captions, information and colours of the loaded skin, the picture stack, the
// preview's state and the operations that change them (loading, the layout switch,
// the compositions, the phone keys and the one-shot timer). It asks the user through
// UserDialogs and never touches a window, so the program, the headless renderer and
// the tests drive the very same code.
class Preview : public QObject {
    Q_OBJECT
public:
    // `programFolder` is the folder of the running program, with a trailing separator;
    // the program's own captions and pictures are found in its `default` folder.
    Preview(QString programFolder, UserDialogs &dialogs, QObject *parent = nullptr);

    const QString &programFolder() const { return m_programFolder; }
    UserDialogs &dialogs() { return m_dialogs; }

    PreviewState state;
    SkinConfig config;
    CaptionSet captions;
    SkinInfo info;
    SkinPalette palette;
    PictureStack stack;
    // One-shot, 10 ms: gives the screen a clean base and composes once more.
    QTimer Timer;

    PictureLayer pictureLayer{*this};
    TextLayer textLayer{*this};
    PhoneKeys keys{*this};
    LayoutSwitch layoutSwitch{*this};

    // The status bar's panel text and tool tip.
    const QString &statusText() const { return m_statusText; }
    const QString &statusToolTip() const { return m_statusToolTip; }
    // True once a skin configuration has been read.
    bool hasSkin() const { return m_hasSkin; }

    // Sets SkinFilePath and its folder part (the command line, lsp.ini, the open dialog).
    void setSkinFilePath(const QString &path);

    // Loads the skin at SkinFilePath and composes its "browser" screen. When no file is
    // there, the open dialog is shown until the user chooses one; cancelling it while a
    // skin is shown keeps that skin. Throws Error when a line does not convert, leaving
    // the state that the steps before it made.
    void LoadSkin();

    // The open command: the dialog, then loading of the chosen skin. Cancelled while a
    // skin is shown, nothing changes; cancelled before any skin, the dialog comes back.
    void sb_openClick();

    // Called at the end of a skin load while the tuning window is shown, so that it
    // shows the new skin's values; may throw like the tuning window's show step.
    void setTuningRefresh(std::function<void()> refresh) { m_tuningRefresh = std::move(refresh); }

    void ComposePictureLayer();
    void ComposeLarge() { pictureLayer.Compose(true); }
    void ComposeSmall() { pictureLayer.Compose(false); }
    void sb_sizeClick() { layoutSwitch.sb_sizeClick(); }
    void TimerTimer() { keys.TimerTimer(); }
    // Fires the timer now if it is enabled, as the window's event loop would 10 ms later.
    void fireTimerIfEnabled();

    // The screen area's rectangle in window coordinates.
    QRect screenRect() const { return stack.p_screen.rect(); }

    // A skin file: SkinFolder followed by the name (letter case ignored where the file
    // system tells it apart and the exact name is missing).
    QString skinFile(const QString &name) const;
    // A file of the program's own `default` folder.
    QString defaultFile(const QString &name) const;
    // A picture through the image adapter; empty when it cannot be read.
    static QImage loadPicture(const QString &path);
    // As loadPicture, for the pictures that the compositions read again and again (the
    // soft bar, the default pictures): the file is read every time, so a changed file
    // shows at once, but bytes that are the same as last time are not decoded again.
    QImage readPicture(const QString &path);

    // Tells the window that the stack changed and must be painted.
    void repaint() { Q_EMIT stackChanged(); }

Q_SIGNALS:
    void statusChanged();
    void stackChanged();

private:
    // Step 1 of loading: true when a configuration file was read, false when the user
    // cancelled the open dialog while a skin was shown.
    bool readConfiguration();
    void readInformation();
    void parsePalette();
    void loadSkinPictures();
    void chooseLayout();

    QString m_programFolder;
    UserDialogs &m_dialogs;
    QString m_statusText;
    QString m_statusToolTip;
    bool m_hasSkin = false;
    // Path and folder of the skin shown, restored when an open dialog is cancelled.
    QString m_shownPath;
    QString m_shownFolder;
    std::function<void()> m_tuningRefresh;
    struct DecodedPicture {
        QByteArray bytes;
        QImage image;
    };
    QHash<QString, DecodedPicture> m_decoded;
};

} // namespace lsp
