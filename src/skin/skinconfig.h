#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace lsp {

// The 43 lines of a skin configuration file (.lss), kept as the raw bytes that were
// read, without line breaks and without trimming, so that a save writes back
// byte for byte what it did not edit.
class SkinConfig {
public:
    static constexpr int LineCount = 43;

    QByteArray &operator[](int index)
    {
        noteRead(index);
        return m_lines.at(static_cast<std::size_t>(index));
    }
    const QByteArray &operator[](int index) const
    {
        noteRead(index);
        return m_lines.at(static_cast<std::size_t>(index));
    }

    // The line that was taken last (-1 after clearLastRead): the loader and the layers
    // convert a line right after taking it, so a conversion that fails is told by its
    // line, which the skin check reports.
    int lastRead() const { return m_lastRead; }
    void clearLastRead() const { m_lastRead = -1; }
    // Every line taken since clearReadLines, one bit a line: the skin check learns so which
    // lines a load and a screen really read, and by whom they are read.
    std::uint64_t readLines() const { return m_readLines; }
    void clearReadLines() const { m_readLines = 0; }

    // Reads the first 43 lines: a line ends at LF or CR LF, a lone CR is left out of the
    // line, a Ctrl-Z byte ends the file, missing lines are empty. Throws Error with the
    // path and the reason when the file cannot be opened or is no regular file, and when
    // one of the lines is longer than LineReader::MaxLineBytes (it could not be written
    // back whole).
    static SkinConfig Read(const QString &path);

    // Writes lines 0 to 41 each followed by CR LF and line 42 without a break. The file
    // is replaced atomically (a temporary file in the same folder renamed over it), so
    // a failed write leaves the old file whole. Throws Error with the path and the reason.
    void Write(const QString &path) const;

    // The file form of Write, as bytes.
    QByteArray ToBytes() const;

    // Whether every line holds the same bytes (what was read is not compared).
    friend bool operator==(const SkinConfig &a, const SkinConfig &b) { return a.m_lines == b.m_lines; }
    // The bytes of a line, without counting it as read.
    const QByteArray &bytes(int index) const { return m_lines.at(static_cast<std::size_t>(index)); }

private:
    void noteRead(int index) const
    {
        m_lastRead = index;
        if (index >= 0 && index < LineCount)
            m_readLines |= std::uint64_t{1} << index;
    }

    std::array<QByteArray, LineCount> m_lines;
    mutable int m_lastRead = -1;
    mutable std::uint64_t m_readLines = 0;
};

} // namespace lsp
