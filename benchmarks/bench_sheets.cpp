#include "benchmain.h"

#include "render/pngencoder.h"
#include "sheets/galleryrenderer.h"
#include "sheets/recordingdialogs.h"
#include "sheets/screentour.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString kMidnight = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");

QImage browserScreen()
{
    lsp::RecordingDialogs dialogs;
    lsp::ScreenTour tour(QStringLiteral(LSP_PROGRAM_FOLDER), dialogs, Qt::lightGray, Qt::black);
    return tour.FiveScreens(kMidnight).constFirst().picture;
}

// One screen of the large layout encoded as PNG, at 1x and 2x, for a small file (0) and
// quickly (1).
void BM_PngEncode(benchmark::State &state)
{
    const QImage screen = browserScreen();
    const int scale = static_cast<int>(state.range(0));
    const auto goal = state.range(1) ? lsp::PngEncoder::Goal::Quick : lsp::PngEncoder::Goal::SmallFile;
    for (auto _ : state)
        benchmark::DoNotOptimize(lsp::PngEncoder::Encode(screen, scale, goal));
}
BENCHMARK(BM_PngEncode)->ArgsProduct({{1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// One skin of a gallery: the five screens, each reached from a fresh load, written at 1x
// and 2x, as a gallery worker does it.
void BM_GallerySkin(benchmark::State &state)
{
    QTemporaryDir out;
    const lsp::GalleryRenderer renderer(QStringLiteral(LSP_PROGRAM_FOLDER), out.path(), Qt::lightGray, Qt::black);
    const lsp::GallerySkin skin{kMidnight, QStringLiteral("midnight.lss"), QStringLiteral("midnight"), QString()};
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Render(skin));
}
BENCHMARK(BM_GallerySkin)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
