#pragma once

#include "skin/skinconfig.h"
#include "skin/skinpalette.h"

#include <QMap>
#include <QObject>
#include <QUndoStack>

namespace lsp {

// The undo history of every tuning change of the shown skin: positions dragged or typed
// and colours and options chosen in the tuning window. A step sets configuration lines
// to new bytes and undoing it puts the old bytes back; the palette entries of colour
// lines follow their lines. A gesture (a drag) applies its changes as it goes and makes
// one step when it ends. It also keeps the lines as the file held them at the load or the
// last save, which tell what is not saved and what a save writes.
class TuningHistory : public QObject {
    Q_OBJECT
public:
    using Lines = QMap<int, QByteArray>;

    TuningHistory(SkinConfig &config, SkinPalette &palette, QObject *parent = nullptr);

    QUndoStack &undoStack() { return m_stack; }

    // Sets the lines, as one step named `text`; nothing when no byte changes.
    void setLines(const Lines &lines, const QString &text);
    void setLine(int line, const QByteArray &bytes, const QString &text) { setLines({{line, bytes}}, text); }

    // A colour chosen in the tuning window, as one step on its line; the palette entry
    // follows, so the phone shows it at once.
    void setColour(SkinPalette::Entry entry, ColourValue value, const QString &text);

    // Every change between the two is one step named `text`.
    void beginGesture(const QString &text);
    void endGesture();
    bool inGesture() const { return m_gesture; }

    // Every line back to the bytes of `onDisk`, as one step; `onDisk` is the file's from
    // then on.
    void revertTo(const SkinConfig &onDisk, const QString &text);

    // A skin was loaded: the lines as they are now are the file's, and the history starts anew.
    void markLoaded();
    // The lines were saved as `written`, which now holds the file's lines; lines of it that
    // differ from the ones shown (taken from the disk) are applied without a step.
    void markSaved(const SkinConfig &written);
    // The lines as the file held them at the load or the last save.
    const SkinConfig &fileLines() const { return m_file; }
    // True while a line differs from the file as loaded or last saved.
    bool modified() const { return m_modified; }
    // The lines that differ from the file as loaded or last saved.
    QList<int> changedLines() const;

    // Applies lines without a step; used by the steps themselves.
    void apply(const Lines &lines);
    // Sets a palette entry without a step.
    void applyColour(SkinPalette::Entry entry, ColourValue value);

Q_SIGNALS:
    // After every change of lines: a step done, undone or redone, or a gesture's move.
    void linesChanged(const QList<int> &lines);
    // After a palette entry changed without its line: a colour chosen that its line
    // already holds, shown anew.
    void colourChanged(SkinPalette::Entry entry);
    // When the lines come to differ from the file's, or no longer do.
    void modifiedChanged(bool modified);

private:
    Lines current(const QList<int> &lines) const;
    void updateModified();

    SkinConfig &m_config;
    SkinPalette &m_palette;
    SkinConfig m_file;
    bool m_modified = false;
    QUndoStack m_stack;
    bool m_gesture = false;
    QString m_gestureText;
    Lines m_gestureBefore;
};

} // namespace lsp
