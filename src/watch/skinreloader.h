#pragma once

#include "watch/filewatcher.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

namespace lsp {

class Preview;

// What the last reload met, told in one line, with the file that failed and the line of
// it (counted from 1; 0 where no line is to blame). `lastGoodShown`: the reload was not
// taken over, and the phone still shows the files as the last good load read them.
struct ReloadFailure {
    QString text;
    QString file;
    int line = 0;
    bool lastGoodShown = false;
};

// Loads the shown skin again when its files change on disk (or by hand), and brings the
// phone back to where the author was: the result is what a fresh load of the files
// followed by the keys that reach the screen, the screen to come back to and the playback
// state shows, with no key held. The reload is done on a preview of its own and taken
// over only when it went well: a reload that meets an error (a configuration line that
// does not convert, a picture that changed and cannot be read, a skin file that is gone)
// keeps the last good picture and says what failed in failure() until the next good
// reload, without a message box. While there are unsaved changes (of the tuning window or
// the positions), a changed skin configuration file asks before it replaces them, naming
// where they are, and a reload that keeps them (any other change, or the user's No) loads
// with the configuration and colours in memory.
class SkinReloader : public QObject {
    Q_OBJECT
public:
    explicit SkinReloader(Preview &preview, QObject *parent = nullptr);

    // Where changes not saved are held, as the object of "the unsaved changes of ..."
    // (the tuning window, the positions); empty when there are none.
    void setUnsavedTuning(std::function<QString()> unsaved) { m_unsavedTuning = std::move(unsaved); }

    // Watching the files, on at start.
    bool isWatching() const { return m_watching; }
    void setWatching(bool on);

    // A reload by hand: as a reload on change, but a failure is also shown in a message
    // box. The skin configuration file counts as changed.
    void reloadByHand();

    // Watches the files of the skin shown afresh: it moved without a load (an archive's
    // skin unpacked into a folder).
    void rewatch();

    // A file this program saved itself: its change loads nothing.
    void noteOwnWrite(const QString &path) { m_watcher.noteOwnWrite(path); }

    // What the last reload met, one line; empty after a good reload or load.
    const QString &failure() const { return m_failure.text; }
    // The same with its place.
    const ReloadFailure &lastFailure() const { return m_failure; }

    FileWatcher &watcher() { return m_watcher; }

Q_SIGNALS:
    // A reload was taken over by the preview.
    void reloaded();
    void failureChanged();

private:
    void filesChanged(const QStringList &paths);
    void reload(const QStringList &changed, bool byHand);
    // The reload proper; returns what to show (an empty text when all went well).
    ReloadFailure reloadOnce(const QStringList &changed, bool byHand);
    void skinLoaded();
    void reloadWaiting();
    void setFailure(const ReloadFailure &failure);

    Preview &m_preview;
    FileWatcher m_watcher;
    std::function<QString()> m_unsavedTuning;
    bool m_watching = true;
    // The files as the last good load read them: a picture that cannot be read fails a
    // reload only when it changed since.
    QHash<QString, QByteArray> m_good;
    ReloadFailure m_failure;
    // A reload runs (a question may be up); changes meanwhile wait for its end.
    bool m_busy = false;
    QStringList m_waiting;
    bool m_waitingByHand = false;
};

} // namespace lsp
