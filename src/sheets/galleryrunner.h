#pragma once

#include "sheets/galleryentry.h"
#include "sheets/galleryskins.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace lsp {

// Renders many skins in worker processes, `jobs` at a time. A skin runs in a process
// so that a skin that hangs or brings its renderer down costs that process only: a
// renderer that works on a skin for longer than the limit is killed, the skin recorded
// with the reason, and a fresh worker takes the next skin. Workers read their skins on standard
// input and answer on standard output (GalleryRenderer::Serve).
class GalleryRunner {
    Q_DECLARE_TR_FUNCTIONS(lsp::GalleryRunner)
public:
    struct Options {
        // The worker's program and arguments.
        QString program;
        QStringList arguments;
        int jobs = 1;
        // The processor time that a worker may spend on a skin.
        double timeoutSeconds = 10;
    };
    // A worker still on a skin after this many times the limit by the clock is killed,
    // however little it worked.
    static constexpr int WaitFactor = 10;
    using Progress = std::function<void(int done, int total)>;

    // The entries in the order of the skins.
    static QList<GalleryEntry> Run(const QList<GallerySkin> &skins, const Options &options,
                                   const Progress &progress = {});
};

// Progress on a stream: a line rewritten in place on a terminal, otherwise a line every
// few seconds; done/total, skins per second and the time left.
class GalleryProgress {
    Q_DECLARE_TR_FUNCTIONS(lsp::GalleryProgress)
public:
    explicit GalleryProgress(std::FILE *stream);
    void report(int done, int total);

private:
    std::FILE *m_stream;
    bool m_live;
    QElapsedTimer m_clock;
    qint64 m_lastLine = -1;
};

} // namespace lsp
