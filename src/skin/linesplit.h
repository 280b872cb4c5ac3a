#pragma once

#include <QByteArray>

namespace lsp {

// Splitting of the ";"-separated configuration lines, as the renderers read them.
// The text before the first ";"; empty when the line has none (which then fails the
// integer conversion).
inline QByteArray BeforeSemicolon(const QByteArray &line)
{
    const qsizetype at = line.indexOf(';');
    return at < 0 ? QByteArray() : line.left(at);
}

// The text after the first ";" to the end of the line; the whole line when it has none.
inline QByteArray AfterSemicolon(const QByteArray &line)
{
    return line.mid(line.indexOf(';') + 1);
}

// The three parts x, w and y of a field line ("x;w;y"): each part is the text before the
// next ";", and the last part is what follows the second ";".
struct FieldParts {
    QByteArray x;
    QByteArray w;
    QByteArray y;
};

inline FieldParts SplitField(const QByteArray &line)
{
    const QByteArray rest = AfterSemicolon(line);
    return {BeforeSemicolon(line), BeforeSemicolon(rest), AfterSemicolon(rest)};
}

} // namespace lsp
