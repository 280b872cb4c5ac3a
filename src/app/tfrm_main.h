#pragma once

#include "skin/settingsfile.h"

#include <QWidget>

class QAction;
class QLabel;
class QStatusBar;
class QToolButton;

namespace lsp {

class Preview;
class Tfrm_about;
class Tfrm_tune;
class PhoneView;
class FileTypeRegistrar;
class PhoneKeyButton;
class ProblemsWindow;

// The main window: the mock phone, the tool bar along the top and the status bar along
// the bottom. It wires the user's commands to the preview; it computes nothing itself.
class Tfrm_main : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 187;
    static constexpr int ClientHeight = 363;

    Tfrm_main(Preview &preview, SettingsFile settings, QWidget *parent = nullptr);

    // Creation: takes the first command-line argument as the skin path (empty = none).
    void FormCreate(const QString &firstArgument);
    void setAboutWindow(Tfrm_about *about) { m_about = about; }
    // Without a registrar (the tests' windows) creation registers nothing.
    void setFileTypeRegistrar(FileTypeRegistrar *registrar) { m_registrar = registrar; }
    // A registration that fails is told in one line on standard error; the start goes on.
    void RegisterFileType(const QString &extension, const QString &programPath);
    // Saves the screen area in the folder "sshots" beside the program and tells the
    // path; throws Error when the file cannot be written.
    void sb_sshotClick();
    void setTuneWindow(Tfrm_tune *tune) { m_tune = tune; }

    // The "Problems" window (phone context menu, F8): opened, or raised when open.
    void showProblems();
    ProblemsWindow *problemsWindow() const { return m_problems; }
    // The tuning window opened on the control of a configuration line.
    void showTuningControl(int line);

    const QString VersionText = QStringLiteral("0.97");

    QToolButton *sb_open = nullptr;
    QToolButton *sb_sshot = nullptr;
    QToolButton *sb_tune = nullptr;
    QToolButton *sb_save = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    PhoneView *phone = nullptr;
    PhoneKeyButton *upkey = nullptr;
    PhoneKeyButton *downkey = nullptr;
    PhoneKeyButton *leftkey = nullptr;
    PhoneKeyButton *rightkey = nullptr;
    PhoneKeyButton *centerkey = nullptr;
    PhoneKeyButton *greenkey = nullptr;
    PhoneKeyButton *redkey = nullptr;

    // The phone's context menu (a right click on the phone), entries in menu order.
    QAction *act_problems = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *addToolButton(const QString &name, int left, const QString &toolTip, const QIcon &icon);
    void createPhoneMenu();
    void FormShow();
    void FormDestroy();
    void sb_openClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void sb_tuneClick();
    void sb_saveClick();
    void showStatus();
    void upkeyMouseUp();
    void downkeyMouseUp();
    void redkeyMouseUp();

    Preview &m_preview;
    SettingsFile m_settings;
    Tfrm_about *m_about = nullptr;
    FileTypeRegistrar *m_registrar = nullptr;
    Tfrm_tune *m_tune = nullptr;
    ProblemsWindow *m_problems = nullptr;
    bool m_problemsPlaced = false;
    QLabel *m_statusPanel = nullptr;
    bool m_shown = false;
    bool m_destroyed = false;
};

} // namespace lsp
