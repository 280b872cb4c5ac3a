#pragma once

#include "skin/userdialogs.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

namespace lsp {

// Message boxes and the open dialog of the window program.
class WidgetDialogs : public UserDialogs {
    Q_DECLARE_TR_FUNCTIONS(lsp::WidgetDialogs)
public:
    void setParentWindow(QWidget *window) { m_parent = window; }
    // Messages and errors go through `shown` first (the paths of an unpacked archive
    // written as ARCHIVE#INNER/FILE).
    void setShownPaths(std::function<QString(const QString &)> shown) { m_shown = std::move(shown); }
    // Where the open dialog starts before a skin is chosen in it.
    void setStartFolder(const QString &folder) { m_lastFolder = folder; }

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    bool confirm(const QString &text) override;
    std::optional<QString> chooseSkinFile() override;
    SaveChoice askToSave(const QString &text) override;
    std::optional<QString> chooseArchiveSkin(const QString &archive, const QStringList &skins) override;
    std::optional<QString> chooseUnpackFolder(const QString &text) override;
    std::optional<QString> chooseArchiveFile(const QString &offered) override;

private:
    QString shown(const QString &text) const { return m_shown ? m_shown(text) : text; }

    QWidget *m_parent = nullptr;
    std::function<QString(const QString &)> m_shown;
    // The dialog opens where it was last, as long as the program runs.
    QString m_lastFolder;
};

} // namespace lsp
