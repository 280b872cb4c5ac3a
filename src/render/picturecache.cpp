/*
 * Keeps each decoded image beside the bytes it came from, in a hash by path and a map by last use.
 * The two maps and the byte total must change together, or eviction would pick wrong entries or
 * miscount the budget.
 */
#include "render/picturecache.h"

namespace lsp {

void PictureCache::forget(const QString &path)
{
    const auto known = m_decoded.find(path);
    if (known == m_decoded.end())
        return;
    m_bytes -= known->cost();
    m_byUse.erase(known->lastUse);
    // Erased by iterator, because keep passes a path that lives in the m_byUse entry just removed.
    m_decoded.erase(known);
}

void PictureCache::keepOnlyIn(const QString &folder)
{
    for (auto it = m_decoded.begin(); it != m_decoded.end();) {
        if (it.key().startsWith(folder)) {
            ++it;
            continue;
        }
        m_bytes -= it->cost();
        m_byUse.erase(it->lastUse);
        it = m_decoded.erase(it);
    }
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
    m_byUse.erase(known->lastUse);
    known->lastUse = ++m_uses;
    m_byUse.emplace(known->lastUse, path);
    return &known->image;
}

void PictureCache::keep(const QString &path, QByteArray bytes, const QImage &image)
{
    forget(path);
    Decoded decoded{std::move(bytes), image, ++m_uses};
    const qsizetype cost = decoded.cost();
    // A picture bigger than the whole budget is not kept, and pushes nothing else out.
    if (cost > BudgetBytes)
        return;
    while (m_bytes + cost > BudgetBytes && !m_byUse.empty())
        forget(m_byUse.begin()->second);
    m_bytes += cost;
    m_byUse.emplace(decoded.lastUse, path);
    m_decoded.insert(path, std::move(decoded));
}

} // namespace lsp
