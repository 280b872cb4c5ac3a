#pragma once

#include <QApplication>

namespace lsp {

class UserDialogs;

// The application object. It is the one boundary for failures: an exception that
// escapes an event handler is shown in a message box and the program goes on, so no
// exception ever crosses Qt's event loop.
class LspApplication : public QApplication {
    Q_OBJECT
public:
    LspApplication(int &argc, char **argv);

    void setDialogs(UserDialogs *dialogs) { m_dialogs = dialogs; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    UserDialogs *m_dialogs = nullptr;
};

} // namespace lsp
