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
// one step when it ends.
class TuningHistory : public QObject {
    Q_OBJECT
public:
    using Lines = QMap<int, QByteArray>;

    TuningHistory(SkinConfig &config, SkinPalette &palette, QObject *parent = nullptr);

    QUndoStack &undoStack() { return m_stack; }

    // Sets the lines, as one step named `text`; nothing when no byte changes.
    void setLines(const Lines &lines, const QString &text);
    void setLine(int line, const QByteArray &bytes, const QString &text) { setLines({{line, bytes}}, text); }

    // A colour chosen in the tuning window, as one step: the palette entry shows it at
    // once, and its line takes it when the window stores its colours.
    void setColour(SkinPalette::Entry entry, ColourValue value, const QString &text);

    // Every change between the two is one step named `text`.
    void beginGesture(const QString &text);
    void endGesture();
    bool inGesture() const { return m_gesture; }

    // Every line back to the bytes of `onDisk`, as one step.
    void revertTo(const SkinConfig &onDisk, const QString &text);

    // A skin was loaded or saved: the lines as they are now are the file's.
    void markLoaded();
    void markSaved() { m_stack.setClean(); }
    // True when a line differs from the file as loaded or last saved.
    bool modified() const { return !m_stack.isClean(); }

    // Applies lines without a step; used by the steps themselves.
    void apply(const Lines &lines);
    // Sets a palette entry without a step.
    void applyColour(SkinPalette::Entry entry, ColourValue value);

Q_SIGNALS:
    // After every change of lines: a step done, undone or redone, or a gesture's move.
    void linesChanged(const QList<int> &lines);
    // After a colour step was done, undone or redone.
    void colourChanged(SkinPalette::Entry entry);

private:
    Lines current(const QList<int> &lines) const;

    SkinConfig &m_config;
    SkinPalette &m_palette;
    QUndoStack m_stack;
    bool m_gesture = false;
    QString m_gestureText;
    Lines m_gestureBefore;
};

} // namespace lsp
