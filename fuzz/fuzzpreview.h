#pragma once

#include "preview/preview.h"
#include "skin/userdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cstdlib>
#include <functional>

// What the whole-skin targets share: dialogs that say nothing, the example skin's
// pictures and captions beside the fuzzed configuration, and a user who loads the skin
// and then tries every key, letting the timer fire after each.
namespace fuzz {

class QuietDialogs : public lsp::UserDialogs {
public:
    void showMessage(const QString &) override {}
    void showError(const QString &) override {}
    bool confirm(const QString &) override { return false; }
    // The skin file is always there, so the open dialog never has to be shown.
    std::optional<QString> chooseSkinFile() override { std::abort(); }
};

// Copies the example skin's files but its configuration into `folder`, once.
inline void CopyExamplePictures(const QString &folder)
{
    QDir().mkpath(folder);
    QDirIterator files(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"), QDir::Files);
    while (files.hasNext()) {
        const QString source = files.next();
        if (!source.endsWith(QStringLiteral(".lss")))
            QFile::copy(source, folder + files.fileName());
    }
}

// Loads the skin at `path`, then clicks every key in turn and lets the timer fire after
// each, as a user would; failures are reported, never fatal.
inline void LoadAndClickEveryKey(const QString &path)
{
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
        [&] {
            keys.leftsoftMouseDown();
            keys.leftsoftMouseUp();
        },
    };
    for (const std::function<void()> &click : clicks) {
        lsp::RunReported(dialogs, click);
        lsp::RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
    }
}

} // namespace fuzz
