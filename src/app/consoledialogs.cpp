#include "app/consoledialogs.h"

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
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\r' || code == u'\n')
            line += QLatin1Char(' ');
        else if (code < 0x20 || (code >= 0x7f && code < 0xa0))
            line += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

void ConsoleDialogs::print(std::FILE *stream, const QString &text)
{
    // Written by length: a line quoted from a damaged skin may hold a NUL byte.
    const QByteArray line = ConsoleLine(text).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stream);
    std::fflush(stream);
}

} // namespace lsp
