#include "render/phonemodel.h"

#include "render/tbitmapplus.h"
#include "skin/skinfiles.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace lsp {

PhoneModel::PhoneModel(QString programFolder) : m_programFolder(std::move(programFolder))
{
    Timer.setSingleShot(true);
    Timer.setInterval(10);
}

QString PhoneModel::skinFile(const QString &name) const
{
    return SkinFilePath(state.SkinFolder, name);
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

namespace {

// Only small pictures are kept decoded, and only a few of them: a skin has some thirty,
// the program a handful.
constexpr qsizetype kMaxDecodedBytes = 1024 * 1024;
constexpr qsizetype kMaxDecodedPictures = 64;

std::optional<QByteArray> fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(kMaxDecodedBytes + 1);
    if (bytes.size() > kMaxDecodedBytes || !file.atEnd())
        return std::nullopt;
    return bytes;
}

} // namespace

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
    const std::optional<QByteArray> bytes = fileBytes(path);
    if (!bytes)
        return loadSkinPicture(path);
    const auto known = m_decoded.constFind(path);
    if (known != m_decoded.cend() && known->bytes == *bytes)
        return known->image;

    const QImage image = loadPicture(path);
    noteUnreadable(path, image);
    // Kept only when the file did not change while it was being decoded.
    if (image.sizeInBytes() <= kMaxDecodedBytes && fileBytes(path) == bytes) {
        if (m_decoded.size() >= kMaxDecodedPictures)
            m_decoded.clear();
        m_decoded.insert(path, DecodedPicture{*bytes, image});
    }
    return image;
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
