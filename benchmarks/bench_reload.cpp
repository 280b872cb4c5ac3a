#include "benchmain.h"

#include "preview/preview.h"
#include "watch/skinreloader.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// A copy of the large example skin shown on the player screen, watched, and two notify
// bars to write over its own by turns, so that every write is a change.
struct WatchedSkin {
    WatchedSkin() : preview(QStringLiteral(LSP_PROGRAM_FOLDER), dialogs)
    {
        const QDir source(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"));
        for (const QString &name : source.entryList(QDir::Files))
            QFile::copy(source.filePath(name), folder.filePath(name));
        notify = folder.filePath(QStringLiteral("ic_notify.png"));
        const QImage picture(notify);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            QImage bar = picture.convertToFormat(QImage::Format_RGB32);
            bar.fill(i == 0 ? Qt::darkRed : Qt::darkBlue);
            QBuffer buffer(&bars.at(i));
            buffer.open(QIODevice::WriteOnly);
            bar.save(&buffer, "PNG");
        }
        preview.setSkinFilePath(folder.filePath(QStringLiteral("midnight.lss")));
        preview.LoadSkin();
        preview.fireTimerIfEnabled();
        preview.keys.Click(QStringLiteral("left"));
        preview.fireTimerIfEnabled();
        reloader = std::make_unique<lsp::SkinReloader>(preview);
    }

    void writeNextBar()
    {
        QFile file(notify);
        file.open(QIODevice::WriteOnly);
        file.write(bars.at(next++ % bars.size()));
    }

    QTemporaryDir folder;
    SilentDialogs dialogs;
    lsp::Preview preview;
    std::unique_ptr<lsp::SkinReloader> reloader;
    QString notify;
    std::array<QByteArray, 2> bars;
    std::size_t next = 0;
};

// From the end of the quiet time to the new picture: the files compared, the skin loaded
// on a preview of its own, the keys to the player screen clicked, the result taken over,
// and the files watched again.
void BM_ReloadAfterQuietTime(benchmark::State &state)
{
    WatchedSkin skin;
    for (auto _ : state) {
        state.PauseTiming();
        skin.writeNextBar();
        state.ResumeTiming();
        skin.reloader->watcher().checkNow();
    }
}
BENCHMARK(BM_ReloadAfterQuietTime)->Unit(benchmark::kMillisecond);

// From the write to the new picture through the system's file event, with no quiet time:
// what the window adds to the 150 ms of quiet time after the last event of a burst.
void BM_FileEventToPicture(benchmark::State &state)
{
    WatchedSkin skin;
    skin.reloader->watcher().setDebounce(0);
    QEventLoop loop;
    QObject::connect(skin.reloader.get(), &lsp::SkinReloader::reloaded, &loop, &QEventLoop::quit);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        skin.writeNextBar();
        giveUp.start(2000);
        loop.exec();
        if (!giveUp.isActive()) {
            state.SkipWithError("no reload within two seconds");
            break;
        }
        giveUp.stop();
        // late events of this write, out of the next measurement
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileEventToPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
