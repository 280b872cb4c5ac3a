#pragma once

#include <QWidget>

class QAction;
class QScrollArea;
class QSpinBox;

namespace lsp {

class Preview;

// The zoom window's side panel: every line that places or sizes something on the phone,
// under each screen that draws with it, a spin box for each of its numbers. A box holds
// only what its number may be; a change is one step of the tuning history and shows at
// once; the boxes follow every change of the lines.
class PositionsPanel : public QWidget {
    Q_OBJECT
public:
    // `actions`: the buttons along its top (editing on the phone, undo, redo, revert, save).
    PositionsPanel(Preview &preview, const QList<QAction *> &actions, QWidget *parent = nullptr);

    // The boxes of a line's number, one for each screen that lists it.
    QList<QSpinBox *> boxes(int line, int part) const;
    // The boxes again from the lines.
    void refresh();
    // Scrolls to the boxes of a line, under the screen shown when it lists the line, gives
    // the first the focus and frames them for a moment.
    void showLine(int line);

protected:
    // Undo, redo and save reach the window's shortcuts while a box has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box {
        QSpinBox *box;
        int line;
        int part;
        QString screen;
    };
    void boxChanged(const Box &box, int value);

    Preview &m_preview;
    QScrollArea *m_scroll = nullptr;
    QList<Box> m_boxes;
};

} // namespace lsp
