#pragma once

#include <QByteArray>

#include <cstdint>

namespace lsp {

// The integer conversion of configuration values: leading blanks skipped, an optional
// sign, a "$" or "0x" prefix for hexadecimal digits, nothing after the digits, and the
// 32-bit range. Anything else throws Error("'<text>' is not a valid integer value"); a
// text of more than 200 characters is quoted by its first 199 and "…".
std::int32_t StrToInt(const QByteArray &text);

// The boolean conversion of the tuning window: a number (decimal, optional sign,
// fraction and exponent) is true when it is not zero; otherwise "true" and "false" in
// any letter case. Anything else throws Error("'<text>' is not a valid boolean value").
bool StrToBool(const QByteArray &text);

// The option test of the renderers and the loader: on when the first character,
// lower-cased, is "t"; an empty line is off.
bool IsOptionOn(const QByteArray &line);

// Integers of a ";"-separated line: part 0 is the text before the first ";", part 1
// the text between the first and second ";" (or to the end when there is no second),
// part 2 the text after the second ";" to the end. A missing part is empty and so
// fails the conversion with the quoted empty text.
std::int32_t IntPart(const QByteArray &line, int part);

} // namespace lsp
