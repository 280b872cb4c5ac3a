#pragma once

#include "skin/skininfo.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace lsp {

class PictureCache;
class SkinFolderIndex;
class UserDialogs;

// One picture of the screen area: the screen it shows and, for a soft key held down,
// the key ("left", "right" or "menu"; empty for the screen alone).
struct ScreenPicture {
    QString screen;
    QString heldKey;
    QImage picture;
    // The screen's part of file names: the screen, or "screenN" (N its place in the tour,
    // from 1) where the phone shows no screen (a load that stopped before one was chosen)
    // or one that an earlier place of the same tour showed, so that every place of a tour
    // has a name of its own.
    QString fileKey;
};

// Takes the skin through its screens as a user reaches each from the start: a phone
// started afresh on the skin, the one-shot timer fired as the window's event loop would,
// the keys clicked, and the screen area drawn. A screen whose keys go on from the last
// screen's is reached by clicking on, which gives the same phone as a fresh start; any
// other screen, and every held key, gets a phone of its own. A tour's phones are its own,
// so tours of different skins may run on different threads at once. What the loads report
// reaches the dialogs once per text, however many loads meet it.
class ScreenTour {
public:
    // `background` and `frame` are the colours around the phone, as the window paints them.
    ScreenTour(QString programFolder, UserDialogs &dialogs, QColor background, QColor frame);

    // The keys that reach each of the five screens from the start, in the order in which
    // the screens are shown: browser, player_min, player_max, options, background.
    static const QList<QStringList> &KeysToScreens();
    // The keys that can be held down: the soft keys and the menu key.
    static const QStringList &HeldKeys();

    // The five screens, in the order of KeysToScreens.
    QList<ScreenPicture> FiveScreens(const QString &skinPath);
    // Each screen, then each of the held keys on it where its pressed picture shows.
    QList<ScreenPicture> ScreensAndHeldKeys(const QString &skinPath);

    // The decoded pictures that the tour's phones share (without it, a tour shares its
    // own); pictures decoded before by a phone of the same thread are then not decoded
    // again.
    void usePictureCache(std::shared_ptr<PictureCache> pictures) { m_pictures = std::move(pictures); }
    // The skin's files as the tour's phones read them, settled (SkinFolderIndex::settle),
    // shared with what reads the same skin next (its check); without it, a tour reads
    // through an index of its own.
    void useFolderIndex(std::shared_ptr<SkinFolderIndex> files) { m_files = std::move(files); }

    // True once a tour has read the skin's configuration.
    bool hasSkin() const { return m_hasSkin; }
    // The skin's Info.txt as the last tour read it.
    const SkinInfo &info() const { return m_info; }

private:
    void tour(const QString &skinPath, bool holdKeys, QList<ScreenPicture> &pictures);

    QString m_programFolder;
    UserDialogs &m_dialogs;
    QColor m_background;
    QColor m_frame;
    std::shared_ptr<PictureCache> m_pictures;
    std::shared_ptr<SkinFolderIndex> m_files;
    bool m_hasSkin = false;
    SkinInfo m_info;
};

} // namespace lsp
