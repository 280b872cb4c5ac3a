#include "editing/previewtuning.h"

#include "editing/positionlines.h"
#include "preview/preview.h"
#include "skin/convert.h"
#include "skin/linesplit.h"
#include "skin/skinpalette.h"

#include <QAction>
#include <QUndoStack>

namespace lsp {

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
    connect(&m_history, &TuningHistory::colourChanged, this, [this] {
        if (m_preview.hasSkin())
            m_preview.ComposePictureLayer();
    });
}

void PreviewTuning::revertToFile()
{
    m_history.revertTo(SkinConfig::Read(m_preview.state.SkinFilePath), tr("Revert to file"));
}

QList<QAction *> PreviewTuning::createUndoActions(QObject *parent)
{
    // The names stay short; what a step did is their tool tip.
    QUndoStack &stack = m_history.undoStack();
    auto *undo = new QAction(tr("Undo"), parent);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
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
            m_preview.state.PlayStateIconX = StrToInt(BeforeSemicolon(m_preview.config[4]));
            m_preview.state.PlayStateIconY = StrToInt(AfterSemicolon(m_preview.config[4]));
        }
        bool colour = false;
        for (const SkinPalette::Entry entry : SkinPalette::ParseOrder)
            colour = colour || SkinPalette::LineOfEntry[entry] == line;
        compose = compose || colour || FindPositionLine(line);
    }
    if (compose && m_preview.hasSkin())
        m_preview.ComposePictureLayer();
}

} // namespace lsp
