#include "skin/convert.h"

#include "skin/lsperror.h"
#include "skin/skinlimits.h"
#include "skin/textcodec.h"

#include <optional>

namespace lsp {

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::optional<std::int32_t> ParseInt(const QByteArray &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && static_cast<unsigned char>(text[i]) < 0x21)
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < n && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == n)
        return std::nullopt;

    // Hexadecimal digits may fill all 32 bits and then wrap to a negative number;
    // decimal digits must stay inside the signed range.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = hex ? HexDigit(text[i]) : (IsDecimalDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

// A decimal number: optional sign, digits with an optional fraction, an optional
// exponent. Blanks around it are allowed, as the platform's float conversion allows them.
std::optional<bool> ParseNumberIsNonZero(const QByteArray &text)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        ++i;
    bool anyDigit = false;
    bool nonZero = false;
    for (; i < n && IsDecimalDigit(text[i]); ++i) {
        anyDigit = true;
        nonZero = nonZero || text[i] != '0';
    }
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDecimalDigit(text[i]); ++i) {
            anyDigit = true;
            nonZero = nonZero || text[i] != '0';
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        const qsizetype exponentStart = i;
        while (i < n && IsDecimalDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    return nonZero;
}

// The offending text as a message quotes it: its bytes as the system's code page shows
// them, so that what makes a line look right but fail, such as a UTF-8 byte order mark
// before the first value, is seen ("п»ї$F7F2EE"); only the start of a long line.
QString QuotedText(const QByteArray &text)
{
    return QuoteSkinText(DecodeCp1251(text));
}

} // namespace

std::int32_t StrToInt(const QByteArray &text)
{
    if (const auto value = ParseInt(text))
        return *value;
    throw Error(QStringLiteral("'%1' is not a valid integer value").arg(QuotedText(text)));
}

bool StrToBool(const QByteArray &text)
{
    if (const auto nonZero = ParseNumberIsNonZero(text))
        return *nonZero;
    if (text.compare("true", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare("false", Qt::CaseInsensitive) == 0)
        return false;
    throw Error(QStringLiteral("'%1' is not a valid boolean value").arg(QuotedText(text)));
}

bool IsOptionOn(const QByteArray &line)
{
    return !line.isEmpty() && (line[0] == 't' || line[0] == 'T');
}

std::int32_t IntPart(const QByteArray &line, int part)
{
    const qsizetype first = line.indexOf(';');
    const qsizetype second = first < 0 ? -1 : line.indexOf(';', first + 1);
    QByteArray text;
    switch (part) {
    case 0:
        // Without a ";" there is no text before it, so the first number is empty.
        text = first < 0 ? QByteArray() : line.left(first);
        break;
    case 1:
        if (first >= 0)
            text = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
        break;
    case 2:
        if (second >= 0)
            text = line.mid(second + 1);
        break;
    default:
        break;
    }
    return StrToInt(text);
}

} // namespace lsp
