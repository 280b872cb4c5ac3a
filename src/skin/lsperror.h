#pragma once

#include <QString>

#include <exception>

namespace lsp {

// The failure of a conversion or a file operation, carrying the exact text that the
// user is shown ("'12G456' is not a valid integer value"). Handlers let it travel up;
// one boundary in the program reports it and the program goes on.
class Error : public std::exception {
public:
    explicit Error(QString message);
    // The failure of a file operation: the file, and the line (counted from 1) that is to
    // blame where one is.
    Error(QString message, QString file, int line = 0);

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }
    // Empty for a conversion, which knows its text but not the line that held it.
    const QString &file() const noexcept { return m_file; }
    int line() const noexcept { return m_line; }

private:
    QString m_message;
    QByteArray m_utf8;
    QString m_file;
    int m_line = 0;
};

} // namespace lsp
