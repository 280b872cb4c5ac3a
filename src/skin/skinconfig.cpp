/*
 * Loads a skin configuration as a fixed array of raw lines and writes them back, so a line's place
 * in the array is its place in the file.
 */
#include "skin/skinconfig.h"

#include "skin/atomicwrite.h"
#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/skinlimits.h"

#include <QDir>
#include <QFile>

namespace lsp {

SkinConfig SkinConfig::Read(const QString &path)
{
    QFile file;
    OpenForReading(file, path, ConfinementOf(path));
    LineReader reader(file);
    SkinConfig config;
    // Lines past the end of the array are not taken in, so writing back drops them.
    for (QByteArray &line : config.m_lines)
        line = reader.readLine();
    if (reader.cutAtLine() != 0)
        throw Error(LongLineMessage(path, reader.cutAtLine()), path, reader.cutAtLine());
    return config;
}

QByteArray SkinConfig::ToBytes() const
{
    QByteArray bytes;
    for (int i = 0; i < LineCount; ++i) {
        bytes.append(m_lines.at(static_cast<std::size_t>(i)));
        // Breaks stand only between lines; the last has none.
        if (i + 1 < LineCount)
            bytes.append("\r\n");
    }
    return bytes;
}

void SkinConfig::Write(const QString &path) const
{
    WriteFileAtomically(path, ToBytes());
}

} // namespace lsp
