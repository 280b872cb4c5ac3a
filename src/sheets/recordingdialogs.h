#pragma once

#include "skin/userdialogs.h"

#include <QStringList>

namespace lsp {

// Keeps what the core says instead of showing it (a tour of the screens passes each text
// on once); the open dialog, which nobody can answer here, ends the load
// with an error.
class RecordingDialogs : public UserDialogs {
public:
    void showMessage(const QString &text) override { warnings.append(text); }
    void showError(const QString &text) override { errors.append(text); }
    bool confirm(const QString &) override { return false; }
    std::optional<QString> chooseSkinFile() override;

    QStringList errors;
    QStringList warnings;
};

} // namespace lsp
