#pragma once

#include "skin/userdialogs.h"

#include <QString>

class QWidget;

namespace lsp {

// Message boxes and the open dialog of the window program.
class WidgetDialogs : public UserDialogs {
public:
    void setParentWindow(QWidget *window) { m_parent = window; }

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<QString> chooseSkinFile() override;
    SaveChoice askToSave(const QString &text) override;

private:
    QWidget *m_parent = nullptr;
    // The dialog opens where it was last, as long as the program runs.
    QString m_lastFolder;
};

} // namespace lsp
