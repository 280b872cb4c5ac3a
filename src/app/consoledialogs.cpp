#include "app/consoledialogs.h"

#include "skin/consoletext.h"
#include "skin/skinpathalias.h"

#include <QDir>

#include <cstdio>

namespace lsp {

std::optional<QString> ConsoleDialogs::chooseSkinFile()
{
    throw Error(QStringLiteral("No skin configuration file at %1").arg(QDir::toNativeSeparators(m_skinPath)));
}

QString ConsoleDialogs::shown(const QString &text) const
{
    return m_alias ? m_alias->shown(text) : text;
}

QString ConsoleDialogs::ConsoleLine(const QString &text)
{
    return lsp::ConsoleLine(text);
}

void ConsoleDialogs::print(std::FILE *stream, const QString &text)
{
    // Written by length: a line quoted from a damaged skin may hold a NUL byte.
    const QByteArray line = ConsoleLine(text).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stream);
    std::fflush(stream);
}

} // namespace lsp
