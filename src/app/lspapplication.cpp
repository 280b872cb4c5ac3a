/*
 * Wraps Qt's event delivery so that a standard exception or an Error from a handler becomes a
 * message, through the dialogs once they are set.
 */
#include "app/lspapplication.h"

#include "app/programidentity.h"
#include "skin/lsperror.h"
#include "skin/userdialogs.h"

#include <QMessageBox>

namespace lsp {

LspApplication::LspApplication(int &argc, char **argv) : QApplication(argc, argv)
{}

bool LspApplication::notify(QObject *receiver, QEvent *event)
{
    QString failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (m_dialogs)
        m_dialogs->showError(failure);
    else
        QMessageBox::critical(nullptr, ProgramName(), failure);
    // The event counts as handled, although its handler was cut short.
    return true;
}

} // namespace lsp
