/*
 * Builds a column of spin boxes over the numbers inside configuration lines and keeps the two in
 * step. A changed box rewrites its part of the line through the tuning history; the history's
 * signal then runs refresh(), which sets the boxes from the lines with their signals blocked, so
 * the round ends there. One line can have boxes under several screens, and m_boxes is the flat
 * table that ties each box to its line, part and screen. Loading a skin refreshes the boxes too.
 */
#include "app/positionspanel.h"

#include "editing/positionlines.h"
#include "editing/previewtuning.h"
#include "preview/preview.h"
#include "skin/lsperror.h"
#include "tuning/controlflash.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace lsp {

PositionsPanel::PositionsPanel(Preview &preview, const QList<QAction *> &actions, QWidget *parent)
    : QWidget(parent), m_preview(preview)
{
    setObjectName(QStringLiteral("positions"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *buttons = new QHBoxLayout;
    for (QAction *action : actions) {
        auto *button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto *content = new QWidget;
    auto *screens = new QVBoxLayout(content);
    const std::pair<QString, QString> shown[] = {
        {Screen::PlayerMax, tr("Player")},
        {Screen::PlayerMin, tr("Small player over the list")},
        {Screen::Browser, tr("File browser")},
        {Screen::Options, tr("Options")},
    };
    for (const auto &[screen, title] : shown) {
        auto *group = new QGroupBox(title, content);
        auto *form = new QFormLayout(group);
        // the label over its boxes, so that long labels leave the panel narrow
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        // A line is added under each of the shown screens that it names, so one number can have
        // several boxes with the same object name. boxes() returns all of them.
        for (const PositionLine &position : PositionLines()) {
            if (!position.screens.contains(screen))
                continue;
            auto *row = new QHBoxLayout;
            for (int part = 0; part < position.parts.size(); ++part) {
                const PositionPart &number = position.parts[part];
                auto *box = new QSpinBox(group);
                box->setObjectName(QStringLiteral("line%1_%2").arg(position.line + 1).arg(part));
                // The range is set before valueChanged is connected: bringing the initial 0 into
                // the range can emit that signal, which would write to the line while the panel is
                // being built.
                box->setRange(number.minimum, number.maximum);
                box->setPrefix(number.label + QLatin1Char(' '));
                // a number typed is taken when it is complete, not at every digit
                box->setKeyboardTracking(false);
                box->setToolTip(tr("Line %1, %2").arg(position.line + 1).arg(number.label));
                box->installEventFilter(this);
                // The lambda below holds its own copy of the entry, because a reference into
                // m_boxes could dangle when the list grows.
                const Box entry{box, position.line, part, screen};
                m_boxes.append(entry);
                connect(box, &QSpinBox::valueChanged, this, [this, entry](int value) { boxChanged(entry, value); });
                row->addWidget(box);
            }
            row->addStretch(1);
            auto *label = new QLabel(tr("%1  %2").arg(position.line + 1).arg(position.label), group);
            label->setToolTip(tr("Line %1 of the configuration").arg(position.line + 1));
            form->addRow(label, row);
        }
        screens->addWidget(group);
    }
    screens->addStretch(1);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal scroll bar off, content wider than the view could not be reached, so the
    // minimum width starts from the content's own hint.
    m_scroll->setMinimumWidth(content->sizeHint().width() + 24);
    layout->addWidget(m_scroll, 1);

    connect(&PreviewTuning::of(m_preview).history(), &TuningHistory::linesChanged, this, &PositionsPanel::refresh);
    connect(&m_preview, &Preview::skinLoaded, this, &PositionsPanel::refresh);
    // The first fill comes after all boxes exist. Until then they hold their initial values and
    // not those of the lines.
    refresh();
}

bool PositionsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A spin box claims undo and redo for the text typed into it; here every change is a
    // step of the history, so the keys are the window's.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Taking the typed text emits valueChanged when the number differs, so boxChanged() has
        // already changed the line when the save shortcut runs.
        const bool save = key->matches(QKeySequence::Save);
        if (save || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            // a number typed and not taken yet is taken before it is saved
            if (auto *box = qobject_cast<QAbstractSpinBox *>(watched); box && save)
                box->interpretText();
            // An ignored override tells Qt that the box does not claim the key, and returning true
            // keeps the box from seeing the event and accepting it. The key then goes on to the
            // shortcuts.
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QList<QSpinBox *> PositionsPanel::boxes(int line, int part) const
{
    QList<QSpinBox *> found;
    for (const Box &box : m_boxes) {
        if (box.line == line && box.part == part)
            found.append(box.box);
    }
    return found;
}

void PositionsPanel::refresh()
{
    for (const Box &box : m_boxes) {
        const PositionLine *position = FindPositionLine(box.line);
        // Without the blocker, setValue() would come back through boxChanged() and a mere refresh
        // would set lines in the history.
        const QSignalBlocker blocker(box.box);
        // a number that does not convert cannot be changed here: the line keeps its bytes
        try {
            // If reading the part throws, the box keeps the number it showed before and is only
            // disabled; a later refresh that succeeds enables it again while a skin is loaded.
            box.box->setValue(LinePart(m_preview.config[box.line], position->shape, box.part));
            box.box->setEnabled(m_preview.hasSkin());
        } catch (const Error &) {
            box.box->setEnabled(false);
        }
    }
}

// The first pass settles on one screen: the first that has the line, replaced by the current
// screen when that has it too. For a line under the browser and the options, with the options
// shown, the browser is taken first and then replaced by the options. The second pass collects
// that screen's boxes.
void PositionsPanel::showLine(int line)
{
    QString screen;
    for (const Box &box : m_boxes) {
        if (box.line == line && (screen.isEmpty() || box.screen == m_preview.state.CurrentScreen))
            screen = box.screen;
    }
    QList<QSpinBox *> shown;
    for (const Box &box : m_boxes) {
        if (box.line == line && box.screen == screen)
            shown.append(box.box);
    }
    if (shown.isEmpty())
        return;
    // in the middle, with the line's label above them
    QSpinBox *first = shown.constFirst();
    // The scroll bar limits the value to its range, so boxes near the top or bottom of the content
    // come only as close to the middle as the content allows.
    m_scroll->verticalScrollBar()->setValue(first->mapTo(m_scroll->widget(), first->rect().center()).y() -
                                            m_scroll->viewport()->height() / 2);
    first->setFocus(Qt::OtherFocusReason);
    for (QSpinBox *box : shown)
        ControlFlash::Flash(box);
}

void PositionsPanel::boxChanged(const Box &box, int value)
{
    const PositionLine *position = FindPositionLine(box.line);
    try {
        PreviewTuning::of(m_preview).history().setLine(
            box.line, WithLinePart(m_preview.config[box.line], position->shape, box.part, value),
            tr("Set %1").arg(position->label));
    } catch (const Error &) {
        // The box already shows the new number although the change failed, so it is set again from
        // the line, or disabled when the line cannot be read.
        refresh();
    }
}

} // namespace lsp
