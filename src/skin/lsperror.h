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

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace lsp
