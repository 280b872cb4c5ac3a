#pragma once

#include "editing/tuninghistory.h"

#include <QObject>

class QAction;

namespace lsp {

class Preview;

// The tuning of a preview's skin: its one undo history, and the preview following every
// change of lines (the play-state offset read again, the screen composed again after a
// position or a colour line changed). Option lines change the configuration only; the
// phone shows them at its next composition. The history starts anew at every load.
class PreviewTuning : public QObject {
    Q_OBJECT
public:
    // The tuning of `preview`, made at the first call; every window shares it.
    static PreviewTuning &of(Preview &preview);

    TuningHistory &history() { return m_history; }
    // Every line back to the bytes of the skin's file, as one step. Throws Error when the
    // file cannot be read.
    void revertToFile();

    // Undo (Ctrl+Z) and redo (Ctrl+Shift+Z) of the history, for a window of `parent`:
    // their shortcuts work anywhere in that window.
    QList<QAction *> createUndoActions(QObject *parent);

private:
    explicit PreviewTuning(Preview &preview);
    void linesChanged(const QList<int> &lines);

    Preview &m_preview;
    TuningHistory m_history;
};

} // namespace lsp
