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
    return m_skinFolderIndex.find(state.SkinFolder, name);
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
    if (image.isNull() && QFileInfo(path).isFile() && !m_unreadable.contains(path))
        m_unreadable.append(path);
}

QImage PhoneModel::readPicture(const QString &path)
{
    FileBytes file = ReadRegularFile(path, TBitmapPlus::MaxFileBytes);
    auto known = m_decoded.find(path);
    if (file.status != FileBytes::Read) {
        if (known != m_decoded.end()) {
            m_decodedBytes -= known->cost();
            m_decoded.erase(known);
        }
        noteUnreadable(path, QImage());
        return QImage();
    }
    if (known != m_decoded.end()) {
        if (known->bytes == file.bytes) {
            known->lastUse = ++m_uses;
            return known->image;
        }
        m_decodedBytes -= known->cost();
        m_decoded.erase(known);
    }

    TBitmapPlus bitmap;
    bitmap.LoadFrameFromBytes(file.bytes, 0);
    noteUnreadable(path, bitmap.image());
    DecodedPicture decoded{std::move(file.bytes), bitmap.image(), ++m_uses};
    const qsizetype cost = decoded.cost();
    if (cost > DecodedBudgetBytes)
        return decoded.image;
    while (m_decodedBytes + cost > DecodedBudgetBytes && !m_decoded.isEmpty()) {
        auto oldest = m_decoded.begin();
        for (auto it = m_decoded.begin(); it != m_decoded.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_decodedBytes -= oldest->cost();
        m_decoded.erase(oldest);
    }
    m_decodedBytes += cost;
    return m_decoded.insert(path, std::move(decoded))->image;
}

void PhoneModel::takeSkinFrom(const PhoneModel &other)
{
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
