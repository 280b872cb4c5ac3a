#pragma once

#include "render/picturecache.h"
#include "render/picturelayer.h"
#include "render/picturestack.h"
#include "render/textlayer.h"
#include "skin/captionset.h"
#include "skin/previewstate.h"
#include "skin/skinconfig.h"
#include "skin/skinfiles.h"
#include "skin/skininfo.h"
#include "skin/skinpalette.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace lsp {

// The loaded skin and the phone drawn from it: the configuration, captions, information
// and colours, the picture stack, the preview's shared state, and the two layers that
// compose a screen from them. The keys, the layout switch and the loader work on it from
// above; it knows nothing of them.
class PhoneModel {
public:
    // `programFolder` is the folder of the running program, with a trailing separator;
    // the program's own captions and pictures are found in its `default` folder.
    explicit PhoneModel(QString programFolder);
    virtual ~PhoneModel() = default;
    PhoneModel(const PhoneModel &) = delete;
    PhoneModel &operator=(const PhoneModel &) = delete;

    const QString &programFolder() const { return m_programFolder; }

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

    void ComposePictureLayer();
    void ComposeLarge() { pictureLayer.Compose(true); }
    void ComposeSmall() { pictureLayer.Compose(false); }

    // The screen area's rectangle in window coordinates.
    QRect screenRect() const { return stack.p_screen.rect(); }

    // A skin file: SkinFolder followed by the name (letter case ignored where the file
    // system tells it apart and the exact name is missing).
    QString skinFile(const QString &name) const;
    // The skin folder's listing, made at most once until forgotten (at every skin load).
    SkinFolderIndex &skinFolderIndex() const { return *m_skinFolderIndex; }
    // The listing, to share with other phones that load the same skin on the same thread.
    const std::shared_ptr<SkinFolderIndex> &sharedFolderIndex() const { return m_skinFolderIndex; }
    void useFolderIndex(std::shared_ptr<SkinFolderIndex> index) { m_skinFolderIndex = std::move(index); }
    // A file of the program's own `default` folder.
    QString defaultFile(const QString &name) const;
    // A picture through the image adapter; empty when it cannot be read.
    static QImage loadPicture(const QString &path);
    // As loadPicture, for the pictures that loads and compositions read again and again
    // (the skin's pictures, the soft bar, the default pictures): the file is read every
    // time, so a changed file shows at once, but bytes that are the same as last time are
    // not decoded again (see PictureCache).
    QImage readPicture(const QString &path);
    // readPicture for a picture of the program's own `default` folder, set into `slot`
    // when the folder has that file (otherwise `slot` keeps what it shows).
    void placeDefaultPicture(ImageSlot &slot, const QString &name);
    // readPicture for a picture of the skin: one that leads outside the skin folder is
    // not read, and is no picture.
    QImage readSkinPicture(const QString &path);
    // The decoded pictures, to share with another phone on the same thread.
    const std::shared_ptr<PictureCache> &pictureCache() const { return m_pictures; }
    void usePictureCache(std::shared_ptr<PictureCache> pictures) { m_pictures = std::move(pictures); }
    // As loadPicture, for the skin's and the program's pictures that a load reads.
    QImage loadSkinPicture(const QString &path);
    // Picture files that were there but gave no picture (a damaged or half-written
    // file), as the load and the compositions met them.
    const QStringList &unreadablePictures() const { return m_unreadable; }

    // Makes this phone show what `other` shows: its skin, its state and its picture stack.
    void takeSkinFrom(const PhoneModel &other);

    // Tells whoever shows the stack that it changed and must be painted.
    virtual void repaint() {}

private:
    void noteUnreadable(const QString &path, const QImage &image);
    QImage readConfined(const QString &path, const QString &within);

    QString m_programFolder;
    QStringList m_unreadable;
    std::shared_ptr<PictureCache> m_pictures = std::make_shared<PictureCache>();
    std::shared_ptr<SkinFolderIndex> m_skinFolderIndex = std::make_shared<SkinFolderIndex>();
};

} // namespace lsp
