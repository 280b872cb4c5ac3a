/*
 * Turns the bytes of file names into QString and back without loss. DecodeFileName copies runs of
 * valid UTF-8 as text and turns each byte between them into one lone low surrogate; EncodeFileName
 * finds those surrogates again and puts the bytes back. Both directions rest on the same base
 * value and on one test for a kept byte, which the display and query functions share.
 */
#include "skin/filenamebytes.h"

#include <QStringView>

namespace lsp {

namespace {

constexpr char16_t kOddByteBase = 0xDC00;

bool isOddByte(QStringView name, qsizetype i)
{
    const char16_t c = name.at(i).unicode();
    // a low surrogate after a high one is half of a character beyond the first plane
    return c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !name.at(i - 1).isHighSurrogate());
}

// The length of the valid UTF-8 sequence that starts at `p`, 0 when none does: overlong
// forms, surrogates and values beyond U+10FFFF are not valid.
int validSequence(const unsigned char *p, qsizetype left)
{
    // Reads p[0] unchecked, so `left` must be at least 1.
    const unsigned char first = p[0];
    if (first < 0x80)
        return 1;
    int length = 0;
    // C0 and C1 could only start overlong forms, so they get no length.
    if (first >= 0xC2 && first <= 0xDF)
        length = 2;
    else if (first >= 0xE0 && first <= 0xEF)
        length = 3;
    else if (first >= 0xF0 && first <= 0xF4)
        length = 4;
    if (length == 0 || left < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
    }
    // The second byte settles the rest: E0 9F would be overlong, ED A0 a surrogate (U+D800), F4 90
    // beyond U+10FFFF (U+110000).
    if ((first == 0xE0 && p[1] < 0xA0) || (first == 0xED && p[1] >= 0xA0) || (first == 0xF0 && p[1] < 0x90) ||
        (first == 0xF4 && p[1] >= 0x90))
        return 0;
    return length;
}

} // namespace

QString DecodeFileName(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype end = i;
        // Stops at the end or at a byte of 0x80 or more, since ASCII is always valid; kept bytes
        // therefore start at U+DC80. In "a", EF, ".", the EF lacks its continuation bytes and
        // becomes U+DCEF.
        for (int length = 0; end < bytes.size() && (length = validSequence(data + end, bytes.size() - end)) > 0;)
            end += length;
        name += QString::fromUtf8(bytes.constData() + i, end - i);
        if (end < bytes.size()) {
            name += QChar(char16_t(kOddByteBase + data[end]));
            ++end;
        }
        i = end;
    }
    return name;
}

QByteArray EncodeFileName(const QString &name)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isOddByte(name, i))
            continue;
        bytes += QStringView(name).mid(start, i - start).toUtf8();
        bytes += char(name.at(i).unicode() - kOddByteBase);
        start = i + 1;
    }
    // The text after the last kept byte, or the whole name when there is none.
    bytes += QStringView(name).mid(start).toUtf8();
    return bytes;
}

bool IsOddByte(QStringView name, qsizetype i)
{
    return isOddByte(name, i);
}

bool HasOddBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isOddByte(name, i))
            return true;
    }
    return false;
}

QString ShownFileName(const QString &name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // U+DCEF is shown as \xef.
        if (isOddByte(name, i))
            shown += QStringLiteral("\\x%1").arg(int(name.at(i).unicode() - kOddByteBase), 2, 16, QLatin1Char('0'));
        else
            shown += name.at(i);
    }
    return shown;
}

} // namespace lsp
