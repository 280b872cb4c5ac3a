#include "editing/lineform.h"

#include "skin/convert.h"

namespace lsp {

namespace {

// Where a part's text begins and ends in the line.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
};

Span PartSpan(const QByteArray &line, LineShape shape, int part)
{
    const qsizetype first = line.indexOf(';');
    if (shape == LineShape::Integer)
        return {0, line.size()};
    if (part == 0)
        return {0, first < 0 ? 0 : first};
    if (shape == LineShape::Pair || shape == LineShape::ListHead)
        return {first + 1, line.size()};
    // A triple: the middle part runs to the second ";" (to the end when there is none),
    // the last part is what follows the second ";" (the middle part when there is none).
    const qsizetype second = first < 0 ? -1 : line.indexOf(';', first + 1);
    if (part == 1)
        return {first + 1, second < 0 ? line.size() : second};
    return {second + 1, line.size()};
}

QByteArray Digits(std::uint32_t magnitude, bool hex, bool lowerCase, qsizetype width)
{
    QByteArray digits = QByteArray::number(static_cast<qulonglong>(magnitude), hex ? 16 : 10);
    if (hex && !lowerCase)
        digits = digits.toUpper();
    if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return digits;
}

} // namespace

std::int32_t LinePart(const QByteArray &line, LineShape shape, int part)
{
    const Span span = PartSpan(line, shape, part);
    return StrToInt(line.mid(span.begin, span.end - span.begin));
}

QByteArray WithLinePart(const QByteArray &line, LineShape shape, int part, std::int32_t value)
{
    const Span span = PartSpan(line, shape, part);
    const QByteArray text = line.mid(span.begin, span.end - span.begin);
    StrToInt(text);

    qsizetype i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x21)
        ++i;
    const QByteArray blanks = text.left(i);
    const char sign = i < text.size() && (text[i] == '+' || text[i] == '-') ? text[i] : 0;
    if (sign)
        ++i;
    QByteArray prefix;
    if (text.mid(i, 1) == "$")
        prefix = text.mid(i, 1);
    else if (text.mid(i, 2).toLower() == "0x")
        prefix = text.mid(i, 2);
    const QByteArray digits = text.mid(i + prefix.size());
    const bool hex = !prefix.isEmpty();
    const bool lowerCase = digits != digits.toUpper();
    // Leading zeros are a width the author chose; a plain number keeps no width.
    const qsizetype width = digits.startsWith('0') ? digits.size() : 0;

    // A minus is written where the value is negative; hexadecimal digits without a sign
    // fill the 32 bits instead, as the conversion reads them back.
    const bool negative = value < 0 && (!hex || sign == '-');
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t magnitude = negative ? 0u - bits : bits;
    const QByteArray signText = negative ? QByteArray("-") : (sign == '+' ? QByteArray("+") : QByteArray());
    const QByteArray number = signText + prefix + Digits(magnitude, hex, lowerCase, width);
    return line.left(span.begin) + blanks + number + line.mid(span.end);
}

} // namespace lsp
