#pragma once

#include <QIcon>
#include <QWidget>

namespace lsp {

// A mark in a status bar: an icon and one line of text, cut with an ellipsis where the
// bar is too narrow for it, that a click with the left button acts on. The text is
// underlined under the pointer, as a link's.
class StatusMark : public QWidget {
    Q_OBJECT
public:
    explicit StatusMark(QWidget *parent = nullptr);

    void setIcon(const QIcon &icon);
    const QString &text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int iconSize() const;

    QIcon m_icon;
    QString m_text;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace lsp
