#pragma once

#include <QByteArray>
#include <QFile>

namespace lsp {

// Reads text lines the way skin files are read: a line ends at LF or CR LF, a CR not
// followed by LF is left out and the line goes on, a Ctrl-Z byte ends the file, and
// reading past the end gives empty lines. Only the lines asked for are read.
//
// A line longer than MaxLineBytes (breaks not counted, lone CRs counted) cuts the file:
// the line keeps its first MaxLineBytes bytes and every line after it reads as empty,
// so that no file costs more than its lines of bounded length.
class LineReader {
public:
    // Far more than any line of a skin's files: numbers, colours, file names, words.
    static constexpr qsizetype MaxLineBytes = 64 * 1024;

    explicit LineReader(QFile &file);

    QByteArray readLine();
    // Moves past one line without keeping its bytes (a huge unused line costs no memory).
    void skipLine();
    bool atEnd() const;
    // The number (from 1) of the line that cut the file; 0 while nothing was cut.
    int cutAtLine() const { return m_cutAtLine; }

private:
    bool fill();
    template <typename Sink> void consumeLine(Sink &&sink);
    // Ends the file at the line being read, which is too long.
    void cut();

    QFile &m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
    // Whether the last byte looked at, at the end of the previous buffer, was a CR.
    bool m_lastWasCr = false;
    int m_linesStarted = 0;
    int m_cutAtLine = 0;
};

} // namespace lsp
