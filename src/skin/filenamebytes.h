#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace lsp {

// File names as the system gives them: bytes, which need not be UTF-8 (a skin made on
// Windows may name its folder in Windows-1251). Qt decodes names as UTF-8 and loses every
// other byte, so the names of found files and of the command line's paths are kept here
// instead: the UTF-8 parts as text, and each byte that is no part of valid UTF-8 as the
// lone surrogate U+DC00 plus the byte (U+DC80 to U+DCFF), which no valid name decodes to.
// Such a name goes back to the same bytes; Qt's own file functions cannot open it (see
// SkinPathAlias), and people read it through ShownFileName.

// The name of the bytes: UTF-8 where they are valid, the odd bytes kept as above.
QString DecodeFileName(const QByteArray &bytes);
// The bytes of a name that DecodeFileName gave (UTF-8 for any other text).
QByteArray EncodeFileName(const QString &name);
// True when the name keeps an odd byte, which Qt's file functions cannot name.
bool HasOddBytes(const QString &name);
// True when the character at `i` stands for an odd byte: the byte is its code less 0xDC00.
bool IsOddByte(QStringView name, qsizetype i);
// The name for people and for files of text: each odd byte written as \xNN.
QString ShownFileName(const QString &name);

} // namespace lsp
