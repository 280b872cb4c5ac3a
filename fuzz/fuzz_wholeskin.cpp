#include "fuzzinput.h"
#include "fuzzpreview.h"

namespace {

QString SkinFolder()
{
    return fuzz::ScratchFolder() + QStringLiteral("/skin/");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    fuzz::CopyExamplePictures(SkinFolder());
    return 0;
}

// The fuzzed bytes as the skin's configuration file, among real pictures.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::LoadAndClickEveryKey(fuzz::WriteInput(QStringLiteral("skin/skin.lss"), data, size));
    return 0;
}
