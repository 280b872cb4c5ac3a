#pragma once

#include "check/checkcontext.h"
#include "preview/preview.h"

#include <QMap>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace lsp::checking {

// The checks that run the preview itself: the skin loaded and every screen composed by
// the loader's and the layers' own code, with every line that does not convert found
// and told by its line; the sizes against the layout that the soft bar chose; and, on
// each screen as a user reaches it from a fresh load, the pictures cut at the screen's
// edge or left without room, the texts that land off their surface and the texts that
// cannot be seen, each told by the line that causes it where a line does.
class ScreenCheck {
public:
    explicit ScreenCheck(CheckContext &context);

    void usePictureCache(std::shared_ptr<PictureCache> pictures);
    // False when the skin could not be loaded even with its failing lines replaced.
    bool load();
    void sizes();
    void screens();
    // Adds what the load and the screens found to the problems.
    void report();

    const PictureStack &stack() const { return m_preview.stack; }
    // The lines that the load and the screens read, one bit a line.
    std::uint64_t phoneReads() const { return m_phoneReads; }

private:
    // Runs a step of the preview, and while it fails on a line, puts in that line a
    // value that converts and runs it again, so that every failing line is found. A
    // failure counts for its line once the changed line lets the step get past it; one
    // that no value of the line cures is reported without a line. False when the step
    // could not be run through; `cured` tells whether a line had to be replaced.
    template <typename Step> bool runThrough(const QString &where, Step &&step, bool *cured = nullptr);
    void composeScreen(const QString &screen);

    // A phone showing `screen` as a user reaches it: loaded afresh from `config`, the
    // timer fired as the event loop would and the keys clicked. Null when a line fails.
    std::unique_ptr<Preview> reach(const QString &screen, const SkinConfig &config);
    void screenPictures(const QString &screen, Preview &phone);
    void screenTexts(const QString &screen, Preview &phone);
    void textsOffTheirSurface(const QString &screen, Preview &phone);

    // The lines read on the way to the screen whose other values make `better` true on
    // the phone that they give (told the line changed): the lines that put a picture or
    // a text where it is.
    QList<int> blame(const std::function<bool(Preview &, int)> &better);
    // The phones of the screen under check with one line set to another value, made as
    // blame() needs them.
    struct Variant {
        int line;
        QByteArray value;
        std::unique_ptr<Preview> phone;
    };
    const std::vector<Variant> &variants();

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
    // What a line, or a file where no line is the cause, puts out of sight.
    struct Loss {
        QStringList items;
        QStringList screens;
        // The first picture among the items, outlined on the phone from the Problems window.
        QString slot;
    };
    void lost(std::map<QString, Loss> &losses, const QString &key, const QString &screen, const QString &item,
              const QString &slot = {});

    CheckContext &m_c;
    QuietDialogs m_dialogs;
    Preview m_preview;
    std::shared_ptr<PictureCache> m_pictures;
    std::vector<Conversion> m_conversions;
    QMap<QString, ScreenFinding> m_findings;
    // By configuration line, as a two-digit number so that they sort.
    std::map<QString, Loss> m_misplaced;
    // By why, for texts that no line puts out of sight, and the soft-key labels cut.
    std::map<QString, Loss> m_textsLost;
    std::map<QString, Loss> m_labelsCut;
    std::uint64_t m_phoneReads = 0;
    bool m_loadCured = false;
    bool m_loadFailed = false;

    // The screen under check and what blame() knows of it.
    QString m_screen;
    std::uint64_t m_screenReads = 0;
    std::optional<std::vector<Variant>> m_variants;
};

} // namespace lsp::checking
