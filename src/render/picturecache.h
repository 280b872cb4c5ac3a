#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <map>

namespace lsp {

// Decoded pictures by their file, with the bytes they were decoded from: a picture whose
// file still holds the same bytes is not decoded again. The pictures kept take at most
// BudgetBytes; the ones used longest ago give way. A phone has one of its own; phones that
// show the same skin one after another on one thread (a tour of its screens, then its
// check) may share one. It is not for sharing between threads.
class PictureCache {
public:
    static constexpr qsizetype BudgetBytes = 64 * 1024 * 1024;

    // The picture decoded from `bytes` (of the file `path`), decoded only when the file
    // held other bytes before. `decode` turns bytes into a picture.
    template <typename Decode> QImage picture(const QString &path, QByteArray bytes, Decode &&decode)
    {
        if (const QImage *known = find(path, bytes))
            return *known;
        QImage image = decode(bytes);
        keep(path, std::move(bytes), image);
        return image;
    }
    // Forgets the picture of a file that can no longer be read.
    void forget(const QString &path);
    // Forgets every picture but those of files in `folder` (a path ending with a separator).
    void keepOnlyIn(const QString &folder);

private:
    const QImage *find(const QString &path, const QByteArray &bytes);
    void keep(const QString &path, QByteArray bytes, const QImage &image);

    struct Decoded {
        QByteArray bytes;
        QImage image;
        quint64 lastUse = 0;
        qsizetype cost() const { return bytes.size() + image.sizeInBytes(); }
    };
    QHash<QString, Decoded> m_decoded;
    // The files by their last use, oldest first: a gallery worker's cache is full after
    // some skins, and gives way at nearly every picture after that.
    std::map<quint64, QString> m_byUse;
    qsizetype m_bytes = 0;
    quint64 m_uses = 0;
};

} // namespace lsp
