#include "sheets/galleryrunner.h"

#include "skin/filenamebytes.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include <unistd.h>

namespace lsp {

namespace {

// The processor time that the process has had, in seconds (its threads' user and system
// time); negative where the system does not tell.
double processorSeconds(qint64 pid)
{
#ifdef Q_OS_LINUX
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.read(4096);
    // the fields after the program's name, which may itself hold blanks and parentheses
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    static const long ticks = ::sysconf(_SC_CLK_TCK);
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) / double(ticks > 0 ? ticks : 100);
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// One worker process and the skin it is on.
struct Worker {
    std::unique_ptr<QProcess> process;
    qsizetype skin = -1;
    QElapsedTimer clock;
    // The process's processor time when it was given the skin; negative where unknown.
    double processorAtStart = -1;
    QByteArray pending;
};

class Pool {
    // The renderers' folder for temporary files (a skin of an archive is unpacked there):
    // a renderer killed for a skin that hangs cannot remove what it made, the pool can.
    QTemporaryDir m_scratch{QDir::tempPath() + QStringLiteral("/lspreview-gallery-XXXXXX")};

public:
    Pool(const QList<GallerySkin> &skins, const GalleryRunner::Options &options,
         const GalleryRunner::Progress &progress)
        : m_skins(skins), m_options(options), m_progress(progress), m_entries(skins.size())
    {
        for (qsizetype i = 0; i < skins.size(); ++i) {
            // the real name, for failures.txt, which writes its odd bytes itself
            m_entries[i].skinPath = skins.at(i).path;
            m_entries[i].relativePath = ShownFileName(skins.at(i).relativePath);
            m_entries[i].folder = skins.at(i).folder;
            if (skins.at(i).problem.isEmpty())
                m_queue.append(i);
        }
        m_workers.resize(
            static_cast<std::size_t>(std::max<qsizetype>(1, std::min<qsizetype>(options.jobs, m_queue.size()))));
    }

    QList<GalleryEntry> run()
    {
        // what cannot be read needs no renderer to be told
        for (qsizetype i = 0; i < m_skins.size(); ++i) {
            if (!m_skins.at(i).problem.isEmpty())
                fail(i, m_skins.at(i).problem);
        }
        if (m_queue.isEmpty())
            return m_entries;
        QTimer watch;
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, [this] { killOverdue(); });
        watch.start();
        for (Worker &worker : m_workers)
            start(worker);
        if (m_running > 0)
            m_loop.exec();
        return m_entries;
    }

private:
    void start(Worker &worker)
    {
        if (m_next >= m_queue.size())
            return;
        worker.process = std::make_unique<QProcess>();
        QProcess *process = worker.process.get();
        if (m_scratch.isValid()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TMPDIR"), m_scratch.path());
            process->setProcessEnvironment(environment);
        }
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::readyReadStandardOutput, [this, &worker] { read(worker); });
        QObject::connect(process, &QProcess::finished,
                         [this, &worker](int code, QProcess::ExitStatus status) { ended(worker, code, status); });
        process->start(m_options.program, m_options.arguments);
        if (!process->waitForStarted()) {
            failRemaining(GalleryRunner::tr("The renderer could not be started: %1").arg(process->errorString()));
            return;
        }
        ++m_running;
        feed(worker);
    }

    void feed(Worker &worker)
    {
        if (m_next >= m_queue.size()) {
            worker.skin = -1;
            worker.process->closeWriteChannel();
            return;
        }
        worker.skin = m_queue.at(m_next++);
        const GallerySkin &skin = m_skins.at(worker.skin);
        // JSON holds text only: the path goes as its bytes too, which need not be UTF-8
        const QJsonObject request{{QStringLiteral("path"), ShownFileName(skin.path)},
                                  {QStringLiteral("bytes"), QString::fromLatin1(EncodeFileName(skin.path).toBase64())},
                                  {QStringLiteral("relative"), ShownFileName(skin.relativePath)},
                                  {QStringLiteral("folder"), skin.folder}};
        worker.clock.start();
        worker.processorAtStart = processorSeconds(worker.process->processId());
        worker.process->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    }

    void read(Worker &worker)
    {
        worker.pending += worker.process->readAllStandardOutput();
        for (qsizetype end = worker.pending.indexOf('\n'); end >= 0; end = worker.pending.indexOf('\n')) {
            const QByteArray line = worker.pending.left(end);
            worker.pending.remove(0, end + 1);
            if (worker.skin < 0)
                continue;
            GalleryEntry entry = GalleryEntry::fromJson(QJsonDocument::fromJson(line).object());
            entry.skinPath = m_entries[worker.skin].skinPath;
            entry.relativePath = m_entries[worker.skin].relativePath;
            entry.folder = m_entries[worker.skin].folder;
            finish(worker.skin, entry);
            feed(worker);
        }
    }

    void ended(Worker &worker, int code, QProcess::ExitStatus status)
    {
        --m_running;
        if (worker.skin >= 0) {
            const QString reason = status == QProcess::CrashExit
                                       ? GalleryRunner::tr("The renderer crashed")
                                       : GalleryRunner::tr("The renderer ended with status %1").arg(code);
            fail(worker.skin, reason);
            worker.skin = -1;
        }
        worker.process.release()->deleteLater();
        start(worker);
        if (m_running == 0)
            m_loop.quit();
    }

    // The limit is on the processor time that the worker spends on the skin: with more
    // workers than cores each waits for a core, and that wait is no fault of the skin's.
    // A worker that waits for ever (a read that never returns) is ended all the same, many
    // times the limit later by the clock, which leaves each of the at most four workers
    // a core ample time to work.
    void killOverdue()
    {
        const double limit = m_options.timeoutSeconds;
        const double backstop = limit * GalleryRunner::WaitFactor;
        for (Worker &worker : m_workers) {
            if (worker.skin < 0)
                continue;
            const double waited = double(worker.clock.elapsed()) / 1000.0;
            // where the system tells no processor time, the clock stands for it
            double worked = waited;
            if (worker.processorAtStart >= 0) {
                const double now = processorSeconds(worker.process->processId());
                worked = now < 0 ? 0 : now - worker.processorAtStart;
            }
            QString reason;
            if (worked > limit)
                reason = GalleryRunner::tr("Took longer than %1 s").arg(limit);
            else if (waited > backstop)
                reason = GalleryRunner::tr("Still not done after %1 s").arg(backstop);
            if (reason.isEmpty())
                continue;
            fail(worker.skin, reason);
            worker.skin = -1;
            worker.process->kill();
        }
    }

    void fail(qsizetype skin, const QString &reason)
    {
        GalleryEntry entry = m_entries[skin];
        entry.failure = reason;
        finish(skin, entry);
    }

    void failRemaining(const QString &reason)
    {
        while (m_next < m_queue.size())
            fail(m_queue.at(m_next++), reason);
        if (m_running == 0)
            m_loop.quit();
    }

    void finish(qsizetype skin, const GalleryEntry &entry)
    {
        m_entries[skin] = entry;
        ++m_done;
        if (m_progress)
            m_progress(m_done, static_cast<int>(m_skins.size()));
    }

    const QList<GallerySkin> &m_skins;
    const GalleryRunner::Options &m_options;
    const GalleryRunner::Progress &m_progress;
    QList<GalleryEntry> m_entries;
    // The skins for the renderers, by index.
    QList<qsizetype> m_queue;
    std::vector<Worker> m_workers;
    QEventLoop m_loop;
    qsizetype m_next = 0;
    int m_running = 0;
    int m_done = 0;
};

} // namespace

QList<GalleryEntry> GalleryRunner::Run(const QList<GallerySkin> &skins, const Options &options,
                                       const Progress &progress)
{
    Pool pool(skins, options, progress);
    return pool.run();
}

GalleryProgress::GalleryProgress(std::FILE *stream) : m_stream(stream), m_live(isatty(fileno(stream)) != 0)
{
    m_clock.start();
}

void GalleryProgress::report(int done, int total)
{
    const qint64 elapsed = m_clock.elapsed();
    const bool last = done >= total;
    if (!m_live && !last && m_lastLine >= 0 && elapsed - m_lastLine < 5000)
        return;
    if (!m_live && !last && m_lastLine < 0 && elapsed < 5000)
        return;
    m_lastLine = elapsed;
    const double seconds = std::max<double>(elapsed, 1) / 1000.0;
    const double rate = done / seconds;
    const int left = rate > 0 ? static_cast<int>((total - done) / rate + 0.5) : 0;
    const QString line = tr("%1/%2 skins, %3 skins/s, %4 s left").arg(done).arg(total).arg(rate, 0, 'f', 1).arg(left);
    const QByteArray bytes = (m_live ? QStringLiteral("\r%1\x1b[K").arg(line) : line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_stream);
    if (m_live && last)
        std::fputc('\n', m_stream);
    std::fflush(m_stream);
}

} // namespace lsp
