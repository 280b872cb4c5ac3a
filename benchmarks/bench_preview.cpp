#include "benchmain.h"
#include "../tests/damagedpng.h"

#include "check/skincheck.h"
#include "preview/preview.h"
#include "render/picturestack.h"
#include "render/pixelreading.h"
#include "render/tbitmapplus.h"

#include <QBuffer>
#include <QImageReader>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QString kMidnight = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");
const QString kDaylight = QStringLiteral(LSP_SOURCE_DIR "/examples/daylight/daylight.lss");

const QString &skinOfLayout(bool large)
{
    return large ? kMidnight : kDaylight;
}

struct LoadedPreview {
    explicit LoadedPreview(const QString &skin) : preview(QStringLiteral(LSP_PROGRAM_FOLDER), dialogs)
    {
        preview.setSkinFilePath(skin);
        preview.LoadSkin();
    }
    SilentDialogs dialogs;
    lsp::Preview preview;
};

// The first load of the skin in a run: a new preview each time, so nothing decoded
// before is reused.
void BM_LoadSkin(benchmark::State &state)
{
    SilentDialogs dialogs;
    for (auto _ : state) {
        lsp::Preview preview(QStringLiteral(LSP_PROGRAM_FOLDER), dialogs);
        preview.setSkinFilePath(kMidnight);
        preview.LoadSkin();
    }
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

// The same skin loaded again, as the open command does.
void BM_LoadSkinAgain(benchmark::State &state)
{
    LoadedPreview loaded(kMidnight);
    for (auto _ : state)
        loaded.preview.LoadSkin();
}
BENCHMARK(BM_LoadSkinAgain)->Unit(benchmark::kMillisecond);

void BM_Compose(benchmark::State &state)
{
    static const QString screens[] = {lsp::Screen::Background, lsp::Screen::PlayerMax, lsp::Screen::PlayerMin,
                                      lsp::Screen::Browser, lsp::Screen::Options};
    const bool large = state.range(0) != 0;
    const QString &screen = screens[state.range(1)];
    LoadedPreview loaded(skinOfLayout(large));
    loaded.preview.state.CurrentScreen = screen;
    state.SetLabel(QStringLiteral("%1 %2").arg(large ? "large" : "small", screen).toStdString());
    for (auto _ : state)
        loaded.preview.ComposePictureLayer();
}
BENCHMARK(BM_Compose)->ArgsProduct({{1, 0}, {0, 1, 2, 3, 4}})->Unit(benchmark::kMicrosecond);

// What the window does after every change: paint the whole stack.
void BM_PaintStack(benchmark::State &state)
{
    const bool large = state.range(0) != 0;
    LoadedPreview loaded(skinOfLayout(large));
    state.SetLabel(large ? "large browser" : "small browser");
    for (auto _ : state) {
        QImage image = lsp::RenderClientArea(loaded.preview.stack, QColor(Qt::lightGray), QColor(Qt::black));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintStack)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A click on the left stretch of the soft bar: the press, the release and the timer's pass.
void BM_LeftSoftKeyClick(benchmark::State &state)
{
    LoadedPreview loaded(kMidnight);
    lsp::Preview &preview = loaded.preview;
    preview.fireTimerIfEnabled();
    for (auto _ : state) {
        preview.keys.ic_softbarMouseDown(5, 5);
        preview.keys.ic_softbarMouseUp(5, 5);
        preview.fireTimerIfEnabled();
    }
}
BENCHMARK(BM_LeftSoftKeyClick)->Unit(benchmark::kMicrosecond);

// A screenshot: the screen area drawn from the stack and written as a PNG file.
void BM_ScreenshotEncode(benchmark::State &state)
{
    LoadedPreview loaded(kMidnight);
    lsp::Preview &preview = loaded.preview;
    preview.fireTimerIfEnabled();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shot.png"));
    for (auto _ : state) {
        lsp::TBitmapPlus picture;
        picture.setImage(lsp::RenderRect(preview.stack, preview.screenRect(), Qt::lightGray, Qt::black));
        benchmark::DoNotOptimize(picture.SaveToImageFile(path));
    }
}
BENCHMARK(BM_ScreenshotEncode)->Unit(benchmark::kMicrosecond);

// What the zoom window draws after every change: the screen area magnified, at 4x and 8x.
void BM_ZoomPicture(benchmark::State &state)
{
    LoadedPreview loaded(kMidnight);
    lsp::Preview &preview = loaded.preview;
    preview.fireTimerIfEnabled();
    for (auto _ : state) {
        QImage image = lsp::Magnify(lsp::RenderRect(preview.stack, preview.screenRect(), Qt::lightGray, Qt::black),
                                    static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ZoomPicture)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The inspector's reading of a text pixel (the title of "browser"): the stack searched
// from the top and the texts drawn again alone up to the pixel.
void BM_ReadTextPixel(benchmark::State &state)
{
    LoadedPreview loaded(kMidnight);
    lsp::Preview &preview = loaded.preview;
    preview.fireTimerIfEnabled();
    const lsp::ImageSlot &layer = preview.stack.txt_layer;
    const QPoint at = layer.texts().constFirst().at + QPoint(1, 6);
    for (auto _ : state)
        benchmark::DoNotOptimize(lsp::ReadPixel(preview.stack, layer.rect().topLeft() + at, 0, 0));
}
BENCHMARK(BM_ReadTextPixel)->Unit(benchmark::kMicrosecond);

// The whole skin check of an example skin: files, pictures, the load and every screen.
void BM_CheckSkin(benchmark::State &state)
{
    const QString &skin = skinOfLayout(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(lsp::SkinCheck::Check(skin, QStringLiteral(LSP_PROGRAM_FOLDER)));
}
BENCHMARK(BM_CheckSkin)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}

namespace {

// A 15.6 MB PNG of 1024x1024 pixels whose data inflates to 2.5 GB past its rows.
const QByteArray &inflatingPng()
{
    static const QByteArray bytes = damagedpng::InflatingPng(1024, 1024, qint64(2500) << 20);
    return bytes;
}

} // namespace

// The picture decoded as the preview decodes it: inflated only as far as its rows need.
void BM_DecodeInflatingPng(benchmark::State &state)
{
    const QByteArray &bytes = inflatingPng();
    for (auto _ : state) {
        lsp::TBitmapPlus bitmap;
        bitmap.LoadFrameFromBytes(bytes, 0);
        benchmark::DoNotOptimize(bitmap.image());
    }
}
BENCHMARK(BM_DecodeInflatingPng)->Unit(benchmark::kMillisecond);

// The same file through the image decoder alone, which inflates it to its end (as every
// read of it did before; the read-through before the decoder did it once more).
void BM_DecodeInflatingPngToItsEnd(benchmark::State &state)
{
    QByteArray bytes = inflatingPng();
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAllocationLimit(64);
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_DecodeInflatingPngToItsEnd)->Unit(benchmark::kMillisecond)->Iterations(1);
