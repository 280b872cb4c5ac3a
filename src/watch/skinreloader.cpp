#include "watch/skinreloader.h"

#include "preview/preview.h"
#include "skin/lsperror.h"
#include "skin/skinpathalias.h"
#include "skin/userdialogs.h"
#include "watch/watchedpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace lsp {

namespace {

// What the reload's load would have shown in message boxes, kept instead.
class ReloadDialogs : public UserDialogs {
public:
    explicit ReloadDialogs(QString skinPath) : m_skinPath(std::move(skinPath)) {}

    void showMessage(const QString &text) override { messages.append(text); }
    void showError(const QString &text) override { errors.append(text); }
    bool confirm(const QString &) override { return false; }
    // The skin file went away while it was being read: no dialog, the reload fails.
    std::optional<QString> chooseSkinFile() override
    {
        throw Error(SkinReloader::tr("%1 is missing").arg(QDir::toNativeSeparators(m_skinPath)), m_skinPath);
    }

    QStringList messages;
    QStringList errors;

private:
    QString m_skinPath;
};

// Where a failure of loading lies: a file operation names its file; a conversion is of
// the configuration line that the load took last.
void PlaceFailure(const std::exception &failure, const SkinConfig &config, const QString &skinPath,
                  ReloadFailure &place)
{
    place.file = skinPath;
    place.line = 0;
    const auto *error = dynamic_cast<const Error *>(&failure);
    if (error && !error->file().isEmpty()) {
        place.file = error->file();
        place.line = error->line();
    } else if (error && config.lastRead() >= 0) {
        place.line = config.lastRead() + 1;
    }
}

} // namespace

SkinReloader::SkinReloader(Preview &preview, QObject *parent) : QObject(parent), m_preview(preview)
{
    connect(&m_watcher, &FileWatcher::filesChanged, this, &SkinReloader::filesChanged);
    connect(&m_preview, &Preview::skinLoaded, this, &SkinReloader::skinLoaded);
    if (m_preview.hasSkin())
        rewatch();
}

void SkinReloader::setWatching(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (!on) {
        m_watcher.stop();
        return;
    }
    // what changed while nobody watched is loaded now, measured against the last good load
    const QHash<QString, QByteArray> good = m_good;
    rewatch();
    const QHash<QString, QByteArray> now = std::exchange(m_good, good);
    QStringList changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (good.value(it.key()) != it.value())
            changed.append(it.key());
    }
    if (!changed.isEmpty())
        reload(changed, false);
}

void SkinReloader::reloadByHand()
{
    reload({m_preview.state.SkinFilePath}, true);
}

void SkinReloader::filesChanged(const QStringList &paths)
{
    reload(paths, false);
}

void SkinReloader::skinLoaded()
{
    // a load of the user's own (start, open dialog) is a good load
    if (m_busy)
        return;
    rewatch();
    setFailure({});
    // files that changed while it showed a message may have been read before the change;
    // they are loaded once the load has returned
    if (!m_waiting.isEmpty() || m_waitingByHand)
        QTimer::singleShot(0, this, &SkinReloader::reloadWaiting);
}

void SkinReloader::reloadWaiting()
{
    if (!m_busy && !m_preview.isLoading() && (!m_waiting.isEmpty() || m_waitingByHand))
        reload(std::exchange(m_waiting, {}), std::exchange(m_waitingByHand, false));
}

void SkinReloader::rewatch()
{
    const WatchedPaths paths = WatchedPaths::Of(m_preview);
    if (m_watching) {
        m_watcher.watch(paths.files, paths.folders);
        m_good = m_watcher.known();
        return;
    }
    m_good.clear();
    for (const QString &file : paths.files)
        m_good.insert(file, FileWatcher::Fingerprint(file));
}

void SkinReloader::setFailure(const ReloadFailure &failure)
{
    if (failure.text == m_failure.text && failure.file == m_failure.file && failure.line == m_failure.line &&
        failure.lastGoodShown == m_failure.lastGoodShown)
        return;
    m_failure = failure;
    Q_EMIT failureChanged();
}

void SkinReloader::reload(const QStringList &changed, bool byHand)
{
    // A question of the reload is up, or a message of a load by hand, and its event loop
    // delivers more changes: they are loaded when it is done.
    if (m_busy || m_preview.isLoading()) {
        m_waiting += changed;
        m_waitingByHand = m_waitingByHand || byHand;
        return;
    }
    m_busy = true;
    QStringList next = changed;
    bool nextByHand = byHand;
    for (;;) {
        const ReloadFailure failure = reloadOnce(next, nextByHand);
        setFailure(failure);
        if (nextByHand && failure.lastGoodShown)
            m_preview.dialogs().showError(failure.text);
        else if (nextByHand && !failure.text.isEmpty())
            m_preview.dialogs().showMessage(failure.text);
        if (m_waiting.isEmpty() && !m_waitingByHand)
            break;
        next = std::exchange(m_waiting, {});
        nextByHand = std::exchange(m_waitingByHand, false);
    }
    m_busy = false;
}

ReloadFailure SkinReloader::reloadOnce(const QStringList &changed, bool byHand)
{
    ReloadFailure failure;
    if (!m_preview.hasSkin())
        return failure;
    // a skin in an archive is unpacked afresh from the archive, which is what changed
    const QString address = m_preview.skinAddress();
    QString path = m_preview.state.SkinFilePath;
    const QString watchedPath = m_preview.archive() ? m_preview.archive()->archive() : path;
    const QString shownPath = QDir::toNativeSeparators(address);

    bool keep = false;
    const QString unsaved = m_unsavedTuning ? m_unsavedTuning() : QString();
    if (!unsaved.isEmpty()) {
        if (byHand || changed.contains(watchedPath)) {
            const QString question =
                byHand ? tr("Load %1 again and replace the unsaved changes of %2?").arg(shownPath, unsaved)
                       : tr("%1 changed on disk. Replace the unsaved changes of %2 with it?").arg(shownPath, unsaved);
            keep = !m_preview.dialogs().confirm(question);
        } else {
            keep = true;
        }
    }

    ReloadDialogs dialogs(path);
    Preview fresh(m_preview.programFolder(), dialogs);
    // pictures whose bytes did not change are not decoded again
    fresh.usePictureCache(m_preview.pictureCache());
    RunReported(dialogs, [&] { fresh.setSkinFilePath(address); });
    path = fresh.state.SkinFilePath;
    const QStringList keys = PhoneKeys::KeysToReach(m_preview.state);
    RunReported(dialogs, [&] {
        try {
            if (!dialogs.errors.isEmpty())
                return;
            if (!QFileInfo(path).isFile())
                throw Error(tr("%1 is missing").arg(shownPath), path);
            if (keep)
                fresh.LoadSkinKeeping(m_preview.config, m_preview.palette);
            else
                fresh.LoadSkin();
            fresh.fireTimerIfEnabled();
            for (const QString &key : keys) {
                fresh.keys.Click(key);
                fresh.fireTimerIfEnabled();
            }
        } catch (const std::exception &e) {
            PlaceFailure(e, fresh.config, path, failure);
            throw;
        }
    });
    failure.lastGoodShown = true;
    if (!dialogs.errors.isEmpty()) {
        // "skin.lss:13: 'x' is not a valid integer value", as compilers tell a line
        QString place = QFileInfo(path).fileName();
        if (failure.file == path && failure.line > 0)
            place += QLatin1Char(':') + QString::number(failure.line);
        failure.text = tr("%1: %2").arg(place, fresh.shownPaths(dialogs.errors.constFirst()));
        return failure;
    }
    // a picture that was fine and is now unreadable is still being written
    for (const QString &picture : fresh.unreadablePictures()) {
        if (FileWatcher::Fingerprint(picture) != m_good.value(picture)) {
            failure.text = tr("%1 cannot be read").arg(QFileInfo(picture).fileName());
            failure.file = picture;
            return failure;
        }
    }
    failure.lastGoodShown = false;

    failure.text = dialogs.messages.join(QLatin1Char(' '));
    RunReported(dialogs, [&] {
        try {
            m_preview.takeSkinFrom(fresh, !keep);
        } catch (const std::exception &e) {
            PlaceFailure(e, m_preview.config, path, failure);
            throw;
        }
    });
    if (!dialogs.errors.isEmpty())
        failure.text = dialogs.errors.constLast();
    rewatch();
    Q_EMIT reloaded();
    return failure;
}

} // namespace lsp
