#pragma once

#include "check/checkcontext.h"
#include "preview/preview.h"

#include <QMap>

#include <vector>

namespace lsp::checking {

// The checks that run the preview itself: the skin loaded and every screen composed by
// the loader's and the layers' own code, with every line that does not convert found
// and told by its line; the sizes against the layout that the soft bar chose; pictures
// cut at the screen's edge and texts that cannot be seen, screen by screen.
class ScreenCheck {
public:
    explicit ScreenCheck(CheckContext &context);

    void usePictureCache(std::shared_ptr<PictureCache> pictures) { m_preview.usePictureCache(std::move(pictures)); }
    // False when the skin could not be loaded even with its failing lines replaced.
    bool load();
    void sizes();
    void screens();
    // Adds what the load and the screens found to the problems.
    void report();

    const PictureStack &stack() const { return m_preview.stack; }

private:
    // Runs a step of the preview, and while it fails on a line, puts in that line a
    // value that converts and runs it again, so that every failing line is found. A
    // failure counts for its line once the changed line lets the step get past it; one
    // that no value of the line cures is reported without a line. False when the step
    // could not be run through.
    template <typename Step> bool runThrough(const QString &where, Step &&step);
    void composeScreen(const QString &screen);
    void screenPictures(const QString &screen);
    void screenTexts(const QString &screen);

    struct Conversion {
        int line;
        QString message;
        QStringList where;
    };
    // Findings of the screens, one per slot or line, with the screens where they show.
    struct ScreenFinding {
        Problem::Severity severity;
        const char *code;
        QString slot;
        int line = -1;
        QString message;
        QStringList screens;
    };
    void screenFinding(const QString &key, const QString &screen, ScreenFinding finding);

    CheckContext &m_c;
    QuietDialogs m_dialogs;
    Preview m_preview;
    std::vector<Conversion> m_conversions;
    QMap<QString, ScreenFinding> m_findings;
};

} // namespace lsp::checking
