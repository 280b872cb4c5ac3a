#pragma once

#include "editing/tuninghistory.h"
#include "skin/skinsaver.h"

#include <QObject>

class QAction;

namespace lsp {

class Preview;
class UserDialogs;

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

    // Writes the lines onto the skin's file as it is on disk now: the lines changed here
    // over the file's, what another program changed meanwhile kept (MergeOntoDisk). Lines
    // changed both here and on disk are put to the user first, with both values: Yes
    // keeps the values set here, No the file's. The lines shown then are the file's, and
    // nothing is unsaved. Throws Error with the reason when the file cannot be read or
    // written.
    SaveResult saveToFile(UserDialogs &dialogs);
    // The question about lines changed both here and on disk.
    static QString ConflictQuestion(const QList<LineConflict> &conflicts);

    // Where the lines not saved were changed, as the object of "the unsaved changes of
    // ...": the tuning window, the positions or both; empty when nothing is unsaved.
    QString unsavedPlaces() const;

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
