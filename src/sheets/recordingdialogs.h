#pragma once

#include "skin/userdialogs.h"

#include <QStringList>

namespace lsp {

// Keeps what the core says instead of showing it, each text once (a sheet loads the skin
// again for every screen); the open dialog, which nobody can answer here, ends the load
// with an error.
class RecordingDialogs : public UserDialogs {
public:
    void showMessage(const QString &text) override { add(warnings, text); }
    void showError(const QString &text) override { add(errors, text); }
    bool confirm(const QString &) override { return false; }
    std::optional<QString> chooseSkinFile() override;

    QStringList errors;
    QStringList warnings;

private:
    static void add(QStringList &list, const QString &text)
    {
        if (!list.contains(text))
            list.append(text);
    }
};

} // namespace lsp
