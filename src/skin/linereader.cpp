#include "skin/linereader.h"

#include "skin/lsperror.h"

#include <QDir>

#include <algorithm>

namespace lsp {

namespace {

// Big enough to make reads cheap, small enough that a skipped line of many
// megabytes never sits in memory.
constexpr qint64 kChunkSize = 64 * 1024;
constexpr char kEndOfFile = 26;

struct KeepBytes {
    QByteArray &line;
    void operator()(const char *data, qsizetype size) { line.append(data, size); }
};

struct DropBytes {
    void operator()(const char *, qsizetype) {}
};

} // namespace

LineReader::LineReader(QFile &file) : m_file(file)
{}

bool LineReader::fill()
{
    if (m_pos < m_buffer.size())
        return true;
    if (m_eof)
        return false;
    m_buffer.resize(kChunkSize);
    m_pos = 0;
    const qint64 got = m_file.read(m_buffer.data(), kChunkSize);
    if (got < 0) {
        // A failing disk is not the end of the file: quietly empty lines would hide it.
        m_buffer.clear();
        m_eof = true;
        throw Error(
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()),
            m_file.fileName());
    }
    m_buffer.resize(got);
    if (got == 0) {
        m_eof = true;
        return false;
    }
    return true;
}

template <typename Sink> void LineReader::consumeLine(Sink &&sink)
{
    ++m_linesStarted;
    m_lastWasCr = false;
    // Bytes of this line looked at so far, its CRs included; the length that counts
    // leaves out only the CR of a CR LF break.
    qsizetype consumed = 0;
    const auto ends = [&](qsizetype length) {
        if (length > MaxLineBytes)
            cut();
    };
    while (fill()) {
        const char *data = m_buffer.constData();
        // Never more of the buffer than the line may still take, its breaking CR and one
        // byte more: that one tells a line that is too long.
        const qsizetype size = std::min(m_buffer.size(), m_pos + (MaxLineBytes + 2 - consumed));
        qsizetype start = m_pos;
        for (qsizetype i = m_pos; i < size; ++i) {
            const char c = data[i];
            if (c == '\n') {
                sink(data + start, i - start);
                const qsizetype length = consumed + (i - m_pos);
                const bool crBefore = i > m_pos ? data[i - 1] == '\r' : m_lastWasCr;
                m_pos = i + 1;
                ends(crBefore ? length - 1 : length);
                return;
            }
            if (c == kEndOfFile) {
                sink(data + start, i - start);
                const qsizetype length = consumed + (i - m_pos);
                m_buffer.clear();
                m_pos = 0;
                m_eof = true;
                ends(length);
                return;
            }
            // A CR is never part of a line: before LF it belongs to the break, alone it
            // is left out and the line goes on.
            if (c == '\r') {
                sink(data + start, i - start);
                start = i + 1;
            }
        }
        sink(data + start, size - start);
        consumed += size - m_pos;
        m_lastWasCr = size > m_pos && data[size - 1] == '\r';
        m_pos = size;
        if (consumed > MaxLineBytes + 1) {
            cut();
            return;
        }
    }
    ends(consumed);
}

void LineReader::cut()
{
    m_buffer.clear();
    m_pos = 0;
    m_eof = true;
    m_cutAtLine = m_linesStarted;
}

QByteArray LineReader::readLine()
{
    QByteArray line;
    consumeLine(KeepBytes{line});
    if (line.size() > MaxLineBytes)
        line.truncate(MaxLineBytes);
    return line;
}

void LineReader::skipLine()
{
    consumeLine(DropBytes{});
}

bool LineReader::atEnd() const
{
    return m_pos >= m_buffer.size() && (m_eof || m_file.atEnd());
}

} // namespace lsp
