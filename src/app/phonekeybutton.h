#pragma once

#include <QImage>
#include <QWidget>

namespace lsp {

// A flat phone key: its picture centred, with the colour of the picture's bottom-left
// pixel left out; a raised edge while the pointer is over it, a sunken one while it is
// held. The release is reported to the key on which the button went down, wherever
// the pointer is by then. The keyboard presses and releases it as the mouse does.
class PhoneKeyButton : public QWidget {
    Q_OBJECT
public:
    PhoneKeyButton(const QString &name, const QRect &geometry, const QImage &picture, QWidget *parent);

    bool isDown() const { return m_down; }

    // Held down, then let go: the sunken look and mouseDown(), then the raised look and
    // mouseUp(). `stillDown`: another button still holds the key.
    void press();
    void release(bool stillDown = false);

Q_SIGNALS:
    void mouseDown();
    void mouseUp();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QImage m_picture;
    bool m_down = false;
    bool m_hovered = false;
};

} // namespace lsp
