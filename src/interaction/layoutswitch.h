#pragma once

#include <QString>

namespace lsp {

class PhoneModel;

// Switches between the large (176x220) and the small (128x160) layout: moves the frame,
// the status strip, the screen and the text layer, loads the layout's default pictures
// and composes the current screen in the new layout.
class LayoutSwitch {
public:
    explicit LayoutSwitch(PhoneModel &phone) : m_phone(phone) {}

    void sb_sizeClick();
    // The caption of the (never shown) size button: the layout that is shown.
    const QString &sizeCaption() const { return m_caption; }
    void takeCaptionFrom(const LayoutSwitch &other) { m_caption = other.m_caption; }

private:
    PhoneModel &m_phone;
    QString m_caption = QStringLiteral("176x220");
};

} // namespace lsp
