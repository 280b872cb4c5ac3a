#include "fuzzinput.h"
#include "preview/preview.h"
#include "skin/userdialogs.h"

#include <QCoreApplication>
#include <QDirIterator>

#include <cstdlib>
#include <functional>

namespace {

class QuietDialogs : public lsp::UserDialogs {
public:
    void showMessage(const QString &) override {}
    void showError(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    // The skin file is always there, so the open dialog never has to be shown.
    std::optional<QString> chooseSkinFile() override { std::abort(); }
};

QString SkinFolder()
{
    return fuzz::ScratchFolder() + QStringLiteral("/skin/");
}

// The example skin's pictures and captions, copied once: every run loads the fuzzed
// configuration among real pictures.
void CopyExamplePictures()
{
    QDir().mkpath(SkinFolder());
    QDirIterator files(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"), QDir::Files);
    while (files.hasNext()) {
        const QString source = files.next();
        if (!source.endsWith(QStringLiteral(".lss")))
            QFile::copy(source, SkinFolder() + files.fileName());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    CopyExamplePictures();
    return 0;
}

// Loads the fuzzed configuration, then clicks every key in turn and lets the timer fire
// after each, as a user would; failures are reported, never fatal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteInput(QStringLiteral("skin/skin.lss"), data, size);
    QuietDialogs dialogs;
    lsp::Preview preview(QCoreApplication::applicationDirPath() + QLatin1Char('/'), dialogs);
    preview.setSkinFilePath(path);
    lsp::RunReported(dialogs, [&] { preview.LoadSkin(); });
    lsp::RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });

    lsp::PhoneKeys &keys = preview.keys;
    const std::function<void()> clicks[] = {
        [&] {
            keys.leftsoftMouseDown();
            keys.leftsoftMouseUp();
        },
        [&] {
            keys.rightsoftMouseDown();
            keys.rightsoftMouseUp();
        },
        [&] {
            keys.menukeyMouseDown();
            keys.menukeyMouseUp();
        },
        [&] { keys.upkeyMouseUp(); },
        [&] { keys.downkeyMouseUp(); },
        [&] { keys.redkeyMouseUp(); },
        [&] {
            keys.ic_softbarMouseDown(60, 5);
            keys.ic_softbarMouseUp(60, 5);
        },
        [&] { preview.sb_sizeClick(); },
    };
    for (const std::function<void()> &click : clicks) {
        lsp::RunReported(dialogs, click);
        lsp::RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
    }
    return 0;
}
