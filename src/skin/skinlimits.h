#pragma once

#include <QString>

namespace lsp {

// What a skin may cost, and the texts that say so. The limits lie far beyond anything a
// real skin holds, so that a damaged or hostile skin is read in bounded time and memory.

// A skin text quoted in a message: at most 200 characters, the last of them "…" when
// the text was longer. A line of megabytes would make a message that takes minutes to lay
// out, and floods a terminal.
QString QuoteSkinText(const QString &text);

// The message of a caption file or Info.txt whose `line` (from 1) was longer than a line
// may be: only the lines before it are read, and the start of that line.
QString CutFileMessage(const QString &path, int line);

// The failure of a skin configuration file whose `line` (from 1) is longer than a line
// may be: a save writes every line back byte for byte, so such a file is not loaded at all.
QString LongLineMessage(const QString &path, int line);

} // namespace lsp
