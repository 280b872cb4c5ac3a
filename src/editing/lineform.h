#pragma once

#include <QByteArray>

#include <cstdint>

namespace lsp {

// The numbers of a ";"-separated configuration line, cut as the renderers cut them: part
// 0 is the text before the first ";" (the whole line for a lone integer), part 1 what
// follows it (or lies between the first and the second ";" of a triple), part 2 what
// follows the second ";".
enum class LineShape { Integer, Pair, Triple, ListHead };

// The value of one part, by the integer conversion of the configuration; throws Error
// with the conversion's message when the part does not convert.
std::int32_t LinePart(const QByteArray &line, LineShape shape, int part);

// The line with one part set to `value` and every other byte kept: the separators, the
// other parts, the blanks before the number, an explicit "+", the "$" or "0x" notation
// with the letter case of its digits, and leading zeros up to the width they had. Throws
// Error when the part does not convert, so that a broken line is never rewritten.
QByteArray WithLinePart(const QByteArray &line, LineShape shape, int part, std::int32_t value);

} // namespace lsp
