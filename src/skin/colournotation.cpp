/*
 * Converts a skin colour between its configuration digits, the notation shown to the user and
 * QColor. The functions hold no state and share one layout, red in the lowest byte, so written
 * digits run blue, green, red. Named colours come from two constant tables, while a separate test
 * picks out the special values that six digits cannot carry.
 */
#include "skin/colournotation.h"

#include "skin/convert.h"

namespace lsp {

namespace {

// Each component must lie in 0 to 255, since nothing is masked and a larger one would spill into
// its neighbour. Rgb(166, 202, 240) gives 0x00F0CAA6.
constexpr ColourValue Rgb(int red, int green, int blue)
{
    return static_cast<ColourValue>(red) | (static_cast<ColourValue>(green) << 8) |
           (static_cast<ColourValue>(blue) << 16);
}

constexpr std::array<StandardColour, 16> kStandardColours = {{
    {"Black", Rgb(0, 0, 0)},
    {"Maroon", Rgb(128, 0, 0)},
    {"Green", Rgb(0, 128, 0)},
    {"Olive", Rgb(128, 128, 0)},
    {"Navy", Rgb(0, 0, 128)},
    {"Purple", Rgb(128, 0, 128)},
    {"Teal", Rgb(0, 128, 128)},
    {"Gray", Rgb(128, 128, 128)},
    {"Silver", Rgb(192, 192, 192)},
    {"Red", Rgb(255, 0, 0)},
    {"Lime", Rgb(0, 255, 0)},
    {"Yellow", Rgb(255, 255, 0)},
    {"Blue", Rgb(0, 0, 255)},
    {"Fuchsia", Rgb(255, 0, 255)},
    {"Aqua", Rgb(0, 255, 255)},
    {"White", Rgb(255, 255, 255)},
}};

// The four named colours of the platform notation beyond the standard sixteen.
constexpr std::array<StandardColour, 4> kExtraNamedColours = {{
    {"MoneyGreen", Rgb(192, 220, 192)},
    {"SkyBlue", Rgb(166, 202, 240)},
    {"Cream", Rgb(255, 251, 240)},
    {"MedGray", Rgb(160, 160, 164)},
}};

constexpr ColourValue kNoColour = 0x1FFFFFFF;
constexpr ColourValue kDefaultColour = 0x20000000;
constexpr ColourValue kFirstSystemColour = 0xFF000000;
constexpr ColourValue kLastSystemColour = 0xFF00001E;

// Both ends of the system range count: 0xFF00001E is special, 0xFF00001F is an ordinary value.
bool IsSpecialValue(ColourValue value)
{
    return value == kNoColour || value == kDefaultColour || (value >= kFirstSystemColour && value <= kLastSystemColour);
}

} // namespace

ColourValue ConfigTextToColour(const QByteArray &text)
{
    // The "$" in front leaves no room for blanks or a sign, so the integer conversion
    // accepts nothing but hexadecimal digits, and its message quotes the "$".
    return static_cast<ColourValue>(StrToInt('$' + text));
}

QByteArray ColourToConfigText(ColourValue value)
{
    if (IsSpecialValue(value))
        return QByteArrayLiteral("FFFFFF");
    // Zeros on the left keep the width at six: 0x000000FF, pure red, first gives "FF", then
    // "0000FF".
    return QByteArray::number(value & 0xFFFFFFu, 16).toUpper().rightJustified(6, '0');
}

QString ColourToPlatformText(ColourValue value)
{
    // The whole value is compared, top byte included, so 0x010000FF is not "clRed" but
    // "$010000FF".
    for (const auto &colour : kStandardColours) {
        if (colour.value == value)
            return QStringLiteral("cl") + QLatin1StringView(colour.name);
    }
    for (const auto &colour : kExtraNamedColours) {
        if (colour.value == value)
            return QStringLiteral("cl") + QLatin1StringView(colour.name);
    }
    return QStringLiteral("$") + QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

QColor ToQColor(ColourValue value)
{
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

ColourValue FromQColor(const QColor &colour)
{
    // Converted once, so a colour held as HSV or CMYK yields its red, green and blue; alpha is
    // dropped.
    const QColor rgb = colour.toRgb();
    return Rgb(rgb.red(), rgb.green(), rgb.blue());
}

const std::array<StandardColour, 16> &StandardColours()
{
    return kStandardColours;
}

} // namespace lsp
