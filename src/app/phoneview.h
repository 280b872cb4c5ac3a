#pragma once

#include <QWidget>

namespace lsp {

class Preview;

// The mock phone: paints what the preview composed, at its window places.
class PhoneView : public QWidget {
    Q_OBJECT
public:
    explicit PhoneView(Preview &preview, QWidget *parent = nullptr);

    // The window's button face under the phone and the frame's window-text colour; the
    // headless renderer draws with the same two.
    static QColor backgroundColour();
    static QColor frameColour();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Preview &m_preview;
};

} // namespace lsp
