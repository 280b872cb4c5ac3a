#include "render/picturecache.h"

namespace lsp {

void PictureCache::forget(const QString &path)
{
    const auto known = m_decoded.find(path);
    if (known == m_decoded.end())
        return;
    m_bytes -= known->cost();
    m_decoded.erase(known);
}

const QImage *PictureCache::find(const QString &path, const QByteArray &bytes)
{
    const auto known = m_decoded.find(path);
    if (known == m_decoded.end())
        return nullptr;
    if (known->bytes != bytes) {
        forget(path);
        return nullptr;
    }
    known->lastUse = ++m_uses;
    return &known->image;
}

void PictureCache::keep(const QString &path, QByteArray bytes, const QImage &image)
{
    Decoded decoded{std::move(bytes), image, ++m_uses};
    const qsizetype cost = decoded.cost();
    if (cost > BudgetBytes)
        return;
    while (m_bytes + cost > BudgetBytes && !m_decoded.isEmpty()) {
        auto oldest = m_decoded.begin();
        for (auto it = m_decoded.begin(); it != m_decoded.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_bytes -= oldest->cost();
        m_decoded.erase(oldest);
    }
    m_bytes += cost;
    m_decoded.insert(path, std::move(decoded));
}

} // namespace lsp
