#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace lsp {

// Watches a set of files and the folders they live in, and tells once, a short while
// after the last event of a burst, which of the files now differ from what they were.
// Editors save by renaming a new file over the old one or by deleting and re-creating
// it; a path that goes away is watched again as soon as it is back (retried for a short
// while, and at every event of its folder), and a file that appears later counts as
// changed. Files are compared by their contents, so an event that changed nothing (a
// touched file, a write of the same bytes, the program's own save once noted) tells
// nothing.
class FileWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultDebounceMs = 150;
    // A path that went away is looked for every RetryMs, RetryCount times.
    static constexpr int RetryMs = 50;
    static constexpr int RetryCount = 40;

    explicit FileWatcher(QObject *parent = nullptr);

    // Watches these files and folders from now on. Files already watched keep what they
    // were known as; the others are taken as they are now.
    void watch(const QStringList &files, const QStringList &folders);
    // Watches nothing and forgets the files.
    void stop();
    bool isWatching() const { return !m_files.isEmpty() || !m_folders.isEmpty(); }
    const QStringList &files() const { return m_files; }
    // What each watched file was last known as (its Fingerprint).
    const QHash<QString, QByteArray> &known() const { return m_known; }

    // The quiet time after the last event before the files are compared.
    void setDebounce(int milliseconds) { m_debounce.setInterval(milliseconds); }

    // A file this program wrote itself: taken as it is now, so that its events tell
    // nothing.
    void noteOwnWrite(const QString &path);

    // Compares the files with what they were known as, takes them as they are now and
    // tells the ones that differ; what the end of a burst does.
    void checkNow();

    // What a file's contents are known by: empty when nothing is there.
    static QByteArray Fingerprint(const QString &path);

Q_SIGNALS:
    // Files that differ from what they were known as (appeared, changed or gone).
    void filesChanged(const QStringList &paths);
    // A burst of events ended and the files were compared, whether anything changed.
    void checked();

private:
    void eventAt(const QString &path);
    // Watches again every path that is not watched and exists now; true when a path is
    // still missing that was there before.
    bool rewatchMissing();
    // Drops every watch and makes them again for what the paths name now.
    void rewatchAll();
    void retry();

    QFileSystemWatcher m_watcher;
    QTimer m_debounce;
    QTimer m_retry;
    int m_retriesLeft = 0;
    QStringList m_files;
    QStringList m_folders;
    // The folders' own folders: a watched folder renamed away takes its watches along
    // unnoticed, and only its parent tells.
    QStringList m_parents;
    QHash<QString, QByteArray> m_known;
};

} // namespace lsp
