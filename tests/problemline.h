#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the lines of `--check`'s text form, problems.txt and failures.txt back as README
// describes them, written apart from the program's writer so that the two are held to the
// documented form: "PATH:LINE: SEVERITY: MESSAGE" or "PATH: SEVERITY: MESSAGE", and
// "PATH<tab>REASON", PATH escaped with \\, \t, \n, \r, \: (a colon that a blank or an ASCII
// digit follows) and \xNN (the byte NN). A path reads back to the bytes of the name. Used by the
// tests and by the fuzz target of the check's output.
namespace problemline {

struct Problem {
    QByteArray path;
    // 0 where the line names none.
    int line = 0;
    QString severity;
    QString message;
};

struct Failure {
    QByteArray path;
    QString reason;
};

// The escaped path from `at` up to its end (`stop` returns true on an unescaped
// character that ends it), as bytes; nullopt on an escape that is not one of the form's.
template <typename Stop> std::optional<QByteArray> ReadPath(const QString &text, qsizetype &at, Stop stop)
{
    QByteArray path;
    QString run;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c != QLatin1Char('\\')) {
            if (stop(at))
                return path + run.toUtf8();
            run += c;
            ++at;
            continue;
        }
        if (at + 1 >= text.size())
            return std::nullopt;
        const QChar escaped = text.at(at + 1);
        at += 2;
        if (escaped == QLatin1Char('\\') || escaped == QLatin1Char(':')) {
            run += escaped;
        } else if (escaped == QLatin1Char('t')) {
            run += QLatin1Char('\t');
        } else if (escaped == QLatin1Char('n')) {
            run += QLatin1Char('\n');
        } else if (escaped == QLatin1Char('r')) {
            run += QLatin1Char('\r');
        } else if (escaped == QLatin1Char('x')) {
            bool ok = false;
            const QString digits = text.mid(at, 2);
            const uint byte = digits.toUInt(&ok, 16);
            if (!ok || digits.size() != 2)
                return std::nullopt;
            path += run.toUtf8();
            run.clear();
            path += char(byte);
            at += 2;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
// Only 0-9: the line number is ASCII, and a colon before another script's digit is no end.
inline bool IsAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

inline bool IsControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0);
}

inline std::optional<Problem> ParseProblem(const QString &text)
{
    for (const QChar c : text) {
        if (IsControl(c))
            return std::nullopt;
    }
    qsizetype at = 0;
    // the path ends at the first unescaped colon that a blank or a digit follows
    const auto end = [&text](qsizetype i) {
        return text.at(i) == QLatin1Char(':') && i + 1 < text.size() &&
               (text.at(i + 1) == QLatin1Char(' ') || IsAsciiDigit(text.at(i + 1)));
    };
    const std::optional<QByteArray> path = ReadPath(text, at, end);
    if (!path)
        return std::nullopt;
    Problem problem;
    problem.path = *path;
    ++at;
    if (IsAsciiDigit(text.at(at))) {
        const qsizetype digits = at;
        while (at < text.size() && IsAsciiDigit(text.at(at)))
            ++at;
        problem.line = text.mid(digits, at - digits).toInt();
        if (problem.line <= 0 || at >= text.size() || text.at(at) != QLatin1Char(':'))
            return std::nullopt;
        ++at;
    }
    if (text.mid(at, 1) != QLatin1String(" "))
        return std::nullopt;
    ++at;
    for (const char *severity : {"error", "warning", "note"}) {
        const QString head = QString::fromLatin1(severity) + QStringLiteral(": ");
        if (text.mid(at, head.size()) == head) {
            problem.severity = QString::fromLatin1(severity);
            problem.message = text.mid(at + head.size());
            return problem;
        }
    }
    return std::nullopt;
}

inline std::optional<Failure> ParseFailure(const QString &text)
{
    qsizetype at = 0;
    const std::optional<QByteArray> path =
        ReadPath(text, at, [&text](qsizetype i) { return text.at(i) == QLatin1Char('\t'); });
    if (!path)
        return std::nullopt;
    for (qsizetype i = 0; i < at; ++i) {
        if (IsControl(text.at(i)))
            return std::nullopt;
    }
    const QString reason = text.mid(at + 1);
    for (const QChar c : reason) {
        if (IsControl(c))
            return std::nullopt;
    }
    return Failure{*path, reason};
}

} // namespace problemline
