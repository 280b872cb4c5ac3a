/*
 * Makes text fit for one line of output, by two routes sharing the control test and the hex
 * writer. ConsoleLine loses detail, turning line breaks into spaces and leaving backslashes alone;
 * EscapedPath doubles backslashes, so its escapes stay distinct from the path's own characters.
 */
#include "skin/consoletext.h"

#include "skin/filenamebytes.h"

namespace lsp {

namespace {

// Covers the C0 range, DEL and C1; U+00A0 is the first code above them that passes.
bool isControl(char16_t code)
{
    return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

void appendHex(QString &line, char16_t code)
{
    line += QStringLiteral("\\x%1").arg(int(code), 2, 16, QLatin1Char('0'));
}

} // namespace

QString ConsoleLine(const QString &text)
{
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\r' || code == u'\n')
            line += QLatin1Char(' ');
        else if (isControl(code))
            appendHex(line, code);
        else
            line += c;
    }
    return line;
}

QString EscapedPath(const QString &path)
{
    QString line;
    line.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t code = path.at(i).unicode();
        switch (code) {
        case u'\\':
            line += QLatin1String("\\\\");
            break;
        case u'\t':
            line += QLatin1String("\\t");
            break;
        case u'\n':
            line += QLatin1String("\\n");
            break;
        case u'\r':
            line += QLatin1String("\\r");
            break;
        case u':': {
            const char16_t next = i + 1 < path.size() ? path.at(i + 1).unicode() : u'\0';
            // "a:12" becomes "a\:12", so the colon cannot pass for a separator before a number or
            // message; "C:/x" stays unchanged.
            if (next == u' ' || (next >= u'0' && next <= u'9'))
                line += QLatin1Char('\\');
            line += QLatin1Char(':');
            break;
        }
        default:
            if (IsOddByte(path, i)) {
                // An odd byte sits in the string as 0xDC00 plus its value: 0xDCE9 gives \xe9.
                appendHex(line, code - 0xDC00);
            } else if (code >= 0x80 && code < 0xa0) {
                // a C1 character by its two bytes in UTF-8, so that \xNN is always a byte
                appendHex(line, 0xc2);
                // The second UTF-8 byte equals the code itself here: U+0085 gives \xc2\x85. This
                // branch must precede isControl, which would match too and write \x85 alone.
                appendHex(line, code);
            } else if (isControl(code)) {
                appendHex(line, code);
            } else {
                line += QChar(code);
            }
        }
    }
    return line;
}

} // namespace lsp
