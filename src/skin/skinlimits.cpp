/*
 * Shortens skin texts for messages and words the two messages about an overlong line, both of
 * which take the limit from LineReader.
 */
#include "skin/skinlimits.h"

#include "skin/linereader.h"

#include <QCoreApplication>
#include <QDir>

namespace lsp {

QString QuoteSkinText(const QString &text)
{
    constexpr qsizetype kMaxQuoted = 200;
    if (text.size() <= kMaxQuoted)
        return text;
    qsizetype end = kMaxQuoted - 1;
    // Normally 199 characters and the ellipsis make 200. When the 199th is the first half of a
    // surrogate pair it is dropped too, since half a pair is no valid character.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end) + QChar(0x2026);
}

QString CutFileMessage(const QString &path, int line)
{
    return QCoreApplication::translate("lsp::SkinLimits",
                                       "Only the start of %1 is read: its line %2 is longer than %3 bytes")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(LineReader::MaxLineBytes);
}

QString LongLineMessage(const QString &path, int line)
{
    return QCoreApplication::translate("lsp::SkinLimits",
                                       "%1 is not loaded: its line %2 is longer than %3 bytes, and a save would cut it")
        .arg(QDir::toNativeSeparators(path))
        .arg(line)
        .arg(LineReader::MaxLineBytes);
}

} // namespace lsp
