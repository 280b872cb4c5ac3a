#pragma once

#include "render/textplacement.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace lsp {

class ImageSlot;
class PhoneModel;

// Draws the texts of the current screen onto the text layer, and the soft-key labels
// onto the soft bar's fresh picture. Positions come from fixed numbers, the skin's
// field lines and the sizes of the image slots; text widths are estimated, never
// measured, so no position depends on the installed face.
class TextLayer {
public:
    explicit TextLayer(PhoneModel &phone) : m_phone(phone) {}

    void DrawTexts(bool large);

    // The time field's text for a value of line 22; empty for a value that draws no time.
    static QString TimeText(const QByteArray &mode);

    // x of a title of `length` characters centred on a surface `width` wide.
    static int TitleX(int width, int length);

    // Draws a text on a slot's picture and notes where it went, so that the pixel
    // inspector can tell it again.
    static void Draw(ImageSlot &surface, TextPlacement placement);

private:
    void background(bool large);
    void browser(bool large, bool onlyShownRows);
    void playerMin(bool large);
    void playerMax(bool large);
    void options(bool large);
    void softKeyLabels(bool large, int leftEntry, int rightEntry, int points);
    // A notify-bar field: "x;w;y" from `line`, centred when `centred`, with the estimated
    // width `estimate`; `absolute` takes the centring offset's absolute value.
    void field(int line, const QString &text, int estimate, bool centred, bool absolute, int points, int colourEntry);
    // Sums of skin numbers are 64-bit; far outside the layer nothing is drawn.
    // `placingLines`: the configuration lines that decide the place.
    void text(qint64 x, qint64 y, const QString &text, int points, bool bold, int colourEntry,
              const QList<int> &placingLines = {});

    PhoneModel &m_phone;
};

} // namespace lsp
