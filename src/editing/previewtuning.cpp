/*
 * Ties one undo history to a preview, so that edited configuration lines show on the phone and can
 * be merged back into the skin's file. The history works on the preview's own configuration and
 * palette by reference; its linesChanged signal comes back here and leads to a new composition
 * when a changed line holds a place or a colour. A skin load resets the history through
 * skinLoaded, and a save hands it the merged lines as the new state of the file.
 */
#include "editing/previewtuning.h"

#include "editing/positionlines.h"
#include "preview/preview.h"
#include "skin/convert.h"
#include "skin/linesplit.h"
#include "skin/skinconfig.h"
#include "skin/skinpalette.h"
#include "skin/userdialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QUndoStack>

namespace lsp {

// The tuning is a direct child of the preview, so the lookup by type finds the one made earlier,
// and it is destroyed together with the preview.
PreviewTuning &PreviewTuning::of(Preview &preview)
{
    if (auto *tuning = preview.findChild<PreviewTuning *>(QString(), Qt::FindDirectChildrenOnly))
        return *tuning;
    return *new PreviewTuning(preview);
}

PreviewTuning::PreviewTuning(Preview &preview)
    : QObject(&preview), m_preview(preview), m_history(preview.config, preview.palette)
{
    connect(&m_preview, &Preview::skinLoaded, &m_history, &TuningHistory::markLoaded);
    connect(&m_history, &TuningHistory::linesChanged, this, &PreviewTuning::linesChanged);
    // A colour set without a change of its line brings no linesChanged, so this signal needs its
    // own composition.
    connect(&m_history, &TuningHistory::colourChanged, this, [this] {
        if (m_preview.hasSkin())
            m_preview.ComposePictureLayer();
    });
}

void PreviewTuning::revertToFile()
{
    // The file is read before the history is touched, so when reading throws, the lines and the
    // undo steps stay as they were.
    m_history.revertTo(SkinConfig::Read(m_preview.state.SkinFilePath), tr("Revert to file"));
}

SaveResult PreviewTuning::saveToFile(UserDialogs &dialogs)
{
    const QString path = m_preview.state.SkinFilePath;
    if (!QFileInfo::exists(path))
        return SaveResult::NoFile;
    QList<LineConflict> conflicts;
    // A three-way merge: the lines as last loaded or saved are the base, the preview's lines are
    // one side and a fresh read of the file is the other.
    SkinConfig merged = MergeOntoDisk(m_history.fileLines(), m_preview.config, SkinConfig::Read(path), conflicts);
    if (!conflicts.isEmpty() && !dialogs.confirm(ConflictQuestion(conflicts))) {
        // On a No, the conflicting lines alone take the disk's bytes; the other lines changed here
        // are still saved.
        for (const LineConflict &conflict : conflicts)
            merged[conflict.line] = conflict.onDisk;
    }
    const SaveResult result = SaveSkinConfig(merged, path);
    // With NoFile the history keeps its old base, so the changes still count as unsaved.
    if (result != SaveResult::NoFile)
        m_history.markSaved(merged);
    return result;
}

// Both values go in through a single arg call, so a value that itself contains "%3" is shown as it
// is instead of being filled in.
QString PreviewTuning::ConflictQuestion(const QList<LineConflict> &conflicts)
{
    QStringList lines;
    for (const LineConflict &conflict : conflicts) {
        // numbered from 1, as editors number them
        lines << tr("line %1: here \"%2\", on disk \"%3\"")
                     .arg(conflict.line + 1)
                     .arg(QString::fromLatin1(conflict.here), QString::fromLatin1(conflict.onDisk));
    }
    return tr("Changed both here and in the file on disk since it was loaded:") + QLatin1Char('\n') +
           lines.join(QLatin1Char('\n')) + QLatin1Char('\n') +
           tr("Save the values set here? No keeps the file's values for these lines.");
}

QString PreviewTuning::unsavedPlaces() const
{
    bool positions = false;
    bool tuning = false;
    // A changed line that places nothing counts for the tuning window, so each unsaved line falls
    // into one of the two groups.
    for (const int line : m_history.changedLines()) {
        if (FindPositionLine(line))
            positions = true;
        else
            tuning = true;
    }
    if (positions && tuning)
        return tr("the tuning window and the positions");
    if (positions)
        return tr("the positions");
    if (tuning)
        return tr("the tuning window");
    return {};
}

QList<QAction *> PreviewTuning::createUndoActions(QObject *parent)
{
    // The names stay short; what a step did is their tool tip.
    QUndoStack &stack = m_history.undoStack();
    auto *undo = new QAction(tr("Undo"), parent);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // The stack signals later changes only, so the state and the tool tip it has now are set by
    // hand first.
    undo->setEnabled(stack.canUndo());
    undo->setToolTip(stack.undoText());
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, undo, &QAction::setToolTip);
    connect(undo, &QAction::triggered, &stack, &QUndoStack::undo);
    auto *redo = new QAction(tr("Redo"), parent);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setEnabled(stack.canRedo());
    redo->setToolTip(stack.redoText());
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::redoTextChanged, redo, &QAction::setToolTip);
    connect(redo, &QAction::triggered, &stack, &QUndoStack::redo);
    for (QAction *action : {undo, redo})
        action->setShortcutContext(Qt::WindowShortcut);
    return {undo, redo};
}

void PreviewTuning::linesChanged(const QList<int> &lines)
{
    bool compose = false;
    for (const int line : lines) {
        // The offset is read by loading; a change is read here the same way.
        if (line == 4) {
            // The state keeps its own copy of the two offsets, so an undo or a revert of this line
            // has to refresh it as well.
            m_preview.state.PlayStateIconX = StrToInt(BeforeSemicolon(m_preview.config[4]));
            m_preview.state.PlayStateIconY = StrToInt(AfterSemicolon(m_preview.config[4]));
        }
        bool colour = false;
        for (const SkinPalette::Entry entry : SkinPalette::ParseOrder)
            colour = colour || SkinPalette::LineOfEntry[entry] == line;
        compose = compose || colour || FindPositionLine(line);
    }
    // The history has already written the lines and palette entries when it signals, so one
    // composition after the loop shows them all, however many lines changed.
    if (compose && m_preview.hasSkin())
        m_preview.ComposePictureLayer();
}

} // namespace lsp
