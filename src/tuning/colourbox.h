#pragma once

#include "skin/colournotation.h"

#include <QColor>
#include <QComboBox>

#include <functional>
#include <optional>

namespace lsp {

// A drop-down of colours: "Custom..." and then the 16 standard colours under their
// English names, each with a swatch. Choosing "Custom..." asks the colour dialog; the
// colour confirmed there becomes that entry's colour.
class ColourBox : public QComboBox {
    Q_OBJECT
public:
    // Asks the user for a colour, starting at the given one; nullopt when cancelled.
    using ColourDialog = std::function<std::optional<QColor>(const QColor &initial)>;

    explicit ColourBox(QWidget *parent = nullptr);

    // Selects the entry of a standard colour, or puts any other colour into "Custom..."
    // and selects that. Emits nothing: only the user's choices are changes.
    void setColour(ColourValue value);
    ColourValue colour() const;

    void setColourDialog(ColourDialog dialog) { m_dialog = std::move(dialog); }

Q_SIGNALS:
    // The user chose an entry (and confirmed the dialog for "Custom...").
    void colourChosen(lsp::ColourValue value);

private:
    void onActivated(int index);
    void setCustomColour(ColourValue value);

    ColourDialog m_dialog;
    // The entry shown before the user's choice: a cancelled dialog goes back to it.
    int m_shownIndex = 0;
};

} // namespace lsp
