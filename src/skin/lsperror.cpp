/*
 * Keeps each message also as UTF-8, so that what() returns a pointer valid while the Error lives.
 */
#include "skin/lsperror.h"

namespace lsp {

// m_utf8 is made from the member, so m_message must stay declared before it.
Error::Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{}

Error::Error(QString message, QString file, int line)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_file(std::move(file)), m_line(line)
{}

} // namespace lsp
