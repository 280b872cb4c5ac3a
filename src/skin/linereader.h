#pragma once

#include <QByteArray>
#include <QFile>

namespace lsp {

// Reads text lines the way skin files are read: a line ends at LF or CR LF, a CR not
// followed by LF is left out and the line goes on, a Ctrl-Z byte ends the file, and
// reading past the end gives empty lines. Only the lines asked for are read.
class LineReader {
public:
    explicit LineReader(QFile &file);

    QByteArray readLine();
    // Moves past one line without keeping its bytes (a huge unused line costs no memory).
    void skipLine();
    bool atEnd() const;

private:
    bool fill();
    template <typename Sink> void consumeLine(Sink &&sink);

    QFile &m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
};

} // namespace lsp
