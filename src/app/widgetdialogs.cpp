/*
 * Puts questions and messages to the user in modal Qt dialogs and returns the answers as plain
 * values behind the UserDialogs interface. Each call blocks in a nested event loop until its
 * dialog closes, and a dismissed choice comes back as false, Cancel or nullopt. The skin file and
 * unpack folder dialogs share m_lastFolder, so an accepted choice in one sets where the other
 * starts. Messages and errors pass through shown(), while the questions display their text as
 * given.
 */
#include "app/widgetdialogs.h"

#include "app/programidentity.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace lsp {

void WidgetDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, ProgramName(), shown(text), QMessageBox::Ok, m_parent);
    box.exec();
}

void WidgetDialogs::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, ProgramName(), shown(text), QMessageBox::Ok, m_parent);
    box.exec();
}

bool WidgetDialogs::confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    // Enter answers Yes. Escape or closing the box counts as No, the box's one button with a
    // rejecting role, and gives false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

UserDialogs::SaveChoice WidgetDialogs::askToSave(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, ProgramName(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Whatever is neither Save nor Discard counts as Cancel, so closing the box loses no changes.
    default:
        return SaveChoice::Cancel;
    }
}

std::optional<QString> WidgetDialogs::chooseSkinFile()
{
    // an archive holding skins opens as its skin
    QFileDialog dialog(m_parent, QStringLiteral("Открыть скин LS..."), m_lastFolder,
                       QStringLiteral("Скин Larkspinner (*.lss *.zip *.tar *.tar.gz *.tgz *.tar.bz2 *.tbz2)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is taken; loading then asks again.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

std::optional<QString> WidgetDialogs::chooseArchiveSkin(const QString &archive, const QStringList &skins)
{
    bool chosen = false;
    // The list is not editable and starts at the first skin. The flag, not the returned text,
    // tells OK from Cancel.
    const QString skin =
        QInputDialog::getItem(m_parent, ProgramName(), tr("%1 holds several skins. Which one to show?").arg(archive),
                              skins, 0, false, &chosen);
    if (!chosen || skin.isEmpty())
        return std::nullopt;
    return skin;
}

std::optional<QString> WidgetDialogs::chooseUnpackFolder(const QString &text)
{
    QMessageBox box(QMessageBox::Information, ProgramName(), text, QMessageBox::Cancel, m_parent);
    QPushButton *unpack = box.addButton(tr("Unpack to folder..."), QMessageBox::AcceptRole);
    box.setDefaultButton(unpack);
    box.exec();
    // A button added with its own text has no standard code for exec() to return, so the clicked
    // button itself is compared.
    if (box.clickedButton() != unpack)
        return std::nullopt;
    const QString folder =
        QFileDialog::getExistingDirectory(m_parent, tr("Unpack the skin archive into"), m_lastFolder);
    if (folder.isEmpty())
        return std::nullopt;
    // Reached only after both steps were accepted; cancelling either leaves the remembered folder
    // as it was.
    m_lastFolder = folder;
    return folder;
}

std::optional<QString> WidgetDialogs::chooseArchiveFile(const QString &offered)
{
    QFileDialog dialog(m_parent, QCoreApplication::translate("lsp::Tfrm_main", "Export skin archive"), offered,
                       QCoreApplication::translate("lsp::Tfrm_main", "Zip archives (*.zip)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets one: "skin" becomes "skin.zip".
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace lsp
