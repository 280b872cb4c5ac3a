#include "skin/linereader.h"

#include "skin/lsperror.h"

#include <QDir>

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
        throw Error(QStringLiteral("Cannot read %1: %2")
                        .arg(QDir::toNativeSeparators(m_file.fileName()), m_file.errorString()));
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
    while (fill()) {
        const char *data = m_buffer.constData();
        const qsizetype size = m_buffer.size();
        qsizetype start = m_pos;
        for (qsizetype i = m_pos; i < size; ++i) {
            const char c = data[i];
            if (c == '\n') {
                sink(data + start, i - start);
                m_pos = i + 1;
                return;
            }
            if (c == kEndOfFile) {
                sink(data + start, i - start);
                m_buffer.clear();
                m_pos = 0;
                m_eof = true;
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
        m_pos = size;
    }
}

QByteArray LineReader::readLine()
{
    QByteArray line;
    consumeLine(KeepBytes{line});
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
