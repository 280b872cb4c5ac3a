/*
 * Reads the pictures of the skin and of the program's default folder, and lists the files that
 * were there but gave none. Pictures wanted repeatedly go through readConfined, which takes their
 * bytes from the folder index and their image from the shared cache; loadPicture goes round both.
 * Composition passes to the picture layer, by the layout flag in the state.
 */
#include "render/phonemodel.h"

#include "render/tbitmapplus.h"
#include "skin/regularfile.h"
#include "skin/skinfiles.h"

#include <QFileInfo>

namespace lsp {

PhoneModel::PhoneModel(QString programFolder) : m_programFolder(std::move(programFolder))
{
    Timer.setSingleShot(true);
    Timer.setInterval(10);
}

QString PhoneModel::skinFile(const QString &name) const
{
    return m_skinFolderIndex->find(state.SkinFolder, name);
}

QString PhoneModel::defaultFile(const QString &name) const
{
    return m_programFolder + QStringLiteral("default/") + name;
}

QImage PhoneModel::loadPicture(const QString &path)
{
    TBitmapPlus bitmap;
    bitmap.LoadFromImageFile(path);
    return bitmap.image();
}

QImage PhoneModel::loadSkinPicture(const QString &path)
{
    const QImage image = loadPicture(path);
    noteUnreadable(path, image);
    return image;
}

void PhoneModel::noteUnreadable(const QString &path, const QImage &image)
{
    // A missing file is not noted, and a path is noted once however often compositions meet it.
    if (image.isNull() && QFileInfo(path).isFile() && !m_unreadable.contains(path))
        m_unreadable.append(path);
}

QImage PhoneModel::readPicture(const QString &path)
{
    return readConfined(path, QString());
}

void PhoneModel::placeDefaultPicture(ImageSlot &slot, const QString &name)
{
    const QString path = defaultFile(name);
    // A file that is there but does not decode still goes to setPicture, as an empty image.
    if (m_skinFolderIndex->kind(path, QString()) != SkinFolderIndex::Kind::Missing)
        slot.setPicture(readPicture(path), path);
}

QImage PhoneModel::readSkinPicture(const QString &path)
{
    return readConfined(path, ConfinementOf(state.SkinFolder));
}

QImage PhoneModel::readConfined(const QString &path, const QString &within)
{
    FileBytes file = m_skinFolderIndex->read(path, TBitmapPlus::MaxFileBytes, within);
    if (file.status != FileBytes::Read) {
        m_pictures->forget(path);
        // a file kept out is missing, not half-written
        if (file.status != FileBytes::Outside)
            noteUnreadable(path, QImage());
        return QImage();
    }
    // A decoding that fails is cached too, so a damaged file is not decoded again while its entry
    // stays and its bytes are unchanged.
    const QImage image = m_pictures->picture(path, std::move(file.bytes), [](const QByteArray &bytes) {
        TBitmapPlus bitmap;
        bitmap.LoadFrameFromBytes(bytes, 0);
        return bitmap.image();
    });
    noteUnreadable(path, image);
    return image;
}

void PhoneModel::takeSkinFrom(const PhoneModel &other)
{
    // TimerStarted comes along, so a later Compose here does not restart a timer the other phone
    // has had.
    state = other.state;
    config = other.config;
    captions = other.captions;
    info = other.info;
    palette = other.palette;
    stack.assignFrom(other.stack);
    // the other phone's timer has fired already, and this one's would compose again
    Timer.stop();
}

void PhoneModel::ComposePictureLayer()
{
    if (state.LargeLayout)
        ComposeLarge();
    else
        ComposeSmall();
}

} // namespace lsp
