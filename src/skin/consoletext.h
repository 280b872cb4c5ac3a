#pragma once

#include <QString>

namespace lsp {

// Texts of skins and names of files as the lines of a terminal and of the text files that
// scripts read (`--check`, failures.txt, problems.txt) show them. A skin's text or a
// folder's name may hold ESC, BEL or a line break: written raw, they would retitle or
// recolour the user's terminal, or break one record into two.

// The line written for a message: line breaks become blanks, and every other control
// character (C0, DEL and C1) is written as \xNN, NN being its code in two lower-case hex
// digits.
QString ConsoleLine(const QString &text);

// A path as the first field of a line, "PATH:LINE: ..." or "PATH<tab>...", written so that
// the line reads back to the exact bytes of the name: a backslash as \\, a tab, line feed
// and carriage return as \t, \n and \r, a colon that a blank or a digit follows (which would
// read as the end of the path) as \:, and as \xNN each byte NN of every other control
// character (C1 ones are two bytes in UTF-8) and each byte of the name that is no part of
// UTF-8 (`path` as DecodeFileName gives it, see filenamebytes.h). Every other character
// stays as it is, so ordinary paths are unchanged.
QString EscapedPath(const QString &path);

} // namespace lsp
