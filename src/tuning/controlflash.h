#pragma once

#include <QWidget>

namespace lsp {

// A frame drawn around a control for a moment, to show where a command has taken the
// user (a problem's control in the tuning window, a line's box in the positions panel).
// It takes no clicks and goes away by itself.
class ControlFlash : public QWidget {
    Q_OBJECT
public:
    // How long the frame stays, as long as the phone's outline of a picture.
    static constexpr int DurationMs = 1500;

    // Frames `control` (a visible child of a window) and forgets any earlier frame of it.
    static ControlFlash *Flash(QWidget *control);

    QWidget *control() const { return m_control; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ControlFlash(QWidget *control);
    void follow();

    QWidget *m_control;
};

} // namespace lsp
