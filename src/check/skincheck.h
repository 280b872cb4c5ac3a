#pragma once

#include "check/problem.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace lsp {

class PictureCache;
class SkinFolderIndex;

// Finds every problem of a skin at once: its configuration lines as the loader, the
// layers and the tuning window convert them, its caption and information files, its
// pictures by the rules of the load, the sizes against the layout that its soft bar
// chooses, the key colours and the texts that cannot be seen. The skin is loaded and
// every screen composed by the preview's own code, so the check and the preview cannot
// disagree. Nothing is written.
class SkinCheck {
    Q_DECLARE_TR_FUNCTIONS(SkinCheck)
public:
    // `programFolder` as for the preview: the `default` folder with the program's own
    // captions and pictures is found there. The problems come sorted by file and line.
    // `pictures`: decoded pictures to use and add to, shared with the phones of the same
    // thread that showed the skin before (a tour of its screens); the check's own when null.
    // `filesRead`, when given, gets the files of the skin folder that the skin reads (its
    // configuration, caption file, Info.txt and the pictures its options read), each by
    // the name the phone looks for, to the path where it was found; nothing when the
    // configuration cannot be read. `files`: the skin's files as a tour of the same skin
    // read them just before, settled, so that the check reads them no more; the check's
    // own when null.
    static QList<Problem> Check(const QString &skinPath, const QString &programFolder,
                                std::shared_ptr<PictureCache> pictures = {},
                                QMap<QString, QString> *filesRead = nullptr,
                                std::shared_ptr<SkinFolderIndex> files = {});

    // The tuning window's control of a configuration line ("cb_back", "chk_bg",
    // "rg_time"), empty for a line that it does not edit.
    static QString TuningControlOfLine(int line);
};

} // namespace lsp
