#pragma once

#include "skin/userdialogs.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

// Answers nothing and shows nothing: the example skins need no dialog.
class SilentDialogs : public lsp::UserDialogs {
public:
    void showMessage(const QString &) override {}
    void showError(const QString &) override {}
    bool confirm(const QString &) override { return true; }
    std::optional<QString> chooseSkinFile() override { return std::nullopt; }
};

// The main function of every benchmark program: no window is shown, and the offscreen
// platform gives the fonts without a display.
inline int RunBenchmarks(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
