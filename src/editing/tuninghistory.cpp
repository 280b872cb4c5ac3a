/*
 * Changes the skin's configuration lines as undoable steps and keeps the palette and the unsaved
 * flag in line with them. A step is pushed as a command with the old and new bytes; the undo stack
 * runs its redo at once, and that reaches apply, which writes the lines, converts colour lines
 * into palette entries and signals. What counts as modified is decided by comparing with a kept
 * copy of the file's lines, which loading, saving and reverting replace.
 */
#include "editing/tuninghistory.h"

#include "skin/colournotation.h"
#include "skin/lsperror.h"

#include <QUndoCommand>

namespace lsp {

namespace {

// Holds the bytes of the lines in one step. Both directions go through apply, so the palette, the
// signals and the unsaved flag follow an undo just as they follow the first run. The history owns
// the stack that owns the command, so the reference stays valid.
class SetLinesCommand : public QUndoCommand {
public:
    SetLinesCommand(TuningHistory &history, TuningHistory::Lines before, TuningHistory::Lines after,
                    const QString &text)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after))
    {}
    void redo() override { m_history.apply(m_after); }
    void undo() override { m_history.apply(m_before); }

private:
    TuningHistory &m_history;
    TuningHistory::Lines m_before;
    TuningHistory::Lines m_after;
};

} // namespace

TuningHistory::TuningHistory(SkinConfig &config, SkinPalette &palette, QObject *parent)
    : QObject(parent), m_config(config), m_palette(palette), m_file(config)
{}

TuningHistory::Lines TuningHistory::current(const QList<int> &lines) const
{
    Lines bytes;
    for (const int line : lines)
        bytes.insert(line, m_config[line]);
    return bytes;
}

void TuningHistory::apply(const Lines &lines)
{
    QList<int> changed;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        // Lines that already hold the bytes are passed over, so the signal lists real changes, and
        // running a finished gesture's step for the first time signals nothing.
        if (m_config[it.key()] == it.value())
            continue;
        m_config[it.key()] = it.value();
        changed.append(it.key());
        for (const SkinPalette::Entry entry : SkinPalette::ParseOrder) {
            if (SkinPalette::LineOfEntry[entry] != it.key())
                continue;
            // A colour line that does not convert (put back from the file) keeps the
            // colour shown; loading the skin again reports it.
            try {
                m_palette[entry] = ConfigTextToColour(it.value());
            } catch (const Error &) {
            }
        }
    }
    if (!changed.isEmpty())
        Q_EMIT linesChanged(changed);
    updateModified();
}

QList<int> TuningHistory::changedLines() const
{
    QList<int> lines;
    for (int line = 0; line < SkinConfig::LineCount; ++line) {
        if (m_config.bytes(line) != m_file.bytes(line))
            lines.append(line);
    }
    return lines;
}

void TuningHistory::updateModified()
{
    const bool modified = !(m_config == m_file);
    // Signals a switch of the flag, not each change. Undoing back to the file's bytes clears it,
    // because bytes are compared and not positions in the stack.
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void TuningHistory::setLines(const Lines &lines, const QString &text)
{
    Lines after;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (m_config[it.key()] != it.value())
            after.insert(it.key(), it.value());
    }
    if (after.isEmpty())
        return;
    if (m_gesture) {
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // The first old value of a line is kept for the whole gesture: a line going from 10
            // over 12 to 15 keeps 10, so the one step made at the end undoes 15 straight to 10.
            if (!m_gestureBefore.contains(it.key()))
                m_gestureBefore.insert(it.key(), m_config[it.key()]);
        }
        apply(after);
        return;
    }
    // The old bytes are collected before the push, because pushing runs redo, which overwrites
    // them.
    m_stack.push(new SetLinesCommand(*this, current(after.keys()), after, text));
}

void TuningHistory::setColour(SkinPalette::Entry entry, ColourValue value, const QString &text)
{
    const int line = SkinPalette::LineOfEntry[entry];
    const QByteArray bytes = ColourToConfigText(value);
    // A line that holds the colour already, in whatever notation, stays as it is.
    bool holds = false;
    // A line that does not convert throws and leaves holds false, so it is rewritten with the
    // chosen colour.
    try {
        holds = ConfigTextToColour(m_config.bytes(line)) == value;
    } catch (const Error &) {
    }
    if (!holds)
        setLine(line, bytes, text);
    else if (m_palette[entry] != value)
        applyColour(entry, value);
}

void TuningHistory::applyColour(SkinPalette::Entry entry, ColourValue value)
{
    m_palette[entry] = value;
    Q_EMIT colourChanged(entry);
}

void TuningHistory::beginGesture(const QString &text)
{
    m_gesture = true;
    m_gestureText = text;
    m_gestureBefore.clear();
}

void TuningHistory::endGesture()
{
    // A load ends a running gesture, so the release that comes after it finds nothing to finish
    // and makes no step.
    if (!m_gesture)
        return;
    m_gesture = false;
    Lines before;
    Lines after;
    for (auto it = m_gestureBefore.cbegin(); it != m_gestureBefore.cend(); ++it) {
        // A line dragged away and back to its old bytes is left out; if that holds for all lines,
        // no step is made.
        if (m_config[it.key()] != it.value()) {
            before.insert(it.key(), it.value());
            after.insert(it.key(), m_config[it.key()]);
        }
    }
    m_gestureBefore.clear();
    // The gesture's lines are already in place; pushing redoes them to the same bytes.
    if (!after.isEmpty())
        m_stack.push(new SetLinesCommand(*this, before, after, m_gestureText));
}

void TuningHistory::revertTo(const SkinConfig &onDisk, const QString &text)
{
    // the file as it is now is what the lines are measured against from here on
    m_file = onDisk;
    Lines lines;
    for (int line = 0; line < SkinConfig::LineCount; ++line)
        lines.insert(line, onDisk.bytes(line));
    setLines(lines, text);
    // When the lines already equal the file's, setLines returns without reaching apply, so the
    // flag is brought up to date here against the new base.
    updateModified();
}

void TuningHistory::markLoaded()
{
    m_gesture = false;
    m_gestureBefore.clear();
    // Clearing deletes the steps without undoing them, so the lines just loaded stay as they are.
    m_stack.clear();
    m_file = m_config;
    updateModified();
}

void TuningHistory::markSaved(const SkinConfig &written)
{
    // The base is replaced before apply runs, so the unsaved flag is measured against what was
    // written.
    m_file = written;
    Lines fromDisk;
    for (int line = 0; line < SkinConfig::LineCount; ++line) {
        if (m_config.bytes(line) != written.bytes(line))
            fromDisk.insert(line, written.bytes(line));
    }
    apply(fromDisk);
    m_stack.setClean();
    updateModified();
}

} // namespace lsp
