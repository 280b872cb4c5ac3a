#include "daylightskin.h"
#include "defaultfolder.h"
#include "midnightskin.h"
#include "skin/lsperror.h"
#include "skinwriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

// skingen ROOT FRAMES
// Draws ROOT/resources/default, ROOT/examples/midnight and ROOT/examples/daylight.
// The frames of every GIF picture go to FRAMES, listed in FRAMES/gifs.txt (one GIF a
// line: its path, the delay in hundredths of a second and its frames, tab-separated).
int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: skingen ROOT FRAMES\n");
        return 2;
    }
    const QDir root(arguments.at(1));
    const QString frames = arguments.at(2);
    try {
        QStringList gifs;
        lsp::skingen::SkinWriter defaults(root.filePath(QStringLiteral("resources/default")), frames, gifs);
        lsp::skingen::DefaultFolder::Write(defaults);
        lsp::skingen::SkinWriter midnight(root.filePath(QStringLiteral("examples/midnight")), frames, gifs);
        lsp::skingen::MidnightSkin::Write(midnight);
        lsp::skingen::SkinWriter daylight(root.filePath(QStringLiteral("examples/daylight")), frames, gifs);
        lsp::skingen::DaylightSkin::Write(daylight);

        QFile manifest(QDir(frames).filePath(QStringLiteral("gifs.txt")));
        if (!manifest.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw lsp::Error(QStringLiteral("Cannot write %1: %2").arg(manifest.fileName(), manifest.errorString()));
        QTextStream(&manifest) << gifs.join(QLatin1Char('\n')) << '\n';
    } catch (const lsp::Error &error) {
        std::fprintf(stderr, "skingen: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
