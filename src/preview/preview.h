#pragma once

#include "interaction/layoutswitch.h"
#include "interaction/phonekeys.h"
#include "render/phonemodel.h"

#include <QObject>

#include <functional>
#include <memory>

namespace lsp {

class SkinPathAlias;
class UserDialogs;

// The previewed skin and everything the mock phone shows of it: the configuration,
// captions, information and colours of the loaded skin, the picture stack, the
// preview's state and the operations that change them (loading, the layout switch,
// the compositions, the phone keys and the one-shot timer). It asks the user through
// UserDialogs and never touches a window, so the program, the headless renderer and
// the tests drive the very same code.
class Preview : public QObject, public PhoneModel {
    Q_OBJECT
public:
    // `programFolder` as for PhoneModel.
    Preview(QString programFolder, UserDialogs &dialogs, QObject *parent = nullptr);

    UserDialogs &dialogs() { return m_dialogs; }

    PhoneKeys keys{*this};
    LayoutSwitch layoutSwitch{*this};

    // The status bar's panel text and tool tip.
    const QString &statusText() const { return m_statusText; }
    const QString &statusToolTip() const { return m_statusToolTip; }
    // True once a skin configuration has been read.
    bool hasSkin() const { return m_hasSkin; }
    // True while LoadSkin runs (its message boxes and the open dialog run events).
    bool isLoading() const { return m_loading; }

    // Sets SkinFilePath and its folder part (the command line, lsp.ini, the open dialog).
    // A skin in an archive (see SkinPathAlias) is unpacked into a private folder, which
    // SkinFilePath then names; the user chooses among several skins of an archive. An
    // archive that cannot be read is shown as an error and leaves no file to load, so the
    // load asks for one.
    void setSkinFilePath(const QString &path);
    // The archive of the skin shown, which stays unpacked while it is; null for a skin in
    // a folder.
    const SkinPathAlias *archive() const { return m_archive.get(); }
    // The skin's path as the user names it: ARCHIVE#INNER for a skin in an archive.
    QString skinAddress() const;
    // The text with the private folder's paths written as ARCHIVE#INNER/FILE.
    QString shownPaths(const QString &text) const;
    // Unpacks the archive of the skin shown into `folder` (no file there may exist yet)
    // and follows the unpacked skin from then on, keeping what is shown and tuned. Throws
    // Error when it cannot.
    void unpackArchiveTo(const QString &folder);

    // Loads the skin at SkinFilePath and composes its "browser" screen. When no file is
    // there, the open dialog is shown until the user chooses one; cancelling it while a
    // skin is shown keeps that skin. Throws Error when a line does not convert, leaving
    // the state that the steps before it made.
    void LoadSkin();
    // The steps of loading after the configuration file is read: the skin whose lines
    // are in `config` now (the skin check loads its own copy of the lines this way).
    void LoadConfiguredSkin();

    // A skin picture that loading or a key reads: its slot and its file name.
    struct SkinPicture {
        QString slot;
        QString file;
        // Read when its soft key is pressed, not by loading.
        bool onPress = false;
    };
    // The skin's pictures as the lines choose them (ic_bg.png only with line 19 on, the
    // idle icons as PNG or GIF files by line 31), in the order in which they are read.
    static QList<SkinPicture> SkinPictures(const SkinConfig &config);

    // Loads the skin at SkinFilePath as LoadSkin does, but with this configuration and
    // these colours in place of the file's: the reload that keeps the tuning window's
    // values. The tuning window is not refreshed.
    void LoadSkinKeeping(const SkinConfig &config, const SkinPalette &palette);

    // Makes this preview show what `other` shows (a reload done on a preview of its own).
    // With `asLoad` it counts as a skin load: the tuning window is refreshed as at the end
    // of a load (which may throw like its show step) and skinLoaded is told.
    void takeSkinFrom(const Preview &other, bool asLoad);

    // The open command: the dialog, then loading of the chosen skin. Cancelled while a
    // skin is shown, nothing changes; cancelled before any skin, the dialog comes back.
    void sb_openClick();

    // Called at the end of a skin load while the tuning window is shown, so that it
    // shows the new skin's values; may throw like the tuning window's show step.
    void setTuningRefresh(std::function<void()> refresh) { m_tuningRefresh = std::move(refresh); }

    void sb_sizeClick() { layoutSwitch.sb_sizeClick(); }
    void TimerTimer() { keys.TimerTimer(); }
    // Fires the timer now if it is enabled, as the window's event loop would 10 ms later.
    void fireTimerIfEnabled();

    // Tells the window that the stack changed and must be painted.
    void repaint() override { Q_EMIT stackChanged(); }

Q_SIGNALS:
    void statusChanged();
    // A skin load ended, whether it ran through or stopped at a line.
    void skinLoaded();
    void stackChanged();

private:
    // Step 1 of loading: true when a configuration file was read, false when the user
    // cancelled the open dialog while a skin was shown.
    bool readConfiguration();
    void readInformation();
    void parsePalette();
    // Steps 2 to 16 of loading, on the configuration read; with `kept`, its colours
    // instead of the configuration's.
    void loadConfigured(const SkinPalette *kept);
    void loadSkinPictures();
    void chooseLayout();

    UserDialogs &m_dialogs;
    QString m_statusText;
    QString m_statusToolTip;
    bool m_hasSkin = false;
    bool m_loading = false;
    // Path and folder of the skin shown, restored when an open dialog is cancelled.
    QString m_shownPath;
    QString m_shownFolder;
    // the archive of the skin shown, and that of the skin to load next
    std::shared_ptr<SkinPathAlias> m_archive;
    std::shared_ptr<SkinPathAlias> m_nextArchive;
    std::function<void()> m_tuningRefresh;
};

} // namespace lsp
