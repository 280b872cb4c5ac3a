/*
 * Feeds arbitrary bytes to the caption loader as a file on disk, and aborts if the loader shows a
 * message or an error, or if a caption it returns holds a line feed.
 */
#include "fuzzinput.h"
#include "skin/captionset.h"
#include "skin/userdialogs.h"

#include <cstdlib>

namespace {

class QuietDialogs : public lsp::UserDialogs {
public:
    // Only counted here: the check after the load turns a count above zero into an abort, while an
    // error aborts at once.
    void showMessage(const QString &) override { ++messages; }
    void showError(const QString &) override { std::abort(); }
    bool confirm(const QString &) override { return false; }
    std::optional<QString> chooseSkinFile() override { return std::nullopt; }
    int messages = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

// The fuzzed bytes are the skin's caption file, named by line 9 as a skin names it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::WriteInput(QStringLiteral("lang.txt"), data, size);
    QuietDialogs dialogs;
    const lsp::CaptionSet captions =
        lsp::LoadCaptions("lang.txt", fuzz::ScratchFolder() + QLatin1Char('/'), QString(), dialogs);
    if (dialogs.messages != 0)
        std::abort();
    for (int i = 0; i < lsp::CaptionSet::EntryCount; ++i) {
        if (captions[i].contains(QLatin1Char('\n')))
            std::abort();
    }
    return 0;
}
