/*
 * Turns bursts of file system events into a single comparison of file contents. An event first
 * restores the watches that were lost and then restarts a quiet-time timer; when that runs out,
 * the files' hashes are compared with the remembered ones, which are updated before the differing
 * paths are signalled. A second, repeating timer looks for paths that have vanished. The hashes
 * remembered per file also decide whether an absent file is worth looking for.
 */
#include "watch/filewatcher.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace lsp {

FileWatcher::FileWatcher(QObject *parent) : QObject(parent)
{
    // Starting a running timer restarts it, so each further event pushes the comparison back by
    // the full interval.
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(DefaultDebounceMs);
    m_retry.setInterval(RetryMs);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatcher::eventAt);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatcher::eventAt);
    connect(&m_debounce, &QTimer::timeout, this, &FileWatcher::checkNow);
    connect(&m_retry, &QTimer::timeout, this, &FileWatcher::retry);
}

QByteArray FileWatcher::Fingerprint(const QString &path)
{
    QFile file(path);
    // A folder or a file that cannot be opened gives the same empty value as a missing one.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    // the size as well, so that an empty file differs from a missing one
    hash.addData(QByteArray::number(file.size()));
    hash.addData(&file);
    return hash.result();
}

void FileWatcher::watch(const QStringList &files, const QStringList &folders)
{
    m_files = files;
    m_folders = folders;
    m_files.removeDuplicates();
    m_folders.removeDuplicates();
    m_parents.clear();
    for (const QString &folder : std::as_const(m_folders))
        m_parents.append(QFileInfo(folder).absolutePath());
    m_parents.removeDuplicates();

    // only what is no longer wanted stops being watched: no event of the others is lost
    QStringList unwanted;
    for (const QString &path : m_watcher.files() + m_watcher.directories()) {
        if (!m_files.contains(path) && !m_folders.contains(path) && !m_parents.contains(path))
            unwanted.append(path);
    }
    if (!unwanted.isEmpty())
        m_watcher.removePaths(unwanted);
    QHash<QString, QByteArray> known;
    // Keeping the old value means that a change not yet compared is still told by the next check.
    for (const QString &file : std::as_const(m_files))
        known.insert(file, m_known.contains(file) ? m_known.value(file) : Fingerprint(file));
    m_known = known;
    rewatchMissing();
}

void FileWatcher::stop()
{
    // A timer left running would still emit checked() after the stop.
    m_debounce.stop();
    m_retry.stop();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_files.clear();
    m_folders.clear();
    m_parents.clear();
    m_known.clear();
}

void FileWatcher::noteOwnWrite(const QString &path)
{
    // Call this once the write is complete, as the hash is taken here. Unwatched paths are
    // ignored.
    if (m_known.contains(path))
        m_known.insert(path, Fingerprint(path));
}

void FileWatcher::eventAt(const QString &path)
{
    if (!isWatching())
        return;
    // After a rename the old path can still be listed as watched, and rewatchMissing() would skip
    // it, so all watches are dropped first.
    if (m_parents.contains(path))
        rewatchAll();
    // a file renamed over a watched one, or deleted and made again, is a new file that
    // the system no longer watches
    if (rewatchMissing() && !m_retry.isActive()) {
        // Events during a running retry do not extend it: 40 tries of 50 ms end after about 2
        // seconds.
        m_retriesLeft = RetryCount;
        m_retry.start();
    }
    m_debounce.start();
}

void FileWatcher::retry()
{
    const QStringList before = m_watcher.files() + m_watcher.directories();
    const bool stillMissing = rewatchMissing();
    // A path that came back may have changed while no watch was on it, so its contents are
    // compared too.
    if ((m_watcher.files() + m_watcher.directories()).size() != before.size())
        m_debounce.start();
    if (!stillMissing || --m_retriesLeft <= 0)
        m_retry.stop();
}

void FileWatcher::rewatchAll()
{
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    rewatchMissing();
}

bool FileWatcher::rewatchMissing()
{
    bool missing = false;
    const QStringList watchedParents = m_watcher.directories();
    for (const QString &parent : std::as_const(m_parents)) {
        if (!watchedParents.contains(parent) && QFileInfo(parent).isDir())
            m_watcher.addPath(parent);
    }
    // Read again because a parent may itself be a watched folder: with /a and /a/b, the loop above
    // has already added /a.
    const QStringList watchedFolders = m_watcher.directories();
    for (const QString &folder : m_folders) {
        if (watchedFolders.contains(folder))
            continue;
        if (!QFileInfo(folder).isDir()) {
            missing = true;
            continue;
        }
        m_watcher.addPath(folder);
        // A folder that was gone may have taken its files along: the watches on them
        // follow the files wherever they went, so they are made again for what is here.
        QStringList inside;
        for (const QString &file : std::as_const(m_files)) {
            if (QFileInfo(file).absolutePath() == QFileInfo(folder).absoluteFilePath())
                inside.append(file);
        }
        const QStringList watchedFiles = m_watcher.files();
        for (const QString &file : inside) {
            if (watchedFiles.contains(file))
                m_watcher.removePath(file);
        }
    }
    const QStringList watchedFiles = m_watcher.files();
    // An absent file counts as missing only while its remembered hash is not empty; once
    // checkNow() has recorded it as gone, it no longer keeps the retry going.
    for (const QString &file : m_files) {
        if (watchedFiles.contains(file))
            continue;
        if (QFileInfo(file).isFile())
            m_watcher.addPath(file);
        else if (!m_known.value(file).isEmpty())
            missing = true;
    }
    return missing;
}

void FileWatcher::checkNow()
{
    m_debounce.stop();
    QStringList changed;
    for (const QString &file : std::as_const(m_files)) {
        QByteArray now = Fingerprint(file);
        if (now != m_known.value(file)) {
            changed.append(file);
            m_known.insert(file, std::move(now));
        }
    }
    rewatchMissing();
    // The new hashes are stored and the loop is over, so a receiver may call watch() from here.
    if (!changed.isEmpty())
        Q_EMIT filesChanged(changed);
    Q_EMIT checked();
}

} // namespace lsp
