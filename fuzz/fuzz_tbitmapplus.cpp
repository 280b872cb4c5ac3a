#include "fuzzinput.h"
#include "render/tbitmapplus.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

// A skin picture's bytes, whatever its name says: the first frame and the second are
// loaded, and what loads is opaque and saves again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteInput(QStringLiteral("ic_picture.png"), data, size);
    for (const int frame : {0, 1}) {
        lsp::TBitmapPlus bitmap;
        bitmap.LoadFrameFromImageFile(path, frame);
        if (bitmap.isEmpty())
            continue;
        if (bitmap.width() > lsp::TBitmapPlus::MaxSide || bitmap.height() > lsp::TBitmapPlus::MaxSide ||
            bitmap.image().hasAlphaChannel())
            std::abort();
        if (frame == 0 && !bitmap.SaveToImageFile(fuzz::ScratchFolder() + QStringLiteral("/saved.png")))
            std::abort();
    }
    return 0;
}
