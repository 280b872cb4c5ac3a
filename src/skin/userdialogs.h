#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace lsp {

// The few questions and messages that the core puts to the user. The program answers
// them with message boxes and the open dialog; headless runs and tests answer them
// with implementations of their own, so the core never touches a window.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // The simple message box: the text, one OK button, the program's title as caption.
    virtual void showMessage(const QString &text) = 0;
    // A failure reported at the boundary: stop icon, the program's title as caption.
    virtual void showError(const QString &text) = 0;
    // The confirmation box: caption "Confirm", question icon, Yes and No. True for Yes.
    virtual bool confirm(const QString &text) = 0;
    // The open dialog for a skin configuration file; nullopt when the user cancels.
    virtual std::optional<QString> chooseSkinFile() = 0;

    // The skin to show of the several in `archive` (names inside it); nullopt when the
    // user cancels, and where nobody can answer.
    virtual std::optional<QString> chooseArchiveSkin(const QString &archive, const QStringList &skins)
    {
        static_cast<void>(archive);
        static_cast<void>(skins);
        return std::nullopt;
    }
    // Says `text` (an archive cannot be saved into) and offers to unpack it: the folder
    // chosen to unpack into, nullopt when the user cancels, and where nobody can answer.
    virtual std::optional<QString> chooseUnpackFolder(const QString &text)
    {
        static_cast<void>(text);
        return std::nullopt;
    }
    // The save dialog for a skin's archive, first showing `offered`; nullopt when the user
    // cancels. Where nobody can answer, nothing is written.
    virtual std::optional<QString> chooseArchiveFile(const QString &offered)
    {
        static_cast<void>(offered);
        return std::nullopt;
    }

    enum class SaveChoice { Save, Discard, Cancel };
    // The question before changes not saved would be given up: Save, Discard or Cancel.
    // Where nobody can answer, nothing is given up.
    virtual SaveChoice askToSave(const QString &text)
    {
        static_cast<void>(text);
        return SaveChoice::Cancel;
    }
};

} // namespace lsp

#include "skin/lsperror.h"

namespace lsp {

// Runs one user action and reports a failure that escapes it, as the program's boundary
// does: the headless modes and the tests use it where the window has its event loop.
// True when the action ended without a failure.
template <typename Action> bool RunReported(UserDialogs &dialogs, Action &&action)
{
    try {
        action();
        return true;
    } catch (const Error &e) {
        dialogs.showError(e.message());
    } catch (const std::exception &e) {
        dialogs.showError(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace lsp
